// The zoom and grabber tools driven through the tool manager in scene views
// of real view geometry: clicks, rectangles, Option and double clicks of the
// zoom, the grabbed point kept under the pointer at any zoom and rotation,
// arrow-key pans, cursors, and no undo step from either.

#include "CGraphicOps.h"
#include "DC_SelectDragScene.h"
#include "PL_Keyboard.h"
#include "SPO_SettingsMgr.h"
#include "SP_CanvasGrabberTool.h"
#include "SP_CanvasZoomTool.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_ToolTestKit.h"
#include "VL_CameraView.h"
#include "VL_TopView.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using Msg = DT_ToolManager::DrawingViewToolMessage;
using Bits = PL_Keyboard::Flags;

// Fixture that drives the manager with raw mouse and key messages against two views, a camera view
// and a top view, each pairing real geometry with a recording test view. Use picks the pair that
// later messages and conversions go to. Tests convert between device and world through that pair's
// matrices, so a zoom or pan is judged by where a scene point ends up on screen.
class ViewTools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PL_Keyboard::IsSpacePressed();
        m_camera.SetCamera(s.camera);
        m_top.SetCamera(s.camera);
        m_manager = std::make_unique<SP_ScenePlanningToolManager>(&s.project, &m_settings);
        m_manager->SetCurrentToolManager(true);
        m_manager->SetCameraView(&m_cameraView);
        m_manager->SetTopView(&m_topView);
        // The key events of the cursor test go to this widget, so it has to be a real, exposed
        // window first.
        m_keys.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_keys));
        Use(m_topView, m_top);
    }
    void TearDown() override
    {
        // Checked after each test body, so a tool that records an undo step fails whichever test
        // used it.
        EXPECT_TRUE(s.Undo().IsUndoListEmpty());
        m_manager.reset();
    }
    // The geometry is set first because Ops and LoadMatrices choose by it. The matrices are loaded
    // before the manager hears of the view.
    void Use(SP_TestSceneView& view, VL_View& geometry)
    {
        m_geometry = &geometry;
        LoadMatrices();
        m_manager->SetCurrentView(&view);
        m_view = &view;
    }
    // The view's matrices as the next paint loads them.
    void LoadMatrices()
    {
        m_geometry->SetupGraphicOps(*Ops(), AS_GlobalCellIteratorObservable.GetCurrentFrame());
    }
    // The camera view's ops are the fallback for whatever geometry is not the top view's, so a
    // third view would need its own branch here.
    CGraphicOps* Ops() { return m_geometry == &m_top ? &m_topView.ops : &m_cameraView.ops; }
    // Sends one pointer sample at full pressure to the view last given to Use. It does not reload
    // the matrices; WorldAt, DeviceOf and LoadMatrices do that between messages.
    void Send(Msg msg, int x, int y, std::uint32_t bits = 0)
    {
        UT_Point const point(x, y);
        float pressure = 1.0f;
        m_manager->HandleToolMessage(msg, Bits::FromBits(bits), &point, &pressure, 1, PL_Window(m_view));
    }
    // A device point alone does not fix a depth, so the device z of the world origin is borrowed.
    // The result is the scene point under the pixel at the origin's depth, and DeviceOf takes it
    // back to the same pixel while the view is unchanged.
    VS_Vector WorldAt(int x, int y)
    {
        LoadMatrices();
        VS_Vector origin;
        Ops()->WorldToDevice(VS_Vector(), origin);
        VS_Vector world;
        Ops()->DeviceToWorld(VS_Vector(float(x), float(y), origin.z), world);
        return world;
    }
    // Uses the view as it is now: a world point taken before a zoom or pan and passed here
    // afterwards shows how far it moved on screen.
    VS_Vector DeviceOf(VS_Vector const& world)
    {
        LoadMatrices();
        VS_Vector device;
        Ops()->WorldToDevice(world, device);
        return device;
    }
    // The cast is to a reference, so it throws std::bad_cast when another tool is current. Call it
    // after OnSceneZoomTool.
    SP_CanvasZoomTool& Zoom() { return dynamic_cast<SP_CanvasZoomTool&>(*m_manager->GetCurrentTool()); }

    DC_SelectDragScene s;
    SPO_SettingsMgr m_settings{nullptr};
    VL_CameraView m_camera;
    VL_TopView m_top;
    SP_TestSceneView m_cameraView{&m_camera};
    SP_TestSceneView m_topView{&m_top};
    SP_TestSceneView* m_view = nullptr;
    VL_View* m_geometry = nullptr;
    std::unique_ptr<SP_ScenePlanningToolManager> m_manager;
    QWidget m_keys;
};

