#pragma once
// The patterns of dithered transparency: 256 levels of 16 rows of 16 bits,
// level L having exactly L bits set in a scattered pattern, and 256 orders
// of the 16 rows, so that successive translucent layers use differently
// ordered rows of the same density.

#include <cstdint>

class SR_DitherMasks
{
public:
    static std::uint16_t const* Level(int level);
    static std::uint8_t const* Order(int order);
    // Advances the process-wide order counter (modulo 256) and returns it.
    static int GetNewOrder();
    static void ResetOrder();
};
