// The transform and static transform tools driven through the tool manager
// in scene views of real view geometry over a recording canvas: selection by
// click, Shift-click and band, drags that move, turn and scale as one undo
// step each, the transform of a drag from its start, nudges ending at the
// key release, flips, the pivot, a peg turning along its path, and the
// widgets of the visible and picking passes with their cursors.

#include "SP_CanvasTransformTool.h"
#include "AS_TestElement.h"
#include "CGraphicOps.h"
#include "DC_InteractiveTransformCommand.h"
#include "DC_SelectDragScene.h"
#include "GR_PickingColorTransform.h"
#include "PL_Keyboard.h"
#include "SPO_SettingsMgr.h"
#include "SP_PickableBaseLevelObj.h"
#include "SP_PickableCameraLevelObj.h"
#include "SP_PickableHandle.h"
#include "SP_PickablePegLevelObj.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_ToolTestKit.h"
#include "VL_CameraView.h"
#include "VL_TopView.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using Msg = DT_ToolManager::DrawingViewToolMessage;
using Bits = PL_Keyboard::Flags;
using CanvasTransform = SP_CanvasTransformTool;

// A root element whose drawing meets every band, or none.
class BandElement : public AS_TestElement
{
public:
    using AS_TestElement::AS_TestElement;
    // Ignores frame and path and answers from the flag, so a band's outcome depends on the tool's
    // rules and not on where the test happens to drag it.
    bool IsIntersecting(int, const GR_BezierPath2d&) const override
    {
        ++asked;
        return hit;
    }
    bool hit = true;
    // Counts the queries, which shows whether the tool asked about the element at all. It is
    // mutable because the query is const.
    mutable int asked = 0;
};

// Sets up a tool manager with a camera view and a top view over one scene, plus two elements that
// answer band queries on demand. Tests place the object to be picked in the current view, send
// messages through the manager and read back the selection, the element's values and the undo
// list. Modifiers have two routes: flags on a message through Send, and real key state through
// Shift, for code that receives no message.
class TransformTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PL_Keyboard::IsSpacePressed();
        m_camera.SetCamera(s.camera);
        m_top.SetCamera(s.camera);
        s.scene->SetCurrentCamera(s.camera);
        // Two elements so that adding to and removing from a selection can be told apart. They are
        // handed to the scene, and the fixture never deletes them.
        for (BandElement*& e : m_band) {
            e = new BandElement(s.scene->GetNextLevelId());
            e->box.SetPoints(GR_Point2d(-50.0, -50.0), GR_Point2d(50.0, 50.0));
            // In front of the view's eye, which these tests leave at the origin.
            e->SetOffsetFB(-500.0);
            s.scene->AddLevel(e);
        }
        AS_GlobalCellIteratorObservable.Initialize(s.scene, s.scene->GetSPCompositionOrder());
        // Has to come before Use, which sets up the view geometry for the current frame. The tests
        // read animated values at this same frame 15.
        AS_GlobalCellIteratorObservable.SetCurrentFrame(15);
        m_manager = std::make_unique<SP_ScenePlanningToolManager>(&s.project, &m_settings);
        m_manager->SetCurrentToolManager(true);
        m_manager->SetCameraView(&m_cameraView);
        m_manager->SetTopView(&m_topView);
        m_keys.show();
        // Synthetic key events go to this widget, so setup waits until it is really on screen
        // before any test presses a key.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_keys));
        // Comes last because it hands the view to the manager, which must exist by then.
        Use(m_cameraView, m_camera);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test early, possibly with Shift still held; the release keeps
        // that state from reaching the next test.
        QTest::keyRelease(&m_keys, Qt::Key_Shift, Qt::NoModifier);
        // Destroys the manager while the scene, settings and views it was given are still alive.
        m_manager.reset();
    }
    void Choose(SP_Tool::Id id) { m_manager->SelectTool(id); }
    // Looked up on each call, so it follows Choose. A reference kept across a change of tool would
    // still name the earlier one. The cast throws if the current tool is of another kind.
    CanvasTransform& T() { return dynamic_cast<CanvasTransform&>(*m_manager->GetCurrentTool()); }
    // Geometry and current view are switched together, and later Send and Pick calls go to this
    // view.
    void Use(SP_TestSceneView& view, VL_View& geometry)
    {
        geometry.SetupGraphicOps(view.ops, AS_GlobalCellIteratorObservable.GetCurrentFrame());
        m_manager->SetCurrentView(&view);
        m_view = &view;
    }
    // The bits are carried by the message alone and do not press a key, so code that reads the
    // keyboard does not see them.
    void Send(Msg msg, int x, int y, std::uint32_t bits = 0)
    {
        UT_Point const point(x, y);
        float pressure = 1.0f;
        m_manager->HandleToolMessage(msg, Bits::FromBits(bits), &point, &pressure, 1, PL_Window(m_view));
    }
    // Decides what the next press hits, whatever its coordinates. The object stays in the view for
    // later presses until a test replaces or resets it.
    void Pick(AS_BaseLevelElement* element)
    {
        m_view->picked = std::make_unique<SP_PickableBaseLevelObj>(element);
    }
    void PickHandle(int id) { m_view->picked = std::make_unique<SP_PickableHandle>(id, 0.0); }
    // Clicks the element: selected, nothing recorded.
    void Click(AS_BaseLevelElement* element)
    {
        Pick(element);
        Send(Msg::kLButtonDown, 100, 75);
        Send(Msg::kLButtonUp, 100, 75);
    }
    // Rounded to whole pixels because mouse messages carry integer points; comparisons of a moved
    // pivot therefore allow one pixel.
    UT_Point DevicePivot()
    {
        VS_Vector const p = T().GetDevicePivot(m_manager->GetToolContext());
        return UT_Point(int(std::lround(p.x)), int(std::lround(p.y)));
    }
    bool Selected(AS_DopeSheetLevelObj const* level) const
    {
        return AS_GlobalCellIteratorObservable.IsLevelSelected(level->GetLevelId());
    }
    // Changes the keyboard state through real key events. Needed where the tool is called
    // directly, since CalculateCurrentTransform takes no modifier flags.
    void Shift(bool down)
    {
        if (down)
            QTest::keyPress(&m_keys, Qt::Key_Shift, Qt::ShiftModifier);
        else
            QTest::keyRelease(&m_keys, Qt::Key_Shift, Qt::NoModifier);
    }

    DC_SelectDragScene s;
    BandElement* m_band[2] = {};
    SPO_SettingsMgr m_settings{nullptr};
    SP_TestFocusLink m_focus;
    VL_CameraView m_camera;
    VL_TopView m_top;
    SP_TestSceneView m_cameraView{&m_camera};
    SP_TestSceneView m_topView{&m_top};
    SP_TestSceneView* m_view = nullptr;
    std::unique_ptr<SP_ScenePlanningToolManager> m_manager;
    QWidget m_keys;
};

