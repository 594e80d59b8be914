// The command conventions: context restored before undo and redo, silence
// without notify, sizes reported to the undo history, and the two ways of
// running a command.

#include "DC_AddCellsCommand.h"
#include "DC_ChangeASPropertiesCommand.h"
#include "DC_ClearDrawingCommand.h"
#include "DC_CutCommand.h"
#include "DC_DrawingSelection.h"
#include "DC_ReLabelCellCommand.h"
#include "DC_RemoveCellsCommand.h"
#include "DC_RemoveDrawingCommand.h"
#include "DC_RenameDrawingCommand.h"
#include "DC_ReplaceCellsCommand.h"
#include "DC_TestScene.h"
#include "DC_UnClearDrawingCommand.h"
#include "DC_UnRemoveDrawingCommand.h"
#include "DD_DragMode.h"
#include "DD_DragUtil.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"

#include <memory>

namespace {

using CommandBase = DC_TestScene;

// The removal is run in one scene and undone with another one current. Both Undo and Redo must
// first switch the project back to the scene the command was made for; otherwise the step would
// act on a scene the user isn't looking at.
TEST_F(CommandBase, undo_made_in_another_scene_first_makes_that_scene_current)
{
    SetCells(A(), {"1", "2", "3"});
    // The default drop mode empties the cell and leaves it in place: "1", "2", "3" becomes "",
    // "2", "3", with no later cell moving up.
    DC_RemoveCellsCommand remove(&project, true, Cells(A(), 0, 0), DD_DropMode(), SceneId(), -1);
    ASSERT_TRUE(Undo().ExecuteCommand(&remove, UT_String("Remove")));
    project.SetCurrentDopeSheet(otherScene, CAnimationSetObj::eProjectScene);
    // Drops what the removal and the switch announced, so that index 0 below is the first
    // announcement of the undo itself.
    hub.records.clear();

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(project.GetCurrentDopeSheet(), scene);
    // Guards the indexes below and asks for at least one more announcement after the two of the
    // scene switch.
    ASSERT_GE(hub.records.size(), 3u);
    EXPECT_EQ(hub.records[0].kind, AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged);
    EXPECT_EQ(hub.records[1].kind, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged);
    EXPECT_EQ(hub.records[1].scene, SceneId());
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "2", "3"}));

    // Redo restores the context by itself as well, so the other scene is made current once more
    // before it.
    project.SetCurrentDopeSheet(otherScene, CAnimationSetObj::eProjectScene);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(project.GetCurrentDopeSheet(), scene);
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"", "2", "3"}));
}

// A scene put back from its stream (as the undo of a scene's deletion puts
// it back) is another object under the same id: undo and redo find it, and
// the stored iterators work over its composition order, columns unchanged.
TEST_F(CommandBase, undo_and_redo_work_in_the_scene_as_it_is_now)
{
    SetCells(A(), {"1", "2", "3"});
    SetCells(B(), {"x", "y", "z"});
    DD_DropMode close;
    close.m_removeMode = DD_DropMode::kRemoveAndClose;
    // Closing the gap moves the later cells up: frame 0 goes from both elements, leaving "2", "3"
    // in A and "y", "z" in B. The stream below is written after this, so the copy holds the
    // shortened columns and the undo has to put the cells back into that copy.
    DC_RemoveCellsCommand remove(&project, true, Cells(A(), B(), 0, 0), close, SceneId(), -1);
    ASSERT_TRUE(Undo().ExecuteCommand(&remove, UT_String("Remove")));

    DB_MemFile memory;
    {
        CPersistentStore store(&memory, true);
        scene->Store(store);
    }
    memory.Reset();
    auto copy = std::make_unique<CDopeSheetObj>();
    {
        CPersistentStore store(&memory, true);
        store.SetColorContext(project.GetMainPaletteList(), SceneId());
        copy->Load(store);
    }
    // The ids are read before the scene is replaced, because the elements behind A() and B() go
    // with the old scene object.
    const DopeSheetLevelId a = A().GetLevelId();
    const DopeSheetLevelId b = B().GetLevelId();
    // The plain pointer is kept because copy is null once release() has handed the object over to
    // the project.
    CDopeSheetObj* restored = copy.get();
    project.AddDopeSheet(copy.release(), 0); // the old scene object goes
    scene = restored;
    // Points the fixture at the elements of the new scene, found by the ids they had in the old
    // one. The cast gives null if an element is missing or of another type, and the assertion
    // stops the test before A() or B() is used.
    elements = {dynamic_cast<Level*>(scene->GetLevelPtr(a)), dynamic_cast<Level*>(scene->GetLevelPtr(b))};
    ASSERT_TRUE(elements[0] && elements[1]);
    // With the other scene current, the undo must both find the new object by its id and make it
    // current.
    project.SetCurrentDopeSheet(otherScene, CAnimationSetObj::eProjectScene);

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(project.GetCurrentDopeSheet(), restored);
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Shown(B()), (std::vector<std::string>{"x", "y", "z"}));
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(Shown(B()), (std::vector<std::string>{"y", "z"}));
}

