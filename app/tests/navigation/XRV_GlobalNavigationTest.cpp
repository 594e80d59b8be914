// Frame, drawing and element steps of the current position, with the
// selection they carry along, their announcements, and nothing during a
// stroke of a drawing tool.
//
// Element "D" (row 0) shows drawing A on frames 0-1 and B on frames 2-4;
// element "E" (row 1) is empty:
//
//   frame  0 1 2 3 4
//   D      A A B B B
//   E      . . . . .

#include "XRV_GlobalNavigation.h"
#include "XRV_SceneEditors.h"

#include "AS_CellIteratorObserverInterface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the kind of each announcement in order of arrival. It registers itself for its own
// lifetime, and the destructor must remove it because the observable is global and outlives the
// test.
class NavigationAnnouncements : public AS_CellIteratorObserverInterface
{
public:
    NavigationAnnouncements() { AS_GlobalCellIteratorObservable.AddObserver(this); }
    ~NavigationAnnouncements() override { AS_GlobalCellIteratorObservable.RemoveObserver(this); }
    void OnUpdateCellIterator(AS_CellIteratorObserverData const& data) override
    {
        kinds.push_back(data.kind);
    }
    std::vector<int> kinds;
};

class GlobalNavigation : public XRV_SceneEditors
{
protected:
    void SetUp() override
    {
        XRV_SceneEditors::SetUp();
        // The arguments 2 and 3 are the first frame and the number of frames, so the new drawing B
        // covers frames 2, 3 and 4.
        m_drawing->SetCellDrawingId(m_drawing->CreateDrawing(), 2, 3);
        m_other = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), m_scene->GetNextLevelId());
        m_scene->AddLevel(m_other);
        // Tests start at frame 0 with a single cell selected, unless they change the selection
        // themselves.
        Select(m_drawing, 0);
    }
    // Selections are made by visible row, not by level id, so the level is looked up in the
    // composition order.
    AS_COVisIdx Row(AS_DopeSheetLevelObj* level) const
    {
        return m_scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline,
                                                                      level->GetLevelId());
    }
    // Makes a new object for each call. Position and selection live in the global observable, so a
    // second step continues where the first one ended. The null tools mean that no stroke can
    // block the step.
    XRV_GlobalNavigation Navigation()
    {
        return XRV_GlobalNavigation(AS_GlobalCellIteratorObservable, nullptr, nullptr);
    }
    static AS_CellIteratorObservable& It() { return AS_GlobalCellIteratorObservable; }

    AS_VectorGraphicLevelObj* m_other = nullptr;
};

TEST_F(GlobalNavigation, next_frame_with_a_frame_range_selected_makes_the_new_cell_the_selection)
{
    // Frames 0 to 2 of one row are selected. After the step to frame 1 the selection has shrunk to
    // that cell, and a single announcement covers both changes.
    It().SetSelection(0, Row(m_drawing), 2, Row(m_drawing));
    NavigationAnnouncements told;
    ASSERT_TRUE(Navigation().StepFrame(true));
    EXPECT_EQ(It().GetCurrentFrame(), 1);
    EXPECT_TRUE(It().IsOneCellSelection());
    EXPECT_EQ(It().GetTopFrame(), 1);
    EXPECT_EQ(told.kinds, std::vector<int>{AS_CellIteratorObserverData::ePositionOrSelectionChanged});
}

TEST_F(GlobalNavigation, next_frame_with_whole_elements_selected_keeps_the_selection)
{
    It().SetSelection(Row(m_drawing));
    NavigationAnnouncements told;
    ASSERT_TRUE(Navigation().StepFrame(true));
    EXPECT_EQ(It().GetCurrentFrame(), 1);
    EXPECT_TRUE(It().IsWholeLevels());
    // The selection did not change, so observers hear of the frame alone.
    EXPECT_EQ(told.kinds, std::vector<int>{AS_CellIteratorObserverData::eFrameChanged});
}

TEST_F(GlobalNavigation, a_step_that_cannot_move_changes_nothing_and_tells_no_one)
{
    It().SetSelection(AS_COVisIdx(AS_COVisIdx::eTimeline, 0)); // the first row, at frame 0
    NavigationAnnouncements told;
    int hookCalls = 0;
    // The hook belongs to a step that succeeds. All three steps below fail, so its counter must
    // stay at 0.
    XRV_GlobalNavigation navigation(AS_GlobalCellIteratorObservable, nullptr, nullptr, [&] { ++hookCalls; });
    EXPECT_FALSE(navigation.StepFrame(false)) << "frame 0 is the first";
    EXPECT_FALSE(navigation.StepDrawing(false));
    EXPECT_FALSE(navigation.StepElement(AS_COVisIdx::eTimeline, false)) << "no row before the first";
    EXPECT_EQ(It().GetCurrentFrame(), 0);
    EXPECT_EQ(It().GetCurrentLevelIdx(AS_COVisIdx::eTimeline).index, 0);
    EXPECT_TRUE(told.kinds.empty());
    EXPECT_EQ(hookCalls, 0);
}

