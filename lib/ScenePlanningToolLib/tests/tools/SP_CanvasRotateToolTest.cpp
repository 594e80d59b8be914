// The rotate and skew tools driven through the tool manager in camera and top views of
// real geometry over a recording canvas: the cues only in the camera view
// and not for a peg turning along its path, a drag of the arm square as one
// undo step (a click too), Option-clicks on a child of a turned peg that
// start an element drag or do nothing, and the cursors; skew drags of the
// frame's handles that key only the skew, with the sign the handle gives.

#include "SP_CanvasRotateTool.h"
#include "CDRect.h"
#include "DC_InteractiveRotateCommand.h"
#include "DC_SelectDragScene.h"
#include "GR_PickingColorTransform.h"
#include "PL_Keyboard.h"
#include "SPO_SettingsMgr.h"
#include "SP_CanvasSkewTool.h"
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

namespace {

using RotateMsg = SP_SceneToolViews::Msg;

// Fixture for the rotate tool. The tests draw the cues first and then read the arm and pivot from
// the tool's command, so a new test should keep that order before it sends a press.
class RotateTool : public SP_SceneToolViews
{
protected:
    void SetUp() override { ShowTool(SP_Tool::kRotate, false); }
    // The tool is fetched from the manager on each call because the current tool can change. If
    // another kind of tool is current, the reference cast throws instead of returning null.
    SP_CanvasRotateTool& T() { return dynamic_cast<SP_CanvasRotateTool&>(*m_manager->GetCurrentTool()); }
    // Draws the camera view's cues; the count of primitives drawn.
    std::size_t DrawCues(SP_TestSceneView& view)
    {
        // Emptied first so that the count covers this draw alone.
        view.backEnd.primitives.clear();
        T().SetEyeDepth(float(s.camera->GetOffsetFB()));
        T().Draw(view.ops);
        return view.backEnd.primitives.size();
    }
    // This converts through the camera view whichever view is in use, so its points suit only
    // mouse messages sent while the camera view is current.
    VS_Vector Device(VS_Vector const& world)
    {
        VS_Vector d;
        m_cameraView.ops.WorldToDevice(world, d);
        return d;
    }
};

TEST_F(RotateTool, the_cues_show_in_the_camera_view_only_and_not_for_a_peg_turning_along_its_path)
{
    EXPECT_GT(DrawCues(m_cameraView), 0u);
    ASSERT_NE(T().RotateCommand(), nullptr);
    EXPECT_NE(dynamic_cast<DC_InteractiveRotatePegCommand*>(T().RotateCommand()), nullptr);
    Use(m_topView, m_top);
    EXPECT_EQ(DrawCues(m_topView), 0u);
    Use(m_cameraView, m_camera);
    // The flag is set back to false after the check, so that the zero expected for the camera
    // below comes from the selection and not from the peg's path setting.
    s.peg->SetRotationOrientedToPath(true);
    EXPECT_EQ(DrawCues(m_cameraView), 0u);
    s.peg->SetRotationOrientedToPath(false);
    // A camera gets the command that draws nothing.
    AS_GlobalCellIteratorObservable.SetSelection(s.camera);
    EXPECT_EQ(DrawCues(m_cameraView), 0u);
    ASSERT_NE(T().RotateCommand(), nullptr);
    EXPECT_EQ(dynamic_cast<DC_InteractiveRotatePegCommand*>(T().RotateCommand()), nullptr);
}

TEST_F(RotateTool, dragging_the_arm_square_turns_the_peg_as_one_undo_step_and_a_click_records_one_too)
{
    DrawCues(m_cameraView);
    // Both points are taken in device pixels before the press, since the drag will move the arm
    // itself.
    VS_Vector const arm = Device(T().RotateCommand()->GetArmEnd());
    VS_Vector const pivot = Device(T().RotateCommand()->GetWorldPivot());
    // The test sets the hit object by hand, so what the press starts depends on this handle number
    // and not on a real picking pass. Number 2 is the arm's square and 1 is the pivot.
    m_view->picked = std::make_unique<SP_PickableHandle>(2, 0.0);
    Send(RotateMsg::kLButtonDown, arm);
    ASSERT_TRUE(T().InInteractiveMode());
    EXPECT_EQ(T().GetInteractiveCursor(m_manager->GetToolContext(), UT_Point(0, 0)),
              SP_CanvasRotateTool::kRotateCursor);
    DrawCues(m_cameraView);
    // A quarter turn on screen about the pivot (less in the scene, seen in perspective).
    VS_Vector const d = arm - pivot;
    // The arm (dx, dy) is replaced by (-dy, dx), which has the same length at a right angle. An
    // arm of (40, 0) would send the mouse to 40 pixels along y from the pivot.
    Send(RotateMsg::kMouseMove, VS_Vector(pivot.x - d.y, pivot.y + d.x, arm.z));
    // Curves are read at the peg's own frame: scene frame 15 is its frame 5. The turn there is 45
    // degrees before the drag.
    double const turned = s.peg->GetPegRotationAngle()->ValueAt(5);
    // Only the size of the change is bounded, between 60 and 120 degrees. The direction is left
    // open, and perspective keeps it from being exactly 90.
    EXPECT_GT(std::fabs(turned - 45.0), 60.0);
    EXPECT_LT(std::fabs(turned - 45.0), 120.0);
    Send(RotateMsg::kLButtonUp, arm);
    EXPECT_FALSE(T().InInteractiveMode());
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_ROTATE_PEG"));
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_NEAR(s.peg->GetPegRotationAngle()->ValueAt(5), 45.0, 1e-9);
    // A click on the square without a move.
    DrawCues(m_cameraView);
    m_view->picked = std::make_unique<SP_PickableHandle>(2, 0.0);
    Send(RotateMsg::kLButtonDown, arm);
    Send(RotateMsg::kLButtonUp, arm);
    // Undo took the drag's step off the count, so the one step here belongs to the click.
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
    // A press on nothing starts nothing.
    m_view->picked.reset();
    Send(RotateMsg::kLButtonDown, arm);
    EXPECT_FALSE(T().InInteractiveMode());
    Send(RotateMsg::kLButtonUp, arm);
}

TEST_F(RotateTool, a_pivot_drag_leaves_a_peg_carrying_the_views_camera_alone)
{
    // The camera the view looks through now hangs from the peg, so changing the peg could also
    // shift the view in which the drag is measured.
    ASSERT_TRUE(s.scene->GetSPCompositionOrder()->ChangeParent(s.IndexOf(s.camera), s.IndexOf(s.peg)));
    DrawCues(m_cameraView);
    VS_Vector const pivot = Device(T().RotateCommand()->GetWorldPivot());
    C3DPoint const before = s.peg->GetPegPivotPointValueAt(15, false);
    m_view->picked = std::make_unique<SP_PickableHandle>(1, 0.0);
    Send(RotateMsg::kLButtonDown, pivot);
    // The press must be accepted. Otherwise the unchanged pivot below would only show that no drag
    // took place.
    ASSERT_TRUE(T().InInteractiveMode());
    Send(RotateMsg::kMouseMove, pivot + VS_Vector(25.f, 10.f, 0.f));
    Send(RotateMsg::kLButtonUp, pivot + VS_Vector(25.f, 10.f, 0.f));
    // The comparison is exact because the pivot must not be written at all, not even with a
    // rounding difference.
    EXPECT_EQ(s.peg->GetPegPivotPointValueAt(15, false).GetX(), before.GetX());
    EXPECT_EQ(s.peg->GetPegPivotPointValueAt(15, false).GetY(), before.GetY());
}

TEST_F(RotateTool, option_clicks_on_a_child_drag_it_under_a_turned_peg_and_do_nothing_under_an_unturned_one)
{
    struct Case
    {
        double turn;
        bool drags;
    };
    // 355 degrees is 5 degrees the other way, so closeness to unturned has to be judged around the
    // circle. A plain "greater than" test would wrongly let 355 drag.
    for (Case c : {Case{30.0, true}, Case{5.0, false}, Case{355.0, false}}) {
        DC_SetKey(*s.peg->GetPegRotationAngle(), 5, c.turn);
        AS_GlobalCellIteratorObservable.SetSelection(s.peg);
        DrawCues(m_cameraView);
        EXPECT_EQ(T().CheckForDraggingAngle(s.peg), c.drags) << c.turn;
        // Option is held for the hover cursor and the press, then let go before the mode is
        // checked, so a drag that has begun must not need the key to stay down.
        Option(true);
        m_view->picked = std::make_unique<SP_PickableBaseLevelObj>(s.ghosted);
        EXPECT_EQ(T().GetCursor(m_manager->GetToolContext(), m_view->picked.get()),
                  c.drags ? SP_CanvasRotateTool::kDragCursor : SP_CanvasTool::kArrowCursor)
            << c.turn;
        Send(RotateMsg::kLButtonDown, VS_Vector(100.f, 75.f, 0.f));
        Option(false);
        // The selection stays on the peg either way.
        EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr(), s.peg) << c.turn;
        EXPECT_EQ(T().InInteractiveMode(), c.drags) << c.turn;
        // A refused click must leave no dragged element behind, hence null for the unturned cases.
        EXPECT_EQ(T().GetDraggedElement(), c.drags ? s.ghosted : nullptr) << c.turn;
        Send(RotateMsg::kLButtonUp, VS_Vector(100.f, 75.f, 0.f));
    }
    // Without Option the click selects the child.
    m_view->picked = std::make_unique<SP_PickableBaseLevelObj>(s.ghosted);
    EXPECT_EQ(T().GetCursor(m_manager->GetToolContext(), m_view->picked.get()),
              SP_CanvasRotateTool::kSelectCursor);
    Send(RotateMsg::kLButtonDown, VS_Vector(100.f, 75.f, 0.f));
    Send(RotateMsg::kLButtonUp, VS_Vector(100.f, 75.f, 0.f));
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr(), s.ghosted);
}

