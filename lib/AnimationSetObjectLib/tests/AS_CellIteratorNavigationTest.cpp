// Walking the cells of a selection: corners, frames, levels, drawings, the
// dope-sheet form and the level at the position.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_TestLevels.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr AS_COVisIdx::eVisGroup kNavigatedTimeline = AS_COVisIdx::eTimeline;
constexpr AS_COVisIdx::eVisGroup kNavigatedDopeSheet = AS_COVisIdx::eDopeSheet;

AS_COVisIdx Row(int index)
{
    return AS_COVisIdx(kNavigatedTimeline, index);
}

// Rows, top to bottom:
//   0  peg "P"      frames 0 .. 29
//   1  drawing "D"  A on 0 .. 3, B on 4 .. 6, A on 7 .. 9
//   2  drawing "E"  C on 10 .. 19
//   3  camera "C"   frames 0 .. 9 (no peg motion)
class NavigationTest : public ::testing::Test
{
protected:
    NavigationTest()
    {
        m_project.InitializeEmptyAnim(UT_String("Project"));
        m_scene = new CDopeSheetObj;
        m_scene->Initialize(m_project.GetNextDopeSheetId(), UT_String("S"), m_project.GetMainPaletteList());
        m_project.AddDopeSheet(m_scene, -1);
        m_scene->AddLevel(new AS_TestLevel(AS_CAMERA_LEVEL, m_scene->GetNextLevelId(), 0, 9));

        auto* e = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), m_scene->GetNextLevelId());
        m_scene->AddLevel(e);
        e->SetCellDrawingId(e->CreateDrawing(), 10, 10);

        m_d = AS_VectorGraphicLevelObj::BuildLevel(UT_String("D"), m_scene->GetNextLevelId());
        m_scene->AddLevel(m_d);
        const DopeSheetDrawingId a = m_d->CreateDrawing();
        const DopeSheetDrawingId b = m_d->CreateDrawing();
        m_d->SetCellDrawingId(a, 0, 4);
        m_d->SetCellDrawingId(b, 4, 3);
        m_d->SetCellDrawingId(a, 7, 3);

        m_peg = AS_PegLevelObj::BuildPeg(UT_String("P"), m_scene->GetNextLevelId(), 30);
        m_scene->AddLevel(m_peg);
    }

    AS_SPCompositionOrder* Order() const { return m_scene->GetSPCompositionOrder(); }

    AS_CellIterator Iterator() const { return AS_CellIterator(m_scene, Order()); }

    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    AS_VectorGraphicLevelObj* m_d = nullptr;
    AS_PegLevelObj* m_peg = nullptr;
};

TEST_F(NavigationTest, a_default_iterator_is_at_the_first_cell_with_nothing_selected)
{
    const AS_CellIterator iterator;
    EXPECT_EQ(iterator.GetCurrentPos(), CSelection(0, Row(0)));
    EXPECT_EQ(iterator.GetCurrentPos().group, kNavigatedTimeline);
    EXPECT_TRUE(iterator.IsEmptySelection());
    EXPECT_EQ(iterator.GetSelectedSplinePointIndex(), -1);
    EXPECT_EQ(iterator.GetCurrentLevelPtr(), nullptr);
    EXPECT_EQ(iterator.GetCurrentLevelId(), -1);
    EXPECT_EQ(iterator.GetCurrentLevelName(), UT_String("No Element"));
}

TEST_F(NavigationTest, a_block_selection_has_its_corners)
{
    AS_CellIterator iterator = Iterator();
    iterator.SetSelection(kNavigatedTimeline, 3, 1, 7, 3);
    EXPECT_EQ(iterator.GetTopLeft(), CSelection(3, Row(1)));
    EXPECT_EQ(iterator.GetBottomRight(), CSelection(7, Row(3)));
    EXPECT_EQ(iterator.GetLeftIdx(), Row(1));
    EXPECT_EQ(iterator.GetRightIdx(), Row(3));
    EXPECT_FALSE(iterator.IsOneCellSelection());
    EXPECT_EQ(iterator.GetSelectionType(), AS_CellIterator::kDrawingBit | AS_CellIterator::kCameraBit);
    iterator.SetSelectionToCurrentPos();
    EXPECT_TRUE(iterator.IsOneCellSelection());
}

