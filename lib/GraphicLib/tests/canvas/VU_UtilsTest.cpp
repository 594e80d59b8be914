/*
 * Calls helpers that build circles, boxes, markers and lines, and compares the primitives a
 * recording canvas received with expected points, counts and colours. The fixture attaches the
 * canvas to a graphics object whose view maps one model unit to one pixel, so lengths in the tests
 * can be read as either. Recorded primitives pile up, and clearing them lets the next draw be read
 * from index 0. Tests that swap in a local canvas or colour transform put the former one back
 * before the local object goes away.
 */
#include "VU_Utils.h"
#include "CDRect.h"
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "GR_PickingColorTransform.h"
#include "GR_SolidContourData.h"
#include "VU_Circle.h"
#include "VU_Rectangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using canvastest::RecordingCanvas;

namespace {

// A canvas that fills paths itself and remembers its path calls.
class UtilsPathCanvas : public RecordingCanvas
{
public:
    bool SupportHighLevelContour() const override { return true; }
    void AddEllipseImpl(VS_Vector const& min, VS_Vector const& max) override
    {
        paths.push_back("ellipse");
        corners = {min, max};
    }
    void FillPathImpl() override { paths.push_back("fill"); }
    void StrokePathImpl() override { paths.push_back("stroke"); }
    void FillAndStrokePathImpl() override { paths.push_back("fill and stroke"); }
    void SetStrokeColorImpl(VS_RGBA const& c) override { strokes.push_back(c); }
    void SetLineWidthImpl(float width) override { widths.push_back(width); }

    std::vector<std::string> paths;
    std::vector<VS_Vector> corners;
    std::vector<VS_RGBA> strokes;
    std::vector<float> widths;
};

VS_Vector const kCentre(10.0f, 20.0f, 0.0f);
VS_Vector const kZ(0.0f, 0.0f, 1.0f);
VS_RGBA const kFill(1, 2, 3, 255);
VS_RGBA const kOutline(4, 5, 6, 255);

class Utilities : public testing::Test
{
protected:
    // One pixel a model unit over a window 200 pixels wide.
    Utilities()
    {
        m_ops.SetVisualCanvas(&m_canvas);
        VS_Matrix m = VS_Matrix::CreateIdentity();
        // The visible range is -1 to 1, so 0.01 makes 200 model units span the 200 pixels: x = 100
        // lands on the right edge.
        m.Scale(0.01f, 0.01f, 1.0f);
        m_ops.SetViewMatrix(m);
    }

    VS_CanvasObjBuilder* Builder() { return &m_canvas.Builder(); }
    std::vector<RecordingCanvas::Primitive> const& Drawn() const { return m_canvas.primitives; }

