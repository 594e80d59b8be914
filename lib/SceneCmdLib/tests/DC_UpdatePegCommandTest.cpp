// The peg command over a keyed, looping peg: every kind changes what it
// says, announces once with its label, and its reverse gives the peg back
// exactly, the very function objects included; what the commands own; and
// the faults that change nothing.

#include "DC_UpdatePegCommand.h"
#include "C3DInterpolation.h"
#include "DC_TestScene.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using PegCmd = DC_UpdatePegCommand;
using PegData = DC_UpdatePegCommand::stPegData_t;
using Notif = AS_DopeSheetUpdateData;

// One row of the table that drives DC_PegKinds. The two callbacks receive the peg of the running
// test, because a row is built before any scene exists: data prepares the input from that peg's
// current functions, and check looks at the peg after the change.
struct DC_PegCase
{
    // Ends up in the gtest test name through the generator at the bottom of the table test, so it
    // has to be unique in the table and made of letters, digits and underscores.
    const char* name;
    PegCmd::enPegDataType kind;
    // Runs before the command is built. Function objects it puts into the PegData are raw pointers
    // that pass to the command, so each call has to make fresh ones.
    std::function<PegData(AS_PegLevelObj&)> data;
    // Should look at something the untouched peg would not satisfy, otherwise the row would pass
    // for a command that does nothing.
    std::function<void(AS_PegLevelObj&)> check;
    Notif::enNotifKind announced;
    const char* label; // empty for the kinds used inside compound steps
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// DC_PegCase, outside the unnamed one. Without it a failing row would be printed as raw bytes
// instead of by its name.
void PrintTo(const DC_PegCase& c, std::ostream* os)
{
    *os << c.name;
}

namespace {

// A Bezier function that counts its living instances.
class DC_CountedSpline : public CSpline
{
public:
    // The count balances for objects made through this constructor, as the destructor counts down
    // for every one destroyed. The arguments to CSpline do not matter to the ownership test, which
    // looks at addresses and at the count.
    DC_CountedSpline() : CSpline(0.f, 0, 1.0) { ++s_alive; }
    ~DC_CountedSpline() override { --s_alive; }
    // Shared by the whole test program, so a test that reads it sets it to zero first.
    static inline int s_alive = 0;
};

// Works on a duplicate, so the function still installed on the peg keeps its keys and remains
// valid as the state to return to. The frame counts from the start of the peg, not of the scene.
// The caller owns the result until it is handed to a command.
CFunctionBase* Keyed(const CFunctionBase* f, int frame, double value)
{
    CFunctionBase* copy = f->Duplicate(true);
    DC_SetKey(*copy, frame, value);
    return copy;
}

// The counterpart of Keyed for 3D paths, with the same ownership: the peg's own path stays as it
// was and the returned duplicate belongs to the caller.
C3DFunction* KeyedPath(C3DFunction* f, int frame, const C3DPoint& p)
{
    C3DFunction* copy = f->Duplicate(true);
    DC_SetPathKey(*copy, frame, p);
    return copy;
}

// Looks the label up in the string table by its id, so the tests hold for whatever text the table
// has.
UT_String SceneCmdText(const char* id)
{
    return UT_LoadString(UT_String(id), "SceneCmd_Strings");
}

// The rows assume the peg of DC_TestScene: it starts at scene frame 10, lasts 20 frames and loops
// over a fixed length of 30. Keys are set in peg frames while the ...ValueAt getters of the peg
// take scene frames, so a key set at 3 is read at 3 + 10 = 13. A change to that fixture shifts
// most of the numbers below.
const DC_PegCase kPegCases[] = {
    {"offsets", PegCmd::ePegOffset,
     [](AS_PegLevelObj&) {
         // Three different values, so that a mix-up of the axes shows: x goes to east-west, y to
         // north-south and z to front-back.
         PegData d;
         d.offset.x = 1.0;
         d.offset.y = 2.0;
         d.offset.z = 3.0;
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_EQ(p.GetOffsetEW(), 1.0);
         EXPECT_EQ(p.GetOffsetNS(), 2.0);
         EXPECT_EQ(p.GetOffsetFB(), 3.0);
     },
     Notif::ePegMotionChanged, "IDS_SC_MOVE_PEG"},
    {"loop_flag", PegCmd::ePegLoopFlag, [](AS_PegLevelObj&) { return PegData(); },
     [](AS_PegLevelObj& p) { EXPECT_FALSE(p.GetLoopFlag()); }, Notif::ePegMotionChanged, "IDS_SC_LOOP_PEG"},
    {"loop_type", PegCmd::ePegLoopType,
     [](AS_PegLevelObj&) {
         PegData d;
         d.loopType = AS_PegLevelBase::kRepeatCount;
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetLoopType(), AS_PegLevelBase::kRepeatCount); },
     Notif::ePegMotionChanged, "IDS_SC_CHANGE_LOOP_TYPE"},
    {"loop_value_truncated", PegCmd::ePegLoopValue,
     [](AS_PegLevelObj&) {
         PegData d;
         // The loop value travels in a double but is kept as a whole number. 42.7 tells truncation
         // from rounding, which would give 43.
         d.value = 42.7;
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetLoopValue(), 42); }, Notif::ePegMotionChanged,
     "IDS_SC_CHANGE_LOOP"},
    {"rotation", PegCmd::ePegRotation,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.function = Keyed(p.GetPegRotationAngle(), 3, 30.0);
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetPegRotationAngleValueAt(13), 30.0); }, Notif::ePegMotionChanged,
     "IDS_SC_ROTATE_PEG"},
    {"skew", PegCmd::ePegSkew,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.function = Keyed(p.GetPegSkewingAngle(), 4, -7.0);
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetPegSkewingAngleValueAt(14), -7.0); }, Notif::ePegMotionChanged,
     "IDS_SC_SHEAR_PEG"},
    {"scale_north_south", PegCmd::ePegScaleNS,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.function = Keyed(p.GetPegScaleNS(), 6, 3.0);
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetPegScaleNSValueAt(16), 3.0); }, Notif::ePegMotionChanged,
     "IDS_SC_SCALE_PEG"},
    {"scale_east_west_kept_proportional", PegCmd::ePegScaleEW,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.function = Keyed(p.GetPegScaleEW(), 6, 3.0);
         // With flag1 set the north-south scale follows the east-west one. The check wants equal
         // keys in two different objects: each slot has its own function, so a later edit or
         // replacement of one leaves the other alone.
         d.flag1 = true;
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_EQ(p.GetPegScaleEWValueAt(16), 3.0);
         EXPECT_EQ(DC_Keys(p.GetPegScaleNS()), DC_Keys(p.GetPegScaleEW()));
         EXPECT_NE(p.GetPegScaleNS(), p.GetPegScaleEW());
     },
     Notif::ePegMotionChanged, "IDS_SC_SCALE_PEG"},
    {"scale_east_west", PegCmd::ePegScaleEW,
     [](AS_PegLevelObj& p) {
         PegData d;
         // flag1 stays unset, so the north-south scale must keep its own curve. Scene frame 22 is
         // peg frame 12, where that curve gives 0.5.
         d.function = Keyed(p.GetPegScaleEW(), 6, 3.0);
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetPegScaleNSValueAt(22), 0.5); }, Notif::ePegMotionChanged,
     "IDS_SC_SCALE_PEG"},
    {"velocity", PegCmd::ePegVelocity,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.function = Keyed(p.GetPegVelocity(), 9, 70.0);
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_TRUE(p.GetPegVelocity()->IsKeyPoint(9)); }, Notif::ePegMotionChanged,
     "IDS_SC_CHANGE_VELOCITY"},
    {"pivot_path", PegCmd::ePegPivotPath,
     [](AS_PegLevelObj& p) {
         PegData d;
         // This kind announces ePegUpdated, whereas the same edit made through ePegPivotPathNoSnap
         // further down announces ePegMotionChanged.
         d.function3D = KeyedPath(p.GetPegPivotPoint(), 9, C3DPoint(7.f, 8.f, 9.f));
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetPegPivotPoint()->GetKeyPointNumber(9), 1); }, Notif::ePegUpdated,
     "IDS_SC_MOVE_PIVOT_POINT"},
    {"rotation_without_snap", PegCmd::ePegRotationNoSnap,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.function = Keyed(p.GetPegRotationAngle(), 3, 30.0);
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_TRUE(p.GetPegRotationAngle()->IsKeyPoint(3)); }, Notif::ePegMotionChanged,
     "IDS_SC_ROTATE_PEG"},
    {"skew_without_snap", PegCmd::ePegSkewNoSnap,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.function = Keyed(p.GetPegSkewingAngle(), 3, 3.0);
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_TRUE(p.GetPegSkewingAngle()->IsKeyPoint(3)); }, Notif::ePegMotionChanged,
     "IDS_SC_SHEAR_PEG"},
    {"scale_north_south_with_velocity", PegCmd::ePegScaleNSRestore,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.function = Keyed(p.GetPegScaleNS(), 3, 2.0);
         // The Restore kinds carry a second function. The velocity is replaced in the same step as
         // the scale, and the check looks at the velocity because the plain scale rows already
         // cover the scale.
         d.backupVelocity = Keyed(p.GetPegVelocity(), 4, 10.0);
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_TRUE(p.GetPegVelocity()->IsKeyPoint(4)); }, Notif::ePegMotionChanged,
     "IDS_SC_SCALE_PEG"},
    {"scale_east_west_with_velocity", PegCmd::ePegScaleEWRestore,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.function = Keyed(p.GetPegScaleEW(), 3, 2.0);
         d.backupVelocity = Keyed(p.GetPegVelocity(), 4, 10.0);
         // The proportional flag works in this kind too: the key given to the east-west scale at
         // peg frame 3 is read from the north-south scale at scene frame 13.
         d.flag1 = true;
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetPegScaleNSValueAt(13), 2.0); }, Notif::ePegMotionChanged,
     "IDS_SC_SCALE_PEG"},
    {"pivot_path_without_snap", PegCmd::ePegPivotPathNoSnap,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.function3D = KeyedPath(p.GetPegPivotPoint(), 4, C3DPoint(1.f, 1.f, 1.f));
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_TRUE(p.GetPegPivotPoint()->IsKeyPoint(4)); }, Notif::ePegMotionChanged,
     "IDS_SC_MOVE_PIVOT_POINT"},
    {"motion_path", PegCmd::ePegMotionPath,
     [](AS_PegLevelObj& p) {
         PegData d;
         // A path change alone is announced as eMotionPointChanged. The next row makes the same
         // change together with the velocity and is announced as ePegMotionChanged.
         d.function3D = KeyedPath(p.GetPegMotionPath(), 14, C3DPoint(150.f, 80.f, 0.f));
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_TRUE(p.GetPegMotionPath()->IsKeyPoint(14)); }, Notif::eMotionPointChanged,
     "IDS_SC_CHANGE_MOTION"},
    {"motion_path_with_velocity", PegCmd::ePegMotionPathRestore,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.function3D = KeyedPath(p.GetPegMotionPath(), 14, C3DPoint(150.f, 80.f, 0.f));
         d.backupVelocity = Keyed(p.GetPegVelocity(), 4, 10.0);
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_TRUE(p.GetPegVelocity()->IsKeyPoint(4)); }, Notif::ePegMotionChanged,
     "IDS_SC_CHANGE_MOTION"},
    {"transform", PegCmd::ePegTransform,
     [](AS_PegLevelObj& p) {
         PegData d;
         // Here flag1 becomes the proportional scaling state of the peg. Both scales get the same
         // key, 1.25 at frame 2, so the data agrees with that state.
         d.flag1 = true;
         // A transform takes its functions from the backup fields, not from function or
         // function3D. Rotation, skew, both scales and the motion path go in as one step.
         d.backupMotionPath = KeyedPath(p.GetPegMotionPath(), 4, C3DPoint(9.f, 9.f, 9.f));
         d.backupRotation = Keyed(p.GetPegRotationAngle(), 2, 1.0);
         d.backupSkew = Keyed(p.GetPegSkewingAngle(), 2, 1.0);
         d.backupScaleEW = Keyed(p.GetPegScaleEW(), 2, 1.25);
         d.backupScaleNS = Keyed(p.GetPegScaleNS(), 2, 1.25);
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_TRUE(p.GetProportionalScaling());
         for (CFunctionBase* f :
              {p.GetPegRotationAngle(), p.GetPegSkewingAngle(), p.GetPegScaleEW(), p.GetPegScaleNS()})
             EXPECT_TRUE(f->IsKeyPoint(2));
         EXPECT_TRUE(p.GetPegMotionPath()->IsKeyPoint(4));
     },
     Notif::ePegMotionChanged, "IDS_SC_TRANSFORM"},
    {"transform_with_velocity", PegCmd::ePegTransformRestore,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.backupMotionPath = KeyedPath(p.GetPegMotionPath(), 4, C3DPoint(9.f, 9.f, 9.f));
         d.backupRotation = Keyed(p.GetPegRotationAngle(), 2, 1.0);
         d.backupSkew = Keyed(p.GetPegSkewingAngle(), 2, 1.0);
         d.backupScaleEW = Keyed(p.GetPegScaleEW(), 2, 1.25);
         d.backupScaleNS = Keyed(p.GetPegScaleNS(), 2, 1.25);
         d.backupVelocity = Keyed(p.GetPegVelocity(), 3, 20.0);
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_TRUE(p.GetPegVelocity()->IsKeyPoint(3)); }, Notif::ePegMotionChanged,
     "IDS_SC_TRANSFORM"},
    {"static_scale_east_west", PegCmd::ePegStaticScaleEW,
     [](AS_PegLevelObj&) {
         PegData d;
         // The peg is not proportional in this row, so the north-south static scale has to stay at
         // 1.0. The test static_scales_of_a_proportional_peg_change_together covers the linked
         // case.
         d.value = 2.5;
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_EQ(p.GetPegStaticScaleEW(), 2.5);
         EXPECT_EQ(p.GetPegStaticScaleNS(), 1.0);
     },
     Notif::ePegMotionChanged, "IDS_SC_SCALE_PEG"},
    {"static_scale_north_south", PegCmd::ePegStaticScaleNS,
     [](AS_PegLevelObj&) {
         PegData d;
         d.value = 0.25;
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetPegStaticScaleNS(), 0.25); }, Notif::ePegMotionChanged,
     "IDS_SC_SCALE_PEG"},
    {"static_rotation", PegCmd::ePegStaticRotation,
     [](AS_PegLevelObj&) {
         PegData d;
         d.value = 33.0;
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetPegStaticRotation(), 33.0); }, Notif::ePegMotionChanged,
     "IDS_SC_ROTATE_PEG"},
    {"static_skew", PegCmd::ePegStaticSkew,
     [](AS_PegLevelObj&) {
         PegData d;
         d.value = 12.0;
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetPegStaticSkewing(), 12.0); }, Notif::ePegMotionChanged,
     "IDS_SC_SHEAR_PEG"},
    {"keep_proportions_on", PegCmd::ePegKeepProportions,
     [](AS_PegLevelObj&) {
         PegData d;
         d.flag1 = true;
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_TRUE(p.GetProportionalScaling());
         EXPECT_EQ(p.GetPegStaticScaleEW(), p.GetPegStaticScaleNS());
         EXPECT_EQ(DC_Keys(p.GetPegScaleNS()), DC_Keys(p.GetPegScaleEW()));
     },
     Notif::ePegMotionChanged, "IDS_SC_KEEP_PROPORTIONS"},
    {"keep_proportions_off", PegCmd::ePegKeepProportions,
     [](AS_PegLevelObj& p) {
         PegData d;
         // With flag1 unset the proportions are released: value becomes the static east-west scale
         // and backupScaleNS becomes the north-south function, so both scales can differ again in
         // one step.
         d.value = 0.75;
         d.backupScaleNS = Keyed(p.GetPegScaleNS(), 1, 4.0);
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_EQ(p.GetPegStaticScaleEW(), 0.75);
         EXPECT_TRUE(p.GetPegScaleNS()->IsKeyPoint(1));
     },
     Notif::ePegMotionChanged, "IDS_SC_KEEP_PROPORTIONS"},
    {"timing_stretched", PegCmd::ePegTiming,
     [](AS_PegLevelObj&) {
         PegData d;
         d.startFrame = 5;
         // Stretching works on the intervals between frames: 20 frames have 19 of them and 39
         // frames have 38, a factor of 2. The key on the last peg frame therefore moves from 19 to
         // 38.
         d.duration = 39;
         // The length with loops equals the duration, so nothing is left to loop and the loop flag
         // comes out false. The next row passes 40 for a duration of 23 and keeps looping.
         d.value = 39;
         d.flag1 = true;
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_EQ(p.GetStartFrame(), 5);
         EXPECT_EQ(p.GetPegDuration(), 39);
         EXPECT_FALSE(p.GetLoopFlag());
         EXPECT_TRUE(p.GetPegRotationAngle()->IsKeyPoint(38));
     },
     Notif::ePegMotionChanged, ""},
    {"timing_with_shifted_keys", PegCmd::ePegTiming,
     [](AS_PegLevelObj&) {
         PegData d;
         d.startFrame = 7;
         d.duration = 23;
         d.value = 40;
         // Without flag1 the keys are not stretched but moved by value2: the key at peg frame 5
         // lands on 5 + 3 = 8. The duration grows by the same 3 frames, from 20 to 23.
         d.value2 = 3;
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_TRUE(p.GetPegRotationAngle()->IsKeyPoint(8));
         EXPECT_TRUE(p.GetLoopFlag());
     },
     Notif::ePegMotionChanged, ""},
    {"timing_restore", PegCmd::ePegTimingRestore,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.startFrame = 2;
         d.duration = 20;
         d.loopType = AS_PegLevelBase::kRepeatCount;
         // With kRepeatCount the value is a number of passes. Neighbouring passes share a frame,
         // so each of the 3 adds 19 frames and one more closes the range: 3 * 19 + 1 = 58.
         d.value = 3;
         d.flag3 = true;
         PegCmd::BackupAllFunctions(d, &p);
         // Edits the backup after it was taken. The key at frame 1 then shows that the command
         // installed the functions from its data and did not simply leave those of the peg.
         DC_SetKey(*d.backupRotation, 1, 11.0);
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_EQ(p.GetStartFrame(), 2);
         EXPECT_EQ(p.PegRange(), 3 * 19 + 1);
         EXPECT_TRUE(p.GetPegRotationAngle()->IsKeyPoint(1));
     },
     Notif::ePegMotionChanged, ""},
    {"start_and_duration", PegCmd::ePegStartAndDuration,
     [](AS_PegLevelObj&) {
         PegData d;
         d.startFrame = 4;
         d.duration = 12;
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_EQ(p.GetStartFrame(), 4);
         EXPECT_EQ(p.GetPegDuration(), 12);
     },
     Notif::ePegMotionChanged, ""},
    {"pivot_type", PegCmd::ePegPivotType,
     [](AS_PegLevelObj&) {
         PegData d;
         d.flag1 = true;
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_TRUE(p.GetPivotAppliesToScaling()); }, Notif::ePegUpdated,
     "IDS_SC_CHANGE_PIVOT_TYPE"},
    {"reset", PegCmd::ePegReset, [](AS_PegLevelObj&) { return PegData(); },
     [](AS_PegLevelObj& p) {
         // A reset peg has no frames and no rotation keys, but its static scale goes to 1.0, the
         // neutral factor, not to zero.
         EXPECT_EQ(p.GetPegDuration(), 0);
         EXPECT_EQ(p.GetStartFrame(), 0);
         EXPECT_EQ(p.GetOffsetEW(), 0.0);
         EXPECT_EQ(p.GetPegStaticScaleEW(), 1.0);
         EXPECT_TRUE(p.GetPegRotationAngle()->GetPointList().empty());
     },
     Notif::ePegMotionChanged, ""},
    {"reset_restore", PegCmd::ePegResetRestore,
     [](AS_PegLevelObj& p) {
         // This kind gives some fields another role than their names say. startFrame (25) comes
         // out as the duration of the peg, frame (6) as its start frame, and value2 (20.0) as its
         // static skew. Code that fills a PegData for it has to follow this layout.
         PegData d;
         d.value = 10.0;
         d.value2 = 20.0;
         d.staticScaleEW = 2.0;
         d.staticScaleNS = 3.0;
         d.offset.x = 4.0;
         d.flag1 = true;
         d.flag2 = true;
         d.duration = 1;
         d.startFrame = 25;
         d.frame = 6;
         d.flag3 = true;
         PegCmd::BackupAllFunctions(d, &p);
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_EQ(p.GetPegDuration(), 25);
         EXPECT_EQ(p.GetStartFrame(), 6);
         EXPECT_EQ(p.GetPegStaticSkewing(), 20.0);
         EXPECT_TRUE(p.GetProportionalScaling());
         EXPECT_TRUE(p.IsVelocityScalingLinked());
     },
     Notif::ePegMotionChanged, ""},
    {"group_on_export", PegCmd::ePegGroupOnExport,
     [](AS_PegLevelObj&) {
         PegData d;
         d.flag1 = true;
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_TRUE(p.GetGroupOnExport()); }, Notif::ePegMotionChanged,
     "IDS_SC_GROUP_ON_EXPORT"},
    {"add_composite_for_group", PegCmd::ePegAddCompositeForGroup, [](AS_PegLevelObj&) { return PegData(); },
     [](AS_PegLevelObj& p) { EXPECT_FALSE(p.GetAddCompositeForGroup()); }, Notif::ePegMotionChanged,
     "IDS_SC_ADD_COMPOSITE_FOR_GROUP"},
    {"exposure_inserted_inside", PegCmd::ePegExposure,
     [](AS_PegLevelObj&) {
         PegData d;
         // The frame counts from the start of the scene: 17 is peg frame 7. Keys behind it move by
         // the 2 inserted frames, so the last one goes from 19 to 21. The duration grows from 20
         // to 22 and the fixed loop length from 30 to 32.
         d.frame = 17;
         d.duration = 2;
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_EQ(p.GetPegDuration(), 22);
         EXPECT_TRUE(p.GetPegRotationAngle()->IsKeyPoint(21));
         EXPECT_EQ(p.GetLoopValue(), 32);
     },
     Notif::ePegMotionChanged, "IDS_SC_ADD_REMOVE_EXPOSURE"},
    {"exposure_removed_inside", PegCmd::ePegExposure,
     [](AS_PegLevelObj&) {
         PegData d;
         d.frame = 12;
         // A negative count removes frames. All three, 12 to 14, lie inside the peg, so its
         // duration drops from 20 to 17.
         d.duration = -3;
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetPegDuration(), 17); }, Notif::ePegMotionChanged,
     "IDS_SC_ADD_REMOVE_EXPOSURE"},
    {"exposure_restore", PegCmd::ePegExposureRestore,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.startFrame = 3;
         d.duration = 15;
         d.loopType = AS_PegLevelBase::kRepeatCount;
         d.value = 2;
         // flag3 is left unset, unlike in timing_restore, and the peg comes out not looping
         // although a repeat count of 2 is passed.
         PegCmd::BackupAllFunctions(d, &p);
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_EQ(p.GetStartFrame(), 3);
         EXPECT_EQ(p.GetPegDuration(), 15);
         EXPECT_FALSE(p.GetLoopFlag());
     },
     Notif::ePegMotionChanged, "IDS_SC_ADD_REMOVE_EXPOSURE"},
    {"constant_depth", PegCmd::ePegConstantZ,
     [](AS_PegLevelObj&) {
         PegData d;
         // The check casts the motion path without a runtime test, so the peg of the fixture has
         // to carry a CCatmullCurve there.
         d.flag1 = true;
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_TRUE(static_cast<CCatmullCurve*>(p.GetPegMotionPath())->IsConstantZ()); },
     Notif::ePegMotionChanged, "IDS_SC_CONSTANT_Z"},
    {"stretch", PegCmd::ePegStretch,
     [](AS_PegLevelObj&) {
         PegData d;
         // A factor of 2 applies to intervals, not to frames: 20 frames become 19 * 2 + 1 = 39 and
         // the loop of 30 becomes 29 * 2 + 1 = 59. The key at peg frame 5 moves to 10. With value2
         // at 1 the start goes from 10 to 11.
         d.value = 2.0;
         d.startFrame = 10;
         d.value2 = 1.0;
         d.loopType = AS_PegLevelBase::kFixedLength;
         return d;
     },
     [](AS_PegLevelObj& p) {
         EXPECT_EQ(p.GetStartFrame(), 11);
         EXPECT_EQ(p.GetPegDuration(), 39);
         EXPECT_EQ(p.GetLoopValue(), 59);
         EXPECT_TRUE(p.GetLoopFlag());
         EXPECT_TRUE(p.GetPegRotationAngle()->IsKeyPoint(10));
     },
     Notif::ePegMotionChanged, ""},
    {"stretch_restore", PegCmd::ePegStretchRestore,
     [](AS_PegLevelObj& p) {
         PegData d;
         d.startFrame = 1;
         d.duration = 20;
         d.loopType = AS_PegLevelBase::kFixedLength;
         d.value = 20;
         PegCmd::BackupAllFunctions(d, &p);
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_EQ(p.GetStartFrame(), 1); }, Notif::ePegMotionChanged, ""},
    {"rotation_oriented_to_path", PegCmd::ePegOrientToPath,
     [](AS_PegLevelObj&) {
         PegData d;
         d.flag1 = true;
         return d;
     },
     [](AS_PegLevelObj& p) { EXPECT_TRUE(p.IsRotationOrientedToPath()); }, Notif::ePegMotionChanged,
     "IDS_SC_ROTATION_ORIENTED_TO_PATH"},
};

} // namespace