// No tool is chosen at first, so the opening checks cover what the manager's own setup leaves
// current. The casts then show that each mode holds its own type of command.
TEST_F(TransformTool, the_static_tool_is_current_at_start_and_both_kinds_own_their_command)
{
    EXPECT_TRUE(T().IsStaticMode());
    EXPECT_NE(dynamic_cast<DC_InteractiveStaticTransformCommand*>(T().GetCommand()), nullptr);
    Choose(SP_Tool::kTransform);
    EXPECT_FALSE(T().IsStaticMode());
    EXPECT_NE(dynamic_cast<DC_InteractiveDynamicTransformCommand*>(T().GetCommand()), nullptr);
}

TEST_F(TransformTool, a_click_selects_a_press_on_the_selection_moves_it_as_one_undo_step)
{
    Choose(SP_Tool::kTransform);
    BandElement& e = *m_band[0];
    // First press: selected, no drag; dragging on draws a band.
    Pick(&e);
    Send(Msg::kLButtonDown, 100, 75);
    EXPECT_TRUE(Selected(&e));
    EXPECT_FALSE(T().InInteractiveMode());
    // The press that selects only arms the band and the moves after it start it. The element
    // itself must not move until a later press finds it already selected.
    EXPECT_TRUE(T().IsRubberBandArmed());
    Send(Msg::kMouseMove, 110, 75);
    Send(Msg::kMouseMove, 120, 75);
    EXPECT_TRUE(T().IsRubberBandDragging());
    Send(Msg::kLButtonUp, 120, 75);
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
    EXPECT_FALSE(T().GetBoundingBox().IsEmpty());
    // Second press on the selected element moves it, live, keyed at the frame.
    C3DPoint const start = e.GetPegMotionPathValueAt(15);
    Pick(&e);
    Send(Msg::kLButtonDown, 100, 75);
    EXPECT_TRUE(T().InInteractiveMode());
    Send(Msg::kMouseMove, 130, 75);
    // Checked in the middle of the drag: the element follows the pointer before anything is
    // recorded.
    EXPECT_GT(e.GetPegMotionPathValueAt(15).GetX(), start.GetX());
    Send(Msg::kMouseMove, 140, 60);
    Send(Msg::kLButtonUp, 140, 60);
    C3DPoint const end = e.GetPegMotionPathValueAt(15);
    EXPECT_GT(end.GetX(), start.GetX());
    // Device y runs downwards, so the pointer going from 75 to 60 raises the element. Depth must
    // stay exactly as it was.
    EXPECT_GT(end.GetY(), start.GetY());
    EXPECT_EQ(end.GetZ(), start.GetZ());
    EXPECT_FALSE(T().InInteractiveMode());
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_TRANSFORM"));
    ASSERT_TRUE(s.Undo().Undo());
    // Compared exactly, because undo has to put back the stored value and not compute an inverse
    // move.
    EXPECT_EQ(e.GetPegMotionPathValueAt(15).GetX(), start.GetX());
    EXPECT_EQ(e.GetPegMotionPathValueAt(15).GetY(), start.GetY());
}

