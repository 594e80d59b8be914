// Peg cells dragged and dropped onto pegs: the motion's frame range, the
// start frame, the static values, clones, and a command's own undo.

#include "AS_PegLevelObj.h"
#include "AS_TestDragDrop.h"
#include "CPersistentStore.h"
#include "CSpline.h"
#include "DB_RegisterObjList.h"
#include "DD_DragDataStore.h"
#include "DD_DragMode.h"
#include "DD_DragOffset.h"
#include "DD_DragSequence.h"
#include "DD_DropMode.h"
#include "DD_SharedCellsBankList.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using KeyList = std::vector<std::pair<double, double>>;

const AS_DopeSheetId kPegDropScene(1);

// The peg covers scene frames start to start + duration - 1. A duration of 0 gives a peg without
// keys, which the tests use as the empty target.
std::unique_ptr<AS_PegLevelObj> DropPeg(int duration, int start, int id = 2001)
{
    std::unique_ptr<AS_PegLevelObj> peg(
        AS_PegLevelObj::BuildPeg(UT_String("Peg"), DopeSheetLevelId(id), duration));
    peg->SetStartFrame(start);
    return peg;
}

KeyList DropKeys(const CFunctionBase* f)
{
    // Key frames count from the peg's own start, so the lists of two pegs can be compared even
    // when they stand at different scene frames.
    KeyList keys;
    for (const CFunctionPoint* p : f->GetPointList())
        keys.emplace_back(p->GetFrame(), p->GetValue());
    return keys;
}

// A rotation that rises by 10 degrees a frame over the duration.
void SetRisingRotation(AS_PegLevelObj& peg)
{
    CFunctionBase* rotation = peg.GetPegRotationAngle();
    // A new peg already has keys on its first and last frame, which would otherwise mix with the
    // rising ones. A duration of 5 gives keys 0, 2 and 4 with values 0, 20 and 40; with an even
    // duration the last frame gets no key.
    rotation->clearAllPoints();
    for (int f = 0; f < peg.GetPegDuration(); f += 2)
        rotation->AddPoint(true, false, f, 10.0 * f, false);
}

// What a drag of count cells of a peg from frame first carries: the peg's
// property record and the cells' start offset.
struct PegCells
{
    // Both halves of the drag are taken here, so later changes to the peg do not reach them as
    // long as they are made after construction. The undo test relies on that.
    PegCells(AS_PegLevelObj& peg, long first, long count, const DD_DragMode& mode = DD_DragMode())
        : count(count), properties(peg.CreateLevelProperties())
    {
        DB_RegisterObjList registered;
        cells.reset(peg.CreateSequence(first, count, registered, mode, kPegDropScene));
    }

    // The payload reader takes the level's id, name and shared-data id, the
    // target the rest; then the cells are dropped.
    void DropOn(AS_PegLevelObj& target, long frame, const DD_DropMode& mode, DB_RegisterObjList& done,
                CPersistentObjBase* data = nullptr)
    {
        CPersistentStore& store = properties->GetStore();
        // Rewinding first lets the same cells be dropped more than once, as the test with two
        // clones does.
        store.Rewind();
        AS_SkipPayloadHeader(store);
        // This has to come before DropSequence, which takes the motion from the record read here.
        // With false the target only keeps the record beside its own settings.
        target.DropProperties(store, false);
        DD_SharedCellsBankList banks;
        // The data argument stands in for the dragged cells when a test needs another carrier of
        // the start offset.
        EXPECT_TRUE(target.DropSequence(frame, count, data ? *data : *cells, mode, banks, done, false,
                                        kPegDropScene));
    }
    void DropOn(AS_PegLevelObj& target, long frame, const DD_DropMode& mode = DD_DropMode())
    {
        DB_RegisterObjList done;
        DropOn(target, frame, mode, done);
    }

    long count;
    std::unique_ptr<DD_DragDataStore> properties;
    std::unique_ptr<CPersistentObjBase> cells;
};

// A default DD_DropMode inserts, so tests that must not lengthen the target by pushing its frames
// along ask for this one.
DD_DropMode Overwrite()
{
    DD_DropMode mode;
    mode.m_pasteMode = DD_DropMode::kOverwrite;
    return mode;
}

} // namespace

