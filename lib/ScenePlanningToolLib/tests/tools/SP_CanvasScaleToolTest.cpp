// The scale tool driven through the tool manager in camera and top views of
// real geometry over a recording canvas: the box and its handles (the
// corner alone for proportional scaling, nothing in the top view), corner
// drags with and without Shift, flips across the pivot and the smallest
// scale, the pivot handle refused where the pivot does not scale, arrow
// keys keying the peg's own frame, and the resize cursors by screen angle.

#include "SP_CanvasScaleTool.h"
#include "AS_TestElement.h"
#include "DC_InteractiveScaleCommand.h"
#include "DC_SelectDragScene.h"
#include "GR_PickingColorTransform.h"
#include "PL_Keyboard.h"
#include "SPO_SettingsMgr.h"
#include "SP_PickableBaseLevelObj.h"
#include "SP_PickableHandle.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_SceneToolViews.h"
#include "SP_ToolTestKit.h"
#include "SP_Utils.h"
#include "VL_CameraView.h"
#include "VL_TopView.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

using ScaleMsg = SP_SceneToolViews::Msg;

class ScaleTool : public SP_SceneToolViews
{
protected:
    void SetUp() override
    {
        // Scales 2 east-west and 1 north-south at the frame, no turn.
        DC_SetKey(*s.peg->GetPegScaleEW(), 5, 2.0);
        DC_SetKey(*s.peg->GetPegScaleNS(), 5, 1.0);
        DC_SetKey(*s.peg->GetPegRotationAngle(), 5, 0.0);
        DC_SetKey(*s.peg->GetPegRotationAngle(), 19, 0.0);
        DC_SetKey(*s.peg->GetPegSkewingAngle(), 19, 0.0);
        ShowTool(SP_Tool::kScale, true);
    }
    SP_CanvasScaleTool& T() { return dynamic_cast<SP_CanvasScaleTool&>(*m_manager->GetCurrentTool()); }
    // The white squares drawn: one per handle.
    int DrawHandles(SP_TestSceneView& view)
    {
        view.backEnd.primitives.clear();
        T().Draw(view.ops);
        VS_RGBA const white = view.ops.ApplyColor(0xFFFFFFul);
        int n = 0;
        for (auto const& p : view.backEnd.primitives)
            n += p.kind == "fan" && p.colour == white;
        return n;
    }
    // A point of the peg's own frame on screen.
    VS_Vector Device(AS_PegLevelBase& level, VS_Vector const& local)
    {
        VS_Matrix m;
        level.GetMatrix(m, AS_GlobalCellIteratorObservable.GetCurrentFrame());
        VS_Matrix parent;
        SP_Utils::GetParentMatrix(parent, AS_GlobalCellIteratorObservable.GetCurrentFrame(),
                                  dynamic_cast<AS_DopeSheetLevelObj*>(&level));
        VS_Vector d;
        m_cameraView.ops.WorldToDevice((m * parent).TransformVector(local), d);
        return d;
    }
    VS_Vector Pivot()
    {
        C3DPoint const q = s.peg->GetPegPivotPointValueAt(15, false);
        return VS_Vector(q.GetX(), q.GetY(), 0.f);
    }
    // A corner drag from the corner to the pivot plus (fx, fy) times the box.
    void CornerDrag(double fx, double fy, bool shift)
    {
        VS_Vector const q = Pivot();
        VS_Vector const corner = Device(*s.peg, q + VS_Vector(500.f, 500.f, 0.f));
        VS_Vector const to = Device(*s.peg, q + VS_Vector(float(500.0 * fx), float(500.0 * fy), 0.f));
        m_view->picked = std::make_unique<SP_PickableHandle>(SP_CanvasScaleTool::kCornerHandle, 45.0);
        Shift(shift);
        Send(ScaleMsg::kLButtonDown, corner);
        ASSERT_TRUE(T().InInteractiveMode());
        Send(ScaleMsg::kMouseMove, to);
        Shift(false);
        Send(ScaleMsg::kLButtonUp, to);
        EXPECT_FALSE(T().InInteractiveMode());
    }
    double EW() { return s.peg->GetPegScaleEWValueAt(15); }
    double NS() { return s.peg->GetPegScaleNSValueAt(15); }
};