TEST_F(TransformTool, shift_click_adds_and_removes_and_the_band_only_adds)
{
    BandElement& a = *m_band[0];
    BandElement& b = *m_band[1];
    Click(&a);
    Pick(&b);
    // Shift toggles: on an unselected element it adds, and on a selected one, as with the first
    // element next, it removes just that one.
    Send(Msg::kLButtonDown, 100, 75, Bits::kShift);
    Send(Msg::kLButtonUp, 100, 75, Bits::kShift);
    EXPECT_TRUE(Selected(&a));
    EXPECT_TRUE(Selected(&b));
    Pick(&a);
    Send(Msg::kLButtonDown, 100, 75, Bits::kShift);
    Send(Msg::kLButtonUp, 100, 75, Bits::kShift);
    EXPECT_FALSE(Selected(&a));
    EXPECT_TRUE(Selected(&b));
    // A Shift band over empty space adds what it meets and keeps the rest.
    a.hit = true;
    // The second element is selected but not met by the band, so it stays selected only if a Shift
    // band keeps what was there. The first was removed above and can return only through the band.
    b.hit = false;
    m_view->picked.reset();
    Send(Msg::kLButtonDown, 10, 10, Bits::kShift);
    Send(Msg::kMouseMove, 60, 60, Bits::kShift);
    Send(Msg::kMouseMove, 190, 140, Bits::kShift);
    Send(Msg::kLButtonUp, 190, 140, Bits::kShift);
    EXPECT_TRUE(Selected(&a));
    EXPECT_TRUE(Selected(&b));
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
    // A band under the click threshold selects nothing; without Shift a
    // press on nothing empties the selection.
    Send(Msg::kLButtonDown, 10, 10);
    // One pixel of travel counts as a click. With nothing picked and no Shift, that empties the
    // selection.
    Send(Msg::kLButtonUp, 11, 10);
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsEmptySelection());
    // A locked element is never taken by the band.
    a.SetScenePlanningLock(true);
    // The element would still answer that it meets the band, so only the lock keeps it out. The
    // unchanged count shows that the lock is tested before the element is asked.
    int const asked = a.asked;
    Send(Msg::kLButtonDown, 10, 10);
    Send(Msg::kMouseMove, 60, 60);
    Send(Msg::kMouseMove, 190, 140);
    Send(Msg::kLButtonUp, 190, 140);
    EXPECT_FALSE(Selected(&a));
    EXPECT_EQ(a.asked, asked);
}

TEST_F(TransformTool, rotation_turns_about_the_pivot_and_shift_snaps_down_to_15_degrees)
{
    Choose(SP_Tool::kTransform);
    T().SetSelectedHandle(CanvasTransform::kRotationHandle);
    VS_Vector const pivot(10.f, 20.f, 0.f);
    // The drag starts 100 units to the right of the pivot, which is angle zero for the lambda
    // below.
    T().SetDragStart(VS_Vector(110.f, 20.f, 0.f), pivot);
    // Puts the pointer on a circle of radius 100 around the pivot at the given angle and returns
    // the angle the tool derives from it.
    auto turned = [&](double degrees) {
        double const r = degrees * 3.14159265358979323846 / 180.0;
        VS_Matrix turn;
        bool flipX = false;
        bool flipY = false;
        T().CalculateCurrentTransform(
            turn, VS_Vector(float(10.0 + 100.0 * std::cos(r)), float(20.0 + 100.0 * std::sin(r)), 0.f), flipX,
            flipY);
        return T().GetCurrentAngle();
    };
    // The pivot stays put under the turn.
    VS_Matrix m;
    bool fx = false;
    bool fy = false;
    // The pointer is straight above the pivot, a quarter turn from the start. A matrix turning
    // about the scene's origin would carry the pivot away, so the pivot mapping to itself shows
    // the right centre.
    T().CalculateCurrentTransform(m, VS_Vector(10.f, 120.f, 0.f), fx, fy);
    VS_Vector const p = m.TransformVector(pivot);
    EXPECT_NEAR(p.x, pivot.x, 1e-4);
    EXPECT_NEAR(p.y, pivot.y, 1e-4);
    double const a29 = turned(29.0);
    EXPECT_NEAR(std::fabs(a29), 29.0, 1e-3);
    // The tool's sense of positive rotation is found by measuring, so the snap cases can be given
    // in the tool's own sign.
    double const sign = a29 > 0.0 ? 1.0 : -1.0;
    Shift(true);
    struct Case
    {
        double drag, snapped;
    };
    // Snapping takes the multiple of 15 at or below the angle, not the nearest: 29 gives 15
    // although 30 is closer, and -1 gives floor(-1 / 15) * 15 = -15.
    for (Case c : {Case{29.0, 15.0}, Case{-1.0, -15.0}, Case{-29.0, -30.0}, Case{45.5, 45.0}})
        EXPECT_NEAR(turned(sign * c.drag), c.snapped, 1e-6) << c.drag;
    Shift(false);
}