    RecordingCanvas m_canvas;
    CGraphicOps m_ops{nullptr};
};

void ExpectVectorNear(VS_Vector const& a, VS_Vector const& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

} // namespace

TEST_F(Utilities, a_circle_outline_has_as_many_points_as_its_level_asks_and_closes)
{
    struct Case
    {
        int level;
        std::size_t vertices;
    };
    // The outline has 4 * 2^level segments, with the level held to 2 through 8, and one closing
    // point: level 3 gives 32 + 1, -3 counts as 2 and gives 16 + 1, 20 counts as 8 and gives 1024
    // + 1.
    Case const cases[] = {{-3, 17}, {0, 17}, {2, 17}, {3, 33}, {7, 513}, {8, 1025}, {20, 1025}};
    for (Case const& c : cases) {
        m_canvas.primitives.clear();
        VU_Circle().Build(Builder(), kCentre, kZ, 5.0, c.level);
        ASSERT_EQ(Drawn().size(), 1u);
        std::vector<VS_Vector> const& v = Drawn()[0].vertices;
        EXPECT_EQ(Drawn()[0].kind, "polyline");
        EXPECT_EQ(v.size(), c.vertices) << c.level;
        EXPECT_EQ(v.front(), v.back());
        ExpectVectorNear(v.front(), VS_Vector(15.0f, 20.0f, 0.0f));
    }
}

TEST_F(Utilities, the_axis_chooses_the_plane_of_a_circle)
{
    struct Case
    {
        VS_Vector axis;
        VS_Vector atZero, atQuarter; // offsets at 0 and 90 degrees
    };
    // The angle starts on the axis that follows the given one in the cycle x, y, z and turns
    // towards the next: about y, 0 degrees points along z and 90 degrees along x.
    Case const cases[] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                          {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                          {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};
    for (Case const& c : cases) {
        m_canvas.primitives.clear();
        VU_Circle().Build(Builder(), VS_Vector(), c.axis, 2.0, 2);
        std::vector<VS_Vector> const& v = Drawn()[0].vertices;
        ExpectVectorNear(v[0], c.atZero * 2.0f);
        ExpectVectorNear(v[4], c.atQuarter * 2.0f); // 16 points: the fifth is a quarter turn
    }
}

TEST_F(Utilities, discs_and_rings_share_one_rim_of_four_times_two_to_the_level_points)
{
    VU_Circle circle;
    // Level 0 gives four rim points here, without the minimum of 16 that Build keeps: the fan is
    // the centre, 4 rim points and the first again, 6 in all, and the outline is 4 + 1.
    circle.BuildFilledOutline(Builder(), kCentre, kZ, 5.0, 0, kFill, kOutline);
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(Drawn()[0].kind, "fan");
    EXPECT_EQ(Drawn()[0].vertices.size(), 6u);
    EXPECT_EQ(Drawn()[0].colour, kFill);
    ExpectVectorNear(Drawn()[0].vertices[2], VS_Vector(10.0f, 25.0f, 0.0f)); // 90 degrees
    EXPECT_EQ(Drawn()[1].kind, "polyline");
    EXPECT_EQ(Drawn()[1].vertices.size(), 5u);
    EXPECT_EQ(Drawn()[1].colour, kOutline);

    m_canvas.primitives.clear();
    circle.BuildFilled(Builder(), kCentre, kZ, 5.0, 2);
    ASSERT_EQ(Drawn().size(), 1u);
    std::vector<VS_Vector> const& fan = Drawn()[0].vertices;
    ASSERT_EQ(fan.size(), 18u);
    EXPECT_EQ(fan.front(), kCentre);
    EXPECT_EQ(fan.back(), fan[1]) << "the last triangle joins the last rim point to the first";

    m_canvas.primitives.clear();
    // Each of the 8 rim points at level 1 gives an outer and an inner vertex, and the first pair
    // repeats to close the ring: 8 * 2 + 2 = 18. A width of 2 puts them at radius 6 and 4.
    circle.BuildThick(Builder(), kCentre, kZ, 5.0, 1, 2.0f);
    ASSERT_EQ(Drawn().size(), 1u);
    std::vector<VS_Vector> const& strip = Drawn()[0].vertices;
    ASSERT_EQ(strip.size(), 18u);
    EXPECT_EQ(strip[16], strip[0]);
    EXPECT_EQ(strip[17], strip[1]);
    ExpectVectorNear(strip[0], VS_Vector(16.0f, 20.0f, 0.0f));
    ExpectVectorNear(strip[1], VS_Vector(14.0f, 20.0f, 0.0f));

    // A negative level has no rim; a huge one is held to a bounded rim.
    m_canvas.primitives.clear();
    circle.BuildFilled(Builder(), kCentre, kZ, 5.0, -1);
    EXPECT_TRUE(Drawn().empty());
    // 4096 is 2^12, so the rim stops growing at level 12.
    circle.BuildFilled(Builder(), kCentre, kZ, 5.0, 40);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].vertices.size(), 4u * 4096u + 2u);
}

