// The scale drags on the scene of the scene-command tests: both scales keyed
// at the frame and recorded with a peg extension made at the press as one
// undo step, the last frame keyed without snapping, pivot drags that shift
// every key or with Shift key only the frame, an element's scaling pivot on
// its own, and a press without a drag recording nothing.

#include "DC_InteractiveScaleCommand.h"
#include "AS_TestElement.h"
#include "DC_SelectDragScene.h"
#include "DC_UpdatePegCommand.h"
#include "PL_Keyboard.h"
#include "SPO_SettingsMgr.h"
#include "VS_Vector.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Plays the press, the moves and the release of scale and pivot drags against one scene and reads
// the levels back after each stage and after undo. Tests hand their moves to Drag as a callable;
// it builds a fresh command each time, so one drag affects the next through the scene's levels and
// undo list. Moves take scene frames, while keys are read at offsets from the level's start: on a
// peg that starts at 10, frame 15 is offset 5. Shift is sent as real key events to a shown widget,
// because a pivot move acts differently while it is held.
class InteractiveScale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s.peg->SetPivotAppliesToScaling(true);
        m_keys.show();
        // A fatal failure here skips the test body, so no test runs its drags without the window
        // that receives the Shift events.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_keys));
    }
    // Runs even after a fatal assertion, while the widget still exists, so a Shift left down does
    // not carry over into the next test.
    void TearDown() override { QTest::keyRelease(&m_keys, Qt::Key_Shift, Qt::NoModifier); }
    void Shift(bool down)
    {
        if (down)
            QTest::keyPress(&m_keys, Qt::Key_Shift, Qt::ShiftModifier);
        else
            QTest::keyRelease(&m_keys, Qt::Key_Shift, Qt::NoModifier);
    }
    // One drag of the mode on the level: the moves, then the release.
    template <class Moves> void Drag(AS_DopeSheetLevelObj* level, int mode, Moves moves)
    {
        DC_InteractiveScalePegCommand command(&m_settings, level);
        // The press happens with no handle, and the mode is chosen only after Initialize. Passing
        // -1 as the mode therefore keeps the whole drag without a handle.
        command.SetSelectedHandle(-1);
        command.Initialize(&s.project, level);
        command.SetSelectedHandle(mode);
        moves(command);
        command.Finalize(s.context);
        // Checked for every drag, also for those that record nothing: the release must end the
        // interaction and let go of the level.
        EXPECT_FALSE(command.IsInteractive());
        EXPECT_EQ(command.GetLevelObj(), nullptr);
    }

    DC_SelectDragScene s;
    SPO_SettingsMgr m_settings{nullptr};
    QWidget m_keys;
};

// The base command gets the full sequence of calls, with a handle selected, and must still leave
// the peg and the undo list untouched.
TEST_F(InteractiveScale, the_plain_command_changes_nothing)
{
    DC_InteractiveScaleCommand plain(&m_settings);
    DC_PegState const before = DC_StateOf(*s.peg);
    EXPECT_EQ(plain.Execute(), nullptr);
    EXPECT_EQ(plain.GetLevelObj(), nullptr);
    plain.Initialize(&s.project, s.peg);
    plain.SetSelectedHandle(2);
    plain.Scale(3.0, 4.0, 15);
    VS_Vector p(10.f, 20.f, 0.f);
    plain.MovePivot(p, 15);
    plain.Finalize(s.context);
    EXPECT_EQ(DC_StateOf(*s.peg), before);
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
}

