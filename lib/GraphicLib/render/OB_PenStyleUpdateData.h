#pragma once
// A change of the current pen, as told to the pen-style observers.

#include <cstdint>

struct OB_PenStyleUpdateData
{
    enum Status : std::int32_t {
        kSettingsChanged = 0,
        kTookSelectionSettings = 1,
        kColorChanged = 2,
        kBrushEraserSwitched = 3,
        kSelectionSettingsFollow = 4,
        kRenamed = 5,
    };

    Status m_status = kSettingsChanged;
    // The drawing tools pass the pen to their selection only when it is set.
    bool m_flag = false;
    // 0 a single change, 1 the first, 2 a middle, 3 the last of a series.
    std::int32_t m_phase = 0;
    std::int32_t m_value = 0;
};
