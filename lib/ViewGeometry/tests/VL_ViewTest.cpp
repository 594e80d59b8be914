/*
 * Tests the view geometries without a real scene: a fake camera access is installed through
 * UT_Link, and tokens stand for the camera and the composition order. The zoom tests follow the
 * step counter, its clamping and the pan that goes with it; the grabber tests push points through
 * the user's matrix; the rest check the projection, view matrix and depth range of the camera,
 * drawing, top and side views. Where pixels matter, a CGraphicOps without a device is given a
 * window and loaded by SetupGraphicOps before points are converted.
 */
#include "CGraphicOps.h"
#include "UT_Coordinate.h"
#include "VL_CameraView.h"
#include "VL_DrawingView.h"
#include "VL_FakeCamera.h"
#include "VL_SideView.h"
#include "VL_TopView.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Stated apart from VL_View::kZoomStepFactor, so a change to that constant makes the zoom tests
// fail.
constexpr double kStep = 4.0 / 3.0;

GR_Point2d WorldToDevice(CGraphicOps const& ops, GR_Point2d const& p)
{
    GR_Point2d out;
    ops.WorldToDevice(p, out);
    return out;
}

// The world point of the z = 0 plane under a device pixel: the device point
// carried back at the depth the plane has there.
GR_Point2d DeviceToWorldPlane(CGraphicOps const& ops, GR_Point2d const& pixel)
{
    // The context's matrix carries world points to pixels, so its inverse carries a pixel back
    // once a depth is chosen.
    VS_Matrix inverse;
    EXPECT_TRUE(inverse.MatrixInverse(ops.GetMatrix()));
    // Depths -1 and 1 are the ends of the line of sight through the pixel; a perspective view
    // needs both, since x and y change along it.
    VS_Vector const nearPoint = inverse.TransformVector(VS_Vector(pixel.x, pixel.y, -1.0f));
    VS_Vector const farPoint = inverse.TransformVector(VS_Vector(pixel.x, pixel.y, 1.0f));
    // The fraction of the way at which z reaches 0. With near z = 3 and far z = -1, t is 3 / 4,
    // and 3 + 0.75 * (-4) = 0. The line must not run parallel to the plane, or the divisor is
    // zero.
    double const t = nearPoint.z / (nearPoint.z - farPoint.z);
    return GR_Point2d(nearPoint.x + t * (farPoint.x - nearPoint.x),
                      nearPoint.y + t * (farPoint.y - nearPoint.y));
}

// The tolerance is absolute for each entry, so it suits matrices whose entries are around 1.
void ExpectMatrixNear(VS_Matrix const& a, VS_Matrix const& b, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "entry " << i;
}

struct ZoomCase
{
    char const* name;
    // Reached by repeated ZoomIn calls, so it cannot be negative.
    int startStep;
    double factor;
    int expectedStep;
};

} // namespace

TEST(VL_ViewZoom, zooming_in_past_the_maximum_step_keeps_the_maximum_factor)
{
    VL_TopView view;
    for (int i = 0; i < 14; ++i)
        view.ZoomIn();
    // Fourteen steps reach the top of the default range exactly: 0.99 * (4/3)^14 is about 55.6.
    double const maximum = view.GetCurrentZoomFactor();
    EXPECT_NEAR(maximum, 0.99 * std::pow(kStep, 14), 1e-9);
    view.ZoomIn();
    EXPECT_EQ(view.GetZoomStep(), 15); // clamped only when next computed
    // Exact equality holds because the clamped step repeats the same multiplications.
    EXPECT_EQ(view.GetCurrentZoomFactor(), maximum);
    EXPECT_EQ(view.GetZoomStep(), 14);

    // From 14 this counts down to -26; reading the factor clamps it to -14.
    for (int i = 0; i < 40; ++i)
        view.ZoomOut();
    EXPECT_NEAR(view.GetCurrentZoomFactor(), 0.99 * std::pow(0.75, 14), 1e-12);
    view.ResetZoom();
    EXPECT_DOUBLE_EQ(view.GetCurrentZoomFactor(), 0.99);
}

