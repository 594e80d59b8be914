// Cells created (with drawings), removed, added, replaced, relabelled and
// columnated under the drop options' insertion and removal modes.

#include "AS_PegLevelObj.h"
#include "DC_AddCellsCommand.h"
#include "DC_AddFramesCommand.h"
#include "DC_AdvancedColumnate.h"
#include "DC_CreateCellsCommand.h"
#include "DC_ReLabelCellCommand.h"
#include "DC_RemoveCellsCommand.h"
#include "DC_ReplaceCellsCommand.h"
#include "DC_TestScene.h"
#include "DD_DragMode.h"
#include "GUT_CommandContext.h"

#include <memory>

namespace {

using Strings = std::vector<std::string>;
using CellCommands = DC_TestScene;

// The tests pass the modes as plain numbers. As their results show, paste 1 inserts, 2 overwrites
// and 3 puts nothing in; removal 0 closes the gap, 1 leaves empty cells and 2 leaves the cells
// alone. Other options keep their defaults.
DD_DropMode Modes(int paste, int remove)
{
    DD_DropMode options;
    options.m_pasteMode = paste;
    options.m_removeMode = remove;
    return options;
}

TEST_F(CellCommands, creating_three_cells_with_drawings_in_two_columns_undoes_cells_then_drawings)
{
    SetCells(A(), {"1", "2"});
    SetCells(B(), {"x", "y"});
    // The cells go in at frame 1, between the two of each column. New drawings take numbers free
    // in their own element: A holds 1 and 2 and gets 3, 4, 5, while B holds x and y and gets 1, 2,
    // 3.
    DC_CreateCellsCommand create(&project, true, 3, true, Cells(A(), B(), 1, 1), DD_DropMode(), SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&create, UT_String("Create")));
    EXPECT_EQ(Shown(A()), (Strings{"1", "3", "4", "5", "2"}));
    EXPECT_EQ(Shown(B()), (Strings{"x", "1", "2", "3", "y"}));
    EXPECT_EQ(Drawings(A()).size() + Drawings(B()).size(), 4u + 6u);

    hub.records.clear();
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(A()), (Strings{"1", "2"}));
    EXPECT_EQ(Shown(B()), (Strings{"x", "y"}));
    EXPECT_EQ(Drawings(A()), (Strings{"1", "2"}));
    EXPECT_EQ(Drawings(B()), (Strings{"x", "y"}));
    // The cells went first (kind 26), then the drawings.
    const std::vector<int> kinds = hub.Kinds();
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), AS_DopeSheetUpdateData::eCellsRemoved);
    EXPECT_EQ(kinds.back(), AS_DopeSheetUpdateData::eTimingChanged);

    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Shown(A()), (Strings{"1", "3", "4", "5", "2"}));
}

// Cells go in at the position (or the frame given), which need not be the
// selection's top: the undo removes those cells, not the ones from the top.
TEST_F(CellCommands, the_undo_of_made_cells_removes_them_where_they_were_made)
{
    SetCells(A(), {"1", "2", "3", "4"});
    AS_CellIterator cells = Cells(A(), 0, 2);
    // The selection starts at frame 0, but the position is frame 2, so the empty cells go in front
    // of 3. Removing two cells from the top would leave two empty cells, 3 and 4.
    cells.SetCurrentPos(2, Column(A()));
    DC_CreateCellsCommand create(&project, true, 2, false, cells, DD_DropMode(), SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&create, UT_String("Create")));
    EXPECT_EQ(Shown(A()), (Strings{"1", "2", "", "", "3", "4"}));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(A()), (Strings{"1", "2", "3", "4"}));

    // One frame, at frame 3. The explicit frame wins over the selection at frame 0, so the empty
    // cell lands in front of 4.
    DC_AddFramesCommand frames(&project, true, 1, 3, Cells(A(), 0, 0), false, DD_DropMode(), SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&frames, UT_String("Frames")));
    EXPECT_EQ(Shown(A()), (Strings{"1", "2", "3", "", "4"}));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(A()), (Strings{"1", "2", "3", "4"}));
}

