/*
 * Turns cell indexes into ruler labels and marks under the numbering system held by the one shared
 * instance. Labels and their spacing go by the frame number, cell + 1.
 */
#include "UT_TimeUnits.h"

#include <cstdio>

namespace {

constexpr int kFramesPerFoot = 16;
constexpr int kFrameLabelDelta = 10;

// Frame numbers of the cells, in 64 bits so that the last cell does not overflow.
long long FrameOf(int cell)
{
    return static_cast<long long>(cell) + 1;
}

} // namespace

UT_TimeUnits& UT_TimeUnits::GetInstance()
{
    static UT_TimeUnits instance;
    return instance;
}

int UT_TimeUnits::GetLabelDelta() const
{
    return m_system == eFeetAndFrames ? kFramesPerFoot : kFrameLabelDelta;
}

bool UT_TimeUnits::ShouldLabelCell(int cell) const
{
    switch (m_system) {
    case eFrames:
        return FrameOf(cell) % kFrameLabelDelta == 0;
    case eFeetAndFrames:
        return FrameOf(cell) % kFramesPerFoot == 0;
    }
    return false;
}

void UT_TimeUnits::GetFrameLabel(int cell, char* buffer, std::size_t size) const
{
    if (!buffer || size == 0)
        return;
    const long long frame = FrameOf(cell);
    // Frame 40 (cell 39) reads 2:8, and frame 16 reads 1:0.
    if (m_system == eFeetAndFrames)
        std::snprintf(buffer, size, "%lld:%lld", frame / kFramesPerFoot, frame % kFramesPerFoot);
    else
        std::snprintf(buffer, size, "%lld", frame);
}

std::string UT_TimeUnits::GetFrameLabel(int cell) const
{
    char buffer[kLabelBufferSize];
    GetFrameLabel(cell, buffer, sizeof buffer);
    return buffer;
}

int UT_TimeUnits::GetCellColorIndex(int cell) const
{
    switch (m_system) {
    case eFrames:
        return FrameOf(cell) % kFrameLabelDelta == 0 ? 1 : 0;
    case eFeetAndFrames:
        // Goes by the cell index, not the frame: cells 0 to 7 give 1, 8 to 15 give 0, and 16
        // starts over, so each foot has a marked and an unmarked half.
        return (cell / 8) % 2 == 0 ? 1 : 0;
    }
    return 0;
}
