#pragma once
// Small enumerations shared by the geometry and the vector model.

#include <cstdint>

struct GR_Constants
{
    // Whether an end point or a side belongs to a segment, curve or box. Only 1
    // means closed; every other value is treated as open.
    enum Boundary : std::uint32_t { Open = 0, Closed = 1 };

    // Fill rule of inside tests: the parity rule or the non-zero winding rule.
    enum FillType : std::uint32_t { EvenOdd = 0, NonZero = 1 };

    static bool IsClosed(Boundary b) { return b == Closed; }
};
