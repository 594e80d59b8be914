// Elements moved in the composition order and put back, shown and hidden,
// made scene-visible or locked, renamed, annotated, and cell notes.

#include "AS_CellIteratorObservable.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_MediaManager.h"
#include "AS_SoundLevel.h"
#include "AS_TestTemplateLibrary.h"
#include "DC_MediaCommand.h"
#include "DC_RenameLevelCommand.h"
#include "DC_ShowLevelCommand.h"
#include "DC_SwitchLevelCommand.h"
#include "DC_TestScene.h"
#include "DD_DropMode.h"

#include <memory>
#include <tuple>

namespace {

// Adds two elements to those of DC_TestScene so that node indices up to 4 exist. The tests run
// commands through Undo() or call Execute directly; Execute hands over an owned reverse command,
// or null when the command refuses.
class Arrangement : public DC_TestScene
{
protected:
    void SetUp() override
    {
        DC_TestScene::SetUp();
        for (const char* name : {"D", "E"}) {
            elements.push_back(Level::BuildLevel(UT_String(name), scene->GetNextLevelId()));
            scene->AddLevel(elements.back());
        }
        // The global observable holds the program position that AtProgramPosition reads, and the
        // visibility and lock commands take it as an argument. It is bound after D and E are
        // added, so it starts on the complete order.
        AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
    }
    AS_SPCompositionOrder& Order() const { return *scene->GetSPCompositionOrder(); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int node = 0; node < Order().GetSize(); ++node)
            names.push_back(Order().GetLevelPtr(node)->GetLevelName().utf8());
        return names;
    }
    // Stores the order into memory so that two states can be compared byte for byte. Names() sees
    // only the sequence, so a lost parent link would pass it unnoticed.
    std::vector<unsigned char> OrderBytes() const
    {
        DB_MemFile memory;
        CPersistentStore store(&memory, true);
        Order().Store(store);
        return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
    }
    AS_DopeSheetLevelObj* AtProgramPosition() const
    {
        return AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    }
    AS_CellIterator Anywhere() const { return AS_CellIterator(scene, scene->GetSPCompositionOrder()); }
};

TEST_F(Arrangement, a_moved_block_of_three_undoes_to_the_exact_order_and_tree)
{
    // A child under the last element: the tree must come back too.
    Order().ChangeParent(Order().GetIdxFromLevelId(elements[1]->GetLevelId()),
                         Order().GetIdxFromLevelId(elements[4]->GetLevelId()));
    const auto tree = OrderBytes();
    const std::vector<std::string> named = Names();
    // The block leaves out elements[1], so the undo cannot get by with shifting one run of
    // neighbouring elements back.
    std::vector<DopeSheetLevelId> ids{elements[0]->GetLevelId(), elements[2]->GetLevelId(),
                                      elements[3]->GetLevelId()};
    AS_CellIterator cells = Anywhere();
    const int from = Order().GetIdxFromLevelId(ids.front());
    DC_SwitchLevelCommand move(&project, true, cells, ids, from, Order().GetSize() - 1, nullptr, SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&move, UT_String("Move")));
    // A move that did nothing would otherwise pass the byte comparisons below.
    EXPECT_NE(Names(), named);
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{AS_DopeSheetUpdateData::eCompositionOrderChanged}));

    // Undone while another scene is current: the command's own scene.
    project.SetCurrentDopeSheet(otherScene->GetDopeSheetId());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(OrderBytes(), tree);
    // The second undo runs on the reverse that came out of the redo, so that one has to be as
    // complete as the first.
    ASSERT_TRUE(Undo().Redo());
    EXPECT_NE(Names(), named);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(OrderBytes(), tree);
}