TEST_F(CellCommands, removal_modes_close_the_gap_clear_or_leave_the_cells)
{
    struct Case
    {
        int removeMode;
        Strings after;
    };
    // Frames 1 and 2 are removed each time. Mode 0 moves 4 up to frame 1, mode 1 keeps it at frame
    // 3 behind two empty cells, and mode 2 changes nothing.
    for (const Case& c : {Case{0, {"1", "4"}}, Case{1, {"1", "", "", "4"}}, Case{2, {"1", "2", "3", "4"}}}) {
        SCOPED_TRACE(c.removeMode);
        A().EmptyCells(0, unsigned(A().GetCells().size()), false);
        SetCells(A(), {"1", "2", "3", "4"});
        DC_RemoveCellsCommand remove(&project, true, Cells(A(), 1, 2), Modes(1, c.removeMode), SceneId(), -1);
        std::unique_ptr<UT_Command> reverse(remove.Execute());
        ASSERT_TRUE(reverse); // also removal mode 2 gives a reverse that stores the cells
        EXPECT_EQ(Shown(A()), c.after);
        // The reverse has to fit the mode: it inserts after mode 0, but inserting after mode 1 or
        // 2 would give six cells instead of four.
        std::unique_ptr<UT_Command> redo(reverse->Execute());
        EXPECT_EQ(Shown(A()), (Strings{"1", "2", "3", "4"}));
    }
}

TEST_F(CellCommands, clones_of_one_peg_lose_their_shared_cells_once)
{
    AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("P"), scene->GetNextLevelId(), 10);
    scene->AddLevel(peg);
    const DopeSheetLevelId clone = scene->CloneLevel(peg->GetLevelId(), DopeSheetLevelId(-1), true);
    const AS_DopeSheetLevelObj* twin = scene->GetLevelPtr(clone);
    ASSERT_TRUE(twin);
    ASSERT_EQ(peg->GetPegDuration(), 10);
    DC_RemoveCellsCommand remove(&project, true, Cells(*peg, *twin, 2, 4), Modes(1, 0), SceneId(), -1);
    std::unique_ptr<UT_Command> reverse(remove.Execute());
    ASSERT_TRUE(reverse);
    // The clone shares the peg's cells, so both selected columns stand for the same frames. Frames
    // 2 to 4 are three, and 10 - 3 = 7; removing them once for each column would give 4.
    EXPECT_EQ(peg->GetPegDuration(), 7);
    std::unique_ptr<UT_Command> redo(reverse->Execute());
    EXPECT_EQ(peg->GetPegDuration(), 10);
}

TEST_F(CellCommands, added_cells_are_put_back_and_their_undo_removes_them)
{
    SetCells(A(), {"1", "2", "3"});
    // Copies of cells 1 and 2 are inserted at frame 0, in front of the originals. They use
    // drawings A already has, so the undo has cells to remove but no drawings.
    DC_AddCellsCommand add(&project, true, Cells(A(), 0, 1), Modes(1, 1), DD_DragMode(true), SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&add, UT_String("Add")));
    EXPECT_EQ(Shown(A()), (Strings{"1", "2", "1", "2", "3"}));
    EXPECT_EQ(Drawings(A()), (Strings{"1", "2", "3"})); // the same drawings
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(A()), (Strings{"1", "2", "3"}));
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Shown(A()), (Strings{"1", "2", "1", "2", "3"}));
}

