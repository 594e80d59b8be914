// The select tool driven through the tool manager in scene views of real
// view geometry over a recording canvas: picks, drags along each view's
// axes (one undo step each), depth drags, the 15-degree feedback line,
// arrow-key nudges, keys during a drag and the current frame's point.

#include "SP_CanvasSelectTool.h"
#include "DC_InteractiveCommand.h"
#include "DC_SelectDragScene.h"
#include "DT_ApplicationLink.h"
#include "PL_Keyboard.h"
#include "SPO_SettingsMgr.h"
#include "SP_PickableBaseLevelObj.h"
#include "SP_PickableCameraLevelObj.h"
#include "SP_PickableFramePointObj.h"
#include "SP_PickablePegLevelObj.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_ToolTestKit.h"
#include "VL_CameraView.h"
#include "VL_SideView.h"
#include "VL_TopView.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using Msg = DT_ToolManager::DrawingViewToolMessage;
using Bits = PL_Keyboard::Flags;

// A peg's static offsets: x is east-west, y north-south and z front-back. Movement keyed on the
// motion path is not included.
struct Offsets
{
    double x, y, z;
};

Offsets OffsetsOf(AS_PegLevelBase const& peg)
{
    return {peg.GetOffsetEW(), peg.GetOffsetNS(), peg.GetOffsetFB()};
}

// Fixture with a camera, a top and a side view on one scene and one manager. A test calls Use
// before it sends any mouse message, because Send passes on the view chosen there.
class SelectTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PL_Keyboard::IsSpacePressed();
        // All three views take the same camera.
        m_camera.SetCamera(s.camera);
        m_top.SetCamera(s.camera);
        m_side.SetCamera(s.camera);
        s.scene->SetCurrentCamera(s.camera);
        m_manager = std::make_unique<SP_ScenePlanningToolManager>(&s.project, &m_settings);
        m_manager->SetCurrentToolManager(true);
        m_manager->SetCameraView(&m_cameraView);
        m_manager->SetTopView(&m_topView);
        m_manager->SetSideView(&m_sideView);
        // The select tool stands aside while a transform tool is chosen.
        m_manager->SelectTool(SP_Tool::kRotate);
        m_manager->SelectTool(SP_Tool::kSelect);
        ASSERT_NE(dynamic_cast<SP_CanvasSelectTool*>(m_manager->GetCurrentTool()), nullptr);
        // Some tests press Shift through QTest, which needs a real widget to receive the events,
        // so the window is shown and waited for.
        m_keys.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_keys));
        // Distinct non-zero offsets let a mixed-up or reset axis show in the comparisons.
        s.peg->SetOffsetNS(1.0);
        s.peg->SetOffsetFB(2.0);
    }
    void TearDown() override
    {
        // The modifier state belongs to the application and outlives the fixture. Releasing Shift
        // here keeps a test that stopped early from passing it on to the next one.
        QTest::keyRelease(&m_keys, Qt::Key_Shift, Qt::NoModifier);
        // The manager was given plain pointers to the views and the project, so it is destroyed
        // while they all still exist.
        m_manager.reset();
    }
    SP_CanvasSelectTool& Tool() { return dynamic_cast<SP_CanvasSelectTool&>(*m_manager->GetCurrentTool()); }
    // The view becomes current with its geometry loaded at the current frame.
    void Use(SP_TestSceneView& view, VL_View& geometry)
    {
        // The view's transformation is loaded before the view becomes current, since device points
        // can't be related to the scene without it.
        geometry.SetupGraphicOps(view.ops, AS_GlobalCellIteratorObservable.GetCurrentFrame());
        m_manager->SetCurrentView(&view);
        m_view = &view;
    }
    void Send(Msg msg, int x, int y, std::uint32_t bits = 0)
    {
        // The point and pressure are locals passed by address as arrays of one, so they are valid
        // only during the call. The modifiers travel in the message bits, apart from the real
        // keyboard state.
        UT_Point const point(x, y);
        float pressure = 1.0f;
        m_manager->HandleToolMessage(msg, Bits::FromBits(bits), &point, &pressure, 1, PL_Window(m_view));
    }
    void Drag(int x0, int y0, int x1, int y1, std::uint32_t bits = 0)
    {
        Send(Msg::kLButtonDown, x0, y0, bits);
        // The middle point uses integer division: a drag from (100, 75) to (130, 90) passes
        // through (115, 82).
        Send(Msg::kMouseMove, (x0 + x1) / 2, (y0 + y1) / 2, bits);
        Send(Msg::kMouseMove, x1, y1, bits);
        Send(Msg::kLButtonUp, x1, y1, bits);
    }

    // Declared first, so the scene is built before everything that points into it and destroyed
    // after it.
    DC_SelectDragScene s;
    SPO_SettingsMgr m_settings{nullptr};
    SP_TestFocusLink m_focus;
    VL_CameraView m_camera;
    VL_TopView m_top;
    VL_SideView m_side;
    SP_TestSceneView m_cameraView{&m_camera};
    SP_TestSceneView m_topView{&m_top};
    SP_TestSceneView m_sideView{&m_side};
    // Null until Use is called.
    SP_TestSceneView* m_view = nullptr;
    std::unique_ptr<SP_ScenePlanningToolManager> m_manager;
    QWidget m_keys;
};

