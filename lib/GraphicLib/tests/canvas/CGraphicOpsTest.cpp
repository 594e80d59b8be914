/*
 * Checks how CGraphicOps converts points, lengths, boxes and transforms between model, world and
 * device space, mostly without a canvas. Many expected values rest on the default window, where
 * one world unit is 100 pixels and device y grows downwards. Other tests cover the matrices that
 * are computed on demand and marked stale by the setters, and what an attached RecordingCanvas
 * receives.
 */
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "GR_Matrix2x3.h"
#include "GR_ViewGeometry.h"

#include <gtest/gtest.h>

using canvastest::RecordingCanvas;

namespace {

GR_Point2d WorldToDevice(CGraphicOps const& ops, double x, double y)
{
    GR_Point2d out;
    ops.WorldToDevice(GR_Point2d(x, y), out);
    return out;
}

// The default tolerance leaves room for the rounding of matrices built from floats.
void ExpectOpsPointNear(GR_Point2d const& actual, double x, double y, double tolerance = 1e-3)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

VS_Matrix Scaled(float sx, float sy)
{
    VS_Matrix m;
    m.ScaleMatrix(sx, sy, 1.0f);
    return m;
}

// A perspective camera looking down -z from z = 2 onto the world plane.
VS_Matrix Perspective()
{
    VS_Matrix projection;
    projection.FrustumMatrix(-1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 10.0f);
    return projection;
}

VS_Matrix EyeAt(float z)
{
    // Moving the world by -z is the same as placing the eye at z.
    VS_Matrix view;
    view.TranslateMatrix(0.0f, 0.0f, -z);
    return view;
}

class FakeView : public GR_ViewGeometry
{
public:
    // Differs from the 0 that a context without a view reports, so the test can tell that the view
    // was asked.
    int GetViewType() const override { return 3; }
    // Zoomed in twice and panned right by half the view.
    VS_Matrix GetGrabberMatrix() const override
    {
        // Together these map a coordinate v to 2 * v + 0.5 in x, the offset not being scaled.
        VS_Matrix m;
        m.ScaleMatrix(2.0f, 2.0f, 1.0f);
        m.Translate(0.5f, 0.0f, 0.0f);
        return m;
    }
};

} // namespace

TEST(GraphicOps, a_new_context_maps_its_default_window_with_identity_matrices)
{
    CGraphicOps ops(nullptr);
    ExpectOpsPointNear(WorldToDevice(ops, 0, 0), 0, 0);
    ExpectOpsPointNear(WorldToDevice(ops, 1, 1), 100, -100);
    EXPECT_EQ(ops.CurrentViewType(), 0);
    EXPECT_DOUBLE_EQ(ops.GetDiscretizationScale(), 4.0);
}

TEST(GraphicOps, a_window_maps_the_normalised_corners_to_its_corners)
{
    CGraphicOps ops(nullptr);
    ops.SetWindowCoord(0, 0, 640, 480);
    // The normalised range -1 to 1 spans the window and y is flipped, so (-1, 1) is the top left
    // corner. Going back, pixel (320, 0) is the middle of the top edge: x = 320 / 640 * 2 - 1 = 0
    // and y = 1.
    ExpectOpsPointNear(WorldToDevice(ops, -1, 1), 0, 0);
    ExpectOpsPointNear(WorldToDevice(ops, 1, -1), 640, 480);
    GR_Point2d world;
    ops.DeviceToWorld(UT_Point(320, 0), world);
    ExpectOpsPointNear(world, 0, 1);
}

TEST(GraphicOps, each_setter_marks_stale_only_what_depends_on_it)
{
    CGraphicOps ops(nullptr);
    // These two calls bring everything up to date, which gives a baseline of 0. The exact
    // comparisons below then show which bits one setter adds.
    ops.GetDeviceToModelMatrix();
    ops.GetDiscretizationScale();
    EXPECT_EQ(ops.GetStaleBits(), 0);

    ops.SetModelMatrix(Scaled(2, 2));
    EXPECT_EQ(ops.GetStaleBits(), 0xE4);
    ExpectOpsPointNear(WorldToDevice(ops, 1, 1), 100, -100);
    EXPECT_EQ(ops.GetStaleBits(), 0xE4) << "the world-to-device matrix stayed valid";

    // Stale bits pile up until the values are asked for, so they are cleared again before the next
    // setter. Otherwise the bits left by the model matrix would mix into the result.
    ops.GetDeviceToModelMatrix();
    ops.GetDiscretizationScale();
    ops.SetViewMatrix(EyeAt(0));
    EXPECT_EQ(ops.GetStaleBits(), 0xF8);
    ops.SetProjectionMatrix(VS_Matrix());
    // The bits were not cleared after the view matrix was set, so this shows that the projection
    // adds none beyond the same 0xF8.
    EXPECT_EQ(ops.GetStaleBits(), 0xF8);

    ops.GetDeviceToModelMatrix();
    ops.GetDiscretizationScale();
    ops.SetWindowCoord(0, 0, 10, 10);
    EXPECT_EQ(ops.GetStaleBits(), 0xFB);
}