// The command is run directly here, so the caller owns each reverse that Execute returns. The
// second argument, false, turns notification off, and it has to carry over from the command to its
// reverse and to the reverse of that.
TEST_F(CommandBase, without_notify_nothing_is_announced_and_the_reverse_stays_silent)
{
    SetCells(A(), {"1", "2", "3", "4"});
    // B ends before the removed frames 1 and 2. The undo must give it back with its single cell,
    // not lengthened by blanks.
    SetCells(B(), {"x"});
    DD_DropMode close;
    close.m_removeMode = DD_DropMode::kRemoveAndClose;
    DC_RemoveCellsCommand remove(&project, false, Cells(A(), B(), 1, 2), close, SceneId(), -1);
    std::unique_ptr<UT_Command> reverse(remove.Execute());
    ASSERT_TRUE(reverse);
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "4"}));
    std::unique_ptr<UT_Command> redo(reverse->Execute());
    ASSERT_TRUE(redo); // the silent reverse still makes its own reverse
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Shown(B()), (std::vector<std::string>{"x"}));
    std::unique_ptr<UT_Command> again(redo->Execute());
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "4"}));
    // The records aren't cleared anywhere in this test, so the three runs and the setup before
    // them must all have been silent.
    EXPECT_TRUE(hub.records.empty());
}

// Runs one failing command in the two possible ways. DC_ExecuteAndAddUndo leaves the history alone
// when there is no reverse, while ExecuteCommand drops it, since the earlier steps can't be relied
// on after a change that can't be undone.
TEST_F(CommandBase, a_command_without_reverse_run_by_execute_command_empties_the_history)
{
    SetCells(A(), {"1"});
    DC_RemoveCellsCommand remove(&project, true, Cells(A(), 0, 0), DD_DropMode(), SceneId(), -1);
    ASSERT_TRUE(Undo().ExecuteCommand(&remove, UT_String("Remove")));
    // The history needs a step to lose; with an empty one, both ways would give the same count.
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    // A drawing that names nothing cannot be renamed: no reverse. Run the
    // safe way the history stays; through ExecuteCommand it is emptied.
    DC_RenameDrawingCommand rename(&project, true, SceneId(), A().GetLevelId(), 999, UT_String("z"),
                                   Cells(A(), 0, 0), SceneId());
    EXPECT_FALSE(DC_ExecuteAndAddUndo(rename, Undo(), UT_String("Rename")));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    // The same command object can be run again because its first run changed nothing.
    EXPECT_FALSE(Undo().ExecuteCommand(&rename, UT_String("Rename")));
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
}

// A group whose members all did nothing is no step either: the undo and the
// redo lists stay as they were.
TEST_F(CommandBase, a_group_of_steps_that_did_nothing_leaves_both_lists)
{
    SetCells(A(), {"1", "2"});
    DC_RemoveCellsCommand first(&project, true, Cells(A(), 0, 0), DD_DropMode(), SceneId(), -1);
    DC_RemoveCellsCommand second(&project, true, Cells(A(), 1, 1), DD_DropMode(), SceneId(), -1);
    ASSERT_TRUE(DC_ExecuteAndAddUndo(first, Undo(), UT_String("First")));
    ASSERT_TRUE(DC_ExecuteAndAddUndo(second, Undo(), UT_String("Second")));
    // Leaves one step in each list, "First" to undo and "Second" to redo, so that a loss in either
    // one shows.
    ASSERT_TRUE(Undo().Undo());
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    ASSERT_FALSE(Undo().IsRedoListEmpty());

    // Two kinds of nothing are tried: a group without members, and a group whose one member runs
    // but returns no reverse.
    UT_ComplexCommand empty;
    EXPECT_FALSE(DC_ExecuteAndAddUndo(empty, Undo(), UT_String("Nothing")));
    UT_ComplexCommand ofNothing;
    ofNothing.AddCommand(new DC_RenameDrawingCommand(&project, true, SceneId(), A().GetLevelId(), 999,
                                                     UT_String("z"), Cells(A(), 0, 0), SceneId()));
    EXPECT_FALSE(DC_ExecuteAndAddUndo(ofNothing, Undo(), UT_String("Rename nothing")));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    // The labels show that the steps are still the same ones, which the count alone would not.
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("First"));
    EXPECT_EQ(Undo().GetRedoLabel(), UT_String("Second")) << "the redo list was emptied";
}