TEST_F(SelectTool, a_peg_drag_changes_only_the_axes_its_view_shows_and_is_one_undo_step)
{
    struct Case
    {
        SP_TestSceneView* view;
        VL_View* geometry;
        bool x, y, z; // the axes that may change
    };
    // The top view may change x and z, the side view y and z, and the camera view x and y. Depth
    // therefore stays fixed in the camera view unless Option is held.
    for (Case c : {Case{&m_topView, &m_top, true, false, true}, Case{&m_sideView, &m_side, false, true, true},
                   Case{&m_cameraView, &m_camera, true, true, false}}) {
        Use(*c.view, *c.geometry);
        c.view->picked = std::make_unique<SP_PickablePegLevelObj>(s.peg, false);
        Offsets const start = OffsetsOf(*s.peg);
        Send(Msg::kLButtonDown, 100, 75);
        // The press alone selects the peg, before the mouse has moved.
        EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(s.peg->GetLevelId()));
        EXPECT_TRUE(m_manager->GetCurrentTool()->InInteractiveMode());
        Send(Msg::kMouseMove, 120, 60);
        Offsets const live = OffsetsOf(*s.peg);
        Send(Msg::kMouseMove, 140, 45);
        Send(Msg::kLButtonUp, 140, 45);
        Offsets const end = OffsetsOf(*s.peg);
        // This checks both ways: a shown axis must change, and the hidden one must stay exactly
        // equal. The path of 40 pixels across and 30 up gives both screen directions a part.
        EXPECT_EQ(end.x != start.x, c.x);
        EXPECT_EQ(end.y != start.y, c.y);
        EXPECT_EQ(end.z != start.z, c.z);
        // Live at the first move already.
        EXPECT_TRUE(live.x != start.x || live.y != start.y || live.z != start.z);
        // The two moves before the release have to merge into one step.
        ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
        EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_PEG"));
        ASSERT_TRUE(s.Undo().Undo());
        EXPECT_EQ(OffsetsOf(*s.peg).x, start.x);
        EXPECT_EQ(OffsetsOf(*s.peg).y, start.y);
        EXPECT_EQ(OffsetsOf(*s.peg).z, start.z);
        // The undone step is dropped as well, so the next view starts with an empty history and
        // its count of one is its own.
        s.Undo().ClearAll();
        EXPECT_FALSE(m_manager->GetCurrentTool()->InInteractiveMode());
    }
    // Right in the top view is east, down the screen is to the front.
    Use(m_topView, m_top);
    Offsets const start = OffsetsOf(*s.peg);
    Drag(100, 75, 130, 75);
    EXPECT_GT(OffsetsOf(*s.peg).x, start.x);
}

