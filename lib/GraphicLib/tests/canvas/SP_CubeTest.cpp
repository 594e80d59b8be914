/*
 * Checks that a box keeps the smallest and largest value per axis while it is grown, set, joined
 * and transformed, and that a box without points stays recognisably empty throughout. Corners come
 * back through out parameters, so lo and hi are refilled before each comparison.
 */
#include "SP_Cube.h"

#include <gtest/gtest.h>

TEST(SP_Cube, a_new_box_is_empty_and_the_first_point_becomes_the_box)
{
    SP_Cube box;
    EXPECT_TRUE(box.IsEmpty());
    box.ExtendToInclude(VS_Vector(5.0f, -2.0f, 7.0f));
    VS_Vector lo, hi;
    box.GetMinCorner(lo);
    box.GetMaxCorner(hi);
    EXPECT_FALSE(box.IsEmpty());
    EXPECT_EQ(lo, VS_Vector(5.0f, -2.0f, 7.0f));
    EXPECT_EQ(hi, lo);

    box.SetFromCorners(VS_Vector(1.0f, 1.0f, 9.0f), VS_Vector(6.0f, -4.0f, 0.0f));
    box.GetMinCorner(lo);
    box.GetMaxCorner(hi);
    EXPECT_EQ(lo, VS_Vector(1.0f, -4.0f, 0.0f));
    EXPECT_EQ(hi, VS_Vector(6.0f, 1.0f, 9.0f));

    box.Reset();
    EXPECT_TRUE(box.IsEmpty());
}

TEST(SP_Cube, the_union_ignores_an_empty_side)
{
    SP_Cube empty, a, b;
    a.SetFromCorners(VS_Vector(0.0f, 0.0f, 0.0f), VS_Vector(1.0f, 1.0f, 1.0f));
    // This box is flat in x and z yet counts as non-empty, so joining it to a stretches x down to
    // -1 and y up to 3.
    b.SetFromCorners(VS_Vector(-1.0f, 2.0f, 0.5f), VS_Vector(-1.0f, 3.0f, 0.5f));
    VS_Vector lo, hi;
    a.Union(empty).GetMaxCorner(hi);
    EXPECT_EQ(hi, VS_Vector(1.0f, 1.0f, 1.0f));
    empty.Union(b).GetMinCorner(lo);
    EXPECT_EQ(lo, VS_Vector(-1.0f, 2.0f, 0.5f));
    EXPECT_TRUE(empty.Union(empty).IsEmpty());
    SP_Cube const both = a.Union(b);
    both.GetMinCorner(lo);
    both.GetMaxCorner(hi);
    EXPECT_EQ(lo, VS_Vector(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(hi, VS_Vector(1.0f, 3.0f, 1.0f));
}

TEST(SP_Cube, transforming_holds_all_eight_turned_corners)
{
    SP_Cube box;
    box.SetFromCorners(VS_Vector(0.0f, 0.0f, 0.0f), VS_Vector(2.0f, 1.0f, 1.0f));
    // Elements not written below keep their identity values, which is why z still runs from 0 to 1
    // after the turn.
    VS_Matrix quarter;
    quarter[0] = 0.0f; // (x, y) to (-y, x)
    quarter[1] = 1.0f;
    quarter[4] = -1.0f;
    quarter[5] = 0.0f;
    // The y range 0..1 becomes x -1..0 and the x range 0..2 becomes y 0..2.
    box.TransformCube(quarter);
    VS_Vector lo, hi;
    box.GetMinCorner(lo);
    box.GetMaxCorner(hi);
    EXPECT_EQ(lo, VS_Vector(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(hi, VS_Vector(0.0f, 2.0f, 1.0f));

    SP_Cube empty;
    empty.TransformCube(quarter);
    EXPECT_TRUE(empty.IsEmpty());
}
