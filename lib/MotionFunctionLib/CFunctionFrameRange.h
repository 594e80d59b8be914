#pragma once
// Whether a range of frames copied from sourceStart to destinationStart keeps
// every frame it touches, and the shift between them, within int.

#include <climits>

inline bool FunctionRangeFitsFrames(int sourceStart, int count, int destinationStart)
{
    const long long shift = (long long)destinationStart - sourceStart;
    return shift >= INT_MIN && shift <= INT_MAX && (long long)sourceStart + count <= INT_MAX &&
           (long long)destinationStart + count <= INT_MAX;
}
