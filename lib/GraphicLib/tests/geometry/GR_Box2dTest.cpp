/*
 * Checks how GR_Box2d grows, compares and measures itself when each of its four sides can be open
 * or closed, along with the plain rectangles CDRect and UT_Rect. Boxes are built from points, from
 * a curve's control points or from other boxes, then asked about containment, intersection,
 * distance and integer bounds. Many cases sit exactly on a side, where only its open or closed
 * state decides the answer. Computed results can be compared exactly because the numbers behind
 * them are whole, halves or quarters.
 */
#include "GR_Box2d.h"
#include "CDRect.h"
#include "GR_Bezier2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = GR_Point2d;

// Starts from the empty box, so the result spans just the two points and has four closed sides.
// Tests that need an open side call SetBoundary afterwards.
GR_Box2d Box(P min, P max)
{
    GR_Box2d b;
    b.AddClosed(min);
    b.AddClosed(max);
    return b;
}

TEST(GR_Box2dTest, default_box_is_empty_with_closed_sides)
{
    GR_Box2d const b;
    EXPECT_TRUE(b.IsEmpty());
    for (auto side : {GR_Box2d::MinX, GR_Box2d::MinY, GR_Box2d::MaxX, GR_Box2d::MaxY})
        EXPECT_EQ(b.GetBoundary(side), GR_Constants::Closed);
    EXPECT_FALSE(b.IsContaining(P(0, 0)));
    EXPECT_EQ(b.GetWidth(), 0.0);
    EXPECT_EQ(b.GetPerimeter(), 0.0);
    EXPECT_EQ(b.GetArea(), 0.0);
    // An empty box holds no point, yet its distance to a point is 0 and clipping hands the point
    // back. A zero distance therefore does not prove containment; check IsEmpty first.
    EXPECT_EQ(b.GetDistance(P(5, 5)), 0.0);
    EXPECT_EQ(b.GetClip(P(5, -5)), P(5, -5));
}

//   +-----+-----+
//   |  a  |  b  |     a and b share the side x = 1
//   +-----+-----+
TEST(GR_Box2dTest, boxes_sharing_a_side_intersect_only_when_both_sides_are_closed)
{
    GR_Box2d const a = Box(P(0, 0), P(1, 1));
    GR_Box2d b = Box(P(1, 0), P(2, 1));
    EXPECT_TRUE(a.IsIntersecting(b));
    EXPECT_TRUE(b.IsIntersecting(a));
    // The boxes now meet only at x = 1, which a includes and b excludes, so no point is common to
    // both.
    b.SetBoundary(GR_Box2d::MinX, GR_Constants::Open);
    EXPECT_FALSE(a.IsIntersecting(b));
    EXPECT_FALSE(b.IsIntersecting(a));
    GR_Box2d c = Box(P(0, 1), P(1, 2));
    EXPECT_TRUE(a.IsIntersecting(c));
    c.SetBoundary(GR_Box2d::MinY, GR_Constants::Open);
    EXPECT_FALSE(a.IsIntersecting(c));
    EXPECT_FALSE(a.IsIntersecting(GR_Box2d()));
}

TEST(GR_Box2dTest, open_points_move_sides_only_when_strictly_beyond)
{
    GR_Box2d b = Box(P(0, 0), P(2, 2));
    b.AddOpen(P(2, 1)); // on the closed max x side
    EXPECT_EQ(b.GetBoundary(GR_Box2d::MaxX), GR_Constants::Closed);
    // Here 3 lies beyond the old side at 2, so the side moves and turns open. The y value 1 is
    // within 0 to 2 and leaves the other sides alone.
    b.AddOpen(P(3, 1));
    EXPECT_EQ(b.GetMax().x, 3.0);
    EXPECT_EQ(b.GetBoundary(GR_Box2d::MaxX), GR_Constants::Open);
    EXPECT_FALSE(b.IsContaining(P(3, 1)));
    b.AddClosed(P(3, 0.5)); // on the open side: closes it
    EXPECT_EQ(b.GetBoundary(GR_Box2d::MaxX), GR_Constants::Closed);
    EXPECT_TRUE(b.IsContaining(P(3, 1)));

    GR_Box2d fresh;
    fresh.AddOpen(P(1, 1));
    EXPECT_EQ(fresh.GetBoundary(GR_Box2d::MinY), GR_Constants::Open);
    EXPECT_FALSE(fresh.IsContaining(P(1, 1)));
}

