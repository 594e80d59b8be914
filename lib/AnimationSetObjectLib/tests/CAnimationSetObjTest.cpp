/*
 * Builds projects of scenes and checks how the project object orders, deletes, names, saves and
 * reopens them. The ProjectTest cases work on a project that starts with one scene, A;
 * ProjectSaveTest extends that with a temporary folder and runs a save together with its journal,
 * so a failed save can be compared with the disk before it. Many ProjectFile cases write a project
 * body, valid or damaged, straight into a DB_MemFile through WriteProject, rewind the store and
 * load it into a new CAnimationSetObj. A store refuses bad input by throwing DB_Exception, while
 * CDatabaseManager::LoadAnimationSet returns false and reports through the message handler.
 * Projects whose scenes hold cameras are used with an AS_TestCameraBuilder declared ahead of them.
 */
#include "CAnimationSetObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_Strings.h"
#include "AS_TestLevels.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CDatabaseManager.h"
#include "CDopeSheetObj.h"
#include "CM_PaletteList.h"
#include "CPenStyleList.h"
#include "CPersistentStore.h"
#include "DB_DiskAccess.h"
#include "DB_Exception.h"
#include "DB_FileIO.h"
#include "DB_MemFile.h"
#include "DB_RecordingMessageHandler.h"
#include "DB_ScratchDisk.h"
#include "DB_TempFolder.h"
#include "FontManager.h"
#include "PR_Preferences.h"
#include "PR_UserColorSettings.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <string>

namespace {

UT_String Text(const char* text)
{
    return UT_String(text);
}

// The scene takes its id and palette list from the project but is not part of it yet: the caller
// has to pass the pointer on to AddDopeSheet, since nothing here frees it.
CDopeSheetObj* NewScene(CAnimationSetObj& project, const char* name)
{
    auto* scene = new CDopeSheetObj;
    scene->Initialize(project.GetNextDopeSheetId(), Text(name), project.GetMainPaletteList());
    // The default levels take the ids 2001, 2002 and 2003, which the tests below use as literals;
    // a level cloned next gets 2004.
    scene->AddDefaultLevelsForNewScene(500, 375);
    return scene;
}

// The names of the scenes in the user's order.
std::string Order(const CAnimationSetObj& project)
{
    // The names are joined without a separator, so a result such as "DABC" is readable only while
    // the scenes have one-letter names.
    std::string names;
    for (const CDopeSheetObj* scene : project.GetDopeSheetOrder())
        names += scene->GetName().utf8();
    return names;
}

// Members are built in the order they are declared and destroyed in reverse, so the camera builder
// is there before the project makes its first scene and is still there when the project goes.
// Swapping the two would break that.
class ProjectTest : public ::testing::Test
{
protected:
    // The text given here becomes the name of the first scene, which has id 1.
    ProjectTest() { m_project.InitializeEmptyAnim(Text("A")); }

    // Scenes A, B, C, D.
    void AddThreeScenes()
    {
        // Position -1 appends, so B, C and D get the ids 2, 3 and 4 and the order reads ABCD.
        for (const char* name : {"B", "C", "D"})
            m_project.AddDopeSheet(NewScene(m_project, name), -1);
    }