TEST_F(Arrangement, hiding_and_showing_move_the_program_position_to_a_visible_column)
{
    // Dope-sheet columns: the elements in composition order.
    const auto column = [&](const AS_DopeSheetLevelObj& level) {
        return Order().GetVisIdxFromLevelId(AS_COVisIdx::eDopeSheet, level.GetLevelId()).index;
    };
    // Kept as pointers because column numbers move: once columns 0 and 1 are hidden, third stands
    // at column 0.
    AS_DopeSheetLevelObj* first = Order().GetLevelVisiblePtr(AS_COVisIdx::eDopeSheet, 0);
    AS_DopeSheetLevelObj* second = Order().GetLevelVisiblePtr(AS_COVisIdx::eDopeSheet, 1);
    AS_DopeSheetLevelObj* third = Order().GetLevelVisiblePtr(AS_COVisIdx::eDopeSheet, 2);
    AS_CellIterator cells = Anywhere();
    DC_ShowLevelCommand hide(&project, false, {first->GetLevelId(), second->GetLevelId()}, false, cells,
                             SceneId());
    std::unique_ptr<UT_Command> show(hide.Execute());
    ASSERT_TRUE(show);
    EXPECT_EQ(column(*first), -1);
    EXPECT_EQ(AtProgramPosition(), third);
    // Announced whatever notify says.
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{AS_DopeSheetUpdateData::eCompositionOrderChanged}));

    // The reverse gives a reverse of its own. Both elements regain their old columns, and the
    // position goes to first instead of staying on third.
    std::unique_ptr<UT_Command> again(show->Execute());
    ASSERT_TRUE(again);
    EXPECT_EQ(column(*second), 1);
    EXPECT_EQ(AtProgramPosition(), first);

    // Down to one other column: position on column 0.
    std::vector<DopeSheetLevelId> rest;
    // The columns from 2 on, together with first, leave second as the sole visible one. The
    // position stands on first, which is about to be hidden, so it has to move to second, by then
    // column 0.
    for (int c = 2; c < Order().GetVisibleSize(AS_COVisIdx::eDopeSheet); ++c)
        rest.push_back(Order().GetVisibleLevelId(AS_COVisIdx::eDopeSheet, c));
    rest.push_back(first->GetLevelId());
    DC_ShowLevelCommand most(&project, true, rest, false, cells, SceneId());
    std::unique_ptr<UT_Command>(most.Execute());
    ASSERT_EQ(Order().GetVisibleSize(AS_COVisIdx::eDopeSheet), 1);
    EXPECT_EQ(AtProgramPosition(), second);

    // Ids of elements that are gone: nothing, and no reverse.
    DC_ShowLevelCommand gone(&project, true, {DopeSheetLevelId(999)}, true, cells, SceneId());
    EXPECT_EQ(gone.Execute(), nullptr);
}

TEST_F(Arrangement, scene_visibility_and_lock_undo_to_each_nodes_own_value)
{
    Order().SetSceneVisible(3, false);
    Order().SetSceneVisible(4, true);
    // Node 3 starts hidden and node 4 visible, and both are to become visible. An undo holding one
    // value for the whole list would get one of them wrong. Index 77 lies past the end of the
    // order and is passed over without stopping the other two.
    DC_SetSceneVisibleCommand hide(&project, true, AS_GlobalCellIteratorObservable,
                                   std::vector<int>{3, 4, 77}, true, SceneId());
    std::unique_ptr<UT_Command> back(hide.Execute());
    ASSERT_TRUE(back);
    EXPECT_TRUE(Order().IsSceneVisible(3));
    EXPECT_TRUE(Order().IsSceneVisible(4));
    ASSERT_EQ(hub.records.size(), 1u);
    EXPECT_EQ(hub.records[0].kind, AS_DopeSheetUpdateData::eLevelShownOrHidden);
    std::unique_ptr<UT_Command>(back->Execute());
    EXPECT_FALSE(Order().IsSceneVisible(3));
    EXPECT_TRUE(Order().IsSceneVisible(4));

    AS_DopeSheetLevelObj* element = Order().GetLevelPtr(2);
    element->SetScenePlanningLock(true);
    // Each pair is a node index and the lock wanted there. Node 1 gets locked while node 2, locked
    // just above, gets unlocked, so the reverse has to carry opposite values for the two.
    DC_LockLayerCommand lock(&project, true, AS_GlobalCellIteratorObservable, {{1, true}, {2, false}},
                             SceneId());
    std::unique_ptr<UT_Command> unlock(lock.Execute());
    ASSERT_TRUE(unlock);
    EXPECT_TRUE(Order().GetLevelPtr(1)->IsScenePlanningLocked());
    EXPECT_FALSE(element->IsScenePlanningLocked());
    EXPECT_EQ(hub.records.back().kind, AS_DopeSheetUpdateData::eLevelLockChanged);
    std::unique_ptr<UT_Command>(unlock->Execute());
    EXPECT_FALSE(Order().GetLevelPtr(1)->IsScenePlanningLocked());
    EXPECT_TRUE(element->IsScenePlanningLocked());
}

