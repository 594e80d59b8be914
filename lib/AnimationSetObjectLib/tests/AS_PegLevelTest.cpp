/*
 * Checks how a peg turns its keyed functions, static values and placement into values and
 * matrices, and how those survive loops, edits, records and copies. Tests build a small peg, often
 * replace one function by a straight line so that expected values can be worked out by hand, and
 * then query it. The peg's own queries take scene frames, while key lists and the shared
 * AS_CommonPegLevel count from the peg's start. Record tests set the file version before writing
 * to a memory store, rewind it and load it into another object. Start frame, offsets and loop
 * settings belong to the level, whereas the functions and static values lie in the common part
 * that clones share.
 */
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_TestStream.h"
#include "C3DInterpolation.h"
#include "CCatmullCurve.h"
#include "CDopeSheetObj.h"
#include "CInterpolation.h"
#include "CPersistentStore.h"
#include "CSpline.h"
#include "DB_MemFile.h"
#include "DD_DropMode.h"
#include "PR_Preferences.h"
#include "SP_Cube.h"
#include "VS_Matrix.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

// BuildPeg supplies the default motion, with keys on relative frames 0 and duration - 1. Tests
// that need movement replace a function or add keys to it.
std::unique_ptr<AS_PegLevelObj> Peg(int duration, int start = 0)
{
    std::unique_ptr<AS_PegLevelObj> peg(
        AS_PegLevelObj::BuildPeg(UT_String("Peg"), DopeSheetLevelId(2001), duration));
    peg->SetStartFrame(start);
    return peg;
}

// The box takes the new function; the test keeps and deletes the old one.
void ReplaceRotation(AS_PegLevelObj& peg, CFunctionBase* f)
{
    // The old function must be fetched before the setter runs, as the getter returns the new one
    // afterwards. It is deleted at the end of the scope, when the peg no longer points to it.
    std::unique_ptr<CFunctionBase> old(peg.GetPegRotationAngle());
    peg.SetPegRotationAngle(f);
}

// As with ReplaceRotation, the peg takes over f, so f must come from new and the caller must not
// delete it.
void ReplaceMotionPath(AS_PegLevelObj& peg, C3DFunction* f)
{
    std::unique_ptr<C3DFunction> old(peg.GetPegMotionPath());
    peg.SetPegMotionPath(f);
}

C3DFunction* StraightPath(int duration, C3DPoint from, C3DPoint to)
{
    // The keys lie on frames 0 and duration - 1, so a duration of 5 from x 0 to 8 moves 2 units a
    // frame. The cast to short limits the durations this can serve.
    return new C3DInterpolation(C3DPoint(0, 0, 0), 0, from, short(duration - 1), to, false);
}

std::vector<std::pair<double, double>> Keys(const CFunctionBase* f)
{
    // Frames in the result are relative to the peg's start, so moving a peg leaves its list
    // unchanged.
    std::vector<std::pair<double, double>> keys;
    for (const CFunctionPoint* p : f->GetPointList())
        keys.emplace_back(p->GetFrame(), p->GetValue());
    return keys;
}

// The frame is a scene frame. The default of 0 suits pegs that start at 0 and are placed by static
// values alone.
VS_Vector Apply(AS_PegLevelObj& peg, VS_Vector p, double frame = 0)
{
    VS_Matrix m;
    peg.GetMatrix(m, frame);
    return m.TransformVector(p);
}

