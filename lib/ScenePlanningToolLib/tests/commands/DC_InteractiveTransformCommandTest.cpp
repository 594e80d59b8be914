// The transform drags: dynamic ones key the current frame (extending the
// peg when needed) and switch proportional scaling off, static ones change
// offsets and static values only; both from the state at the press, each
// ending as one undo step that gives the start back.

#include "DC_InteractiveTransformCommand.h"
#include "DC_SelectDragScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Applies matrices to the selected level through the dynamic and the static transform command and
// checks the level live, after the release and after undo. Initialize takes no level: it builds
// one record for each target it finds in the selection, so selection and current frame must be set
// first. ApplyTransform then works from those records with the total matrix since the press, and
// Finalize gets the last matrix again and records the step. The current camera in its own view is
// the exception, where successive matrices add up. Whole peg states taken before and after serve
// as the measure.
class InteractiveTransform : public ::testing::Test
{
protected:
    // Tests that transform another level change the selection again before they call Initialize.
    void SetUp() override { AS_GlobalCellIteratorObservable.SetSelection(s.peg); }

    DC_SelectDragScene s;
    // The 30 in z shows whether depth was allowed: it must reach the level when the depth flag is
    // set and vanish when it is not.
    VS_Matrix translate = VS_Matrix::CreateTranslate(VS_Vector(10.f, 20.f, 30.f));
};

TEST_F(InteractiveTransform, a_dynamic_drag_keys_the_frame_from_the_start_state_and_undoes_to_it)
{
    s.peg->SetProportionalScaling(true);
    DC_PegState const before = DC_StateOf(*s.peg);
    // Frame 15 is offset 5 of the peg, where the path has no key yet. This value between the keys
    // is the base for the move.
    C3DPoint const at = s.peg->GetPegMotionPath()->ValueAt(5);
    DC_InteractiveDynamicTransformCommand command;
    EXPECT_EQ(command.Execute(), nullptr);
    command.Initialize();
    ASSERT_EQ(command.GetRecords().size(), 1u);
    EXPECT_TRUE(command.IsInInteractiveMode());
    // Moves do not add up: twice the same matrix gives the same keys.
    for (int i = 0; i < 2; ++i) {
        // The flags stand for a mirror in x, a mirror in y, depth allowed and skew only. Finalize
        // takes the first three.
        command.ApplyTransform(s.context, translate, false, false, false, false);
        C3DFunction* path = s.peg->GetPegMotionPath();
        ASSERT_GE(path->GetKeyPointNumber(5), 0);
        EXPECT_NEAR(path->ValueAt(5).GetX(), at.GetX() + 10.f, 1e-3);
        EXPECT_NEAR(path->ValueAt(5).GetY(), at.GetY() + 20.f, 1e-3);
        // Depth is not allowed: z stays.
        EXPECT_NEAR(path->ValueAt(5).GetZ(), at.GetZ(), 1e-3);
        EXPECT_FALSE(s.peg->GetProportionalScaling());
        EXPECT_TRUE(s.peg->GetPegRotationAngle()->IsKeyPoint(5));
        EXPECT_TRUE(s.peg->GetPegScaleEW()->IsKeyPoint(5));
    }
    command.Finalize(s.context, translate, false, false, false);
    EXPECT_FALSE(command.IsInInteractiveMode());
    // The dynamic form leaves proportional scaling off after the release, and undo turns it on
    // again as part of the state. The static form gives it back at the release.
    EXPECT_FALSE(s.peg->GetProportionalScaling());
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_TRANSFORM"));
    // Taken after the release, so redo is held to the complete result and not just to the moved
    // path.
    DC_PegState const after = DC_StateOf(*s.peg);
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(DC_StateOf(*s.peg), before);
    ASSERT_TRUE(s.Undo().Redo());
    EXPECT_EQ(DC_StateOf(*s.peg), after);
}

TEST_F(InteractiveTransform, a_dynamic_drag_outside_the_peg_extends_it_and_undo_takes_keys_and_extension_back)
{
    DC_PegState const before = DC_StateOf(*s.peg);
    AS_GlobalCellIteratorObservable.SetCurrentFrame(40);
    DC_InteractiveDynamicTransformCommand command;
    command.Initialize();
    // The extension comes with the press, before any move: 40 - 10 + 1 = 31 frames.
    EXPECT_EQ(s.peg->GetPegDuration(), 31);
    command.ApplyTransform(s.context, translate, false, false, true, false);
    // Frame 40 is offset 30, the last frame of the extended peg.
    EXPECT_TRUE(s.peg->GetPegMotionPath()->IsKeyPoint(30));
    command.Finalize(s.context, translate, false, false, true);
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(DC_StateOf(*s.peg), before);
}

