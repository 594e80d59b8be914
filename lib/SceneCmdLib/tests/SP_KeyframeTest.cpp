// The keyframe operations across a peg's functions: keys over a range, with
// holds, before the peg's start; deletions that move or empty the peg;
// uniform keys; the constant-interval switch. Each change comes back in one
// complex command whose execution undoes it exactly.

#include "SP_Keyframe.h"
#include "DC_TestScene.h"
#include "UT_ComplexCommand.h"

#include <gtest/gtest.h>

#include <memory>

using Notif = AS_DopeSheetUpdateData;

// Each test gets a fresh fixture, so no edit carries over from one test to the next. The commands
// take scene frames and a level index, while the key functions count frames from the peg's start.
// The peg covers scene frames 10 to 29, so scene frame 22 is relative frame 12. Its rotation has
// keys at relative frames 0 (value 0), 5 (value 45) and 19.
class SP_KeyframeOps : public ::testing::Test
{
protected:
    AS_PegLevelObj& Peg() { return *m_scene.peg; }
    int Level() { return m_scene.IndexOf(m_scene.peg); }
    // Undoes through the complex command, as the undo manager would.
    void ExpectUndoneTo(std::unique_ptr<UT_ComplexCommand>& reverse, const DC_PegState& before)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on. The null check
        // has to come first because the command is handed over below. After release() the caller's
        // pointer is empty, so a test that wants another command must reset it.
        ASSERT_NE(reverse, nullptr);
        m_scene.Undo().AddUndo(reverse.release(), UT_String("Add Keyframe"));
        ASSERT_TRUE(m_scene.Undo().Undo());
        EXPECT_EQ(DC_StateOf(Peg()), before);
    }
    void ExpectAnnouncedLast()
    {
        // back() on an empty list is undefined, so emptiness must stop the helper here. Only the
        // newest record is compared; how many came before it is left to the tests that care.
        ASSERT_FALSE(m_scene.hub.records.empty());
        const DC_HubRecorder::Record& last = m_scene.hub.records.back();
        EXPECT_EQ(last.subject, Notif::eScenePlanningSubject);
        EXPECT_EQ(last.kind, Notif::ePegMotionChanged);
        EXPECT_EQ(last.level, m_scene.peg);
    }

    DC_TestScene m_scene;
};

TEST_F(SP_KeyframeOps, keys_over_a_range_in_the_chosen_functions_undo_in_one_step)
{
    const DC_PegState before = DC_StateOf(Peg());
    // Read before the edit, since afterwards the new key itself decides the value at this frame.
    const double rotationAt12 = Peg().GetPegRotationAngle()->ValueAt(12);
    std::unique_ptr<UT_ComplexCommand> reverse(SP_Keyframe::AddKeyFrame(
        22, 24, Level(), true, false, false, true, true, true, true, false, false, false));
    ASSERT_NE(reverse, nullptr);
    // Scene frames 22 to 24 less the start frame 10 give relative frames 12 to 14, both ends
    // included. Four function flags are set, yet five functions gain keys: the skew comes along
    // with the others.
    for (int r = 12; r <= 14; ++r) {
        EXPECT_TRUE(Peg().GetPegRotationAngle()->IsKeyPoint(r)) << r;
        EXPECT_TRUE(Peg().GetPegScaleEW()->IsKeyPoint(r)) << r;
        EXPECT_TRUE(Peg().GetPegScaleNS()->IsKeyPoint(r)) << r;
        EXPECT_TRUE(Peg().GetPegSkewingAngle()->IsKeyPoint(r)) << r;
        EXPECT_TRUE(Peg().GetPegMotionPath()->IsKeyPoint(r)) << r;
        // The pivot was not asked for, so the same range must leave it without keys.
        EXPECT_FALSE(Peg().GetPegPivotPoint()->IsKeyPoint(r)) << r;
    }
    // The first new key takes the value the function had there.
    EXPECT_DOUBLE_EQ(Peg().GetPegRotationAngle()->ValueAt(12), rotationAt12);
    ExpectAnnouncedLast();
    ExpectUndoneTo(reverse, before);
}

