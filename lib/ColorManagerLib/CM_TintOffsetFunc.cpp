/*
 * Moves a colour by scaled offsets, either directly on red, green and blue or by way of hue,
 * saturation and value, and lets CM_TintMarkers apply this to the markers. Alpha is offset the
 * same way in both modes. Channels, saturation and value stop at their limits, while hue wraps
 * round.
 */
#include "CM_TintOffsetFunc.h"

#include "CM_TintMarkers.h"
#include "UT_ColorMath.h"

#include <cmath>

namespace {

// trunc, then 0 below 0 and 255 from 256 on.
unsigned char ClampChannel(float value)
{
    // Negated so that NaN also gives 0; values between -1 and 0 pass on and truncate to 0.
    if (!(value > -1.0f))
        return 0;
    if (value >= 256.0f)
        return 255;
    return static_cast<unsigned char>(static_cast<int>(value) < 0 ? 0 : static_cast<int>(value));
}

float ClampUnit(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// The hue moved and wrapped into 0..359 degrees.
float WrapHue(float hue)
{
    // Stops NaN and values beyond the int range before the cast below, which would be undefined
    // for them.
    if (!(std::fabs(hue) < 2147483648.0f))
        return 0.0f;
    // The remainder keeps its sign, hence the added turn: -30.5 becomes -30 and then 330.
    int wrapped = static_cast<int>(hue) % 360;
    if (wrapped < 0)
        wrapped += 360;
    return static_cast<float>(wrapped);
}

} // namespace

CM_Rgba CM_TintOffsetFunc::GetRgbaColor(const CM_Rgba& colour) const
{
    const float amount = m_param.amount;
    // With alphaOffset 40, amount 0.5 and alpha 250 the sum is 270, which clamps to 255.
    const unsigned char alpha = ClampChannel(static_cast<float>(m_param.alphaOffset) * amount + colour.a);
    if (m_param.mode == CM_TintOffsetParam::kRgb)
        return CM_Rgba(ClampChannel(static_cast<float>(m_param.rgb.red) * amount + colour.r),
                       ClampChannel(static_cast<float>(m_param.rgb.green) * amount + colour.g),
                       ClampChannel(static_cast<float>(m_param.rgb.blue) * amount + colour.b), alpha);

    HSV hsv;
    // Red is packed into the low byte, then green, then blue; the result is unpacked in the same
    // order.
    RGBtoHSV(static_cast<unsigned long>(colour.r) | (static_cast<unsigned long>(colour.g) << 8) |
                 (static_cast<unsigned long>(colour.b) << 16),
             hsv);
    const HSV moved{WrapHue(m_param.hsv.hue * amount + hsv.hue),
                    ClampUnit(m_param.hsv.saturation * amount + hsv.saturation),
                    ClampUnit(m_param.hsv.value * amount + hsv.value)};
    unsigned long rgb = 0;
    HSVtoRGB(moved, rgb);
    return CM_Rgba(static_cast<unsigned char>(rgb & 0xFF), static_cast<unsigned char>((rgb >> 8) & 0xFF),
                   static_cast<unsigned char>((rgb >> 16) & 0xFF), alpha);
}

void CM_TintOffsetFunc::operator()(const CM_StylizedColor& source, const CM_StylizedColor& destination) const
{
    CM_TintMarkers(source, destination, m_final,
                   [this](const CM_Rgba& colour) { return GetRgbaColor(colour); });
}