// gtest builds a new fixture, and with it a new scene, for each row, so no row sees what another
// did to the peg.
class DC_PegKinds : public ::testing::TestWithParam<DC_PegCase>
{
protected:
    DC_TestScene m_scene;
};

// Checks the label first, then lets DC_ExpectExactUndo drive the command through its states, and
// last compares the addresses of the peg's functions. That last comparison needs the helper to
// leave the peg undone.
TEST_P(DC_PegKinds, execute_then_undo_then_redo_gives_the_exact_states_back)
{
    const DC_PegCase& c = GetParam();
    AS_PegLevelObj& peg = *m_scene.peg;
    // Taken before the command exists, so these are the addresses of the functions the peg had at
    // first. A comparison of states could not tell an original from an equal copy.
    const DC_PegFunctions objectsBefore = DC_FunctionsOf(peg);
    PegCmd command(&m_scene.project, peg.GetLevelId(), c.kind, c.data(peg), m_scene.SceneId());
    EXPECT_EQ(command.GetLabel(), *c.label ? SceneCmdText(c.label) : UT_String());
    if (*c.label) {
        // Both sides of the comparison above use the same lookup, so they would agree even if it
        // failed and gave the id back. Comparing with the bare id catches that.
        EXPECT_NE(command.GetLabel(), UT_String(c.label)) << "string table missing";
    }
    // The two lambdas capture peg and c by reference. The helper gets the state as a callback, not
    // as a value, so it can read it again after each step.
    DC_ExpectExactUndo(
        m_scene, command, command.GetLabel(), [&] { return DC_StateOf(peg); }, [&] { c.check(peg); },
        c.announced, &peg);
    // Only the kinds that rebuild whole motions from copies give back new
    // objects; every other kind puts back the very objects it took.
    const bool fromCopies = c.kind == PegCmd::ePegTiming || c.kind == PegCmd::ePegTimingRestore ||
                            c.kind == PegCmd::ePegReset || c.kind == PegCmd::ePegResetRestore ||
                            c.kind == PegCmd::ePegExposure || c.kind == PegCmd::ePegExposureRestore ||
                            c.kind == PegCmd::ePegStretch || c.kind == PegCmd::ePegStretchRestore;
    // For the kinds in the list a new address is expected and the equal state checked by the
    // helper is enough. A new kind that rebuilds functions from copies has to be added to that
    // list.
    if (!fromCopies) {
        const DC_PegFunctions objectsAfter = DC_FunctionsOf(peg);
        EXPECT_EQ(objectsAfter.rotation, objectsBefore.rotation);
        EXPECT_EQ(objectsAfter.skew, objectsBefore.skew);
        EXPECT_EQ(objectsAfter.scaleEW, objectsBefore.scaleEW);
        EXPECT_EQ(objectsAfter.scaleNS, objectsBefore.scaleNS);
        EXPECT_EQ(objectsAfter.motion, objectsBefore.motion);
        EXPECT_EQ(objectsAfter.pivot, objectsBefore.pivot);
    }
}

