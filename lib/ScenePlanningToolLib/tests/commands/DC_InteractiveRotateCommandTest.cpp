// The rotate drags in a camera view of real geometry over a recording
// canvas: the cues drawn by the turn's size, the arm lengthened on screen,
// turns in steps of 15 degrees, keys at the frame and at the last frame,
// pivot moves that add, shift or key, the element arms' handle numbers with
// a hidden child, a mirrored parent, and one undo step per drag.

#include "DC_InteractiveRotateCommand.h"
#include "AS_TestElement.h"
#include "CGraphicOps.h"
#include "DC_SelectDragScene.h"
#include "GR_PickingColorTransform.h"
#include "PL_Keyboard.h"
#include "SPO_SettingsMgr.h"
#include "SP_PickableHandle.h"
#include "SP_ToolTestKit.h"
#include "SP_Utils.h"
#include "VL_CameraView.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// A child shown over the whole scene.
class LongTestElement : public AS_TestElement
{
public:
    using AS_TestElement::AS_TestElement;
    // Lies far beyond the frames these tests visit, so the child is never out of its range.
    long LastFrame() const override { return 1000; }
};

constexpr double kRotateTestDegree = 3.14159265358979323846 / 180.0;

// Tests mix scene frames with offsets on the peg's own paths, and the two differ by 10: scene
// frame 15 is offset 5, and frame 29 is offset 19. Before a drag the peg's rotation is 45 degrees
// at offset 5, which is the base of most expected angles.
class InteractiveRotate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s.peg->SetOffsetFB(-500.0);
        // A pivot that applies to scaling refuses to be dragged, so the flag is turned off for the
        // pivot tests.
        s.peg->SetPivotAppliesToScaling(false);
        m_camera.SetCamera(s.camera);
        s.scene->SetCurrentCamera(s.camera);
        AS_GlobalCellIteratorObservable.SetSelection(s.peg);
        SetupOps();
        m_keys.show();
        // The widget exists to receive the simulated Shift key, and it must be on screen before
        // key events are sent to it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_keys));
    }
    // Key state outlasts a single test, so Shift is released even when a test stopped halfway.
    void TearDown() override { QTest::keyRelease(&m_keys, Qt::Key_Shift, Qt::NoModifier); }
    // The setup depends on the current frame and camera, so a test that changes either has to call
    // this again before it draws.
    void SetupOps() { m_camera.SetupGraphicOps(view.ops, AS_GlobalCellIteratorObservable.GetCurrentFrame()); }
    CGraphicOps& Ops() { return view.ops; }
    // Empties the recording first, so that Count sees this drawing alone. Drawing also settles the
    // arm and pivot that a drag starts from, which is why tests draw before they ask for
    // GetWorldPivot or GetArmEnd.
    void DrawFresh(DC_InteractiveRotatePegCommand& c)
    {
        view.backEnd.primitives.clear();
        c.SetEyeDepth(s.camera->GetOffsetFB());
        c.Draw(Ops(), false);
    }
    // The mouse turned clockwise by the angle from the arm, about the pivot.
    VS_Vector Clockwise(DC_InteractiveRotatePegCommand& c, double degrees)
    {
        VS_Vector const p = c.GetWorldPivot();
        VS_Vector const w = c.GetArmEnd() - p;
        double const t = degrees * kRotateTestDegree;
        // Turns the arm with Y pointing up: an arm of (10, 0) turned by 90 degrees becomes (0,
        // -10). Z stays that of the pivot, so the point lies in the pivot's plane.
        return VS_Vector(float(p.x + w.x * std::cos(t) + w.y * std::sin(t)),
                         float(p.y - w.x * std::sin(t) + w.y * std::cos(t)), p.z);
    }
    int Count(std::string const& kind, unsigned long colour, std::size_t minVertices) const
    {
        // The colour goes through the same ApplyColor conversion as the drawing, so it can be
        // compared with the recorded one. The cast is needed because this method is const.
        VS_RGBA const c = const_cast<CGraphicOps&>(view.ops).ApplyColor(colour);
        int n = 0;
        for (auto const& p : view.backEnd.primitives)
            n += p.kind == kind && p.colour == c && p.vertices.size() >= minVertices;
        return n;
    }
    // Takes an offset on the rotation path, not a scene frame.
    double RotationAt(int offset) { return s.peg->GetPegRotationAngle()->ValueAt(offset); }
    void Shift(bool down)
    {
        if (down)
            QTest::keyPress(&m_keys, Qt::Key_Shift, Qt::ShiftModifier);
        else
            QTest::keyRelease(&m_keys, Qt::Key_Shift, Qt::NoModifier);
    }

    DC_SelectDragScene s;
    SPO_SettingsMgr m_settings{nullptr};
    VL_CameraView m_camera;
    // Declared after the camera view whose address it takes, so it is also destroyed before it.
    SP_TestSceneView view{&m_camera};
    QWidget m_keys;
};