TEST_F(InteractiveScale, a_drag_keys_both_scales_and_undoes_with_the_peg_extension_as_one_step)
{
    // Frame 40 lies past the peg's 20 frames from 10: the press extends it.
    AS_GlobalCellIteratorObservable.SetCurrentFrame(40);
    // Taken before the press, so the comparison after undo covers the added frames as well as the
    // keys.
    DC_PegState const before = DC_StateOf(*s.peg);
    Drag(s.peg, DC_InteractiveScaleCommand::kBoth, [&](DC_InteractiveScaleCommand& c) {
        c.Scale(5.0, 6.0, 40);
        EXPECT_NEAR(s.peg->GetPegScaleNS()->ValueAt(40 - s.peg->GetStartFrame()), 5.0, 1e-9);
        // The second move replaces the first: the scales end at 3.0 and 4.0, not at the products
        // 15.0 and 24.0.
        c.Scale(3.0, 4.0, 40);
        // Frame 40 is offset 30 on a peg that starts at 10, so the peg needs at least 31 frames to
        // hold the key.
        EXPECT_GE(s.peg->GetPegDuration(), 31);
    });
    int const offset = 40 - s.peg->GetStartFrame();
    EXPECT_TRUE(s.peg->GetPegScaleNS()->IsKeyPoint(offset));
    EXPECT_TRUE(s.peg->GetPegScaleEW()->IsKeyPoint(offset));
    EXPECT_NEAR(s.peg->GetPegScaleNS()->ValueAt(offset), 3.0, 1e-9);
    EXPECT_NEAR(s.peg->GetPegScaleEW()->ValueAt(offset), 4.0, 1e-9);
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_SCALE_PEG"));
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(DC_StateOf(*s.peg), before);
    ASSERT_TRUE(s.Undo().Redo());
    EXPECT_NEAR(s.peg->GetPegScaleEW()->ValueAt(offset), 4.0, 1e-9);
    // A press and release on a handle records a step that sets the same functions.
    Drag(s.peg, DC_InteractiveScaleCommand::kNorthSouth, [](DC_InteractiveScaleCommand&) {});
    // The first step was undone and redone, so it still counts; the empty drag adds the second.
    EXPECT_EQ(s.Undo().GetUndoCount(), 2u);
}

TEST_F(InteractiveScale, at_the_last_frame_the_keys_are_set_there_and_nothing_snaps)
{
    // The preference is shared by the whole process, so it is switched on just around this drag.
    // Frame 29 is the peg's last, 10 + 20 - 1, which is offset 19.
    PR_Preferences::GetInstance().m_shouldSnapLastFrame = true;
    AS_GlobalCellIteratorObservable.SetCurrentFrame(29);
    Drag(s.peg, DC_InteractiveScaleCommand::kBoth,
         [](DC_InteractiveScaleCommand& c) { c.Scale(2.5, 3.5, 29); });
    PR_Preferences::GetInstance().m_shouldSnapLastFrame = false;
    EXPECT_TRUE(s.peg->GetPegScaleNS()->IsKeyPoint(19));
    EXPECT_NEAR(s.peg->GetPegScaleNS()->ValueAt(19), 2.5, 1e-9);
    EXPECT_NEAR(s.peg->GetPegScaleEW()->ValueAt(19), 3.5, 1e-9);
}

