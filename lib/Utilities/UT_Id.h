#pragma once
// A 64-bit identifier naming templates, media, palette entries and library
// nodes across files. Ids are only ever compared (as signed 64-bit numbers) and
// streamed as one signed 64-bit integer, so their bit layout may change freely.

#include "UT_String.h"

#include <compare>
#include <cstdint>
#include <functional>

class UT_Id
{
public:
    // The calendar fields a new id is made of (Greenwich Mean Time).
    struct Time
    {
        unsigned month = 1; // 1-12
        unsigned day = 1;   // 1-31
        unsigned hour = 0;  // 0-23
        unsigned minute = 0;
        unsigned second = 0;
        unsigned millisecond = 0;
    };

    // A new unique id (Sg_GiveUniqueID).
    UT_Id();
    // The value sign-extended: UT_Id(-1) has every bit set, UT_Id(0) is the null id.
    UT_Id(int value) : UT_Id(FromInt64(value)) {}

    static UT_Id FromInt64(std::int64_t value)
    {
        return UT_Id(static_cast<std::uint32_t>(value),
                     static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32));
    }
    std::int64_t AsInt64() const
    {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(m_high) << 32) | m_low);
    }
    std::uint32_t GetLow() const { return m_low; }
    std::uint32_t GetHigh() const { return m_high; }

    // Sixteen lower-case hexadecimal digits, high word first.
    UT_String AsString() const;

    // The value of a new id made at the given time with the given counter.
    static std::uint64_t Compose(const Time& time, std::uint32_t counter);

    friend bool operator==(const UT_Id& a, const UT_Id& b)
    {
        return a.m_low == b.m_low && a.m_high == b.m_high;
    }
    friend auto operator<=>(const UT_Id& a, const UT_Id& b) { return a.AsInt64() <=> b.AsInt64(); }

private:
    UT_Id(std::uint32_t low, std::uint32_t high) : m_low(low), m_high(high) {}

    std::uint32_t m_low;
    std::uint32_t m_high;
};

// A new id from the current time and the process-wide counter; the counter
// starts at 0 with every run, so uniqueness across runs rests on the time.
std::uint64_t Sg_GiveUniqueID();

template <> struct std::hash<UT_Id>
{
    std::size_t operator()(const UT_Id& id) const noexcept { return std::hash<std::int64_t>()(id.AsInt64()); }
};