TEST(VL_ViewZoom, zooming_by_a_factor_moves_whole_steps)
{
    // The rows on either side of one step are 1.3, below 4/3, and 0.76, whose inverse 1.316 is
    // below it too. A half becomes 2 and takes two steps off, from 1 to -1. Zero becomes an
    // infinite inverse, which division never reduces, so only the step limit ends that loop.
    ZoomCase const cases[] = {
        {"one returns to the base zoom", 5, 1.0, 0},
        {"a factor below one step changes nothing", 3, 1.3, 3},
        {"a reduction below one step changes nothing", 3, 0.76, 3},
        {"two adds two steps", 0, 2.0, 2},
        {"a half removes two steps", 1, 0.5, -1},
        {"a huge factor stops at the maximum", 0, 1e30, 14},
        {"an infinite factor stops at the maximum", 0, std::numeric_limits<double>::infinity(), 14},
        {"a factor of zero stops at the minimum", 0, 0.0, -14},
    };
    for (ZoomCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each row, since ZoomByFactor counts from the current step.
        VL_SideView view;
        for (int i = 0; i < c.startStep; ++i)
            view.ZoomIn();
        view.ZoomByFactor(c.factor);
        // The step can be read directly because ZoomByFactor ends by clamping it.
        EXPECT_EQ(view.GetZoomStep(), c.expectedStep);
    }
}

TEST(VL_ViewZoom, the_drawing_view_zooms_in_its_own_range_until_the_view_points_are_switched)
{
    VL_DrawingView view;
    EXPECT_EQ(view.GetWorldSize(), static_cast<int>(UT_COORDINATE_WORLD_SIZE));
    // The drawing view's first view point has a base of 0.94 and steps from -7 to 17; 30 steps in
    // stop at 17, and 60 out from there stop at -7.
    for (int i = 0; i < 30; ++i)
        view.ZoomIn();
    EXPECT_NEAR(view.GetCurrentZoomFactor(), 0.94 * std::pow(kStep, 17), 1e-9);
    for (int i = 0; i < 60; ++i)
        view.ZoomOut();
    EXPECT_NEAR(view.GetCurrentZoomFactor(), 0.94 * std::pow(0.75, 7), 1e-12);

    view.SetViewOffset(0.25, -0.5);
    view.SwitchViews();
    // The second view point has its own pan, base zoom and range, so nothing set on the first
    // shows here.
    EXPECT_EQ(view.GetViewOffset(), GR_Point2d(0.0, 0.0));
    EXPECT_DOUBLE_EQ(view.GetCurrentZoomFactor(), 0.99);
    for (int i = 0; i < 30; ++i)
        view.ZoomIn();
    EXPECT_NEAR(view.GetCurrentZoomFactor(), 0.99 * std::pow(kStep, 14), 1e-9);

    // The first view point comes back whole.
    view.SwitchViews();
    EXPECT_EQ(view.GetViewOffset(), GR_Point2d(0.25, -0.5));
    // The step comes back as -7, not -43, because reading the factor before the switch wrote the
    // clamped value.
    EXPECT_EQ(view.GetZoomStep(), -7);
    VL_DrawingView copy(view);
    EXPECT_EQ(copy.GetZoomStep(), -7);
    // A copy takes both view points; the one out of use still holds the 14 it was clamped to.
    EXPECT_EQ(copy.GetOtherViewPoint().zoomStep, 14);
}

// Zooming about a pixel keeps the world point under it, in every geometry.
TEST(VL_ViewZoom, zooming_about_a_point_keeps_the_world_point_under_it)
{
    FakeCameraAccess access;
    // Puts the eye in front of the z = 0 plane on which the world point is measured.
    access.z = 2000.0;
    // Declared after the access it points to, so the link is taken down before the access is
    // destroyed.
    UT_Link<VL_CameraAccess>::Scope installed(&access);
    FakeToken cameraToken;

    VL_DrawingView drawing;
    drawing.SetRotation(30.0);
    VL_CameraView camera;
    camera.SetCamera(AsCamera(cameraToken));
    camera.SetTargetAspectRatio(4.0 / 3.0);
    VL_TopView top;
    VL_View* views[] = {&drawing, &camera, &top};

    for (VL_View* view : views) {
        SCOPED_TRACE(view->GetViewType());
        CGraphicOps ops(nullptr);
        ops.SetWindowCoord(0, 0, 800, 500);
        view->SetAspectRatio(800.0 / 500.0);
        // A pan other than zero shows that the zoom adjusts the present pan and does not replace
        // it.
        view->MoveViewPosition(0.1, -0.2);
        view->SetupGraphicOps(ops, 3);
        // Away from the window's centre at (400, 250), where zooming would need no pan correction.
        UT_Point const pixel(600, 120);
        GR_Point2d const world = DeviceToWorldPlane(ops, GR_Point2d(pixel.x, pixel.y));

        // The step runs 1, 2, 1, 0, -1, so both directions and both sides of the base zoom are
        // covered.
        for (bool zoomIn : {true, true, false, false, false}) {
            if (zoomIn)
                view->ZoomInWithFixedPoint(&ops, pixel, 3);
            else
                view->ZoomOutWithFixedPoint(&ops, pixel, 3);
            // The zoom loads the context before it corrects the pan, so the matrices must be
            // loaded again to include the correction.
            view->SetupGraphicOps(ops, 3);
            GR_Point2d const back = WorldToDevice(ops, world);
            EXPECT_NEAR(back.x, pixel.x, 1e-2);
            EXPECT_NEAR(back.y, pixel.y, 1e-2);
        }
        EXPECT_EQ(view->GetZoomStep(), -1);
    }
}