    AS_TestCameraBuilder m_cameras;
    CAnimationSetObj m_project;
};

TEST_F(ProjectTest, a_new_project_has_one_scene_with_its_default_levels)
{
    CAnimationSetObj project;
    // With an empty name the scene falls back to "Scene", and the project's own name is
    // "Untitled".
    project.InitializeEmptyAnim(UT_String());
    // The expected frame rate and camera width are read from the preferences instead of being
    // written as numbers, so the test holds whatever the preferences say.
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    ASSERT_EQ(project.GetDopeSheetOrder().size(), 1u);
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    EXPECT_EQ(scene->GetDopeSheetId(), 1);
    EXPECT_EQ(scene->GetName(), Text("Scene"));
    EXPECT_EQ(project.Get_AnimationSet_Name(), Text("Untitled"));
    EXPECT_EQ(project.GetNextDopeSheetId(), 2);
    EXPECT_TRUE(project.IsCurrDSaScene());
    EXPECT_EQ(project.GetFrameRate(), static_cast<int>(preferences.GetAnimFrameRate()));
    EXPECT_EQ(project.GetCameraWidth(), preferences.GetAnimCameraWidth());
    EXPECT_EQ(scene->GetDefaultCamera()->GetLevelId(), 2001);
    EXPECT_EQ(scene->GetCurrentCamera()->GetLevelId(), 2002);
    EXPECT_EQ(scene->GetLevelPtr(DopeSheetLevelId(2003))->GetLevelName(), Text("Drawing"));
    EXPECT_EQ(scene->GetPalList(), project.GetMainPaletteList());
    // Setting up an empty project does not count as a change, so a new project that nobody touched
    // is not reported as modified.
    EXPECT_FALSE(project.IsSomethingModified());
}

TEST_F(ProjectTest, scenes_are_added_where_asked_and_appended_past_the_end)
{
    m_project.AddDopeSheet(NewScene(m_project, "B"), -1);
    // Traced from "A": -1 appends B, 99 lies past the end and appends C (ABC), 0 puts D in front
    // (DABC), and 4 equals the number of scenes, so E goes last (DABCE).
    m_project.AddDopeSheet(NewScene(m_project, "C"), 99);
    m_project.AddDopeSheet(NewScene(m_project, "D"), 0);
    m_project.AddDopeSheet(NewScene(m_project, "E"), 4);
    EXPECT_EQ(Order(m_project), "DABCE");
}

TEST_F(ProjectTest, reordering_puts_the_scene_before_the_target_position)
{
    // Both positions count in the order before the move; the scene at from ends up in front of the
    // scene that stood at to.
    struct Case
    {
        unsigned from, to;
        const char* expected;
    };
    // Moving A (0) before D (3) gives BCAD, although A then stands at position 2. Moving C before
    // D or before itself changes nothing, a target of 4 means the end, and the target 9, past the
    // end, leaves the order alone.
    const Case cases[] = {{2, 3, "ABCD"}, {2, 2, "ABCD"}, {0, 3, "BCAD"},
                          {3, 0, "DABC"}, {1, 4, "ACDB"}, {0, 9, "ABCD"}};
    AddThreeScenes();
    for (const Case& c : cases) {
        // A fresh project for each case keeps one move from changing the starting order of the
        // next.
        CAnimationSetObj project;
        project.InitializeEmptyAnim(Text("A"));
        for (const char* name : {"B", "C", "D"})
            project.AddDopeSheet(NewScene(project, name), -1);
        project.ReorderDopeSheet(c.from, c.to);
        EXPECT_EQ(Order(project), c.expected) << c.from << " " << c.to;
    }
}

TEST_F(ProjectTest, deleting_the_current_last_scene_makes_the_new_last_current)
{
    AddThreeScenes();
    // The last scene is made current first, so that deleting it leaves no scene at its position
    // and the project has to fall back to the one before.
    m_project.SetCurrentDopeSheet(AS_DopeSheetId(4));
    m_project.DeleteDopeSheet(AS_DopeSheetId(4), false);
    EXPECT_EQ(m_project.GetCurrentDopeSheet()->GetName(), Text("C"));
    EXPECT_EQ(m_project.GetDopeSheet(AS_DopeSheetId(4)), nullptr);
    // An id that is not in the order gives the number of scenes as its position: A, B and C
    // remain, so the answer is 3. Callers have to compare it with the size before using it as an
    // index.
    EXPECT_EQ(m_project.GetDopeSheetPos(AS_DopeSheetId(4)), 3u);
    m_project.DeleteDopeSheet(AS_DopeSheetId(2), false);
    EXPECT_EQ(Order(m_project), "AC");
    // Deleting B, which is not current, shifts C from position 2 to 1, and C must still be the
    // current scene.
    EXPECT_EQ(m_project.GetCurrentDopeSheet()->GetName(), Text("C"));
    // Undo brings the same id back.
    auto* again = new CDopeSheetObj;
    // The id is given directly, not taken from GetNextDopeSheetId, because an undone deletion has
    // to restore the scene under its old id. The project must accept an id it has deleted before.
    again->Initialize(AS_DopeSheetId(4), Text("D"), m_project.GetMainPaletteList());
    m_project.AddDopeSheet(again, 2);
    EXPECT_EQ(Order(m_project), "ACD");
    EXPECT_EQ(m_project.GetDopeSheet(AS_DopeSheetId(4)), again);
    m_project.DeleteDopeSheet(AS_DopeSheetId(77), true); // nothing
}

TEST_F(ProjectTest, scene_names_must_be_valid_and_unused)
{
    EXPECT_FALSE(m_project.ValidateDopeSheetName(Text("A")));
    // Scene names are compared with case, so "a" is free while "A" is taken. Element names in a
    // scene are stricter and clash in any case.
    EXPECT_TRUE(m_project.ValidateDopeSheetName(Text("a")));
    EXPECT_FALSE(m_project.ValidateDopeSheetName(Text("a/b")));
}

TEST_F(ProjectTest, settings_reach_every_camera)
{
    m_project.SettingsChanged(24, 800, 600);
    EXPECT_EQ(m_project.GetFrameRate(), 24);
    // The cast works because the scene's cameras come from the fixture's test builder; the test
    // camera exposes the size it was last given.
    auto* camera = dynamic_cast<AS_TestCamera*>(m_project.GetCurrentDopeSheet()->GetCurrentCamera());
    EXPECT_EQ(camera->width, 800);
    EXPECT_EQ(camera->height, 600);
}

TEST_F(ProjectTest, saving_and_reopening_keeps_every_field)
{
    QTemporaryDir temp;
    const std::string folder = temp.path().toStdString() + "/Film.qzpd";
    AddThreeScenes();
    m_project.Set_AnimationSet_Name(Text("Film"));
    m_project.SettingsChanged(24, 640, 480);
    // Scene B gets a state of its own (a cloned drawing, hidden), so that the checks after
    // reopening can tell restored values from defaults.
    CDopeSheetObj* b = m_project.GetDopeSheet(AS_DopeSheetId(2));
    b->CloneLevel(DopeSheetLevelId(2003), DopeSheetLevelId(-1), true);
    b->SetVisible(false);
    // Moves D, at position 3, to the front: ABCD becomes DABC. With C deleted and A renamed to R
    // below, the reopened order has to be DRB.
    m_project.ReorderDopeSheet(3, 0);
    ASSERT_TRUE(CDatabaseManager::StoreAnimationSet(PL_FileSpec(UT_String(folder)), &m_project));
    // Scene folders are named after the id with three digits, not after the scene's name. The
    // folder has to exist here, or its absence after the second save would prove nothing.
    ASSERT_TRUE(std::filesystem::is_directory(folder + "/Scene-003/Drawing"));
    // Asked again, a deletion only changes whether the files go too.
    m_project.DeleteDopeSheet(AS_DopeSheetId(3), false);
    m_project.DeleteDopeSheet(AS_DopeSheetId(3), true);
    m_project.GetDopeSheet(AS_DopeSheetId(1))->Rename(Text("R"));
    ASSERT_TRUE(CDatabaseManager::StoreAnimationSet(PL_FileSpec(UT_String(folder)), &m_project));
    m_project.SaveWasSuccessfull();
    EXPECT_FALSE(m_project.IsSomethingModified());

    namespace fs = std::filesystem;
    EXPECT_TRUE(fs::is_regular_file(folder + "/Film.qzp"));
    EXPECT_TRUE(fs::is_directory(folder + "/Scene-001/Drawing"));
    EXPECT_TRUE(fs::is_directory(folder + "/Scene-004/Bitmap"));
    EXPECT_FALSE(fs::exists(folder + "/Scene-003"));
    // After the save the map holds just the three remaining scenes; the deleted scene 3 is no
    // longer kept in it.
    EXPECT_EQ(m_project.GetDopeSheetMap().size(), 3u);

    CAnimationSetObj read;
    // The root is set before loading; the scenes' own folders are placed under it, as the check
    // for Scene-002 further down shows.
    read.SetRootDirectory(PL_FileSpec(UT_String(folder)));
    ASSERT_TRUE(CDatabaseManager::LoadAnimationSet(PL_FileSpec(UT_String(folder + "/Film.qzp")), &read));
    EXPECT_EQ(Order(read), "DRB");
    // A reopened project starts on the first scene of the saved order.
    EXPECT_EQ(read.GetCurrentDopeSheet()->GetName(), Text("D"));
    EXPECT_EQ(read.GetFrameRate(), 24);
    EXPECT_EQ(read.GetCameraWidth(), 640);
    EXPECT_EQ(read.GetCameraHeight(), 480);
    EXPECT_EQ(read.GetNextDopeSheetId(), 5); // ids are never reused
    EXPECT_FALSE(read.IsSomethingModified());
    CDopeSheetObj* readB = read.GetDopeSheet(AS_DopeSheetId(2));
    EXPECT_FALSE(readB->IsVisible());
    // A clone keeps the name of the level it was cloned from, so the decorated name with its
    // number is what tells the two apart.
    EXPECT_EQ(readB->GetLevelPtr(DopeSheetLevelId(2004))->GetDecoratedLevelName(), Text("Drawing(1)"));
    EXPECT_EQ(readB->GetCurrentCamera()->GetLevelId(), 2002);
    EXPECT_EQ(readB->GetSPCompositionOrder()->GetSize(), 3);
    EXPECT_EQ(readB->GetRootDir().GetFilePath(), UT_String(folder + "/Scene-002"));
    EXPECT_EQ(dynamic_cast<AS_TestCamera*>(readB->GetCurrentCamera())->width, 640);
}

// A project body written by hand: the given scene ids, each with that many
// drawing elements, then the given order; the palettes given, or one.
void WriteProject(CPersistentStore& store, const std::vector<int>& scenes, const std::vector<int>& order,
                  int nextId = 10, const std::map<unsigned int, UT_String>& fonts = {}, int elements = 1,
                  CM_PaletteList* list = nullptr)
{
    // This palette list is used when the caller gives none. It must outlive the loop below, as
    // each scene is initialized with a pointer to it.
    CM_PaletteList one(true);
    CM_PaletteList& palettes = list ? *list : one;
    // The order of the writes from here on is the file layout that loading a project expects. A
    // field added to or moved in the project's stored form has to change here too, or the tests
    // fail for the wrong reason.
    store << DB_TypeId::kCAnimationSetObj << nextId;
    store.StoreObject(&palettes);
    store << 0 << static_cast<unsigned int>(scenes.size());
    for (int id : scenes) {
        // Initialize adds no levels by itself, so the scene holds exactly the given number of
        // drawing elements. With no cameras in it, the tests that use this function need no camera
        // builder.
        CDopeSheetObj scene;
        scene.Initialize(AS_DopeSheetId(id), UT_String("S"), &palettes);
        for (int i = 0; i < elements; ++i)
            scene.AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String("D"), scene.GetNextLevelId()));
        store.StoreObject(&scene);
    }
    // The order is written as given, without a check against the scenes, so that a test can store
    // lists that contradict each other.
    store << static_cast<unsigned int>(order.size());
    for (int id : order)
        store << id;
    const CPenStyleList pens;
    const PR_UserColorSettings colours;
    store.StoreObject(&pens);
    store.StoreObject(&colours);
    store << 12 << 375 << 500 << fonts;
}