// Names each test after its row instead of its index, so rows can be inserted or moved without
// renaming the others.
INSTANTIATE_TEST_SUITE_P(AllKinds, DC_PegKinds, ::testing::ValuesIn(kPegCases),
                         [](const ::testing::TestParamInfo<DC_PegCase>& info) {
                             return std::string(info.param.name);
                         });

// Fixture for the cases that need more than one row of data: ownership, sizes, edge frames and
// refusals.
class DC_PegCommand : public ::testing::Test
{
protected:
    AS_PegLevelObj& Peg() { return *m_scene.peg; }
    // Runs one command on the peg, or on another level if one is given, and returns the undo
    // command, which is null if the command refused. The caller owns it. Dropping the result keeps
    // the change and gives up the way back.
    std::unique_ptr<UT_Command> Run(PegCmd::enPegDataType kind, const PegData& data,
                                    DopeSheetLevelId level = DopeSheetLevelId())
    {
        return m_scene.Run<PegCmd>(level == kNoLevelId ? Peg().GetLevelId() : level, kind, data);
    }

    DC_TestScene m_scene;
};

// Follows one counted function through its owners: a command that never runs, then a command that
// installs it on the peg, then the redo command that takes it off again.
TEST_F(DC_PegCommand, function_objects_belong_to_the_command_until_executed_then_to_the_peg)
{
    DC_CountedSpline::s_alive = 0;
    {
        PegData data;
        data.function = new DC_CountedSpline;
        PegCmd unexecuted(&m_scene.project, Peg().GetLevelId(), PegCmd::ePegRotation, data,
                          m_scene.SceneId());
    }
    // The command went out of scope without being executed, so it still owned the function and had
    // to delete it.
    EXPECT_EQ(DC_CountedSpline::s_alive, 0);

    PegData data;
    auto* installed = new DC_CountedSpline;
    data.function = installed;
    // A plain pointer to the function about to be replaced. It stays usable because the undo
    // command holds that object until it puts it back.
    CFunctionBase* original = Peg().GetPegRotationAngle();
    std::unique_ptr<UT_Command> undo;
    {
        PegCmd command(&m_scene.project, Peg().GetLevelId(), PegCmd::ePegRotation, data, m_scene.SceneId());
        undo.reset(command.Execute());
        // Executing again would hand the same object over twice.
        EXPECT_EQ(command.Execute(), nullptr);
    }
    // The executed command is gone by now. A count of 1 shows that it gave the function away and
    // did not delete it along with itself.
    EXPECT_EQ(DC_CountedSpline::s_alive, 1);
    EXPECT_EQ(Peg().GetPegRotationAngle(), installed);

    // Undoing hands the counted function from the peg to the redo command, and the original goes
    // back to the peg.
    std::unique_ptr<UT_Command> redo(undo->Execute());
    EXPECT_EQ(Peg().GetPegRotationAngle(), original);
    EXPECT_EQ(DC_CountedSpline::s_alive, 1) << "the redo command holds it";
    // The undo command goes first and must leave the count alone, having handed over what it held.
    // The redo command is the last owner, so its end brings the count to zero.
    undo.reset();
    redo.reset();
    EXPECT_EQ(DC_CountedSpline::s_alive, 0);
}