TEST_F(ScaleTool, the_box_shows_three_handles_or_the_corner_alone_and_nothing_in_the_top_view)
{
    EXPECT_EQ(DrawHandles(m_cameraView), 3);
    // The pivot mark in the movable green, the box outline in black.
    VS_RGBA const green = m_cameraView.ops.ApplyColor(0x009600ul);
    bool mark = false;
    for (auto const& p : m_cameraView.backEnd.primitives)
        mark = mark || p.colour == green;
    EXPECT_TRUE(mark);
    s.peg->SetProportionalScaling(true);
    EXPECT_EQ(DrawHandles(m_cameraView), 1);
    s.peg->SetProportionalScaling(false);
    Use(m_topView, m_top);
    EXPECT_EQ(DrawHandles(m_topView), 0);
    Use(m_cameraView, m_camera);
    s.peg->SetRotationOrientedToPath(true);
    EXPECT_EQ(DrawHandles(m_cameraView), 0);
    s.peg->SetRotationOrientedToPath(false);
    // Two levels, or a camera: nothing.
    AS_GlobalCellIteratorObservable.SetSelection(s.camera);
    EXPECT_EQ(DrawHandles(m_cameraView), 0);
    // A drawing element's box: at least 500 wide from its lower edge.
    AS_GlobalCellIteratorObservable.SetSelection(s.ghosted);
    EXPECT_EQ(DrawHandles(m_cameraView), 3);
    CDRect box;
    T().SetExtendedBBox(box, s.ghosted);
    EXPECT_EQ(box, CDRect(-10.0, -20.0, 490.0, 480.0));
    VS_Vector q(0.f, 0.f, 0.f), ns, ew, corner;
    T().SetHdlElementCoordinate(box, q, ns, ew, corner);
    EXPECT_EQ(corner, VS_Vector(490.f, 480.f, 0.f));
    EXPECT_EQ(ns, VS_Vector(240.f, 480.f, 0.f));
    EXPECT_EQ(ew, VS_Vector(490.f, 230.f, 0.f));
    // The far edges from a pivot on the other side.
    VS_Vector right(600.f, 600.f, 0.f);
    T().SetHdlElementCoordinate(box, right, ns, ew, corner);
    EXPECT_EQ(corner, VS_Vector(-10.f, -20.f, 0.f));
}

TEST_F(ScaleTool, the_picking_pass_registers_the_handles_with_their_screen_angles)
{
    auto pick = [&](std::map<int, double>* angles = nullptr) {
        GR_PickingColorTransform picking;
        GR_GraphicOpsColorTransform* before = m_cameraView.ops.SetColorTransform(&picking);
        T().Draw(m_cameraView.ops);
        m_cameraView.ops.SetColorTransform(before);
        for (unsigned long k = 1; angles; ++k) {
            auto* handle = dynamic_cast<SP_PickableHandle*>(picking.At(GR_PickingColorTransform::CodeOf(k)));
            if (!handle)
                break;
            (*angles)[handle->GetHandle()] = handle->GetParameter();
        }
        return SP_PickedHandles(picking);
    };
    std::map<int, double> angles;
    EXPECT_EQ(pick(&angles), (std::multiset<int>{0, 1, 2, 3}));
    // From the pivot to each handle on screen.
    VS_Vector const q = Pivot();
    VS_Vector const at = Device(*s.peg, q);
    EXPECT_NEAR(angles[2],
                SP_CanvasScaleTool::ScreenAngle(at, Device(*s.peg, q + VS_Vector(500.f, 500.f, 0.f))), 1e-3);
    EXPECT_NEAR(angles[1],
                SP_CanvasScaleTool::ScreenAngle(at, Device(*s.peg, q + VS_Vector(500.f, 250.f, 0.f))), 1e-3);
    EXPECT_NEAR(angles[0],
                SP_CanvasScaleTool::ScreenAngle(at, Device(*s.peg, q + VS_Vector(250.f, 500.f, 0.f))), 1e-3);
    s.peg->SetProportionalScaling(true);
    EXPECT_EQ(pick(), (std::multiset<int>{2, 3}));
    s.peg->SetProportionalScaling(false);
    // A pivot that does not scale: a grey mark, not picked.
    s.peg->SetPivotAppliesToScaling(false);
    EXPECT_EQ(pick(), (std::multiset<int>{0, 1, 2}));
}