TEST(ProjectFile, damaged_scene_lists_are_refused)
{
    struct Case
    {
        std::vector<int> scenes;
        std::vector<int> order;
    };
    // The order has to name each stored scene exactly once. Two scenes under id 1 need a check of
    // their own: a map keyed by id holds them as one entry, so an order of length one would seem
    // to fit.
    const Case cases[] = {
        {{}, {}},         // no scene
        {{1, 2}, {1}},    // order shorter than the map
        {{1}, {2}},       // unknown id
        {{1, 2}, {1, 1}}, // repeated id
        {{1, 1}, {1}},    // two scenes under one id
        {{1}, {1, 1}},    // longer than the map
    };
    for (const Case& c : cases) {
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        WriteProject(store, c.scenes, c.order);
        store.Rewind();
        CAnimationSetObj project;
        EXPECT_THROW(store.LoadObject(&project), DB_Exception) << c.scenes.size() << " " << c.order.size();
    }
}

// Many small scenes, or one scene of many elements: every one loads, each in
// its place, at a cost that grows with their number (no search per scene).
TEST(ProjectFile, a_project_of_thousands_of_scenes_or_elements_loads_them_all)
{
    struct Case
    {
        int scenes;
        int elements;
    };
    for (const Case c : {Case{2000, 1}, Case{1, 2000}}) {
        std::vector<int> ids(static_cast<std::size_t>(c.scenes));
        std::iota(ids.begin(), ids.end(), 1);
        // The order runs backwards, so scene 2000 comes first and scene 1 last. Loading that
        // ignored the stored order and kept the order of the ids would be noticed.
        std::vector<int> order(ids.rbegin(), ids.rend());
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        WriteProject(store, ids, order, c.scenes + 1, {}, c.elements);
        store.Rewind();
        CAnimationSetObj project;
        store.LoadObject(&project);
        const std::vector<CDopeSheetObj*>& scenes = project.GetDopeSheetOrder();
        ASSERT_EQ(scenes.size(), ids.size());
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            ASSERT_EQ(scenes[i]->GetDopeSheetId(), order[i]);
            ASSERT_EQ(scenes[i]->GetNumberOfLevel(), c.elements);
        }
    }
}

