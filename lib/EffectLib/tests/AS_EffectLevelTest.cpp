// Effect elements and parameter groups with the real effects: the effect's
// frames in the scene, clones sharing one effect, stream bodies and the drag
// property records.

#include "AS_EffectLevel.h"
#include "AS_ParamGroupLevel.h"
#include "AS_TestDragDrop.h"
#include "CInterpolation.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DD_DragMode.h"
#include "DD_DragOffset.h"
#include "DD_DragSequence.h"
#include "FX_ColorTransform.h"
#include "FX_DropShadow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds the element most tests here start from: a colour transform named "Tint" with its default
// 20 frames, moved to the given start frame.
std::unique_ptr<AS_EffectLevel> ColourEffect(int startFrame)
{
    std::unique_ptr<AS_EffectLevel> level(
        AS_EffectLevel::BuildLevel(UT_String("Tint"), DopeSheetLevelId(2005), new FX_ColorTransform));
    level->SetStartFrame(startFrame);
    return level;
}

// Frames asked of the element are scene frames, while the effect counts from 0. Starting at 10
// with 20 frames, the last one is 10 + 20 - 1 = 29. Scene frame 29 is effect frame 19, a key;
// scene frame 19 is effect frame 9, which is not.
TEST(EffectLevel, a_dynamic_effect_spans_its_duration_from_the_start_frame)
{
    const auto level = ColourEffect(10);
    EXPECT_EQ(level->GetCommon()->GetEffectDuration(), 20);
    EXPECT_EQ(level->FirstFrame(), 10);
    EXPECT_EQ(level->LastFrame(), 29);
    EXPECT_EQ(level->Range(), 20);
    EXPECT_TRUE(level->IsKeyFrame(29));
    EXPECT_FALSE(level->IsKeyFrame(19));
    EXPECT_EQ(level->GetLevelType(), AS_EFFECT_LEVEL);
    EXPECT_FALSE(level->HasParameters());
}

// The range may exceed the effect's duration, and the animation then starts over. With a range of
// 30 from frame 10, scene frame 35 is 25 frames in, and 25 modulo 20 gives effect frame 5.
TEST(EffectLevel, a_longer_range_repeats_the_animation)
{
    const auto level = ColourEffect(10);
    level->SetRange(30);
    EXPECT_EQ(level->LastFrame(), 39);
    EXPECT_EQ(level->GetEffectiveFrameNumber(35), 5);
    EXPECT_EQ(level->GetEffectiveFrameNumber(20), 10);
    // Frame 60 is first held at 39, the last of the range; that is 29 frames in, and 29 modulo 20
    // is 9.
    EXPECT_EQ(level->GetEffectiveFrameNumber(60), 9); // held at the last frame of the range
    // A range shorter than the 20-frame duration is ignored, so the end stays at 39. A range equal
    // to the duration is accepted below.
    level->SetRange(12);
    EXPECT_EQ(level->LastFrame(), 39);
    level->SetRange(20);
    EXPECT_EQ(level->LastFrame(), 29);
}

// A static effect reports a range and a duration of 0, yet it still occupies its start frame:
// first and last frame are both 7. Code that works out the end as start + range - 1 would get 6
// here.
TEST(EffectLevel, a_static_effect_has_one_frame)
{
    std::unique_ptr<AS_EffectLevel> level(
        AS_EffectLevel::BuildLevel(UT_String("Shadow"), DopeSheetLevelId(2006), new FX_DropShadow));
    level->SetStartFrame(7);
    EXPECT_EQ(level->Range(), 0);
    EXPECT_EQ(level->FirstFrame(), 7);
    EXPECT_EQ(level->LastFrame(), 7);
    EXPECT_EQ(level->GetFunctionDuration(), 0);
    EXPECT_TRUE(level->IsClonable());
}