TEST_F(Arrangement, a_rename_undoes_while_another_scene_is_current_and_a_missing_id_gives_none)
{
    DC_RenameLevelCommand rename(&project, true, B().GetLevelId(), UT_String("Walk"), SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&rename, UT_String("Rename")));
    EXPECT_EQ(B().GetLevelName(), UT_String("Walk"));
    EXPECT_EQ(hub.records.back().kind, AS_DopeSheetUpdateData::eLevelNameChanged);
    project.SetCurrentDopeSheet(otherScene->GetDopeSheetId());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(B().GetLevelName(), UT_String("B"));
    // The undo has made the command's own scene current again, although the other one was current
    // when it was called.
    EXPECT_EQ(project.GetCurrentDopeSheet(), scene);

    // Emptied so that the closing check covers just the refused commands, none of which may
    // announce anything.
    hub.records.clear();
    DC_RenameLevelCommand missing(&project, true, DopeSheetLevelId(999), UT_String("X"), SceneId());
    EXPECT_EQ(missing.Execute(), nullptr);
    // A name another element holds, in any case, would share its drawing files.
    DC_RenameLevelCommand taken(&project, true, B().GetLevelId(), UT_String("a"), SceneId());
    EXPECT_EQ(taken.Execute(), nullptr);
    EXPECT_EQ(B().GetLevelName(), UT_String("B"));
    DC_ModifyElementNoteCommand noNote(&project, UT_String("note"), DopeSheetLevelId(999), SceneId());
    EXPECT_EQ(noNote.Execute(), nullptr);
    EXPECT_TRUE(hub.records.empty());
}

TEST_F(Arrangement, notes_of_elements_and_cells_undo_and_a_sound_cell_keeps_none)
{
    DC_ModifyElementNoteCommand note(&project, UT_String("walk cycle"), A().GetLevelId(), SceneId());
    std::unique_ptr<UT_Command> back(note.Execute());
    ASSERT_TRUE(back);
    EXPECT_EQ(A().GetAnnotation(), UT_String("walk cycle"));
    EXPECT_EQ(hub.records.back().kind, AS_DopeSheetUpdateData::eLevelNoteChanged);
    std::unique_ptr<UT_Command>(back->Execute());
    EXPECT_EQ(A().GetAnnotation(), UT_String());

    // Three cells show the same drawing. The note goes on frame 1 and frame 0 stays blank, so a
    // cell note belongs to the frame and not to the drawing.
    SetCells(A(), {"1", "1", "1"});
    DC_ModifyCellNoteCommand cellNote(&project, UT_String("blink"), Cells(A(), 1, 1), SceneId());
    std::unique_ptr<UT_Command> cellBack(cellNote.Execute());
    ASSERT_TRUE(cellBack);
    EXPECT_EQ(A().GetCellAnnotation(1), UT_String("blink"));
    EXPECT_EQ(A().GetCellAnnotation(0), UT_String());
    EXPECT_EQ(hub.records.back().kind, AS_DopeSheetUpdateData::eCellNoteChanged);
    std::unique_ptr<UT_Command>(cellBack->Execute());
    EXPECT_EQ(A().GetCellAnnotation(1), UT_String());

    AS_SoundLevel* sound = AS_SoundLevel::BuildLevel(UT_String("S"), scene->GetNextLevelId());
    scene->AddLevel(sound);
    // A note aimed at a sound cell still gives a reverse, and the cell of A at the same frame
    // stays without a note.
    DC_ModifyCellNoteCommand soundNote(&project, UT_String("x"), Cells(*sound, 0, 0), SceneId());
    std::unique_ptr<UT_Command> soundBack(soundNote.Execute());
    ASSERT_TRUE(soundBack);
    EXPECT_EQ(A().GetCellAnnotation(0), UT_String());
}

} // namespace

