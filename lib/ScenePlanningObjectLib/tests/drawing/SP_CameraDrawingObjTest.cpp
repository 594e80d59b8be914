// The camera drawing object: the handle geometry, the box in each view and
// what is drawn in the camera view.

#include "SP_CameraDrawingObj.h"

#include "AS_CameraLevelObj.h"
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "SP_Cube.h"
#include "UT_Point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.141592653589793;

// The camera sits at FB offset 0, so expected depths are plain distances from the camera unless a
// test moves it. The size of 640 by 480 gives the 4 to 3 ratio behind the expected heights.
std::unique_ptr<AS_CameraLevelObj> Camera(double fov)
{
    std::unique_ptr<AS_CameraLevelObj> camera(
        AS_CameraLevelObj::BuildCamera(UT_String("Camera"), 2001, 10, 640, 480));
    camera->SetStaticFOV(true);
    camera->SetStaticAngle(fov);
    camera->SetOffsetFB(0);
    return camera;
}

// At the narrowest and widest angles the handle stands nine tenths of the way to the frame's left
// and right edge. The half width of the frame is 4000 times the tangent of half the angle, so 10
// degrees gives about -315 and 150 degrees about 13435.
TEST(CameraDrawing, the_handle_spans_nine_tenths_of_the_frame_over_the_fields_of_view)
{
    const auto camera = Camera(30);
    SP_CameraDrawingObj drawing(camera.get(), nullptr);
    EXPECT_NEAR(drawing.HandleWorldPosFromFOV(10), -0.9 * 4000 * std::tan(5 * kPi / 180), 1e-9);
    EXPECT_NEAR(drawing.HandleWorldPosFromFOV(150), 0.9 * 4000 * std::tan(75 * kPi / 180), 1e-6);
    // The frustum is as deep as needed for a half width of 400: at 30 degrees that is 400 / tan(15
    // degrees), about 1493.
    EXPECT_NEAR(drawing.CalculateFrustumDepth(0), 400 / std::tan(15 * kPi / 180), 1e-9);
}

// At 90 degrees the half angle is 45 and its tangent 1, so the depth equals the half width of 400.
// The box runs from the camera at z 100 back to -300, and its half height is 400 * 480 / 640 =
// 300.
TEST(CameraDrawing, the_box_is_the_frustum_in_the_camera_view_empty_in_top_and_side_and_kept_elsewhere)
{
    const auto camera = Camera(90);
    camera->SetOffsetFB(100);
    SP_CameraDrawingObj drawing(camera.get(), nullptr);
    SP_Cube box;
    drawing.GetBoundingCube(box, 0, 1);
    VS_Vector low;
    VS_Vector high;
    box.GetMinCorner(low);
    box.GetMaxCorner(high);
    EXPECT_FLOAT_EQ(high.x, 400.0f);
    EXPECT_FLOAT_EQ(high.y, 300.0f);
    EXPECT_FLOAT_EQ(high.z, 100.0f);
    EXPECT_NEAR(low.z, -300.0f, 1e-3); // 400 / tan(45 degrees) in front
    drawing.GetBoundingCube(box, 0, 4);
    EXPECT_FALSE(box.IsEmpty());
    for (int view : {2, 3}) {
        // Each view starts from a copy of the filled box, so an empty result shows that the call
        // cleared it.
        SP_Cube cube = box;
        drawing.GetBoundingCube(cube, 0, view);
        EXPECT_TRUE(cube.IsEmpty());
    }
}

// The recording canvas keeps the primitives drawn, so tests can check their order, vertices and
// line widths. It is declared before the graphic ops that point to it and is therefore destroyed
// after them.
class CameraView : public testing::Test
{
protected:
    CameraView()
    {
        m_ops.SetVisualCanvas(&m_canvas);
        m_ops.SetRenderMode(false);
    }
    canvastest::RecordingCanvas m_canvas;
    CGraphicOps m_ops{nullptr};
};