TEST_F(SP_KeyframeOps, holds_keep_the_neighbouring_value_up_to_the_frame_next_to_the_key)
{
    // Right hold at relative frame 2: the next key (45 at 5) holds from 3.
    std::unique_ptr<UT_ComplexCommand> reverse(SP_Keyframe::AddKeyFrame(
        12, Level(), false, false, true, false, true, false, false, false, false, false));
    ASSERT_NE(reverse, nullptr);
    // A right hold puts an extra key one frame after the new one, carrying the value of the next
    // key. With the new key at 2 and the next at 5, the extra key lands on 3 and the stretch from
    // 3 to 5 stays at 45.
    const CFunctionBase& rotation = *Peg().GetPegRotationAngle();
    EXPECT_TRUE(rotation.IsKeyPoint(3));
    EXPECT_DOUBLE_EQ(rotation.ValueAt(3), 45.0);
    EXPECT_DOUBLE_EQ(rotation.ValueAt(4), 45.0);

    // Left hold at relative frame 10: the previous key (45 at 5) holds to 9.
    std::unique_ptr<UT_ComplexCommand> second(SP_Keyframe::AddKeyFrame(
        20, Level(), false, true, false, false, true, false, false, false, false, false));
    // This second add works on the rotation as the first one left it, since nothing was undone
    // between them. The function is then fetched again from the peg instead of going through the
    // earlier reference, because an add can put another function object in the peg, as the
    // velocity test shows.
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(Peg().GetPegRotationAngle()->IsKeyPoint(9));
    // Frame 7 has no key of its own; its value shows that the whole stretch between the keys at 5
    // and 9 is flat, not just its ends.
    EXPECT_DOUBLE_EQ(Peg().GetPegRotationAngle()->ValueAt(7), 45.0);
    EXPECT_DOUBLE_EQ(Peg().GetPegRotationAngle()->ValueAt(9), 45.0);
}

TEST_F(SP_KeyframeOps, holds_at_the_start_or_next_to_a_key_add_a_plain_key_only)
{
    // The key count tells a plain key from a hold: a hold that applies would add a second key.
    const std::size_t keys = Peg().GetPegRotationAngle()->GetPointList().size();
    // At the start frame there is no left hold; without always nothing is done.
    EXPECT_EQ(SP_Keyframe::AddKeyFrame(10, Level(), false, true, false, false, true, false, false, false,
                                       false, false),
              nullptr);
    std::unique_ptr<UT_ComplexCommand> atStart(SP_Keyframe::AddKeyFrame(
        10, Level(), true, true, false, false, true, false, false, false, false, false));
    ASSERT_NE(atStart, nullptr);
    // With always set a command does come back, but relative frame 0 already has a key, so the
    // count stays the same.
    EXPECT_EQ(Peg().GetPegRotationAngle()->GetPointList().size(), keys);

    // The next key (5) is one frame after relative frame 4: no extra key.
    std::unique_ptr<UT_ComplexCommand> beforeKey(SP_Keyframe::AddKeyFrame(
        14, Level(), false, false, true, false, true, false, false, false, false, false));
    ASSERT_NE(beforeKey, nullptr);
    // The hold's extra key would fall on 4 + 1 = 5, where a key already stands, so only the key at
    // 4 is new. Always is off here too, yet the add goes ahead, unlike the left hold at the start.
    EXPECT_EQ(Peg().GetPegRotationAngle()->GetPointList().size(), keys + 1);
    EXPECT_TRUE(Peg().GetPegRotationAngle()->IsKeyPoint(4));
}

TEST_F(SP_KeyframeOps, a_range_before_the_peg_moves_its_start_and_keeps_its_keys_in_the_scene)
{
    const DC_PegState before = DC_StateOf(Peg());
    std::unique_ptr<UT_ComplexCommand> reverse(SP_Keyframe::AddKeyFrame(
        7, 8, Level(), true, false, false, false, true, false, false, false, false, false));
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(Peg().GetStartFrame(), 7);
    // The start moves from 10 to 7 and the last frame stays at 29, so the duration grows from 20
    // to 29 - 7 + 1 = 23.
    EXPECT_EQ(Peg().GetPegDuration(), 23);
    // This getter takes a scene frame. The key of 45 was at relative frame 5 and is now at 8,
    // which is still scene frame 15: old keys are shifted by the three added frames.
    EXPECT_DOUBLE_EQ(Peg().GetPegRotationAngleValueAt(15), 45.0);
    // Relative frames now count from the new start, so 0 and 1 are the scene frames 7 and 8 that
    // were asked for.
    EXPECT_TRUE(Peg().GetPegRotationAngle()->IsKeyPoint(0));
    EXPECT_TRUE(Peg().GetPegRotationAngle()->IsKeyPoint(1));
    ExpectUndoneTo(reverse, before);
}