// Measures the size as a difference: a command without functions is the baseline, and one holding
// all seven must exceed it by exactly the sum of their own sizes.
TEST_F(DC_PegCommand, the_size_counts_every_function_object_held)
{
    PegData bare;
    PegCmd empty(&m_scene.project, Peg().GetLevelId(), PegCmd::ePegOffset, bare, m_scene.SceneId());
    PegData full;
    // Fills the backup fields with copies. They pass to the command named holding below, which is
    // never executed and so frees them itself.
    PegCmd::BackupAllFunctions(full, &Peg());
    int functions = 0;
    for (const CFunctionBase* f :
         {full.backupRotation, full.backupSkew, full.backupScaleEW, full.backupScaleNS, full.backupVelocity})
        functions += f->GetSize();
    functions += full.backupMotionPath->GetSize() + full.backupPivotPath->GetSize();
    PegCmd holding(&m_scene.project, Peg().GetLevelId(), PegCmd::ePegTimingRestore, full, m_scene.SceneId());
    EXPECT_EQ(holding.GetSize(), empty.GetSize() + unsigned(functions));
    EXPECT_GE(empty.GetSize(), sizeof(PegCmd));

    // A path taken off the peg waits in the history without its samples.
    for (const PegCmd::enPegDataType kind : {PegCmd::ePegMotionPath, PegCmd::ePegPivotPath}) {
        // The path now on the peg. After Run it belongs to the undo command, so it can still be
        // measured while undo lives.
        C3DFunction* path =
            kind == PegCmd::ePegMotionPath ? Peg().GetPegMotionPath() : Peg().GetPegPivotPoint();
        // Gives the size without samples. Sampling then has to make the path larger, which the
        // ASSERT confirms; without that difference the last check of the loop would prove nothing.
        path->ClearDiscretization();
        const int bareSize = path->GetSize();
        path->DiscretizeCurve(true);
        ASSERT_GT(path->GetSize(), bareSize) << kind;
        PegData data;
        data.function3D = path->Duplicate(true);
        std::unique_ptr<UT_Command> undo = Run(kind, data);
        ASSERT_NE(undo, nullptr);
        // The undo command has to hold the very path that was on the peg, not a copy. This makes
        // the size check below speak of the object in the history.
        EXPECT_EQ(static_cast<PegCmd&>(*undo).GetData().function3D, path);
        EXPECT_EQ(path->GetSize(), bareSize) << kind;
    }
}