TEST_F(TransformTool, scaling_keeps_proportions_with_shift_flips_across_the_pivot_and_never_reaches_zero)
{
    Choose(SP_Tool::kTransform);
    VS_Vector const pivot(0.f, 0.f, 0.f);
    struct Case
    {
        int handle;
        bool shift;
        float px, py, x, y;
        double sx, sy;
        bool flipX, flipY;
    };
    // With the pivot at zero each scale is pointer over start: (20, 15) from (10, 10) gives 2 and
    // 1.5. Shift gives both axes the larger size but leaves each its sign, so -0.5 and 3 become -3
    // and 3. A side handle leaves the other axis at 1. An exact 0 becomes 0.0001, which keeps the
    // matrix invertible.
    for (Case c : {Case{CanvasTransform::kCornerHandle, false, 10, 10, 20, 15, 2.0, 1.5, false, false},
                   Case{CanvasTransform::kOtherCornerHandle, true, 10, 10, 20, 15, 2.0, 2.0, false, false},
                   Case{CanvasTransform::kCornerHandle, true, 10, 10, -5, 30, -3.0, 3.0, true, false},
                   Case{CanvasTransform::kScaleNSHandle, false, 10, 10, 50, -20, 1.0, -2.0, false, true},
                   Case{CanvasTransform::kScaleEWHandle, false, 10, 10, 0, 50, 0.0001, 1.0, false, false},
                   // On the pivot's vertical line: that axis is left alone.
                   Case{CanvasTransform::kCornerHandle, false, 0, 10, 7, 20, 1.0, 2.0, false, false},
                   Case{CanvasTransform::kCornerHandle, false, 10, 0, 20, 9, 2.0, 1.0, false, false}}) {
        T().SetSelectedHandle(c.handle);
        T().SetDragStart(VS_Vector(c.px, c.py, 0.f), pivot);
        Shift(c.shift);
        VS_Matrix m;
        // Both start as true so that the tool must write false where nothing is flipped.
        bool fx = true;
        bool fy = true;
        T().CalculateCurrentTransform(m, VS_Vector(c.x, c.y, 0.f), fx, fy);
        // Elements 0 and 5 are the x and y scale on the matrix diagonal.
        EXPECT_NEAR(m[0], c.sx, 1e-6) << c.handle << " " << c.x;
        EXPECT_NEAR(m[5], c.sy, 1e-6) << c.handle << " " << c.x;
        // A start level with the pivot makes the divisor zero, and that must not come through as
        // infinity or NaN.
        EXPECT_TRUE(std::isfinite(m[0]) && std::isfinite(m[5]));
        EXPECT_EQ(fx, c.flipX);
        EXPECT_EQ(fy, c.flipY);
    }
    Shift(false);
}

TEST_F(TransformTool, a_corner_drag_in_the_camera_view_scales_the_element_once_undone_as_one_step)
{
    Choose(SP_Tool::kTransform);
    BandElement& e = *m_band[0];
    Click(&e);
    UT_Point const pivot = DevicePivot();
    // The product of keyed and static scale is the size that is seen, so the check does not depend
    // on which of the two the drag writes.
    double const ew = e.GetPegScaleEWValueAt(15) * e.GetPegStaticScaleEW();
    PickHandle(CanvasTransform::kCornerHandle);
    // Up and to the right of the pivot, as device y runs downwards. The drag ends twice as far out
    // on both axes, 40 against 20, hence the factor of 2 below.
    Send(Msg::kLButtonDown, pivot.x + 20, pivot.y - 20);
    EXPECT_TRUE(T().InInteractiveMode());
    EXPECT_EQ(T().GetInteractiveCursor(m_manager->GetToolContext(), UT_Point()),
              CanvasTransform::kResize45Cursor);
    Send(Msg::kMouseMove, pivot.x + 30, pivot.y - 30);
    Send(Msg::kMouseMove, pivot.x + 40, pivot.y - 40);
    Send(Msg::kLButtonUp, pivot.x + 40, pivot.y - 40);
    EXPECT_NEAR(e.GetPegScaleEWValueAt(15) * e.GetPegStaticScaleEW(), 2.0 * ew, 0.05);
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
    // The pivot did not move with the scale.
    EXPECT_EQ(DevicePivot().x, pivot.x);
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_NEAR(e.GetPegScaleEWValueAt(15) * e.GetPegStaticScaleEW(), ew, 1e-9);
}

