/*
 * Pins down how frame cells are numbered, labelled and coloured under plain frames, feet and
 * frames, and a value outside the enumeration. Cells count from zero while labels count from one,
 * so cell 15 is frame 16. The tests all work on one shared instance, whose numbering system
 * outlasts a single test.
 */
#include "UT_TimeUnits.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class UT_TimeUnitsTest : public ::testing::Test
{
protected:
    // Puts the shared instance back to frames after each test; otherwise the test of the default
    // would depend on the order of running.
    ~UT_TimeUnitsTest() override { units.SetNumberingSystem(UT_TimeUnits::eFrames); }
    UT_TimeUnits& units = UT_TimeUnits::GetInstance();
};

TEST_F(UT_TimeUnitsTest, frames_are_the_default_and_label_every_tenth_cell)
{
    EXPECT_EQ(units.GetNumberingSystem(), UT_TimeUnits::eFrames);
    EXPECT_EQ(units.GetLabelDelta(), 10);
    EXPECT_EQ(units.GetFrameLabel(0), "1");
    EXPECT_EQ(units.GetFrameLabel(15), "16");
    EXPECT_TRUE(units.ShouldLabelCell(9));
    EXPECT_FALSE(units.ShouldLabelCell(10));
    EXPECT_EQ(units.GetCellColorIndex(19), 1);
    EXPECT_EQ(units.GetCellColorIndex(20), 0);
}

TEST_F(UT_TimeUnitsTest, feet_and_frames_count_sixteen_frames_a_foot)
{
    units.SetNumberingSystem(UT_TimeUnits::eFeetAndFrames);
    EXPECT_EQ(units.GetLabelDelta(), 16);
    EXPECT_EQ(units.GetFrameLabel(0), "0:1");
    EXPECT_EQ(units.GetFrameLabel(15), "1:0");
    // Cell 40 is frame 41, which is 2 x 16 + 9.
    EXPECT_EQ(units.GetFrameLabel(40), "2:9");
    EXPECT_TRUE(units.ShouldLabelCell(31));
    EXPECT_FALSE(units.ShouldLabelCell(9));
    // Alternating bands of eight cells.
    const int expected[] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int cell = 0; cell < 17; ++cell)
        EXPECT_EQ(units.GetCellColorIndex(cell), expected[cell]) << cell;
}

TEST_F(UT_TimeUnitsTest, an_unknown_system_numbers_like_frames_and_labels_nothing)
{
    units.SetNumberingSystem(static_cast<UT_TimeUnits::eTimeUnits>(5));
    EXPECT_EQ(units.GetLabelDelta(), 10);
    EXPECT_FALSE(units.ShouldLabelCell(9));
    EXPECT_EQ(units.GetFrameLabel(9), "10");
    EXPECT_EQ(units.GetCellColorIndex(9), 0);
}

TEST_F(UT_TimeUnitsTest, labels_fit_their_buffer_at_the_extremes)
{
    units.SetNumberingSystem(UT_TimeUnits::eFeetAndFrames);
    char buffer[UT_TimeUnits::kLabelBufferSize];
    units.GetFrameLabel(INT_MAX, buffer);
    // INT_MAX + 1 is 2147483648, or 134217728 x 16, so adding one must not overflow an int.
    EXPECT_STREQ(buffer, "134217728:0");
    units.GetFrameLabel(INT_MIN, buffer);
    EXPECT_STREQ(buffer, "-134217727:-15");
    char tiny[4] = "xyz";
    units.GetFrameLabel(100, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "6:5");
    units.GetFrameLabel(1000, tiny, sizeof tiny);
    // Frame 1001 would read "62:9", but four bytes hold three characters and the terminator.
    EXPECT_STREQ(tiny, "62:");
}

} // namespace
