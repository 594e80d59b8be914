/*
 * Turns colour ids into plain values through a drawing context, then makes shaders from them.
 * Resolve fills one list for fills and one for lines and copies the context's colour transform.
 * FindFill and FindLine search those lists by id, and CreateShader turns a fill into a shader that
 * carries the transform. The lists keep the order of the ids passed in, and the search needs that
 * order to be ascending. Equality and Hash work on the resolved values, without asking the context
 * again.
 */
#include "SR_LayerPaints.h"

#include "BM_UncompressedBitmap.h"
#include "CGraphicOps.h"
#include "CM_Color.h"
#include "CM_Texture.h"
#include "GR_GraphicOpsColorTransform.h"
#include "GR_Matrix2x3.h"
#include "SR_BitMapShader.h"
#include "SR_ConstantShader.h"
#include "SR_GradientShaderDual.h"
#include "SR_GradientShaderMultiple.h"
#include "SR_LayerGeometry.h"
#include "SR_TextureManager.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

SR_Colour Premultiplied(VS_RGBA const& c)
{
    return SR_Colour(c);
}

// Exact comparison, in which -0.0 equals 0.0; Hash has to treat the two alike as well.
bool SameColour(SR_Colour const& a, SR_Colour const& b)
{
    return a.blue == b.blue && a.green == b.green && a.red == b.red && a.alpha == b.alpha;
}

bool SameStops(std::vector<SR_GradientShader::ColourPos> const& a,
               std::vector<SR_GradientShader::ColourPos> const& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](auto const& p, auto const& q) {
        return p.position == q.position && p.colour.blue == q.colour.blue &&
               p.colour.green == q.colour.green && p.colour.red == q.colour.red &&
               p.colour.alpha == q.colour.alpha;
    });
}

// The fill of a palette entry as the drawing context shows it.
bool ResolveFill(CGraphicOps const& ops, CM_ColorId_t const& id, SR_LayerPaints::Fill& out)
{
    CM_StylizedColor const entry = ops.GetColor(id);
    if (!entry.m_color)
        return false;
    out.id = id;
    bool const allowed = ops.m_gradientsAndTextures;
    if (entry.m_color->GetKindOfColor() != CM_BaseColorObj::kColor) {
        if (!allowed) {
            out.colour = SR_Colour(0.0f, 0.0f, 0.0f, 1.0f);
            return true;
        }
        // Set before the bitmap is looked for: this colour is what gets drawn if the entry is no
        // CM_Texture or its bitmap is not a BM_UncompressedBitmap, as the kind then stays
        // kConstant.
        out.colour = Premultiplied(ops.ApplyColor(id));
        auto const* texture = dynamic_cast<CM_Texture const*>(entry.m_color);
        out.bitmap =
            texture ? dynamic_cast<BM_UncompressedBitmap*>(texture->GetBitmap(entry.m_style)) : nullptr;
        if (out.bitmap) {
            out.kind = SR_LayerPaints::Fill::kTexture;
            out.tiled = texture->IsTile(entry.m_style);
        }
        return true;
    }
    auto const* colour = static_cast<CM_Color const*>(entry.m_color);
    if (colour->GetColorType() == CM_Color::kSolid) {
        out.colour = Premultiplied(ops.ApplyColor(id));
        return true;
    }
    // Taken before the test of allowed: with gradients off, this flat colour is the whole fill and
    // the kind stays kConstant.
    CM_Rgba const first = colour->GetColor(entry.m_style);
    out.colour = Premultiplied(VS_RGBA(first.r, first.g, first.b, first.a));
    if (!allowed)
        return true;
    out.kind = SR_LayerPaints::Fill::kGradient;
    out.radial = colour->GetColorType() == CM_Color::kCircularGradient;
    for (auto it = colour->Begin(entry.m_style); it != colour->End(entry.m_style); ++it) {
        CM_GradientData const marker = *it;
        CM_Rgba const& c = marker.m_color;
        out.stops.push_back(
            {SR_ColourNonPreMul(VS_RGBA(c.r, c.g, c.b, c.a)), static_cast<float>(marker.m_position)});
    }
    return true;
}