TEST(PegDrop, cells_carry_the_start_offset_or_the_undo_mark)
{
    auto peg = DropPeg(10, 12);
    DB_RegisterObjList registered;
    DD_DragMode realOffset(true);
    realOffset.SetRealOffset(true);
    // The offset is the peg's start less the first dragged frame, 12 - 5 = 7, even though the four
    // cells 5 to 8 end before the peg begins. A drag for undo carries the mark in its place unless
    // the real offset is asked for.
    const std::pair<DD_DragMode, int> cases[] = {
        {DD_DragMode(), 7}, {DD_DragMode(true), AS_PegLevelBase::UNDO_COMMAND_OFFSET}, {realOffset, 7}};
    for (const auto& [mode, expected] : cases) {
        std::unique_ptr<CPersistentObjBase> cells(peg->CreateSequence(5, 4, registered, mode, kPegDropScene));
        auto* offset = dynamic_cast<DD_DragOffset*>(cells.get());
        ASSERT_NE(offset, nullptr);
        EXPECT_EQ(offset->GetStartOffset(), expected);
    }
}

TEST(PegDrop, ten_frames_whose_motion_starts_three_in_dropped_at_20_on_an_empty_peg_start_at_23_for_7_frames)
{
    // The motion covers frames 13 to 19 and the drag covers 10 to 19, so the first three dragged
    // cells are empty. The start offset is 3, and the drop at 20 begins at 20 + 3 = 23.
    auto source = DropPeg(7, 13);
    SetRisingRotation(*source);
    source->SetPegStaticRotation(30);
    source->SetPegStaticScaleEW(2);
    source->SetPegStaticSkewing(5);
    auto target = DropPeg(0, 0, 2002);

    PegCells(*source, 10, 10).DropOn(*target, 20);

    EXPECT_EQ(target->GetStartFrame(), 23);
    EXPECT_EQ(target->GetPegDuration(), 7);
    EXPECT_FALSE(target->GetCommon()->IsEmptyPeg());
    // An empty target has no look of its own to keep, so it takes the static values of the source
    // unchanged, and the keys need no correction.
    EXPECT_EQ(target->GetPegStaticRotation(), 30);
    EXPECT_EQ(target->GetPegStaticScaleEW(), 2);
    EXPECT_EQ(target->GetPegStaticSkewing(), 5);
    EXPECT_EQ(DropKeys(target->GetPegRotationAngle()), DropKeys(source->GetPegRotationAngle()));
    for (int k = 0; k < 7; ++k)
        EXPECT_DOUBLE_EQ(target->GetPegRotationAngleValueAt(23 + k),
                         source->GetPegRotationAngleValueAt(13 + k));
}

TEST(PegDrop, dropping_inside_a_peg_lengthens_it_by_an_insert_and_by_an_overwrite_past_its_end)
{
    struct Case
    {
        int pasteMode;
        long frame;
        int duration;
    };
    // The insert adds all five frames, 20 + 5 = 25. The overwrite at 10 covers 10 to 14 and stays
    // within the peg, while the one at 18 covers 18 to 22 and so needs a duration of 23.
    const Case cases[] = {
        {DD_DropMode::kInsert, 10, 25}, {DD_DropMode::kOverwrite, 10, 20}, {DD_DropMode::kOverwrite, 18, 23}};
    for (const Case& c : cases) {
        auto source = DropPeg(5, 0);
        auto target = DropPeg(20, 0, 2002);
        DD_DropMode mode;
        mode.m_pasteMode = c.pasteMode;
        PegCells(*source, 0, 5).DropOn(*target, c.frame, mode);
        EXPECT_EQ(target->GetStartFrame(), 0) << c.frame;
        EXPECT_EQ(target->GetPegDuration(), c.duration) << c.pasteMode << " at " << c.frame;
    }
}

