#pragma once
// Conversions of the values the scene commands carry: doubles truncated to
// frames and counts, and frame counts brought into the 16-bit range the
// functions take. Values from panels and files may be anything; none of
// them may overflow.

#include <algorithm>
#include <climits>
#include <cmath>

namespace DC_SceneCommandValues {

// Truncated toward zero; NaN gives 0, values beyond int the nearest int.
inline int Truncated(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

// The nearest int of a wide sum or product of frames.
inline int Frame(long long frame)
{
    return static_cast<int>(std::clamp<long long>(frame, INT_MIN, INT_MAX));
}

// The durations and frames the functions take.
inline short ShortFrame(long long frame)
{
    return static_cast<short>(std::clamp<long long>(frame, SHRT_MIN, SHRT_MAX));
}

} // namespace DC_SceneCommandValues