TEST_F(CameraView, the_active_current_camera_shows_its_frame_a_red_fill_and_the_handle_within_its_frames)
{
    const auto camera = Camera(90);
    SP_CameraDrawingObj drawing(camera.get(), camera.get());
    drawing.DrawInCameraView(&m_canvas.Builder(), m_ops, 0, true, true, true);
    ASSERT_GE(m_canvas.primitives.size(), 3u);
    const auto& frame = m_canvas.primitives[0];
    EXPECT_EQ(frame.kind, "polyline");
    // Five vertices make a closed rectangle, with the first corner repeated at the end. Its half
    // width is 4000 * tan(45 degrees) = 4000, and its half height three quarters of that.
    ASSERT_EQ(frame.vertices.size(), 5u);
    EXPECT_NEAR(frame.vertices[0].x, 4000.0f, 1e-2);
    EXPECT_NEAR(frame.vertices[0].y, 3000.0f, 1e-2);
    EXPECT_FLOAT_EQ(frame.vertices[0].z, -3999.0f);
    EXPECT_EQ(frame.lineWidth, 4.0f);
    EXPECT_EQ(m_canvas.primitives[1].kind, "strip");
    EXPECT_EQ(m_canvas.primitives[1].colour.a, 32);

    // Outside its frames a keyframed field of view has no handle.
    camera->SetStaticFOV(false);
    m_canvas.primitives.clear();
    // The camera covers frames 0 to 9, so frame 50 lies outside. Only the frame outline and the
    // fill remain.
    drawing.DrawInCameraView(&m_canvas.Builder(), m_ops, 50, true, true, true);
    EXPECT_EQ(m_canvas.primitives.size(), 2u);
}

TEST_F(CameraView, another_camera_behind_the_active_one_is_a_point_with_its_frustum_when_current)
{
    const auto active = Camera(90);
    const auto other = Camera(90);
    other->SetOffsetFB(-50);
    SP_CameraDrawingObj drawing(other.get(), active.get());
    // A point only (the recording canvas keeps no points).
    drawing.DrawInCameraView(&m_canvas.Builder(), m_ops, 0, false, false, true);
    EXPECT_TRUE(m_canvas.primitives.empty());
    // The far rectangle 400 / tan(45 degrees) in front and the two sides.
    drawing.DrawInCameraView(&m_canvas.Builder(), m_ops, 0, true, false, false);
    ASSERT_EQ(m_canvas.primitives.size(), 3u);
    EXPECT_EQ(m_canvas.primitives[0].vertices.size(), 5u);
    // The camera stands at -50 and its far rectangle 400 in front of it, towards negative z, hence
    // -450.
    EXPECT_NEAR(m_canvas.primitives[0].vertices[0].z, -450.0f, 1e-2);
    EXPECT_EQ(m_canvas.primitives[0].lineWidth, 3.0f);
}

TEST_F(CameraView, the_top_view_shows_two_lines_from_the_camera_to_the_window_edges)
{
    // The lines run to the edges of the window, so its size has to be set before drawing.
    m_ops.SetWindowCoord(0, 0, 200, 100);
    const auto camera = Camera(90);
    SP_CameraDrawingObj drawing(camera.get(), nullptr);
    drawing.DrawInTopView(&m_canvas.Builder(), m_ops, 0);
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    const auto& lines = m_canvas.primitives[0].vertices;
    // One polyline forms both lines: an edge, the camera in the middle and the other edge.
    ASSERT_EQ(lines.size(), 3u);
    // A quarter turn each side of the axis: the ends are mirror images.
    EXPECT_NEAR(lines[1].x, 0.0f, 1e-4);
    EXPECT_NEAR(lines[0].x, -lines[2].x, 1e-4);
    EXPECT_NEAR(lines[0].y, lines[2].y, 1e-4);
    EXPECT_GT(lines[0].y, lines[1].y);
}

// Positions past the ends are held at 10 and 150 degrees. The middle of the 200 pixel wide window
// lies halfway between them, which gives (10 + 150) / 2 = 80.
TEST_F(CameraView, dragging_the_handle_beyond_either_end_gives_the_extreme_fields_of_view)
{
    m_ops.SetWindowCoord(0, 0, 200, 100);
    const auto camera = Camera(90);
    SP_CameraDrawingObj drawing(camera.get(), camera.get());
    UT_Point far(1000000, 0);
    UT_Point near(-1000000, 0);
    UT_Point middle(100, 0);
    EXPECT_DOUBLE_EQ(drawing.FOVFromHandleScreenPos(&m_ops, 90, &far), 150.0);
    EXPECT_DOUBLE_EQ(drawing.FOVFromHandleScreenPos(&m_ops, 90, &near), 10.0);
    EXPECT_NEAR(drawing.FOVFromHandleScreenPos(&m_ops, 90, &middle), 80.0, 1e-3);
}

} // namespace