TEST_F(InteractiveRotate, the_plain_command_draws_and_changes_nothing)
{
    // The base command accepts no level, draws nothing and returns the mouse point as it came. The
    // interactive flag still follows Initialize and Finalize, and no undo step is left behind.
    DC_InteractiveRotateCommand plain(&m_settings);
    EXPECT_EQ(plain.Execute(), nullptr);
    EXPECT_FALSE(plain.SetLevelObj(s.peg));
    plain.Draw(Ops(), false);
    plain.DrawOnlyPivot(Ops());
    EXPECT_TRUE(view.backEnd.primitives.empty());
    VS_Vector p(1.f, 2.f, 3.f);
    EXPECT_EQ(plain.MoveHandle(Ops(), p, false), p);
    plain.Initialize(&s.project, s.peg);
    EXPECT_TRUE(plain.IsInteractive());
    plain.Finalize(s.context);
    EXPECT_FALSE(plain.IsInteractive());
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
}

TEST_F(InteractiveRotate, the_swept_arc_and_arrowhead_follow_the_size_of_the_turn)
{
    struct Case
    {
        double angle;
        int arcs;
        int circles;
        int arrows;
    };
    // 10 degrees: 5 segments; 400: a full circle of 128 segments.
    for (Case c : {Case{2.0, 0, 0, 0}, Case{10.0, 1, 0, 0}, Case{13.0, 1, 0, 1}, Case{400.0, 0, 1, 1}}) {
        // The key sits at the current frame's offset, so it sets the size of the turn that the new
        // command draws.
        DC_SetKey(*s.peg->GetPegRotationAngle(), 5, c.angle);
        DC_InteractiveRotatePegCommand command(&m_settings);
        DrawFresh(command);
        int arcs = 0;
        int circles = 0;
        VS_RGBA const grey = Ops().ApplyColor(0xC0C0C0ul);
        for (auto const& p : view.backEnd.primitives) {
            if (p.kind != "polyline" || p.colour != grey)
                continue;
            // The limits sort the grey lines by vertex count: a full circle has well over 100, an
            // arc has between 3 and 99, and a straight line of two is passed over.
            if (p.vertices.size() >= 100)
                ++circles;
            else if (p.vertices.size() > 2) {
                ++arcs;
                // Five segments need six vertices.
                if (c.angle == 10.0)
                    EXPECT_EQ(p.vertices.size(), 6u);
            }
        }
        EXPECT_EQ(arcs, c.arcs) << c.angle;
        EXPECT_EQ(circles, c.circles) << c.angle;
        EXPECT_EQ(Count("strip", 0xC0C0C0ul, 3), c.arrows) << c.angle;
    }
}

TEST_F(InteractiveRotate, an_arm_shorter_than_fifty_pixels_is_drawn_fifty_long_with_the_darker_circle)
{
    // The pivot on the level's origin: no arm at all on screen.
    s.peg->GetPegPivotPoint()->ClearPoints(0, 100);
    // With no keys left the default value applies, and a zero pivot gives an arm of no length.
    s.peg->GetPegPivotPoint()->setDefaultValue(C3DPoint());
    DC_InteractiveRotatePegCommand command(&m_settings);
    DrawFresh(command);
    VS_Vector dp;
    VS_Vector de;
    Ops().WorldToDevice(command.GetWorldPivot(), dp);
    Ops().WorldToDevice(command.GetArmEnd(), de);
    // Both ends are converted to device coordinates first, because the minimum length is in pixels
    // and not in world units.
    EXPECT_NEAR(std::hypot(de.x - dp.x, de.y - dp.y), 50.0, 0.5);
    EXPECT_EQ(Count("polyline", 0x004000ul, 100), 1);
    EXPECT_EQ(Count("polyline", 0x008000ul, 100), 0);
    // A level behind the eye is not drawn.
    view.backEnd.primitives.clear();
    // The level lies at depth -500 and the view looks towards smaller Z, so an eye at -2000 has
    // already passed it.
    command.SetEyeDepth(-2000.0);
    command.Draw(Ops(), false);
    EXPECT_TRUE(view.backEnd.primitives.empty());
}