// A proportional change replaces two functions although one is passed in. The undo command
// therefore has to keep the old north-south function as well, and this test compares its address.
TEST_F(DC_PegCommand, a_proportional_east_west_scale_is_undone_to_the_very_north_south_function)
{
    CFunctionBase* ns = Peg().GetPegScaleNS();
    PegData data;
    data.function = Keyed(Peg().GetPegScaleEW(), 3, 4.0);
    data.flag1 = true;
    std::unique_ptr<UT_Command> undo = Run(PegCmd::ePegScaleEW, data);
    EXPECT_NE(Peg().GetPegScaleNS(), ns);
    std::unique_ptr<UT_Command> redo(undo->Execute());
    EXPECT_EQ(Peg().GetPegScaleNS(), ns);
}

// Sets one static scale, then the other, so the link is checked in both directions: 3.0 goes from
// east-west to north-south, and 0.5 the other way. The undo commands are dropped, so the second
// change starts from the first.
TEST_F(DC_PegCommand, static_scales_of_a_proportional_peg_change_together)
{
    Peg().SetProportionalScaling(true);
    PegData data;
    data.value = 3.0;
    Run(PegCmd::ePegStaticScaleEW, data);
    EXPECT_EQ(Peg().GetPegStaticScaleNS(), 3.0);
    data.value = 0.5;
    Run(PegCmd::ePegStaticScaleNS, data);
    EXPECT_EQ(Peg().GetPegStaticScaleEW(), 0.5);
}

