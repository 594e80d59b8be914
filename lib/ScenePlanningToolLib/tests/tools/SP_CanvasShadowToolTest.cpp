// The shadow tool: the axes and origin each handle's drag gives (the corner
// drag with the axes on one line keeps them), the handles its frame
// registers for picking, and drags through the tool manager in the camera
// view as one undo step that puts axes and origin back together.

#include "SP_CanvasShadowTool.h"
#include "AS_EffectLevel.h"
#include "DC_InteractiveShadowCommand.h"
#include "FX_DropShadow.h"
#include "GR_PickingColorTransform.h"
#include "SP_CanvasScaleTool.h"
#include "SP_PickableEffectLevelObj.h"
#include "SP_PickableHandle.h"
#include "SP_PickablePegLevelObj.h"
#include "SP_SceneToolViews.h"
#include "SP_ToolTestKit.h"
#include "SP_Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Fixture for driving the shadow tool against a real scene: SetUp hangs a drop shadow effect under
// the scene's peg and makes it the current level, since the tool works on the global selection.
// Tests then either call the tool directly or send mouse messages through the manager, and read
// the outcome back from the effect. With the default axes (1, 0) and (1, 1) and 500 units per unit
// of axis, the frame's far corner is at (1000, 500).
class ShadowTool : public SP_SceneToolViews
{
protected:
    void SetUp() override
    {
        effect =
            AS_EffectLevel::BuildLevel(UT_String("Shadow"), s.scene->GetNextLevelId(), new FX_DropShadow);
        s.scene->AddLevel(effect);
        AS_SPCompositionOrder& order = *s.scene->GetSPCompositionOrder();
        // The effect has to be under the peg before any matrix is taken, because DeviceOf converts
        // from the frame of that parent.
        ASSERT_TRUE(order.ChangeParent(s.IndexOf(effect), s.IndexOf(s.peg)));
        // An unturned, unskewed parent 500 units in front of the camera.
        for (int k : {5, 19}) {
            DC_SetKey(*s.peg->GetPegRotationAngle(), k, 0.0);
            DC_SetKey(*s.peg->GetPegSkewingAngle(), k, 0.0);
        }
        ShowTool(SP_Tool::kShadow, false);
        AS_GlobalCellIteratorObservable.SetSelection(effect);
        // The tests rely on the effect being the current level, so setup stops here if the
        // selection did not take.
        ASSERT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr(), effect);
    }
    FX_DropShadow& Shadow() { return *dynamic_cast<FX_DropShadow*>(effect->GetEffect()); }
    SP_CanvasShadowTool& Tool()
    {
        // The reference cast throws if the manager's shadow entry is of another type, so a wrong
        // registration fails at once and not through a null pointer.
        return dynamic_cast<SP_CanvasShadowTool&>(*m_manager->GetTool(SP_Tool::kShadow));
    }
    // The device point of a point of the effect's parent frame.
    VS_Vector DeviceOf(double x, double y)
    {
        VS_Matrix parent;
        // The parent matrix is taken at the current frame, then the camera view's own projection
        // is applied, so a test can state pointer positions in the units of the shadow's axes. The
        // result is not rounded to whole pixels.
        SP_Utils::GetParentMatrix(parent, AS_GlobalCellIteratorObservable.GetCurrentFrame(), effect);
        VS_Vector device;
        m_cameraView.ops.WorldToDevice(parent.TransformVector(VS_Vector(float(x), float(y), 0.f)), device);
        return device;
    }

    // Handed to the scene in SetUp; the fixture never deletes it.
    AS_EffectLevel* effect = nullptr;
};

// The tolerance is left to the caller: drags pass through device coordinates and need a loose one,
// while values put back by undo are held to 1e-9.
void ExpectAxes(FX_DropShadow const& shadow, GR_Vector2d x, GR_Vector2d y, GR_Point2d o, double tolerance)
{
    EXPECT_NEAR(shadow.GetXAxis().x, x.x, tolerance);
    EXPECT_NEAR(shadow.GetXAxis().y, x.y, tolerance);
    EXPECT_NEAR(shadow.GetYAxis().x, y.x, tolerance);
    EXPECT_NEAR(shadow.GetYAxis().y, y.y, tolerance);
    EXPECT_NEAR(shadow.GetOrigin().x, o.x, tolerance);
    EXPECT_NEAR(shadow.GetOrigin().y, o.y, tolerance);
}