TEST_F(ScaleTool, a_corner_drag_follows_each_axis_and_with_shift_keeps_the_ratio_as_one_undo_step)
{
    ASSERT_NEAR(EW(), 2.0, 1e-9);
    ASSERT_NEAR(NS(), 1.0, 1e-9);
    DrawHandles(m_cameraView);
    // Without Shift: the corner to 1.5 box widths across and 3 up.
    CornerDrag(1.5, 3.0, false);
    EXPECT_NEAR(EW(), 3.0, 0.02);
    EXPECT_NEAR(NS(), 3.0, 0.02);
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_SCALE_PEG"));
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_NEAR(EW(), 2.0, 1e-9);
    // With Shift the ratio 2 : 1 stays; the larger stretch leads.
    CornerDrag(1.5, 3.0, true);
    EXPECT_NEAR(NS(), 3.0, 0.02);
    EXPECT_NEAR(EW() / NS(), 2.0, 1e-6);
    ASSERT_TRUE(s.Undo().Undo());
    CornerDrag(2.0, 1.1, true);
    EXPECT_NEAR(EW(), 4.0, 0.02);
    EXPECT_NEAR(EW() / NS(), 2.0, 1e-6);
}

TEST_F(ScaleTool, a_proportional_level_scales_uniformly_from_its_corner_without_shift)
{
    s.peg->SetProportionalScaling(true);
    // Across 1.5 box widths, up 3: the larger stretch leads, both the same.
    CornerDrag(1.5, 3.0, false);
    EXPECT_NEAR(NS(), 3.0, 0.02);
    EXPECT_NEAR(EW(), NS(), 1e-6);
    ASSERT_TRUE(s.Undo().Undo());
    // Across the pivot: the signs stay each axis's own.
    CornerDrag(-2.0, 0.5, false);
    EXPECT_NEAR(EW(), -4.0, 0.05);
    EXPECT_NEAR(NS(), 4.0, 0.05);
}

TEST_F(ScaleTool, an_elements_pivot_mark_moves_its_scaling_pivot_as_one_step)
{
    AS_GlobalCellIteratorObservable.SetSelection(s.ghosted);
    s.ghosted->SetScalePivot(C3DPoint(5.f, 5.f, 0.f));
    s.ghosted->SetRotationPivot(C3DPoint(1.f, 2.f, 0.f));
    VS_Vector const at = Device(*s.ghosted, VS_Vector(5.f, 5.f, 0.f));
    m_view->picked = std::make_unique<SP_PickableHandle>(SP_CanvasScaleTool::kPivotHandle, 0.0);
    Send(ScaleMsg::kLButtonDown, at);
    ASSERT_TRUE(T().InInteractiveMode());
    Send(ScaleMsg::kMouseMove, at + VS_Vector(20.f, 0.f, 0.f));
    float const moved = s.ghosted->GetScalePivot().GetX();
    Send(ScaleMsg::kMouseMove, at + VS_Vector(20.f, 0.f, 0.f));
    // Each move starts from the press: the same point gives the same pivot.
    EXPECT_EQ(s.ghosted->GetScalePivot().GetX(), moved);
    Send(ScaleMsg::kLButtonUp, at + VS_Vector(20.f, 0.f, 0.f));
    // Along x (the mouse lands on whole pixels of a small view).
    float const dx = s.ghosted->GetScalePivot().GetX() - 5.f;
    float const dy = s.ghosted->GetScalePivot().GetY() - 5.f;
    EXPECT_GT(dx, 10.f);
    EXPECT_LT(std::fabs(dy), dx / 4.f);
    EXPECT_EQ(s.ghosted->GetRotationPivot().GetX(), 1.f);
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_SCALING_PIVOT"));
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(s.ghosted->GetScalePivot().GetX(), 5.f);
}