TEST_F(SP_KeyframeOps, velocity_and_pivot_keys_and_the_velocity_at_an_end)
{
    const DC_PegState before = DC_StateOf(Peg());
    // Inside the peg: the velocity is keyed at the range's last frame only.
    std::unique_ptr<UT_ComplexCommand> reverse(SP_Keyframe::AddKeyFrame(
        14, 16, Level(), true, false, false, false, false, false, false, true, true, false));
    ASSERT_NE(reverse, nullptr);
    for (int r = 4; r <= 6; ++r)
        EXPECT_TRUE(Peg().GetPegPivotPoint()->IsKeyPoint(r)) << r;
    // Scene frame 16 is relative frame 6, the end of the range. The pivot is keyed on all three
    // frames, the velocity on this one alone.
    EXPECT_TRUE(Peg().GetPegVelocity()->IsKeyPoint(6));
    EXPECT_FALSE(Peg().GetPegVelocity()->IsKeyPoint(4));
    // Functions whose flags are off must keep exactly the keys they had, even though the command
    // touched the same frames.
    EXPECT_EQ(DC_Keys(Peg().GetPegRotationAngle()), before.rotation);
    EXPECT_EQ(DC_PathKeys(Peg().GetPegMotionPath()), before.motion);
    ExpectAnnouncedLast();
    ExpectUndoneTo(reverse, before);

    // At the peg's last frame the velocity is given back a function of its
    // own even when it was not asked for, and the undo takes it back too.
    const CFunctionBase* velocity = Peg().GetPegVelocity();
    // The pointer can be reused because the undo above released the earlier command. Scene frame
    // 29 is relative frame 19, the last of the peg.
    reverse.reset(SP_Keyframe::AddKeyFrame(29, Level(), true, false, false, false, true, false, false, false,
                                           false, false));
    ASSERT_NE(reverse, nullptr);
    EXPECT_NE(Peg().GetPegVelocity(), velocity);
    ExpectUndoneTo(reverse, before);
    // Comparing addresses asks for more than equal keys: the undo has to put the original function
    // object back, so that object must outlive the edit.
    EXPECT_EQ(Peg().GetPegVelocity(), velocity);
}

TEST_F(SP_KeyframeOps, keys_past_the_end_lengthen_the_peg)
{
    std::unique_ptr<UT_ComplexCommand> reverse(SP_Keyframe::AddKeyFrame(
        33, 34, Level(), true, false, false, false, true, false, false, false, false, false));
    ASSERT_NE(reverse, nullptr);
    // Frame 34 is relative frame 24, so the peg needs 25 frames. Growing at the end leaves the
    // start at 10, and no key has to shift.
    EXPECT_EQ(Peg().GetPegDuration(), 25);
    EXPECT_TRUE(Peg().GetPegRotationAngle()->IsKeyPoint(24));
}

TEST_F(SP_KeyframeOps, deleting_every_key_empties_the_peg_and_undo_brings_it_back)
{
    const DC_PegState before = DC_StateOf(Peg());
    // The range may reach past both ends of the peg. With no key left in any function, the peg
    // falls back to start 0 and duration 0 instead of keeping an empty span at 10.
    std::unique_ptr<UT_ComplexCommand> reverse(
        SP_Keyframe::DeleteKeyframe(0, 100, Level(), true, true, true, true, true, true));
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(Peg().GetStartFrame(), 0);
    EXPECT_EQ(Peg().GetPegDuration(), 0);
    ExpectAnnouncedLast();
    ExpectUndoneTo(reverse, before);
}

TEST_F(SP_KeyframeOps, deleting_the_first_keys_starts_the_peg_at_its_next_key)
{
    const DC_PegState before = DC_StateOf(Peg());
    std::unique_ptr<UT_ComplexCommand> reverse(
        SP_Keyframe::DeleteKeyframe(10, 12, Level(), true, true, true, true, true, true));
    ASSERT_NE(reverse, nullptr);
    // Relative frames 0 to 2 lose their keys and the next key is at 5, so the peg starts at 10 + 5
    // = 15. The last frame stays at 29, which leaves 15 frames.
    EXPECT_EQ(Peg().GetStartFrame(), 15);
    EXPECT_EQ(Peg().GetPegDuration(), 15);
    // The peg loops: its loop length stays.
    EXPECT_TRUE(Peg().GetLoopFlag());
    EXPECT_EQ(Peg().GetLoopValue(), 30);
    // Remaining keys move back by the same five frames: the key of 45 goes from 5 to 0 and the
    // last one from 19 to 14.
    EXPECT_TRUE(Peg().GetPegRotationAngle()->IsKeyPoint(0));
    EXPECT_DOUBLE_EQ(Peg().GetPegRotationAngle()->ValueAt(0), 45.0);
    EXPECT_TRUE(Peg().GetPegRotationAngle()->IsKeyPoint(14));
    ExpectUndoneTo(reverse, before);
}

