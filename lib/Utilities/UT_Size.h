#pragma once
// An integer size of the device (view pixels).

#include <cstdint>

class UT_Size
{
public:
    UT_Size() = default;
    UT_Size(int w_, int h_) : w(w_), h(h_) {}

    friend bool operator==(const UT_Size&, const UT_Size&) = default;

    std::int32_t w = 0;
    std::int32_t h = 0;
};