TEST_F(SelectTool, a_click_selects_and_records_nothing_and_an_empty_click_empties_the_selection)
{
    Use(m_topView, m_top);
    m_topView.picked = std::make_unique<SP_PickablePegLevelObj>(s.peg, false);
    // Press and release fall on the same pixel with no move between them, so there is nothing to
    // record. The rotate tool differs here, as its click on the square does leave a step.
    Send(Msg::kLButtonDown, 10, 10);
    Send(Msg::kLButtonUp, 10, 10);
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(s.peg->GetLevelId()));
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
    m_topView.picked.reset();
    // A drag that starts on nothing must not move the level selected before it.
    Drag(10, 10, 60, 60);
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsEmptySelection());
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
}

TEST_F(SelectTool, option_in_the_camera_view_moves_in_depth_30_units_a_pixel)
{
    Use(m_cameraView, m_camera);
    m_cameraView.picked = std::make_unique<SP_PickablePegLevelObj>(s.peg, false);
    Offsets const start = OffsetsOf(*s.peg);
    // The modifier is sent with every message of the drag, because each message carries its own
    // bits.
    Send(Msg::kLButtonDown, 100, 75, Bits::kOption);
    EXPECT_TRUE(Tool().GetCommand()->GetDepthDrag());
    EXPECT_EQ(Tool().GetStandardHoverCursor(), SP_CanvasSelectTool::kVerticalResizeCursor);
    Send(Msg::kMouseMove, 100, 85, Bits::kOption);
    Send(Msg::kLButtonUp, 100, 85, Bits::kOption);
    EXPECT_EQ(OffsetsOf(*s.peg).x, start.x);
    EXPECT_EQ(OffsetsOf(*s.peg).y, start.y);
    // Ten pixels down at 30 units a pixel add 300 to the front-back offset. East-west and
    // north-south must stay exactly as they were.
    EXPECT_DOUBLE_EQ(OffsetsOf(*s.peg).z, start.z + 300.0);
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
}

TEST_F(SelectTool, shift_keeps_the_drag_on_15_degree_steps_with_a_feedback_line)
{
    Use(m_topView, m_top);
    m_topView.picked = std::make_unique<SP_PickablePegLevelObj>(s.peg, false);
    Offsets const start = OffsetsOf(*s.peg);
    Send(Msg::kLButtonDown, 100, 75, Bits::kShift);
    // The mouse goes 40 pixels across and 2 down, about 3 degrees off level. The nearest 15-degree
    // step is 0, so the drag is held to the horizontal.
    Send(Msg::kMouseMove, 140, 77, Bits::kShift);
    EXPECT_TRUE(Tool().IsMoving());
    // Nearly level on screen: the drag stays on the horizontal, east only.
    VS_Vector const from = Tool().GetLineStart();
    VS_Vector const to = Tool().GetLineEnd();
    VS_Vector a, b;
    // The line's ends are world points, so they are projected back to the screen, where the
    // 15-degree steps apply.
    m_topView.ops.WorldToDevice(from, a);
    m_topView.ops.WorldToDevice(to, b);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_GT(b.x, a.x);
    m_topView.backEnd.primitives.clear();
    Tool().Draw(m_topView.ops);
    EXPECT_FALSE(m_topView.backEnd.primitives.empty());
    Send(Msg::kLButtonUp, 140, 77, Bits::kShift);
    EXPECT_GT(OffsetsOf(*s.peg).x, start.x);
    // The two pixels down would have changed the front-back offset in this view had the drag not
    // been held to the horizontal.
    EXPECT_NEAR(OffsetsOf(*s.peg).z, start.z, 1e-6);
    // Without Shift no line is drawn.
    m_topView.backEnd.primitives.clear();
    Tool().Draw(m_topView.ops);
    EXPECT_TRUE(m_topView.backEnd.primitives.empty());
}

