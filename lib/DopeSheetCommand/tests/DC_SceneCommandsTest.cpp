/*
 * Runs the commands on whole scenes and on the project settings, mostly through the undo history,
 * and checks the scene order, the current scene and the notices sent out. The order is read as a
 * string of scene names, so a move shows up as changed letters. Two recorders listen: hub stands
 * for the rest of the program, and window is handed to commands as the one that asked for the
 * change. Commands that must refuse are executed directly and have to return a null reverse. Steps
 * are undone last first, so each test has to unwind them in that order.
 */
#include "DC_SceneCommands.h"
#include "DC_ChangeASPropertiesCommand.h"
#include "DC_TestScene.h"
#include "SP_CameraBuilder.h"
#include "UT_Link.h"
#include "VS_RGBA.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Data = AS_DopeSheetUpdateData;

// Scenes K L M N in that order, K current and holding the elements A, B, C.
class DC_SceneCommands : public DC_TestScene
{
protected:
    void SetUp() override
    {
        DC_TestScene::SetUp();
        scene->Rename(UT_String("K"));
        otherScene->Rename(UT_String("L"));
        // Each scene is initialized with an id from the project before it is added. Adding at -1
        // puts it last, so M and N follow K and L.
        for (const char* name : {"M", "N"}) {
            auto added = std::make_unique<CDopeSheetObj>();
            added->Initialize(project.GetNextDopeSheetId(), UT_String(name), project.GetMainPaletteList());
            // release gives up the pointer, so the project holds the scene from here on.
            project.AddDopeSheet(added.release(), -1);
        }
    }

    // Works as a position check because the names are single letters: the character at index i is
    // the scene at position i.
    std::string Order() const
    {
        std::string names;
        for (const CDopeSheetObj* s : project.GetDopeSheetOrder())
            names += s->GetName().utf8();
        return names;
    }
    // at checks the range, so a wrong position throws instead of reading past the end.
    CDopeSheetObj* At(unsigned int position) const { return project.GetDopeSheetOrder().at(position); }
    // Runs the command as the scene manager does: a command that gives no
    // reverse leaves the history alone.
    void Run(UT_Command& command, const char* label = "step")
    {
        Undo().AddUndo(command.Execute(), UT_String(label));
    }

    // SetUp does not register it. A test that wants to know what the window hears adds it as an
    // observer and removes it again at its end.
    DC_HubRecorder window; // the observer that makes the changes
};

TEST_F(DC_SceneCommands, reordering_moves_one_scene_and_its_reverse_puts_it_back)
{
    struct Case
    {
        unsigned int from;
        // A gap in the order as it is before the move, not the final index. From 0 to 3 puts K in
        // front of N, so it ends at index 2: LMKN. The value 4 is the gap after the last scene,
        // and from 1 to 2 is the gap right behind L, so nothing moves.
        unsigned int to;
        const char* moved;
    };
    for (const Case& c : {Case{0, 3, "LMKN"}, Case{3, 0, "NKLM"}, Case{0, 4, "LMNK"}, Case{2, 1, "KMLN"},
                          Case{1, 2, "KLMN"}, Case{1, 1, "KLMN"}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // Read before the move, since position c.from may hold another scene afterwards.
        const std::string movedName = At(c.from)->GetName().utf8();
        // Drops the notices from the undo and redo of the previous case, so the count of one below
        // belongs to this move.
        hub.records.clear();
        DC_ReorderScene reorder(&project, c.from, c.to, &window);
        ASSERT_TRUE(Undo().ExecuteCommand(&reorder, UT_String("Reorder")));
        EXPECT_EQ(Order(), c.moved);
        // Announced even when nothing moved, about the scene asked for.
        ASSERT_EQ(hub.records.size(), 1u);
        EXPECT_EQ(hub.records[0].kind, Data::eDopeSheetMoved);
        EXPECT_EQ(hub.records[0].subject, Data::eSceneSubject);
        EXPECT_EQ(project.GetDopeSheet(hub.records[0].scene)->GetName().utf8(), movedName);
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Order(), "KLMN");
        ASSERT_TRUE(Undo().Redo());
        EXPECT_EQ(Order(), c.moved);
        // Leaves the order at KLMN, which the next case starts from.
        ASSERT_TRUE(Undo().Undo());
    }
    EXPECT_TRUE(window.records.empty());
}