TEST_F(TransformTool, a_pivot_drag_moves_the_pivot_and_records_nothing)
{
    BandElement& e = *m_band[0];
    Click(&e);
    UT_Point const pivot = DevicePivot();
    PickHandle(CanvasTransform::kPivotHandle);
    Send(Msg::kLButtonDown, pivot.x, pivot.y);
    EXPECT_TRUE(T().InInteractiveMode());
    Send(Msg::kMouseMove, pivot.x + 20, pivot.y + 10);
    Send(Msg::kMouseMove, pivot.x + 30, pivot.y + 10);
    Send(Msg::kLButtonUp, pivot.x + 30, pivot.y + 10);
    EXPECT_FALSE(T().InInteractiveMode());
    // The pivot follows the pointer's travel of (30, 10), within a pixel for the rounding.
    EXPECT_NEAR(DevicePivot().x, pivot.x + 30, 1);
    EXPECT_NEAR(DevicePivot().y, pivot.y + 10, 1);
    // Moving the pivot changes no element, so there is nothing to undo.
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
}

TEST_F(TransformTool, held_arrows_nudge_5_or_50_pixels_and_end_in_one_undo_step_at_the_release)
{
    struct Case
    {
        int view;
        int key;
        bool option;
        float x, y, z;
    };
    // The same arrow means a different direction in each view. In view 1 Up is +y, or -z with
    // option held; in view 2 Right is -z; in view 3 Up is -z and Down is +z. View 5 gives no
    // offset. The length passed in, 2, comes back unchanged on the chosen axis.
    for (Case c : {Case{1, Qt::Key_Up, false, 0, 2, 0}, Case{1, Qt::Key_Up, true, 0, 0, -2},
                   Case{1, Qt::Key_Left, false, -2, 0, 0}, Case{2, Qt::Key_Right, false, 0, 0, -2},
                   Case{2, Qt::Key_Down, false, 0, -2, 0}, Case{3, Qt::Key_Up, false, 0, 0, -2},
                   Case{3, Qt::Key_Down, false, 0, 0, 2}, Case{5, Qt::Key_Up, false, 0, 0, 0}}) {
        VS_Vector const v = CanvasTransform::CalculateOffset(c.view, PL_Keyboard::Key(c.key), c.option, 2.0);
        EXPECT_EQ(v.x, c.x);
        EXPECT_EQ(v.y, c.y);
        EXPECT_EQ(v.z, c.z);
    }
    BandElement& e = *m_band[0];
    Click(&e);
    double const x = e.GetOffsetEW();
    // Without a focused view nothing happens.
    EXPECT_FALSE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Right), false, UT_String()));
    m_focus.focused = &m_cameraView;
    // Nudges are counted in screen pixels, so the distance in the scene is divided by the zoom:
    // three steps of 5 pixels move the element by 15 / zoom.
    double const zoom = m_camera.GetCurrentZoomFactor();
    // The second argument marks the later key downs as repeats of a held key. Each repeat moves
    // the element again, but all belong to one nudge.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Right), i > 0, UT_String()));
    EXPECT_TRUE(T().IsNudging());
    EXPECT_NEAR(e.GetOffsetEW(), x + 15.0 / zoom, 1e-6);
    // The element has already moved by now; the step is recorded only when the key is released.
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
    EXPECT_TRUE(m_manager->OnKeyUp(PL_Keyboard::Key(Qt::Key_Right)));
    EXPECT_FALSE(T().IsNudging());
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_TRANSFORM"));
    EXPECT_NEAR(e.GetOffsetEW(), x + 15.0 / zoom, 1e-6);
    // Shift: ten times as far.
    Shift(true);
    double const y = e.GetOffsetNS();
    // Ten times 5 pixels, downwards, gives -50 / zoom on the NS offset. A new press after a
    // release is a nudge of its own, so the undo count goes to 2.
    m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Down), false, UT_String());
    m_manager->OnKeyUp(PL_Keyboard::Key(Qt::Key_Down));
    Shift(false);
    EXPECT_NEAR(e.GetOffsetNS(), y - 50.0 / zoom, 1e-5);
    EXPECT_EQ(s.Undo().GetUndoCount(), 2u);
    ASSERT_TRUE(s.Undo().Undo());
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(e.GetOffsetEW(), x);
    EXPECT_EQ(e.GetOffsetNS(), y);
}