TEST_F(ScaleTool, crossing_the_pivot_flips_and_the_pivot_itself_gives_the_smallest_scale)
{
    CornerDrag(-0.5, 0.5, false);
    EXPECT_NEAR(EW(), -1.0, 0.02);
    EXPECT_NEAR(NS(), 0.5, 0.02);
    ASSERT_TRUE(s.Undo().Undo());
    // Onto the pivot (to the nearest pixel): nearly nothing, never zero.
    CornerDrag(0.0, 0.0, false);
    EXPECT_LT(std::fabs(EW()), 0.01);
    EXPECT_LT(std::fabs(NS()), 0.01);
    EXPECT_NE(EW(), 0.0);
    ASSERT_TRUE(s.Undo().Undo());
    // The factor rule itself: below 0.001 with its sign, zero as negative.
    double ns = 0.0, ew = 0.0;
    DC_SetKey(*s.peg->GetPegScaleEW(), 5, 1.0);
    VS_Vector const q = Pivot();
    VS_Vector p = q + VS_Vector(-0.1f, 0.f, 0.f);
    T().SetSelectedHandle(SP_CanvasScaleTool::kCornerHandle);
    T().SetScaleFactor(ns, ew, p);
    EXPECT_EQ(ew, -0.001);
    EXPECT_EQ(ns, -0.001);
    T().SetSelectedHandle(-1);
}

TEST_F(ScaleTool, a_side_handle_scales_one_axis_and_a_press_on_nothing_starts_nothing)
{
    VS_Vector const q = Pivot();
    VS_Vector const side = Device(*s.peg, q + VS_Vector(500.f, 250.f, 0.f));
    m_view->picked = std::make_unique<SP_PickableHandle>(SP_CanvasScaleTool::kEastWestHandle, 0.0);
    Send(ScaleMsg::kLButtonDown, side);
    ASSERT_TRUE(T().InInteractiveMode());
    EXPECT_EQ(T().GetCommand()->GetSelectedHandle(), DC_InteractiveScaleCommand::kEastWest);
    EXPECT_EQ(T().GetInteractiveCursor(m_manager->GetToolContext(), UT_Point(0, 0)), 51);
    Send(ScaleMsg::kMouseMove, Device(*s.peg, q + VS_Vector(1000.f, 400.f, 0.f)));
    Send(ScaleMsg::kLButtonUp, side);
    EXPECT_NEAR(EW(), 4.0, 0.02);
    EXPECT_NEAR(NS(), 1.0, 1e-9);
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
    m_view->picked.reset();
    Send(ScaleMsg::kLButtonDown, side);
    EXPECT_FALSE(T().InInteractiveMode());
    Send(ScaleMsg::kLButtonUp, side);
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
}

