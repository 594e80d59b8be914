/*
 * Checks the brush tips that pens draw with, from the shared list of shapes down to painted
 * pixels. A shape joins a builder with an angle and a ratio; the builder turns a segment with a
 * size at each end into an outline. The outlines are tested as plain points first, then as the fan
 * and line that reach a recording canvas, and last as previews painted into a small image. Sizes
 * are measured from the centre of the tip, so a disc of size 2 has radius 2. The oval builders
 * share one table, which makes the order of calls matter where its rebuilds are counted.
 */
#include "CGraphicOps.h"
#include "CPenStyle.h"
#include "CanvasTestUtil.h"
#include "GR_DefaultShapeBuilder.h"
#include "GR_LineShapeBuilder.h"
#include "GR_OvalShapeBuilder.h"
#include "GR_ShapeBuilderList.h"
#include "GR_SquareShapeBuilder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

using canvastest::RecordingCanvas;

namespace {

// Projects p onto the line through a and b and clamps the result to the segment, so beyond an end
// the distance is to that end. The points a and b must differ, or the division is 0 / 0.
double BrushDistanceToSegment(GR_Point2d const& p, GR_Point2d const& a, GR_Point2d const& b)
{
    GR_Vector2d const ab = b - a;
    double const t = std::clamp((p - a).Dot(ab) / ab.Dot(ab), 0.0, 1.0);
    return (p - (a + ab * t)).GetLength();
}

void ExpectBrushPointNear(GR_Point2d const& actual, GR_Point2d const& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(BrushShapes, the_list_holds_ten_shapes_in_order_with_their_builders_angles_and_ratios)
{
    struct Row
    {
        // A type_info cannot be copied, so the row holds a reference; the object lasts as long as
        // the program.
        std::type_info const& builder;
        double angle, ratio;
    };
    // The row index is the shape's number in the list, so the order of the rows is part of what is
    // tested.
    Row const rows[] = {{typeid(GR_DefaultShapeBuilder), 0, 1}, {typeid(GR_OvalShapeBuilder), 0, 4},
                        {typeid(GR_OvalShapeBuilder), 90, 4},   {typeid(GR_OvalShapeBuilder), 45, 4},
                        {typeid(GR_OvalShapeBuilder), 135, 4},  {typeid(GR_SquareShapeBuilder), 0, 1},
                        {typeid(GR_LineShapeBuilder), 0, 1},    {typeid(GR_LineShapeBuilder), 90, 1},
                        {typeid(GR_LineShapeBuilder), 45, 1},   {typeid(GR_LineShapeBuilder), 135, 1}};
    GR_ShapeBuilderList const& list = *GR_ShapeBuilderList::Instance();
    int number = 0;
    for (auto it = list.BeginShape(); it != list.EndShape(); ++it, ++number) {
        // Stops the test before an eleventh shape would read past the end of rows.
        ASSERT_LT(number, 10);
        EXPECT_EQ(it->first, number);
        GR_BrushShape const& shape = *it->second;
        // Dereferencing inside typeid gives the class of the actual builder, not that of the
        // pointer's declared type.
        EXPECT_EQ(typeid(*shape.GetBuilder()), rows[number].builder) << number;
        EXPECT_EQ(shape.GetAngle(), rows[number].angle) << number;
        EXPECT_EQ(shape.GetRatio(), rows[number].ratio) << number;
    }
    EXPECT_EQ(number, 10);
    // Numbers outside 0 to 9 have no shape. A pen accepts such a number and then returns null as
    // well, so users of GetBrushShape must expect it.
    EXPECT_EQ(list.GetShape(CPenStyle::PenStyleEnum(10)), nullptr);
    EXPECT_EQ(list.GetShape(CPenStyle::PenStyleEnum(-1)), nullptr);
    CPenStyle pen;
    pen.SetShape(CPenStyle::kOval45);
    EXPECT_EQ(pen.GetBrushShape(), list.GetShape(CPenStyle::kOval45));
    pen.SetShape(CPenStyle::PenStyleEnum(42));
    EXPECT_EQ(pen.GetBrushShape(), nullptr);
}

// When the centres are no further apart than the sizes differ, the bigger tip covers the smaller
// one. In the second case the distance is 1 and the difference 5 - 2 = 3, so just the tip at p1
// remains. It has 28 points, all at the tip's size from its centre.
TEST(BrushShapes, a_segment_within_the_size_difference_draws_the_bigger_tip_only)
{
    struct Case
    {
        GR_Point2d p0, p1;
        double s0, s1;
        GR_Point2d centre;
        double size;
    };
    Case const cases[] = {{{0, 0}, {0, 0}, 3, 5, {0, 0}, 5},
                          {{0, 0}, {1, 0}, 2, 5, {1, 0}, 5},
                          {{0, 0}, {0, 2}, 6, 1, {0, 0}, 6}};
    for (Case const& c : cases) {
        // An oval of ratio 1 is a disc, so both builders have to give the same result.
        for (auto const& outline : {GR_DefaultShapeBuilder::Outline(c.p0, c.p1, c.s0, c.s1),
                                    GR_OvalShapeBuilder::Outline(c.p0, c.p1, c.s0, c.s1, 0, 1)}) {
            ASSERT_EQ(outline.size(), 28u);
            for (GR_Point2d const& p : outline)
                EXPECT_NEAR((p - c.centre).GetLength(), c.size, 1e-9);
        }
    }
}

TEST(BrushShapes, equal_sizes_with_the_disc_give_a_capsule_of_constant_width)
{
    GR_Point2d const p0(3, 4);
    GR_Point2d const p1(13, 9);
    std::vector<GR_Point2d> const outline = GR_DefaultShapeBuilder::Outline(p0, p1, 2, 2);
    // The 28 points of a tip are split between the two ends, and the joins add at most four more.
    // More than 28 shows that the segment was not reduced to a single tip.
    EXPECT_LE(outline.size(), 32u);
    EXPECT_GT(outline.size(), 28u);
    for (GR_Point2d const& p : outline)
        EXPECT_NEAR(BrushDistanceToSegment(p, p0, p1), 2.0, 1e-9);
    // Convex and counterclockwise: every turn is to the left or straight.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The indices wrap round, so the corners at the seam between the last point and the first
        // are checked too.
        GR_Point2d const& a = outline[i];
        GR_Point2d const& b = outline[(i + 1) % outline.size()];
        GR_Point2d const& c = outline[(i + 2) % outline.size()];
        EXPECT_GE((b - a).Cross(c - b), -1e-9) << i;
    }
}

// The centres are 20 apart and the sizes differ by 4, so neither disc covers the other and both
// ends show in the outline.
TEST(BrushShapes, growing_discs_join_by_their_outer_tangents)
{
    GR_Point2d const p0(0, 0);
    GR_Point2d const p1(20, 0);
    std::vector<GR_Point2d> const outline = GR_DefaultShapeBuilder::Outline(p0, p1, 2, 6);
    for (GR_Point2d const& p : outline) {
        double const d0 = (p - p0).GetLength() - 2;
        double const d1 = (p - p1).GetLength() - 6;
        EXPECT_GE(std::max(d0, d1), -1e-9); // on or outside both discs
    }
    // The outer tangent meets the bigger disc at x = 20 - 6 * 4 / 20 = 18.8, left of its top. The
    // top at y = 6 therefore stays on the outline as its highest point.
    double const top =
        std::max_element(outline.begin(), outline.end(), [](auto& a, auto& b) { return a.y < b.y; })->y;
    EXPECT_NEAR(top, 6.0, 1e-9);
}

// A start size of zero collapses the points at p0 but keeps their number, so the end still gets
// its full size. The nib reaches 3 to each side of p1, and the square's 3 is the distance from
// centre to corner, not half a side.
TEST(BrushShapes, line_and_square_ends_have_the_end_size_even_from_a_start_of_zero)
{
    std::vector<GR_Point2d> const line = GR_LineShapeBuilder::Outline({0, 0}, {10, 0}, 0, 3, 90);
    ASSERT_EQ(line.size(), 4u);
    ExpectBrushPointNear(line[0], {0, 0});
    ExpectBrushPointNear(line[1], {0, 0});
    ExpectBrushPointNear(line[2], {10, 3});
    ExpectBrushPointNear(line[3], {10, -3});
    std::vector<GR_Point2d> const square = GR_SquareShapeBuilder::Outline({0, 0}, {10, 0}, 0, 3);
    ASSERT_EQ(square.size(), 6u);
    for (int i = 0; i < 3; ++i)
        ExpectBrushPointNear(square[i], {0, 0});
    for (int i = 3; i < 6; ++i)
        EXPECT_NEAR((square[i] - GR_Point2d(10, 0)).GetLength(), 3.0, 1e-9);
}

// Each quadrant includes the axis it starts from, going counterclockwise: motion along +x goes
// with the first quadrant and motion along +y with the second. No motion at all counts as +x.
TEST(BrushShapes, the_square_picks_its_corners_by_the_quadrant_of_the_motion)
{
    struct Case
    {
        GR_Vector2d motion;
        double a; // the angle of U: the outline starts at p0 - U
    };
    Case const cases[] = {{{1, 0}, -45},   {{1, 1}, -45}, {{0, 1}, -135}, {{-1, 1}, -135}, {{-1, 0}, 135},
                          {{-1, -1}, 135}, {{0, -1}, 45}, {{1, -1}, 45},  {{0, 0}, -45}};
    // A corner distance of the square root of 2 puts the corners at plus or minus 1. For an angle
    // of -45 the outline starts at (-1, 1) and its third point is (1, -1).
    double const r = std::sqrt(2.0);
    for (Case const& c : cases) {
        std::vector<GR_Point2d> const outline =
            GR_SquareShapeBuilder::Outline({0, 0}, GR_Point2d(0, 0) + c.motion, r, r);
        double const radians = c.a * M_PI / 180.0;
        ExpectBrushPointNear(outline[0], {-r * std::cos(radians), -r * std::sin(radians)});
        ExpectBrushPointNear(outline[2], {r * std::cos(radians), r * std::sin(radians)});
    }
}

// Size 4 and ratio 4 give an oval reaching 4 along the motion and 4 / 4 = 1 across it. No point
// may lie further than 1 from the line, and the four points where the sides begin and end must be
// present.
TEST(BrushShapes, an_oval_along_the_motion_touches_the_segment_at_its_narrow_sides)
{
    std::vector<GR_Point2d> const outline = GR_OvalShapeBuilder::Outline({0, 0}, {10, 0}, 4, 4, 0, 4);
    for (GR_Point2d const& p : outline)
        EXPECT_LE(std::abs(p.y), 1.0 + 1e-9);
    auto const has = [&](GR_Point2d const& q) {
        return std::any_of(outline.begin(), outline.end(),
                           [&](GR_Point2d const& p) { return (p - q).GetLength() < 1e-9; });
    };
    EXPECT_TRUE(has({0, 1}));
    EXPECT_TRUE(has({10, 1}));
    EXPECT_TRUE(has({0, -1}));
    EXPECT_TRUE(has({10, -1}));
}

// The first call sets the table to 45 and 4, so the count read after it does not depend on what
// earlier tests left behind. Other end points and sizes reuse the table.
TEST(BrushShapes, oval_shapes_share_one_table_rebuilt_only_when_angle_or_ratio_change)
{
    GR_OvalShapeBuilder::Outline({0, 0}, {5, 5}, 1, 2, 45, 4);
    unsigned const start = GR_OvalShapeBuilder::TableBuildCount();
    GR_OvalShapeBuilder::Outline({0, 0}, {5, 5}, 1, 2, 45, 4);
    GR_OvalShapeBuilder::Outline({5, 5}, {9, 1}, 2, 3, 45, 4);
    EXPECT_EQ(GR_OvalShapeBuilder::TableBuildCount(), start);
    // There is one table and not one for each angle, so going back to 45 after 135 builds it
    // again. With the change of ratio to 2 that makes three builds.
    GR_OvalShapeBuilder::Outline({0, 0}, {5, 5}, 1, 2, 135, 4);
    GR_OvalShapeBuilder::Outline({0, 0}, {5, 5}, 1, 2, 45, 4);
    GR_OvalShapeBuilder::Outline({0, 0}, {5, 5}, 1, 2, 45, 2);
    EXPECT_EQ(GR_OvalShapeBuilder::TableBuildCount(), start + 3);
}

TEST(BrushShapes, a_segment_draws_one_fan_and_its_centre_line)
{
    struct Case
    {
        CPenStyle::PenStyleEnum shape;
        // An upper bound for the fan: 28 tip points and four joins for discs and ovals, six points
        // for the square and four for the nib.
        std::size_t fanVertices;
        float lineWidth;
    };
    Case const cases[] = {{CPenStyle::kDefaultDisc, 32, 1.0f},
                          {CPenStyle::kOval45, 32, 1.0f},
                          {CPenStyle::kSquare, 6, 2.0f},
                          {CPenStyle::kLine90, 4, 2.0f}};
    for (Case const& c : cases) {
        // Declared before ops, which holds its address, so the canvas is destroyed after it.
        RecordingCanvas canvas;
        CGraphicOps ops(nullptr);
        ops.SetVisualCanvas(&canvas);
        GR_ShapeBuilderList::Instance()->GetShape(c.shape)->draw(ops, {0, 0}, {30, 10}, 2, 3);
        // The fan comes first and the centre line second, so the line is drawn over the filled
        // shape.
        ASSERT_EQ(canvas.primitives.size(), 2u) << c.shape;
        EXPECT_EQ(canvas.primitives[0].kind, "fan");
        EXPECT_LE(canvas.primitives[0].vertices.size(), c.fanVertices) << c.shape;
        EXPECT_GE(canvas.primitives[0].vertices.size(), 4u);
        EXPECT_EQ(canvas.primitives[1].kind, "lines");
        EXPECT_EQ(canvas.primitives[1].lineWidth, c.lineWidth) << c.shape;
        ASSERT_EQ(canvas.primitives[1].vertices.size(), 2u);
        EXPECT_EQ(canvas.primitives[1].vertices[1].x, 30.0f);
        // Drawing must not leave a primitive open, or the next one drawn would find the builder
        // still recording.
        EXPECT_FALSE(canvas.Builder().IsRecording());
    }
    // With no canvas attached there is nothing to build on, and the builder returns null.
    CGraphicOps bare(nullptr);
    EXPECT_EQ(GR_DefaultShapeBuilder().getCanvasObj(bare, {0, 0}, {1, 1}, 1, 1, 0, 1), nullptr);
}

// Previews in a 40 x 40 image: the outer shape in red, the inner (inset by
// half the extent) in blue.
class Preview : public ::testing::Test
{
protected:
    // Paints on the first call only; later calls read the same image and ignore their shape. A
    // test must therefore keep to one shape. Each test gets a new fixture, so its image starts out
    // null.
    QRgb Paint(CPenStyle::PenStyleEnum shape, int x, int y)
    {
        if (image.isNull()) {
            image = QImage(40, 40, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setPen(Qt::green);
            UT_Rect rect(0, 0, 40, 40);
            GR_ShapeBuilderList::Instance()->GetShape(shape)->drawPreview(painter, rect, 0x0000FF, 0xFF0000,
                                                                          0.5f, 0.0f);
            // The preview has to give the painter back as it got it: the green pen is still set
            // and no brush is left behind.
            EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
            EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
        }
        // The mask drops the alpha byte, so pixels compare equal to the plain colour constants.
        return image.pixel(x, y) & 0xFFFFFF;
    }
    QImage image;
};

constexpr QRgb kBrushRed = 0xFF0000;
constexpr QRgb kBrushBlue = 0x0000FF;
constexpr QRgb kWhite = 0xFFFFFF;

// The point (20, 4) is 16 above the centre, within the outer radius of 20 but outside the inner
// circle. The corner point (1, 1) is about 27 away and stays white.
TEST_F(Preview, the_disc_shows_two_circles_outer_first)
{
    EXPECT_EQ(Paint(CPenStyle::kDefaultDisc, 20, 20), kBrushBlue);
    EXPECT_EQ(Paint(CPenStyle::kDefaultDisc, 20, 4), kBrushRed);
    EXPECT_EQ(Paint(CPenStyle::kDefaultDisc, 1, 1), kWhite);
}

// The point (2, 2) would stay white under a disc, so red there tells the square from it.
TEST_F(Preview, the_square_fills_its_corners)
{
    EXPECT_EQ(Paint(CPenStyle::kSquare, 20, 20), kBrushBlue);
    EXPECT_EQ(Paint(CPenStyle::kSquare, 2, 2), kBrushRed);
}

TEST_F(Preview, an_upright_oval_is_turned_counterclockwise_about_its_centre)
{
    // Height 40 / ratio 4 = 10: a flat oval turned by 90 degrees stands up.
    EXPECT_EQ(Paint(CPenStyle::kOval90, 20, 5), kBrushRed);
    EXPECT_EQ(Paint(CPenStyle::kOval90, 5, 20), kWhite);
}

// The nib at angle 0 lies along y = 20. Its inner part covers the middle, so red shows towards the
// ends, and 15 above the line nothing is painted.
TEST_F(Preview, a_flat_nib_is_a_line_through_the_centre)
{
    EXPECT_EQ(Paint(CPenStyle::kLine0, 3, 20), kBrushRed);
    EXPECT_EQ(Paint(CPenStyle::kLine0, 20, 20), kBrushBlue);
    EXPECT_EQ(Paint(CPenStyle::kLine0, 20, 5), kWhite);
}

} // namespace
