// The contour editor's reshaping in the drawing view with toolkit input:
// anchors dragged, turned and scaled about the pivot, handles dragged with
// their collinear partner, collapsed and pulled out, segments reshaped,
// components translated; each edit one undo step keeping the selection.

#include "contour/DT_ContourEditorFixture.h"

#include <algorithm>
#include <cmath>

namespace {

// Plays pointer gestures over small strokes and compares the stored path with geometry worked out
// separately from the same pixels. A typical test builds a stroke, clicks an anchor to select it,
// reads the undo count, makes the gesture and then reads the path again. Points that must stay put
// are compared exactly with their grid positions, while points that follow the pointer usually get
// a tolerance of 2e-3. Modifiers and selection carry over from one gesture to the next, so the
// order of clicks, Hold and Release is part of each test.
class ContourReshapeTest : public DT_ContourEditorFixture
{
protected:
    // One stroke of two cubics meeting at (80, 80) with opposite handles.
    GR_Layer* AddSmoothCurve()
    {
        // The point order fixes the indices used later: 0, 3 and 6 are the anchors, 2 and 4 the
        // handles on either side of the middle anchor. Those two lie 15 pixels left and right of
        // it, so they are collinear and equally long.
        return AddLayer({Path({{QPoint(30, 80), true},
                               {QPoint(40, 60), false},
                               {QPoint(65, 80), false},
                               {QPoint(80, 80), true},
                               {QPoint(95, 80), false},
                               {QPoint(120, 60), false},
                               {QPoint(130, 80), true}})});
    }
    GR_BezierPath2d const& OnlyPath() const
    {
        // The strokes are collected anew on each call, so an edit, undo or redo between two calls
        // is seen. The result refers to the path inside the stroke; a test that needs the old
        // shape after an edit copies it first.
        std::vector<GR_VectorStroke*> strokes = AllStrokes();
        EXPECT_EQ(strokes.size(), 1u);
        return strokes.front()->GetPath();
    }
    static double Length(GR_Vector2d const& v) { return std::sqrt(v.Dot(v)); }
    void DragHandle(bool ctrl)
    {
        AddSmoothCurve();
        Click(QPoint(80, 80));
        // The handles can only be grabbed while they show, which takes a selected anchor. A failed
        // ASSERT here returns from this helper alone, not from the test that called it.
        ASSERT_TRUE(IsAnchorSelected(QPoint(80, 80)));
        const GR_Point2d b = OnGrid(QPoint(80, 80));
        // Measured before the drag, because the partner at (65, 80) may move and its old length is
        // what the plain drag has to keep.
        const double partnerLength = Length(OnGrid(QPoint(65, 80)) - b);
        const std::size_t steps = Undo().GetUndoCount();
        if (ctrl)
            Hold(Qt::ControlModifier);
        // The drag starts on the right handle, point 4 of the path, and takes it 15 pixels off the
        // anchor's horizontal line, so a turning partner and a resting one end in clearly
        // different places.
        Drag({QPoint(95, 80), QPoint(95, 86), QPoint(95, 95)});
        Release();
        ExpectOneContourStep(steps);
        GR_BezierPath2d path = OnlyPath();
        ASSERT_EQ(path.GetNumPoints(), 7u);
        ExpectNear(path.GetPoint(4), Under(QPoint(95, 95)), 2e-3);
        if (ctrl) {
            EXPECT_EQ(path.GetPoint(2), OnGrid(QPoint(65, 80)));
        } else {
            // The partner must point away from the pointer at its old length. In pixels, the
            // pointer at (95, 95) is 45 degrees off the anchor at (80, 80), so the partner's 15
            // pixels end near (69.4, 69.4).
            const GR_Vector2d away = (b - Under(QPoint(95, 95))).GetNormalizedVector();
            ExpectNear(path.GetPoint(2), b + away * partnerLength, 2e-3);
        }
        EXPECT_EQ(path.GetPoint(0), OnGrid(QPoint(30, 80)));
        EXPECT_EQ(path.GetPoint(6), OnGrid(QPoint(130, 80)));
        EXPECT_TRUE(IsAnchorSelected(QPoint(80, 80)));
    }
    // The count must be read before the gesture. Comparing with exactly one more catches both a
    // gesture that records nothing and one that records a step for each move.
    void ExpectOneContourStep(std::size_t before)
    {
        EXPECT_EQ(Undo().GetUndoCount(), before + 1);
        EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_CONTOUR_EDITING"));
    }
};

TEST_F(ContourReshapeTest, dragging_a_selected_anchor_moves_it_in_one_step_kept_selected_across_undo_and_redo)
{
    AddLayer({Polyline({QPoint(30, 80), QPoint(80, 80), QPoint(130, 80)})});
    Click(QPoint(80, 80));
    ASSERT_TRUE(IsAnchorSelected(QPoint(80, 80))) << "a click on an anchor selects its component and it";
    const std::size_t steps = Undo().GetUndoCount();
    const GR_Point2d before = OnGrid(QPoint(80, 80));
    Drag({QPoint(80, 80), QPoint(80, 76), QPoint(80, 70), QPoint(80, 60)});
    ExpectOneContourStep(steps);
    // The anchor moves by the pointer's displacement instead of jumping to the pointer, so the
    // offset between the pressed pixel and the grid point is kept. Rounding only the sum gives the
    // exact grid position the path should store.
    const GR_Point2d moved = (before + (Under(QPoint(80, 60)) - Under(QPoint(80, 80)))).Round(GR_GridStep);
    GR_BezierPath2d path = OnlyPath();
    ASSERT_EQ(path.GetNumPointsOnCurve(), 3u);
    EXPECT_EQ(path.GetPoint(1), moved);
    EXPECT_EQ(path.GetDegree(0), 1u) << "straight segments stay straight";
    EXPECT_EQ(path.GetPoint(0), OnGrid(QPoint(30, 80)));
    // Anchors are looked up by position, so a moved anchor is found under its new key. The count
    // is asserted first because at() throws when the key is absent.
    ASSERT_EQ(Editor().GetAnchors().count(moved), 1u);
    EXPECT_TRUE(Editor().GetAnchors().at(moved).IsSelected()) << "the anchor stays selected where it went";

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(OnlyPath().GetPoint(1), before);
    ASSERT_EQ(Editor().GetAnchors().count(before), 1u);
    EXPECT_TRUE(Editor().GetAnchors().at(before).IsSelected()) << "undo gives the selection back";
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(OnlyPath().GetPoint(1), moved);
    ASSERT_EQ(Editor().GetAnchors().count(moved), 1u);
    EXPECT_TRUE(Editor().GetAnchors().at(moved).IsSelected());
}

TEST_F(ContourReshapeTest, an_unselected_anchor_moves_alone_and_a_small_motion_is_a_click)
{
    AddLayer({Polyline({QPoint(30, 80), QPoint(80, 80), QPoint(130, 80)})});
    Click(QPoint(30, 80));
    ASSERT_TRUE(IsAnchorSelected(QPoint(30, 80)));
    const std::size_t steps = Undo().GetUndoCount();
    // Both moves stay 2 pixels from the press on each axis, so the gesture ends as a click on the
    // anchor.
    Drag({QPoint(80, 80), QPoint(82, 78), QPoint(78, 82)});
    EXPECT_EQ(Undo().GetUndoCount(), steps) << "within 2 pixels nothing moves";
    EXPECT_TRUE(IsAnchorSelected(QPoint(80, 80))) << "the click selected it";

    // Puts the selection back on the first anchor, so that the one at (130, 80) is unselected when
    // its drag starts. The count in steps still serves, since these clicks must not add undo
    // steps.
    Click(QPoint(30, 80));
    Drag({QPoint(130, 80), QPoint(130, 90), QPoint(130, 100)});
    ExpectOneContourStep(steps);
    GR_BezierPath2d path = OnlyPath();
    EXPECT_EQ(path.GetPoint(0), OnGrid(QPoint(30, 80)));
    EXPECT_EQ(path.GetPoint(1), OnGrid(QPoint(80, 80)));
    ExpectNear(path.GetPoint(2), OnGrid(QPoint(130, 100)), 2e-3);
    for (auto const& [position, anchor] : Editor().GetAnchors())
        EXPECT_FALSE(anchor.IsSelected()) << "dragging an unselected anchor leaves nothing selected";
}

TEST_F(ContourReshapeTest, shift_in_the_middle_of_a_drag_turns_about_the_pivot_keeping_the_translation)
{
    AddLayer({Polyline({QPoint(30, 80), QPoint(80, 80), QPoint(130, 80)})});
    Hold(Qt::ShiftModifier);
    Click(QPoint(80, 130));
    Release();
    const GR_Point2d q = Under(QPoint(80, 130));
    ASSERT_EQ(Editor().GetPivot(), q);
    Click(QPoint(80, 80));
    ASSERT_TRUE(IsAnchorSelected(QPoint(80, 80)));

    Press(QPoint(80, 80));
    // This first move happens without Shift and leaves a translation of 10 pixels. The later
    // switch to turning must keep it and not start again from the anchor's old place.
    MoveTo(QPoint(90, 80));
    EXPECT_EQ(Editor().GetTransformationMode(), DT_ContourEditingTool::kTranslate);
    Hold(Qt::ShiftModifier);
    // The first move with Shift down changes the mode and sets the direction from which the angle
    // is measured, so it turns nothing yet itself.
    MoveTo(QPoint(100, 90));
    EXPECT_EQ(Editor().GetTransformationMode(), DT_ContourEditingTool::kRotate);
    MoveTo(QPoint(110, 100));
    ReleaseAt(QPoint(110, 100));
    Release();

    const GR_Vector2d u = (Under(QPoint(100, 90)) - q).GetNormalizedVector();
    const GR_Vector2d v = (Under(QPoint(110, 100)) - q).GetNormalizedVector();
    // The cross and dot products give the signed angle from u to v. In pixels from the pivot the
    // directions are (20, -40) and (30, -30), which makes a turn of about 18.4 degrees.
    const double angle = std::atan2(u.x * v.y - u.y * v.x, u.Dot(v));
    GR_Matrix2x3 expected = GR_Matrix2x3::CreateTranslate(Under(QPoint(90, 80)) - Under(QPoint(80, 80)));
    // The order matters: the translation comes first, then the pivot is brought to the origin, the
    // turn applied and the pivot put back. Turning before translating would give another point.
    expected.Translate(GR_Point2d() - q).Rotate(angle).Translate(q - GR_Point2d());
    ExpectNear(OnlyPath().GetPoint(1), expected.Transform(OnGrid(QPoint(80, 80))), 2e-3);
    EXPECT_EQ(OnlyPath().GetPoint(0), OnGrid(QPoint(30, 80)));
}

TEST_F(ContourReshapeTest, alt_scales_about_the_pivot_measured_against_at_least_100_units)
{
    AddLayer({Polyline({QPoint(30, 80), QPoint(80, 80), QPoint(130, 80)})});
    const GR_Point2d b = OnGrid(QPoint(80, 80));
    // The first move switches to scaling and starts it there; the pivot lies
    // closer than 100 units to that point.
    const GR_Point2d modeStart = Under(QPoint(80, 90));
    Editor().SetPivot(modeStart + GR_Vector2d(30.0, 0.0));
    // Read back, so that the expected values use the pivot the editor really holds.
    const GR_Point2d q = Editor().GetPivot();
    Click(QPoint(80, 80));
    Hold(Qt::AltModifier);
    Drag({QPoint(80, 80), QPoint(80, 90), QPoint(80, 110)});
    Release();
    EXPECT_EQ(Editor().GetTransformationMode(), DT_ContourEditingTool::kScale);
    // The start lies 30 units from the pivot, so 100 is the divisor. A pointer 50 units away would
    // give a factor of 0.5, where dividing by 30 would give about 1.67.
    const double s = Length(Under(QPoint(80, 110)) - q) / 100.0;
    const GR_Point2d expected = q + (b - q) * s;
    ExpectNear(OnlyPath().GetPoint(1), expected, 2e-3);
}

TEST_F(ContourReshapeTest, a_dragged_handle_turns_its_collinear_partner_keeping_its_length)
{
    DragHandle(false);
}

TEST_F(ContourReshapeTest, with_ctrl_a_dragged_handle_leaves_its_partner)
{
    DragHandle(true);
}

TEST_F(ContourReshapeTest, ctrl_click_collapses_the_handles_and_ctrl_drag_pulls_out_opposite_ones)
{
    AddSmoothCurve();
    Click(QPoint(80, 80));
    const GR_Point2d b = OnGrid(QPoint(80, 80));
    Hold(Qt::ControlModifier);
    Press(QPoint(80, 80));
    EXPECT_EQ(Editor().GetDragState(), DT_ContourEditingTool::kPullingHandles);
    EXPECT_EQ(Editor().GetCursor(UT_Point(80, 80)), 36);
    // Releasing without any move is what collapses the handles. They stay in the path as points
    // equal to the anchor, so indices 2 and 4 remain valid below.
    ReleaseAt(QPoint(80, 80));
    GR_BezierPath2d path = OnlyPath();
    EXPECT_EQ(path.GetPoint(2), b);
    EXPECT_EQ(path.GetPoint(4), b) << "a corner";

    Drag({QPoint(80, 80), QPoint(90, 80), QPoint(100, 90)});
    Release();
    path = OnlyPath();
    const GR_Point2d pointer = Under(QPoint(100, 90));
    // One handle towards the pointer, the other opposite, equally long.
    const GR_Point2d first = path.GetPoint(2);
    const GR_Point2d second = path.GetPoint(4);
    // Either handle may be the one that follows the pointer, so the nearer one is matched with it
    // and the other with its mirror image, (60, 70) in pixels for a pointer at (100, 90).
    const bool outward = Length(second - pointer) < Length(first - pointer);
    ExpectNear(outward ? second : first, pointer, 2e-3);
    ExpectNear(outward ? first : second, b - (pointer - b), 2e-3);
    EXPECT_EQ(path.GetPoint(0), OnGrid(QPoint(30, 80)));
}

TEST_F(ContourReshapeTest, dragging_a_segment_pulls_its_inner_points_and_a_straight_one_becomes_a_cubic)
{
    AddLayer({Polyline({QPoint(30, 100), QPoint(130, 100)})});
    const std::size_t steps = Undo().GetUndoCount();
    const GR_BezierPath2d original = OnlyPath();
    Press(QPoint(80, 100));
    EXPECT_TRUE(Editor().IsSegmentDrag()) << "the press selects the component and grabs its segment";
    MoveTo(QPoint(80, 90));
    MoveTo(QPoint(80, 80));
    EXPECT_EQ(Editor().GetReshapedSegment().GetDegree(), 3u);
    ReleaseAt(QPoint(80, 80));
    ExpectOneContourStep(steps);
    GR_BezierPath2d path = OnlyPath();
    ASSERT_EQ(path.GetNumPoints(), 4u);
    EXPECT_EQ(path.GetDegree(0), 3u);
    double t = 0.0;
    double far = 1e9;
    ASSERT_TRUE(original.GetClosestPoint(Under(QPoint(80, 100)), far, t));
    // The press is at the middle of the line, so t is about 0.5, where the two inner points of a
    // cubic weigh 0.75 together. A pull of 20 pixels shifts each inner point by 25 and the curve's
    // middle by 18.75.
    const GR_Vector2d pull = (Under(QPoint(80, 80)) - original.EvaluateAndRound(t)) * 1.25;
    const GR_Point2d a = original.GetPoint(0);
    const GR_Point2d c = original.GetPoint(1);
    // A straight line written as a cubic has its inner points at one and two thirds of its length;
    // the pull is added to both alike.
    ExpectNear(path.GetPoint(1), a + (c - a) * (1.0 / 3.0) + pull, 2e-3);
    ExpectNear(path.GetPoint(2), a + (c - a) * (2.0 / 3.0) + pull, 2e-3);
    EXPECT_EQ(path.GetPoint(0), a);
    EXPECT_EQ(path.GetPoint(3), c);
}

TEST_F(ContourReshapeTest, a_press_on_a_segment_near_an_anchor_picks_the_anchor)
{
    AddLayer({Polyline({QPoint(30, 100), QPoint(130, 100)})});
    // Within 0.025 of the segment's end; the component is not selected yet,
    // so its anchors are not there to be picked.
    Press(QPoint(32, 100));
    // The segment is 100 pixels long and the press is 2 pixels from its start, a parameter of
    // about 0.02, which is under the limit.
    EXPECT_FALSE(Editor().IsSegmentDrag());
    ReleaseAt(QPoint(32, 100));
    EXPECT_TRUE(IsAnchorSelected(QPoint(30, 100)));
}

TEST_F(ContourReshapeTest, ctrl_drag_on_a_component_translates_it_whole)
{
    AddLayer({Polyline({QPoint(30, 100), QPoint(80, 110), QPoint(130, 100)})});
    const GR_BezierPath2d original = OnlyPath();
    const std::size_t steps = Undo().GetUndoCount();
    Hold(Qt::ControlModifier);
    // The press at (55, 105) is the middle of the first segment, away from the anchors, so Ctrl
    // acts on the component and not on an anchor's handles.
    Drag({QPoint(55, 105), QPoint(60, 100), QPoint(65, 95)});
    Release();
    ExpectOneContourStep(steps);
    const GR_Vector2d v = Under(QPoint(65, 95)) - Under(QPoint(55, 105));
    GR_BezierPath2d path = OnlyPath();
    ASSERT_EQ(path.GetNumPoints(), original.GetNumPoints());
    for (unsigned i = 0; i < path.GetNumPoints(); ++i)
        ExpectNear(path.GetPoint(i), original.GetPoint(i) + v, 2e-3);
    EXPECT_EQ(Editor().GetSelectedComponents().size(), 1u) << "the component stays selected";
    EXPECT_EQ(Editor().GetAnchors().size(), 3u);
}

} // namespace