namespace {

// A media element showing a library item over frames 4 to 13.
class MediaSnapshot : public DC_TestScene
{
protected:
    void SetUp() override
    {
        DC_TestScene::SetUp();
        walk = library.Item(UT_Id(11), u"Walk", 10, project.GetMediaManager());
        media = AS_MediaLinkLevelObj::BuildLevel(u"Link", scene->GetNextLevelId());
        scene->AddLevel(media);
        media->SetMediaManager(project.GetMediaManager());
        // The template is loaded before the drop. A failed ASSERT ends SetUp, and GoogleTest then
        // skips the test body, so no test runs on a half-built element.
        ASSERT_TRUE(project.GetMediaManager()->FindOrAddTemplate(*walk)->Load());
        DD_DropMode mode;
        mode.m_pasteMode = DD_DropMode::kOverwrite;
        unsigned int length = 0;
        ASSERT_TRUE(media->DropMedia(*walk, 4, mode, length));
    }
    // The link offset is included because two sequences can cover the same frames and still show
    // different parts of the item.
    std::vector<std::tuple<unsigned, unsigned, unsigned>> Runs() const
    {
        std::vector<std::tuple<unsigned, unsigned, unsigned>> runs;
        for (const AS_MediaSequence& s : media->GetSequences())
            runs.emplace_back(s.GetStart(), s.GetStop(), s.GetLinkOffset());
        return runs;
    }
    std::vector<UT_String> CellNames() const
    {
        std::vector<UT_String> names;
        // Twenty frames take in the item and empty frames on both sides of it, so a cell left over
        // past its end shows up too.
        for (int f = 0; f < 20; ++f) {
            UT_String name;
            media->GetCellName(f, name);
            names.push_back(name);
        }
        return names;
    }

    AS_TestTemplateLibrary library;
    TB_TemplateNode* walk = nullptr;
    AS_MediaLinkLevelObj* media = nullptr;
};

TEST_F(MediaSnapshot, a_snapshot_taken_before_an_edit_undoes_it_to_the_exact_sequences_and_cells)
{
    const auto runs = Runs();
    const auto names = CellNames();
    // The constructor records the state, so the command has to be built before the edit. The
    // selection is frame 6 alone, yet all sequences of the element come back.
    DC_MediaCommand snapshot(&project, true, Cells(*media, 6, 6), SceneId());
    DD_DropMode removal;
    removal.m_removeMode = DD_DropMode::kRemoveAndClose;
    removal.m_velocity = removal.m_motion = removal.m_scaling = removal.m_rotation = removal.m_skew =
        removal.m_pivotPath = false;
    media->DeleteCells(6, 2, removal);
    ASSERT_TRUE(media->ExtendSequenceUnderSeq(6, 0));
    const auto edited = Runs();
    // If the two edits had left the sequences alone, the restore below would prove nothing.
    ASSERT_NE(edited, runs);

    // Execute puts the recorded state back and returns a command that holds the edited one, so
    // running redo brings the edit back.
    std::unique_ptr<UT_Command> redo(snapshot.Execute());
    ASSERT_TRUE(redo);
    EXPECT_EQ(Runs(), runs);
    EXPECT_EQ(CellNames(), names);
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{AS_DopeSheetUpdateData::eTimingChanged}));
    std::unique_ptr<UT_Command>(redo->Execute());
    EXPECT_EQ(Runs(), edited);

    // Over a drawing element: nothing changes, a reverse all the same.
    hub.records.clear();
    // A is not a media element, so there is nothing to restore. A reverse that is not null is
    // therefore no sign that something changed.
    DC_MediaCommand elsewhere(&project, true, Cells(A(), 0, 0), SceneId());
    std::unique_ptr<UT_Command> still(elsewhere.Execute());
    EXPECT_TRUE(still);
    EXPECT_TRUE(hub.records.empty());
}

} // namespace
