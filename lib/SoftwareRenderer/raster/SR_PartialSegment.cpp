#include "SR_PartialSegment.h"

#include "SR_WideMaskLine.h"
#include "SR_WindingLine.h"

void SR_PartialSegment::Draw(SR_WideMaskLine& wide, int width, int row,
                             SR_PartialSegmentInfo const& line) const
{
    // A pixel's column flips are gathered and applied once; a pixel none of
    // whose columns changes is left unmarked.
    int pixel = -1;
    SR_WideMaskLine::PixelFlips flips;
    Walk(
        width, row, line, [&](int first, int last) { wide.Touch(first, last); },
        [&](int x, int column, int n) {
            if (x != pixel) {
                if (flips.Any())
                    wide.Flip(pixel, flips);
                flips = SR_WideMaskLine::PixelFlips();
                pixel = x;
            }
            flips.Add(column, n);
        });
    if (flips.Any())
        wide.Flip(pixel, flips);
}

void SR_PartialSegment::Draw(SR_WindingLine& winding, int width, int row,
                             SR_PartialSegmentInfo const& line) const
{
    int const direction = line.direction;
    Walk(
        width, row, line, [](int, int) {},
        [&](int x, int column, int n) { winding.Add(x, column, n, direction); });
}
