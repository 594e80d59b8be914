// The element and cell commands both the exposure sheet and the timeline
// route to: each makes its change as one undo step named in words, undo puts
// the scene back, and without a scene or with nothing to do they do nothing.

#include "DC_ElementCellCommands.h"
#include "AS_CellIteratorObservable.h"
#include "DC_TestScene.h"
#include "UT_UndoRedoManager.h"

#include <functional>

namespace {

using Strings = std::vector<std::string>;
using ElementCellCommands = DC_TestScene;

// Fixes the paste mode to insert, so the table rows that use it differ in the remove mode alone.
DD_DropMode Removing(int how)
{
    DD_DropMode mode;
    mode.m_pasteMode = DD_DropMode::kInsert;
    mode.m_removeMode = how;
    return mode;
}

// Runs a table of commands, each row on a fresh a, b, c. A row must change the shown cells as
// listed, add one step under its label, and leave names and scene bytes as they were after undo.
TEST_F(ElementCellCommands, each_cell_command_is_one_named_step_that_undo_takes_back)
{
    struct Case
    {
        const char* what;
        std::function<bool(DC_ElementCellCommands&, const AS_CellIterator&)> run;
        // Both ends count from 0 and are included: 1, 1 is b alone, and 0, 1 is a and b.
        int from, to;
        Strings after;
        const char* label;
    };
    const std::vector<Case> cases{
        {"two empty cells inserted at b",
         [](DC_ElementCellCommands& c, const AS_CellIterator& cells) {
             return c.InsertCells(cells, 2, Removing(DD_DropMode::kClear), false);
         },
         1, 1, Strings{"a", "", "", "b", "c"}, "Insert Empty Cells"},
        {"b removed, the gap closed",
         [](DC_ElementCellCommands& c, const AS_CellIterator& cells) {
             // Closing the gap moves c from index 2 to index 1. The next row clears the same cell,
             // and there c stays at 2 behind an empty cell.
             return c.RemoveCells(cells, Removing(DD_DropMode::kRemoveAndClose));
         },
         1, 1, Strings{"a", "c"}, "Delete Cells"},
        {"b cleared",
         [](DC_ElementCellCommands& c, const AS_CellIterator& cells) {
             return c.RemoveCells(cells, Removing(DD_DropMode::kClear));
         },
         1, 1, Strings{"a", "", "c"}, "Delete Cells"},
        {"a and b as a cycle of two runs",
         [](DC_ElementCellCommands& c, const AS_CellIterator& cells) { return c.CreateCycle(cells, 2); }, 0,
         1, Strings{"a", "b", "a", "b", "c"}, "Create Cycle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCells(A(), {"a", "b", "c"});
        // Taken after SetCells, so the bytes compared after undo are those of this row's own
        // starting scene.
        const std::vector<unsigned char> before = SceneBytes();
        const std::size_t steps = Undo().GetUndoCount();
        DC_ElementCellCommands commands(&project, scene);
        ASSERT_TRUE(c.run(commands, Cells(A(), c.from, c.to)));
        EXPECT_EQ(Shown(A()), c.after);
        ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
        EXPECT_EQ(Undo().GetUndoLabel(), UT_String(c.label));
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Shown(A()), (Strings{"a", "b", "c"}));
        // Equal cell names could hide a difference elsewhere in the scene, so the bytes are
        // compared as well.
        EXPECT_EQ(SceneBytes(), before);
        // The step just undone belongs to this row's cells, so the list is emptied before the next
        // row sets them again.
        Undo().ClearUndoList();
    }
}

// With the last argument true the same insert makes drawings: two cells plus two new ones show 4,
// the drawing count rises by 2, and the step is labelled for drawings instead of empty cells.
TEST_F(ElementCellCommands, cells_inserted_with_drawings_make_a_drawing_for_each)
{
    SetCells(A(), {"a", "b"});
    const std::size_t drawings = Drawings(A()).size();
    DD_DropMode mode;
    mode.m_pasteMode = DD_DropMode::kInsert;
    ASSERT_TRUE(DC_ElementCellCommands(&project, scene).InsertCells(Cells(A(), 1, 1), 2, mode, true));
    EXPECT_EQ(Drawings(A()).size(), drawings + 2);
    EXPECT_EQ(Shown(A()).size(), 4u);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Create Drawings"));
}

TEST_F(ElementCellCommands, a_clone_or_a_duplicate_is_a_new_element_that_undo_removes)
{
    SetCells(A(), {"a", "b"});
    const AS_CellIterator cells = Cells(A(), 0, 0);
    ASSERT_TRUE(DC_ElementCellCommands::CanClone(cells));
    ASSERT_TRUE(DC_ElementCellCommands::CanDuplicate(cells));
    // Read before either command: the clone brings it to count + 1, the duplicate to count + 2,
    // and the two undos back to count.
    const int count = scene->GetLiveLevelCount();
    DC_ElementCellCommands commands(&project, scene);
    ASSERT_TRUE(commands.Clone(cells));
    EXPECT_EQ(scene->GetLiveLevelCount(), count + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Clone Element"));
    ASSERT_TRUE(commands.Duplicate(cells));
    EXPECT_EQ(scene->GetLiveLevelCount(), count + 2);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Duplicate Element"));
    // Clone and duplicate are separate steps, so it takes two undos; the duplicate goes first.
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(scene->GetLiveLevelCount(), count);
}

TEST_F(ElementCellCommands, without_a_scene_or_an_element_nothing_is_done_or_recorded)
{
    SetCells(A(), {"a", "b"});
    const std::vector<unsigned char> before = SceneBytes();
    const AS_CellIterator cells = Cells(A(), 0, 1);
    // Cells of no scene stand at no element.
    const AS_CellIterator nowhere;
    EXPECT_FALSE(DC_ElementCellCommands::CanClone(nowhere));
    EXPECT_FALSE(DC_ElementCellCommands::CanDuplicate(nowhere));
    // One command object lacks the project and the other the scene, and all five operations must
    // refuse with either. The loop variable is a copy because the elements of a braced list are
    // const.
    for (DC_ElementCellCommands commands :
         {DC_ElementCellCommands(nullptr, scene), DC_ElementCellCommands(&project, nullptr)}) {
        EXPECT_FALSE(commands.Clone(cells));
        EXPECT_FALSE(commands.Duplicate(cells));
        EXPECT_FALSE(commands.InsertCells(cells, 1, DD_DropMode(), false));
        EXPECT_FALSE(commands.RemoveCells(cells, DD_DropMode()));
        EXPECT_FALSE(commands.CreateCycle(cells, 1));
    }
    // Project and scene are both present here, so a refusal has to come from the argument: cells
    // at no element, zero cells to insert, or zero runs of a cycle.
    DC_ElementCellCommands commands(&project, scene);
    EXPECT_FALSE(commands.Clone(nowhere));
    EXPECT_FALSE(commands.InsertCells(cells, 0, DD_DropMode(), false));
    EXPECT_FALSE(commands.CreateCycle(cells, 0));
    EXPECT_EQ(SceneBytes(), before);
    // The count is compared with 0 and not with an earlier reading, so the test also relies on
    // SetCells recording no step.
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
}

} // namespace
