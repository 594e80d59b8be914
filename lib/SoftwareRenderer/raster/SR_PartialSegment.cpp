#include "SR_PartialSegment.h"

#include "SR_WideMaskLine.h"

#include <algorithm>
#include <cmath>

void SR_PartialSegment::Draw(SR_WideMaskLine& wide, int width, int row,
                             SR_PartialSegmentInfo const& line) const
{
    float const end = std::min(x1, float(width));
    if (!(float(width) > x0 && end >= 0.0f))
        return;
    int const first = static_cast<int>(std::max(x0, 0.0f));
    int last = static_cast<int>(end);
    if (last == width)
        --last;
    wide.Touch(first, last);
    int const kEnd = static_cast<int>(end * 16.0f);
    int k = static_cast<int>(x0 * 16.0f);
    float h = (line.slope * x0 + line.intercept - float(row)) * 16.0f;
    if (k < 0) {
        // Columns left of the canvas change nothing: step over them at once.
        h += line.slope * float(-k);
        k = 0;
    }
    for (; k < kEnd; ++k, h += line.slope) {
        // An edge at the row's bottom still takes the lowest sample.
        if (h >= 16.0f)
            h = 15.0f;
        int const n = static_cast<int>(16.0f - h);
        if (n > 16)
            continue;
        int const pixel = k >> 4;
        if (n > 0 && pixel < width)
            wide.FlipColumn(pixel, k & 15, n);
    }
}