TEST_F(Utilities, a_box_frame_has_a_hole_unless_its_border_is_wider_than_half_a_side)
{
    struct Case
    {
        float width, height, thickness;
        // Ten vertices are four inner and outer corner pairs plus the first pair again; four are a
        // solid box. With sides 20 and 10, thickness 10 compares 5 with 5 and keeps the hole,
        // while 12 compares 6 with 5 and loses it.
        std::size_t vertices;
    };
    // Half the thickness against half the sides: equal still leaves a frame.
    Case const cases[] = {{20, 10, 10, 10}, {20, 10, 12, 4}, {10, 20, 12, 4}, {20, 10, 2, 10}};
    for (Case const& c : cases) {
        m_canvas.primitives.clear();
        VU_Rectangle().BuildThickZ(Builder(), VS_Vector(0, 0, 3), c.width, c.height, c.thickness);
        ASSERT_EQ(Drawn().size(), 1u);
        EXPECT_EQ(Drawn()[0].kind, "strip");
        EXPECT_EQ(Drawn()[0].vertices.size(), c.vertices) << c.thickness;
        for (VS_Vector const& v : Drawn()[0].vertices)
            EXPECT_EQ(v.z, 3.0f);
    }
    // Taken from the last case, 20 by 10 with a border of 2 that straddles the edge: the corner
    // (-10, -5) gives an inner point at (-9, -4) and an outer one at (-11, -6). It must be read
    // before the clear below, which destroys this vector.
    std::vector<VS_Vector> const& frame = Drawn()[0].vertices;
    EXPECT_EQ(frame[0], VS_Vector(-9, -4, 3));
    EXPECT_EQ(frame[1], VS_Vector(-11, -6, 3));
    EXPECT_EQ(frame[8], frame[0]);

    m_canvas.primitives.clear();
    VU_Rectangle().BuildFilledBoxZ(Builder(), VS_Vector(1, 1, 2), 4, 2);
    std::vector<VS_Vector> const box = {{-1, 0, 2}, {3, 0, 2}, {-1, 2, 2}, {3, 2, 2}};
    EXPECT_EQ(Drawn()[0].vertices, box);
}

TEST_F(Utilities, screen_sizes_become_world_sizes_through_the_view)
{
    VS_Vector v;
    VU_Utils::ScreenSizeToWorld(m_ops, VS_Vector(5, 5, 0), 3, 4, v);
    ExpectVectorNear(v, VS_Vector(3, -4, 0)); // device y grows downward
    // The size is shared evenly between x and y and cut to whole pixels. For 1 the share is 0.71,
    // which becomes 0; for 10 it is 7.07, which becomes 7 and gives a length of 7 * sqrt(2).
    EXPECT_EQ(VU_Utils::ScreenSizeToWorld(m_ops, 1.0), 0.0) << "below the square root of 2";
    EXPECT_NEAR(VU_Utils::ScreenSizeToWorld(m_ops, 10.0), 7.0 * std::sqrt(2.0), 1e-4);
}

TEST_F(Utilities, a_handle_box_reaches_the_pixels_along_the_axes_on_screen)
{
    VS_Matrix const identity = VS_Matrix::CreateIdentity();
    CDRect rect;
    VU_Utils::SetBBoxFromPoint(identity, identity, m_ops, VS_Vector(10, 20, 0), rect, 4.0);
    EXPECT_NEAR(rect.left, 6.0, 1e-3);
    EXPECT_NEAR(rect.right, 14.0, 1e-3);
    // The box keeps y upward, so top, 20 + 4, is the larger value and bottom, 20 - 4, the smaller.
    EXPECT_NEAR(rect.top, 24.0, 1e-3);
    EXPECT_NEAR(rect.bottom, 16.0, 1e-3);
}

