/*
 * Frees the infos a list holds and turns an entry's float colour values into the 16-bit integers
 * of a flaColorXForm.
 */
#include "FL_Info.h"

#include <algorithm>
#include <cmath>

namespace {

// The clamp comes before the cast, since casting a double outside the short range is undefined:
// 51200.0 gives 32767 and -12.7 gives -12.
short ToShort(double value)
{
    double const truncated = std::trunc(value);
    // NaN is the one value unequal to itself; it becomes 0, as the clamp would not catch it.
    if (!(truncated == truncated))
        return 0;
    return static_cast<short>(std::clamp(truncated, -32768.0, 32767.0));
}

} // namespace

void FL_Info::LevelList::DeleteAllInfoPtrs()
{
    for (auto& [level, info] : *this) {
        // clear() alone would drop the raw pointers without freeing them.
        delete info;
        info = nullptr;
    }
    clear();
}

FL_Info::FL_Info(std::array<float, 4> const& offsets, std::array<float, 4> const& multipliers,
                 VS_Matrix const& matrix, CM_PaletteList const* palettes, AS_DopeSheetId const& scene,
                 int frame, int maskCount, LevelList* children)
    : m_children(children), m_matrix(matrix), m_offsets(offsets), m_multipliers(multipliers),
      m_maskCount(maskCount), m_palettes(palettes), m_scene(scene), m_frame(frame)
{
}

flaColorXForm FL_Info::GetFlaColorTransform() const
{
    return flaColorXForm(ToShort(m_multipliers[0] * 256.0), ToShort(m_multipliers[1] * 256.0),
                         ToShort(m_multipliers[2] * 256.0), ToShort(m_multipliers[3] * 256.0),
                         ToShort(m_offsets[0]), ToShort(m_offsets[1]), ToShort(m_offsets[2]),
                         ToShort(m_offsets[3]));
}