TEST_F(TransformTool, a_flip_mirrors_about_the_pivot_in_one_undo_step)
{
    BandElement& e = *m_band[0];
    Click(&e);
    double const ew = e.GetPegStaticScaleEW();
    double const ns = e.GetPegStaticScaleNS();
    // Mirroring left to right turns the sign of the EW scale and leaves NS alone. The static tool
    // is current here, so the static scale is what changes.
    T().FlipSelection(m_manager->GetToolContext(), true, false);
    EXPECT_NEAR(e.GetPegStaticScaleEW(), -ew, 1e-6);
    EXPECT_NEAR(e.GetPegStaticScaleNS(), ns, 1e-6);
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_TRANSFORM"));
    // Flipped again: back to positive.
    T().FlipSelection(m_manager->GetToolContext(), true, false);
    EXPECT_NEAR(e.GetPegStaticScaleEW(), ew, 1e-6);
    // Each flip is a step of its own although the pair cancels out, so it takes two undos to get
    // back to the start.
    ASSERT_TRUE(s.Undo().Undo());
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(e.GetPegStaticScaleEW(), ew);
}

// A press and release in place, on the selection or on a camera, moves
// nothing and so records nothing; the history before it stays.
TEST_F(TransformTool, a_press_released_without_a_drag_records_no_step)
{
    BandElement& e = *m_band[0];
    for (SP_Tool::Id tool : {SP_Tool::kTransform, SP_Tool::kStaticTransform}) {
        Choose(tool);
        // The element has to be selected first; the second press then starts a move rather than a
        // selection, and that move is what must leave no step.
        Click(&e);
        C3DPoint const start = e.GetPegMotionPathValueAt(15);
        double const x = e.GetOffsetEW();
        Pick(&e);
        Send(Msg::kLButtonDown, 100, 75);
        Send(Msg::kLButtonUp, 100, 75);
        EXPECT_FALSE(T().InInteractiveMode());
        EXPECT_EQ(e.GetPegMotionPathValueAt(15).GetX(), start.GetX());
        EXPECT_EQ(e.GetOffsetEW(), x);
        EXPECT_TRUE(s.Undo().IsUndoListEmpty()) << (tool == SP_Tool::kTransform ? "keyed" : "static");
    }
    // Arrows that cancel out move nothing: no step either.
    m_focus.focused = &m_cameraView;
    double const x = e.GetOffsetEW();
    EXPECT_TRUE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Right), false, UT_String()));
    EXPECT_TRUE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Left), false, UT_String()));
    // Releasing Left ends the nudge although no release is sent for Right. Plus 5 and minus 5
    // pixels add up to nothing, and the net movement decides whether a step is made.
    EXPECT_TRUE(m_manager->OnKeyUp(PL_Keyboard::Key(Qt::Key_Left)));
    EXPECT_NEAR(e.GetOffsetEW(), x, 1e-6);
    EXPECT_TRUE(s.Undo().IsUndoListEmpty()) << "nudges that cancel out";

    m_view->picked = std::make_unique<SP_PickableCameraLevelObj>(s.camera);
    Send(Msg::kLButtonDown, 100, 75);
    // Without a drag really started, the empty undo list below would prove nothing.
    ASSERT_TRUE(T().InInteractiveMode());
    Send(Msg::kLButtonUp, 100, 75);
    EXPECT_TRUE(s.Undo().IsUndoListEmpty()) << "the camera";
    // A real drag of it still makes its one step.
    Send(Msg::kLButtonDown, 100, 75);
    Send(Msg::kMouseMove, 130, 75);
    Send(Msg::kLButtonUp, 130, 75);
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u) << "the camera dragged";
}

TEST_F(TransformTool, cameras_are_for_the_static_tool_only)
{
    m_view->picked = std::make_unique<SP_PickableCameraLevelObj>(s.camera);
    Choose(SP_Tool::kTransform);
    // The animated tool passes over a picked camera, leaving it unselected. The same pick stays in
    // the view for the static tool's press further down.
    Send(Msg::kLButtonDown, 100, 75);
    Send(Msg::kLButtonUp, 100, 75);
    EXPECT_FALSE(Selected(s.camera));
    Choose(SP_Tool::kStaticTransform);
    Send(Msg::kLButtonDown, 100, 75);
    // A static press on a camera selects it and starts its drag at once.
    EXPECT_TRUE(Selected(s.camera));
    EXPECT_TRUE(T().InInteractiveMode());
    Send(Msg::kLButtonUp, 100, 75);
}