TEST_F(CellCommands, added_frames_are_inserted_from_the_current_column_on)
{
    SetCells(A(), {"1", "2"});
    SetCells(B(), {"x", "y"});
    SetCells(C(), {"p", "q"});
    // Columns C, B, A; standing on B, B and A get the frames.
    AS_CellIterator cells = Cells(C(), A(), 1, 1);
    // Insertion begins at the position's column, not at the selection's first, so C stays as it
    // was. Two frames go in at frame 1, which moves y and 2 from frame 1 to frame 3.
    cells.SetCurrentPos(1, Column(B()));
    DC_AddFramesCommand frames(&project, true, 2, 1, cells, false, Modes(1, 1), SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&frames, UT_String("Frames")));
    EXPECT_EQ(Shown(C()), (Strings{"p", "q"}));
    EXPECT_EQ(Shown(B()), (Strings{"x", "", "", "y"}));
    EXPECT_EQ(Shown(A()), (Strings{"1", "", "", "2"}));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(C()), (Strings{"p", "q"}));
    EXPECT_EQ(Shown(B()), (Strings{"x", "y"}));
    EXPECT_EQ(Shown(A()), (Strings{"1", "2"}));
}

TEST_F(CellCommands, replacing_with_insertion_mode_none_removes_and_its_reverse_puts_them_in_front)
{
    SetCells(A(), {"1", "2", "3", "4"});
    // Insertion mode 3 turns the replace into a removal that closes the gap, even with removal
    // mode 2, which leaves the cells alone in a plain remove.
    DC_ReplaceCellsCommand replace(&project, true, Cells(A(), 1, 2), Modes(3, 2), SceneId());
    EXPECT_LT(replace.GetSize(), 213u); // nothing stored
    std::unique_ptr<UT_Command> reverse(replace.Execute());
    ASSERT_TRUE(reverse);
    EXPECT_EQ(Shown(A()), (Strings{"1", "4"}));
    // The reverse inserts 2 and 3 in front of 4; overwriting from frame 1 would lose the 4.
    std::unique_ptr<UT_Command> again(reverse->Execute());
    EXPECT_EQ(Shown(A()), (Strings{"1", "2", "3", "4"}));
    std::unique_ptr<UT_Command> third(again->Execute());
    EXPECT_EQ(Shown(A()), (Strings{"1", "4"}));
}

TEST_F(CellCommands, replacing_by_overwrite_writes_the_stored_cells_back)
{
    SetCells(A(), {"1", "2", "3"});
    // The constructor records cells 1 and 2, so the command has to be built before A is changed.
    // Execute writes them to frames 0 and 1, and its reverse holds the two 3s they replace.
    DC_ReplaceCellsCommand replace(&project, true, Cells(A(), 0, 1), Modes(2, 1), SceneId());
    SetCells(A(), {"3", "3", "3"});
    std::unique_ptr<UT_Command> reverse(replace.Execute());
    EXPECT_EQ(Shown(A()), (Strings{"1", "2", "3"}));
    std::unique_ptr<UT_Command> again(reverse->Execute());
    EXPECT_EQ(Shown(A()), (Strings{"3", "3", "3"}));
}

TEST_F(CellCommands, relabelling_to_the_end_of_the_exposure_changes_the_frames_after_the_position)
{
    SetCells(A(), {"1", "1", "1", "2", "2", "2", "2", "2", "2", "3"});
    AS_CellIterator cell = Cells(A(), 5, 5);
    // The last argument extends the change to the end of the exposure. Drawing 2 is shown over
    // frames 3 to 8 and the position is 5, so frames 5 to 8 change, 3 and 4 keep 2, and the 3 at
    // frame 9 ends the run.
    DC_ReLabelCellCommand relabel(&project, true, cell, UT_String("1"), SceneId(), true);
    ASSERT_TRUE(Undo().ExecuteCommand(&relabel, UT_String("Relabel")));
    EXPECT_EQ(Shown(A()), (Strings{"1", "1", "1", "2", "2", "1", "1", "1", "1", "3"}));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(A()), (Strings{"1", "1", "1", "2", "2", "2", "2", "2", "2", "3"}));
}

