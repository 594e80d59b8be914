#include "TL_TimelineMapper.h"

#include <climits>
#include <cstdint>

namespace {

// Results outside the 32-bit range are held at its ends instead of wrapping.
int TL_ClampToInt(int64_t value)
{
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

} // namespace

int TL_TimelineMapper::GetMappedIndex(int frame) const
{
    return frame / m_framesPerCell;
}

int TL_TimelineMapper::GetMappedIndexCeil(int frame) const
{
    return TL_ClampToInt((int64_t{frame} + m_framesPerCell - 1) / m_framesPerCell);
}

int TL_TimelineMapper::GetReverseMappedIndex(int cell) const
{
    return TL_ClampToInt(int64_t{cell} * m_framesPerCell);
}

int TL_TimelineMapper::GetMappedFrame(int cell) const
{
    return TL_ClampToInt((int64_t{cell} + 1) * m_framesPerCell - 1);
}

void TL_TimelineMapper::SetFramesPerCell(int n)
{
    // Zero or fewer frames a cell would divide by zero; a cell holds one at least.
    m_framesPerCell = n < 1 ? 1 : n;
}
