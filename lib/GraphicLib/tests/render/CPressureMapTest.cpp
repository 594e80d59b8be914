/*
 * Checks how pressure samples along a stroke are collected, smoothed and looked up. Samples are
 * appended with their positions, and the first two can change each other as they arrive. Smoothing
 * then changes pressures but not positions, and lookups interpolate between neighbouring samples.
 * A caller making many lookups can pass a hint that remembers the last segment; it may speed up
 * the search but must not change the answer.
 */
#include "CPressureMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<float> Pressures(CPressureMap const& map)
{
    std::vector<float> pressures;
    for (auto const& sample : map.GetSamples())
        pressures.push_back(sample.pressure);
    return pressures;
}

// Places the samples 10 apart from 0, so sample i lies at 10 * i. The expected values below count
// on that spacing.
CPressureMap PressureMapOf(std::vector<float> const& pressures)
{
    CPressureMap map;
    float position = 0.0f;
    for (float p : pressures) {
        map.Append(p, position);
        position += 10.0f;
    }
    return map;
}

// The second sample merges into the first whichever is larger, so the map never gets two samples
// at position 10.
TEST(CPressureMap, appending_at_the_same_position_keeps_the_larger_pressure)
{
    struct Case
    {
        float first, second, kept;
    };
    for (Case const c : {Case{0.5f, 0.8f, 0.8f}, Case{0.9f, 0.3f, 0.9f}}) {
        CPressureMap map;
        map.Append(c.first, 10.0f);
        map.Append(c.second, 10.0f);
        ASSERT_EQ(map.GetSamples().size(), 1u);
        EXPECT_FLOAT_EQ(map.GetSamples()[0].pressure, c.kept);
    }
}

// Only a first pressure of exactly full is replaced, and only by the second sample. In the last
// map the second is full too, so the later 0.2 changes nothing before it.
TEST(CPressureMap, a_first_sample_of_full_pressure_takes_the_lower_second_pressure)
{
    CPressureMap full;
    full.Append(1.0f, 0.0f);
    full.Append(0.4f, 3.0f);
    EXPECT_EQ(Pressures(full), (std::vector<float>{0.4f, 0.4f}));
    CPressureMap partial;
    partial.Append(0.7f, 0.0f);
    partial.Append(0.4f, 3.0f);
    EXPECT_EQ(Pressures(partial), (std::vector<float>{0.7f, 0.4f}));
    CPressureMap later = PressureMapOf({1.0f, 1.0f, 0.2f});
    EXPECT_EQ(Pressures(later), (std::vector<float>{1.0f, 1.0f, 0.2f}));
}

// The arguments are the passes and the neighbours taken on each side. The first sample takes the
// second's value once, giving 0.5, 0.5, 0.8; beyond the ends the end value repeats. So the last is
// (0.5 + 0.8 + 0.8) / 3 = 0.7, from the values before the pass.
TEST(CPressureMap, smoothing_averages_neighbours_with_the_first_taking_the_second)
{
    CPressureMap map = PressureMapOf({0.2f, 0.5f, 0.8f});
    map.Smooth(1, 1);
    std::vector<float> const smoothed = Pressures(map);
    ASSERT_EQ(smoothed.size(), 3u);
    EXPECT_FLOAT_EQ(smoothed[0], 0.5f);
    EXPECT_FLOAT_EQ(smoothed[1], 0.6f);
    EXPECT_FLOAT_EQ(smoothed[2], 0.7f);
    EXPECT_FLOAT_EQ(map.GetSamples()[2].position, 20.0f);

    CPressureMap twice = PressureMapOf({0.2f, 0.5f, 0.8f});
    twice.Smooth(2, 1);
    // The second pass averages 0.5, 0.6, 0.7 from the first and does not copy the second sample
    // again, which would give more than this.
    EXPECT_FLOAT_EQ(Pressures(twice)[0], (0.5f + 0.5f + 0.6f) / 3.0f);

    // With no passes the copy to the first sample still happens.
    CPressureMap none = PressureMapOf({0.2f, 0.5f, 0.8f});
    none.Smooth(0, 3);
    EXPECT_EQ(Pressures(none), (std::vector<float>{0.5f, 0.5f, 0.8f}));
}

TEST(CPressureMap, smoothing_one_sample_of_no_pressure_gives_full_pressure)
{
    CPressureMap map;
    map.Append(0.0f, 0.0f);
    map.Smooth(3, 2);
    EXPECT_EQ(Pressures(map), (std::vector<float>{1.0f}));
    CPressureMap empty;
    empty.Smooth(3, 2);
    EXPECT_TRUE(empty.GetSamples().empty());
}

TEST(CPressureMap, lookups_interpolate_and_hold_the_ends)
{
    CPressureMap map;
    map.Append(0.2f, 0.0f);
    map.Append(0.6f, 10.0f);
    map.Append(0.6f, 20.0f);
    map.Append(1.0f, 30.0f);
    struct Case
    {
        float position, pressure;
    };
    for (Case const c : {Case{-5.0f, 0.2f}, Case{0.0f, 0.2f}, Case{5.0f, 0.4f}, Case{15.0f, 0.6f},
                         Case{25.0f, 0.8f}, Case{30.0f, 1.0f}, Case{99.0f, 1.0f}})
        EXPECT_FLOAT_EQ(map.GetPressureAt(c.position), c.pressure) << c.position;
}

// The hint becomes the index of the sample that starts the segment: 12 lies between samples 1 and
// 2, so 0.2 + 0.2 * 0.1 = 0.22 and the hint is 1. A hint that is too far on, or outside the map,
// still leads to the right segment. A position before the first sample leaves it alone.
TEST(CPressureMap, the_hint_follows_lookups_in_order_and_a_stale_hint_still_finds_the_segment)
{
    CPressureMap map = PressureMapOf({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
    int hint = -1;
    EXPECT_FLOAT_EQ(map.GetPressureAt(12.0f, hint), 0.22f);
    EXPECT_EQ(hint, 1);
    EXPECT_FLOAT_EQ(map.GetPressureAt(25.0f, hint), 0.35f);
    EXPECT_EQ(hint, 2);
    hint = 4;
    EXPECT_FLOAT_EQ(map.GetPressureAt(5.0f, hint), 0.15f);
    EXPECT_EQ(hint, 0);
    hint = 1000;
    EXPECT_FLOAT_EQ(map.GetPressureAt(45.0f, hint), 0.55f);
    EXPECT_EQ(hint, 4);
    hint = 2;
    EXPECT_FLOAT_EQ(map.GetPressureAt(-1.0f, hint), 0.1f);
    EXPECT_EQ(hint, 2);
}

TEST(CPressureMap, one_sample_answers_every_lookup_and_an_empty_map_answers_full_pressure)
{
    CPressureMap one;
    one.Append(0.3f, 4.0f);
    for (float position : {-1.0f, 0.0f, 4.0f, 100.0f})
        EXPECT_FLOAT_EQ(one.GetPressureAt(position), 0.3f);
    // With no samples the hint of 3 points at nothing, and the lookup must answer without using
    // it.
    CPressureMap empty;
    int hint = 3;
    EXPECT_FLOAT_EQ(empty.GetPressureAt(5.0f, hint), 1.0f);
    EXPECT_FLOAT_EQ(empty.GetPressureAt(-5.0f), 1.0f);
}

} // namespace