void ExpectNear(const VS_Vector& a, const VS_Vector& b)
{
    // Rotations go through sines and cosines, so results such as 0 come out only approximately and
    // an exact comparison would fail.
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(PegMotion, frames_before_the_start_evaluate_relative_frame_0_and_frames_after_the_end_hold)
{
    // The peg covers frames 10 to 14 and rises 10 degrees a frame. Frame 12 is relative frame 2
    // and gives 20; frame 3 would be relative -7 and is evaluated as 0; frame 40 holds the last
    // value.
    auto peg = Peg(5, 10);
    ReplaceRotation(*peg, new CInterpolation(0, 0, 0.0, 4, 40.0));
    EXPECT_DOUBLE_EQ(peg->GetPegRotationAngleValueAt(3), 0.0);
    EXPECT_DOUBLE_EQ(peg->GetPegRotationAngleValueAt(12), 20.0);
    EXPECT_DOUBLE_EQ(peg->GetPegRotationAngleValueAt(40), 40.0);
    EXPECT_EQ(peg->FirstPegFrame(), 10);
    EXPECT_EQ(peg->LastPegFrame(), 14);
}

TEST(PegMotion, each_loop_type_continues_the_motion_and_holds_after_the_looped_length)
{
    struct Case
    {
        AS_PegLevelBase::enPegLoopTypes_t type;
        int value;
        int range;
        std::vector<std::pair<int, double>> values; // relative frame, rotation
    };
    // A repetition begins on the last frame of the one before, so three repetitions of 5 frames
    // make 5 + 2 * 4 = 13. The last-frame type takes a scene frame, and 18 is relative frame 8,
    // hence a range of 9. The fixed length is the range itself. Values go on rising across the
    // joint: relative frame 6 is 40 + 20 = 60.
    const Case cases[] = {
        {AS_PegLevelBase::kRepeatCount, 3, 13, {{2, 20}, {6, 60}, {12, 120}, {30, 120}}},
        {AS_PegLevelBase::kLastFrame, 10 + 8, 9, {{6, 60}, {8, 80}, {9, 80}}},
        {AS_PegLevelBase::kFixedLength, 7, 7, {{5, 50}, {6, 60}, {20, 60}}},
    };
    for (const Case& c : cases) {
        auto peg = Peg(5, 10);
        ReplaceRotation(*peg, new CInterpolation(0, 0, 0.0, 4, 40.0));
        peg->SetLoopFlag(true);
        // The loop value means a count, a scene frame or a length depending on the type, so the
        // type is set before it.
        peg->SetLoopType(c.type);
        peg->SetLoopValue(c.value);
        EXPECT_EQ(peg->PegRange(), c.range) << "loop type " << c.type;
        EXPECT_EQ(peg->LastPegFrameWithLoops(), 10 + c.range - 1);
        for (const auto& [relative, rotation] : c.values)
            EXPECT_DOUBLE_EQ(peg->GetPegRotationAngleValueAt(10 + relative), rotation)
                << "loop type " << c.type << ", relative frame " << relative;
    }
}

TEST(PegMotion, a_looped_path_continues_from_where_each_repetition_ended)
{
    auto peg = Peg(5);
    ReplaceMotionPath(*peg, StraightPath(5, C3DPoint(0, 0, 0), C3DPoint(8, 0, 0)));
    peg->SetLoopFlag(true);
    peg->SetLoopValue(2);
    // The first pass ends at x 8 on frame 4. Frame 6 is two frames into the second pass and adds 2
    // * 2, giving 12 and not a jump back to 4.
    EXPECT_NEAR(peg->GetPegMotionPathValueAt(6).GetX(), 12.0, 1e-4);

    SP_Cube cube;
    peg->GetBoundingCube(cube, VS_Matrix());
    VS_Vector lo;
    VS_Vector hi;
    cube.GetMinCorner(lo);
    cube.GetMaxCorner(hi);
    EXPECT_NEAR(lo.x, 0.0, 1e-4);
    EXPECT_NEAR(hi.x, 24.0, 1e-4);
}

TEST(PegMotion, loop_settings_are_bounded_by_the_duration)
{
    auto peg = Peg(5, 10);
    peg->SetLoopType(AS_PegLevelBase::kLastFrame);
    peg->SetLoopValue(3);
    // A last frame of 3 lies before the peg's own last frame, 10 + 5 - 1 = 14, and is raised to
    // it.
    EXPECT_EQ(peg->GetLoopValue(), 14);

    auto single = Peg(1);
    single->SetLoopFlag(true);
    single->SetLoopType(AS_PegLevelBase::kFixedLength);
    single->SetLoopValue(6);
    // The stored flag counts until it is read in a state that cannot loop.
    EXPECT_EQ(single->PegRange(), 6);
    // GetLoopFlag is more than a getter: on a peg of one frame it also clears the stored flag. The
    // order of these three checks matters, since the range falls from 6 to 1 only after this call.
    EXPECT_FALSE(single->GetLoopFlag());
    EXPECT_EQ(single->PegRange(), 1);

    // A peg without frames has no place in the scene, so its start frame goes back to 0.
    peg->SetPegDuration(0);
    EXPECT_EQ(peg->GetStartFrame(), 0);
}

TEST(PegMotion, changing_to_a_fixed_length_keeps_the_looped_length)
{
    auto peg = Peg(5);
    peg->SetLoopFlag(true);
    peg->SetLoopValue(3);
    // Three repetitions of 5 frames last 5 + 2 * 4 = 13 frames, and that length becomes the loop
    // value, so the range is the same before and after.
    peg->ChangeLoopTypeToFixedLength();
    EXPECT_EQ(peg->GetLoopType(), AS_PegLevelBase::kFixedLength);
    EXPECT_EQ(peg->GetLoopValue(), 13);
    EXPECT_EQ(peg->PegRange(), 13);
}

TEST(PegMotion, the_orientation_follows_the_direction_of_travel)
{
    struct Case
    {
        C3DPoint end;
        double angle;
    };
    // The angle is the direction of travel measured from east with its sign turned round: north is
    // -90, and north-east is -45. Due west gives 180, and a path that does not move gives 0.
    const Case cases[] = {
        {C3DPoint(10, 0, 0), 0},
        {C3DPoint(0, 10, 0), -90},
        {C3DPoint(0, -10, 0), 90},
        {C3DPoint(-10, 0, 0), 180},
        {C3DPoint(10, 10, 0), -45},
        {C3DPoint(-10, 10, 0), -135},
        {C3DPoint(-10, -10, 0), 135},
        {C3DPoint(0, 0, 0), 0},
        // Northward with a westward drift far below the threshold: still
        // northward, not turned round to the south.
        {C3DPoint(-5e-8f, 10, 0), -90},
        {C3DPoint(-5e-8f, -10, 0), 90},
    };
    for (const Case& c : cases) {
        auto peg = Peg(10);
        ReplaceMotionPath(*peg, StraightPath(10, C3DPoint(0, 0, 0), c.end));
        // Checked before the flag is set, because a peg that is not oriented to its path must
        // report no turn whatever the path does.
        EXPECT_EQ(peg->GetPegOrientPathRotation(4), 0.0);
        peg->SetRotationOrientedToPath(true);
        EXPECT_NEAR(peg->GetPegOrientPathRotation(4), c.angle, 1e-3) << c.end.GetX() << ", " << c.end.GetY();
    }
}

TEST(PegMotion, deleting_cells_before_the_peg_moves_its_start_and_keeps_its_functions)
{
    auto peg = Peg(10, 10);
    DD_DropMode mode;
    mode.m_removeMode = DD_DropMode::kRemoveAndClose;
    // The peg covers 10 to 19 and the three deleted cells, 2 to 4, lie wholly before it. It moves
    // to 10 - 3 = 7, and its keys stay where they are relative to the start.
    peg->DeleteCells(2, 3, mode);
    EXPECT_EQ(peg->GetStartFrame(), 7);
    EXPECT_EQ(peg->GetPegDuration(), 10);
    EXPECT_EQ(Keys(peg->GetPegVelocity()), (std::vector<std::pair<double, double>>{{0, 0}, {9, 100}}));

    // Across the start: the part inside the peg shortens it.
    peg->DeleteCells(5, 4, mode);
    EXPECT_EQ(peg->GetStartFrame(), 5);
    EXPECT_EQ(peg->GetPegDuration(), 8);

    // Leaving the cells changes nothing.
    mode.m_removeMode = DD_DropMode::kReflectedClear;
    peg->DeleteCells(0, 20, mode);
    EXPECT_EQ(peg->GetStartFrame(), 5);
    EXPECT_EQ(peg->GetPegDuration(), 8);
}

TEST(PegMotion, snapping_the_last_key_follows_the_preference)
{
    auto peg = Peg(10);
    // The two values differ by a hair, as after rounding, which is the case snapping is for. It
    // gives the last key exactly the value 5.0 of the key before it.
    ReplaceRotation(*peg, new CInterpolation(0, 0, 5.0, 9, 5.00001));
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    // The preferences are one object for the whole process, so the value is put back at the end.
    // The checks in between are of the EXPECT kind, which do not leave the test early and skip
    // that step.
    const bool kept = prefs.m_shouldSnapLastFrame;
    prefs.m_shouldSnapLastFrame = false;
    EXPECT_FALSE(peg->ShouldSnapLastFrame(SP_ROTATION));
    prefs.m_shouldSnapLastFrame = true;
    EXPECT_TRUE(peg->ShouldSnapLastFrame(SP_ROTATION));
    EXPECT_TRUE(peg->ShouldSnapLastFrame(SP_MOTION_PATH));
    // The default velocity runs from 0 to 100, so its last two keys are far apart and there is
    // nothing to snap.
    EXPECT_FALSE(peg->ShouldSnapLastFrame(SP_VELOCITY));
    EXPECT_FALSE(peg->ShouldSnapLastFrame(SP_FIELD_OF_VIEW));
    peg->SnapLastFrame(SP_ROTATION);
    EXPECT_DOUBLE_EQ(peg->GetPegRotationAngle()->GetPointList().back()->GetValue(), 5.0);
    prefs.m_shouldSnapLastFrame = kept;
}

TEST(PegMotion, the_settings_record_of_project_files_has_eleven_fields_and_reads_back_as_a_fixed_length)
{
    auto peg = Peg(5, 3);
    peg->SetOffsetEW(1.5);
    peg->SetOffsetNS(-2);
    peg->SetOffsetFB(4);
    peg->SetSplineOffsetEW(9);
    peg->SetLoopFlag(true);
    peg->SetLoopValue(3);
    peg->SetGroupOnExport(true);
    peg->SetUseDrawingPivot(true);

    DB_MemFile memory;
    CPersistentStore store(memory, true);
    // The version decides which fields are written and read, so it has to be set before the first
    // of either.
    store.SetFileVersion(57);
    peg->PegPropertyStore(store);
    // A start frame of 4 bytes, six doubles, the loop flag as one byte and three more integers
    // make eleven fields and 65 bytes.
    EXPECT_EQ(memory.GetLength(), 4u + 6 * 8 + 1 + 3 * 4);
    store.Rewind();
    auto read = Peg(5);
    // Set to the opposite of its default, so the check below shows that the load resets a field
    // the record lacks and does not just leave it alone.
    read->SetGroupOnExport(true);
    read->PegPropertyLoad(store, false, true);
    EXPECT_EQ(read->GetStartFrame(), 3);
    EXPECT_EQ(read->GetOffsetEW(), 1.5);
    EXPECT_EQ(read->GetOffsetNS(), -2);
    EXPECT_EQ(read->GetOffsetFB(), 4);
    EXPECT_EQ(read->GetSplineOffsetEW(), 9);
    EXPECT_TRUE(read->GetLoopFlag());
    EXPECT_EQ(read->GetLoopType(), AS_PegLevelBase::kFixedLength);
    // The record was written from three repetitions but reads back as their length, 5 + 2 * 4 =
    // 13.
    EXPECT_EQ(read->GetLoopValue(), 13);
    // Fields the record does not carry take their defaults.
    EXPECT_FALSE(read->GetGroupOnExport());
    EXPECT_TRUE(read->GetAddCompositeForGroup());
    EXPECT_FALSE(read->GetUseDrawingPivot());
}

TEST(PegMotion, later_records_carry_the_export_and_pivot_flags)
{
    auto peg = Peg(5);
    // All three flags are set against their defaults, so one that was not stored would read back
    // wrong.
    peg->SetGroupOnExport(true);
    peg->SetAddCompositeForGroup(false);
    peg->SetUseDrawingPivot(true);
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store.SetFileVersion(10005);
    peg->PegPropertyStore(store);
    store.Rewind();
    auto read = Peg(5);
    read->PegPropertyLoad(store, false, true);
    EXPECT_TRUE(read->GetGroupOnExport());
    EXPECT_FALSE(read->GetAddCompositeForGroup());
    EXPECT_TRUE(read->GetUseDrawingPivot());
}

TEST(PegMotion, a_dropped_record_kept_for_later_leaves_the_own_settings_alone)
{
    auto source = Peg(5, 8);
    source->SetOffsetEW(6);
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store.SetFileVersion(57);
    source->PegPropertyStore(store);

    auto target = Peg(5, 2);
    store.Rewind();
    // The last two arguments mean that the record is dropped, and whether it is applied. Here it
    // is only kept: the peg's own start and offset stay, and the values wait in the dropped
    // settings.
    target->PegPropertyLoad(store, true, false);
    EXPECT_EQ(target->GetStartFrame(), 2);
    EXPECT_EQ(target->GetOffsetEW(), 0);
    EXPECT_EQ(target->GetDroppedSettings().droppedStartFrame, 8);
    EXPECT_EQ(target->GetDroppedSettings().offsetEW, 6);

    // The first load used up the record, so the store has to go back to its beginning.
    store.Rewind();
    target->PegPropertyLoad(store, true, true);
    // Even an applied drop leaves the start frame alone, since the place of the drop decides it.
    // The offset is taken over, and the dropped start can be asked for separately.
    EXPECT_EQ(target->GetStartFrame(), 2);
    EXPECT_EQ(target->GetDroppedStartFrame(), 8);
    EXPECT_EQ(target->GetOffsetEW(), 6);
}

TEST(PegMotion, a_loop_value_of_versions_30_and_31_is_a_truncated_double)
{
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store.SetFileVersion(30);
    // Written by hand in record order: start frame, six doubles, loop flag, loop type, loop value
    // and a last integer. In these versions the loop value takes the eight bytes of a double, and
    // 7.9 becomes 7.
    store << 4 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << true << 2 << 7.9 << 0;
    store.Rewind();
    AS_PegLevelObj peg; // no shared data: the loop type stays as read
    peg.PegPropertyLoad(store, false, true);
    EXPECT_EQ(peg.GetStartFrame(), 4);
    EXPECT_EQ(peg.GetLoopType(), AS_PegLevelBase::kFixedLength);
    EXPECT_EQ(peg.GetLoopValue(), 7);
    // Reading the value as a four-byte integer would leave bytes over and shift the fields behind
    // it.
    EXPECT_EQ(store.GetBytesLeft(), 0u);
}

TEST(PegMotion, extreme_start_frames_and_loop_values_from_a_file_evaluate_without_overflow)
{
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store.SetFileVersion(57);
    // The widest values an int can hold. A relative frame such as INT_MAX - INT_MIN does not fit
    // in an int, so evaluation must not compute it as one.
    store << INT_MIN << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << true << 0 << INT_MAX << 0;
    store.Rewind();
    auto peg = Peg(5);
    ReplaceMotionPath(*peg, StraightPath(5, C3DPoint(0, 0, 0), C3DPoint(1, 0, 0)));
    peg->PegPropertyLoad(store, false, true);
    EXPECT_EQ(peg->GetLoopType(), AS_PegLevelBase::kFixedLength);
    // The looped length is capped at the largest int and does not wrap to a negative number.
    EXPECT_EQ(peg->PegRange(), INT_MAX);
    peg->SetRotationOrientedToPath(true);
    EXPECT_NEAR(peg->GetPegOrientPathRotation(INT_MAX), 0.0, 1e-9);
    EXPECT_GT(peg->GetPegMotionPathValueAt(1e12).GetX(), 1.0f);
    SP_Cube cube;
    peg->GetBoundingCube(cube, VS_Matrix());
    VS_Vector hi;
    cube.GetMaxCorner(hi);
    // The path moves a quarter of a unit a frame, so over INT_MAX frames it reaches about 5e8. The
    // bound is loose because the cube stores such sizes with limited precision.
    EXPECT_GT(hi.x, 1e8f);
    // These calls have no expected result beyond returning. Sums such as INT_MAX - 1 + 5 pass the
    // range of an int.
    peg->DuplicateFrameProperties(INT_MAX, INT_MIN, true, true);
    DD_DropMode mode;
    peg->DeleteCells(INT_MAX - 1, 5, mode);
    peg->CreateCells(INT_MAX, true, 1);
}

TEST(PegMotion, a_frame_copies_its_values_within_the_peg_only)
{
    auto peg = Peg(10, 5);
    ReplaceRotation(*peg, new CInterpolation(0, 0, 0.0, 9, 90.0));
    ReplaceMotionPath(*peg, StraightPath(10, C3DPoint(0, 0, 0), C3DPoint(9, 0, 0)));
    // The peg covers 5 to 14, so scene frames 7 and 12 are relative frames 2 and 7. The rotation
    // of 20 is copied from one to the other, and as the last argument is false the path gets no
    // key there.
    peg->DuplicateFrameProperties(7, 12, true, false);
    EXPECT_TRUE(peg->GetPegRotationAngle()->IsKeyPoint(7));
    EXPECT_DOUBLE_EQ(peg->GetPegRotationAngleValueAt(12), 20.0);
    EXPECT_TRUE(peg->GetPegMotionPath()->GetKeyPointNumber(7) < 0);
    // Outside the peg: nothing.
    const auto keys = Keys(peg->GetPegRotationAngle());
    // Frame 3 lies before the peg and frame 15 just after its last frame 14, so in turn the source
    // and the target of the copy are outside.
    peg->DuplicateFrameProperties(3, 8, true, true);
    peg->DuplicateFrameProperties(8, 15, true, true);
    EXPECT_EQ(Keys(peg->GetPegRotationAngle()), keys);
}

TEST(PegMotion, function_types_name_their_labels)
{
    EXPECT_STREQ(AS_PegLevelBase::FunctionTypeLabelId(SP_NO_FUNCTION), "IDS_SUI_NO_FCT");
    EXPECT_STREQ(AS_PegLevelBase::FunctionTypeLabelId(SP_SKEW), "IDS_SUI_SHEARING");
    EXPECT_STREQ(AS_PegLevelBase::FunctionTypeLabelId(SP_PIVOT_PATH), "IDS_SUI_PIVOT_PATH");
    // A value without a label must give an empty string and not a null pointer, which EXPECT_STREQ
    // would report as different.
    EXPECT_STREQ(AS_PegLevelBase::FunctionTypeLabelId(enSPFunctionType(9)), "");
    EXPECT_EQ(AS_PegLevelBase::UNDO_COMMAND_OFFSET, -1000000);
}

TEST(Peg, a_new_peg_has_the_default_motion_and_moves_by_its_offsets_alone)
{
    auto peg = Peg(20);
    using KeyList = std::vector<std::pair<double, double>>;
    // The last key is on frame 19, the duration less one. Scales rest at 1 and angles at 0, so the
    // motion adds nothing to the peg's placement.
    EXPECT_EQ(Keys(peg->GetPegVelocity()), (KeyList{{0, 0}, {19, 100}}));
    EXPECT_EQ(Keys(peg->GetPegScaleNS()), (KeyList{{0, 1}, {19, 1}}));
    EXPECT_EQ(Keys(peg->GetPegScaleEW()), (KeyList{{0, 1}, {19, 1}}));
    EXPECT_EQ(Keys(peg->GetPegRotationAngle()), (KeyList{{0, 0}, {19, 0}}));
    EXPECT_EQ(Keys(peg->GetPegSkewingAngle()), (KeyList{{0, 0}, {19, 0}}));
    EXPECT_EQ(peg->GetPegMotionPath()->GetPointList().size(), 2u);
    EXPECT_EQ(peg->GetLevelType(), AS_PEG_LEVEL);

    peg->SetOffsetEW(3);
    peg->SetOffsetNS(-1);
    peg->SetOffsetFB(2);
    VS_Matrix expected;
    expected.TranslateMatrix(3, -1, 2);
    // The frames include one between keys and one past the end; at all four the matrix must stay
    // the plain translation.
    for (double frame : {0.0, 7.5, 19.0, 40.0}) {
        VS_Matrix m;
        peg->GetMatrix(m, frame);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(m[i], expected[i], 1e-5) << "frame " << frame << ", element " << i;
    }

    auto empty = Peg(0);
    EXPECT_TRUE(empty->GetPegVelocity()->GetPointList().empty());
    // Without keys the scale falls back to its default of 1. A fallback of 0 would flatten
    // whatever hangs on the peg.
    EXPECT_EQ(empty->GetPegScaleNSValueAt(5), 1.0);
}

TEST(Peg, the_pivot_serves_scaling_or_rotation_as_chosen)
{
    auto peg = Peg(10);
    peg->SetConstantPivot(C3DPoint(2, 0, 0));
    peg->SetPegStaticScaleEW(3);
    peg->SetPegStaticRotation(90);

    peg->SetPivotAppliesToScaling(true);
    // The rotation is taken out to test the scale alone. The pivot is the point that scaling
    // leaves in place, 2 + (2 - 2) * 3 = 2.
    peg->SetPegStaticRotation(0);
    ExpectNear(Apply(*peg, {2, 0, 0}), {2, 0, 0});
    peg->SetPegStaticScaleEW(1);
    peg->SetPegStaticRotation(90);
    // The pivot now serves the scaling, so the turn goes round the origin. A positive angle turns
    // clockwise, which takes (1, 0) to (0, -1).
    ExpectNear(Apply(*peg, {1, 0, 0}), {0, -1, 0});

    peg->SetPivotAppliesToScaling(false);
    ExpectNear(Apply(*peg, {2, 0, 0}), {2, 0, 0});
    // With the pivot serving the rotation, the point one unit east of it ends one unit south of
    // it.
    ExpectNear(Apply(*peg, {3, 0, 0}), {2, -1, 0});
}

TEST(Peg, the_turn_along_the_path_enters_the_full_matrix_only)
{
    auto peg = Peg(10);
    ReplaceMotionPath(*peg, StraightPath(10, C3DPoint(0, 0, 0), C3DPoint(0, 9, 0)));
    peg->SetRotationOrientedToPath(true);
    VS_Matrix full;
    VS_Matrix without;
    VS_Matrix translationRotation;
    peg->GetMatrix(full, 4);
    peg->GetMatrixWithoutOrientRotation(without, 4);
    peg->GetTranslationRotationMatrix(translationRotation, 4);
    // At frame 4 the path has reached (0, 4, 0), and travel to the north means a turn of -90. That
    // takes (1, 0, 0) to (0, 1, 0) before the translation, giving (0, 5, 0); the two matrices
    // without the turn give (1, 4, 0).
    ExpectNear(full.TransformVector({1, 0, 0}), {0, 5, 0});
    ExpectNear(without.TransformVector({1, 0, 0}), {1, 4, 0});
    ExpectNear(translationRotation.TransformVector({1, 0, 0}), {1, 4, 0});

    VS_Matrix inverse;
    // A static rotation makes the matrix more than a translation, so the product with its inverse
    // also tests the order in which the inverse undoes the two.
    peg->SetPegStaticRotation(30);
    peg->GetTranslationRotationMatrix(translationRotation, 4);
    peg->GetInvTranslationRotationMatrix(inverse, 4);
    ExpectNear((translationRotation * inverse).TransformVector({5, 7, 1}), {5, 7, 1});
}

TEST(Peg, inserted_cells_move_or_lengthen_the_peg)
{
    auto peg = Peg(10, 5);
    // The peg covers 5 to 14, so cells inserted at 2 push it to 8. Those inserted at 10 then fall
    // inside it and add three frames, and the last velocity key moves from 9 to 12.
    peg->CreateCells(2, true, 3);
    EXPECT_EQ(peg->GetStartFrame(), 8);
    EXPECT_EQ(peg->GetPegDuration(), 10);
    peg->CreateCells(10, true, 3);
    EXPECT_EQ(peg->GetStartFrame(), 8);
    EXPECT_EQ(peg->GetPegDuration(), 13);
    EXPECT_EQ(peg->GetPegVelocity()->GetPointList().back()->GetFrame(), 12);
    // The peg now ends at frame 20, so an insert at 21 does not touch it. The next call passes
    // false, and even cells inside the peg then leave its length alone.
    peg->CreateCells(21, true, 3);
    peg->CreateCells(9, false, 3);
    EXPECT_EQ(peg->GetStartFrame(), 8);
    EXPECT_EQ(peg->GetPegDuration(), 13);
    EXPECT_EQ(peg->Range(), 13);
}

TEST(Peg, clearing_frames_of_one_function_leaves_the_duration_and_the_other_keys)
{
    auto peg = Peg(10);
    ReplaceRotation(*peg, new CInterpolation(0, 0, 0.0, 9, 90.0));
    peg->GetPegRotationAngle()->AddPoint(true, false, 4, 40.0, false);
    peg->GetPegSkewingAngle()->AddPoint(true, false, 4, 5.0, false);
    DD_DropMode mode;
    mode.m_removeMode = DD_DropMode::kClear;
    // With these flags off the deletion reaches the rotation and must spare the skew key on the
    // same frame.
    mode.m_motion = mode.m_scaling = mode.m_skew = mode.m_velocity = mode.m_pivotPath = false;
    // Relative frames 3 to 5 are cleared, which takes the rotation key on 4. Clearing empties
    // frames without closing the gap, so the returned duration stays 10, as it does for a range
    // past the end.
    EXPECT_EQ(peg->GetCommon()->DeleteFrames(3, 3, mode), 10);
    EXPECT_EQ(peg->GetPegRotationAngle()->GetPointList().size(), 2u);
    EXPECT_EQ(peg->GetPegSkewingAngle()->GetPointList().size(), 3u);
    EXPECT_EQ(peg->GetCommon()->DeleteFrames(12, 3, mode), 10);
}

TEST(Peg, key_searches_and_velocity_fitting_follow_the_keys_of_the_motion)
{
    auto peg = Peg(10);
    AS_CommonPegLevel& common = *peg->GetCommon();
    peg->GetPegSkewingAngle()->AddPoint(true, false, 4, 5.0, false);
    EXPECT_EQ(common.getNextKey(1, false), 4);
    // No key follows the last frame, and -1 says so; callers have to test for it before using the
    // result as a frame.
    EXPECT_EQ(common.getNextKey(10, true), -1);
    EXPECT_EQ(common.getRelativeFirstFrameWithKeyFrame(false), 0);
    EXPECT_EQ(common.getRelativeLastFrameWithKeyFrame(true), 9);

    // The velocity spans the motion path's keys.
    EXPECT_FALSE(common.adjustVelocity(false));
    // The setter does not delete the function it replaces, so the test takes charge of it first.
    std::unique_ptr<CFunctionBase> old(peg->GetPegVelocity());
    peg->SetPegVelocity(new CSpline(0.f, 3, 0.0, 6, 100.0, true));
    EXPECT_TRUE(common.adjustVelocity(false));
    const CFunctionBase* velocity = peg->GetPegVelocity();
    EXPECT_EQ(velocity->GetPointList().front()->GetFrame(), 0);
    EXPECT_EQ(velocity->GetPointList().back()->GetFrame(), 9);
    EXPECT_DOUBLE_EQ(velocity->GetPointList().back()->GetValue(), 100.0);
}

TEST(Peg, a_version_51_record_without_skew_gets_a_flat_skew_over_the_duration)
{
    using KeyList = std::vector<std::pair<double, double>>;
    // Short motions get the keys of a default motion of their duration, never
    // a key before frame 0.
    const std::pair<int, KeyList> cases[] = {{8, {{0, 0}, {7, 0}}}, {1, {{0, 0}}}, {0, {}}};
    for (const auto& [duration, skew] : cases) {
        // A record as version 51 wrote it: no skew function, no static skew,
        // no orientation flag; functions without keys or default values.
        DB_MemFile memory;
        CPersistentStore store(memory, true);
        store.SetFileVersion(51);
        store << duration;
        for (int i = 0; i < 4; ++i) // rotation, scales, velocity
            store << CSpline::kPersistentTypeId << 0u;
        store << CCatmullCurve::kPersistentTypeId << 0u << false << short(2);
        store << C3DInterpolation::kPersistentTypeId << 0u << false << short(2);
        store << false << 1.0f << 1.0f << 45.0 << false << true;
        store.Rewind();

        AS_CommonPegLevel common;
        // Given a value first, so that the 0 found after loading comes from the load and not from
        // the constructor.
        common.SetPegStaticSkewing(12);
        common.PropertyLoad(store, false);
        // An empty store shows that the reader asked for the fields of this version and no others.
        EXPECT_EQ(store.GetBytesLeft(), 0u);
        EXPECT_EQ(common.GetPegDuration(), duration);
        EXPECT_EQ(Keys(common.GetPegSkewingAngle()), skew) << duration;
        EXPECT_EQ(common.GetPegStaticSkewing(), 0.0);
        EXPECT_EQ(common.GetPegStaticRotation(), 45.0);
        EXPECT_TRUE(common.GetPivotAppliesToScaling());
        EXPECT_TRUE(common.GetAttributes().loaded);
        // Just the function missing from the record is filled in. One that was stored without keys
        // stays without them.
        EXPECT_TRUE(common.GetPegRotationAngle()->GetPointList().empty());
    }
}

TEST(Peg, an_object_of_another_kind_where_a_function_belongs_keeps_the_function)
{
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store.SetFileVersion(57);
    const C3DInterpolation path(C3DPoint(0, 0, 0));
    const CSpline spline(2.f);
    store << 6;
    store.StoreObject(&path); // where the rotation belongs
    for (int i = 0; i < 4; ++i)
        store.StoreObject(&spline);
    store.StoreObject(&path);
    store.StoreObject(&path);
    // Compared with the version 51 record above, this end of the record has one more double, for
    // the static skew, and one more flag, for the orientation.
    store << false << 1.0f << 1.0f << 0.0 << 0.0 << false << false << false;
    store.Rewind();

    AS_CommonPegLevel common(UT_String("Peg"), AS_CommonLevelId(2002), 3);
    const CFunctionBase* rotation = common.GetPegRotationAngle();
    common.PropertyLoad(store, false);
    // The unsuitable object must still be read in full, or the splines and values after it would
    // be read from the wrong place.
    EXPECT_EQ(store.GetBytesLeft(), 0u);
    // The pointer itself is compared: the function in use before the load is kept, neither deleted
    // nor replaced by a new one.
    EXPECT_EQ(common.GetPegRotationAngle(), rotation);
    EXPECT_EQ(common.GetPegDuration(), 6);
    EXPECT_EQ(common.GetPegVelocity()->getDefaultValue(), 2.f);
    // A path of the other kind still serves as the motion path.
    EXPECT_NE(dynamic_cast<C3DInterpolation*>(common.GetPegMotionPath()), nullptr);
}

TEST(Peg, a_dropped_record_is_read_beside_the_motion_in_use)
{
    auto peg = Peg(6);
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store.SetFileVersion(57);
    peg->GetCommon()->CreateLevelProperties(store);
    store.Rewind();
    AS_CommonPegLevel common(UT_String("Other"), AS_CommonLevelId(2002), 3);
    const CFunctionBase* velocity = common.GetPegVelocity();
    // The record goes into the dropped attributes. The motion in use keeps its function, duration
    // and name until cells are dropped.
    common.DropLevelProperties(store, true);
    EXPECT_EQ(store.GetBytesLeft(), 0u);
    EXPECT_EQ(common.GetPegVelocity(), velocity);
    EXPECT_EQ(common.GetPegDuration(), 3);
    EXPECT_EQ(common.GetLevelName(), UT_String("Other"));
    EXPECT_EQ(common.GetDroppedAttributes().duration, 6);
    EXPECT_EQ(Keys(common.GetDroppedAttributes().velocity.GetFunction()),
              (std::vector<std::pair<double, double>>{{0, 0}, {5, 100}}));
}

TEST(Peg, the_orientation_flag_and_the_placement_block_come_with_version_57)
{
    auto peg = Peg(8, 4);
    peg->SetRotationOrientedToPath(true);
    peg->SetPegStaticRotation(15);
    peg->SetOffsetNS(3);
    // A version 56 record has no room for the orientation flag, so it reads back as off, while the
    // static rotation, offset and start frame survive in both versions.
    for (int version : {56, 57}) {
        auto read = AS_ReadBack<AS_PegLevelObj>(*peg, version, true);
        ASSERT_TRUE(read) << version;
        EXPECT_EQ(read->IsRotationOrientedToPath(), version == 57);
        EXPECT_EQ(read->GetPegStaticRotation(), 15);
        EXPECT_EQ(read->GetOffsetNS(), 3);
        EXPECT_EQ(read->GetStartFrame(), 4);
        EXPECT_EQ(read->GetCommon()->GetPegDuration(), 8);
        EXPECT_EQ(read->GetLevelName(), UT_String("Peg"));
    }
}

TEST(Peg, a_scene_keeps_its_pegs_and_gives_them_its_order)
{
    CDopeSheetObj scene;
    scene.Initialize(AS_DopeSheetId(1), UT_String("Scene"), nullptr);
    // The scene takes the peg over in AddLevel, so the test does not delete it.
    AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("Arm"), scene.GetNextLevelId(), 12);
    peg->SetOffsetEW(5);
    peg->SetPegStaticRotation(30);
    scene.AddLevel(peg);
    EXPECT_EQ(peg->GetCompositionOrder(), scene.GetSPCompositionOrder());

    auto read = AS_ReadBack<CDopeSheetObj>(scene, 57, false);
    ASSERT_TRUE(read);
    auto* readPeg = dynamic_cast<AS_PegLevelObj*>(read->GetLevelPtr(peg->GetLevelId()));
    ASSERT_NE(readPeg, nullptr);
    // The peg read back must point to the order of the scene it was read into. A link to the first
    // scene's order would outlast that scene.
    EXPECT_EQ(readPeg->GetCompositionOrder(), read->GetSPCompositionOrder());
    EXPECT_EQ(readPeg->GetLevelName(), UT_String("Arm"));
    EXPECT_EQ(readPeg->GetPegDuration(), 12);
    VS_Matrix a;
    VS_Matrix b;
    peg->GetMatrix(a, 3);
    readPeg->GetMatrix(b, 3);
    EXPECT_EQ(a, b);
}

