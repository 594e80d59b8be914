#include "SR_PartialSegment.h"

#include "SR_MaskLine.h"
#include "SR_PixelFlips.h"
#include "SR_Sampling.h"

#include <algorithm>
#include <cmath>

namespace {

// One piece's flips. Forced inline into the loop over a row's pieces: a
// call costs about as much as walking a short piece.
[[gnu::always_inline]] inline void SR_DrawPartialSegment(SR_PartialSegment const& segment,
                                                         SR_MaskLine& target, int width, int row,
                                                         SR_PartialSegmentInfo const& line,
                                                         SR_Sampling const* sampling)
{
    float const x0 = segment.x0, x1 = segment.x1;
    float const end = std::min(x1, float(width));
    if (!(float(width) > x0 && end >= 0.0f))
        return;
    int const first = static_cast<int>(std::max(x0, 0.0f));
    int last = static_cast<int>(end);
    if (last == width)
        --last;
    target.Touch(first, last);
    // Pixels the sampling holds opaque take nothing: the walk ends at the
    // last pixel still open.
    int open = last;
    while (sampling && open >= first && sampling->IsPixelFull(open))
        --open;
    if (open < first)
        return;
    int const kEnd = std::min(static_cast<int>(end * 16.0f), (open + 1) << 4);
    int k = static_cast<int>(x0 * 16.0f);
    float h = (line.slope * x0 + line.intercept - float(row)) * 16.0f;
    if (k < 0) {
        // Columns left of the canvas change nothing: step over them at once.
        h += line.slope * float(-k);
        k = 0;
    }
    // Pixel by pixel: a pixel's columns are gathered and applied once. A
    // pixel none of whose columns changes is left alone. The flip table
    // is walked a column at a time, not indexed anew for each column (runs
    // of columns with one sample count are too short to pay for themselves).
    float const slope = line.slope;
    auto const& columnBits = SR_PixelFlips::kColumnBits.words;
    while (k < kEnd) {
        int const pixel = k >> 4;
        if (pixel >= width)
            break;
        int const stop = std::min(kEnd, (pixel + 1) << 4);
        SR_PixelFlips flips;
        auto const* column = &columnBits[k & 15];
        for (; k < stop; ++k, h += slope, ++column) {
            // An edge at the row's bottom still takes the lowest sample.
            if (h >= 16.0f)
                h = 15.0f;
            // Counts 1 to 16 flip that many sample rows; 0 and those past
            // 16 (the edge above the row) flip none, through entries of no
            // bits rather than a branch.
            unsigned const n = std::min(static_cast<unsigned>(static_cast<int>(16.0f - h)), 17u);
            flips.AddBits((*column)[n]);
        }
        if (flips.Any())
            flips.ApplyTo(target[pixel]);
    }
}

} // namespace

void SR_PartialSegment::DrawAll(SR_MaskLine& line, int width, int row, SR_PartialSegment const* segments,
                                int count, SR_PartialSegmentInfo const* infos, SR_Sampling const* sampling)
{
    for (int i = 0; i < count; ++i)
        SR_DrawPartialSegment(segments[i], line, width, row, infos[segments[i].info], sampling);
}