TEST_F(NavigationTest, a_whole_level_spans_its_cells_or_its_motion)
{
    struct Case
    {
        int row;
        int top;
        int bottom;
    };
    const Case cases[] = {{2, 10, 19}, {0, 0, 29}, {1, 0, 9}};
    for (const Case& c : cases) {
        AS_CellIterator iterator = Iterator();
        iterator.SetSelection(Row(c.row));
        EXPECT_TRUE(iterator.IsWholeLevels());
        EXPECT_EQ(iterator.GetTopFrame(), c.top) << c.row;
        EXPECT_EQ(iterator.GetBottomFrame(), c.bottom) << c.row;
    }
}

TEST_F(NavigationTest, frames_then_levels_visit_every_selected_cell_once)
{
    AS_CellIterator iterator = Iterator();
    iterator.SetSelection(kNavigatedTimeline, 2, 1, 4, 2);
    ASSERT_TRUE(iterator.TopLeft());
    EXPECT_TRUE(iterator.IsAtTopLeft());
    std::vector<std::pair<int, int>> visited;
    do {
        do
            visited.emplace_back(iterator.GetCurrentPos().index, iterator.GetCurrentFrame());
        while (iterator.NextFrame());
    } while (iterator.NextTopLevel());
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 3}, {2, 4}};
    EXPECT_EQ(visited, expected);
    EXPECT_FALSE(iterator.NextLevel());
    ASSERT_TRUE(iterator.FirstLevel());
    EXPECT_EQ(iterator.GetCurrentPos().index, 1);
    EXPECT_TRUE(iterator.BottomRight());
    EXPECT_EQ(iterator.GetCurrentPos(), CSelection(4, Row(2)));
}

// The position's level is outside the selection: the moves that read its
// entry answer false and leave the position alone.
TEST_F(NavigationTest, moves_from_a_level_outside_the_selection_answer_false)
{
    AS_CellIterator iterator = Iterator();
    iterator.SetSelection(kNavigatedTimeline, 2, 1, 4, 2);
    iterator.SetCurrentPos(3, Row(3));
    EXPECT_FALSE(iterator.NextFrame());
    EXPECT_FALSE(iterator.FirstFrame());
    EXPECT_FALSE(iterator.NextLevel());
    EXPECT_FALSE(iterator.NextTopLevel());
    EXPECT_EQ(iterator.GetCurrentPos(), CSelection(3, Row(3)));
    // Moving back into the selection is still possible.
    EXPECT_TRUE(iterator.FirstLevel());
    EXPECT_EQ(iterator.GetCurrentPos().index, 1);
    EXPECT_TRUE(iterator.FirstFrame());
    EXPECT_EQ(iterator.GetCurrentFrame(), 2);
}

TEST_F(NavigationTest, a_whole_level_selection_has_no_next_frame)
{
    AS_CellIterator iterator = Iterator();
    iterator.SetSelection(Row(1));
    EXPECT_FALSE(iterator.NextFrame());
}

TEST_F(NavigationTest, unbounded_moves_stop_only_at_the_edges)
{
    AS_CellIterator iterator = Iterator();
    EXPECT_FALSE(iterator.PreviousFrameUnbounded());
    EXPECT_FALSE(iterator.PreviousLevelUnbounded());
    EXPECT_TRUE(iterator.NextFrameUnbounded());
    EXPECT_EQ(iterator.GetCurrentFrame(), 1);
    for (int row = 1; row < 4; ++row)
        EXPECT_TRUE(iterator.NextLevelUnbounded());
    EXPECT_FALSE(iterator.NextLevelUnbounded());
    EXPECT_EQ(iterator.GetCurrentPos().index, 3);
    EXPECT_TRUE(iterator.PreviousLevelUnbounded());
    EXPECT_TRUE(iterator.FirstLevelUnBounded());
    EXPECT_EQ(iterator.GetCurrentPos().index, 0);
}