TEST(PegDrop, dropping_before_a_peg_moves_its_start_and_keeps_its_keys_at_their_scene_frames)
{
    auto source = DropPeg(5, 0);
    SetRisingRotation(*source);
    // The target covers frames 10 to 19. A drop at 4 moves its start back by 6 frames, so its keys
    // 0 and 9 must become 6 and 15 to stay at scene frames 10 and 19, and the duration becomes 19
    // - 4 + 1 = 16.
    auto target = DropPeg(10, 10, 2002);
    target->GetPegRotationAngle()->clearAllPoints();
    target->GetPegRotationAngle()->AddPoint(true, false, 0, -5, false);
    target->GetPegRotationAngle()->AddPoint(true, false, 9, -50, false);

    PegCells(*source, 0, 5).DropOn(*target, 4, Overwrite());

    EXPECT_EQ(target->GetStartFrame(), 4);
    EXPECT_EQ(target->GetPegDuration(), 16);
    EXPECT_EQ(DropKeys(target->GetPegRotationAngle()),
              (KeyList{{0, 0}, {2, 20}, {4, 40}, {6, -5}, {15, -50}}));
    EXPECT_DOUBLE_EQ(target->GetPegRotationAngleValueAt(10), -5);
    EXPECT_DOUBLE_EQ(target->GetPegRotationAngleValueAt(19), -50);
}

TEST(PegDrop, only_the_named_functions_are_copied_and_the_velocity_only_into_one_without_keys)
{
    auto source = DropPeg(5, 0);
    SetRisingRotation(*source);
    // This key would show up in the target's scale if the scaling were copied although its flag is
    // off.
    source->GetPegScaleNS()->AddPoint(true, false, 2, 3.0, false);
    DD_DropMode rotationOnly = Overwrite();
    rotationOnly.m_velocity = rotationOnly.m_motion = rotationOnly.m_scaling = false;
    rotationOnly.m_skew = rotationOnly.m_pivotPath = false;

    // The velocity flag is off in both rounds. A target without velocity keys still receives them,
    // while existing keys are left as they were.
    for (bool velocityKeys : {true, false}) {
        auto target = DropPeg(20, 0, 2002);
        if (!velocityKeys)
            target->GetPegVelocity()->clearAllPoints();
        const KeyList scale = DropKeys(target->GetPegScaleNS());
        const KeyList velocity = DropKeys(target->GetPegVelocity());
        PegCells(*source, 0, 5).DropOn(*target, 10, rotationOnly);
        EXPECT_EQ(DropKeys(target->GetPegScaleNS()), scale);
        // Frame 14 is the fifth dropped cell, frame 4 of the source, where the rotation is 40.
        EXPECT_DOUBLE_EQ(target->GetPegRotationAngleValueAt(14), 40);
        if (velocityKeys)
            EXPECT_EQ(DropKeys(target->GetPegVelocity()), velocity);
        else
            EXPECT_FALSE(target->GetPegVelocity()->GetPointList().empty());
    }
}

TEST(PegDrop, the_dropped_motion_keeps_its_look_under_the_targets_static_values)
{
    auto source = DropPeg(5, 0);
    SetRisingRotation(*source);
    source->SetPegStaticRotation(30);
    auto target = DropPeg(20, 0, 2002);
    // The static rotation applies to the whole peg, so taking the source's 30 would also turn the
    // frames outside the drop. The target keeps its 10, and the dropped keys take up the
    // difference of 20.
    target->SetPegStaticRotation(10);
    PegCells(*source, 0, 5).DropOn(*target, 10, Overwrite());
    // 10 + (20 + 20): the dropped peg turned 30 + 20 at its frame 2.
    EXPECT_DOUBLE_EQ(target->GetPegStaticRotation() + target->GetPegRotationAngleValueAt(12), 50);
}

TEST(PegDrop, the_same_cells_dropped_on_two_clones_change_their_motion_once)
{
    auto source = DropPeg(5, 0);
    auto peg = DropPeg(20, 0, 2002);
    std::unique_ptr<AS_PegLevelObj> clone(new AS_PegLevelObj(peg.get(), DopeSheetLevelId(2003)));
    PegCells cells(*source, 0, 5);
    // Both drops share this list, through which the second can tell that the common motion is
    // already done. The duration therefore ends at 20 + 5 = 25 and not at 30.
    DB_RegisterObjList done;
    DD_DropMode insert;
    cells.DropOn(*peg, 10, insert, done);
    cells.DropOn(*clone, 10, insert, done);
    EXPECT_EQ(peg->GetPegDuration(), 25);
    EXPECT_EQ(clone->GetCommon(), peg->GetCommon());
}