TEST_F(InteractiveRotate, steps_of_fifteen_degrees_with_the_snap_flag)
{
    struct Case
    {
        double mouse;
        double turn;
    };
    for (Case c : {Case{20, 15}, Case{25, 30}, Case{-10, -15}, Case{-25, -30}, Case{5, 0}, Case{-5, 0}}) {
        DC_InteractiveRotatePegCommand command(&m_settings);
        DrawFresh(command);
        command.Initialize(&s.project, s.peg);
        // Handle 2 is the end of the arm and turns the level; handle 1 is the pivot.
        command.SetSelectedHandle(2);
        VS_Vector point = Clockwise(command, c.mouse);
        command.MoveHandle(Ops(), point, true);
        // The turn goes to the nearest multiple of 15: 20 is 1.33 steps and gives 15, 25 is 1.67
        // steps and gives 30, and 5 is a third of a step and gives 0. Negative turns mirror this.
        EXPECT_NEAR(command.GetAccumulatedRotation(), c.turn, 1e-3) << c.mouse;
        EXPECT_NEAR(RotationAt(5), 45.0 + c.turn, 1e-3) << c.mouse;
        command.Finalize(s.context);
        // Brings the rotation back to 45, on which the next case relies.
        ASSERT_TRUE(s.Undo().Undo());
        EXPECT_NEAR(RotationAt(5), 45.0, 1e-9);
    }
}

TEST_F(InteractiveRotate, a_turn_keys_the_frame_and_is_one_undo_step)
{
    DC_PegState const before = DC_StateOf(*s.peg);
    DC_InteractiveRotatePegCommand command(&m_settings);
    DrawFresh(command);
    command.Initialize(&s.project, s.peg);
    command.SetSelectedHandle(2);
    // Cleared after Initialize, so that only notices caused by the moves are counted.
    s.hub.records.clear();
    // Moves add up from the arm as drawn.
    VS_Vector point = Clockwise(command, 10.0);
    command.MoveHandle(Ops(), point, false);
    DrawFresh(command);
    // The redraw has moved the arm by the first 10 degrees, so these 20 are measured from the new
    // arm: 45 + 10 + 20 = 75. Without the redraw the second turn would start from the old arm.
    point = Clockwise(command, 20.0);
    command.MoveHandle(Ops(), point, false);
    EXPECT_NEAR(RotationAt(5), 75.0, 0.01);
    EXPECT_EQ(s.hub.records.size(), 2u);
    // A mouse on the pivot changes nothing.
    VS_Vector pivot = command.GetWorldPivot();
    // A mouse on the pivot has no direction from which to take an angle, so neither a key nor a
    // notice results.
    command.MoveHandle(Ops(), pivot, false);
    EXPECT_EQ(s.hub.records.size(), 2u);
    command.Finalize(s.context);
    EXPECT_FALSE(command.IsInteractive());
    EXPECT_NEAR(RotationAt(5), 75.0, 0.01);
    // Two moves took effect, yet the drag as a whole is a single step.
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_ROTATE_PEG"));
    ASSERT_TRUE(s.Undo().Undo());
    // Compares the whole peg state, so a leftover key would fail the test even where the angle is
    // right again.
    EXPECT_EQ(DC_StateOf(*s.peg), before);
}

TEST_F(InteractiveRotate, at_the_last_frame_the_key_is_set_there_and_nothing_snaps)
{
    PR_Preferences::GetInstance().m_shouldSnapLastFrame = true;
    AS_GlobalCellIteratorObservable.SetCurrentFrame(29);
    SetupOps();
    DC_InteractiveRotatePegCommand command(&m_settings);
    DrawFresh(command);
    command.Initialize(&s.project, s.peg);
    command.SetSelectedHandle(2);
    VS_Vector point = Clockwise(command, 30.0);
    command.MoveHandle(Ops(), point, false);
    command.Finalize(s.context);
    // The preferences are a shared instance, so the flag is put back before the checks; otherwise
    // later tests would run with it on.
    PR_Preferences::GetInstance().m_shouldSnapLastFrame = false;
    EXPECT_TRUE(s.peg->GetPegRotationAngle()->IsKeyPoint(19));
    // The path holds 90 at its last offset, and the drag adds 30. The key at offset 0 must keep
    // its zero.
    EXPECT_NEAR(RotationAt(19), 120.0, 0.01);
    EXPECT_NEAR(RotationAt(0), 0.0, 1e-9);
}