TEST_F(ScaleTool, the_pivot_handle_moves_the_pivot_and_is_refused_where_the_pivot_does_not_scale)
{
    VS_Vector const q = Pivot();
    VS_Vector const at = Device(*s.peg, q);
    m_view->picked = std::make_unique<SP_PickableHandle>(SP_CanvasScaleTool::kPivotHandle, 0.0);
    Send(ScaleMsg::kLButtonDown, at);
    ASSERT_TRUE(T().InInteractiveMode());
    EXPECT_EQ(T().GetInteractiveCursor(m_manager->GetToolContext(), UT_Point(0, 0)),
              SP_CanvasScaleTool::kDragCursor);
    Send(ScaleMsg::kMouseMove, at + VS_Vector(30.f, 0.f, 0.f));
    Send(ScaleMsg::kLButtonUp, at + VS_Vector(30.f, 0.f, 0.f));
    EXPECT_GT(Pivot().x, q.x + 1.f);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_PIVOT_POINT"));
    ASSERT_TRUE(s.Undo().Undo());
    // Where the pivot does not apply to scaling the mark is grey and a press does nothing.
    s.peg->SetPivotAppliesToScaling(false);
    m_view->picked = std::make_unique<SP_PickableHandle>(SP_CanvasScaleTool::kPivotHandle, 0.0);
    Send(ScaleMsg::kLButtonDown, at);
    EXPECT_FALSE(T().InInteractiveMode());
    Send(ScaleMsg::kLButtonUp, at);
    EXPECT_EQ(s.Undo().GetUndoCount(), 0u);
}

TEST_F(ScaleTool, arrow_keys_key_the_pegs_own_frame_and_with_shift_both_scales)
{
    // A peg starting at 5 at frame 10: the key goes to its frame 5.
    s.peg->SetStartFrame(5);
    AS_GlobalCellIteratorObservable.SetCurrentFrame(10);
    AS_GlobalCellIteratorObservable.SetSelection(s.peg);
    double const ns = s.peg->GetPegScaleNSValueAt(10);
    double const ew = s.peg->GetPegScaleEWValueAt(10);
    SP_ToolContext& context = m_manager->GetToolContext();
    EXPECT_TRUE(T().OnKeyDown(context, PL_Keyboard::Key(Qt::Key_Up), false));
    EXPECT_TRUE(s.peg->GetPegScaleNS()->IsKeyPoint(5));
    EXPECT_NEAR(s.peg->GetPegScaleNSValueAt(10), ns * 1.3, 1e-9);
    EXPECT_NEAR(s.peg->GetPegScaleEWValueAt(10), ew, 1e-9);
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_SCALE_PEG"));
    ASSERT_TRUE(s.Undo().Undo());
    Shift(true);
    EXPECT_TRUE(T().OnKeyDown(context, PL_Keyboard::Key(Qt::Key_Up), false));
    Shift(false);
    EXPECT_NEAR(s.peg->GetPegScaleNSValueAt(10), ns * 1.3, 1e-9);
    EXPECT_NEAR(s.peg->GetPegScaleEWValueAt(10), ns * 1.3, 1e-9);
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_TRUE(T().OnKeyDown(context, PL_Keyboard::Key(Qt::Key_Left), false));
    EXPECT_NEAR(s.peg->GetPegScaleEWValueAt(10), ew / 1.3, 1e-9);
    EXPECT_FALSE(T().OnKeyDown(context, PL_Keyboard::Key(Qt::Key_A), false));
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
    // An element scales its static scales; proportionally both follow north-south.
    AS_GlobalCellIteratorObservable.SetSelection(s.ghosted);
    s.ghosted->SetPegStaticScaleEW(2.0);
    s.ghosted->SetPegStaticScaleNS(1.0);
    EXPECT_TRUE(T().OnKeyDown(context, PL_Keyboard::Key(Qt::Key_Right), false));
    EXPECT_NEAR(s.ghosted->GetPegStaticScaleEW(), 2.6, 1e-9);
    EXPECT_NEAR(s.ghosted->GetPegStaticScaleNS(), 1.0, 1e-9);
    s.ghosted->SetProportionalScaling(true);
    EXPECT_TRUE(T().OnKeyDown(context, PL_Keyboard::Key(Qt::Key_Left), false));
    EXPECT_NEAR(s.ghosted->GetPegStaticScaleEW(), 1.0 / 1.3, 1e-9);
    EXPECT_NEAR(s.ghosted->GetPegStaticScaleNS(), 1.0 / 1.3, 1e-9);
    // A camera takes no keys.
    AS_GlobalCellIteratorObservable.SetSelection(s.camera);
    EXPECT_FALSE(T().OnKeyDown(context, PL_Keyboard::Key(Qt::Key_Up), false));
}