TEST(GraphicOps, model_points_and_lengths_follow_the_model_matrix)
{
    CGraphicOps ops(nullptr);
    // At this scale one model unit is 0.01 * 100 = 1 pixel, so model and device numbers agree
    // except for the sign of y.
    ops.SetModelMatrix(Scaled(0.01f, 0.01f));
    GR_Point2d device;
    ops.ModelToDevice(GR_Point2d(50, 50), device);
    ExpectOpsPointNear(device, 50, -50);
    UT_Point pixel;
    ops.ModelToDevice(GR_Point2d(50.4, 49.6), pixel);
    // Pixels are rounded to the nearest: 50.4 becomes 50 and -49.6 becomes -50, where cutting off
    // the fraction would give -49.
    EXPECT_EQ(pixel, UT_Point(50, -50));
    EXPECT_NEAR(ops.ModelToDevice(10.0), 10.0, 1e-4);
    EXPECT_NEAR(ops.DeviceToModel(10.0), 10.0, 1e-3);
    EXPECT_NEAR(ops.DeviceToWorld(10.0), 0.1, 1e-6);
    EXPECT_NEAR(ops.GetDiscretizationScale(), 1.25, 1e-6);

    GR_Point2d model;
    ops.DeviceToModel(GR_Point2d(50, -50), model);
    ExpectOpsPointNear(model, 50, 50);
    GR_Vector2d vector;
    ops.DeviceToModel(GR_Vector2d(10, 0), vector);
    EXPECT_NEAR(vector.x, 10, 1e-3);
    EXPECT_NEAR(vector.y, 0, 1e-3);

    GR_Box2d box;
    box.AddClosed(GR_Point2d(-100, 0));
    box.AddClosed(GR_Point2d(100, 50));
    GR_Box2d onDevice;
    ops.ModelToDevice(box, onDevice);
    // The flip of y turns the model range 0 to 50 into -50 to 0, so the lower model edge becomes
    // the device maximum and the corners have to be sorted again.
    ExpectOpsPointNear(onDevice.GetMin(), -100, -50);
    ExpectOpsPointNear(onDevice.GetMax(), 100, 0);
}

TEST(GraphicOps, a_pixel_maps_to_the_model_plane_under_a_perspective_camera)
{
    CGraphicOps ops(nullptr);
    ops.SetWindowCoord(0, 0, 200, 200);
    ops.SetProjectionMatrix(Perspective());
    ops.SetViewMatrix(EyeAt(2));
    ops.SetModelMatrix(Scaled(0.5f, 0.5f));
    // A device point has no depth, so the way back has to meet the model plane again, also away
    // from the centre of the view.
    for (GR_Point2d const& p : {GR_Point2d(0, 0), GR_Point2d(1, 1), GR_Point2d(-1.5, 0.5)}) {
        UT_Point pixel;
        GR_Point2d device, back;
        ops.ModelToDevice(p, device);
        ops.DeviceToModel(device, back);
        ExpectOpsPointNear(back, p.x, p.y);
        ops.ModelToDevice(p, pixel);
        ops.DeviceToModel(pixel, back);
        // Rounding to a pixel costs accuracy. At distance 2 the 200 pixels span 4 world units, so
        // a pixel is 0.02 world or 0.04 model units and half a pixel stays within the tolerance.
        ExpectOpsPointNear(back, p.x, p.y, 0.05);
    }
}

TEST(GraphicOps, a_device_transform_becomes_the_same_transform_in_model_space)
{
    CGraphicOps ops(nullptr);
    ops.SetModelMatrix(Scaled(0.01f, 0.01f));
    GR_Matrix2x3 device = GR_Matrix2x3::CreateTranslate(GR_Vector2d(10, 0));
    GR_Matrix2x3 model;
    ops.DeviceToModel(device, model);
    // The result must act as if the point went to the device, moved there and came back. Ten
    // pixels are ten model units here, so (5, 5) lands on (15, 5).
    GR_Point2d const moved = model.Transform(GR_Point2d(5, 5));
    ExpectOpsPointNear(moved, 15, 5);

    VS_Matrix world;
    world.TranslateMatrix(1.0f, 0.0f, 0.0f);
    VS_Matrix inModel;
    ops.WorldToModel(world, inModel);
    // One world unit is a hundred model units.
    VS_Vector const p = inModel.TransformVector(VS_Vector(0, 0, 0));
    EXPECT_NEAR(p.x, 100.0f, 1e-3);
}

