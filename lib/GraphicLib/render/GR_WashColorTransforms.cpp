// The conversions of the transforms that paint colours pale or bright. Each
// starts from the base conversion and works on hue, saturation and value.

#include "GR_GraphicOpsAplhaWashColorTransform.h"
#include "GR_GraphicOpsColorWashColorTransform.h"
#include "GR_GraphicOpsHiliteColorTransform.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "UT_ColorMath.h"

#include <algorithm>

namespace {

// Packs red into the low byte, the order RGBtoHSV is given here. Alpha is dropped, so callers
// carry it over to FromHSV themselves.
HSV ToHSV(VS_RGBA c)
{
    HSV hsv;
    RGBtoHSV(static_cast<unsigned long>(c.r) | (static_cast<unsigned long>(c.g) << 8) |
                 (static_cast<unsigned long>(c.b) << 16),
             hsv);
    return hsv;
}

VS_RGBA FromHSV(HSV const& hsv, std::uint8_t alpha)
{
    unsigned long packed = 0;
    HSVtoRGB(hsv, packed);
    VS_RGBA colour(packed);
    // The packed value holds no alpha from the caller, so it is set after the conversion.
    colour.a = alpha;
    return colour;
}

// Factors outside [0, 1] (far onion frames) must not turn a saturation
// negative, which would give colours of another hue.
float ClampUnit(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Alpha times a factor, truncated; a negative or large factor stays a byte.
std::uint8_t ScaleAlpha(std::uint8_t alpha, float factor)
{
    return static_cast<std::uint8_t>(std::clamp(float(alpha) * factor, 0.0f, 255.0f));
}

} // namespace

VS_RGBA GR_GraphicOpsWashColorTransform::ApplyColorTransform(VS_RGBA colour) const
{
    VS_RGBA const b = BaseConversion(colour);
    HSV hsv = ToHSV(b);
    hsv.saturation = ClampUnit((1.0f - m_factor) * hsv.saturation);
    hsv.value = ClampUnit(std::min(hsv.value + m_factor, 1.0f));
    return FromHSV(hsv, b.a);
}

// With the factor held in [0, 1], moving a saturation or value towards 1 by that share cannot
// overshoot.
GR_GraphicOpsHiliteColorTransform::GR_GraphicOpsHiliteColorTransform(float factor)
    : m_factor(ClampUnit(factor))
{
}

VS_RGBA GR_GraphicOpsHiliteColorTransform::ApplyColorTransform(VS_RGBA colour) const
{
    VS_RGBA const b = BaseConversion(colour);
    HSV hsv = ToHSV(b);
    // Near greys keep their saturation, since raising it would bring out a hue that is barely
    // there.
    if (hsv.saturation >= 0.1f)
        hsv.saturation += (1.0f - hsv.saturation) * m_factor;
    // Dark and middle colours get brighter, while light ones get darker, because they have little
    // room left to stand out. With factor 0.5, value 0.6 becomes 0.8, but 0.9 becomes 0.75.
    if (hsv.value < 0.85f)
        hsv.value += (1.0f - hsv.value) * m_factor;
    else
        hsv.value -= 0.15f;
    // Moves alpha halfway to opaque, truncated: 100 becomes 177, and 255 stays 255.
    return FromHSV(hsv, static_cast<std::uint8_t>(float(b.a) + float(255 - b.a) * 0.5f));
}

// The painted colour gives only its alpha; hue, saturation and value come from the wash colour, so
// everything painted ends up in one tint.
VS_RGBA GR_GraphicOpsColorWashColorTransform::ApplyColorTransform(VS_RGBA colour) const
{
    VS_RGBA const b = BaseConversion(colour);
    VS_RGBA const wash = BaseConversion(VS_RGBA(m_washColour & 0xFFFFFFul));
    HSV hsv = ToHSV(wash);
    hsv.saturation = ClampUnit((1.0f - m_washFactor) * hsv.saturation);
    // The cap of 0.9 keeps the wash below full white: factor 1 gives a light grey.
    hsv.value = ClampUnit(std::min(hsv.value + m_washFactor, 0.9f));
    return FromHSV(hsv, ScaleAlpha(b.a, m_alphaFactor));
}

VS_RGBA GR_GraphicOpsAplhaWashColorTransform::ApplyColorTransform(VS_RGBA colour) const
{
    VS_RGBA b = BaseConversion(colour);
    // Only alpha changes, so the colour keeps its hue and brightness: alpha 201 with factor 0.5
    // becomes 100.
    b.a = ScaleAlpha(b.a, m_factor);
    return b;
}

bool GR_GraphicOpsWashColorTransform::GetWashKey(WashKey& out) const
{
    // The key carries the kind and the numbers the conversion depends on. Places this kind does
    // not use get fixed values, so equal washes give equal keys.
    out = {WashKey::kWash, m_factor, 1.0f, 0};
    return true;
}

bool GR_GraphicOpsHiliteColorTransform::GetWashKey(WashKey& out) const
{
    out = {WashKey::kHilite, m_factor, 1.0f, 0};
    return true;
}

bool GR_GraphicOpsColorWashColorTransform::GetWashKey(WashKey& out) const
{
    out = {WashKey::kColourWash, m_washFactor, m_alphaFactor, m_washColour};
    return true;
}

bool GR_GraphicOpsAplhaWashColorTransform::GetWashKey(WashKey& out) const
{
    // The factor goes in the third place, where the colour wash puts its alpha factor, because
    // here too it scales alpha.
    out = {WashKey::kAlphaWash, 0.0f, m_factor, 0};
    return true;
}
