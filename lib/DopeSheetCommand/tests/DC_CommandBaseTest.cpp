// The command conventions: context restored before undo and redo, silence
// without notify, sizes reported to the undo history, and the two ways of
// running a command.

#include "DC_AddCellsCommand.h"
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

#include <memory>

namespace {

using CommandBase = DC_TestScene;

TEST_F(CommandBase, undo_made_in_another_scene_first_makes_that_scene_current)
{
    SetCells(A(), {"1", "2", "3"});
    DC_RemoveCellsCommand remove(&project, true, Cells(A(), 0, 0), DD_DropMode(), SceneId(), -1);
    ASSERT_TRUE(Undo().ExecuteCommand(&remove, UT_String("Remove")));
    project.SetCurrentDopeSheet(otherScene, CAnimationSetObj::eProjectScene);
    hub.records.clear();

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(project.GetCurrentDopeSheet(), scene);
    ASSERT_GE(hub.records.size(), 3u);
    EXPECT_EQ(hub.records[0].kind, AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged);
    EXPECT_EQ(hub.records[1].kind, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged);
    EXPECT_EQ(hub.records[1].scene, SceneId());
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "2", "3"}));

    project.SetCurrentDopeSheet(otherScene, CAnimationSetObj::eProjectScene);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(project.GetCurrentDopeSheet(), scene);
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"", "2", "3"}));
}

TEST_F(CommandBase, without_notify_nothing_is_announced_and_the_reverse_stays_silent)
{
    SetCells(A(), {"1", "2", "3", "4"});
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
    EXPECT_TRUE(hub.records.empty());
}

TEST_F(CommandBase, a_command_without_reverse_run_by_execute_command_empties_the_history)
{
    SetCells(A(), {"1"});
    DC_RemoveCellsCommand remove(&project, true, Cells(A(), 0, 0), DD_DropMode(), SceneId(), -1);
    ASSERT_TRUE(Undo().ExecuteCommand(&remove, UT_String("Remove")));
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    // A drawing that names nothing cannot be renamed: no reverse. Run the
    // safe way the history stays; through ExecuteCommand it is emptied.
    DC_RenameDrawingCommand rename(&project, true, SceneId(), A().GetLevelId(), 999, UT_String("z"),
                                   Cells(A(), 0, 0), SceneId());
    EXPECT_FALSE(DC_ExecuteAndAddUndo(rename, Undo(), UT_String("Rename")));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_FALSE(Undo().ExecuteCommand(&rename, UT_String("Rename")));
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
}

TEST_F(CommandBase, sizes_follow_the_table)
{
    SetCells(A(), {"1", "2"});
    const AS_CellIterator cells = Cells(A(), 0, 1);
    EXPECT_EQ(DC_RemoveCellsCommand(&project, true, cells, DD_DropMode(), SceneId(), -1).GetSize(), 140u);
    EXPECT_EQ(DC_CutCommand(&project, true, cells, DD_DropMode(), SceneId()).GetSize(), 136u);
    EXPECT_EQ(DC_ReLabelCellCommand(&project, true, cells, UT_String("2"), SceneId(), false).GetSize(), 118u);

    DC_AddCellsCommand add(&project, true, cells, DD_DropMode(), DD_DragMode(true), SceneId());
    EXPECT_GT(add.GetSize(), 140u);
    DC_ReplaceCellsCommand replace(&project, true, cells, DD_DropMode(), SceneId());
    const unsigned int plain = replace.GetSize();
    EXPECT_GT(plain, 212u);
    replace.SetEmbeddedCommand(
        new DC_RemoveCellsCommand(&project, true, cells, DD_DropMode(), SceneId(), -1));
    EXPECT_EQ(replace.GetSize(), plain + 140u);

    DC_DrawingSelection selection;
    selection.BuildSelectionFromIterator(cells, true);
    DB_MemFile stream;
    DB_MemFile withStores;
    {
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
    EXPECT_GT(DC_UnClearDrawingCommand(&project, selection, true, cells, SceneId()).GetSize(),
              stream.GetLength() + 88u);
    EXPECT_GT(DC_UnRemoveDrawingCommand(&project, selection, true, cells, SceneId()).GetSize(),
              stream.GetLength() + 88u);
}

} // namespace
