/*
 * Checks GR_BezierAccess, which names one segment of a stroke as seen from one of its two ends.
 * The tests walk along strokes by two moves: GetOtherExtremity goes to the far end of the same
 * segment, and GetRightTurn changes to the next segment end around the joint. At a stroke end that
 * move can lead to another stroke; inside a stroke it leads to the neighbouring segment.
 */
#include "GR_BezierAccess.h"
#include "GR_Bezier2d.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <set>

using namespace vectortest;

namespace {

class BezierAccess : public testing::Test
{
protected:
    // The drawing must stay declared before the layer reference: members are initialised in
    // declaration order, and AddLayer needs a constructed drawing.
    GR_VectorDrawingObj m_drawing;
    GR_Layer& m_layer = AddLayer(m_drawing);
};

// One segment from o to the east and one to the north: at o the walk turns
// right from one stroke onto the other.
TEST_F(BezierAccess, at_a_stroke_end_the_walk_turns_onto_the_next_stroke)
{
    GR_VectorStroke* east = AddStroke(m_layer, Polyline({{0.0, 0.0}, {4.0, 0.0}}));
    GR_VectorStroke* north = AddStroke(m_layer, Polyline({{0.0, 0.0}, {0.0, 4.0}}));
    GR_BezierAccess const head(GR_StrokeAccess(east, GR_StrokeAccess::Head));
    GR_BezierAccess const tail(GR_StrokeAccess(east, GR_StrokeAccess::Tail));
    EXPECT_TRUE(head.IsStrokeExtremity());
    EXPECT_TRUE(tail.IsStrokeExtremity());
    EXPECT_EQ(head.GetBezierIndex(), 0);
    EXPECT_EQ(tail.GetBezierIndex(), 0);
    EXPECT_EQ(head.GetLayer(), &m_layer);

    GR_BezierAccess const next = head.GetRightTurn();
    EXPECT_EQ(next.GetStrokePointer(), north);
    EXPECT_EQ(next.GetStrokeExtremity(), 0);
    // Two stroke ends share this joint, so a second right turn completes the round.
    EXPECT_EQ(next.GetRightTurn(), head);
    // Alone at its joint, the tail turns back onto itself.
    EXPECT_EQ(tail.GetRightTurn(), tail);
    EXPECT_EQ(head.GetJointPosition(), GR_Point2d(0.0, 0.0));
    EXPECT_EQ(tail.GetJointPosition(), GR_Point2d(4.0, 0.0));
}

TEST_F(BezierAccess, inside_a_stroke_the_walk_crosses_to_the_neighbouring_segment)
{
    GR_VectorStroke* s = AddStroke(m_layer, Polyline({{0.0, 0.0}, {1.0, 0.0}, {2.0, 1.0}, {3.0, 0.0}}));
    GR_StrokeAccess const head(s, GR_StrokeAccess::Head);
    GR_BezierAccess const first(head, 0);
    // The first move reaches segment 0's end at (1, 0), the second crosses that joint to segment
    // 1's start. Repeating the pair walks the whole stroke forwards.
    GR_BezierAccess const second = first.GetOtherExtremity().GetRightTurn();
    EXPECT_EQ(second, GR_BezierAccess(head, 1));
    EXPECT_FALSE(second.IsStrokeExtremity());
    EXPECT_EQ(second.GetJointPosition(), GR_Point2d(1.0, 0.0));
    GR_BezierAccess const third = second.GetOtherExtremity().GetRightTurn();
    EXPECT_EQ(third, GR_BezierAccess(head, 2));
    EXPECT_EQ(third.GetNumBezier(), 3);
    // Backwards from segment 2's start to segment 1's end.
    EXPECT_EQ(third.GetRightTurn(), GR_BezierAccess(GR_StrokeAccess(s, GR_StrokeAccess::Tail), 1));
    EXPECT_TRUE(third.GetOtherExtremity().IsStrokeExtremity());
    // Without an index the access takes the segment at the named end, for the tail the last of
    // three.
    EXPECT_EQ(GR_BezierAccess(GR_StrokeAccess(s, GR_StrokeAccess::Tail)).GetBezierIndex(), 2);
}

TEST_F(BezierAccess, control_points_next_to_the_joint)
{
    GR_BezierPath2d path;
    // The flag marks points on the curve. The two points without it shape a cubic from (0, 0) to
    // (4, 0), and the last point adds a line, so five points make two segments.
    path.Append({0.0, 0.0}, true);
    path.Append({1.0, 2.0}, false);
    path.Append({3.0, 2.0}, false);
    path.Append({4.0, 0.0}, true);
    path.Append({6.0, 0.0}, true);
    GR_VectorStroke* s = AddStroke(m_layer, path);
    ASSERT_NE(s, nullptr);
    GR_StrokeAccess const head(s, GR_StrokeAccess::Head), tail(s, GR_StrokeAccess::Tail);
    EXPECT_EQ(GR_BezierAccess(head, 0).GetDegree(), 3u);
    EXPECT_EQ(GR_BezierAccess(head, 0).GetControlPoint(), GR_Point2d(1.0, 2.0));
    EXPECT_EQ(GR_BezierAccess(tail, 0).GetControlPoint(), GR_Point2d(3.0, 2.0));
    // A line has no control point but its joint.
    EXPECT_EQ(GR_BezierAccess(head, 1).GetControlPoint(), GR_Point2d(4.0, 0.0));
    EXPECT_EQ(GR_BezierAccess(tail, 1).GetControlPoint(), GR_Point2d(6.0, 0.0));
    GR_Bezier2d curve(3, GR_Constants::Closed, GR_Constants::Closed);
    GR_BezierAccess(tail, 0).GetBezier(curve);
    EXPECT_EQ(curve.GetDegree(), 3u);
}

TEST_F(BezierAccess, the_two_ends_of_a_segment_differ_but_are_one_segment)
{
    GR_VectorStroke* s = AddStroke(m_layer, Polyline({{0.0, 0.0}, {1.0, 0.0}, {2.0, 1.0}}));
    // The index counts from the stroke's head for both ends, so 1 is the same segment in both
    // accesses.
    GR_BezierAccess const start(GR_StrokeAccess(s, GR_StrokeAccess::Head), 1);
    GR_BezierAccess const end(GR_StrokeAccess(s, GR_StrokeAccess::Tail), 1);
    EXPECT_TRUE(start < end);
    EXPECT_FALSE(end < start);
    EXPECT_TRUE(start != end);
    EXPECT_TRUE(start.IsSameBezier(end));
    EXPECT_TRUE(start.HaveSameStroke(end));
    GR_BezierAccess::BezierLess const less;
    EXPECT_FALSE(less(start, end));
    EXPECT_FALSE(less(end, start));
    // The plain < tells the two ends apart, but BezierLess looks at the segment alone, so start
    // and end collapse into one entry and segment 0 is the second.
    std::set<GR_BezierAccess, GR_BezierAccess::BezierLess> segments{
        start, end, GR_BezierAccess(GR_StrokeAccess(s, GR_StrokeAccess::Head), 0)};
    EXPECT_EQ(segments.size(), 2u);
}

} // namespace