// The colour of a stroke's line; false when the palettes lack it.
bool ResolveLine(CGraphicOps const& ops, CM_ColorId_t const& id, VS_RGBA& out)
{
    CM_StylizedColor const entry = ops.GetColor(id);
    if (!entry.m_color)
        return false;
    auto const* solid = dynamic_cast<CM_Color const*>(entry.m_color);
    if (entry.m_color->GetKindOfColor() != CM_BaseColorObj::kColor || !solid) {
        // Anything but a plain colour gives the line the context's version of packed 0, black by
        // the packing used below, made fully opaque.
        out = ops.ApplyColor(0ul);
        out.a = 255;
    } else if (solid->GetColorType() != CM_Color::kSolid) {
        CM_Rgba const c = solid->GetColor(entry.m_style, 0.0);
        // Packs red into the low byte, then green, then blue: 255, 128, 0 gives 255 + 32768 =
        // 33023. The packed value carries no alpha, so that is copied from the gradient's colour
        // afterwards.
        out = ops.ApplyColor(static_cast<unsigned long>(c.r | (c.g << 8) | (c.b << 16)));
        out.a = c.a;
    } else {
        out = ops.ApplyColor(id);
    }
    return true;
}

// Binary search, so values must be sorted by ascending id. lower_bound stops at the first id not
// below the key: among 2, 4 and 7, a search for 5 lands on 7, which the equality test rejects,
// giving null. A pointer found points into the vector and lasts until Resolve next changes it.
template <class Value>
Value const* Find(std::vector<std::pair<CM_ColorId_t, Value>> const& values, CM_ColorId_t id)
{
    auto const it =
        std::lower_bound(values.begin(), values.end(), id,
                         [](auto const& entry, CM_ColorId_t const& key) { return entry.first < key; });
    return it != values.end() && it->first == id ? &it->second : nullptr;
}

// Writes out on success and leaves it as it was for a matrix without an inverse, such as one that
// scales to zero width.
bool Invert(GR_Matrix2x3 const& m, GR_Matrix2x3& out)
{
    GR_Matrix2x3 inverse;
    if (!inverse.MatrixInverse(m))
        return false;
    out = inverse;
    return true;
}

} // namespace

bool operator==(SR_LayerPaints::Fill const& a, SR_LayerPaints::Fill const& b)
{
    return a.kind == b.kind && SameColour(a.colour, b.colour) && a.radial == b.radial &&
           SameStops(a.stops, b.stops) && a.bitmap == b.bitmap && a.tiled == b.tiled && a.id == b.id;
}

bool operator==(SR_LayerPaints const& a, SR_LayerPaints const& b)
{
    return a.m_fills == b.m_fills && a.m_lines == b.m_lines && a.m_multiply == b.m_multiply &&
           a.m_add == b.m_add && std::equal(a.m_multipliers, a.m_multipliers + 4, b.m_multipliers) &&
           std::equal(a.m_offsets, a.m_offsets + 4, b.m_offsets);
}

// Covers a selection of the fields that operator== compares; gradient stops, for instance, are
// left out. Paints that differ just in those share a hash and are told apart by operator==.
std::size_t SR_LayerPaints::Hash() const
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    auto const mix = [&h](std::uint64_t value) { h = (h ^ value) * 0x100000001B3ull; };
    for (auto const& [id, fill] : m_fills) {
        mix(static_cast<std::uint64_t>(id.AsInt64()));
        mix(static_cast<std::uint64_t>(fill.kind));
        // Adding 0.0f turns -0.0 into 0.0. The two compare equal but differ in their bits, so
        // without it equal paints could hash differently.
        mix(std::bit_cast<std::uint32_t>(fill.colour.red + 0.0f) ^
            (std::uint64_t(std::bit_cast<std::uint32_t>(fill.colour.alpha + 0.0f)) << 32));
    }
    for (auto const& [id, colour] : m_lines) {
        mix(static_cast<std::uint64_t>(id.AsInt64()));
        mix(std::uint64_t(colour.r) | std::uint64_t(colour.g) << 8 | std::uint64_t(colour.b) << 16 |
            std::uint64_t(colour.a) << 24);
    }
    for (int k = 0; k < 4; ++k)
        mix(std::bit_cast<std::uint32_t>(m_multipliers[k] + 0.0f) ^
            (std::uint64_t(std::bit_cast<std::uint32_t>(m_offsets[k] + 0.0f)) << 32));
    return static_cast<std::size_t>(h);
}

