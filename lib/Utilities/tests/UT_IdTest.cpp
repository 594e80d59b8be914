/*
 * Tests how a 64-bit id is packed from a date, a time and a counter, and how ids print, compare
 * and extend small integers. Compose is given fixed times, so its fields can be checked exactly;
 * ids from Sg_GiveUniqueID are compared with each other or with the clock.
 */
#include "UT_Id.h"
#include "CM_ColorId_t.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>

namespace {

unsigned Field(std::uint64_t id, int shift, int bits)
{
    // Moves the field down to bit 0 and masks it: 5 bits give the mask 31.
    return static_cast<unsigned>((id >> shift) & ((1ull << bits) - 1));
}

TEST(UT_Id, the_fields_of_a_new_id_sit_in_their_own_bits)
{
    // 2 March, 17:05:09.250, fourth id of the run.
    const std::uint64_t id = UT_Id::Compose({3, 2, 17, 5, 9, 250}, 3);
    EXPECT_EQ(Field(id, 0, 20), 3u);
    EXPECT_EQ(Field(id, 20, 10), 250u);
    EXPECT_EQ(Field(id, 30, 6), 9u);
    EXPECT_EQ(Field(id, 36, 6), 5u);
    EXPECT_EQ(Field(id, 42, 5), 17u); // the hour's fifth bit stays out of the day
    EXPECT_EQ(Field(id, 47, 5), 2u);
    EXPECT_EQ(Field(id, 52, 4), 3u);
    // The fields take 20 + 10 + 6 + 6 + 5 + 5 + 4 = 56 bits, so the top byte stays zero.
    EXPECT_EQ(id >> 56, 0u);
}

TEST(UT_Id, late_hours_do_not_collide_with_the_next_day)
{
    // With a four-bit hour, 2 March 17:00 and 3 March 01:00 gave the same bits.
    const UT_Id::Time evening{3, 2, 17, 0, 0, 0};
    // Hour 17 is 16 + 1; its 16 would fall on the day's lowest bit and turn day 2 into day 3 at
    // hour 1.
    const UT_Id::Time nightAfter{3, 3, 1, 0, 0, 0};
    EXPECT_NE(UT_Id::Compose(evening, 0), UT_Id::Compose(nightAfter, 0));
    for (unsigned hour = 0; hour < 24; ++hour)
        EXPECT_EQ(Field(UT_Id::Compose({12, 31, hour, 59, 59, 999}, 0), 47, 5), 31u) << hour;
}

TEST(UT_Id, the_counter_keeps_only_its_low_twenty_bits)
{
    // The counter is 2^20 + 5; its bit 20 would spill into the milliseconds if it were not cut
    // off.
    const std::uint64_t id = UT_Id::Compose({1, 1, 0, 0, 0, 0}, 0x00100005);
    EXPECT_EQ(Field(id, 0, 20), 5u);
    EXPECT_EQ(Field(id, 20, 10), 0u);
}

TEST(UT_Id, ids_made_one_after_another_differ_in_the_counter)
{
    const std::uint64_t first = Sg_GiveUniqueID();
    const std::uint64_t second = Sg_GiveUniqueID();
    // The mask allows for the counter wrapping from 0xFFFFF to 0 between the two calls.
    EXPECT_EQ(Field(second, 0, 20), (Field(first, 0, 20) + 1) & 0xFFFFF);
    EXPECT_NE(UT_Id(), UT_Id());
}

TEST(UT_Id, a_new_id_carries_the_current_greenwich_date)
{
    const std::time_t before = std::time(nullptr);
    const std::uint64_t id = Sg_GiveUniqueID();
    // The clock is read on both sides because the minute may change in between; the id must then
    // match one of the readings.
    const std::time_t after = std::time(nullptr);
    const auto matches = [&](std::time_t when) {
        std::tm gmt{};
        gmtime_r(&when, &gmt);
        // tm_mon counts months from 0, the id from 1.
        return Field(id, 52, 4) == unsigned(gmt.tm_mon + 1) && Field(id, 47, 5) == unsigned(gmt.tm_mday) &&
               Field(id, 42, 5) == unsigned(gmt.tm_hour) && Field(id, 36, 6) == unsigned(gmt.tm_min);
    };
    EXPECT_TRUE(matches(before) || matches(after));
}

TEST(UT_Id, small_integers_are_sign_extended)
{
    const UT_Id none(-1);
    EXPECT_EQ(none.GetLow(), 0xFFFFFFFFu);
    EXPECT_EQ(none.GetHigh(), 0xFFFFFFFFu);
    // Without sign extension this would read 00000000ffffffff.
    EXPECT_EQ(none.AsString().utf8(), "ffffffffffffffff");
    EXPECT_EQ(none.AsInt64(), -1);
    EXPECT_EQ(UT_Id(2).AsString().utf8(), "0000000000000002");
    EXPECT_EQ(UT_Id::FromInt64(0x0123456789ABCDEFll).AsString().utf8(), "0123456789abcdef");
}

TEST(UT_Id, ids_order_as_signed_64_bit_numbers)
{
    std::map<CM_ColorId_t, int> byId;
    byId[UT_Id(1)] = 1;
    byId[UT_Id::FromInt64(0x100000000ll)] = 2;
    byId[UT_Id(-1)] = 3;
    byId[UT_Id(0)] = 4;
    std::vector<int> order;
    for (const auto& [id, tag] : byId)
        order.push_back(tag);
    // The keys sort as -1, 0, 1, 2^32. Compared as unsigned, -1 would come last.
    EXPECT_EQ(order, (std::vector<int>{3, 4, 1, 2}));
    EXPECT_EQ(UT_Id::FromInt64(0x100000000ll), UT_Id::FromInt64(0x100000000ll));
    // The low halves are both 0, so only the high half tells these two apart.
    EXPECT_NE(UT_Id::FromInt64(0x100000000ll), UT_Id(0));
}

} // namespace