TEST_F(ShadowTool, each_handle_puts_its_point_of_the_frame_under_the_pointer)
{
    struct Case
    {
        char const* what;
        GR_Vector2d xAxis, yAxis; // before
        int handle;
        double px, py;            // the pointer, in the parent frame
        GR_Vector2d wantX, wantY; // after
    };
    // The x-axis handle sits at 500 x + 250 y, the middle of its side. With y = (1, 1) and the
    // pointer at (1000, 250) that leaves 500 x = (750, 0), so x becomes (1.5, 0). The corner sits
    // at 500 (x + y): for (2000, 1000) each axis keeps its direction and both double, since 500
    // (2, 0) + 500 (2, 2) is the pointer.
    Case const cases[] = {
        {"x-axis handle", {1, 0}, {1, 1}, 1, 1000, 250, {1.5, 0}, {1, 1}},
        {"corner", {1, 0}, {1, 1}, 3, 2000, 1000, {2, 0}, {2, 2}},
        {"y-axis handle onto the x axis: kept 0.01 rad apart",
         {1, 0},
         {1, 1},
         0,
         750,
         0,
         {0.99995, 0.0099998},
         {1, 0.01}},
        // The two axes on one line give the corner solve no answer: the move
        // keeps them, the y axis only leaving the line by the 0.01 guard.
        {"corner with opposite axes", {1, 0}, {-1, 0}, 3, 300, 200, {1, 0}, {-1, 0.01}},
        {"corner with axes one way",
         {1, 0},
         {2, 0},
         3,
         300,
         200,
         {std::cos(0.01), std::sin(0.01)},
         {2, 0.01}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row sets axes and origin afresh before its command is made, so no row starts from
        // the result of the one before.
        Shadow().SetXAxis(c.xAxis);
        Shadow().SetYAxis(c.yAxis);
        Shadow().SetOrigin(GR_Point2d(0, 0));
        auto command = Tool().CreateShadowCommand(m_manager->GetToolContext());
        Tool().SetSelectedHandle(c.handle);
        GR_Vector2d x, y;
        GR_Point2d o;
        Tool().SetTransformFactor(x, y, o, VS_Vector(float(c.px), float(c.py), 0.f));
        // Axes on one line have a zero determinant, for example 1 * 0 - 0 * 2, and dividing by it
        // would give infinities or NaN. The origin is checked here alone, as the table holds no
        // expected value for it.
        for (double v : {x.x, x.y, y.x, y.y, o.x, o.y})
            ASSERT_TRUE(std::isfinite(v));
        EXPECT_NEAR(x.x, c.wantX.x, 1e-4);
        EXPECT_NEAR(x.y, c.wantX.y, 1e-4);
        EXPECT_NEAR(y.x, c.wantY.x, 1e-4);
        EXPECT_NEAR(y.y, c.wantY.y, 1e-4);
        Tool().OnLButtonUp(m_manager->GetToolContext(), PL_Keyboard::Flags::FromBits(0), UT_Point(0, 0));
    }
}

TEST_F(ShadowTool, the_frame_registers_its_four_handles_and_the_outline_in_the_camera_view_only)
{
    // Draws the tool with a colour transform that collects handle ids in place of the normal one.
    // The earlier transform must be put back before returning, because the picking one is a local
    // and the view would keep a pointer to a dead object.
    auto pick = [&](SP_TestSceneView& view) {
        GR_PickingColorTransform picking;
        GR_GraphicOpsColorTransform* before = view.ops.SetColorTransform(&picking);
        Tool().Draw(view.ops);
        view.ops.SetColorTransform(before);
        return SP_PickedHandles(picking);
    };
    // A multiset keeps repeats: there are five entries for four handles and the outline, with id 2
    // registered twice. A plain set would hide a missing outline.
    EXPECT_EQ(pick(m_cameraView), (std::multiset<int>{0, 1, 2, 2, 3}));
    Use(m_topView, m_top);
    EXPECT_TRUE(pick(m_topView).empty());
}

TEST_F(ShadowTool, an_axis_drag_is_one_undo_step_that_puts_axes_and_origin_back_together)
{
    // The drag never touches alpha, but the recorded step carries it as a byte: 0.5 * 255 = 127.5
    // is stored as 127, which reads back as 127 / 255, about 0.498.
    Shadow().SetAlpha(0.5f);
    m_cameraView.picked = std::make_unique<SP_PickableHandle>(SP_CanvasShadowTool::kXAxisHandle, 0.0);
    // With axes (1, 0) and (1, 1) the x-axis handle is at (500, 0) + (250, 250) = (750, 250), so
    // the press lands on the handle itself.
    Send(Msg::kLButtonDown, DeviceOf(750, 250));
    EXPECT_TRUE(Tool().InInteractiveMode());
    Send(Msg::kMouseMove, DeviceOf(900, 250));
    Send(Msg::kMouseMove, DeviceOf(1000, 250));
    EXPECT_TRUE(s.Undo().IsUndoListEmpty()) << "nothing recorded during the drag";
    Send(Msg::kLButtonUp, DeviceOf(1000, 250));
    ExpectAxes(Shadow(), {1.5, 0}, {1, 1}, {0, 0}, 0.01);
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_NEAR(Shadow().GetAlpha(), 127.0 / 255.0, 1e-4) << "recorded as 127";
    ASSERT_TRUE(s.Undo().Undo());
    ExpectAxes(Shadow(), {1, 0}, {1, 1}, {0, 0}, 1e-9);
}

// The origin moves by the pointer's travel and does not jump to the pointer: from (100, 100) to
// (300, 150) is (200, 50). Without the offset of the press it would end at (300, 150).
TEST_F(ShadowTool, a_press_on_the_effect_itself_drags_the_origin_by_the_offset_of_the_press)
{
    m_cameraView.picked = std::make_unique<SP_PickableEffectLevelObj>(effect);
    Send(Msg::kLButtonDown, DeviceOf(100, 100));
    EXPECT_EQ(Tool().GetSelectedHandleNumber(), SP_CanvasShadowTool::kOriginHandle);
    Send(Msg::kMouseMove, DeviceOf(200, 120));
    Send(Msg::kMouseMove, DeviceOf(300, 150));
    Send(Msg::kLButtonUp, DeviceOf(300, 150));
    ExpectAxes(Shadow(), {1, 0}, {1, 1}, {200, 50}, 2.0);
    ASSERT_TRUE(s.Undo().Undo());
    ExpectAxes(Shadow(), {1, 0}, {1, 1}, {0, 0}, 1e-9);
}

TEST_F(ShadowTool, a_press_that_picks_another_level_starts_nothing)
{
    // The picked peg is the effect's own parent, yet it counts as another level. The move and
    // release that follow must also pass without a command and without changing the axes.
    m_cameraView.picked = std::make_unique<SP_PickablePegLevelObj>(s.peg, false);
    Send(Msg::kLButtonDown, DeviceOf(100, 100));
    EXPECT_FALSE(Tool().InInteractiveMode());
    EXPECT_EQ(Tool().GetCommand(), nullptr);
    Send(Msg::kMouseMove, DeviceOf(300, 150));
    Send(Msg::kLButtonUp, DeviceOf(300, 150));
    ExpectAxes(Shadow(), {1, 0}, {1, 1}, {0, 0}, 1e-9);
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
}

TEST_F(ShadowTool, with_shift_a_corner_drag_stays_on_the_line_of_the_two_axes_and_scales_both_alike)
{
    m_cameraView.picked = std::make_unique<SP_PickableHandle>(SP_CanvasShadowTool::kCornerHandle, 0.0);
    UT_Point const press(int(std::lround(DeviceOf(1000, 500).x)), int(std::lround(DeviceOf(1000, 500).y)));
    // The pointer is off the line by design. Its travel from the corner is (500, 100), and
    // projected on (2, 1) that gives t = (500 * 2 + 100 * 1) / 5 = 220, so the corner lands 440
    // further along x and 220 further along y.
    VS_Vector const to = DeviceOf(1500, 600);
    UT_Point const moved(int(std::lround(to.x)), int(std::lround(to.y)));
    float pressure = 1.0f;
    // Shift travels in the message flags here, on press, move and release alike.
    auto send = [&](Msg msg, UT_Point const& p) {
        m_manager->HandleToolMessage(msg, PL_Keyboard::Flags::FromBits(PL_Keyboard::Flags::kShift), &p,
                                     &pressure, 1, PL_Window(m_view));
    };
    send(Msg::kLButtonDown, press);
    send(Msg::kMouseMove, moved);
    send(Msg::kLButtonUp, moved);
    // (1500, 600) seen on the line (1000, 500) + t (2, 1): (1440, 720), the
    // corner of axes 1.44 times as long.
    ExpectAxes(Shadow(), {1.44, 0}, {1.44, 1.44}, {0, 0}, 0.03);
}

TEST_F(ShadowTool, the_hover_cursor_is_the_drag_hand_for_the_origin_and_follows_the_other_handles_directions)
{
    SP_CanvasShadowTool& tool = Tool();
    SP_ToolContext& context = m_manager->GetToolContext();
    // The 30 degree angle must have no influence: the origin handle shows the drag cursor whatever
    // its direction.
    SP_PickableHandle origin(SP_CanvasShadowTool::kOriginHandle, 30.0);
    SP_PickableHandle flat(SP_CanvasShadowTool::kXAxisHandle, 0.0);
    SP_PickableHandle upright(SP_CanvasShadowTool::kCornerHandle, 90.0);
    SP_PickableHandle unknown(7, 0.0);
    SP_PickableEffectLevelObj current(effect);
    SP_PickablePegLevelObj other(s.peg, false);
    EXPECT_EQ(tool.GetCursor(context, &origin), SP_CanvasShadowTool::kDragCursor);
    EXPECT_EQ(tool.GetCursor(context, &flat), SP_CanvasScaleTool::GetCursorFromAngle(0.0));
    EXPECT_EQ(tool.GetCursor(context, &upright), SP_CanvasScaleTool::GetCursorFromAngle(90.0));
    // Keeps the two checks above meaningful: if both angles gave the same cursor, a tool that
    // ignored the angle would pass them.
    EXPECT_NE(SP_CanvasScaleTool::GetCursorFromAngle(0.0), SP_CanvasScaleTool::GetCursorFromAngle(90.0));
    EXPECT_EQ(tool.GetCursor(context, &unknown), SP_CanvasTool::kArrowCursor);
    EXPECT_EQ(tool.GetCursor(context, &current), SP_CanvasShadowTool::kDragCursor);
    EXPECT_EQ(tool.GetCursor(context, &other), SP_CanvasTool::kArrowCursor);
    EXPECT_EQ(tool.GetCursor(context, nullptr), SP_CanvasTool::kArrowCursor);
}

} // namespace