TEST_F(RotateTool, handles_show_the_drag_cursor_for_pivots_and_the_rotate_cursor_for_squares)
{
    SP_PickableHandle pivot(1, 0.0);
    SP_PickableHandle square(4, 0.0);
    EXPECT_EQ(T().GetCursor(m_manager->GetToolContext(), &pivot), SP_CanvasRotateTool::kDragCursor);
    EXPECT_EQ(T().GetCursor(m_manager->GetToolContext(), &square), SP_CanvasRotateTool::kRotateCursor);
    EXPECT_EQ(T().GetCursor(m_manager->GetToolContext(), nullptr), SP_CanvasTool::kArrowCursor);
    // The picking pass registers the pivot and the square.
    GR_PickingColorTransform picking;
    // The picking transform is a local object, so the previous one has to be put back before the
    // test ends. Otherwise the view's graphic ops would keep a pointer to a destroyed object.
    GR_GraphicOpsColorTransform* before = m_cameraView.ops.SetColorTransform(&picking);
    T().SetEyeDepth(float(s.camera->GetOffsetFB()));
    T().Draw(m_cameraView.ops);
    m_cameraView.ops.SetColorTransform(before);
    EXPECT_EQ(SP_PickedHandles(picking), (std::multiset<int>{1, 2}));
}