// Counts past what a project or a scene may hold are refused at once with a
// message saying so, though enough bytes follow them to pass for that many.
TEST(ProjectFile, more_scenes_elements_or_cameras_than_may_be_held_are_refused_with_a_message)
{
    // Builds the expected text from the same string resource and limit, so the test compares the
    // whole message without repeating its wording.
    auto refusal = [](const char* id, int limit) { return UT_FormatMessage(AS_LoadString(id), limit); };
    {
        CM_PaletteList palettes(true);
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        // The body starts as in WriteProject but claims 10,001 scenes, one past the limit. The
        // zeros after it keep the file from looking too short for that count, so the refusal has
        // to come from the limit.
        store << DB_TypeId::kCAnimationSetObj << 10;
        store.StoreObject(&palettes);
        store << 0 << 10001u;
        for (int i = 0; i < 10000; ++i)
            store << 0;
        store.Rewind();
        CAnimationSetObj project;
        // A try block instead of EXPECT_THROW, because the message is compared as well; reaching
        // ADD_FAILURE means that the load went through.
        try {
            store.LoadObject(&project);
            ADD_FAILURE() << "10,001 scenes taken";
        } catch (const DB_Exception& e) {
            EXPECT_EQ(e.GetMessage(), refusal("IDS_AS_TOO_MANY_SCENES", 10000));
        }
    }
    {
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        // Load is called on the scene directly, so no type id comes before the count; the number
        // of elements is the first value it reads.
        store << 20001;
        for (int i = 0; i < 20000; ++i)
            store << 0;
        store.Rewind();
        CDopeSheetObj scene;
        try {
            scene.Load(store);
            ADD_FAILURE() << "20,001 elements taken";
        } catch (const DB_Exception& e) {
            EXPECT_EQ(e.GetMessage(), refusal("IDS_AS_TOO_MANY_ELEMENTS", 20000));
        }
    }
    // Checks both sides of the limit: a scene of 1,000 cameras must load, one more must be
    // refused.
    for (const int cameras : {1000, 1001}) {
        SCOPED_TRACE(cameras);
        AS_TestCameraBuilder builder;
        CM_PaletteList palettes(true);
        CDopeSheetObj written;
        written.Initialize(AS_DopeSheetId(1), UT_String("S"), &palettes);
        // Levels that the scene may already have are subtracted, so the total comes to exactly the
        // wanted number.
        const int already = written.GetNumberOfLevel();
        for (int i = 0; i < cameras - already; ++i)
            written.AddLevel(builder.BuildCamera(UT_String("C"), written.GetNextLevelId(), 0, 640, 480));
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        // Storing does not enforce the limit: the scene of 1,001 cameras is written without
        // complaint and refused when it is read.
        store.StoreObject(&written);
        store.Rewind();
        CDopeSheetObj read;
        if (cameras == 1000) {
            store.LoadObject(&read);
            EXPECT_EQ(read.GetNumberOfLevel(), cameras);
            continue;
        }
        try {
            store.LoadObject(&read);
            ADD_FAILURE() << "1,001 cameras taken";
        } catch (const DB_Exception& e) {
            EXPECT_EQ(e.GetMessage(), refusal("IDS_AS_TOO_MANY_CAMERAS", 1000));
        }
    }
}