TEST_F(InteractiveRotate, a_pivot_drag_adds_a_key_shifts_every_key_or_with_shift_keys_the_frame)
{
    // The undo steps install new path objects: always ask the peg.
    auto path = [&] { return s.peg->GetPegPivotPoint(); };
    auto drag = [&](bool shift) {
        DC_InteractiveRotatePegCommand command(&m_settings);
        DrawFresh(command);
        command.Initialize(&s.project, s.peg);
        command.SetSelectedHandle(1);
        Shift(shift);
        VS_Vector point = command.GetWorldPivot() + VS_Vector(20.f, 10.f, 0.f);
        // Shift is held only around the move, so it is MoveHandle that has to take notice of it,
        // not Finalize.
        command.MoveHandle(Ops(), point, false);
        Shift(false);
        command.Finalize(s.context);
        EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_PIVOT_POINT"));
    };
    // Keyed: the whole path moves, no key is added.
    C3DPoint const at19 = path()->ValueAt(19);
    // Scene frame 15 is offset 5 on the path, the place where a new key would go.
    C3DPoint const at5 = s.peg->GetPegPivotPointValueAt(15, false);
    std::size_t const keys = path()->GetPointList().size();
    ASSERT_GE(keys, 1u);
    drag(false);
    ASSERT_EQ(path()->GetPointList().size(), keys);
    C3DPoint const moved = s.peg->GetPegPivotPointValueAt(15, false);
    EXPECT_GT(moved.GetX(), at5.GetX());
    // The value at 19 has moved by the same amount as the value at the frame, which shows a shift
    // of the whole path and not a change of one key.
    EXPECT_NEAR(path()->ValueAt(19).GetX() - at19.GetX(), moved.GetX() - at5.GetX(), 1e-3);
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(path()->GetPointList().size(), keys);
    EXPECT_NEAR(path()->ValueAt(19).GetX(), at19.GetX(), 1e-6);
    // With Shift: a key at the frame, the key at 19 stays.
    drag(true);
    EXPECT_EQ(path()->GetPointList().size(), keys + 1);
    EXPECT_TRUE(path()->IsKeyPoint(5));
    EXPECT_NEAR(path()->ValueAt(19).GetX(), at19.GetX(), 1e-6);
    ASSERT_TRUE(s.Undo().Undo());
    // No keys: one is added.
    path()->ClearPoints(0, 100);
    // The keys were cleared directly on the path, outside any undo step, so undoing the next drag
    // returns to this empty path.
    ASSERT_EQ(int(path()->GetPointList().size()), 0);
    drag(false);
    EXPECT_EQ(int(path()->GetPointList().size()), 1);
    EXPECT_TRUE(path()->IsKeyPoint(5));
    // A pivot that applies to scaling does not move.
    ASSERT_TRUE(s.Undo().Undo());
    // The undo has just emptied the path again, so a count of zero after the move proves that the
    // drag added nothing.
    s.peg->SetPivotAppliesToScaling(true);
    DC_InteractiveRotatePegCommand command(&m_settings);
    DrawFresh(command);
    command.Initialize(&s.project, s.peg);
    command.SetSelectedHandle(1);
    VS_Vector point(50.f, 50.f, -500.f);
    command.MoveHandle(Ops(), point, false);
    EXPECT_EQ(int(path()->GetPointList().size()), 0);
    command.Finalize(s.context);
}