TEST_F(Utilities, a_transformed_box_reports_the_depth_of_its_first_corner)
{
    VS_Matrix m = VS_Matrix::CreateIdentity();
    m[2] = 1.0f; // z follows x
    m[6] = 2.0f; // and y
    double depth = 0.0;
    GR_Box2d box;
    box.AddClosed(GR_Point2d(1, 1));
    box.AddClosed(GR_Point2d(3, 5));
    GR_Box2d const out = VU_Utils::TransformBox(box, m, depth, 0.5);
    // The corner (1, 1) gives 0.5 + 1 * 1 + 2 * 1 = 3.5; the far corner (3, 5) would give 13.5.
    EXPECT_DOUBLE_EQ(depth, 0.5 + 1.0 + 2.0);
    EXPECT_EQ(out.GetMin(), GR_Point2d(1, 1));
    EXPECT_EQ(out.GetMax(), GR_Point2d(3, 5));
}

TEST_F(Utilities, circles_draw_nothing_without_fill_or_outline_and_paths_where_the_canvas_fills_them)
{
    CDRect const rect(0, 0, 10, 20);
    VU_Utils::DrawCircle(m_ops, &m_canvas, rect, false, kFill, false, kOutline, 0.0f, 8);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(m_canvas.calls.empty());

    // Eight segments fill as 8 - 2 = 6 triangles, 18 vertices without a centre point, and the
    // outline is 8 points and the closing one. Its first point is the centre (5, 10) moved by the
    // x radius of 5.
    VU_Utils::DrawCircle(m_ops, &m_canvas, rect, true, kFill, true, kOutline, 0.0f, 8);
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(Drawn()[0].kind, "triangles");
    EXPECT_EQ(Drawn()[0].vertices.size(), 18u);
    EXPECT_EQ(Drawn()[0].colour, kFill);
    EXPECT_EQ(Drawn()[1].vertices.size(), 9u);
    EXPECT_EQ(Drawn()[1].colour, kOutline);
    ExpectVectorNear(Drawn()[1].vertices[0], VS_Vector(10, 10, 0));

    UtilsPathCanvas paths;
    m_ops.SetVisualCanvas(&paths);
    // The argument 2.0f is the depth given to both corners, not a line width; the recorded widths
    // stay 1. The outline-only call sets no fill colour, so the two calls record one fill.
    VU_Utils::DrawCircle(m_ops, &paths, rect, false, kFill, true, kOutline, 2.0f, 8);
    VU_Utils::DrawCircle(m_ops, &paths, rect, true, kFill, true, kOutline, 2.0f, 8);
    EXPECT_EQ(paths.paths, (std::vector<std::string>{"ellipse", "stroke", "ellipse", "fill and stroke"}));
    EXPECT_EQ(paths.widths, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(paths.corners, (std::vector<VS_Vector>{{0, 0, 2}, {10, 20, 2}}));
    EXPECT_EQ(paths.fills, std::vector<VS_RGBA>{kFill});
    // The local canvas is destroyed at the end of the test, before m_ops, which must not keep
    // pointing to it.
    m_ops.SetVisualCanvas(&m_canvas);
}

TEST_F(Utilities, in_drawing_picking_rectangles_take_the_open_pickable_code)
{
    GR_PickingColorTransform picking;
    m_ops.SetColorTransform(&picking);
    m_ops.m_pickingMode = 2;
    // The drawing has to happen while the pickable is open: its code, 1 for the first one, then
    // replaces both the fill and the outline colour.
    auto context = picking.BeginPickableObj(new GR_SolidContourData(nullptr, nullptr));
    VU_Utils::DrawRectangle(m_ops, &m_canvas, CDRect(0, 0, 4, 4), true, kFill, true, kOutline, 2);
    picking.EndPickableObj(context);
    m_ops.m_pickingMode = 0;
    m_ops.SetColorTransform(CGraphicOps::DefaultColorTransform());
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(Drawn()[0].kind, "fan");
    EXPECT_EQ(Drawn()[0].colour, GR_PickingColorTransform::CodeOf(1));
    EXPECT_EQ(Drawn()[1].kind, "polyline");
    EXPECT_EQ(Drawn()[1].vertices.size(), 5u);
    EXPECT_EQ(Drawn()[1].colour, GR_PickingColorTransform::CodeOf(1));
    EXPECT_EQ(Drawn()[1].lineWidth, 2.0f);
}

TEST_F(Utilities, fixed_size_markers_are_drawn_in_device_pixels_and_the_model_matrix_comes_back)
{
    VS_Matrix model = VS_Matrix::CreateIdentity();
    model.Translate(5.0f, 0.0f, 0.0f);
    m_ops.SetModelMatrix(model);
    VS_Vector device;
    // World x is 15 because the model matrix moves the point at 10 by 5. A marker of size 8
    // reaches 4 pixels to each side of this device position.
    m_ops.WorldToDevice(VS_Vector(15, 20, 0), device);

    VU_Utils::DrawFixedSizeFilledSquare(m_ops, VS_Vector(10, 20, 0), 0.0, kOutline, kFill, 8.0);
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(Drawn()[0].colour, kFill);
    EXPECT_EQ(Drawn()[1].colour, kOutline);
    ExpectVectorNear(Drawn()[0].vertices[0], VS_Vector(device.x - 4, device.y - 4, 0));
    ExpectVectorNear(Drawn()[0].vertices[2], VS_Vector(device.x + 4, device.y + 4, 0));
    EXPECT_EQ(Drawn()[0].model, m_ops.GetInvMatrix()) << "device coordinates, not turned";
    EXPECT_EQ(m_ops.GetModelMatrix(), model);
    EXPECT_EQ(m_canvas.Model(), model);

    // Turned by 90 degrees about the point: the marker's corners stay on the point's square.
    m_canvas.primitives.clear();
    VU_Utils::DrawFixedSizeFilledSquare(m_ops, VS_Vector(10, 20, 0), 90.0, kOutline, kFill, 8.0);
    ASSERT_EQ(Drawn().size(), 2u);
    // The recorded model matrix holds the turn, so it is applied to the device corner first. Which
    // corner lands where is left open, hence the absolute distances from (15, 20).
    VS_Vector const turned = Drawn()[0].model.TransformVector(Drawn()[0].vertices[0]);
    EXPECT_NEAR(std::fabs(turned.x - 15.0f), 4.0f, 1e-3);
    EXPECT_NEAR(std::fabs(turned.y - 20.0f), 4.0f, 1e-3);

    m_canvas.primitives.clear();
    VU_Utils::DrawFixedSizeFilledCircle(m_ops, VS_Vector(10, 20, 0), kOutline, kFill, 8.0);
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(Drawn()[0].vertices.size(), 18u) << "an octagon";
    EXPECT_EQ(m_canvas.Model(), model);
}

TEST_F(Utilities, the_origin_lines_cross_the_whole_window_and_lines_take_the_transformed_colour)
{
    VU_Utils::DrawOriginMarkers(m_ops, 0xC0C0C0ul);
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(Drawn()[0].colour, VS_RGBA(192, 192, 192, 255));
    ExpectVectorNear(Drawn()[0].vertices[0], VS_Vector(-100, 0, 0));
    ExpectVectorNear(Drawn()[0].vertices[1], VS_Vector(100, 0, 0));
    EXPECT_NEAR(Drawn()[1].vertices[0].x, 0.0f, 1e-3);
    EXPECT_NEAR(std::fabs(Drawn()[1].vertices[0].y - Drawn()[1].vertices[1].y), 200.0f, 1e-3);

    m_canvas.primitives.clear();
    // The low byte is red: 0x0000FF becomes (255, 0, 0). The grey used above has equal bytes and
    // would not show the order.
    VU_Utils::DrawLine(m_ops, &m_canvas, VS_Vector(0, 0, 0), VS_Vector(1, 1, 0), 0x0000FFul);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].colour, VS_RGBA(255, 0, 0, 255));
    EXPECT_EQ(Drawn()[0].vertices.size(), 2u);
}