TEST_F(CommandBase, sizes_follow_the_table)
{
    SetCells(A(), {"1", "2"});
    const AS_CellIterator cells = Cells(A(), 0, 1);
    EXPECT_EQ(DC_RemoveCellsCommand(&project, true, cells, DD_DropMode(), SceneId(), -1).GetSize(), 140u);
    EXPECT_EQ(DC_CutCommand(&project, true, cells, DD_DropMode(), SceneId()).GetSize(), 136u);
    EXPECT_EQ(DC_ReLabelCellCommand(&project, true, cells, UT_String("2"), SceneId(), false).GetSize(), 118u);

    // The stored cells: a snapshot of the selection (the options take a
    // fixed 46 bytes whatever they hold).
    const unsigned long snapshot =
        DD_DragUtil::StoreSelection(cells, DD_DragMode(true), DD_DropMode())->GetLength();
    // The size is the stored snapshot plus a fixed part of 140, so it grows with the cells the
    // command holds.
    DC_AddCellsCommand add(&project, true, cells, DD_DropMode(), DD_DragMode(true), SceneId());
    EXPECT_EQ(add.GetSize(), snapshot + 140u);
    DC_ReplaceCellsCommand replace(&project, true, cells, DD_DropMode(), SceneId());
    EXPECT_EQ(replace.GetSize(), snapshot + 212u);
    replace.SetEmbeddedCommand(
        new DC_RemoveCellsCommand(&project, true, cells, DD_DropMode(), SceneId(), -1));
    // An embedded command adds its own size: the 212 of the replacement and the 140 of the removal
    // make 352 on top of the snapshot.
    EXPECT_EQ(replace.GetSize(), snapshot + 212u + 140u);
    DD_DropMode none;
    none.m_pasteMode = DD_DropMode::kReflectedInsert; // stores nothing
    // With nothing stored, the snapshot drops out of the sum and the fixed 212 remains.
    EXPECT_EQ(DC_ReplaceCellsCommand(&project, true, cells, none, SceneId()).GetSize(), 212u);
    EXPECT_EQ(DC_ChangeASPropertiesCommand(&project, 24, 720, 540).GetSize(), 20u);

    DC_DrawingSelection selection;
    selection.BuildSelectionFromIterator(cells, true);
    DB_MemFile stream;
    DB_MemFile withStores;
    {
        // Writes the same selection twice, alone and followed by its stored drawings, to get the
        // two lengths expected below. The stores are closed by the end of the block, before the
        // lengths are read.
        CPersistentStore store(&stream, true);
        store << selection;
        CPersistentStore second(&withStores, true);
        second << selection;
        selection.StoreDrawings(second);
    }
    // The selection alone, for clear; with the stored drawings, for removal.
    EXPECT_EQ(DC_ClearDrawingCommand(&project, selection, true, cells, SceneId()).GetSize(),
              stream.GetLength() + 88u);
    EXPECT_EQ(DC_RemoveDrawingCommand(&project, selection, true, cells, SceneId()).GetSize(),
              withStores.GetLength() + 88u);
    // The two restoring commands carry more than the selection, so just a lower bound is checked:
    // they must report more than the clear command does for the same selection.
    EXPECT_GT(DC_UnClearDrawingCommand(&project, selection, true, cells, SceneId()).GetSize(),
              stream.GetLength() + 88u);
    EXPECT_GT(DC_UnRemoveDrawingCommand(&project, selection, true, cells, SceneId()).GetSize(),
              stream.GetLength() + 88u);
}

// The library's own labels and messages are texts of its table.
TEST(CommandTexts, the_library_s_labels_and_messages_are_in_its_table)
{
    for (const char* id : {"IDS_DC_PASTE", "IDS_DC_PASTE_NOT_ALLOWED", "IDS_DC_CANT_CREATE_LEVEL_WITH_NAME",
                           "IDS_DC_INSERT_FILE", "IDS_DC_FOLLOWING_ERR_DURING_INSERTION"}) {
        const UT_String text = UT_LoadString(UT_String(id), "DC_Strings");
        EXPECT_FALSE(text.empty()) << id;
        // A text equal to its own id counts as missing too, since the user would then see the raw
        // id.
        EXPECT_NE(text, UT_String(id)) << id;
    }
}

} // namespace