TEST_F(DC_PegCommand, snapping_keeps_a_held_last_key_on_the_peg_end_unless_edited_there)
{
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    // The preferences are one object for the whole program, so the old value is put back at the
    // end. The checks in between are EXPECTs: an ASSERT would leave the function early and skip
    // that.
    const bool saved = prefs.m_shouldSnapLastFrame;
    prefs.m_shouldSnapLastFrame = true;
    // The skew holds its last value: its last two keys are equal.
    DC_SetKey(*Peg().GetPegSkewingAngle(), 10, 10.0);
    // Key 10 is edited from 10.0 to 6.0. The key on the last peg frame, 19, equalled it and
    // follows to 6.0, so the value stays held. With editAtLastFrame set it keeps its own 10.0.
    for (const bool atLastFrame : {false, true}) {
        PegData data;
        data.function = Keyed(Peg().GetPegSkewingAngle(), 10, 6.0);
        data.editAtLastFrame = atLastFrame;
        std::unique_ptr<UT_Command> undo = Run(PegCmd::ePegSkew, data);
        EXPECT_EQ(Peg().GetPegSkewingAngle()->ValueAt(19), atLastFrame ? 10.0 : 6.0) << atLastFrame;
        // Undoes the edit so the second round starts from the same skew. The temporary pointer
        // takes the redo command and frees it at once, along with the edited function.
        std::unique_ptr<UT_Command>(undo->Execute());
    }
    prefs.m_shouldSnapLastFrame = saved;
}

