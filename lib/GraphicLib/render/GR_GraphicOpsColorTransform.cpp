/*
 * Converts colours by scaling and offsetting their channels, keeping the last result. GetColor and
 * the overloads for a range or an id go through the virtual single-colour ApplyColorTransform, so
 * a subclass that overrides it changes them as well.
 */
#include "GR_GraphicOpsColorTransform.h"

#include "CM_Color.h"
#include "GR_Color.h"

#include <algorithm>

namespace {

VS_RGBA const kTransformOpaqueBlack(0, 0, 0, 255);

// The fraction is cut off, not rounded: 127.9 gives 127.
std::uint8_t ClampToByte(float v)
{
    if (v < 0.0f)
        return 0;
    if (v > 255.0f)
        return 255;
    return static_cast<std::uint8_t>(v);
}

} // namespace

GR_GraphicOpsColorTransform::~GR_GraphicOpsColorTransform() = default;

UT_SharedPtr<GR_Color> GR_GraphicOpsColorTransform::GetColorObj(CM_ColorId_t const&)
{
    return nullptr;
}

VS_RGBA GR_GraphicOpsColorTransform::GetColor(CM_StylizedColor const& colour)
{
    auto const* entry = dynamic_cast<CM_Color const*>(colour.m_color);
    if (!entry)
        return kTransformOpaqueBlack;
    CM_Rgba const c = entry->GetColor(colour.m_style);
    return ApplyColorTransform(VS_RGBA(c.r, c.g, c.b, c.a));
}

VS_RGBA GR_GraphicOpsColorTransform::GetColor(int packed)
{
    // The mask clears bits 24 and up, which a negative int would otherwise carry along.
    return ApplyColorTransform(VS_RGBA(static_cast<unsigned long>(packed) & 0xFFFFFFul));
}

VS_RGBA GR_GraphicOpsColorTransform::ApplyColorTransform(VS_RGBA colour) const
{
    return BaseConversion(colour);
}

void GR_GraphicOpsColorTransform::ApplyColorTransform(VS_RGBA const* first, VS_RGBA const* last,
                                                      VS_RGBA* out) const
{
    // A transform whose IsNormalColorTransform is false never takes this copy, even with factors
    // of 1 and offsets of 0, since its override may still alter colours.
    if (IsIdentityColorTransform()) {
        std::copy(first, last, out);
        return;
    }
    for (; first != last; ++first, ++out)
        *out = ApplyColorTransform(*first);
}

VS_RGBA GR_GraphicOpsColorTransform::ApplyColorTransform(CM_ColorId_t&, VS_RGBA colour)
{
    return ApplyColorTransform(colour);
}

bool GR_GraphicOpsColorTransform::IsIdentityColorTransform() const
{
    if (!IsNormalColorTransform())
        return false;
    for (int i = 0; i < 4; ++i)
        if (m_multipliers[i] != 1.0f || m_offsets[i] != 0.0f)
            return false;
    return true;
}

bool GR_GraphicOpsColorTransform::IsCacheValid(VS_RGBA& colour) const
{
    return m_cacheValid && m_cachedInput.r == colour.r && m_cachedInput.g == colour.g &&
           m_cachedInput.b == colour.b && m_cachedInput.a == colour.a;
}

VS_RGBA GR_GraphicOpsColorTransform::BaseConversion(VS_RGBA colour) const
{
    if (IsCacheValid(colour))
        return m_cachedOutput;
    std::uint8_t const in[4] = {colour.r, colour.g, colour.b, colour.a};
    std::uint8_t out[4];
    // With factor 0.5 and offset 10 a channel of 100 becomes 60; with factor 1 and offset 10 a
    // channel of 250 stops at 255.
    for (int i = 0; i < 4; ++i)
        out[i] = ClampToByte(float(in[i]) * m_multipliers[i] + m_offsets[i]);
    m_cachedInput = colour;
    m_cachedOutput = VS_RGBA(out[0], out[1], out[2], out[3]);
    m_cacheValid = true;
    return m_cachedOutput;
}

void GR_GraphicOpsColorTransform::SetChannelTransform(float const multipliers[4], float const offsets[4])
{
    for (int i = 0; i < 4; ++i) {
        m_multipliers[i] = multipliers[i];
        m_offsets[i] = offsets[i];
    }
    // The kept output came from the old factors and would be handed out again for the same input.
    m_cacheValid = false;
}
