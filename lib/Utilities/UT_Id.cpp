/*
 * Makes new ids by packing the current GMT time above a 20-bit counter. The month sits in the
 * highest used bits and the top eight bits stay zero, so a new id is positive as a signed number.
 */
#include "UT_Id.h"

#include "UT_FormatMessage.h"

#include <chrono>

namespace {

// Bit positions of a new id. The hour has five bits so that hours 16-23 stay
// out of the day field.
constexpr int kCounterBits = 20;
constexpr int kMillisecondShift = 20;
constexpr int kSecondShift = 30;
constexpr int kMinuteShift = 36;
constexpr int kHourShift = 42;
constexpr int kDayShift = 47;
constexpr int kMonthShift = 52;

// Tells apart ids made within one millisecond; only its low 20 bits enter an id, so they repeat
// after 1048576 ids.
std::uint32_t g_idCounter = 0;

UT_Id::Time CurrentGmt()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Date and time of day come from the same reading, so passing midnight cannot mix two days.
    const auto today = floor<days>(now);
    const year_month_day date(today);
    const hh_mm_ss<milliseconds> clock(floor<milliseconds>(now - today));
    UT_Id::Time t;
    t.month = static_cast<unsigned>(date.month());
    t.day = static_cast<unsigned>(date.day());
    t.hour = static_cast<unsigned>(clock.hours().count());
    t.minute = static_cast<unsigned>(clock.minutes().count());
    t.second = static_cast<unsigned>(clock.seconds().count());
    t.millisecond = static_cast<unsigned>(clock.subseconds().count());
    return t;
}

} // namespace

UT_Id::UT_Id() : UT_Id(FromInt64(static_cast<std::int64_t>(Sg_GiveUniqueID()))) {}

UT_String UT_Id::AsString() const
{
    return UT_FormatMessage("%08x%08x", m_high, m_low);
}

std::uint64_t UT_Id::Compose(const Time& time, std::uint32_t counter)
{
    // The mask keeps an oversized value out of the neighbouring fields. March 5 at midnight with
    // counter 0 gives 0032800000000000 in hexadecimal.
    const auto field = [](unsigned value, unsigned mask, int shift) {
        return static_cast<std::uint64_t>(value & mask) << shift;
    };
    return field(time.month, 0xF, kMonthShift) | field(time.day, 0x1F, kDayShift) |
           field(time.hour, 0x1F, kHourShift) | field(time.minute, 0x3F, kMinuteShift) |
           field(time.second, 0x3F, kSecondShift) | field(time.millisecond, 0x3FF, kMillisecondShift) |
           field(counter, (1u << kCounterBits) - 1, 0);
}

std::uint64_t Sg_GiveUniqueID()
{
    return UT_Id::Compose(CurrentGmt(), g_idCounter++);
}
