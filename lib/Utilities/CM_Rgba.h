#pragma once
// An 8-bit colour: red, green, blue, alpha in this order. A plain value type
// low in the library order so that every library can hand colours around;
// the palette classes build on it.

#include <cstdint>

class CM_Rgba
{
public:
    CM_Rgba() = default;
    CM_Rgba(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    friend bool operator==(const CM_Rgba&, const CM_Rgba&) = default;

    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};
