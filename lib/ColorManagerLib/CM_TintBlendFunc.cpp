/*
 * Mixes a tint into a colour channel by channel, alpha included, and hands that mix to
 * CM_TintMarkers as the rule for each marker.
 */
#include "CM_TintBlendFunc.h"

#include "CM_TintMarkers.h"

#include <algorithm>

namespace {

// Truncates to a whole number; negatives and NaN give 0, and the cap keeps the conversion in
// range.
unsigned int Part(float value)
{
    return value > 0.0f ? static_cast<unsigned int>(std::min(value, 65535.0f)) : 0u;
}

unsigned char BlendChannel(unsigned char tint, unsigned char source, int percentage)
{
    // Each share is truncated on its own, so a mix can fall one short: tint 255 and source 255 at
    // 50 percent give 127 + 127 = 254.
    const unsigned int t = Part(static_cast<float>(tint) * static_cast<float>(percentage) / 100.0f);
    const unsigned int s = Part(static_cast<float>(source) * static_cast<float>(100 - percentage) / 100.0f);
    return static_cast<unsigned char>(std::min(255u, t + s));
}

} // namespace

CM_Rgba CM_TintBlendFunc::Blend(const CM_Rgba& source) const
{
    return CM_Rgba(
        BlendChannel(m_tint.r, source.r, m_percentage), BlendChannel(m_tint.g, source.g, m_percentage),
        BlendChannel(m_tint.b, source.b, m_percentage), BlendChannel(m_tint.a, source.a, m_percentage));
}

void CM_TintBlendFunc::operator()(const CM_StylizedColor& source, const CM_StylizedColor& destination) const
{
    CM_TintMarkers(source, destination, m_final, [this](const CM_Rgba& colour) { return Blend(colour); });
}
