#pragma once
// Comparing the masks of scan conversion sample by sample.

#include "SR_MaskLine.h"
#include "SR_SamplingMask.h"

namespace srtest {

// Whether two masks hold the same samples.
inline bool SameSamples(SR_SamplingMask const& a, SR_SamplingMask const& b)
{
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            if (a.Bit(row, column) != b.Bit(row, column))
                return false;
    return true;
}

// The mask of pixel x, empty where the line was never touched.
inline SR_SamplingMask MaskAt(SR_MaskLine const& line, int x)
{
    return x >= line.GetLeft() && x <= line.GetRight() ? line[x] : SR_SamplingMask();
}

} // namespace srtest