TEST_F(DC_PegCommand, exposure_edges_before_inside_and_at_the_end_of_the_peg)
{
    struct Edge
    {
        // frame and count go into the command; start and duration are what the peg must have
        // afterwards. In the second row frames 6 to 12 are removed, and 10, 11 and 12 of them
        // belong to the peg: 20 - 3 = 17, with the start pulled back to 6.
        int frame, count, start, duration;
    };
    // Peg: start 10, 20 frames.
    const Edge edges[] = {
        {5, 2, 12, 20},  // before the peg: only the start moves
        {6, -7, 6, 17},  // a removal before the peg reaching 3 frames into it
        {8, -2, 8, 20},  // a removal that stops short of the peg
        {29, 1, 10, 21}, // at the last frame: one frame longer
        {40, 3, 10, 20}, // far after the end of the loop: nothing
    };
    for (const Edge& e : edges) {
        // Taken anew for every edge and compared after its undo. The rows all count from start 10
        // and 20 frames, so each has to leave the peg as it found it.
        const DC_PegState before = DC_StateOf(Peg());
        PegData data;
        data.frame = e.frame;
        data.duration = e.count;
        std::unique_ptr<UT_Command> undo = Run(PegCmd::ePegExposure, data);
        // Holds for the last row too: an exposure that moves nothing still returns an undo
        // command, unlike a refused one.
        ASSERT_NE(undo, nullptr);
        EXPECT_EQ(Peg().GetStartFrame(), e.start) << e.frame << " " << e.count;
        EXPECT_EQ(Peg().GetPegDuration(), e.duration) << e.frame << " " << e.count;
        std::unique_ptr<UT_Command>(undo->Execute());
        EXPECT_EQ(DC_StateOf(Peg()), before) << e.frame << " " << e.count;
    }
}

TEST_F(DC_PegCommand, a_loop_reaching_past_the_end_grows_with_an_insertion_there)
{
    // Loop of 30 frames over a 20-frame peg starting at 10: frames 30 to 39 loop.
    PegData data;
    // Frame 33 lies in the looped part, behind the peg's own frames 10 to 29. The loop length
    // takes the 4 frames, 30 + 4 = 34, and the duration stays as it was.
    data.frame = 33;
    data.duration = 4;
    std::unique_ptr<UT_Command> undo = Run(PegCmd::ePegExposure, data);
    EXPECT_EQ(Peg().GetLoopValue(), 34);
    EXPECT_EQ(Peg().GetPegDuration(), 20);
}