TEST(Peg, duplicates_own_a_copy_of_the_motion_and_clones_share_it)
{
    auto peg = Peg(10, 6);
    peg->SetPegStaticRotation(20);
    peg->SetProportionalScaling(true);
    peg->SetOffsetEW(4);
    peg->SetLoopFlag(true);
    peg->SetLoopValue(2);

    std::unique_ptr<AS_PegLevelObj> copy(
        static_cast<AS_PegLevelObj*>(peg->Duplicate(UT_String("Copy"), DopeSheetLevelId(2002), true)));
    EXPECT_NE(copy->GetCommon(), peg->GetCommon());
    EXPECT_EQ(copy->GetLevelName(), UT_String("Copy"));
    EXPECT_EQ(copy->GetPegStaticRotation(), 20);
    // Proportional scaling was switched on in the original and is not carried over to a duplicate.
    EXPECT_FALSE(copy->GetProportionalScaling());
    EXPECT_NE(copy->GetPegVelocity(), peg->GetPegVelocity());
    EXPECT_EQ(Keys(copy->GetPegVelocity()), Keys(peg->GetPegVelocity()));
    EXPECT_EQ(copy->GetStartFrame(), 6);
    EXPECT_EQ(copy->GetOffsetEW(), 4);
    // The loop settings are copied too: two repetitions of 10 frames make 10 + 9 = 19.
    EXPECT_EQ(copy->PegRange(), 19);

    std::unique_ptr<AS_PegLevelObj> clone(
        static_cast<AS_PegLevelObj*>(peg->Clone(DopeSheetLevelId(2003), true)));
    EXPECT_EQ(clone->GetCommon(), peg->GetCommon());
    EXPECT_EQ(clone->GetStartFrame(), 6);
    // The clone shares the motion but has a start frame of its own, so moving it must leave the
    // original at 6.
    clone->SetStartFrame(0);
    EXPECT_EQ(peg->GetStartFrame(), 6);
}

} // namespace