TEST_F(InteractiveTransform, at_the_pegs_last_frame_no_function_snaps)
{
    PR_Preferences::GetInstance().m_shouldSnapLastFrame = true;
    // The peg covers frames 10 to 29, so this is its last frame, and the snap preference is on:
    // the case in which the records must still have every snap flag off.
    AS_GlobalCellIteratorObservable.SetCurrentFrame(29);
    DC_InteractiveDynamicTransformCommand command;
    command.Initialize();
    ASSERT_EQ(command.GetRecords().size(), 1u);
    auto const& r = command.GetRecords()[0];
    EXPECT_FALSE(r.snapMotionPath || r.snapRotation || r.snapSkew || r.snapScaleNS || r.snapScaleEW);
    command.ApplyTransform(s.context, translate, false, false, false, false);
    command.Finalize(s.context, translate, false, false, false);
    PR_Preferences::GetInstance().m_shouldSnapLastFrame = false;
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
}

TEST_F(InteractiveTransform, a_dynamic_skew_only_drag_changes_only_the_skew)
{
    DC_PegState const before = DC_StateOf(*s.peg);
    VS_Matrix skew;
    skew.SkewingXMatrix(0.3f);
    DC_InteractiveDynamicTransformCommand command;
    command.Initialize();
    command.ApplyTransform(s.context, skew, false, false, false, true);
    DC_PegState const live = DC_StateOf(*s.peg);
    // The skew must differ while the other functions stay equal key by key; the drag may not even
    // add keys with unchanged values to them.
    EXPECT_NE(live.skew, before.skew);
    EXPECT_EQ(live.rotation, before.rotation);
    EXPECT_EQ(live.scaleEW, before.scaleEW);
    EXPECT_EQ(live.scaleNS, before.scaleNS);
    EXPECT_EQ(live.motion, before.motion);
    // The complex form of a skew-only move records the same state.
    UT_ComplexCommand step;
    // This form adds its undo to the given command instead of leaving it to Finalize. Applying the
    // same skew again changes nothing further, since it starts from the state at the press.
    command.ApplyTransform(s.context, skew, false, false, false, &step, true);
    EXPECT_EQ(DC_StateOf(*s.peg), live);
    // Executing the collected step takes the skew back and returns a command that the caller owns;
    // it is not needed here, so it is deleted.
    delete step.Execute();
    EXPECT_EQ(DC_StateOf(*s.peg).skew, before.skew);
}

TEST_F(InteractiveTransform, a_static_drag_changes_no_key_keeps_the_switch_and_undoes_offsets_and_statics)
{
    // Proportional scales are equal on both axes.
    s.peg->SetProportionalScaling(true);
    s.peg->SetPegStaticScaleNS(1.5);
    DC_PegState const before = DC_StateOf(*s.peg);
    DC_InteractiveStaticTransformCommand command;
    command.Initialize();
    ASSERT_EQ(command.GetRecords().size(), 1u);
    command.ApplyTransform(s.context, translate, false, false, true, false);
    // The same total matrix again: EW must end 10 further, not 20.
    command.ApplyTransform(s.context, translate, false, false, true, false);
    // The switch is off while the drag is going on and must be on again once Finalize has run.
    EXPECT_FALSE(s.peg->GetProportionalScaling());
    EXPECT_NEAR(s.peg->GetOffsetEW(), before.offsetEW + 10.0, 1e-3);
    EXPECT_NEAR(s.peg->GetOffsetNS(), before.offsetNS + 20.0, 1e-3);
    EXPECT_NEAR(s.peg->GetOffsetFB(), before.offsetFB + 30.0, 1e-3);
    command.Finalize(s.context, translate, false, false, true);
    DC_PegState const after = DC_StateOf(*s.peg);
    EXPECT_TRUE(after.proportional);
    // The static form works on offsets and static values, so the keyed functions must come out
    // equal to those before the press.
    EXPECT_EQ(after.motion, before.motion);
    EXPECT_EQ(after.rotation, before.rotation);
    EXPECT_EQ(after.scaleEW, before.scaleEW);
    EXPECT_NEAR(after.offsetEW, before.offsetEW + 10.0, 1e-3);
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_TRANSFORM"));
    ASSERT_TRUE(s.Undo().Undo());
    DC_PegState const undone = DC_StateOf(*s.peg);
    EXPECT_NEAR(undone.offsetEW, before.offsetEW, 1e-6);
    EXPECT_NEAR(undone.offsetNS, before.offsetNS, 1e-6);
    EXPECT_NEAR(undone.offsetFB, before.offsetFB, 1e-6);
    EXPECT_DOUBLE_EQ(undone.staticRotation, before.staticRotation);
    EXPECT_DOUBLE_EQ(undone.staticSkew, before.staticSkew);
    EXPECT_DOUBLE_EQ(undone.staticScaleEW, before.staticScaleEW);
    EXPECT_DOUBLE_EQ(undone.staticScaleNS, before.staticScaleNS);
}