// Each scene keeps a style per palette. A file listing them loads; one that
// leaves them out gets them filled in only as far as its length allows.
TEST(ProjectFile, scene_styles_a_file_leaves_out_are_filled_in_within_a_bound)
{
    struct Case
    {
        int scenes;
        int palettes;
        bool listed;
        bool loads;
    };
    // Left out, 20 scenes times 2,000 palettes make 40,000 styles to fill in, which is accepted;
    // 80 scenes make 160,000, which is too many for a file of that length. The same 160,000 load
    // when the file lists them itself.
    for (const Case c :
         {Case{20, 2000, false, true}, Case{80, 2000, false, false}, Case{80, 2000, true, true}}) {
        std::vector<int> ids(static_cast<std::size_t>(c.scenes));
        std::iota(ids.begin(), ids.end(), 1);
        // Built with false, the list starts without a palette of its own, so it holds exactly the
        // palettes created below; the final size check depends on that.
        CM_PaletteList palettes(false);
        for (int i = 0; i < c.palettes; ++i)
            palettes.CreateNewPalette(Text("P"), Text("Day"));
        if (c.listed)
            for (int id : ids)
                palettes.AddNewScene(AS_DopeSheetId(id));
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        WriteProject(store, ids, ids, c.scenes + 1, {}, 1, &palettes);
        store.Rewind();
        CAnimationSetObj project;
        if (!c.loads) {
            // The file length is printed on failure because the bound depends on it.
            EXPECT_THROW(store.LoadObject(&project), DB_Exception) << memory.GetLength();
            continue;
        }
        store.LoadObject(&project);
        const CM_PaletteList::SceneStyles& styles = project.GetMainPaletteList()->GetSceneStyles();
        // Listed or filled in, the result has to be the same: an entry for each scene, with a
        // style for each palette.
        ASSERT_EQ(styles.size(), ids.size());
        for (const auto& [scene, map] : styles)
            ASSERT_EQ(map.size(), static_cast<std::size_t>(c.palettes));
    }
}

TEST(ProjectFile, a_next_scene_id_that_is_taken_already_moves_past_the_scenes)
{
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    // The stored next id 2 is itself free, but counting up from it would reach 4. Loading
    // therefore raises it to one past the highest id: 4 + 1 = 5.
    WriteProject(store, {1, 4}, {1, 4}, 2);
    store.Rewind();
    CAnimationSetObj project;
    store.LoadObject(&project);
    // Adding a scene under a taken id would have destroyed scene 4.
    EXPECT_EQ(project.GetNextDopeSheetId(), 5);
}

