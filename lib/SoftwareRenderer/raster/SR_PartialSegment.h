#pragma once
// The piece of an edge inside one pixel row, from x0 to x1: it changes the
// samples below it, by parity (even-odd fills) or by its direction (winding
// counts).

#include "SR_PartialSegmentInfo.h"

#include <algorithm>

class SR_WideMaskLine;
class SR_WindingLine;

struct SR_PartialSegment
{
    float x0 = 0.0f;
    float x1 = 0.0f;
    int info = 0; // index into the polygon's infos

    // Flips the parity of the samples below the piece.
    void Draw(SR_WideMaskLine& wide, int width, int row, SR_PartialSegmentInfo const& line) const;
    // Adds the edge's direction to the counts of the samples below it.
    void Draw(SR_WindingLine& winding, int width, int row, SR_PartialSegmentInfo const& line) const;

    // The sample columns the piece passes over, left to right:
    // touch(first, last) once for the pixels it reaches, then
    // column(pixel, k, n) for each column k (0 to 15) of a pixel whose sample
    // rows 0 .. n - 1 (n from 1 to 16) lie below it.
    template <class Touch, class Column>
    void Walk(int width, int row, SR_PartialSegmentInfo const& line, Touch&& touch, Column&& column) const
    {
        float const end = std::min(x1, float(width));
        if (!(float(width) > x0 && end >= 0.0f))
            return;
        int const first = static_cast<int>(std::max(x0, 0.0f));
        int last = static_cast<int>(end);
        if (last == width)
            --last;
        touch(first, last);
        int const kEnd = static_cast<int>(end * 16.0f);
        int k = static_cast<int>(x0 * 16.0f);
        float h = (line.slope * x0 + line.intercept - float(row)) * 16.0f;
        if (k < 0) {
            // Columns left of the canvas change nothing: step over them at once.
            h += line.slope * float(-k);
            k = 0;
        }
        int const kLimit = std::min(kEnd, width * 16);
        for (; k < kLimit; ++k, h += line.slope) {
            // An edge at the row's bottom still takes the lowest sample.
            if (h >= 16.0f)
                h = 15.0f;
            int const n = static_cast<int>(16.0f - h);
            if (n > 16 || n <= 0)
                continue;
            column(k >> 4, k & 15, n);
        }
    }
};