TEST_F(SelectTool, arrow_keys_nudge_by_the_zoom_and_keys_are_swallowed_during_a_drag)
{
    // The three results start uninitialised and are shared by all the cases, so CalculateOffset
    // has to write each of them every time, zeros included.
    double ns, ew, fb;
    struct Case
    {
        int view;
        int key;
        bool option;
        double ns, ew, fb;
    };
    // With a step of 2, Up in view 1 gives north-south +2, and with Option front-back -2 instead.
    // In view 2, left and right act on depth; in view 3, up and down do. View 5 yields no
    // movement.
    for (Case c : {Case{1, Qt::Key_Up, false, 2, 0, 0}, Case{1, Qt::Key_Up, true, 0, 0, -2},
                   Case{1, Qt::Key_Down, true, 0, 0, 2}, Case{1, Qt::Key_Left, false, 0, -2, 0},
                   Case{2, Qt::Key_Right, false, 0, 0, -2}, Case{2, Qt::Key_Down, false, -2, 0, 0},
                   Case{3, Qt::Key_Up, false, 0, 0, -2}, Case{3, Qt::Key_Right, false, 0, 2, 0},
                   Case{5, Qt::Key_Up, false, 0, 0, 0}}) {
        SP_CanvasSelectTool::CalculateOffset(c.view, PL_Keyboard::Key(c.key), c.option, 2.0, ns, ew, fb);
        EXPECT_EQ(ns, c.ns);
        EXPECT_EQ(ew, c.ew);
        EXPECT_EQ(fb, c.fb);
    }
    Use(m_cameraView, m_camera);
    AS_GlobalCellIteratorObservable.SetSelection(s.peg);
    // No view with the focus: nothing.
    EXPECT_FALSE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Right), false, UT_String()));
    // Key presses reach the tool only through the view that has the focus, as the refused call
    // above shows.
    m_focus.focused = &m_cameraView;
    double const x = s.peg->GetOffsetEW();
    EXPECT_TRUE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Right), false, UT_String()));
    // The step is 5 divided by the zoom, so a nudge looks the same size on screen: at a zoom of 2
    // it would be 2.5 units.
    EXPECT_DOUBLE_EQ(s.peg->GetOffsetEW(), x + 5.0 / m_camera.GetCurrentZoomFactor());
    // OnKeyDown has no argument for modifiers, so Shift has to come from the keyboard state that
    // this event sets.
    QTest::keyPress(&m_keys, Qt::Key_Shift, Qt::ShiftModifier);
    m_camera.ZoomIn();
    m_camera.ZoomIn();
    double const y = s.peg->GetOffsetNS();
    EXPECT_TRUE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Down), false, UT_String()));
    // Shift makes the step ten times larger, 50 instead of 5. The factor is read after zooming in,
    // so the step must follow the current zoom.
    EXPECT_DOUBLE_EQ(s.peg->GetOffsetNS(), y - 50.0 / m_camera.GetCurrentZoomFactor());
    // Each nudge is a step of its own; successive ones are not merged.
    EXPECT_EQ(s.Undo().GetUndoCount(), 2u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_PEG"));
    QTest::keyRelease(&m_keys, Qt::Key_Shift, Qt::NoModifier);
    // A key that is no arrow does nothing.
    EXPECT_FALSE(Tool().OnKeyDown(m_manager->GetToolContext(), PL_Keyboard::Key(Qt::Key_A), false));
    // During a drag every key is used and changes nothing.
    m_cameraView.picked = std::make_unique<SP_PickablePegLevelObj>(s.peg, false);
    Send(Msg::kLButtonDown, 100, 75);
    double const during = s.peg->GetOffsetEW();
    EXPECT_TRUE(Tool().OnKeyDown(m_manager->GetToolContext(), PL_Keyboard::Key(Qt::Key_Right), false));
    EXPECT_EQ(s.peg->GetOffsetEW(), during);
    Send(Msg::kLButtonUp, 100, 75);
    // The press and release without a move added no step, and neither did the swallowed key.
    EXPECT_EQ(s.Undo().GetUndoCount(), 2u);
}