TEST(VL_ViewZoom, zooming_to_a_rectangle_centres_it_and_fits_it)
{
    VL_DrawingView view;
    view.SetAspectRatio(800.0 / 600.0);
    view.SetTargetAspectRatio(800.0 / 600.0);
    CGraphicOps ops(nullptr);
    ops.SetWindowCoord(0, 0, 800, 600);
    view.SetupGraphicOps(ops, 0);
    // Taken before the zoom, while the rectangle's centre (200, 175) still lies over this world
    // point.
    GR_Point2d const world = DeviceToWorldPlane(ops, GR_Point2d(200.0, 175.0));

    // 200 x 150: four times smaller than the window on both axes, four steps.
    view.ZoomToRect(&ops, UT_Rect(100, 100, 300, 250));
    // The ratio 4 shrinks to 3, 2.25, 1.6875 and 1.266; the first four values exceed 4/3.
    EXPECT_EQ(view.GetZoomStep(), 4);
    // ZoomToRect changes the view only; the context needs its new matrices before the check.
    view.SetupGraphicOps(ops, 0);
    GR_Point2d const centre = WorldToDevice(ops, world);
    EXPECT_NEAR(centre.x, 400.0, 1e-2);
    EXPECT_NEAR(centre.y, 300.0, 1e-2);

    // A line: its zero side gives an infinite ratio, the other side decides.
    view.ResetZoom();
    // Pan and zoom go back to the start, because ZoomByFactor adds to the step already there and
    // the context must match the view.
    view.ResetViewPosition();
    view.SetupGraphicOps(ops, 0);
    // The width gives 800 / 400 = 2, which is two steps.
    view.ZoomToRect(&ops, UT_Rect(100, 100, 500, 100));
    EXPECT_EQ(view.GetZoomStep(), 2);
}