TEST(GR_Box2dTest, a_curve_box_leaves_out_an_open_end_point)
{
    GR_Bezier2d curve(3, GR_Constants::Closed, GR_Constants::Open);
    curve.SetPoint(0, P(0, 0));
    curve.SetPoint(1, P(1, 2));
    curve.SetPoint(2, P(2, 2));
    curve.SetPoint(3, P(4, 1));
    GR_Box2d const& box = curve.GetBoxRef();
    EXPECT_FALSE(box.IsContaining(P(4, 1)));
    EXPECT_TRUE(box.IsContaining(P(0, 0)));
    // The box spans the control points, not the tight extent of the curve: the curve peaks near y
    // = 1.66, but the control point (2, 2) is still inside.
    EXPECT_TRUE(box.IsContaining(P(2, 2)));
}

TEST(GR_Box2dTest, adding_boxes_takes_sides_beyond_or_closed_on_the_side)
{
    GR_Box2d a = Box(P(0, 0), P(2, 2));
    a.SetBoundary(GR_Box2d::MaxX, GR_Constants::Open);
    GR_Box2d b = Box(P(1, -1), P(2, 1));
    a.Add(b);
    EXPECT_EQ(a.GetMin(), P(0, -1));
    EXPECT_EQ(a.GetBoundary(GR_Box2d::MaxX), GR_Constants::Closed); // equal and closed
    // Shares the side x = 0 with a, but open. If an equal side took over the newer state, a would
    // lose its points at x = 0.
    GR_Box2d openSide = Box(P(0, 0), P(0.5, 2));
    openSide.SetBoundary(GR_Box2d::MinX, GR_Constants::Open);
    a.Add(openSide);
    EXPECT_EQ(a.GetBoundary(GR_Box2d::MinX), GR_Constants::Closed); // equal but open: kept
    GR_Box2d const before = a;
    a.Add(GR_Box2d());
    EXPECT_EQ(a.GetMin(), before.GetMin());
    EXPECT_EQ(a.GetMax(), before.GetMax());
    GR_Box2d empty;
    empty.Add(b);
    EXPECT_EQ(empty.GetMax(), P(2, 1));
}

TEST(GR_Box2dTest, containment_of_boxes_honours_open_sides)
{
    GR_Box2d outer = Box(P(0, 0), P(4, 4));
    GR_Box2d const inner = Box(P(0, 1), P(2, 2));
    EXPECT_TRUE(outer.IsContaining(inner));
    // The inner box has points on x = 0 that the outer one now excludes. Once the inner side is
    // open too, those points are gone and containment holds again.
    outer.SetBoundary(GR_Box2d::MinX, GR_Constants::Open);
    EXPECT_FALSE(outer.IsContaining(inner));
    GR_Box2d innerOpen = inner;
    innerOpen.SetBoundary(GR_Box2d::MinX, GR_Constants::Open);
    EXPECT_TRUE(outer.IsContaining(innerOpen));
    EXPECT_FALSE(outer.IsContaining(GR_Box2d()));
}

TEST(GR_Box2dTest, distance_is_zero_inside_and_euclidean_off_a_corner)
{
    GR_Box2d const b = Box(P(0, 0), P(2, 1));
    EXPECT_EQ(b.GetDistance(P(1, 0.5)), 0.0);
    EXPECT_EQ(b.GetDistance(P(-3, 0.5)), 3.0);
    EXPECT_EQ(b.GetDistance(P(1, 4)), 3.0);
    // The nearest point is the corner (2, 1), so the offsets are 3 and 4 and the distance is 5.
    EXPECT_EQ(b.GetDistance(P(5, 5)), 5.0);
    EXPECT_EQ(b.GetDistanceSq(P(-3, -4)), 25.0);
    EXPECT_EQ(b.GetClip(P(5, -2)), P(2, 0));
    EXPECT_EQ(b.GetCenter(), P(1, 0.5));
}