TEST_F(SP_KeyframeOps, deleting_the_last_keys_ends_the_peg_at_its_last_key)
{
    // Only the rotation keeps keys after 12: cut everything else there first.
    std::unique_ptr<UT_ComplexCommand> first(
        SP_Keyframe::DeleteKeyframe(23, 29, Level(), true, false, true, true, true, true));
    ASSERT_NE(first, nullptr);
    std::unique_ptr<UT_ComplexCommand> reverse(
        SP_Keyframe::DeleteKeyframe(27, 29, Level(), false, true, false, false, false, false));
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(Peg().GetStartFrame(), 10);
    // Once the rotation's key at 19 is gone too, the last key in any function is at relative frame
    // 12, so the peg covers 13 frames, scene frames 10 to 22.
    EXPECT_EQ(Peg().GetPegDuration(), 13);
}

TEST_F(SP_KeyframeOps, a_range_outside_the_peg_or_an_index_without_peg_gives_nothing)
{
    EXPECT_EQ(SP_Keyframe::DeleteKeyframe(40, 50, Level(), true, true, true, true, true, true), nullptr);
    // Frame 9 is the last one before the peg, so this range stops just short of the first key.
    EXPECT_EQ(SP_Keyframe::DeleteKeyframe(0, 9, Level(), true, true, true, true, true, true), nullptr);
    // Two indexes name no level at all; the camera and the sound are real levels but have no peg
    // motion. Both kinds must be refused in the same way.
    for (const int level : {-1, 1000, m_scene.IndexOf(m_scene.camera), m_scene.IndexOf(m_scene.sound)}) {
        EXPECT_EQ(SP_Keyframe::AddKeyFrame(12, level, true, false, false, true, true, true, true, true, true,
                                           false),
                  nullptr)
            << level;
        EXPECT_EQ(SP_Keyframe::DeleteKeyframe(12, level, true, true, true, true, true, true), nullptr)
            << level;
        EXPECT_EQ(SP_Keyframe::UniformKeyframe(12, level, true, true, true, true, true), nullptr) << level;
    }
    // A refused call must not announce a change either. This is checked before the element gets
    // its keys, so that it covers the refused calls alone.
    EXPECT_TRUE(m_scene.hub.records.empty());

    // A placed element has peg motion too.
    std::unique_ptr<UT_ComplexCommand> element(
        SP_Keyframe::AddKeyFrame(0, 3, m_scene.IndexOf(m_scene.element), true, false, false, false, true,
                                 false, false, false, false, false));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(m_scene.element->GetPegDuration(), 4);
}

TEST_F(SP_KeyframeOps, a_uniform_key_flattens_both_sides_and_undoes)
{
    const DC_PegState before = DC_StateOf(Peg());
    // Taken before the edit, because flattening changes the neighbouring keys and with them the
    // curve.
    const double value = Peg().GetPegRotationAngle()->ValueAt(10);
    std::unique_ptr<UT_ComplexCommand> reverse(
        SP_Keyframe::UniformKeyframe(20, Level(), true, true, false, true, false));
    ASSERT_NE(reverse, nullptr);
    const CFunctionBase& rotation = *Peg().GetPegRotationAngle();
    // Scene frame 20 is relative frame 10, between the keys at 5 and 19. Both neighbours take the
    // value found at 10, so the key at 5 gives up its 45 and the curve is flat from 5 to 19.
    for (const double frame : {5.0, 7.0, 10.0, 15.0, 19.0})
        EXPECT_DOUBLE_EQ(rotation.ValueAt(frame), value) << frame;
    // Only the nearest key on each side is changed; the key at 0 lies beyond the left neighbour
    // and keeps its value.
    EXPECT_DOUBLE_EQ(rotation.ValueAt(0), 0.0);
    ExpectAnnouncedLast();
    ExpectUndoneTo(reverse, before);

    // Only the left side at the last frame; nothing at all at the first.
    EXPECT_EQ(SP_Keyframe::UniformKeyframe(10, Level(), true, false, false, true, false), nullptr);
    // Scene frame 35 lies past the peg's last frame, 29, so asking for both sides makes no
    // difference.
    EXPECT_EQ(SP_Keyframe::UniformKeyframe(35, Level(), true, true, false, true, false), nullptr);
}