TEST_F(TransformTool, visible_and_picking_passes_draw_the_same_handles_inverted_for_the_static_tool)
{
    for (SP_Tool::Id id : {SP_Tool::kTransform, SP_Tool::kStaticTransform}) {
        Choose(id);
        Click(m_band[0]);
        T().SetEyeDepth(float(s.camera->GetOffsetFB()));
        // Visible pass: the box, eight squares, the rotation arm and circle, the pivot.
        m_cameraView.backEnd.primitives.clear();
        m_cameraView.backEnd.fills.clear();
        T().Draw(m_cameraView.ops);
        EXPECT_FALSE(m_cameraView.backEnd.primitives.empty());
        // Taken through the view's own colour conversion, so the comparison is with the colours as
        // they are recorded.
        VS_RGBA const white = m_cameraView.ops.ApplyColor(0xFFFFFFul);
        VS_RGBA const black = m_cameraView.ops.ApplyColor(0x000000ul);
        int whiteSquares = 0;
        int blackSquares = 0;
        for (auto const& p : m_cameraView.backEnd.primitives) {
            // The handle squares are recorded as fans of four vertices, and this leaves lines and
            // the circle out of the count.
            if (p.kind != "fan" || p.vertices.size() != 4)
                continue;
            whiteSquares += p.colour == white;
            blackSquares += p.colour == black;
        }
        EXPECT_EQ(whiteSquares, id == SP_Tool::kTransform ? 8 : 0);
        EXPECT_EQ(blackSquares, id == SP_Tool::kTransform ? 0 : 8);
        // Picking pass: every handle id, the skew bands and rotation squares too.
        GR_PickingColorTransform picking;
        // The picking transform is a local, so the former one has to go back in before it ends
        // with this pass of the loop.
        GR_GraphicOpsColorTransform* before = m_cameraView.ops.SetColorTransform(&picking);
        T().Draw(m_cameraView.ops);
        m_cameraView.ops.SetColorTransform(before);
        std::multiset<int> const ids = SP_PickedHandles(picking);
        // Relies on the handle ids being consecutive from the pivot to the y skew; a new id put in
        // between would be required here as well.
        for (int h = CanvasTransform::kPivotHandle; h <= CanvasTransform::kSkewYHandle; ++h)
            EXPECT_GT(ids.count(h), 0u) << h;
        // Several shapes share an id, which is why the ids are kept in a multiset. The exact
        // counts catch a lost or doubled shape that the loop above would let through.
        EXPECT_EQ(ids.count(CanvasTransform::kRotationHandle), 5u);
        EXPECT_EQ(ids.count(CanvasTransform::kSkewXHandle), 4u);
        EXPECT_EQ(ids.count(CanvasTransform::kScaleEWHandle), 2u);
    }
}

TEST_F(TransformTool, option_shows_the_skew_squares_and_the_top_view_shows_no_widgets)
{
    Click(m_band[0]);
    T().SetEyeDepth(float(s.camera->GetOffsetFB()));
    GR_PickingColorTransform picking;
    GR_GraphicOpsColorTransform* before = m_cameraView.ops.SetColorTransform(&picking);
    // The key has to be down while Draw runs, as the tool looks at the keyboard when it lays out
    // its handles.
    QTest::keyPress(&m_keys, Qt::Key_Alt, Qt::AltModifier);
    T().Draw(m_cameraView.ops);
    QTest::keyRelease(&m_keys, Qt::Key_Alt, Qt::NoModifier);
    m_cameraView.ops.SetColorTransform(before);
    std::multiset<int> const ids = SP_PickedHandles(picking);
    // Two more than the four registered without the key: the squares are added to the skew bands.
    // The rotation and corner handles give way to them entirely.
    EXPECT_EQ(ids.count(CanvasTransform::kSkewXHandle), 6u);
    EXPECT_EQ(ids.count(CanvasTransform::kSkewYHandle), 6u);
    EXPECT_EQ(ids.count(CanvasTransform::kRotationHandle), 0u);
    EXPECT_EQ(ids.count(CanvasTransform::kCornerHandle), 0u);
    // The top view: nothing but the translation line of a Shift drag.
    Use(m_topView, m_top);
    m_topView.backEnd.primitives.clear();
    T().Draw(m_topView.ops);
    EXPECT_TRUE(m_topView.backEnd.primitives.empty());
    Pick(m_band[0]);
    // Shift at the press would take the element out of the selection.
    Send(Msg::kLButtonDown, 100, 75);
    // Pressed only once the drag is running. The move then carries Shift both as a key state and
    // as a message flag, and the guide line appears in a view that was empty before.
    Shift(true);
    Send(Msg::kMouseMove, 140, 77, Bits::kShift);
    m_topView.backEnd.primitives.clear();
    T().Draw(m_topView.ops);
    EXPECT_FALSE(m_topView.backEnd.primitives.empty());
    Send(Msg::kLButtonUp, 140, 77, Bits::kShift);
    Shift(false);
}