TEST_F(CellCommands, relabelling_empties_names_existing_drawings_or_makes_one_that_the_undo_deletes)
{
    SetCells(A(), {"1", "2", "3"});
    DC_ReLabelCellCommand clear(&project, true, Cells(A(), 0, 0), UT_String(""), SceneId(), false);
    ASSERT_TRUE(Undo().ExecuteCommand(&clear, UT_String("Relabel")));
    EXPECT_EQ(Shown(A()), (Strings{"", "2", "3"}));
    DC_ReLabelCellCommand existing(&project, true, Cells(A(), 1, 2), UT_String("3"), SceneId(), false);
    ASSERT_TRUE(Undo().ExecuteCommand(&existing, UT_String("Relabel")));
    EXPECT_EQ(Shown(A()), (Strings{"", "3", "3"}));
    EXPECT_EQ(Drawings(A()), (Strings{"1", "2", "3"}));
    // No drawing is called walk yet, so this command makes one as well as setting the cell, and
    // its undo has to take back both.
    DC_ReLabelCellCommand fresh(&project, true, Cells(A(), 0, 0), UT_String("walk"), SceneId(), false);
    ASSERT_TRUE(Undo().ExecuteCommand(&fresh, UT_String("Relabel")));
    EXPECT_EQ(Shown(A()), (Strings{"walk", "3", "3"}));
    EXPECT_EQ(Drawings(A()), (Strings{"1", "2", "3", "walk"}));

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Drawings(A()), (Strings{"1", "2", "3"}));
    EXPECT_EQ(Shown(A()), (Strings{"", "3", "3"}));
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(A()), (Strings{"1", "2", "3"}));
    ASSERT_TRUE(Undo().Redo());
    ASSERT_TRUE(Undo().Redo());
    // The last redo needs walk made again, since its undo deleted the drawing.
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Shown(A()), (Strings{"walk", "3", "3"}));
}

TEST_F(CellCommands, relabelling_where_no_element_has_named_cells_gives_none)
{
    AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("P"), scene->GetNextLevelId(), 10);
    scene->AddLevel(peg);
    DC_ReLabelCellCommand relabel(&project, true, Cells(*peg, 0, 0), UT_String("1"), SceneId(), false);
    EXPECT_EQ(relabel.Execute(), nullptr);
}

class Columnate : public DC_TestScene
{
protected:
    void SetUp() override
    {
        DC_TestScene::SetUp();
        for (const char* suffix : {"a1", "a2", "b1"})
            Draw(A(), suffix);
        AS_MediaName a;
        a.name = UT_String("A");
        a.cellNames = {UT_String("a1"), UT_String("a2")};
        AS_MediaName b;
        b.name = UT_String("B");
        b.cellNames = {UT_String("b1")};
        // A place in the list is a pair of name index and drawing index: 0,0 is a1, 0,1 is a2 and
        // 1,0 is b1.
        names = {a, b};
    }
    // Lays the names out in A from frame 0; whether a reverse came back.
    bool Run(unsigned int exposure, unsigned int last, unsigned int frames, unsigned int pingPong,
             unsigned int fromName, unsigned int fromDrawing, unsigned int toName, unsigned int toDrawing,
             bool insert = false, bool fresh = true)
    {
        // Cells past the frames laid out would otherwise remain and appear in Shown. Tests that
        // need earlier cells pass false.
        if (fresh)
            A().EmptyCells(0, unsigned(A().GetCells().size()), false);
        // The argument order differs from Run's: the range of names comes first here and the
        // exposures after it. The reverse is kept in the fixture so that a test can execute it
        // later.
        reverse.reset(DC_AdvancedColumnate(&project, Cells(A(), 0, 0), names, fromName, fromDrawing, toName,
                                           toDrawing, exposure, last, frames, pingPong, insert,
                                           GUT_CommandContext(SceneId())));
        return reverse != nullptr;
    }
    std::vector<AS_MediaName> names;
    std::unique_ptr<UT_Command> reverse;
};