TEST_F(InteractiveScale, a_pivot_drag_shifts_every_key_or_with_shift_keys_only_the_frame)
{
    // Asks the peg for its path at each use, so no check relies on a pointer held across a drag or
    // an undo.
    auto path = [&] { return s.peg->GetPegPivotPoint(); };
    // Together with the other keys this gives the path at least two, without which a shift of
    // every key could not be told from a change of one.
    DC_SetPathKey(*path(), 2, C3DPoint(-5.f, 1.f, 0.f));
    std::size_t const keys = path()->GetPointList().size();
    ASSERT_GE(keys, 2u);
    C3DPoint const at2 = path()->ValueAt(2);
    C3DPoint const at19 = path()->ValueAt(19);
    C3DPoint const now = s.peg->GetPegPivotPointValueAt(15, false);
    VS_Vector target(now.GetX() + 20.f, now.GetY() - 10.f, 0.f);
    Drag(s.peg, DC_InteractiveScaleCommand::kPivot, [&](DC_InteractiveScaleCommand& c) {
        VS_Vector first(0.f, 0.f, 0.f);
        // A first move to the origin must leave no trace: the second is measured from the pivot at
        // the press, so the keys at offsets 2 and 19 end exactly 20 further in x and 10 lower in
        // y.
        c.MovePivot(first, 15);
        c.MovePivot(target, 15);
    });
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_PIVOT_POINT"));
    // The pivot changed at offset 5, but by shifting the existing keys; no key was added there.
    ASSERT_EQ(path()->GetPointList().size(), keys);
    EXPECT_NEAR(s.peg->GetPegPivotPointValueAt(15, false).GetX(), target.x, 1e-3);
    EXPECT_NEAR(path()->ValueAt(2).GetX() - at2.GetX(), 20.0, 1e-3);
    EXPECT_NEAR(path()->ValueAt(19).GetY() - at19.GetY(), -10.0, 1e-3);
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_NEAR(path()->ValueAt(2).GetX(), at2.GetX(), 1e-6);
    // With Shift only the key at the frame (offset 5, new) changes.
    Drag(s.peg, DC_InteractiveScaleCommand::kPivot, [&](DC_InteractiveScaleCommand& c) {
        // Shift goes down after the press and up before the release, so its state during the move
        // has to decide the outcome.
        Shift(true);
        c.MovePivot(target, 15);
        Shift(false);
    });
    ASSERT_EQ(path()->GetPointList().size(), keys + 1);
    EXPECT_TRUE(path()->IsKeyPoint(5));
    EXPECT_NEAR(path()->ValueAt(5).GetX(), target.x, 1e-4);
    EXPECT_NEAR(path()->ValueAt(2).GetX(), at2.GetX(), 1e-6);
    EXPECT_NEAR(path()->ValueAt(19).GetX(), at19.GetX(), 1e-6);
    // A path without keys gets one at the frame.
    ASSERT_TRUE(s.Undo().Undo());
    // Each removal brings the next point to index 0, so the loop ends with an empty path.
    while (!path()->GetPointList().empty())
        path()->RemovePoint(0);
    Drag(s.peg, DC_InteractiveScaleCommand::kPivot,
         [&](DC_InteractiveScaleCommand& c) { c.MovePivot(target, 15); });
    ASSERT_EQ(path()->GetPointList().size(), 1u);
    EXPECT_TRUE(path()->IsKeyPoint(5));
}

TEST_F(InteractiveScale, an_element_pivot_drag_changes_only_its_scaling_pivot)
{
    // The two pivots get different values, so a drag that wrote to the wrong one would show.
    s.ghosted->SetScalePivot(C3DPoint(1.f, 2.f, 3.f));
    s.ghosted->SetRotationPivot(C3DPoint(7.f, 8.f, 0.f));
    auto const scaleEW = DC_Keys(s.ghosted->GetPegScaleEW());
    auto const scaleNS = DC_Keys(s.ghosted->GetPegScaleNS());
    Drag(s.ghosted, DC_InteractiveScaleCommand::kPivot, [&](DC_InteractiveScaleCommand& c) {
        // The z of 99 must be dropped: the pivot keeps its own z of 3 through the drag.
        VS_Vector p(40.f, -30.f, 99.f);
        c.MovePivot(p, 0);
        EXPECT_EQ(s.ghosted->GetScalePivot().GetX(), 40.f);
    });
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_SCALING_PIVOT"));
    EXPECT_EQ(s.ghosted->GetScalePivot().GetX(), 40.f);
    EXPECT_EQ(s.ghosted->GetScalePivot().GetY(), -30.f);
    EXPECT_EQ(s.ghosted->GetScalePivot().GetZ(), 3.f);
    EXPECT_EQ(s.ghosted->GetRotationPivot().GetX(), 7.f);
    EXPECT_EQ(DC_Keys(s.ghosted->GetPegScaleEW()), scaleEW);
    EXPECT_EQ(DC_Keys(s.ghosted->GetPegScaleNS()), scaleNS);
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(s.ghosted->GetScalePivot().GetX(), 1.f);
    EXPECT_EQ(s.ghosted->GetScalePivot().GetY(), 2.f);
}

TEST_F(InteractiveScale, a_press_without_a_handle_records_nothing_and_keeps_the_peg_as_it_was)
{
    // At this frame the press extends the peg, so equality with the earlier state also proves that
    // the release took the extension back.
    AS_GlobalCellIteratorObservable.SetCurrentFrame(40);
    DC_PegState const before = DC_StateOf(*s.peg);
    Drag(s.peg, -1, [](DC_InteractiveScaleCommand&) {});
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
    EXPECT_EQ(DC_StateOf(*s.peg), before);
}

} // namespace