TEST(GR_Box2dTest, enlarging_needs_a_positive_margin)
{
    GR_Box2d b = Box(P(0, 0), P(1, 1));
    // Zero and negative margins are ignored, so a box cannot be shrunk through this call.
    b.Enlarge(0.0);
    b.Enlarge(-1.0);
    EXPECT_EQ(b.GetMin(), P(0, 0));
    b.Enlarge(0.5);
    EXPECT_EQ(b.GetMin(), P(-0.5, -0.5));
    EXPECT_EQ(b.GetMax(), P(1.5, 1.5));
    EXPECT_EQ(b.GetPerimeter(), 8.0);
    EXPECT_EQ(b.GetArea(), 4.0);
    GR_Box2d empty;
    empty.Enlarge(1.0);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(GR_Box2dTest, set_points_keeps_the_corners_as_given)
{
    GR_Box2d b;
    // Swapped corners are stored without sorting. The box does not count as empty, and its width
    // is 1 - 3 = -2.
    b.SetPoints(P(3, 3), P(1, 1));
    EXPECT_FALSE(b.IsEmpty());
    EXPECT_EQ(b.GetMin(), P(3, 3));
    EXPECT_EQ(b.GetWidth(), -2.0);
    GR_Rect2d const r = b.GetRect();
    EXPECT_EQ(r.x1, 3.0);
    EXPECT_EQ(r.x2, 1.0);
    GR_Box2d precise = Box(P(0.1, 0.2), P(1, 2));
    // GetRect passes coordinates through float, so 0.1 comes back as the nearest float widened to
    // double, not as the original double.
    EXPECT_EQ(precise.GetRect().x1, static_cast<double>(0.1f));
}

TEST(CDRectTest, sizes_and_centre_follow_the_four_values)
{
    CDRect r(1, 2, 5, 10);
    EXPECT_EQ(r.Width(), 4.0);
    EXPECT_EQ(r.Height(), 8.0);
    EXPECT_EQ(r.Size(), std::make_pair(4.0, 8.0));
    EXPECT_EQ(r.CenterPoint(), std::make_pair(3.0, 6.0));
    r.SetRect(5, 5, 1, 1);
    EXPECT_EQ(r.Width(), -4.0);
    r.SetRectEmpty();
    EXPECT_EQ(r, CDRect());
}

} // namespace

#include "UT_Rect.h"

namespace {

TEST(GR_Box2dTest, integer_rect_covers_the_box)
{
    GR_Box2d b;
    b.AddClosed(GR_Point2d(0.5, 0.5));
    b.AddClosed(GR_Point2d(1.5, 1.5));
    // The minimum is rounded down and the maximum up: 0.5 becomes 0 and 1.5 becomes 2. Whole
    // coordinates, as in the next box, stay put.
    EXPECT_EQ(b.GetIntegerRect(), UT_Rect(0, 0, 2, 2));
    GR_Box2d exact;
    exact.AddClosed(GR_Point2d(-3, 2));
    exact.AddClosed(GR_Point2d(4, 7));
    EXPECT_EQ(exact.GetIntegerRect(), UT_Rect(-3, 2, 4, 7));
    GR_Box2d huge;
    huge.AddClosed(GR_Point2d(-1e20, 0));
    huge.AddClosed(GR_Point2d(1e20, 0.25));
    // Values beyond the 32-bit range stop at its limits, while the small side still rounds up from
    // 0.25 to 1.
    EXPECT_EQ(huge.GetIntegerRect(), UT_Rect(INT32_MIN, 0, INT32_MAX, 1));
}

} // namespace