TEST_F(InteractiveTransform, a_static_scale_of_a_proportional_element_keeps_one_axis_drag_and_mirrors)
{
    // An element with no turn: world axes are its own.
    AS_GlobalCellIteratorObservable.SetSelection(s.element);
    s.element->SetProportionalScaling(true);
    s.element->SetPegStaticScaleEW(1.5);
    s.element->SetPegStaticScaleNS(1.5);
    struct Case
    {
        // Factors of the drag. Both scales start at 1.5, and in these cases the factor whose size
        // differs more from 1 sets both axes: (1, 0.5) gives 0.75 twice, and (1.2, 3) gives 4.5
        // twice.
        float sx, sy;
        // Expected scales with their signs. A mirror stays on its own axis while the size is
        // shared: (1, -2) gives 1.5 * 2 = 3.0 for EW and -3.0 for NS.
        double ew, ns;
    };
    // One side dragged, a corner with the other axis changed less, and mirrors.
    for (Case c : {Case{2.f, 1.f, 3.0, 3.0}, Case{1.f, 0.5f, 0.75, 0.75}, Case{1.2f, 3.f, 4.5, 4.5},
                   Case{-1.f, 1.f, -1.5, 1.5}, Case{1.f, -2.f, 3.0, -3.0}}) {
        DC_InteractiveStaticTransformCommand command;
        command.Initialize();
        VS_Matrix scale = VS_Matrix::CreateScale(VS_Vector(c.sx, c.sy, 1.f));
        // The mirror flags are passed apart from the matrix, so they must agree with the signs of
        // its factors.
        command.ApplyTransform(s.context, scale, c.sx < 0.f, c.sy < 0.f, false, false);
        command.Finalize(s.context, scale, c.sx < 0.f, c.sy < 0.f, false);
        // The switch is back on after the release, even where the mirrored scales now differ in
        // sign.
        EXPECT_TRUE(s.element->GetProportionalScaling());
        EXPECT_NEAR(s.element->GetPegStaticScaleEW(), c.ew, 1e-5) << c.sx << " " << c.sy;
        EXPECT_NEAR(s.element->GetPegStaticScaleNS(), c.ns, 1e-5) << c.sx << " " << c.sy;
        ASSERT_TRUE(s.Undo().Undo());
        EXPECT_DOUBLE_EQ(s.element->GetPegStaticScaleEW(), 1.5);
        EXPECT_DOUBLE_EQ(s.element->GetPegStaticScaleNS(), 1.5);
        ASSERT_TRUE(s.Undo().Redo());
        EXPECT_NEAR(s.element->GetPegStaticScaleEW(), c.ew, 1e-5);
        EXPECT_NEAR(s.element->GetPegStaticScaleNS(), c.ns, 1e-5);
        // This second undo puts both scales back to 1.5, the start that the next case counts on.
        ASSERT_TRUE(s.Undo().Undo());
    }
}

TEST_F(InteractiveTransform, a_static_skew_only_drag_changes_only_the_static_skew)
{
    DC_PegState const before = DC_StateOf(*s.peg);
    VS_Matrix skew;
    skew.SkewingXMatrix(0.3f);
    DC_InteractiveStaticTransformCommand command;
    command.Initialize();
    command.ApplyTransform(s.context, skew, false, false, true, true);
    DC_PegState const live = DC_StateOf(*s.peg);
    // The skew lands in the static value. The offsets are compared as well, since a static drag
    // normally writes to them.
    EXPECT_NE(live.staticSkew, before.staticSkew);
    EXPECT_EQ(live.staticRotation, before.staticRotation);
    EXPECT_EQ(live.staticScaleEW, before.staticScaleEW);
    EXPECT_EQ(live.staticScaleNS, before.staticScaleNS);
    EXPECT_EQ(live.offsetEW, before.offsetEW);
    EXPECT_EQ(live.offsetNS, before.offsetNS);
}

