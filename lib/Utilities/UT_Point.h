#pragma once
// An integer point of the device (view pixels).

#include <cstdint>

class UT_Point
{
public:
    UT_Point() = default;
    UT_Point(int x_, int y_) : x(x_), y(y_) {}

    friend bool operator==(const UT_Point&, const UT_Point&) = default;

    std::int32_t x = 0;
    std::int32_t y = 0;
};