TEST_F(SP_KeyframeOps, a_uniform_motion_path_key_takes_its_neighbours_position)
{
    std::unique_ptr<UT_ComplexCommand> reverse(
        SP_Keyframe::UniformKeyframe(18, Level(), true, true, true, false, false));
    ASSERT_NE(reverse, nullptr);
    const C3DFunction& path = *Peg().GetPegMotionPath();
    const int i = path.GetKeyPointNumber(8);
    // A negative number means no key at relative frame 8. It has to stop the test here, since the
    // cast below would turn it into a huge index.
    ASSERT_GE(i, 0);
    const C3DFunctionPoint& key = *path.GetPointList()[std::size_t(i)];
    for (const C3DFunctionPoint* p : path.GetPointList())
        EXPECT_TRUE(p->GetX() == key.GetX() && p->GetY() == key.GetY() && p->GetZ() == key.GetZ());
}

TEST_F(SP_KeyframeOps, a_full_uniform_key_takes_the_skew_along)
{
    // Skew keys at 0 (0) and 19 (10): flattening from relative frame 10 to
    // the right gives the last key the value at 10.
    const DC_PegState before = DC_StateOf(Peg());
    const double skewAt10 = Peg().GetPegSkewingAngle()->ValueAt(10);
    std::unique_ptr<UT_ComplexCommand> reverse(
        SP_Keyframe::UniformKeyframe(20, Level(), false, true, true, true, true));
    ASSERT_NE(reverse, nullptr);
    EXPECT_DOUBLE_EQ(Peg().GetPegSkewingAngle()->ValueAt(19), skewAt10);
    EXPECT_NE(DC_Keys(Peg().GetPegScaleEW()), before.scaleEW);
    ExpectUndoneTo(reverse, before);

    // Without the rotation the skew stays as it is.
    reverse.reset(SP_Keyframe::UniformKeyframe(20, Level(), false, true, true, false, true));
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(DC_Keys(Peg().GetPegSkewingAngle()), before.skew);
    EXPECT_EQ(DC_Keys(Peg().GetPegRotationAngle()), before.rotation);
}

TEST_F(SP_KeyframeOps, a_uniform_key_of_the_skew_alone_changes_nothing_but_still_answers)
{
    const DC_PegState before = DC_StateOf(Peg());
    std::unique_ptr<UT_ComplexCommand> reverse(
        SP_Keyframe::UniformKeyframe(20, Level(), true, true, false, false, false));
    ASSERT_NE(reverse, nullptr);
    // A command that is not null does not prove that something changed: with every function flag
    // off it comes back empty. Callers that need to know must ask IsEmpty().
    EXPECT_TRUE(reverse->IsEmpty());
    EXPECT_EQ(DC_StateOf(Peg()), before);
    ASSERT_EQ(m_scene.hub.records.size(), 1u);
    ExpectAnnouncedLast();
}

TEST_F(SP_KeyframeOps, the_constant_interval_switch_builds_commands_for_the_caller_to_run)
{
    UT_ComplexCommand before;
    // The frame here is relative to the peg, unlike in the other operations. A frame of -1 lies
    // before the first key, so no command is added even with every function chosen.
    SP_Keyframe::SetConstantInterval(&Peg(), -1, true, true, true, true, true, &before);
    EXPECT_TRUE(before.IsEmpty());

    const DC_PegState state = DC_StateOf(Peg());
    UT_ComplexCommand complex;
    SP_Keyframe::SetConstantInterval(&Peg(), 6, true, true, true, false, false, &complex);
    // One command for each chosen function, here the motion path and the rotation. Building them
    // neither changes the peg nor announces anything, as the next two checks show.
    EXPECT_EQ(complex.GetCommandCount(), 2u);
    EXPECT_TRUE(m_scene.hub.records.empty());
    EXPECT_EQ(DC_StateOf(Peg()), state);

    // The command is a local object here, so running it must not pass ownership to the undo
    // manager, whereas AddUndo is given a released pointer.
    ASSERT_TRUE(m_scene.Undo().ExecuteCommand(&complex, UT_String("constant")));
    const CFunctionBase& rotation = *Peg().GetPegRotationAngle();
    // Relative frame 6 lies between the rotation keys at 5 and 19. The switch is set on the key
    // that opens the interval, index 1, and not on the one that closes it.
    EXPECT_TRUE(rotation.GetPointList()[1]->IsConstantKeyFrame());
    EXPECT_FALSE(rotation.GetPointList()[2]->IsConstantKeyFrame());
    EXPECT_TRUE(Peg().GetPegMotionPath()->GetPointList()[0]->GetConstantInterval());
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_EQ(DC_StateOf(Peg()), state);
}