TEST_F(NavigationTest, drawing_moves_skip_to_the_start_of_other_drawings)
{
    struct Case
    {
        int from;
        bool next;
        bool unbounded;
        bool moved;
        int to;
    };
    // A on 0 .. 3, B on 4 .. 6, A on 7 .. 9; the selection is frames 0 .. 9.
    const Case cases[] = {
        {8, false, false, true, 4}, {5, false, false, true, 0}, {2, false, false, false, 2},
        {1, true, false, true, 4},  {5, true, false, true, 7},  {8, true, false, false, 8},
        {8, false, true, true, 4},  {1, true, true, true, 4},
    };
    for (const Case& c : cases) {
        AS_CellIterator iterator = Iterator();
        iterator.SetSelection(kNavigatedTimeline, 0, 1, 9, 1);
        iterator.SetCurrentPos(c.from, Row(1));
        const bool moved =
            c.next ? (c.unbounded ? iterator.NextDrawingUnbounded() : iterator.NextDrawing())
                   : (c.unbounded ? iterator.PreviousDrawingUnbounded() : iterator.PreviousDrawing());
        EXPECT_EQ(moved, c.moved) << c.from << " " << c.next;
        EXPECT_EQ(iterator.GetCurrentFrame(), c.to) << c.from << " " << c.next;
    }
    AS_CellIterator onPeg = Iterator();
    onPeg.SetSelection(Row(0));
    EXPECT_FALSE(onPeg.NextDrawing());
}

TEST_F(NavigationTest, removing_levels_moves_the_position_to_what_stays_selected)
{
    AS_CellIterator iterator = Iterator();
    iterator.SetSelection(kNavigatedTimeline, 0, 1, 5, 3);
    iterator.SetCurrentPos(2, Row(1));
    iterator.RemoveFromSelection(Row(1));
    EXPECT_FALSE(iterator.IsLevelSelected(Row(1)));
    EXPECT_EQ(iterator.GetCurrentPos().index, 2);

    AS_CellIterator one = Iterator();
    one.SetSelection(kNavigatedDopeSheet, 0, 0, 0, 0);
    one.RemoveFromSelection(AS_COVisIdx(kNavigatedDopeSheet, 0));
    EXPECT_TRUE(one.IsEmptySelection());
    EXPECT_EQ(one.GetSelectionGroup(), kNavigatedTimeline);

    one.AddToSelection(Row(2));
    one.AddToSelection(Row(0));
    EXPECT_EQ(one.GetAbsoluteSelection().GetLevels(), (std::vector<int>{2, 0}));
    EXPECT_EQ(one.GetSelectionType(), AS_CellIterator::kDrawingBit | AS_CellIterator::kPegBit);
}

TEST_F(NavigationTest, points_are_selected_only_on_levels_with_peg_motion)
{
    AS_CellIterator iterator = Iterator();
    iterator.SelectSplinePoint(m_peg, 2);
    EXPECT_EQ(iterator.GetSelectionType(), AS_CellIterator::kSplinePointBit);
    EXPECT_EQ(iterator.GetSelectedSplinePointIndex(), 2);
    EXPECT_EQ(iterator.GetSelectedFramePoint(), -1);
    EXPECT_EQ(iterator.GetCurrentLevelPtr(), m_peg);
    iterator.SelectFramePoint(m_peg, 1);
    EXPECT_EQ(iterator.GetSelectedFramePoint(), 1);
    EXPECT_EQ(iterator.GetSelectedSplinePointIndex(), -1);

    iterator.SelectSplinePoint(Order()->GetLevelVisiblePtr(Row(3)), 2);
    EXPECT_TRUE(iterator.IsEmptySelection());
    EXPECT_EQ(iterator.GetSelectedSplinePointIndex(), -1);
}

TEST_F(NavigationTest, children_and_parents_are_found_through_the_tree)
{
    // D (row 1) goes under the peg.
    ASSERT_TRUE(Order()->ChangeParent(1, 0));
    AS_CellIterator iterator = Iterator();
    iterator.SetSelection(AS_COVisIdxCol{Row(0), Row(1)});
    EXPECT_TRUE(iterator.HasSelectedParent(Row(1)));
    EXPECT_FALSE(iterator.HasSelectedParent(Row(2)));
    bool childSelected = false;
    EXPECT_TRUE(iterator.HasChildren(Row(0), childSelected, true));
    EXPECT_TRUE(childSelected);
    EXPECT_FALSE(iterator.IsLevelSelected(Row(1)));
    EXPECT_FALSE(iterator.HasChildren(Row(2), childSelected, false));
    EXPECT_FALSE(childSelected);
}

