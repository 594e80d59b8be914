// The timeline selection: whole rows and runs, the walk, ordering, removal
// and copies.

#include "TL_Selection.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

// Checks a selection as an ordered list of rows, each with a run of frames or the whole row, by
// walking it and comparing what comes out. The walk position belongs to the selection itself:
// GetFirstLayer, GetNextLayer and GotoLayer move it, and GetCells answers for the entry it stands
// on. Walking through these helpers therefore leaves the selection past its last entry. Since -1
// ends the walk, a row with that index could not be listed this way.
std::vector<std::pair<int, TL_CellsSelection>> Walk(TL_Selection& selection)
{
    std::vector<std::pair<int, TL_CellsSelection>> rows;
    for (int row = selection.GetFirstLayer(); row != -1; row = selection.GetNextLayer())
        rows.emplace_back(row, selection.GetCells());
    return rows;
}

std::vector<int> Rows(TL_Selection& selection)
{
    std::vector<int> rows;
    for (const auto& [row, cells] : Walk(selection))
        rows.push_back(row);
    return rows;
}

TEST(TimelineSelection, a_run_holds_the_frames_from_its_start_and_a_run_of_none_is_a_whole_row)
{
    struct Case
    {
        int start, count, frame;
        bool isCell, included;
    };
    // A run of 5 from 10 covers 10 to 14. A count of zero or less is no run, and the value alone
    // then includes no frame; it is the selection that treats such a row as wholly included. For
    // INT_MAX - 1 with 5 frames, start + count does not fit in an int, yet INT_MAX must be
    // included.
    const Case cases[] = {
        {10, 5, 9, true, false},           {10, 5, 10, true, true},
        {10, 5, 14, true, true},           {10, 5, 15, true, false},
        {7, 0, 7, false, false},           {7, -3, 5, false, false},
        {0, 0, 0, false, false},           {INT_MAX - 1, 5, INT_MAX, true, true},
        {INT_MIN, 1, INT_MIN, true, true},
    };
    for (const Case& c : cases) {
        const TL_CellsSelection cells(c.start, c.count);
        EXPECT_EQ(cells.IsCell(), c.isCell) << c.start << "," << c.count;
        EXPECT_EQ(cells.IsCellIncluded(c.frame), c.included) << c.start << "," << c.count << " @" << c.frame;
    }
    const TL_CellsSelection whole;
    EXPECT_EQ(whole.GetStartCell(), 0);
    EXPECT_EQ(whole.GetNumberOfCells(), 0);
}

TEST(TimelineSelection, an_empty_selection_answers_nothing_selected)
{
    TL_Selection selection;
    EXPECT_EQ(selection.GetNumberOfLayers(), 0);
    EXPECT_EQ(selection.GetFirstLayer(), -1);
    EXPECT_EQ(selection.GetNextLayer(), -1);
    // With no rows the minimum is INT_MAX, so a caller has to check for an empty selection before
    // using it as a row.
    EXPECT_EQ(selection.GetMinLayer(), 2147483647);
    EXPECT_FALSE(selection.HasCellSelected());
    EXPECT_EQ(selection.GetCurrentSelectedLayer(), -1);
    for (int row : {-1, 0, 3})
        for (int frame : {-5, 0, 100})
            EXPECT_FALSE(selection.IsCellIncluded(row, frame));
    EXPECT_FALSE(selection.GotoLayer(0));
    EXPECT_FALSE(selection.GetCells().IsCell());
}

TEST(TimelineSelection, whole_rows_and_runs_decide_which_frames_are_included)
{
    TL_Selection one(4);
    EXPECT_TRUE(one.IsLayerIncluded(4));
    EXPECT_FALSE(one.HasCellSelected());
    for (int frame : {-1, 0, 500})
        EXPECT_TRUE(one.IsCellIncluded(4, frame));
    EXPECT_FALSE(one.IsCellIncluded(3, 0));

    TL_Selection selection;
    // The first entry for a row wins. Adding 0 to 2 does not extend 10 to 14, and adding the whole
    // row does not widen it, so frame 1 stays out.
    selection.AddLayer(2, TL_CellsSelection(10, 5));
    selection.AddLayer(2, TL_CellsSelection(0, 3));
    selection.AddLayer(2);
    EXPECT_EQ(selection.GetNumberOfLayers(), 1);
    EXPECT_TRUE(selection.HasCellSelected());
    EXPECT_TRUE(selection.IsCellIncluded(2, 14));
    EXPECT_FALSE(selection.IsCellIncluded(2, 15));
    EXPECT_FALSE(selection.IsCellIncluded(2, 1));
    ASSERT_TRUE(selection.GotoLayer(2));
    EXPECT_EQ(selection.GetCells().GetStartCell(), 10);

    // A count of 0 makes this a whole row despite the start of 7, so frame 0 is included too.
    selection.AddLayer(7, TL_CellsSelection(7, 0));
    EXPECT_TRUE(selection.IsCellIncluded(7, 0));
    EXPECT_TRUE(selection.IsCellIncluded(7, 99));
    EXPECT_EQ(selection.GetMinLayer(), 2);
}