void SR_LayerPaints::Resolve(CGraphicOps const& ops, SR_LayerGeometry const& geometry)
{
    Resolve(ops, geometry.GetFillColours(), geometry.GetLineColours());
}

// Entries are appended in the order of the ids given, without sorting, so both lists must come in
// ascending order for FindFill and FindLine to work. Pointers from earlier finds are invalid
// afterwards.
void SR_LayerPaints::Resolve(CGraphicOps const& ops, std::vector<CM_ColorId_t> const& fills,
                             std::vector<CM_ColorId_t> const& lines)
{
    m_fills.clear();
    for (CM_ColorId_t const& id : fills) {
        Fill resolved;
        if (ResolveFill(ops, id, resolved))
            m_fills.emplace_back(id, std::move(resolved));
    }
    m_lines.clear();
    for (CM_ColorId_t const& id : lines) {
        VS_RGBA colour;
        if (ResolveLine(ops, id, colour))
            m_lines.emplace_back(id, colour);
    }
    // Cleared first because the early return below must leave a reused object without a transform.
    m_multiply = false;
    m_add = false;
    GR_GraphicOpsColorTransform const* transform = ops.GetColorTransform();
    if (!transform || transform->IsIdentityColorTransform())
        return;
    float const* mul = transform->GetMultipliers();
    float const* add = transform->GetOffsets();
    std::copy(mul, mul + 4, m_multipliers);
    std::copy(add, add + 4, m_offsets);
    m_multiply = mul[0] != 1.0f || mul[1] != 1.0f || mul[2] != 1.0f || mul[3] != 1.0f;
    m_add = add[0] != 0.0f || add[1] != 0.0f || add[2] != 0.0f || add[3] != 0.0f;
}

SR_LayerPaints::Fill const* SR_LayerPaints::FindFill(CM_ColorId_t const& id) const
{
    return Find(m_fills, id);
}

VS_RGBA const* SR_LayerPaints::FindLine(CM_ColorId_t const& id) const
{
    return Find(m_lines, id);
}

// kTexture is set when a bitmap was found, so a texture entry that fell back to its flat colour
// does not count.
bool SR_LayerPaints::ReadsModelBitmaps() const
{
    return std::any_of(m_fills.begin(), m_fills.end(),
                       [](auto const& entry) { return entry.second.kind == Fill::kTexture; });
}

void SR_LayerPaints::SetShaderColourTransform(SR_Shader& shader) const
{
    if (m_multiply)
        shader.SetMultiplicativeColourTransform(m_multipliers[0], m_multipliers[1], m_multipliers[2],
                                                m_multipliers[3]);
    if (m_add)
        shader.SetAdditiveColourTransform(m_offsets[0], m_offsets[1], m_offsets[2], m_offsets[3] / 255.0f);
}

// The shader is allocated with new and no pointer to it is kept here, so it belongs to the caller.
SR_Shader* SR_LayerPaints::CreateShader(Fill const& fill, GR_Matrix2x3 const& placement,
                                        SR_Matrix const& screenToModel, SR_TextureManager& textures) const
{
    SR_Shader* shader = nullptr;
    GR_Matrix2x3 toTexture;
    // The order of the tests matters: a constant fill skips the inversion, and past this line
    // toTexture holds a valid inverse for the other shaders.
    if (fill.kind == Fill::kConstant || !Invert(placement, toTexture))
        shader = new SR_ConstantShader(fill.colour);
    else if (fill.kind == Fill::kTexture)
        shader = new SR_BitMapShader(toTexture, screenToModel, SR_TextureKey{nullptr, fill.id}, fill.bitmap,
                                     fill.tiled, textures.GetBudget() > 0, textures);
    else if (fill.stops.size() == 2)
        shader = new SR_GradientShaderDual(fill.radial, fill.stops, toTexture, screenToModel);
    else
        shader = new SR_GradientShaderMultiple(fill.radial, fill.stops, toTexture, screenToModel);
    SetShaderColourTransform(*shader);
    return shader;
}