TEST_F(GlobalNavigation, next_drawing_carries_a_single_cell_along_and_leaves_a_range_in_place)
{
    NavigationAnnouncements told;
    ASSERT_TRUE(Navigation().StepDrawing(true));
    // Frame 1 still shows drawing A, so a drawing step passes over it and lands on 2, where a
    // frame step would stop at 1.
    EXPECT_EQ(It().GetCurrentFrame(), 2) << "drawing B starts at frame 2";
    EXPECT_TRUE(It().IsOneCellSelection());
    EXPECT_EQ(It().GetTopFrame(), 2);

    // Neither this call nor the next adds an entry to told: the list checked below holds just the
    // two steps.
    It().SetCurrentPos(0, Row(m_drawing));
    It().SetSelection(0, Row(m_drawing), 4, Row(m_drawing));
    ASSERT_TRUE(Navigation().StepDrawing(true));
    EXPECT_EQ(It().GetCurrentFrame(), 2);
    // Frame 2 lies inside the selected range 0 to 4, and the range keeps both of its ends.
    EXPECT_EQ(It().GetTopFrame(), 0);
    EXPECT_EQ(It().GetBottomFrame(), 4);
    EXPECT_EQ(told.kinds, (std::vector<int>{AS_CellIteratorObserverData::ePositionOrSelectionChanged,
                                            AS_CellIteratorObserverData::eFrameChanged}));

    ASSERT_TRUE(Navigation().StepDrawing(false));
    // The step back goes to the first frame of A, not to frame 1, the nearest frame that shows it.
    EXPECT_EQ(It().GetCurrentFrame(), 0) << "back to drawing A";
}

TEST_F(GlobalNavigation, element_steps_select_the_next_row_whole_and_start_at_the_first_without_a_selection)
{
    // Clears the cell that SetUp selected, so the first step has no selection to start from.
    It().resetSelection();
    ASSERT_TRUE(Navigation().StepElement(AS_COVisIdx::eTimeline, true));
    const AS_DopeSheetLevelObj* first = It().GetCurrentLevelPtr();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(It().IsWholeLevels());

    ASSERT_TRUE(Navigation().StepElement(AS_COVisIdx::eTimeline, true));
    EXPECT_NE(It().GetCurrentLevelPtr(), first);
    EXPECT_TRUE(It().IsOneLevelSelection());
    const int rows = m_scene->GetSPCompositionOrder()->GetVisibleSize(AS_COVisIdx::eTimeline);
    // The step itself does the work, and the loop ends when StepElement returns false at the last
    // row. There is no wrap to the top, otherwise it would run forever.
    while (Navigation().StepElement(AS_COVisIdx::eTimeline, true)) {
    }
    EXPECT_EQ(It().GetCurrentLevelIdx(AS_COVisIdx::eTimeline).index, rows - 1);
    ASSERT_TRUE(Navigation().StepElement(AS_COVisIdx::eTimeline, false));
    // One step back from the last row. With D and E in the scene there are at least two rows, so
    // this index is not negative.
    EXPECT_EQ(It().GetCurrentLevelIdx(AS_COVisIdx::eTimeline).index, rows - 2);
}

TEST_F(GlobalNavigation, during_a_brush_stroke_nothing_moves_and_after_the_release_it_does)
{
    DrawingView(200, 150);
    // The view must be shown and the brush selected before the mouse events, or the press would
    // not start a stroke.
    ASSERT_TRUE(ShowAndPaint(kDrawing));
    m_drawingTools->SelectTool(DT_ToolEnum::kBrush);
    m_drawingTools->SetCurrentToolManager(true);
    QWidget* carrier = Window(kDrawing)->GetWidget();
    canvastest::SendMouse(carrier, QEvent::MouseButtonPress, QPoint(80, 60), Qt::LeftButton, Qt::LeftButton);
    // As in Qt's own move events, no button caused the event, while the left one is reported as
    // held.
    canvastest::SendMouse(carrier, QEvent::MouseMove, QPoint(100, 70), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(m_drawingTools->ToolInUse());

    // Here the navigation gets the real drawing tools, so it can see the stroke in progress.
    XRV_GlobalNavigation navigation(AS_GlobalCellIteratorObservable, m_drawingTools.get(), nullptr);
    NavigationAnnouncements told;
    EXPECT_FALSE(navigation.StepFrame(true));
    EXPECT_FALSE(navigation.StepDrawing(true));
    EXPECT_FALSE(navigation.StepElement(AS_COVisIdx::eTimeline, true));
    EXPECT_EQ(It().GetCurrentFrame(), 0);
    EXPECT_TRUE(told.kinds.empty());

    canvastest::SendMouse(carrier, QEvent::MouseButtonRelease, QPoint(100, 70), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(m_drawingTools->ToolInUse());
    // The same object, made during the stroke, moves again after the release. The tool state is
    // therefore checked at each step and not kept from construction.
    EXPECT_TRUE(navigation.StepFrame(true));
    EXPECT_EQ(It().GetCurrentFrame(), 1);
}

} // namespace