TEST_F(Columnate, walks_the_names_by_exposure_with_and_without_ping_pong)
{
    // Each drawing gets 2 frames, but the one ending the range gets 3. A pass is 2 + 2 + 3 = 7
    // frames, and the other three of the ten start over at a1 and stop inside a2.
    ASSERT_TRUE(Run(2, 3, 10, 0, 0, 0, 1, 0));
    EXPECT_EQ(Shown(A()), (Strings{"a1", "a1", "a2", "a2", "b1", "b1", "b1", "a1", "a1", "a2"}));
    // With ping-pong the walk turns at b1 without repeating it, so frames 7 to 9 show a2, a2, a1.
    ASSERT_TRUE(Run(2, 3, 10, 1, 0, 0, 1, 0));
    EXPECT_EQ(Shown(A()), (Strings{"a1", "a1", "a2", "a2", "b1", "b1", "b1", "a2", "a2", "a1"}));
    // Backward, from the last drawing to the first.
    ASSERT_TRUE(Run(1, 2, 6, 0, 1, 0, 0, 0));
    // The last exposure goes with the end of the walk, not the end of the list: b1 and a2 get 1
    // frame and a1 gets 2.
    EXPECT_EQ(Shown(A()), (Strings{"b1", "a2", "a1", "a1", "b1", "a2"}));
}

TEST_F(Columnate, one_drawing_repeats_with_the_last_exposure_until_the_frames_are_filled)
{
    // The range starts and ends on a2, so the ping-pong has no second drawing to turn to.
    ASSERT_TRUE(Run(2, 3, 7, 1, 0, 1, 0, 1));
    EXPECT_EQ(Shown(A()), (Strings{"a2", "a2", "a2", "a2", "a2", "a2", "a2"}));
}

TEST_F(Columnate, exposures_of_zero_are_passed_over_and_never_loop)
{
    // Only the last drawing has frames.
    ASSERT_TRUE(Run(0, 2, 5, 0, 0, 0, 1, 0));
    EXPECT_EQ(Shown(A()), (Strings{"b1", "b1", "b1", "b1", "b1"}));
    // The last drawing has none.
    ASSERT_TRUE(Run(1, 0, 4, 1, 0, 0, 1, 0));
    // The turn happens at b1, which has no frames, so a2 comes twice in a row.
    EXPECT_EQ(Shown(A()), (Strings{"a1", "a2", "a2", "a1"}));
    // A single drawing without frames lays out nothing, and stops.
    A().EmptyCells(0, unsigned(A().GetCells().size()), false);
    SetCells(A(), {"b1", "b1"});
    // Exposure 3 does not apply, because b1 is itself the last drawing and gets 0. The cells set
    // above stay, yet a reverse is returned.
    EXPECT_TRUE(Run(3, 0, 5, 0, 1, 0, 1, 0, false, false));
    EXPECT_EQ(Shown(A()), (Strings{"b1", "b1"}));
    // Nothing at all to lay out: no change, no reverse.
    EXPECT_FALSE(Run(0, 0, 4, 0, 0, 0, 1, 0));
    // Names that do not hold the drawings asked for.
    EXPECT_FALSE(Run(1, 1, 4, 0, 0, 5, 1, 0));
}

TEST_F(Columnate, the_reverse_puts_the_overwritten_cells_back_and_insert_removes_what_it_made)
{
    SetCells(A(), {"x", "y", "z"});
    ASSERT_TRUE(Run(1, 1, 2, 0, 0, 0, 1, 0, false, false));
    EXPECT_EQ(Shown(A()), (Strings{"a1", "a2", "z"}));
    std::unique_ptr<UT_Command> back(reverse->Execute());
    EXPECT_EQ(Shown(A()), (Strings{"x", "y", "z"}));

    // Inserting pushes x, y and z to frames 3 to 5, so the reverse removes three cells instead of
    // writing old ones back.
    ASSERT_TRUE(Run(1, 1, 3, 0, 0, 0, 1, 0, true, false));
    EXPECT_EQ(Shown(A()), (Strings{"a1", "a2", "b1", "x", "y", "z"}));
    std::unique_ptr<UT_Command> undone(reverse->Execute());
    EXPECT_EQ(Shown(A()), (Strings{"x", "y", "z"}));
}

} // namespace