TEST_F(TransformTool, a_peg_turning_along_its_path_offers_only_the_move_and_the_pivot)
{
    // The path sets the peg's angle in this mode, so it must be on before the handles are asked
    // for or drawn.
    s.peg->SetRotationOrientedToPath(true);
    m_view->picked = std::make_unique<SP_PickablePegLevelObj>(s.peg, false);
    Send(Msg::kLButtonDown, 100, 75);
    Send(Msg::kLButtonUp, 100, 75);
    ASSERT_TRUE(Selected(s.peg));
    // Runs over the consecutive ids from rotation to the y skew, so each turning, scaling and
    // skewing handle is refused.
    for (int h = CanvasTransform::kRotationHandle; h <= CanvasTransform::kSkewYHandle; ++h)
        EXPECT_FALSE(T().CanPerformThisTransformation(h)) << h;
    EXPECT_TRUE(T().CanPerformThisTransformation(CanvasTransform::kPivotHandle));
    // No handle stands for dragging the peg itself, which stays allowed.
    EXPECT_TRUE(T().CanPerformThisTransformation(CanvasTransform::kNoHandle));
    T().SetEyeDepth(float(s.camera->GetOffsetFB()));
    GR_PickingColorTransform picking;
    GR_GraphicOpsColorTransform* before = m_cameraView.ops.SetColorTransform(&picking);
    T().Draw(m_cameraView.ops);
    m_cameraView.ops.SetColorTransform(before);
    std::multiset<int> const ids = SP_PickedHandles(picking);
    // The picking pass has to agree with the refusals above: a refused handle must not be offered
    // to the pointer either.
    for (int id : ids)
        EXPECT_EQ(id, CanvasTransform::kPivotHandle);
}

TEST_F(TransformTool, the_cursor_follows_the_handle_under_the_pointer)
{
    SP_ToolContext& context = m_manager->GetToolContext();
    struct Case
    {
        int handle;
        SP_CanvasTool::Cursor cursor;
    };
    // The static tool is current here, which the field-of-view row depends on: the animated tool
    // answers the arrow for that handle. Skew handles share the cursor of the scale handle that
    // moves the same way, so y skew goes with NS and x skew with EW.
    for (Case c : {Case{CanvasTransform::kPivotHandle, CanvasTransform::kDragCursor},
                   Case{CanvasTransform::kRotationHandle, CanvasTransform::kRotateCursor},
                   Case{CanvasTransform::kScaleNSHandle, CanvasTransform::kResize90Cursor},
                   Case{CanvasTransform::kSkewYHandle, CanvasTransform::kResize90Cursor},
                   Case{CanvasTransform::kScaleEWHandle, CanvasTransform::kResize0Cursor},
                   Case{CanvasTransform::kSkewXHandle, CanvasTransform::kResize0Cursor},
                   Case{CanvasTransform::kCornerHandle, CanvasTransform::kResize45Cursor},
                   Case{CanvasTransform::kOtherCornerHandle, CanvasTransform::kResizeMinus45Cursor},
                   Case{CanvasTransform::kFieldOfViewHandle, CanvasTransform::kHorizontalResizeCursor}}) {
        SP_PickableHandle handle(c.handle, 0.0);
        EXPECT_EQ(T().GetCursor(context, &handle), c.cursor) << c.handle;
    }
    EXPECT_EQ(T().GetCursor(context, nullptr), SP_CanvasTool::kArrowCursor);
    // An unselected element shows the select cursor, a selected one the drag cursor.
    SP_PickableBaseLevelObj element(m_band[0]);
    // The same object is asked about twice, before and after the click, so the change of cursor
    // comes from the selection alone.
    EXPECT_EQ(T().GetCursor(context, &element), CanvasTransform::kSelectCursor);
    Click(m_band[0]);
    EXPECT_EQ(T().GetCursor(context, &element), CanvasTransform::kDragCursor);
    // The animated tool's field-of-view handle is the arrow.
    Choose(SP_Tool::kTransform);
    SP_PickableHandle fov(CanvasTransform::kFieldOfViewHandle, 0.0);
    EXPECT_EQ(T().GetCursor(context, &fov), SP_CanvasTool::kArrowCursor);
}

} // namespace