TEST(PegDrop, a_motion_never_read_from_a_record_or_an_empty_range_changes_nothing)
{
    // DropProperties is not called here, so DropSequence has no motion to take. It still reports
    // success, and the streamed bytes prove that no setting moved.
    auto peg = DropPeg(20, 3);
    const std::vector<unsigned char> before = AS_StreamBytes(*peg);
    DD_DragOffset offset(0);
    DD_SharedCellsBankList banks;
    DB_RegisterObjList done;
    EXPECT_TRUE(peg->DropSequence(5, 5, offset, DD_DropMode(), banks, done, false, kPegDropScene));
    EXPECT_EQ(AS_StreamBytes(*peg), before);

    // Cells after the end of the dragged motion hold no key.
    auto source = DropPeg(5, 0);
    // The source ends at frame 4 and the drag starts at 8, so the range is empty even though a
    // record was read.
    PegCells(*source, 8, 3).DropOn(*peg, 5, Overwrite());
    EXPECT_EQ(peg->GetPegDuration(), 20);
    EXPECT_EQ(peg->GetStartFrame(), 3);
}

TEST(PegDrop, cells_taken_for_a_commands_undo_restore_the_peg_byte_for_byte)
{
    auto peg = DropPeg(12, 5);
    SetRisingRotation(*peg);
    peg->SetPegStaticRotation(15);
    peg->SetOffsetEW(2.5);
    peg->SetLoopFlag(true);
    peg->SetLoopValue(3);
    peg->GetCommon()->SetRotationOrientedToPath(true);
    const std::vector<unsigned char> before = AS_StreamBytes(*peg);
    // Taken before any change, over the whole peg from 5 to 16. The mode marks the cells for undo,
    // which makes their drop a restore instead of an insert.
    PegCells undo(*peg, 5, 12, DD_DragMode(true));

    auto other = DropPeg(6, 0, 2004);
    other->SetPegStaticScaleNS(3);
    PegCells(*other, 0, 6).DropOn(*peg, 8);
    peg->SetStartFrame(40);
    peg->SetOffsetEW(-1);
    // Without a real difference at this point the comparison after the undo would prove nothing.
    ASSERT_NE(AS_StreamBytes(*peg), before);

    // The mode is the default insert, yet the duration returns to 12, and the start and offset
    // changed outside the drop come back as well.
    undo.DropOn(*peg, 5, DD_DropMode());
    EXPECT_EQ(AS_StreamBytes(*peg), before);
    EXPECT_EQ(peg->GetStartFrame(), 5);
    // The dropped copy went into the motion: nothing is left to drop again.
    EXPECT_FALSE(peg->GetCommon()->GetDroppedAttributes().loaded);
}

TEST(PegDrop, the_offset_of_a_dragged_sequence_is_taken_when_the_mode_asks_for_it)
{
    auto source = DropPeg(7, 13);
    auto target = DropPeg(0, 0, 2002);
    DD_DragSequence sequence;
    // The sequence takes the place of the cells' own DD_DragOffset and carries the same 13 - 10 =
    // 3, so the result matches the plain drop, 20 + 3 = 23.
    sequence.SetOffset(new DD_DragOffset(3));
    DD_DropMode mode;
    mode.m_offsetFromSequence = true;
    DB_RegisterObjList done;
    PegCells(*source, 10, 10).DropOn(*target, 20, mode, done, &sequence);
    EXPECT_EQ(target->GetStartFrame(), 23);
}

TEST(PegDrop, without_a_dragged_offset_the_dropped_start_frame_serves_as_the_offset)
{
    // The drag begins at frame 0, so the source's start frame 3 equals its offset in the dragged
    // cells, and the drop at 10 lands on 13.
    auto source = DropPeg(5, 3);
    for (bool apply : {false, true}) {
        auto target = DropPeg(0, 0, 2002);
        PegCells cells(*source, 0, 10);
        CPersistentStore& store = cells.properties->GetStore();
        store.Rewind();
        AS_SkipPayloadHeader(store);
        target->DropProperties(store, apply);
        // No offset is set on this sequence and the mode does not ask for one, which leaves the
        // start frame from the dropped record as the source. It must be found whether or not the
        // record was applied to the target.
        DD_DragSequence noOffset;
        DD_SharedCellsBankList banks;
        DB_RegisterObjList done;
        target->DropSequence(10, 10, noOffset, DD_DropMode(), banks, done, false, kPegDropScene);
        EXPECT_EQ(target->GetStartFrame(), 13) << apply;
        EXPECT_EQ(target->GetPegDuration(), 5) << apply;
    }
}