TEST(ProjectFile, files_older_than_57_mark_the_project_modified)
{
    for (int version : {55, 57}) {
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        // The version has to be set before the body is written, as it belongs to the store and not
        // to the project.
        store.SetFileVersion(version);
        WriteProject(store, {1, 2}, {2, 1});
        store.Rewind();
        CAnimationSetObj project;
        store.LoadObject(&project);
        // Checked before the project is stored again below, because storing clears the modified
        // mark.
        EXPECT_EQ(project.IsSomethingModified(), version < 57) << version;
        EXPECT_EQ(project.GetFileVersion(), version);
        EXPECT_EQ(project.GetCurrentDopeSheet()->GetDopeSheetId(), 2);
        // The stored 10 is already above the highest scene id, 2, so it is kept as it is.
        EXPECT_EQ(project.GetNextDopeSheetId(), 10);
        // The next save rewrites every drawing of an older file.
        DB_MemFile out;
        CPersistentStore again(out, false);
        // Storing hands the need for a rewrite on to the store and moves the project from the
        // version it was read with to 57. Until then GetFileVersion gives the version of the file.
        project.Store(again);
        EXPECT_EQ(again.IsRewriteDrawings(), version < 57);
        EXPECT_EQ(project.GetFileVersion(), 57);
    }
}

} // namespace