TEST_F(InteractiveRotate, a_peg_carrying_the_views_camera_keeps_its_pivot)
{
    AS_SPCompositionOrder& order = *s.scene->GetSPCompositionOrder();
    // The camera becomes a child of the peg, so moving the pivot of a turned peg would also move
    // the view in which the mouse is measured.
    ASSERT_TRUE(order.ChangeParent(s.IndexOf(s.camera), s.IndexOf(s.peg)));
    auto drag = [&](AS_DopeSheetLevelObj* viewCamera) {
        DC_InteractiveRotatePegCommand command(&m_settings);
        DrawFresh(command);
        // Both conditions are needed to hold the pivot: the view's camera must be this one, and it
        // must hang below the peg. The later drags remove one condition at a time.
        command.SetViewCamera(viewCamera);
        command.Initialize(&s.project, s.peg);
        command.SetSelectedHandle(1);
        VS_Vector point = command.GetWorldPivot() + VS_Vector(20.f, 10.f, 0.f);
        command.MoveHandle(Ops(), point, false);
        command.Finalize(s.context);
        return s.peg->GetPegPivotPointValueAt(15, false);
    };
    C3DPoint const before = s.peg->GetPegPivotPointValueAt(15, false);
    C3DPoint const kept = drag(s.camera);
    EXPECT_EQ(kept.GetX(), before.GetX());
    EXPECT_EQ(kept.GetY(), before.GetY());
    // The same drag in a view of another camera, or of none, moves it.
    EXPECT_NE(drag(nullptr).GetX(), before.GetX());
    // Takes back the pivot move, so the last drag is again compared with the starting value.
    ASSERT_TRUE(s.Undo().Undo());
    ASSERT_TRUE(order.ChangeParent(s.IndexOf(s.camera), -1));
    EXPECT_NE(drag(s.camera).GetX(), before.GetX());
}

TEST_F(InteractiveRotate, a_hidden_child_keeps_its_handle_numbers_and_the_arms_turn_the_level)
{
    m_settings.SetShowElementArms(true);
    AS_SPCompositionOrder& order = *s.scene->GetSPCompositionOrder();
    auto* second = new LongTestElement(s.scene->GetNextLevelId());
    s.scene->AddLevel(second);
    ASSERT_TRUE(order.ChangeParent(s.IndexOf(second), s.IndexOf(s.peg)));
    s.ghosted->SetOffsetEW(-40.0);
    second->SetOffsetEW(60.0);
    second->SetOffsetFB(30.0);
    // Hidden only after both children are in place, so the hidden one comes before the visible one
    // in the numbering.
    order.SetSceneVisible(s.IndexOf(s.ghosted), false);
    DC_InteractiveRotatePegCommand command(&m_settings);
    GR_PickingColorTransform picking;
    // While this transform is installed, drawing records handle numbers instead of showing
    // colours. The earlier transform has to be restored before the ordinary drawing further down.
    GR_GraphicOpsColorTransform* before = Ops().SetColorTransform(&picking);
    command.SetEyeDepth(s.camera->GetOffsetFB());
    command.Draw(Ops(), false);
    Ops().SetColorTransform(before);
    std::multiset<int> const ids = SP_PickedHandles(picking);
    // Each child owns two numbers after 1 and 2: the hidden first child keeps 3 and 4 to itself,
    // so the second one still gets 5 and 6.
    EXPECT_EQ(ids, (std::multiset<int>{1, 2, 5, 6}));
    // The hidden child keeps its place in the position list too, which is why the visible child is
    // at index 1.
    ASSERT_EQ(command.GetChildPositions().size(), 2u);
    // The visible child's square turns the level; its pivot sits at the child's depth.
    DrawFresh(command);
    command.Initialize(&s.project, s.peg);
    DrawFresh(command);
    command.SetSelectedHandle(6);
    EXPECT_EQ(command.GetPivotWorldCoordinates(Ops()).z, command.GetChildPositions()[1].z);
    VS_Vector const p = command.GetPivotWorldCoordinates(Ops());
    VS_Vector const w = command.GetChildPositions()[1] - p;
    // The same clockwise turn as in Clockwise, but measured along the line to the child, because
    // GetArmEnd gives the level's own arm.
    VS_Vector point(
        p.x + w.x * float(std::cos(kRotateTestDegree * 30)) + w.y * float(std::sin(kRotateTestDegree * 30)),
        p.y - w.x * float(std::sin(kRotateTestDegree * 30)) + w.y * float(std::cos(kRotateTestDegree * 30)),
        p.z);
    command.MoveHandle(Ops(), point, false);
    EXPECT_NEAR(RotationAt(5), 75.0, 0.05);
    command.Finalize(s.context);
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
}