// The clone points at the very same effect object, so an edit to the effect shows in both
// elements. Its timing starts afresh: frame 0 and the plain 20-frame duration, not the source's
// start of 10 or range of 30.
TEST(EffectLevel, clones_share_the_effect_but_not_the_timing)
{
    const auto level = ColourEffect(10);
    level->SetRange(30);
    std::unique_ptr<AS_ClonableLevel> clone(level->Clone(DopeSheetLevelId(2009), true));
    auto* effectClone = dynamic_cast<AS_EffectLevel*>(clone.get());
    ASSERT_NE(effectClone, nullptr);
    EXPECT_EQ(effectClone->GetEffect(), level->GetEffect());
    EXPECT_EQ(effectClone->FirstFrame(), 0);
    EXPECT_EQ(effectClone->LastFrame(), 19);
    const UT_String decorated = level->GetDecoratedLevelName();
    // The decorated name carries the effect's name as well as the element's own, followed by an
    // opening bracket.
    EXPECT_NE(decorated.find(level->GetEffect()->GetEffectName()), UT_String::npos);
    EXPECT_NE(decorated.find(UT_String("Tint(")), UT_String::npos);
}

TEST(EffectLevel, the_element_and_its_effect_read_back)
{
    const auto level = ColourEffect(4);
    level->SetRange(25);
    // Set away from its default of false, so that reading it back proves the effect's own body was
    // streamed along with the element.
    static_cast<FX_ColorTransform*>(level->GetEffect())->SetFlatten(true);
    DB_MemFile memory;
    CPersistentStore out(memory, true);
    out.StoreObject(level.get());
    CPersistentStore in(memory, true);
    std::unique_ptr<CPersistentObjBase> object(in.LoadDynamic());
    auto* back = dynamic_cast<AS_EffectLevel*>(object.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->FirstFrame(), 4);
    // 4 + 25 - 1 = 28: the range of 25 is stored, not recomputed from the 20-frame duration.
    EXPECT_EQ(back->LastFrame(), 28);
    EXPECT_EQ(back->GetLevelName(), UT_String("Tint"));
    auto* effect = dynamic_cast<FX_ColorTransform*>(back->GetEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->GetFlatten());
}

TEST(EffectLevel, shared_data_whose_effect_slot_holds_something_else_is_refused)
{
    DB_MemFile memory;
    CPersistentStore out(memory, true);
    // The body is put together by hand: the base part, an integer, then a typed object in the
    // place where the effect belongs.
    AS_CommonLevel(UT_String("Bad"), AS_CommonLevelId(2001)).Store(out);
    out << 20;
    // A valid streamable object that is not an effect. It can be read without trouble, so it is
    // the check on its type that has to make Load throw.
    const CInterpolation notAnEffect(0.0f, 0, 0.0, 1, 0.0);
    out.StoreObject(&notAnEffect);
    CPersistentStore in(memory, true);
    AS_CommonEffect common;
    EXPECT_THROW(common.Load(in), DB_Exception);
}

// The target starts with a different name, effect and annotation, so each check tells whether a
// property was taken or kept. Start, range and effect come from the source; name and annotation
// stay the target's.
TEST(EffectLevel, dropped_properties_take_the_timing_and_effect_but_never_the_annotation)
{
    const auto source = ColourEffect(12);
    source->SetRange(40);
    source->SetAnnotation(UT_String("from the drag"));
    DB_MemFile memory;
    CPersistentStore out(memory, true);
    source->StoreLevelProperties(out);

    std::unique_ptr<AS_EffectLevel> target(
        AS_EffectLevel::BuildLevel(UT_String("Other"), DopeSheetLevelId(2007), new FX_DropShadow));
    target->SetAnnotation(UT_String("mine"));
    CPersistentStore in(memory, true);
    // The record begins with a header that DropProperties does not read itself, so it has to be
    // skipped first.
    AS_SkipPayloadHeader(in);
    target->DropProperties(in, true);
    EXPECT_EQ(target->GetAnnotation(), UT_String("mine"));
    EXPECT_EQ(target->GetLevelName(), UT_String("Other"));
    EXPECT_EQ(target->FirstFrame(), 12);
    // 12 + 40 - 1 = 51, from the source's start and range.
    EXPECT_EQ(target->LastFrame(), 51);
    EXPECT_NE(dynamic_cast<FX_ColorTransform*>(target->GetEffect()), nullptr);
    // The record is consumed to its end, even though not everything about the source is applied.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
}