TEST_F(ViewTools, a_click_zooms_in_one_step_at_the_release_keeping_the_clicked_place)
{
    m_manager->OnSceneZoomTool();
    int const step = m_top.GetZoomStep();
    VS_Vector const before = WorldAt(150, 40);
    Send(Msg::kLButtonDown, 150, 40);
    // The press alone must not zoom, since it may still become a drag.
    EXPECT_EQ(m_top.GetZoomStep(), step);
    Send(Msg::kMouseMove, 160, 50);
    Send(Msg::kLButtonUp, 160, 50);
    EXPECT_EQ(m_top.GetZoomStep(), step + 1);
    VS_Vector const after = DeviceOf(before);
    // The release point, within 24 pixels, is the fixed one.
    VS_Vector const released = WorldAt(160, 50);
    EXPECT_NEAR(DeviceOf(released).x, 160.0, 1e-2);
    // The zoom happened around 160, 50, so the place pressed at 150, 40 has moved. Had the press
    // been the fixed point, it would still show at 150.
    EXPECT_NE(after.x, 150.0f);
    // A double click zooms twice: the first click, then the double click.
    Send(Msg::kLButtonDown, 100, 75);
    Send(Msg::kLButtonUp, 100, 75);
    Send(Msg::kLButtonDblClk, 100, 75);
    Send(Msg::kLButtonUp, 100, 75);
    // One step came from the first click, one from the plain click of the pair and one from the
    // double click.
    EXPECT_EQ(m_top.GetZoomStep(), step + 3);
}

TEST_F(ViewTools, an_option_click_zooms_out_at_the_press_and_the_release_does_nothing_more)
{
    m_manager->OnSceneZoomTool();
    int const step = m_top.GetZoomStep();
    VS_Vector const before = WorldAt(50, 30);
    Send(Msg::kLButtonDown, 50, 30, Bits::kOption);
    // With Option held the zoom comes at the press, so the place under the pointer is checked
    // before the release is sent.
    EXPECT_EQ(m_top.GetZoomStep(), step - 1);
    VS_Vector const device = DeviceOf(before);
    EXPECT_NEAR(device.x, 50.0, 1e-2);
    EXPECT_NEAR(device.y, 30.0, 1e-2);
    Send(Msg::kLButtonUp, 50, 30, Bits::kOption);
    EXPECT_EQ(m_top.GetZoomStep(), step - 1);
    // No drag may be left open, or later moves would go on being taken as part of it.
    EXPECT_FALSE(Zoom().InInteractiveMode());
}

TEST_F(ViewTools, a_drag_past_24_pixels_zooms_to_the_rectangle_drawn_grey_until_then)
{
    m_manager->OnSceneZoomTool();
    int const step = m_top.GetZoomStep();
    // The middle of the rectangle 40..80 by 40..60, taken before the zoom so that its new place
    // can be compared with the middle of the view.
    VS_Vector const centre = WorldAt(60, 50);
    Send(Msg::kLButtonDown, 40, 40);
    Send(Msg::kMouseMove, 60, 55);
    // The drag is 20 by 15 here, both under 24 although the diagonal is 25, so the limit is not on
    // the diagonal length.
    EXPECT_TRUE(Zoom().IsClickSized());
    // Clears the recorded primitives before drawing, so the colours returned come from this one
    // Draw call. An empty result means no rectangle was drawn.
    auto lineColours = [&] {
        m_topView.backEnd.primitives.clear();
        LoadMatrices();
        Zoom().Draw(m_topView.ops);
        std::vector<VS_RGBA> colours;
        for (auto const& p : m_topView.backEnd.primitives)
            colours.push_back(p.colour);
        return colours;
    };
    std::vector<VS_RGBA> const grey = lineColours();
    ASSERT_EQ(grey.size(), 4u);
    for (VS_RGBA const& c : grey)
        EXPECT_EQ(c, m_topView.ops.ApplyColor(SP_CanvasZoomTool::kClickRectangleColour));
    Send(Msg::kMouseMove, 80, 60);
    // Now 40 by 20: going past the limit in x is enough, even with y still under it.
    EXPECT_FALSE(Zoom().IsClickSized());
    std::vector<VS_RGBA> const black = lineColours();
    ASSERT_EQ(black.size(), 4u);
    for (VS_RGBA const& c : black)
        EXPECT_EQ(c, m_topView.ops.ApplyColor(SP_CanvasZoomTool::kRectangleColour));
    // Another view draws no rectangle of this one.
    Use(m_cameraView, m_camera);
    m_cameraView.backEnd.primitives.clear();
    Zoom().Draw(m_cameraView.ops);
    EXPECT_TRUE(m_cameraView.backEnd.primitives.empty());
    // The release must come from the view where the drag began. The drag has to survive the switch
    // to the other view and back.
    Use(m_topView, m_top);
    Send(Msg::kLButtonUp, 80, 60);
    // The rectangle 40..80 x 40..60 fills the 200 by 150 view: about five times.
    EXPECT_GT(m_top.GetZoomStep(), step + 3);
    // The width allows 200 / 40 = 5 times and the height 150 / 20 = 7.5, so the smaller one
    // decides. The old middle should land at 100, 75.
    VS_Vector const shown = DeviceOf(centre);
    EXPECT_NEAR(shown.x, 100.0, 1.0);
    EXPECT_NEAR(shown.y, 75.0, 1.0);
    EXPECT_TRUE(lineColours().empty());
}