namespace {

TEST(ProjectFile, pen_styles_and_colour_settings_keep_every_field)
{
    AS_TestCameraBuilder cameras;
    CAnimationSetObj project;
    project.InitializeEmptyAnim(Text("P"));
    project.CreateDefaultPenStyles();
    project.GetPenStyles()->GetPen(2)->SetColor(CM_ColorId_t(77));
    // Repeated calls return the same object, so the settings made through separate calls below end
    // up in one place.
    EXPECT_EQ(project.GetTimelineSettings(), project.GetTimelineSettings());
    const AS_DopeSheetLevelObj& drawing = *project.GetCurrentDopeSheet()->GetLevelPtr(DopeSheetLevelId(2003));
    project.GetTimelineSettings()->SetColumnWidth(drawing, 33);
    project.GetTimelineSettings()->SetShowNotes(false);
    EXPECT_TRUE(project.IsSomethingModified());

    DB_MemFile memory;
    CPersistentStore store(memory, false);
    store.StoreObject(&project);
    // Storing the project clears the modified mark by itself, with no call to SaveWasSuccessfull.
    EXPECT_FALSE(project.IsSomethingModified());
    store.Rewind();
    CAnimationSetObj read;
    store.LoadObject(&read);
    ASSERT_EQ(read.GetPenStyles()->Size(), 5u);
    for (unsigned int i = 0; i < 5; ++i) {
        EXPECT_TRUE(read.GetPenStyles()->GetPen(i)->IsSameSettings(*project.GetPenStyles()->GetPen(i)));
        EXPECT_EQ(read.GetPenStyles()->GetPen(i)->GetColor(), project.GetPenStyles()->GetPen(i)->GetColor());
    }
    const AS_DopeSheetLevelObj& readDrawing =
        *read.GetCurrentDopeSheet()->GetLevelPtr(DopeSheetLevelId(2003));
    // The level read back is a different object, yet its width is found: the column settings are
    // kept by ids and not by the level's address.
    EXPECT_EQ(read.GetTimelineSettings()->GetColumnWidth(readDrawing), 33u);
    EXPECT_EQ(read.GetTimelineSettings()->GetColumnSettings(),
              project.GetTimelineSettings()->GetColumnSettings());
    EXPECT_FALSE(read.GetTimelineSettings()->GetShowNotes());
    EXPECT_FALSE(read.IsSomethingModified());
}

TEST(ProjectFile, a_deleted_element_loses_its_colour_settings_when_saved)
{
    AS_TestCameraBuilder cameras;
    CAnimationSetObj project;
    project.InitializeEmptyAnim(Text("P"));
    CDopeSheetObj& scene = *project.GetCurrentDopeSheet();
    // Two elements get a width, so the test shows that storing drops the entry of the deleted one
    // and leaves the other.
    project.GetTimelineSettings()->SetColumnWidth(*scene.GetLevelPtr(DopeSheetLevelId(2003)), 33);
    project.GetTimelineSettings()->SetColumnWidth(*scene.GetLevelPtr(DopeSheetLevelId(2002)), 44);
    scene.DeleteLevel(DopeSheetLevelId(2003), false);
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    project.Store(store);
    // The settings of the project that was stored are checked, not a copy read back: Store removes
    // the stale entry from the live object.
    ASSERT_EQ(project.GetTimelineSettings()->GetColumnSettings().size(), 1u);
    EXPECT_EQ(project.GetTimelineSettings()->GetColumnSettings().begin()->first.level, 2002);
}

TEST(ProjectFile, fonts_missing_on_this_machine_are_added_once_and_remapped)
{
    // The pointer leads to the font list that loading extends, so its size can be read again later
    // to see what a load has added.
    const FontManager::FontList* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    ASSERT_NE(fonts, nullptr);
    const std::size_t before = fonts->size();
    const UT_String missing("Celvane Test Font That Is Nowhere");
    std::map<unsigned int, UT_String> saved{{7, missing}};
    // Calling back() on an empty list is undefined, so the case of a font that is present is left
    // out on a machine without fonts.
    if (before > 0)
        saved[2] = fonts->back().first;
    // The first pass appends the missing font at index before; the second finds it there. Both
    // must map the saved index 7 to that place, and the list must not grow again.
    for (int pass = 0; pass < 2; ++pass) {
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        WriteProject(store, {1}, {1}, 10, saved);
        store.Rewind();
        CAnimationSetObj project;
        store.LoadObject(&project);
        // The saved table keeps the file's own indices and names; the remap beside it leads from
        // those indices to places in this machine's list.
        EXPECT_EQ(project.GetSavedFonts(), saved);
        EXPECT_EQ(project.GetFontRemap().at(7), before) << pass;
        if (before > 0) {
            EXPECT_EQ(project.GetFontRemap().at(2), before - 1);
        }
        EXPECT_EQ(fonts->size(), before + 1) << pass;
    }
}

TEST(ProjectFile, a_project_naming_many_fonts_maps_each_name_to_its_place_in_the_list)
{
    const FontManager::FontList* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    ASSERT_NE(fonts, nullptr);
    const std::size_t before = fonts->size();
    // 10,000 missing names, each named twice.
    std::map<unsigned int, UT_String> saved;
    // Indices 0 and 10000 both get the name ending in 0, and so on. The 20,000 entries therefore
    // add 10,000 fonts, and both indices of a name must lead to the same place.
    for (unsigned int i = 0; i < 20000; ++i)
        saved[i] = UT_String(QString("Celvane Many Fonts %1").arg(i % 10000));
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    WriteProject(store, {1}, {1}, 10, saved);
    store.Rewind();
    CAnimationSetObj project;
    store.LoadObject(&project);
    EXPECT_EQ(fonts->size(), before + 10000);
    for (const auto& [index, name] : saved) {
        const unsigned int place = project.GetFontRemap().at(index);
        // An assertion that stops the test, because the next line uses the place as an index.
        ASSERT_LT(place, fonts->size());
        EXPECT_EQ((*fonts)[place].first, name);
    }
}

// Adds a real folder on disk and a save that can be made to fail. Save keeps the gathered messages
// in m_messages, where the next call replaces them.
class ProjectSaveTest : public ProjectTest
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.IsValid()); }
    // The rename function is shared by the whole process, so a replacement left in place would
    // make renames fail in later tests.
    void TearDown() override { DB_DiskAccess::SetRenameFunction(nullptr); }

    // Saves the project as Film into the folder Film.qzpd, holding the
    // journal as the save command does; true when every step succeeded.
    bool Save(const std::string& folder = "Film.qzpd")
    {
        m_project.Set_AnimationSet_Name(Text("Film"));
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        errors->SetDisplayFlag(false);
        const bool stored = CDatabaseManager::StoreAnimationSet(m_folder.Spec(folder), &m_project);
        // The messages are taken before the journal runs, so they cover the storing and not what
        // Execute may report.
        m_messages = errors->GetMessages();
        // Execute stands on the left so that it runs even when storing failed; with the operands
        // swapped, && would skip it.
        return journal->Execute() && stored;
    }
    void AddScenes(int count)
    {
        // The scenes may all be called "S": AddDopeSheet does not refuse a held name, and the
        // folders are told apart by scene id.
        for (int i = 0; i < count; ++i)
            m_project.AddDopeSheet(NewScene(m_project, "S"), -1);
    }

    DB_TempFolder m_folder;
    std::vector<UT_String> m_messages;
};

// Stands in for the disk's rename function. It fails only for the project file under its temporary
// name, at the point where that file would replace the old one; other renames go through to the
// disk.
int FailRenamingTheProject(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    if (item.GetName(true) == Text("Film.qzp.new"))
        return EIO;
    return DB_DiskAccess::RenameOnDisk(item, newName, replace);
}

TEST_F(ProjectSaveTest, a_failed_save_removes_the_scene_folders_it_made)
{
    ASSERT_TRUE(Save());
    const std::string before = m_folder.Read("Film.qzpd/Film.qzp");
    const auto listed = m_folder.List();
    AddScenes(3);
    // Installed after the first save, which has to succeed so that there is a project file and a
    // folder listing to compare with.
    DB_DiskAccess::SetRenameFunction(FailRenamingTheProject);
    EXPECT_FALSE(Save());
    EXPECT_EQ(m_folder.List(), listed);
    EXPECT_EQ(m_folder.Read("Film.qzpd/Film.qzp"), before);
}