TEST_F(InteractiveTransform, flipping_a_peg_whose_scale_is_negative_makes_it_positive)
{
    // At frame 15 no scale key is negative; the static scale is.
    s.peg->SetPegStaticScaleEW(-1.5);
    // Mirrors x alone, so EW is the scale that changes sign: -1.5 * -1 = 1.5.
    VS_Matrix mirror = VS_Matrix::CreateScale(VS_Vector(-1.f, 1.f, 1.f));
    DC_InteractiveStaticTransformCommand command;
    command.Initialize();
    command.ApplyTransform(s.context, mirror, true, false, false, false);
    EXPECT_GT(s.peg->GetPegStaticScaleEW(), 0.0);
    EXPECT_NEAR(s.peg->GetPegStaticScaleEW(), 1.5, 1e-4);
    command.Finalize(s.context, mirror, true, false, false);
    EXPECT_GT(s.peg->GetPegStaticScaleEW(), 0.0);
    // The dynamic form keys the animated scale so that the whole is positive.
    s.Undo().ClearAll();
    // The static drag above made this scale positive, so it has to be negative again before the
    // second press.
    s.peg->SetPegStaticScaleEW(-1.5);
    DC_InteractiveDynamicTransformCommand dynamic;
    dynamic.Initialize();
    // The scale at the press includes the static factor: it is negative although the animated
    // scale at this frame is not.
    ASSERT_LT(dynamic.GetRecords()[0].scalesAtStart.x, 0.f);
    dynamic.ApplyTransform(s.context, mirror, true, false, false, false);
    // The visible scale is the product of the animated and the static value. With a static factor
    // of -1.5 the product is positive only if the key at offset 5 is negative.
    EXPECT_GT(s.peg->GetPegScaleEW()->ValueAt(5) * s.peg->GetPegStaticScaleEW(), 0.0);
    dynamic.Finalize(s.context, mirror, true, false, false);
    EXPECT_GT(s.peg->GetPegScaleEW()->ValueAt(5) * s.peg->GetPegStaticScaleEW(), 0.0);
}

TEST_F(InteractiveTransform,
       the_current_camera_in_the_camera_view_moves_by_the_summed_steps_others_by_the_total)
{
    // The summing applies to the scene's current camera, so the selected camera has to be made
    // current first.
    s.scene->SetCurrentCamera(s.camera);
    AS_GlobalCellIteratorObservable.SetSelection(s.camera);
    VS_Matrix step = VS_Matrix::CreateTranslate(VS_Vector(5.f, -2.f, 0.f));
    double const x = s.camera->GetOffsetEW();
    double const y = s.camera->GetOffsetNS();
    struct Case
    {
        int viewType;
        double factor; // moves of one step after two
    };
    for (Case c : {Case{1, 2.0}, Case{3, 1.0}}) {
        // In view type 1 each matrix counts as a further step, so two of (5, -2) move the camera
        // by (10, -4). In view type 3 the matrix is the total, and the same two calls move it by
        // (5, -2).
        s.context.SetViewType(c.viewType);
        DC_InteractiveStaticTransformCommand command;
        command.Initialize();
        ASSERT_EQ(command.GetRecords().size(), 1u);
        command.ApplyTransform(s.context, step, false, false, false, false);
        command.ApplyTransform(s.context, step, false, false, false, false);
        EXPECT_NEAR(s.camera->GetOffsetEW(), x + 5.0 * c.factor, 1e-3);
        EXPECT_NEAR(s.camera->GetOffsetNS(), y - 2.0 * c.factor, 1e-3);
        command.Finalize(s.context, step, false, false, false);
        EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_TRANSFORM"));
        ASSERT_TRUE(s.Undo().Undo());
        // One undo takes back both steps although Finalize was given the matrix of one. The next
        // case starts from these offsets.
        EXPECT_NEAR(s.camera->GetOffsetEW(), x, 1e-6);
        EXPECT_NEAR(s.camera->GetOffsetNS(), y, 1e-6);
    }
}

// Nothing to transform: no step, and the history before stays.
TEST_F(InteractiveTransform, a_selection_without_a_target_records_no_step)
{
    // A sound level gives neither command a target, so both end up with no records.
    AS_GlobalCellIteratorObservable.SetSelection(s.sound);
    DC_InteractiveStaticTransformCommand command;
    command.Initialize();
    EXPECT_TRUE(command.GetRecords().empty());
    // Finalize is still called, as after any drag; with no records it must not add an empty step
    // to the undo list.
    command.Finalize(s.context, translate, false, false, false);
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
    DC_InteractiveDynamicTransformCommand dynamic;
    dynamic.Initialize();
    EXPECT_TRUE(dynamic.GetRecords().empty());
    dynamic.Finalize(s.context, translate, false, false, false);
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
}

} // namespace