TEST_F(InteractiveRotate, a_mirrored_parent_reverses_the_angle)
{
    auto* parent = AS_PegLevelObj::BuildPeg(UT_String("Flip"), s.scene->GetNextLevelId(), 40);
    s.scene->AddLevel(parent);
    AS_SPCompositionOrder& order = *s.scene->GetSPCompositionOrder();
    ASSERT_TRUE(order.ChangeParent(s.IndexOf(s.peg), s.IndexOf(parent)));
    // The iterator is set up again because the composition order has changed; the frame and the
    // selection are then chosen anew.
    AS_GlobalCellIteratorObservable.Initialize(s.scene, &order);
    AS_GlobalCellIteratorObservable.SetCurrentFrame(15);
    AS_GlobalCellIteratorObservable.SetSelection(s.peg);
    double angle = 20.0;
    // The angle is changed in place: it stays at 20 under an unmirrored parent and becomes -20
    // once the parent's scale is negative.
    DC_InteractiveRotateCommand::AdjustForScaling(15, s.peg, angle);
    EXPECT_EQ(angle, 20.0);
    parent->SetPegStaticScaleEW(-1.0);
    DC_InteractiveRotateCommand::AdjustForScaling(15, s.peg, angle);
    EXPECT_EQ(angle, -20.0);
    // A clockwise drag on screen turns the level the other way.
    SetupOps();
    DC_InteractiveRotatePegCommand command(&m_settings);
    DrawFresh(command);
    command.Initialize(&s.project, s.peg);
    command.SetSelectedHandle(2);
    // A negative angle moves the mouse counterclockwise. Without the mirror the result would be 45
    // - 30 = 15; the reversed sign makes it 75.
    VS_Vector point = Clockwise(command, -30.0);
    command.MoveHandle(Ops(), point, false);
    EXPECT_NEAR(RotationAt(5), 75.0, 0.05) << command.GetAccumulatedRotation();
    command.Finalize(s.context);
}

TEST_F(InteractiveRotate,
       an_element_pivot_drag_records_the_rotation_pivot_and_a_near_zero_turn_refuses_an_element_drag)
{
    AS_GlobalCellIteratorObservable.SetSelection(s.ghosted);
    s.ghosted->SetOffsetFB(-500.0);
    DC_InteractiveRotatePegCommand command(&m_settings);
    DrawFresh(command);
    // The command has taken the selected element as its level, without a call to SetLevelObj.
    ASSERT_EQ(command.GetLevel(), s.ghosted);
    C3DPoint const before = s.ghosted->GetRotationPivot();
    command.Initialize(&s.project, s.ghosted);
    command.SetSelectedHandle(1);
    VS_Vector point = command.GetWorldPivot() + VS_Vector(10.f, 0.f, 0.f);
    command.MoveHandle(Ops(), point, false);
    EXPECT_NE(s.ghosted->GetRotationPivot().GetX(), before.GetX());
    command.Finalize(s.context);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_ROTATION_PIVOT"));
    C3DPoint const after = s.ghosted->GetRotationPivot();
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(s.ghosted->GetRotationPivot().GetX(), before.GetX());
    // Redo must bring back the dragged pivot itself, which the next part uses as its reference.
    ASSERT_TRUE(s.Undo().Redo());
    EXPECT_EQ(s.ghosted->GetRotationPivot().GetX(), after.GetX());
    // The element is unturned: dragging it moves no pivot.
    DC_InteractiveRotatePegCommand drag(&m_settings);
    DrawFresh(drag);
    drag.Initialize(&s.project, s.ghosted);
    // The drag is accepted, yet moves nothing: shifting the pivot of a level that is not turned
    // leaves its content in place, so no pivot could bring it under the mouse.
    EXPECT_TRUE(drag.SetDraggedElement(s.ghosted));
    EXPECT_TRUE(drag.IsDraggingLevel());
    s.hub.records.clear();
    VS_Vector to(30.f, 30.f, -500.f);
    drag.MoveHandle(Ops(), to, false);
    EXPECT_TRUE(s.hub.records.empty());
    EXPECT_EQ(s.ghosted->GetRotationPivot().GetX(), after.GetX());
    drag.Finalize(s.context);
    EXPECT_FALSE(drag.IsDraggingLevel());
}