TEST(VL_ViewGrabber, a_rotation_of_370_degrees_draws_like_10)
{
    VL_DrawingView turned, reference, negative, complement;
    turned.SetRotation(370.0);
    reference.SetRotation(10.0);
    negative.SetRotation(-10.0);
    complement.SetRotation(350.0);
    // The angle is reduced by fmod, which keeps the sign: 370 becomes 10, while -10 stays and
    // agrees with 350 through sine and cosine.
    ExpectMatrixNear(turned.GetGrabberMatrix(), reference.GetGrabberMatrix());
    // Only the matrix uses the reduced angle; the stored rotation keeps what was set.
    EXPECT_EQ(negative.GetRotation(), -10.0);
    ExpectMatrixNear(negative.GetGrabberMatrix(), complement.GetGrabberMatrix());

    // Counter-clockwise: the x axis turns towards y.
    VL_CameraView camera(VL_CameraView::NoFixedViewPoint, 1.0f);
    camera.SetRotation(90.0);
    // Both aspect ratios are at their default of 1, so only the turn acts: (1, 0) goes to (cos 90,
    // sin 90) = (0, 1).
    VS_Vector const x = camera.GetGrabberMatrix().TransformVector(VS_Vector(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(x.x, 0.0f, 1e-6f);
    EXPECT_NEAR(x.y, 1.0f, 1e-6f);
}

// A window 800 x 400 shows a camera frame of 640 x 480 whole: 2 units wide
// and 2 / (4/3) high before the grabber, the frame fills the window's height.
TEST(VL_ViewGrabber, a_wide_window_fits_the_camera_frame_to_its_height)
{
    VL_CameraView view(VL_CameraView::NoFixedViewPoint, 1.0f);
    view.SetAspectRatio(800.0 / 400.0);
    view.SetTargetAspectRatio(640.0 / 480.0);
    // The aspect scale takes 0.75 to 1.5, then the fit by (4/3) / 2 takes it to 1 and takes x from
    // 1 to 0.667.
    VS_Vector const corner = view.GetGrabberMatrix().TransformVector(VS_Vector(1.0f, 0.75f, 0.0f));
    EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.x, 640.0f / 480.0f / 2.0f, 1e-6f);

    // A narrower window keeps the full width.
    view.SetAspectRatio(1.0);
    // The aspect ratio 1 is below 4/3, so the extra shrink is skipped and x stays at 1.
    VS_Vector const edge = view.GetGrabberMatrix().TransformVector(VS_Vector(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(edge.x, 1.0f, 1e-6f);

    // Pan, then zoom: the offset is in units before the zoom.
    VL_TopView top;
    top.SetViewOffset(0.5, 0.0);
    top.ZoomIn();
    VS_Vector const origin = top.GetGrabberMatrix().TransformVector(VS_Vector());
    // The factor after one step is 1.32, so the pan of 0.5 lands at 0.66.
    EXPECT_NEAR(origin.x, 0.5 * 0.99 * kStep, 1e-6);
}

TEST(VL_CameraView, looks_down_minus_z_from_the_camera_through_the_pegs_above_it)
{
    FakeCameraAccess access;
    access.x = 100.0;
    access.y = -50.0;
    access.z = 1500.0;
    UT_Link<VL_CameraAccess>::Scope installed(&access);
    FakeToken cameraToken, plainOrder, scenePlanningOrder;
    VL_CameraView view;
    EXPECT_EQ(view.GetViewMatrix(0.0), VS_Matrix()); // no camera yet

    view.SetCamera(AsCamera(cameraToken));
    // The point shares the eye's x and y and lies 1000 below it in z, so it comes out straight
    // ahead, on the negative z axis.
    VS_Vector const p = view.GetViewMatrix(0.0).TransformVector(VS_Vector(100.0f, -50.0f, 500.0f));
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, -1000.0f, 1e-3f);

    VS_Matrix lookAt = view.GetViewMatrix(0.0);
    access.parents.TranslateMatrix(10.0f, 20.0f, 30.0f);
    access.scenePlanningOrder = AsOrder(scenePlanningOrder);
    view.SetCompositionOrder(AsOrder(plainOrder));
    // The fake refuses this order, so the view matrix stays the plain look-at.
    EXPECT_EQ(view.GetViewMatrix(7.9), lookAt);
    view.SetCompositionOrder(AsOrder(scenePlanningOrder));
    // With row vectors the left factor acts first: the pegs are undone before the look-at is
    // applied.
    ExpectMatrixNear(view.GetViewMatrix(7.9), access.parents * lookAt);
    EXPECT_EQ(access.lastParentFrame, 7); // truncated
}

TEST(VL_CameraView, near_and_far_planes_follow_the_scene_box_within_their_limits)
{
    FakeCameraAccess access;
    access.z = 1000.0;
    UT_Link<VL_CameraAccess>::Scope installed(&access);
    FakeToken cameraToken;
    VL_CameraView view;
    view.SetCamera(AsCamera(cameraToken));
    SP_Cube box;
    double nearPlane = 0.0, farPlane = 0.0;

    // The camera inside the box: the near plane is 1.
    box.SetFromCorners(VS_Vector(-10.0f, -10.0f, 0.0f), VS_Vector(10.0f, 10.0f, 1200.0f));
    view.SetSceneBox(box);
    view.GetDepthRange(0.0, nearPlane, farPlane);
    EXPECT_EQ(nearPlane, 1.0);
    EXPECT_EQ(farPlane, 4500.0);

    // A small scene 500 to 600 units away: near 0.875 of the nearest depth,
    // far at least 4500.
    box.Reset();
    box.SetFromCorners(VS_Vector(-10.0f, -10.0f, 400.0f), VS_Vector(10.0f, 10.0f, 500.0f));
    // The view keeps its own box, so a changed one has to be handed over again.
    view.SetSceneBox(box);
    view.GetDepthRange(0.0, nearPlane, farPlane);
    // Depths run from 500 to 600: near is 437.5, and 1.125 * 600 = 675 is raised to 4500.
    EXPECT_NEAR(nearPlane, 0.875 * 500.0, 1e-3);
    EXPECT_EQ(farPlane, 4500.0);

    // A deep scene far away: near at most 3500, far 1.125 of the farthest.
    box.Reset();
    box.SetFromCorners(VS_Vector(0.0f, 0.0f, -9000.0f), VS_Vector(0.0f, 0.0f, -5000.0f));
    view.SetSceneBox(box);
    view.GetDepthRange(0.0, nearPlane, farPlane);
    // The nearest depth is 6000, and 0.875 of it, 5250, is cut to 3500.
    EXPECT_EQ(nearPlane, 3500.0);
    EXPECT_NEAR(farPlane, 1.125 * 10000.0, 1e-2);
}

TEST(VL_CameraView, the_field_of_view_is_clamped_into_the_view_point_range)
{
    FakeCameraAccess access;
    UT_Link<VL_CameraAccess>::Scope installed(&access);
    FakeToken cameraToken;
    VL_CameraView view(VL_CameraView::NoFixedViewPoint, 1.0f);
    view.SetCamera(AsCamera(cameraToken));
    // One angle below the range of 1 to 150 degrees, one inside it and one above.
    struct
    {
        double cameraFov;
        double drawnFov;
    } const cases[] = {{0.5, 1.0}, {45.0, 45.0}, {170.0, 150.0}};
    for (auto const& c : cases) {
        access.fov = c.cameraFov;
        EXPECT_EQ(view.GetFieldOfView(12.5), c.drawnFov);
        // The field of view gets the fractional frame as it is, unlike the parent matrix, whose
        // frame is a whole number.
        EXPECT_EQ(access.lastFrame, 12.5);
        // The square frustum spans the field of view across 2 units of width.
        VS_Matrix const projection = view.GetProjectionMatrix(12.5);
        // Dividing by 360 turns degrees into half the angle in radians: 45 degrees gives 1 /
        // tan(22.5 degrees) = 2.414. The tolerance is relative because the entry runs from about
        // 0.27 at 150 degrees to 115 at 1 degree.
        EXPECT_NEAR(projection[0], 1.0 / std::tan(c.drawnFov * std::numbers::pi / 360.0),
                    1e-4 * projection[0]);
        EXPECT_NEAR(projection[5], projection[0], 1e-6 * projection[0]);
    }
}

TEST(VL_CameraView, reports_its_kind_and_loads_its_matrices_into_the_context)
{
    FakeCameraAccess access;
    UT_Link<VL_CameraAccess>::Scope installed(&access);
    FakeToken cameraToken;
    VL_CameraView view;
    view.SetCamera(AsCamera(cameraToken));
    CGraphicOps ops(nullptr);
    view.SetupGraphicOps(ops, 4);
    // Exact equality holds because both sides are computed from the same state at the same frame.
    EXPECT_EQ(ops.GetProjectionMatrix(), view.GetProjectionMatrix(4.0));
    EXPECT_EQ(ops.GetViewMatrix(), view.GetViewMatrix(4.0));
    EXPECT_EQ(ops.GetCurrentView(), &view);
    // The literal 1 fixes the numeric value of CameraView, which a comparison with the enum alone
    // would not.
    EXPECT_EQ(ops.CurrentViewType(), 1);

    VL_DrawingView drawing;
    VL_TopView top;
    VL_SideView side;
    EXPECT_EQ(view.GetViewType(), VL_ViewType::CameraView);
    EXPECT_EQ(side.GetViewType(), VL_ViewType::SideView);
    EXPECT_EQ(top.GetViewType(), VL_ViewType::TopView);
    EXPECT_EQ(drawing.GetViewType(), VL_ViewType::DrawingView);
    EXPECT_EQ(top.GetBackgroundColor(), 0xE0FFFFul);
    EXPECT_EQ(side.GetBackgroundColor(), 0xE0FFFFul);
}

TEST(VL_DrawingView, the_world_square_around_the_centre_fills_the_view)
{
    VL_DrawingView view;
    // A centre off the origin shows that the projection itself shifts the world, as the view
    // matrix remains the identity.
    view.SetCenter(1000.0, -500.0);
    view.ResetZoom();
    VS_Matrix const projection = view.GetProjectionMatrix(0.0);
    VS_Vector const corner =
        projection.TransformVector(VS_Vector(1000.0f + 2500.0f, -500.0f + 2500.0f, 0.0f));
    // The corner 2500 from the centre on both axes would land at 1; the base zoom brings it to
    // 0.94.
    EXPECT_NEAR(corner.x, 0.94f, 1e-5f);
    EXPECT_NEAR(corner.y, 0.94f, 1e-5f);
    EXPECT_EQ(view.GetViewMatrix(0.0), VS_Matrix());
}

// Top view: world x to the right, world -z up; side view: world -z to the
// right, world y up; both 1000 units beyond the scene box.
TEST(VL_SceneViews, top_and_side_views_look_down_their_axes_from_beyond_the_scene)
{
    FakeToken cameraToken;
    SP_Cube box;
    box.SetFromCorners(VS_Vector(-300.0f, -200.0f, -100.0f), VS_Vector(400.0f, 250.0f, 50.0f));
    VL_TopView top;
    VL_SideView side;
    // Without a camera the eye is not placed, even though a view always has a scene box.
    EXPECT_EQ(top.GetViewMatrix(0.0), VS_Matrix());
    EXPECT_EQ(side.GetViewMatrix(0.0), VS_Matrix());
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (VL_View* view : {static_cast<VL_View*>(&top), static_cast<VL_View*>(&side)}) {
        view->SetCamera(AsCamera(cameraToken));
        view->SetSceneBox(box);
    }

    // The box top is y = 250, so the eye sits at 1250 and a point at the top is 1000 away; world z
    // of -200 becomes 200 up.
    VS_Vector const t = top.GetViewMatrix(0.0).TransformVector(VS_Vector(100.0f, 250.0f, -200.0f));
    EXPECT_NEAR(t.x, 100.0f, 1e-3f);
    EXPECT_NEAR(t.y, 200.0f, 1e-3f);
    EXPECT_NEAR(t.z, -1000.0f, 1e-3f);
    // The box ends at x = 400, so the eye sits at 1400; world z of -200 becomes 200 to the right.
    VS_Vector const s = side.GetViewMatrix(0.0).TransformVector(VS_Vector(400.0f, 80.0f, -200.0f));
    EXPECT_NEAR(s.x, 200.0f, 1e-3f);
    EXPECT_NEAR(s.y, 80.0f, 1e-3f);
    EXPECT_NEAR(s.z, -1000.0f, 1e-3f);

    // The top view keeps +-W across and divides the height by the aspect
    // ratio; the side view keeps +-W up and multiplies the width.
    float const w = UT_COORDINATE_WORLD_SIZE;
    top.SetAspectRatio(2.0);
    side.SetAspectRatio(2.0);
    top.ResetZoom();
    side.ResetZoom();
    // At aspect ratio 2 the visible half height is w / 2, so this corner would reach 1 on both
    // axes before the base zoom of 0.99.
    VS_Vector const topCorner =
        top.GetProjectionMatrix(0.0).TransformVector(VS_Vector(w, w / 2.0f, -1000.0f));
    EXPECT_NEAR(topCorner.x, 0.99f, 1e-5f);
    EXPECT_NEAR(topCorner.y, 0.99f, 1e-5f);
    // Here the half width grows to 2w while the half height stays w.
    VS_Vector const sideCorner =
        side.GetProjectionMatrix(0.0).TransformVector(VS_Vector(2.0f * w, w, -1000.0f));
    EXPECT_NEAR(sideCorner.x, 0.99f, 1e-5f);
    EXPECT_NEAR(sideCorner.y, 0.99f, 1e-5f);

    // Depth: the far plane lies at twice the box depth plus the eye distance.
    VS_Vector const farTop =
        top.GetProjectionMatrix(0.0).TransformVector(VS_Vector(0.0f, 0.0f, -2.0f * (450.0f + 1001.0f)));
    // The box is 250 - (-200) = 450 high, which puts the far plane at depth 2902; it maps to 1.
    EXPECT_NEAR(farTop.z, 1.0f, 1e-5f);
}