// Reuses the rotate fixture for its views and its conversion to device points, and swaps the
// current tool. The base set-up has to run first because it prepares the manager used here.
class SkewTool : public RotateTool
{
protected:
    void SetUp() override
    {
        RotateTool::SetUp();
        m_manager->SelectTool(SP_Tool::kSkew);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so K() is not reached with
        // the wrong tool.
        ASSERT_NE(dynamic_cast<SP_CanvasSkewTool*>(m_manager->GetCurrentTool()), nullptr);
    }
    SP_CanvasSkewTool& K() { return dynamic_cast<SP_CanvasSkewTool&>(*m_manager->GetCurrentTool()); }
    std::size_t DrawSkew(SP_TestSceneView& view)
    {
        view.backEnd.primitives.clear();
        K().SetEyeDepth(float(s.camera->GetOffsetFB()));
        K().Draw(view.ops);
        return view.backEnd.primitives.size();
    }
    // The device point of the frame's top (or bottom) handle.
    VS_Vector SkewHandle(bool top)
    {
        CDRect frame;
        // The frame comes back in the peg's own coordinates. The handle lies at the middle of its
        // top or bottom edge.
        K().SetExtendedBBox(frame, s.peg);
        VS_Matrix own;
        // The matrix takes the scene frame 15, while the peg's curves are read at its own frame 5.
        s.peg->GetMatrix(own, 15);
        VS_Matrix parent;
        SP_Utils::GetParentMatrix(parent, 15, s.peg);
        VS_Vector const local(float((frame.left + frame.right) / 2), float(top ? frame.top : frame.bottom),
                              0.f);
        // The point passes through the peg's own matrix first, then its parent's, and only then
        // from world to device.
        return Device((own * parent).TransformVector(local));
    }
    // A drag of a skew handle to the right; the skew at the frame's key after it.
    double SkewDrag(bool top)
    {
        DrawSkew(m_cameraView);
        VS_Vector const from = SkewHandle(top);
        // Top and bottom drags use the same handle number and parameter. Only the press position
        // tells them apart, so it has to be computed exactly.
        m_view->picked = std::make_unique<SP_PickableHandle>(SP_CanvasSkewTool::kSkewHandle, 0.0);
        Send(RotateMsg::kLButtonDown, from);
        // EXPECT is needed here because GoogleTest's ASSERT macros work only in functions
        // returning void, and this one returns the skew.
        EXPECT_TRUE(K().InInteractiveMode());
        // An intermediate move checks that several moves still end in a single undo step.
        Send(RotateMsg::kMouseMove, from + VS_Vector(15.f, 0.f, 0.f));
        Send(RotateMsg::kMouseMove, from + VS_Vector(30.f, 0.f, 0.f));
        Send(RotateMsg::kLButtonUp, from + VS_Vector(30.f, 0.f, 0.f));
        EXPECT_FALSE(K().InInteractiveMode());
        return s.peg->GetPegSkewingAngle()->ValueAt(5);
    }
};