TEST_F(InteractiveRotate, an_element_drag_under_a_turned_peg_moves_the_pivot_so_the_child_follows)
{
    // The peg turned 45 degrees at the frame; scaled (about 0.56 by 1.2 from
    // its keys) or not, skewed or not: the child's origin lands under the mouse.
    struct Case
    {
        bool unitScale;
        double skew;
    };
    // The element is no child of the element.
    DC_InteractiveRotatePegCommand other(&m_settings);
    other.SetLevelObj(s.ghosted);
    EXPECT_FALSE(other.SetDraggedElement(s.peg));
    for (Case c : {Case{true, 0.0}, Case{false, 0.0}, Case{false, 20.0}, Case{true, -15.0}}) {
        // Each case starts from a new scene, so the view camera and the global selection must be
        // pointed at it again.
        DC_SelectDragScene fresh;
        fresh.peg->SetOffsetFB(-500.0);
        fresh.peg->SetPivotAppliesToScaling(false);
        fresh.scene->SetCurrentCamera(fresh.camera);
        m_camera.SetCamera(fresh.camera);
        AS_GlobalCellIteratorObservable.SetSelection(fresh.peg);
        DC_SetKey(*fresh.peg->GetPegSkewingAngle(), 19, 0.0);
        DC_SetKey(*fresh.peg->GetPegSkewingAngle(), 5, c.skew);
        fresh.peg->SetPegStaticScaleEW(1.0);
        if (c.unitScale) {
            // A single key of 1.0 at offset 0 then holds the scale at 1 over the whole path.
            fresh.peg->GetPegScaleEW()->ClearPoints(0, 100);
            fresh.peg->GetPegScaleNS()->ClearPoints(0, 100);
            DC_SetKey(*fresh.peg->GetPegScaleEW(), 0, 1.0);
            DC_SetKey(*fresh.peg->GetPegScaleNS(), 0, 1.0);
        } else {
            // Makes sure the scaled cases really are scaled at the tested frame; otherwise they
            // would repeat the unit case.
            ASSERT_GT(std::fabs(fresh.peg->GetPegScaleEWValueAt(15) - 1.0), 0.2);
        }
        SetupOps();
        DC_InteractiveRotatePegCommand command(&m_settings);
        DrawFresh(command);
        command.Initialize(&fresh.project, fresh.peg);
        // A null element may not leave the command both accepting it and dragging.
        EXPECT_FALSE(command.SetDraggedElement(nullptr) && command.IsDraggingLevel());
        EXPECT_TRUE(command.SetDraggedElement(fresh.ghosted));
        // Computes the child's origin afresh on each call, through its own matrix and then its
        // parent's, so it shows the effect of each pivot move.
        auto world = [&] {
            VS_Matrix m;
            fresh.ghosted->GetMatrix(m, 15);
            VS_Matrix parent;
            SP_Utils::GetParentMatrix(parent, 15, fresh.ghosted);
            return (m * parent).TransformVector(VS_Vector(0.f, 0.f, 0.f));
        };
        VS_Vector const origin = world();
        VS_Vector down;
        Ops().WorldToDevice(origin, down);
        // The button-down point is given in device coordinates, whereas MoveHandle takes world
        // points.
        command.SetButtonDownPoint(VS_Vector(down.x, down.y, 0.f));
        for (VS_Vector const step : {VS_Vector(15.f, -10.f, 0.f), VS_Vector(-40.f, 25.f, 0.f)}) {
            // Both steps are measured from the starting origin, so the second move has to end at
            // (-40, 25) from there, not from where the first one landed. For an unscaled turn of
            // 45 degrees, the pivot has to travel about 1.31 times as far as the child.
            VS_Vector to = origin + step;
            command.MoveHandle(Ops(), to, false);
            VS_Vector const now = world();
            EXPECT_NEAR(now.x, origin.x + step.x, 0.05) << c.unitScale << " " << c.skew;
            EXPECT_NEAR(now.y, origin.y + step.y, 0.05) << c.unitScale << " " << c.skew;
        }
        // The child was moved by the pivot alone; the rotation key keeps its value.
        EXPECT_NEAR(fresh.peg->GetPegRotationAngle()->ValueAt(5), 45.0, 1e-9);
        command.Finalize(fresh.context);
        EXPECT_EQ(fresh.Undo().GetUndoLabel(), fresh.LabelOf("IDS_SC_MOVE_PIVOT_POINT"));
    }
}

} // namespace