TEST_F(DC_SceneCommands, deleting_makes_a_neighbour_current_and_undo_brings_the_scene_back_whole)
{
    // Registered beside hub, so the two lists show what each is told about the same deletion.
    project.GetDopeSheetNotifProxy()->AddObserver(&window);
    SetCells(A(), {"1", "2", "2"});
    SetCells(C(), {"x"});
    // The id outlives the scene object and is the way to find the scene again after the undo.
    const AS_DopeSheetId k = SceneId();

    DC_DeleteSceneCommand erase(&project, k, true, &window);
    ASSERT_TRUE(Undo().ExecuteCommand(&erase, UT_String("Delete")));
    EXPECT_EQ(Order(), "LMN");
    EXPECT_EQ(project.GetCurrentDopeSheet(), At(0)); // the scene after it
    EXPECT_EQ(project.GetDopeSheet(k), nullptr);
    // The deleting window hears only that the scene is gone.
    EXPECT_EQ(window.Kinds(), (std::vector<int>{Data::eDopeSheetDeleted}));
    // The others also get the warning before the scene goes, while it can still be looked up.
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{Data::eDopeSheetAboutToBeDeleted, Data::eDopeSheetDeleted}));

    hub.records.clear();
    window.records.clear();
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Order(), "KLMN");
    // The scene comes back under its old id. The fixture's pointer is fetched afresh, because the
    // one from before the deletion must not be used again.
    scene = project.GetDopeSheet(k);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetName().utf8(), "K");
    std::vector<std::string> content;
    for (const auto& element : scene->GetLevelList())
        content.push_back(element.GetLevel()->GetLevelName().utf8());
    EXPECT_EQ(content, (std::vector<std::string>{"Drawing", "A", "B", "C"}));
    // Index 1, because the element named Drawing comes before A.
    auto* a = dynamic_cast<Level*>(scene->GetLevelList().at(1).GetLevel());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Shown(*a), (std::vector<std::string>{"1", "2", "2"}));
    // The undo is announced to the window as well; only the deletion itself treated it differently
    // from hub.
    EXPECT_EQ(window.Kinds(), (std::vector<int>{Data::eDopeSheetAdded}));
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{Data::eDopeSheetAdded}));

    // The last scene gives way to the one before it.
    CDopeSheetObj* n = At(3);
    // N is made current first, so that deleting it forces the choice of another current scene,
    // with none after it.
    project.SetCurrentDopeSheet(n, CAnimationSetObj::eProjectScene);
    DC_DeleteSceneCommand eraseLast(&project, n->GetDopeSheetId(), true, nullptr);
    ASSERT_TRUE(Undo().ExecuteCommand(&eraseLast, UT_String("Delete")));
    EXPECT_EQ(Order(), "KLM");
    EXPECT_EQ(project.GetCurrentDopeSheet(), At(2));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Order(), "KLMN");
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Order(), "KLM");
    // window belongs to the fixture, so it is taken off the project's list before the fixture
    // goes.
    project.GetDopeSheetNotifProxy()->RemoveObserver(&window);
}