TEST_F(SelectTool, the_current_frames_point_selects_its_key_or_keeps_the_peg_and_drags_the_path)
{
    Use(m_topView, m_top);
    // CURRENT_FRAME marks the point that follows the current frame, unlike the fixed frame number
    // used at the end of this test. The two lead to different drags.
    m_topView.picked =
        std::make_unique<SP_PickableFramePointObj>(s.peg, AS_CellIterator::CURRENT_FRAME, nullptr);
    // Frame 15 has no key: a drag keys it, the peg stays selected.
    Drag(100, 75, 130, 90);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_ADD_POINT"));
    // After the drag the new path point is selected. Only a click without a move, tried next, ends
    // with the peg selected.
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectionType(), AS_CellIterator::kSplinePointBit);
    ASSERT_TRUE(s.Undo().Undo());
    Send(Msg::kLButtonDown, 100, 75);
    Send(Msg::kLButtonUp, 100, 75);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectionType(), AS_CellIterator::kPegBit);
    // Frame 18 is the peg's key 8: a click selects that point.
    AS_GlobalCellIteratorObservable.SetCurrentFrame(18);
    Send(Msg::kLButtonDown, 100, 75);
    Send(Msg::kLButtonUp, 100, 75);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectionType(), AS_CellIterator::kSplinePointBit);
    // The selection holds the key's number within the motion path, not its frame, so frame 8 has
    // to be translated.
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectedSplinePointIndex(),
              s.peg->GetPegMotionPath()->GetKeyPointNumber(8));
    // Another frame's point selects the peg, which the drag moves.
    m_topView.picked = std::make_unique<SP_PickableFramePointObj>(s.peg, 3, nullptr);
    s.Undo().ClearAll();
    Drag(100, 75, 130, 90);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectionType(), AS_CellIterator::kPegBit);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_PEG"));
}

TEST_F(SelectTool, in_the_motion_mode_a_selected_element_drags_its_path_point)
{
    Use(m_topView, m_top);
    // The mode is what redirects the drag: the same pick then edits the motion path and not the
    // element's static offset.
    m_manager->GetToolContext().SetToolMode(SP_ToolContext::kMotionPointMode);
    m_topView.picked = std::make_unique<SP_PickableBaseLevelObj>(s.element);
    double const x = s.element->GetOffsetEW();
    Drag(100, 75, 140, 75);
    EXPECT_EQ(s.element->GetOffsetEW(), x);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_ADD_POINT"));
    // The path is read at the element's own frame, which is scene frame 15 less its start frame.
    // The drag to the right must give a positive x there.
    EXPECT_GT(s.element->GetPegMotionPath()->ValueAt(15 - s.element->GetStartFrame()).GetX(), 0.f);
    m_manager->GetToolContext().SetToolMode(SP_ToolContext::kNormalMode);
}

TEST_F(SelectTool, cursors_follow_the_drag_and_the_handle)
{
    SP_CanvasSelectTool& tool = Tool();
    // The cursor depends on the handle number: 0 gives the horizontal resize cursor and 2 the
    // general drag cursor.
    EXPECT_EQ(tool.GetHandleHoverCursor(0), SP_CanvasSelectTool::kHorizontalResizeCursor);
    EXPECT_EQ(tool.GetHandleHoverCursor(2), SP_CanvasSelectTool::kDragCursor);
    EXPECT_EQ(tool.GetPegHoverCursor(false), SP_CanvasSelectTool::kDragCursor);
    SP_PickablePegLevelObj peg(s.peg, false);
    // The lookup through a picked peg must agree with the direct query above, and with nothing
    // under the mouse the plain arrow is shown.
    EXPECT_EQ(tool.GetCursor(m_manager->GetToolContext(), &peg), SP_CanvasSelectTool::kDragCursor);
    EXPECT_EQ(tool.GetCursor(m_manager->GetToolContext(), nullptr), SP_CanvasTool::kArrowCursor);
}

} // namespace
