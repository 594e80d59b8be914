// Cells, frame ranges and level selections, with their stream forms.

#include "AS_LevelsSelection.h"
#include "CPersistentStore.h"
#include "CSelection.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"

#include <gtest/gtest.h>

namespace {

// Checks the value types that describe selected cells, frame ranges and sets of levels, first in
// memory and then through a persistent store. A frame range is built from a start and a count, so
// its last frame is start + count - 1. A level selection holds levels with their ranges and a
// cursor; the Goto calls move that cursor, and GetFrames and GetCurrentLevel read at it. The last
// two tests fix the stream layout and require a failed read to leave the target's level in place.
constexpr AS_COVisIdx::eVisGroup kTimelineGroup = AS_COVisIdx::eTimeline;
constexpr AS_COVisIdx::eVisGroup kDopeSheetGroup = AS_COVisIdx::eDopeSheet;

TEST(Selection, cells_compare_by_frame_and_index_only)
{
    // The same frame and index in two different groups still compare equal, so a test that cares
    // about the group has to check it separately.
    EXPECT_EQ(CSelection(5, AS_COVisIdx(kTimelineGroup, 2)), CSelection(5, AS_COVisIdx(kDopeSheetGroup, 2)));
    EXPECT_NE(CSelection(5, AS_COVisIdx(kTimelineGroup, 2)), CSelection(6, AS_COVisIdx(kTimelineGroup, 2)));
    EXPECT_NE(CSelection(5, AS_COVisIdx(kTimelineGroup, 2)), CSelection(5, AS_COVisIdx(kTimelineGroup, 3)));
}

TEST(Selection, an_empty_range_has_no_first_range_and_ends_before_its_start)
{
    const AS_FramesSelection empty(7, 0);
    EXPECT_EQ(empty.GetFirstRange(), -1);
    // 7 + 0 - 1 = 6, one before the start.
    EXPECT_EQ(empty.GetMaxFrame(), 6);
    EXPECT_EQ(empty.GotoRangeIncludingFrame(7), -1);
    AS_LevelsSelection levels;
    levels.AddLevel(1, AS_FramesSelection(9, 3));
    levels.AddLevel(2, empty);
    // The empty range still pulls the minimum down to its start, 7, but adds nothing to the range:
    // GetRange gives 3, not the 5 frames between 7 and 11.
    EXPECT_EQ(levels.GetMinFrame(), 7);
    EXPECT_EQ(levels.GetMaxFrame(), 11);
    EXPECT_EQ(levels.GetRange(), 3);

    const AS_FramesSelection range(4, 3);
    EXPECT_EQ(range.GetFirstRange(), 4);
    EXPECT_EQ(range.GetNextRange(), -1);
    // The return value is the start of the range that holds the frame, not the frame itself. The
    // range 4, 3 covers 4 to 6, so 7 is already outside.
    EXPECT_EQ(range.GotoRangeIncludingFrame(6), 4);
    EXPECT_EQ(range.GotoRangeIncludingFrame(7), -1);
    EXPECT_NE(range, empty);
}

TEST(Selection, levels_keep_the_order_they_were_added_and_their_first_range)
{
    AS_LevelsSelection levels;
    levels.AddLevel(4, AS_FramesSelection(0, 2));
    levels.AddLevel(1);
    levels.AddLevel(3);
    // Adding level 4 again changes nothing: the count stays at 3 and the frames stay at 0, 2.
    levels.AddLevel(4, AS_FramesSelection(5, 5));
    EXPECT_EQ(levels.GetNumberOfLevels(), 3);
    EXPECT_EQ(levels.GotoFirstLevel(), 4);
    EXPECT_EQ(levels.GetFrames(), AS_FramesSelection(0, 2));
    EXPECT_EQ(levels.GotoNextLevel(), 1);
    EXPECT_EQ(levels.GetNextLevel(1), 3);
    // Level 1 was added right after 4, yet the answer is -1, since no level number is above 4.
    // Asking this way does not move the cursor either, so the GotoNextLevel further down continues
    // from level 1 to 3.
    EXPECT_EQ(levels.GetNextLevel(4), -1);
    EXPECT_EQ(levels.GetMinLevel(), 1);
    EXPECT_EQ(levels.GetMaxLevel(), 4);
    EXPECT_EQ(levels.GotoNextLevel(), 3);
    EXPECT_EQ(levels.GotoNextLevel(), -1);
}

TEST(Selection, removing_the_current_last_entry_makes_the_one_before_current)
{
    AS_LevelsSelection levels;
    for (int level : {4, 1, 3})
        levels.AddLevel(level);
    ASSERT_TRUE(levels.GotoLevel(3));
    levels.RemoveLevel(3);
    EXPECT_EQ(levels.GetCurrentLevel(), 1);
    levels.GotoFirstLevel();
    // Here the removed entry is not the last, so the entry after it becomes current; above,
    // removing the last one stepped back.
    levels.RemoveLevel(4);
    EXPECT_EQ(levels.GetCurrentLevel(), 1);
}

TEST(Selection, a_cursor_past_the_entries_reads_an_empty_range)
{
    AS_LevelsSelection levels;
    levels.AddLevel(2, AS_FramesSelection(3, 4));
    // A failed GotoLevel leaves the cursor on no entry, not on the previous one, and GetFrames
    // then returns a default range.
    EXPECT_FALSE(levels.GotoLevel(9));
    EXPECT_EQ(levels.GetFrames(), AS_FramesSelection());
}

TEST(Selection, cells_and_levels_read_back_as_written)
{
    AS_LevelsSelection levels;
    levels.AddLevel(4, AS_FramesSelection(2, 5));
    levels.AddLevel(1, AS_FramesSelection(0, 1));
    levels.GotoLevel(1);
    const CSelection cell(12, AS_COVisIdx(kDopeSheetGroup, 3));

    DB_MemFile memory;
    CPersistentStore out(memory, true);
    out << cell << levels;
    // Cell: frame, index, group; levels: 2 + 2 ints, 2 + 2 x 2 ints, cursor.
    EXPECT_EQ(memory.GetLength(), 12u + 12u + 20u + 4u);

    CPersistentStore in(memory, true);
    CSelection cellBack;
    AS_LevelsSelection levelsBack;
    // Reading must replace what the target held; a level 7 left over would break the comparison
    // below.
    levelsBack.AddLevel(7);
    in >> cellBack >> levelsBack;
    EXPECT_EQ(cellBack, cell);
    // Needed because cell equality ignores the group.
    EXPECT_EQ(cellBack.group, kDopeSheetGroup);
    EXPECT_EQ(levelsBack, levels);
    EXPECT_EQ(levelsBack.GetCurrentLevel(), 1);
}

TEST(Selection, damaged_selections_are_refused)
{
    struct Case
    {
        const char* what;
        std::vector<int> ints;
    };
    // Each row is a raw stream: level count, level numbers, range count, two ints per range,
    // cursor. The first row announces two levels but one range; the third has one entry and a
    // cursor of 2.
    const Case cases[] = {
        {"levels without their ranges", {2, 1, 2, 1, 0, 1, -1}},
        {"a level named twice", {2, 5, 5, 2, 0, 1, 0, 1, -1}},
        {"a cursor beyond the entries", {1, 5, 1, 0, 1, 2}},
        {"a count larger than the data", {1000000, 1}},
    };
    for (const Case& c : cases) {
        DB_MemFile memory;
        CPersistentStore out(memory, true);
        for (int value : c.ints)
            out << value;
        CPersistentStore in(memory, true);
        AS_LevelsSelection levels;
        levels.AddLevel(3);
        EXPECT_THROW(in >> levels, DB_Exception) << c.what;
        // Level 3 was there before the read, so finding it afterwards shows that the failed read
        // did not clear the selection.
        EXPECT_TRUE(levels.IsLevelIncluded(3)) << c.what;
    }
    DB_MemFile memory;
    CPersistentStore out(memory, true);
    // Frame 1, index 2, group 7: the group value is what makes this cell unreadable.
    out << 1 << 2 << 7;
    CPersistentStore in(memory, true);
    CSelection cell;
    EXPECT_THROW(in >> cell, DB_Exception);
}

} // namespace