TEST(EffectLevel, dragged_cells_keep_the_start_relative_to_the_dragged_range)
{
    const auto level = ColourEffect(12);
    const std::vector<unsigned char> before = AS_StreamBytes(*level);
    const auto dragged = AS_DragCells(*level, 5, 3);
    auto* offset = dynamic_cast<DD_DragOffset*>(dragged.get());
    ASSERT_NE(offset, nullptr);
    // The offset is the element's start less the first dragged frame: 12 - 5 = 7. A drop adds it
    // to the frame dropped on, so 30 gives 37.
    EXPECT_EQ(offset->GetStartOffset(), 7);
    EXPECT_TRUE(AS_DropCells(*level, 30, 3, *offset));
    EXPECT_EQ(level->GetStartFrame(), 37);
    // Dropped back where it was taken, the element is as it was.
    EXPECT_TRUE(AS_DropCells(*level, 5, 3, *offset));
    // Comparing whole streams shows that the round trip changed no stored value, not just that the
    // start is 12 again.
    EXPECT_EQ(AS_StreamBytes(*level), before);

    // Data that carries no offset moves the start by the frame.
    DD_DragSequence cells;
    EXPECT_TRUE(AS_DropCells(*level, 3, 3, cells));
    EXPECT_EQ(level->GetStartFrame(), 15);
    // A start before the scene's first frame is held at 0.
    DD_DragOffset early(-5);
    // 2 + (-5) would be -3, which is raised to 0.
    EXPECT_TRUE(AS_DropCells(*level, 2, 3, early));
    EXPECT_EQ(level->GetStartFrame(), 0);
}

// With a mode built from true, dragging returns null whether or not a real offset is asked for, so
// callers must accept a missing sequence. The element itself is not moved.
TEST(EffectLevel, a_command_taking_cells_for_its_undo_gets_no_sequence)
{
    const auto level = ColourEffect(12);
    EXPECT_EQ(AS_DragCells(*level, 5, 3, DD_DragMode(true)), nullptr);
    DD_DragMode real(true);
    real.SetRealOffset(true);
    EXPECT_EQ(AS_DragCells(*level, 5, 3, real), nullptr);
    EXPECT_EQ(level->GetStartFrame(), 12);
}

TEST(ParamGroupLevel, a_group_keeps_its_plain_name_and_has_no_frames)
{
    std::unique_ptr<AS_ParamGroupLevel> group(
        AS_ParamGroupLevel::BuildLevel(UT_String("Mask"), DopeSheetLevelId(2003)));
    // The new name is ignored: a group keeps the name it was built with.
    group->SetLevelName(UT_String("Renamed"));
    EXPECT_EQ(group->GetLevelName(), UT_String("Mask"));
    // A second element on the same shared data. Its decorated name still has no addition, unlike
    // that of an effect element.
    AS_ParamGroupLevel sharing(DopeSheetLevelId(2004),
                               static_cast<AS_CommonParamGroupLevel*>(group->GetCommon()));
    EXPECT_EQ(sharing.GetDecoratedLevelName(), UT_String("Mask"));
    EXPECT_EQ(group->Range(), 0);
    EXPECT_EQ(group->LastFrame(), 0);
    EXPECT_FALSE(group->IsClonable());
    // Clone returns null for a group, in line with IsClonable being false.
    EXPECT_EQ(group->Clone(DopeSheetLevelId(2008), true), nullptr);
    EXPECT_EQ(group->GetLevelType(), AS_PARAM_GROUP_LEVEL);

    group->SetAnnotation(UT_String("kept"));
    DB_MemFile memory;
    CPersistentStore out(memory, true);
    sharing.StoreLevelProperties(out);
    CPersistentStore in(memory, true);
    AS_SkipPayloadHeader(in);
    group->DropProperties(in, true);
    EXPECT_EQ(group->GetAnnotation(), UT_String("kept"));
    // Dropping reads the whole record although the group's annotation stays as it was, so the
    // stream is left at the record's end.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
}

} // namespace