TEST_F(ProjectSaveTest, a_save_that_runs_out_of_inodes_fails_and_leaves_no_empty_folders)
{
    // A small file system mounted inside the temporary folder with room for 24 inodes. As a local
    // variable it is gone before the fixture removes the folder around it.
    DB_ScratchDisk disk(m_folder.Native("disk"), "size=1m,nr_inodes=24");
    ASSERT_TRUE(Save("disk/Film.qzpd"));
    const std::string before = m_folder.Read("disk/Film.qzpd/Film.qzp");
    const auto listed = m_folder.List();
    // Each new scene takes a folder and at least one more inside it, so twelve scenes need 24
    // inodes or more, beyond what the first save left free.
    AddScenes(12);
    EXPECT_FALSE(Save("disk/Film.qzpd"));
    EXPECT_FALSE(m_messages.empty());
    EXPECT_EQ(m_folder.List(), listed);
    EXPECT_EQ(m_folder.Read("disk/Film.qzpd/Film.qzp"), before);
}

TEST_F(ProjectSaveTest, a_frame_rate_or_camera_size_that_is_not_positive_is_refused_as_damage)
{
    struct Case
    {
        int frameRate, width, height;
    };
    for (const Case c : {Case{0, 500, 375}, Case{-24, 500, 375}, Case{12, -640, 480}, Case{12, 640, 0}}) {
        SCOPED_TRACE(std::to_string(c.frameRate) + " " + std::to_string(c.width) + " " +
                     std::to_string(c.height));
        // Neither SettingsChanged nor the save rejects these values, which is how the test gets
        // such a file; the check is made on loading.
        m_project.SettingsChanged(c.frameRate, c.width, c.height);
        ASSERT_TRUE(Save());
        // Created after the save and anew for each case, so the count of one box covers this load
        // alone.
        DB_RecordingMessageHandler handler;
        CAnimationSetObj read;
        EXPECT_FALSE(CDatabaseManager::LoadAnimationSet(m_folder.Spec("Film.qzpd/Film.qzp"), &read));
        ASSERT_EQ(handler.boxes.size(), 1u);
        EXPECT_EQ(handler.boxes[0].text,
                  UT_LoadString(UT_String("IDS_AS_BAD_FRAME_RATE_OR_CAMERA"), "AS_Strings"));
    }
}

// A project file of version 57 as this program first wrote it: its drawing
// elements hold neither drawings, cells, motion nor placement, which that
// version has. It is refused as a version this one cannot read; the same
// bytes under another version, or cut short, are damaged.
TEST(OlderProjectFile, the_first_layout_of_version_57_is_refused_as_a_version_this_one_cannot_read)
{
    std::ifstream in(CELVANE_TEST_DATA "/project-header-57-older-element-layout.qzp", std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened gives an empty string; this stops the test before the
    // positions below are used.
    ASSERT_GT(original.size(), 12000u);
    // The length 3 is needed to make the terminating zero part of the search text; without it the
    // string would end after "57" and could match other bytes.
    const std::size_t version = original.find(std::string("57\0", 3));
    ASSERT_EQ(version, 24u);
    std::string as56 = original;
    // Overwrites the second digit, so "57" becomes "56" while the length and all other bytes stay
    // the same.
    as56[version + 1] = '6';
    struct Case
    {
        const char* what;
        std::string bytes;
        bool olderLayout;
    };
    const Case cases[] = {
        {"as written", original, true},
        {"under version 56", as56, false},
        {"cut short", original.substr(0, original.size() - 200), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DB_TempFolder folder;
        folder.Write("Walk.qzpd/Walk.qzp", c.bytes);
        DB_RecordingMessageHandler handler;
        CAnimationSetObj read;
        EXPECT_FALSE(CDatabaseManager::LoadAnimationSet(folder.Spec("Walk.qzpd/Walk.qzp"), &read));
        ASSERT_EQ(handler.boxes.size(), 1u);
        const UT_String& text = handler.boxes[0].text;
        // The expected text names the file. The two damaged variants only have to show some other
        // message than this one.
        const UT_String unsupported = UT_FormatMessage(
            UT_LoadString(UT_String("IDS_DB_NOT_SUPPORTED_VERSION"), "DB_Strings"), Text("Walk.qzp"));
        if (c.olderLayout)
            EXPECT_EQ(text, unsupported);
        else
            EXPECT_NE(text, unsupported);
        EXPECT_EQ(handler.boxes[0].type, UT_MessageHandler::Error);
        // Nothing is written beside the file it was read from.
        EXPECT_EQ(folder.List(), (std::vector<std::string>{"Walk.qzpd/", "Walk.qzpd/Walk.qzp"}));
    }
}

} // namespace