TEST(GraphicOps, transform_model_applies_before_the_current_model)
{
    CGraphicOps ops(nullptr);
    VS_Matrix shift;
    shift.TranslateMatrix(1.0f, 0.0f, 0.0f);
    ops.SetModelMatrix(shift);
    ops.TransformModel(GR_Matrix2x3::CreateScale(GR_Vector2d(2, 2)));
    // The point (1, 1) is scaled to (2, 2) first and then shifted to (3, 2). The opposite order
    // would give (4, 2).
    VS_Vector const p = ops.GetModelMatrix().TransformVector(VS_Vector(1, 1, 0));
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
}

TEST(GraphicOps, the_discretization_scale_never_exceeds_four)
{
    CGraphicOps ops(nullptr);
    ops.SetModelMatrix(Scaled(1000, 1000));
    EXPECT_DOUBLE_EQ(ops.GetDiscretizationScale(), 4.0);
}

TEST(GraphicOps, a_copy_keeps_its_cached_matrices_valid)
{
    CGraphicOps ops(nullptr);
    ops.SetWindowCoord(0, 0, 640, 480);
    ops.SetModelMatrix(Scaled(2, 2));
    // Fills the cache before the copy is made, so that there is a computed matrix to carry over.
    ops.GetDeviceToModelMatrix();
    CGraphicOps copy(ops);
    EXPECT_EQ(copy.GetStaleBits(), ops.GetStaleBits());
    EXPECT_EQ(copy.GetMatrix(), ops.GetMatrix());
    GR_Point2d a, b;
    ops.DeviceToModel(GR_Point2d(10, 20), a);
    copy.DeviceToModel(GR_Point2d(10, 20), b);
    // A tolerance of 0 asks for equal values, not just close ones.
    ExpectOpsPointNear(b, a.x, a.y, 0);
}

TEST(GraphicOps, attaching_a_canvas_gives_it_the_matrices_and_detaching_gives_nothing)
{
    RecordingCanvas canvas;
    CGraphicOps ops(nullptr);
    // Set while no canvas is attached, so the canvas can only have got this matrix from the
    // attaching itself.
    ops.SetModelMatrix(Scaled(2, 2));
    EXPECT_EQ(ops.SetVisualCanvas(&canvas), nullptr);
    VS_Matrix model;
    canvas.Builder().GetModelMatrix(model);
    EXPECT_EQ(model, Scaled(2, 2));
    EXPECT_EQ(ops.GetVisualBuilder(), &canvas.Builder());

    // The call returns the canvas attached before, which was null the first time. The matrix set
    // next must not reach the detached canvas, so it still holds the scale of 2.
    EXPECT_EQ(ops.SetVisualCanvas(nullptr), &canvas);
    ops.SetModelMatrix(Scaled(3, 3));
    canvas.Builder().GetModelMatrix(model);
    EXPECT_EQ(model, Scaled(2, 2));
    EXPECT_EQ(ops.GetVisualBuilder(), nullptr);
}

TEST(GraphicOps, the_unzoomed_device_point_undoes_the_views_pan_and_zoom)
{
    FakeView view;
    CGraphicOps ops(nullptr);
    ops.SetCurrentView(&view);
    EXPECT_EQ(ops.CurrentViewType(), 3);
    GR_Point2d out;
    // Device (100, 0) is normalised (1, 0): (1 - 0.5) / 2.
    ops.DeviceToUnzoomedNormalizedDevice(GR_Point2d(100, 0), out);
    ExpectOpsPointNear(out, 0.25, 0);
}

TEST(GraphicOps, a_packed_colour_ignores_its_high_byte_under_the_default_transform)
{
    CGraphicOps ops(nullptr);
    EXPECT_TRUE(ops.IsDefaultColorTransform());
    // The lowest byte is red: 0xAB302010 splits into 0x10, 0x20 and 0x30. The 0xAB on top is
    // dropped and alpha becomes 255.
    EXPECT_EQ(ops.ApplyColor(0xAB302010ul), VS_RGBA(0x10, 0x20, 0x30, 255));
    EXPECT_EQ(ops.GetPickingTransform(), nullptr);
}