TEST_F(DC_PegCommand, fixing_start_and_duration_covers_a_frame_and_keeps_absolute_keys)
{
    // Shortens the peg directly, without a command, so nothing is recorded and the later check for
    // an empty record list stays meaningful. The peg now covers scene frames 10 to 14.
    Peg().SetPegDuration(5);
    Peg().GetCommonPegLevel()->ResequenceFunctions(5, true);
    DC_SetKey(*Peg().GetPegRotationAngle(), 2, 20.0);
    const std::vector<DC_KeyDump> keys = DC_Keys(Peg().GetPegRotationAngle());
    const DC_PegState before = DC_StateOf(Peg());

    // The frame argument counts from the start of the peg. Frames 0 to 4 are already covered, so
    // there is nothing to do: no command, no change and no announcement.
    for (int inside = 0; inside < 5; ++inside)
        EXPECT_EQ(PegCmd::fixPegStartNDuration(&Peg(), inside, &m_scene.project), nullptr);
    EXPECT_EQ(DC_StateOf(Peg()), before);
    EXPECT_TRUE(m_scene.hub.records.empty());

    // fixPegStartNDuration makes the change itself and returns the command that undoes it. Peg
    // frame -3 is scene frame 7, so the start moves there and the duration becomes 5 + 3 = 8.
    std::unique_ptr<UT_Command> undo(PegCmd::fixPegStartNDuration(&Peg(), -3, &m_scene.project));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(Peg().GetStartFrame(), 7);
    EXPECT_EQ(Peg().GetPegDuration(), 8);
    // Keys have to stay on their scene frames although the start moved. The key at peg frame 2 was
    // at scene frame 12, so it must now be at peg frame 5, since 5 + 7 = 12.
    const std::vector<DC_KeyDump> moved = DC_Keys(Peg().GetPegRotationAngle());
    ASSERT_EQ(moved.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(moved[i].frame + 7, keys[i].frame + 10) << i;
    std::unique_ptr<UT_Command>(undo->Execute());
    EXPECT_EQ(DC_StateOf(Peg()), before);

    // Past the end only the duration grows: covering peg frame 9 takes 10 frames, and the start
    // stays at 10.
    undo.reset(PegCmd::fixPegStartNDuration(&Peg(), 9, &m_scene.project));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(Peg().GetStartFrame(), 10);
    EXPECT_EQ(Peg().GetPegDuration(), 10);
    EXPECT_EQ(PegCmd::fixPegStartNDuration(nullptr, 3, &m_scene.project), nullptr);
    std::unique_ptr<UT_Command>(undo->Execute());

    // A peg without frames (which starts at 0) gets the one frame asked for.
    Peg().SetPegDuration(0);
    undo.reset(PegCmd::fixPegStartNDuration(&Peg(), 4, &m_scene.project));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(Peg().GetStartFrame(), 4);
    EXPECT_EQ(Peg().GetPegDuration(), 1);
    std::unique_ptr<UT_Command>(undo->Execute());
    EXPECT_EQ(Peg().GetStartFrame(), 0);
    EXPECT_EQ(Peg().GetPegDuration(), 0);
}

TEST_F(DC_PegCommand, unused_kinds_gone_levels_other_kinds_and_missing_functions_change_nothing)
{
    // Compared once after all the refused calls, so any of them that touched the peg would show up
    // here.
    const DC_PegState before = DC_StateOf(Peg());
    // These numbers are cast to the enum type to pass values the command does not act on. Each has
    // to be refused with a null result.
    for (const int kind : {4, 5, 29, 33, 34, 43, -1})
        EXPECT_EQ(Run(PegCmd::enPegDataType(kind), PegData()), nullptr) << kind;
    // The default PegData holds no functions, and these kinds cannot work without them. They have
    // to refuse before changing anything, since a half-applied transform or restore would have no
    // undo command.
    for (const PegCmd::enPegDataType kind :
         {PegCmd::ePegRotation, PegCmd::ePegVelocity, PegCmd::ePegMotionPath, PegCmd::ePegTransform,
          PegCmd::ePegTimingRestore, PegCmd::ePegResetRestore})
        EXPECT_EQ(Run(kind, PegData()), nullptr) << kind;
    // The data is valid, so the refusals below come from the level alone: a camera, a sound, and
    // an id that no level has.
    PegData offset;
    offset.offset.x = 99.0;
    EXPECT_EQ(Run(PegCmd::ePegOffset, offset, m_scene.camera->GetLevelId()), nullptr);
    EXPECT_EQ(Run(PegCmd::ePegOffset, offset, m_scene.sound->GetLevelId()), nullptr);
    EXPECT_EQ(Run(PegCmd::ePegOffset, offset, DopeSheetLevelId(9999)), nullptr);
    EXPECT_EQ(DC_StateOf(Peg()), before);
    EXPECT_TRUE(m_scene.hub.records.empty());

    // A placed element carries peg motion too.
    EXPECT_NE(Run(PegCmd::ePegOffset, offset, m_scene.element->GetLevelId()), nullptr);
    // The undo command was dropped within the line above, so the offset is still in place to be
    // read.
    EXPECT_EQ(m_scene.element->GetOffsetEW(), 99.0);
}

// The command finds its peg by level id, so once the level is gone neither undo nor redo has a
// target.
TEST_F(DC_PegCommand, undo_and_redo_after_the_peg_went_away_change_and_announce_nothing)
{
    PegData data;
    data.function = Keyed(Peg().GetPegRotationAngle(), 3, 30.0);
    PegCmd command(&m_scene.project, Peg().GetLevelId(), PegCmd::ePegRotation, data, m_scene.SceneId());
    DC_ExpectUndoAfterRemovalDoesNothing(m_scene, command, command.GetLabel(), Peg().GetLevelId());

    PegData offset;
    offset.offset.y = 3.0;
    // A new command for the removed level is refused as well. Run asks the peg for its id here, so
    // the peg object has to outlive its removal from the scene.
    EXPECT_EQ(Run(PegCmd::ePegOffset, offset), nullptr);
}

// The command is given the id of its scene. Undo has to make that scene current again before it
// restores the offset, even if another one was opened in the meantime.
TEST_F(DC_PegCommand, undo_brings_back_the_scene_the_command_was_made_in)
{
    PegData data;
    data.offset.x = 40.0;
    PegCmd command(&m_scene.project, Peg().GetLevelId(), PegCmd::ePegOffset, data, m_scene.SceneId());
    ASSERT_TRUE(m_scene.Undo().ExecuteCommand(&command, command.GetLabel()));

    auto* other = new CDopeSheetObj;
    other->Initialize(m_scene.project.GetNextDopeSheetId(), UT_String("Other"),
                      m_scene.project.GetMainPaletteList());
    m_scene.project.AddDopeSheet(other, -1);
    // Moves the project away from the scene of the command; without this the check of the current
    // scene after the undo would pass by itself.
    m_scene.project.SetCurrentDopeSheet(other, CAnimationSetObj::eProjectScene);
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_EQ(m_scene.project.GetCurrentDopeSheet(), m_scene.scene);
    // 5.0 is the east-west offset the peg of the fixture starts with.
    EXPECT_EQ(Peg().GetOffsetEW(), 5.0);
}
