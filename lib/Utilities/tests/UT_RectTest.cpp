/*
 * Checks integer rectangles given by left, top, right and bottom, mostly on the two overlapping
 * ones drawn below. The cases centre on the edges: which points count as inside, what touching or
 * crossed edges give, and when a rectangle is empty.
 */
#include "UT_Rect.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

//  (0,0) +-------+ (10,0)
//        |   a   |
//        |    +--+-----+ (20,5)
//        +----+--+     |
//     (0,10)  |   b    |
//             +--------+ (20,15)
const UT_Rect a(0, 0, 10, 10);
const UT_Rect b(5, 5, 20, 15);

TEST(UT_Rect, every_edge_belongs_to_the_rectangle)
{
    EXPECT_TRUE(a.PtInRect(UT_Point(0, 0)));
    EXPECT_TRUE(a.PtInRect(UT_Point(10, 10)));
    EXPECT_TRUE(a.PtInRect(UT_Point(10, 4)));
    EXPECT_FALSE(a.PtInRect(UT_Point(11, 4)));
    EXPECT_FALSE(a.PtInRect(UT_Point(4, -1)));
}

TEST(UT_Rect, overlapping_rectangles_intersect_in_their_common_part)
{
    // The larger of the left and top edges and the smaller of the right and bottom ones: 5, 5, 10,
    // 10.
    EXPECT_EQ(a.Intersect(b), UT_Rect(5, 5, 10, 10));
    UT_Rect common;
    EXPECT_TRUE(common.IntersectRect(a, b));
    EXPECT_EQ(common, UT_Rect(5, 5, 10, 10));
}

TEST(UT_Rect, rectangles_that_only_touch_do_not_intersect)
{
    const UT_Rect right(10, 0, 20, 10);
    // Intersect returns a default rectangle when there is no common area, whereas IntersectRect
    // returns false and still stores the computed edges.
    EXPECT_EQ(a.Intersect(right), UT_Rect());
    UT_Rect common;
    EXPECT_FALSE(common.IntersectRect(a, right));
    EXPECT_EQ(common, UT_Rect(10, 0, 10, 10)); // keeps the crossed edges
    const UT_Rect apart(30, 30, 40, 40);
    EXPECT_FALSE(common.IntersectRect(a, apart));
    // The left edge is the larger of 0 and 30, the right edge the smaller of 10 and 40, so they
    // end up crossed.
    EXPECT_EQ(common, UT_Rect(30, 30, 10, 10));
}

TEST(UT_Rect, union_skips_only_an_empty_receiver)
{
    EXPECT_EQ(a.Union(b), UT_Rect(0, 0, 20, 15));
    // The receiver has no width (3 to 3), so its position is ignored and the result is b alone.
    EXPECT_EQ(UT_Rect(3, 3, 3, 9).Union(b), b);
    // An empty argument still takes part.
    EXPECT_EQ(a.Union(UT_Rect(30, 30, 30, 30)), UT_Rect(0, 0, 30, 30));
}

TEST(UT_Rect, moving_and_resizing_keep_the_expected_edges)
{
    UT_Rect r(1, 2, 5, 8);
    // Moves the top left corner and keeps the size: 4 wide and 6 high, so the right edge is 14 and
    // the bottom 26.
    r.SetPosition(10, 20);
    EXPECT_EQ(r, UT_Rect(10, 20, 14, 26));
    r.OffsetRect(-10, 1);
    EXPECT_EQ(r, UT_Rect(0, 21, 4, 27));
    // Each edge moves outward, so the width grows by twice the amount, from 4 to 8.
    r.InflateRect(2, 3);
    EXPECT_EQ(r, UT_Rect(-2, 18, 6, 30));
    r.DeflateRect(2, 3);
    EXPECT_EQ(r, UT_Rect(0, 21, 4, 27));
    r.SetRectEmpty();
    // The right and bottom edges collapse onto the top left corner, which stays where it was.
    EXPECT_EQ(r, UT_Rect(0, 21, 0, 21));
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_TRUE(UT_Rect(0, 0, 5, 0).IsEmpty());
    // Only an extent of exactly zero counts as empty; a negative width does not.
    EXPECT_FALSE(UT_Rect(0, 0, -5, 1).IsEmpty());
}

TEST(UT_Rect, normalising_swaps_crossed_edges)
{
    // Only the horizontal edges are crossed, so 10 and 2 change places while 3 and 9 stay.
    UT_Rect r(UT_Point(10, 3), UT_Point(2, 9));
    r.NormalizeRect();
    EXPECT_EQ(r, UT_Rect(2, 3, 10, 9));
    EXPECT_EQ(UT_RectWithSize(4, 5, 6, 7), UT_Rect(4, 5, 10, 12));
}

TEST(UT_Rect, the_centre_truncates_toward_zero_without_overflow)
{
    EXPECT_EQ(UT_Rect(0, 0, 5, 5).CenterPoint(), UT_Point(2, 2));
    // Half of -5 is -2.5, which becomes -2 and not -3.
    EXPECT_EQ(UT_Rect(-5, -5, 0, 0).CenterPoint(), UT_Point(-2, -2));
    // Adding the two edges before halving would overflow an int.
    EXPECT_EQ(UT_Rect(INT_MAX - 2, 0, INT_MAX, 0).CenterPoint(), UT_Point(INT_MAX - 1, 0));
}

} // namespace