TEST_F(ViewTools, the_zoom_cursor_turns_to_zoom_out_while_option_is_held)
{
    m_manager->OnSceneZoomTool();
    SP_ToolContext& context = m_manager->GetToolContext();
    EXPECT_EQ(Zoom().GetInteractiveCursor(context, UT_Point()), SP_CanvasZoomTool::kZoomInCursor);
    // Qt calls the Option key Alt. The event sets the modifier state, and the tool is then told of
    // the key by a direct call.
    QTest::keyPress(&m_keys, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(Zoom().OnKeyDown(context, PL_Keyboard::Key(Qt::Key_Alt), false));
    EXPECT_EQ(Zoom().GetStoredCursor(), SP_CanvasZoomTool::kZoomOutCursor);
    EXPECT_EQ(Zoom().GetInteractiveCursor(context, UT_Point()), SP_CanvasZoomTool::kZoomOutCursor);
    QTest::keyRelease(&m_keys, Qt::Key_Alt, Qt::NoModifier);
    // No key-up is passed to the tool, so the cursor has to follow the modifier state and not the
    // one stored at the key press.
    EXPECT_EQ(Zoom().GetInteractiveCursor(context, UT_Point()), SP_CanvasZoomTool::kZoomInCursor);
}

TEST_F(ViewTools, the_grabber_keeps_the_grabbed_point_under_the_pointer_at_any_zoom_and_rotation)
{
    m_manager->OnSceneGrabberTool();
    auto& grabber = dynamic_cast<SP_CanvasGrabberTool&>(*m_manager->GetCurrentTool());
    SP_ToolContext& context = m_manager->GetToolContext();
    Use(m_cameraView, m_camera);
    struct Case
    {
        int zoomSteps;
        double rotation;
    };
    for (Case c : {Case{0, 0.0}, Case{2, 0.0}, Case{-1, 30.0}, Case{3, -75.0}}) {
        // Zoom and pan go back to their defaults so that a case does not start from where the
        // previous one dragged the view.
        m_camera.ResetZoom();
        m_camera.ResetViewPosition();
        // The sign chooses the direction and the size the number of steps: -1 is one zoom out, 0
        // leaves the view as reset.
        for (int i = 0; i < std::abs(c.zoomSteps); ++i)
            c.zoomSteps > 0 ? m_camera.ZoomIn() : m_camera.ZoomOut();
        m_camera.SetRotation(c.rotation);
        // A scene point in front of the view's eye, and where it shows.
        VS_Vector const grabbed(30.f, 20.f, -500.f);
        VS_Vector const at = DeviceOf(grabbed);
        // Messages carry whole pixels, so the press can be up to half a pixel off the point. The
        // checks below therefore add the offset to the unrounded place: a point at 100.4 is
        // pressed at 100 and, moved by 20, must show at 120.4.
        int const x = int(std::lround(at.x));
        int const y = int(std::lround(at.y));
        Send(Msg::kLButtonDown, x, y);
        EXPECT_EQ(grabber.GetInteractiveCursor(context, UT_Point()), SP_CanvasGrabberTool::kClosedHandCursor);
        // Offsets count from the press, not from the previous move, so an error that builds up
        // from move to move would show.
        for (auto [dx, dy] : {std::pair{20, 5}, std::pair{45, -30}, std::pair{-10, 12}}) {
            Send(Msg::kMouseMove, x + dx, y + dy);
            VS_Vector const now = DeviceOf(grabbed);
            EXPECT_NEAR(now.x, at.x + dx, 0.01) << c.zoomSteps << " " << c.rotation;
            EXPECT_NEAR(now.y, at.y + dy, 0.01) << c.zoomSteps << " " << c.rotation;
        }
        Send(Msg::kLButtonUp, x - 10, y + 12);
        EXPECT_FALSE(grabber.InInteractiveMode());
        EXPECT_EQ(grabber.GetInteractiveCursor(context, UT_Point()), SP_CanvasGrabberTool::kOpenHandCursor);
    }
    m_camera.SetRotation(0.0);
}

TEST_F(ViewTools, arrow_keys_pan_the_grabbers_view_by_a_quarter)
{
    m_manager->OnSceneGrabberTool();
    struct Case
    {
        int key;
        double dx, dy;
    };
    // The letter key is the control: it is reported as handled like the arrows, yet must leave the
    // offset alone.
    for (Case c : {Case{Qt::Key_Up, 0.0, -0.25}, Case{Qt::Key_Down, 0.0, 0.25}, Case{Qt::Key_Left, 0.25, 0.0},
                   Case{Qt::Key_Right, -0.25, 0.0}, Case{Qt::Key_A, 0.0, 0.0}}) {
        // Read afresh for each key because the pans add up from one case to the next.
        GR_Point2d const before = m_top.GetViewOffset();
        EXPECT_TRUE(m_manager->OnKeyDown(PL_Keyboard::Key(c.key), false, UT_String()));
        GR_Point2d const after = m_top.GetViewOffset();
        EXPECT_DOUBLE_EQ(after.x - before.x, c.dx) << c.key;
        EXPECT_DOUBLE_EQ(after.y - before.y, c.dy) << c.key;
    }
}

} // namespace
