#include "SR_PartialSegment.h"

#include "SR_WideMaskLine.h"
#include "SR_WindingLine.h"

void SR_PartialSegment::Draw(SR_WideMaskLine& wide, int width, int row,
                             SR_PartialSegmentInfo const& line) const
{
    // A pixel none of whose columns changes is left unmarked.
    int pixel = -1;
    std::uint16_t* differences = nullptr;
    Walk(
        width, row, line, [&](int first, int last) { wide.Touch(first, last); },
        [&](int x, int column, int n) {
            if (x != pixel) {
                differences = wide.Mark(x);
                pixel = x;
            }
            differences[n - 1] ^= static_cast<std::uint16_t>(1u << column);
        });
}

void SR_PartialSegment::Draw(SR_WindingLine& winding, int width, int row,
                             SR_PartialSegmentInfo const& line) const
{
    auto const direction = static_cast<std::int8_t>(line.direction);
    int pixel = -1;
    std::int8_t* differences = nullptr;
    Walk(
        width, row, line, [](int, int) {},
        [&](int x, int column, int n) {
            if (x != pixel) {
                differences = winding.Mark(x);
                pixel = x;
            }
            std::int8_t& d = differences[(n - 1) * 16 + column];
            d = static_cast<std::int8_t>(d + direction);
        });
}