TEST(TimelineSelection, walks_in_adding_order_until_sorted_and_runs_move_with_their_rows)
{
    TL_Selection selection;
    selection.AddLayer(5, TL_CellsSelection(1, 2));
    selection.AddLayer(2, TL_CellsSelection(3, 4));
    selection.AddLayer(9, TL_CellsSelection(5, 6));
    selection.SetCurrentSelectedLayer(9);
    EXPECT_EQ(Rows(selection), (std::vector<int>{5, 2, 9}));
    // The helper has already reached the end, and asking again keeps giving -1 without starting
    // over.
    EXPECT_EQ(selection.GetNextLayer(), -1);
    EXPECT_EQ(selection.GetNextLayer(), -1);

    selection.AscendOrder();
    const auto walked = Walk(selection);
    ASSERT_EQ(walked.size(), 3u);
    const int expected[][3] = {{2, 3, 4}, {5, 1, 2}, {9, 5, 6}};
    for (size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(walked[i].first, expected[i][0]);
        EXPECT_EQ(walked[i].second.GetStartCell(), expected[i][1]);
        EXPECT_EQ(walked[i].second.GetNumberOfCells(), expected[i][2]);
    }
    EXPECT_EQ(selection.GetCurrentSelectedLayer(), 9);
    // Going to a row moves the walk there. After sorting, 9 is the last entry, so nothing follows
    // it.
    ASSERT_TRUE(selection.GotoLayer(9));
    EXPECT_EQ(selection.GetCells().GetStartCell(), 5);
    EXPECT_EQ(selection.GetNextLayer(), -1);

    // Not selected: false, and the walk is past the last entry.
    selection.GetFirstLayer();
    // The walk stood on row 2, so an unmoved walk would give 5 next. The failed search has to
    // leave it at the end instead.
    EXPECT_FALSE(selection.GotoLayer(4));
    EXPECT_EQ(selection.GetNextLayer(), -1);
}

TEST(TimelineSelection, sorting_handles_negative_and_extreme_rows)
{
    TL_Selection selection;
    // The difference between INT_MIN and INT_MAX does not fit in an int, so an ordering based on
    // subtracting rows would fail here.
    for (int row : {3, INT_MAX, -2, 0, INT_MIN})
        selection.AddLayer(row);
    selection.AscendOrder();
    EXPECT_EQ(Rows(selection), (std::vector<int>{INT_MIN, -2, 0, 3, INT_MAX}));
    EXPECT_EQ(selection.GetMinLayer(), INT_MIN);
}

TEST(TimelineSelection, removing_a_row_keeps_the_others_in_order_with_their_runs)
{
    TL_Selection selection;
    selection.AddLayer(1, TL_CellsSelection(0, 1));
    selection.AddLayer(3, TL_CellsSelection(0, 3));
    selection.AddLayer(6, TL_CellsSelection(0, 6));
    selection.RemoveLayer(8);
    EXPECT_EQ(Rows(selection), (std::vector<int>{1, 3, 6}));
    selection.RemoveLayer(3);
    const auto walked = Walk(selection);
    ASSERT_EQ(walked.size(), 2u);
    EXPECT_EQ(walked[0].first, 1);
    EXPECT_EQ(walked[0].second.GetNumberOfCells(), 1);
    EXPECT_EQ(walked[1].first, 6);
    EXPECT_EQ(walked[1].second.GetNumberOfCells(), 6);
    EXPECT_FALSE(selection.IsLayerIncluded(3));
    // A removed row can be added again, at the end.
    selection.AddLayer(3);
    EXPECT_EQ(Rows(selection), (std::vector<int>{1, 6, 3}));
}

TEST(TimelineSelection, copies_keep_rows_runs_and_current_row_but_start_their_own_walk)
{
    TL_Selection original;
    original.AddLayer(4, TL_CellsSelection(2, 3));
    original.AddLayer(1);
    original.SetCurrentSelectedLayer(4);
    // Puts the original's walk on its second entry. The copy must not take this over: its cells
    // start at 2, the run of row 4, where the whole row 1 would give 0.
    original.GotoLayer(1);

    TL_Selection copy(original);
    EXPECT_EQ(copy.GetCurrentSelectedLayer(), 4);
    EXPECT_EQ(copy.GetCells().GetStartCell(), 2); // walk at the first entry
    EXPECT_EQ(Rows(copy), (std::vector<int>{4, 1}));

    TL_Selection assigned;
    assigned.AddLayer(9);
    assigned = original;
    EXPECT_EQ(assigned.GetCurrentSelectedLayer(), 4);
    EXPECT_EQ(Rows(assigned), (std::vector<int>{4, 1}));

    // The copies are independent.
    copy.RemoveLayer(4);
    EXPECT_TRUE(original.IsLayerIncluded(4));
}

} // namespace