TEST_F(NavigationTest, a_full_iteration_spans_every_level_up_to_the_last_drawable_frame)
{
    AS_CellIterator iterator = Iterator();
    EXPECT_EQ(iterator.GetMaxVisibleRange(), 19);
    ASSERT_TRUE(iterator.BeginVisibleFullIteration(false));
    EXPECT_EQ(iterator.GetAbsoluteSelection().GetNumberOfLevels(), 4);
    EXPECT_EQ(iterator.GetCurrentPos(), CSelection(19, Row(3)));
    EXPECT_TRUE(iterator.IsLastDrawableFrame());
    ASSERT_TRUE(iterator.BeginFullIteration(true));
    EXPECT_EQ(iterator.GetBottomFrame(), 29);
    EXPECT_EQ(iterator.GetCurrentPos(), CSelection(0, Row(0)));
}

TEST_F(NavigationTest, the_level_at_the_position_is_answered_by_kind)
{
    AS_CellIterator iterator = Iterator();
    iterator.SetCurrentPos(5, Row(1));
    EXPECT_EQ(iterator.GetCurrentBaseLevelElementPtr(), m_d);
    EXPECT_EQ(iterator.GetCurrentPegLevelPtr(), nullptr);
    EXPECT_NE(iterator.GetCellLevel(), nullptr);
    EXPECT_EQ(iterator.GetCurrentLevelName(), UT_String("D"));
    EXPECT_EQ(iterator.GetCommonLevelId(), m_d->GetCommonLevelId());
    EXPECT_EQ(iterator.GetDrawing(), m_d->GetDrawing(5u));

    iterator.SetCurrentPos(12, Row(1));
    ASSERT_EQ(iterator.GetDrawing(), nullptr);
    AS_DopeSheetDrawingObj* created = iterator.CreateDrawing(nullptr);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(iterator.GetDrawing(), created);
    EXPECT_EQ(m_d->GetCellDrawingId(11u), -1);

    iterator.SetCurrentPos(0, Row(0));
    EXPECT_EQ(iterator.GetCurrentPegLevelPtr(), m_peg);
    EXPECT_EQ(iterator.CreateDrawing(nullptr), nullptr);
    iterator.SetCurrentPos(0, Row(9));
    EXPECT_EQ(iterator.GetCurrentLevelPtr(), nullptr);
    EXPECT_EQ(iterator.GetCommonLevelId(), -1);
}

TEST_F(NavigationTest, the_dope_sheet_form_keeps_only_columns)
{
    // The peg is no dope-sheet column.
    AS_CellIterator timeline = Iterator();
    timeline.SetSelection(kNavigatedTimeline, 1, 0, 6, 2);
    timeline.SetCurrentPos(3, Row(2));
    const AS_DopeSheetCellIterator sheet(timeline);
    EXPECT_EQ(sheet.GetSelectionGroup(), kNavigatedDopeSheet);
    const AS_COVisIdx d = Order()->GetVisIdxFromIdx(kNavigatedDopeSheet, 1);
    const AS_COVisIdx e = Order()->GetVisIdxFromIdx(kNavigatedDopeSheet, 2);
    EXPECT_EQ(sheet.GetAbsoluteSelection().GetLevels(), (std::vector<int>{d.index, e.index}));
    EXPECT_EQ(sheet.GetCurrentPos(), CSelection(3, e));
    EXPECT_TRUE(sheet.SelectionWithCells());
    timeline.SetCurrentPos(5, Row(1));
    EXPECT_EQ(AS_DopeSheetCellIterator(timeline).GetCellName(), m_d->GetCellName(5u));

    AS_CellIterator onPeg = Iterator();
    onPeg.SetSelection(Row(0));
    const AS_DopeSheetCellIterator none(onPeg);
    EXPECT_TRUE(none.IsEmptySelection());
    EXPECT_EQ(none.GetCurrentPos().index, -1);
    EXPECT_FALSE(none.SelectionWithCells());
    EXPECT_EQ(none.GetCellName(), UT_String("No Element"));
}

TEST_F(NavigationTest, the_global_iterator_keeps_a_copied_selection_in_the_timeline_group)
{
    m_project.SetCurrentDopeSheet(m_scene->GetDopeSheetId());
    AS_CellIterator sheet = Iterator();
    sheet.SetSelection(kNavigatedDopeSheet, 2, 0, 4, 1);
    AS_GlobalCellIteratorObservable.CopySelection(sheet);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectionGroup(), kNavigatedTimeline);
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(Row(1)));
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(Row(2)));
    EXPECT_EQ(sheet.GetSelectionGroup(), kNavigatedDopeSheet);
}

} // namespace