TEST_F(DC_SceneCommands, an_added_scene_goes_last_with_a_camera_and_undo_deletes_it)
{
    SP_CameraBuilder cameras;
    // The link holds the camera builder for the length of this test. It is declared after cameras
    // and therefore ends first, so it does not outlast the object it points to.
    UT_Link<AS_CameraBuilder>::Scope link(&cameras);
    project.SettingsChanged(24, 640, 480);
    CDopeSheetObj fresh;
    fresh.Initialize(project.GetNextDopeSheetId(), UT_String("O"), project.GetMainPaletteList());
    DC_AddSceneCommand add(&project, DC_AddSceneCommand::kLast, &fresh, &window);
    // Added before the command runs; only then does the empty list checked below show that the
    // window is not told of its own addition.
    project.GetDopeSheetNotifProxy()->AddObserver(&window);
    ASSERT_TRUE(Undo().ExecuteCommand(&add, UT_String("Add")));
    EXPECT_EQ(Order(), "KLMNO");
    fresh.Rename(UT_String("changed")); // the project holds its own copy
    EXPECT_EQ(At(4)->GetName().utf8(), "O");
    EXPECT_NE(At(4)->GetCurrentCamera(), nullptr);
    EXPECT_TRUE(window.records.empty());
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{Data::eDopeSheetAdded}));

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Order(), "KLMN");
    // fresh is called "changed" by now, yet the redo gives O again, so it does not read the
    // caller's scene a second time.
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Order(), "KLMNO");

    // At a position inside the order.
    CDopeSheetObj second;
    second.Initialize(project.GetNextDopeSheetId(), UT_String("J"), project.GetMainPaletteList());
    // Position 1 puts J in front of L, which gives KJLMNO. No window is named here, and the
    // command accepts that.
    DC_AddSceneCommand insert(&project, 1, &second, nullptr);
    ASSERT_TRUE(Undo().ExecuteCommand(&insert, UT_String("Add")));
    EXPECT_EQ(Order(), "KJLMNO");
    project.GetDopeSheetNotifProxy()->RemoveObserver(&window);
}

TEST_F(DC_SceneCommands, properties_keep_24_bits_and_undo_gives_the_old_name_and_colour)
{
    scene->SetBackgroundColor(VS_RGBA(0x10, 0x20, 0x30, 0x40));
    // The colour is packed with red in the lowest byte: 0xAB654321 gives red 0x21, green 0x43 and
    // blue 0x65. The top byte 0xAB is dropped and the alpha becomes 255.
    DC_ChangeSceneProperties change(&project, SceneId(), UT_String("Intro"), 0xAB654321ul);
    ASSERT_TRUE(Undo().ExecuteCommand(&change, UT_String("Properties")));
    EXPECT_EQ(scene->GetName().utf8(), "Intro");
    EXPECT_EQ(scene->GetBackgroundColor(), VS_RGBA(0x21, 0x43, 0x65, 255));
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{Data::eDopeSheetPropertiesChanged}));

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(scene->GetName().utf8(), "K");
    // Red, green and blue come back; the alpha byte was never part of it.
    EXPECT_EQ(scene->GetBackgroundColor(), VS_RGBA(0x10, 0x20, 0x30, 255));
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(scene->GetName().utf8(), "Intro");
}

TEST_F(DC_SceneCommands, visibility_toggles_and_its_reverse_toggles_back)
{
    // The command flips the state instead of setting it, so the checks below depend on starting
    // from visible.
    ASSERT_TRUE(scene->IsVisible());
    DC_ToggleSceneVisibility toggle(&project, SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&toggle, UT_String("Hide")));
    EXPECT_FALSE(scene->IsVisible());
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{Data::eDopeSheetVisibilityToggled}));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_TRUE(scene->IsVisible());
    ASSERT_TRUE(Undo().Redo());
    EXPECT_FALSE(scene->IsVisible());
}