TEST_F(SkewTool, a_drag_keys_only_the_skew_at_the_frame_with_the_sign_of_the_handle_as_one_undo_step)
{
    DC_PegState const before = DC_StateOf(*s.peg);
    double const skew = s.peg->GetPegSkewingAngle()->ValueAt(5);
    double const top = SkewDrag(true);
    DC_PegState const after = DC_StateOf(*s.peg);
    EXPECT_TRUE(s.peg->GetPegSkewingAngle()->IsKeyPoint(5));
    // The other fields are compared one by one, since the state as a whole now differs in its
    // skew.
    EXPECT_EQ(after.rotation, before.rotation);
    EXPECT_EQ(after.scaleEW, before.scaleEW);
    EXPECT_EQ(after.scaleNS, before.scaleNS);
    EXPECT_EQ(after.motion, before.motion);
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_TRANSFORM"));
    // Undoing restores the starting skew, so that the bottom drag begins where the top drag did
    // and both can be measured against the same value.
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(DC_StateOf(*s.peg), before);
    double const bottom = SkewDrag(false);
    EXPECT_GT(std::fabs(top - skew), 1.0);
    EXPECT_GT(std::fabs(bottom - skew), 1.0);
    // A negative product means the two handles skewed in opposite directions: changes of 4 and -4
    // give -16. The two checks above rule out a change near zero.
    EXPECT_LT((top - skew) * (bottom - skew), 0.0) << top << " " << bottom;
}

TEST_F(SkewTool, the_frame_is_five_hundred_wide_and_shows_only_in_the_camera_view_for_one_level)
{
    CDRect frame;
    K().SetExtendedBBox(frame, s.peg);
    EXPECT_DOUBLE_EQ(frame.right - frame.left, 500.0);
    EXPECT_DOUBLE_EQ(frame.top - frame.bottom, 500.0);
    EXPECT_GT(DrawSkew(m_cameraView), 0u);
    GR_PickingColorTransform picking;
    GR_GraphicOpsColorTransform* before = m_cameraView.ops.SetColorTransform(&picking);
    DrawSkew(m_cameraView);
    m_cameraView.ops.SetColorTransform(before);
    // The two skew handles share one number, so a multiset is needed; a plain set would not notice
    // if one were missing.
    EXPECT_EQ(SP_PickedHandles(picking), (std::multiset<int>{1, 7, 7}));
    Use(m_topView, m_top);
    EXPECT_EQ(DrawSkew(m_topView), 0u);
    // A handle is put under the mouse on purpose, so the refusal must come from the top view and
    // not from a missed pick.
    m_view->picked = std::make_unique<SP_PickableHandle>(SP_CanvasSkewTool::kSkewHandle, 0.0);
    Send(RotateMsg::kLButtonDown, VS_Vector(100.f, 75.f, 0.f));
    EXPECT_FALSE(K().InInteractiveMode());
    Use(m_cameraView, m_camera);
    // Two levels: no pivot, no frame, no drag.
    AS_GlobalCellIteratorObservable.SetSelection(s.peg);
    // The selection is extended by visible index, so the element's level id has to be converted
    // first.
    AS_GlobalCellIteratorObservable.AddToSelection(s.scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(
        AS_GlobalCellIteratorObservable.GetSelectionGroup(), s.element->GetLevelId()));
    ASSERT_FALSE(AS_GlobalCellIteratorObservable.IsOneLevelSelection());
    EXPECT_EQ(DrawSkew(m_cameraView), 0u);
    // With two levels selected there is no command, so code that uses it has to allow for null.
    EXPECT_EQ(K().RotateCommand(), nullptr);
    Send(RotateMsg::kLButtonDown, VS_Vector(100.f, 75.f, 0.f));
    EXPECT_FALSE(K().InInteractiveMode());
    Send(RotateMsg::kLButtonUp, VS_Vector(100.f, 75.f, 0.f));
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
}

} // namespace