TEST_F(ScaleTool, the_resize_cursor_follows_the_screen_angle_of_the_handle_with_the_levels_turn)
{
    struct Case
    {
        double angle;
        int cursor;
    };
    for (Case c : {Case{0.0, 51}, Case{-7.5, 51}, Case{7.4, 51}, Case{7.5, 52}, Case{30.0, 53},
                   Case{45.0, 54}, Case{60.0, 55}, Case{80.0, 56}, Case{82.5, 57}, Case{-82.6, 57},
                   Case{-7.6, 58}, Case{-30.0, 59}, Case{-45.0, 60}, Case{-60.0, 61}, Case{-75.0, 62}})
        EXPECT_EQ(SP_CanvasScaleTool::GetCursorFromAngle(c.angle), c.cursor) << c.angle;
    SP_ToolContext& context = m_manager->GetToolContext();
    SP_PickableHandle corner(SP_CanvasScaleTool::kCornerHandle, 30.0);
    EXPECT_EQ(T().GetCursor(context, &corner), 53);
    SP_PickableHandle pivot(SP_CanvasScaleTool::kPivotHandle, 0.0);
    EXPECT_EQ(T().GetCursor(context, &pivot), SP_CanvasScaleTool::kDragCursor);
    SP_PickableBaseLevelObj child(s.ghosted);
    EXPECT_EQ(T().GetCursor(context, &child), SP_CanvasScaleTool::kSelectCursor);
    EXPECT_EQ(T().GetCursor(context, nullptr), SP_CanvasTool::kArrowCursor);
    // The east-west side of a peg turned 45 degrees on screen.
    DC_SetKey(*s.peg->GetPegRotationAngle(), 5, 45.0);
    DC_SetKey(*s.peg->GetPegScaleEW(), 5, 1.0);
    s.peg->SetPegStaticScaleEW(1.0);
    VS_Vector const q = Pivot();
    VS_Vector const side = Device(*s.peg, q + VS_Vector(500.f, 250.f, 0.f));
    m_view->picked = std::make_unique<SP_PickableHandle>(SP_CanvasScaleTool::kEastWestHandle, 0.0);
    Send(ScaleMsg::kLButtonDown, side);
    ASSERT_TRUE(T().InInteractiveMode());
    // Seen in perspective off the view's centre: near -45 degrees, as the box's x side shows.
    double const seen =
        SP_CanvasScaleTool::ScreenAngle(Device(*s.peg, q), Device(*s.peg, q + VS_Vector(500.f, 0.f, 0.f)));
    EXPECT_NEAR(seen, -45.0, 10.0);
    EXPECT_EQ(T().GetInteractiveCursor(context, UT_Point(0, 0)),
              SP_CanvasScaleTool::GetCursorFromAngle(seen));
    Send(ScaleMsg::kLButtonUp, side);
    // The drawn corner handle carries its screen angle for picking.
    VS_Vector const a = Device(*s.peg, q);
    VS_Vector const b = Device(*s.peg, q + VS_Vector(500.f, 500.f, 0.f));
    EXPECT_NEAR(SP_CanvasScaleTool::ScreenAngle(a, b), -std::atan((b.y - a.y) / (b.x - a.x)) * 180.0 / 3.1416,
                1e-5);
    EXPECT_EQ(SP_CanvasScaleTool::ScreenAngle(VS_Vector(1.f, 1.f, 0.f), VS_Vector(1.f, 9.f, 0.f)), 90.0);
}

} // namespace