TEST_F(DC_SceneCommands, a_missing_scene_or_position_changes_nothing_and_gives_no_reverse)
{
    // First kept step: K is hidden. The temporary command lives until the end of this statement,
    // which is long enough for Run to execute it.
    Run(*std::make_unique<DC_ToggleSceneVisibility>(&project, SceneId()), "kept");
    const AS_DopeSheetId missing(9999);
    // A deleted scene is missing too.
    const AS_DopeSheetId l = At(1)->GetDopeSheetId();
    DC_DeleteSceneCommand eraseL(&project, l, true, nullptr);
    Run(eraseL, "kept");
    ASSERT_EQ(Order(), "KMN");
    hub.records.clear();

    std::vector<std::unique_ptr<UT_Command>> commands;
    // Three commands for each id: one that was not given out here, and one whose scene is deleted
    // but can still come back by undo.
    for (const AS_DopeSheetId& id : {missing, l}) {
        commands.push_back(std::make_unique<DC_DeleteSceneCommand>(&project, id, true, nullptr));
        commands.push_back(std::make_unique<DC_ToggleSceneVisibility>(&project, id));
        commands.push_back(std::make_unique<DC_ChangeSceneProperties>(&project, id, UT_String("X"), 0ul));
    }
    // K, M and N are left at positions 0 to 2, so 3 is one past the last scene to move. As a
    // target 3 would still be the gap at the end, and the next command's 4 is beyond that.
    commands.push_back(std::make_unique<DC_ReorderScene>(&project, 3, 0, nullptr));
    commands.push_back(std::make_unique<DC_ReorderScene>(&project, 0, 4, nullptr));
    commands.push_back(std::make_unique<DC_AddSceneCommand>(&project, 0, nullptr, nullptr));
    // A scene the project holds alive is not added over itself.
    commands.push_back(std::make_unique<DC_AddSceneCommand>(&project, 0, scene, nullptr));
    for (const auto& command : commands) {
        UT_Command* reverse = command->Execute();
        EXPECT_EQ(reverse, nullptr);
        // Does nothing for the expected null, and frees the command if the check above fails.
        delete reverse;
    }
    EXPECT_EQ(Order(), "KMN");
    EXPECT_EQ(scene->GetName().utf8(), "K");
    EXPECT_TRUE(hub.records.empty());
    // The history the window keeps is whole.
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    // Undoes the newer step first, so L returns before K becomes visible again.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Order(), "KLMN");
    ASSERT_TRUE(Undo().Undo());
    EXPECT_TRUE(scene->IsVisible());
}

TEST_F(DC_SceneCommands, the_only_scene_is_not_deleted)
{
    // Loops over a copy, because DeleteDopeSheet changes the order being read. The deletions
    // bypass the history, as they only prepare the test.
    for (const CDopeSheetObj* s : std::vector<CDopeSheetObj*>(project.GetDopeSheetOrder()))
        if (s != scene)
            project.DeleteDopeSheet(s->GetDopeSheetId(), false);
    ASSERT_EQ(Order(), "K");
    DC_DeleteSceneCommand erase(&project, SceneId(), true, nullptr);
    UT_Command* reverse = erase.Execute();
    EXPECT_EQ(reverse, nullptr);
    delete reverse;
    EXPECT_EQ(Order(), "K");
    EXPECT_EQ(project.GetCurrentDopeSheet(), scene);
}

TEST_F(DC_SceneCommands, project_settings_are_announced_to_everyone_and_undone_together)
{
    // Sets known values without a history step, so the undo has something definite to return to.
    project.SettingsChanged(12, 500, 375);
    DC_ChangeASPropertiesCommand change(&project, 30, 1920, 1080);
    ASSERT_TRUE(Undo().ExecuteCommand(&change, UT_String("Settings")));
    // Three values change with one notice, and the direct SettingsChanged above adds none of its
    // own.
    ASSERT_EQ(hub.records.size(), 1u);
    EXPECT_EQ(hub.records[0].subject, Data::eProjectSettingsSubject);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ((std::vector<int>{project.GetFrameRate(), project.GetCameraWidth(), project.GetCameraHeight()}),
              (std::vector<int>{12, 500, 375}));
    // Undo ran where the user was: the current scene stays.
    EXPECT_EQ(project.GetCurrentDopeSheet(), scene);
}

} // namespace
