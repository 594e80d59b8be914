#pragma once
// The colours a layer's geometry is drawn with, resolved through a drawing
// context (its palettes, its colour transform, whether gradients and
// textures are allowed) into values: a fill's constant colour or gradient
// stops, a line's colour. Resolved on the GUI thread; the values can be
// shaded anywhere, but a textured fill samples a bitmap of the palette, which
// only the GUI thread may read.

#include "CM_ColorId_t.h"
#include "SR_Colour.h"
#include "SR_GradientShader.h"
#include "VS_RGBA.h"

#include <utility>
#include <vector>

class BM_UncompressedBitmap;
class CGraphicOps;
class GR_Matrix2x3;
class SR_LayerGeometry;
class SR_Matrix;
class SR_Shader;
class SR_TextureManager;

class SR_LayerPaints
{
public:
    struct Fill
    {
        enum Kind { kConstant, kGradient, kTexture };
        Kind kind = kConstant;
        // The constant colour, or what a gradient or texture shows when its
        // placement cannot be inverted.
        SR_Colour colour;
        bool radial = false;
        std::vector<SR_GradientShader::ColourPos> stops;
        BM_UncompressedBitmap* bitmap = nullptr; // the palette's, not owned
        bool tiled = false;
        CM_ColorId_t id;

        friend bool operator==(Fill const&, Fill const&);
    };

    SR_LayerPaints() = default;

    // Every colour the geometry's fills and lines name; colours the
    // palettes lack are left out.
    void Resolve(CGraphicOps const& ops, SR_LayerGeometry const& geometry);
    // The same from the colours alone.
    void Resolve(CGraphicOps const& ops, std::vector<CM_ColorId_t> const& fills,
                 std::vector<CM_ColorId_t> const& lines);
    // None when the palettes lack the colour.
    Fill const* FindFill(CM_ColorId_t const& id) const;
    VS_RGBA const* FindLine(CM_ColorId_t const& id) const;
    // A shader for a fill placed by its matrix, with the context's colour
    // transform.
    SR_Shader* CreateShader(Fill const& fill, GR_Matrix2x3 const& placement, SR_Matrix const& screenToModel,
                            SR_TextureManager& textures) const;
    // A textured fill reads the palette's bitmap when shaded.
    bool ReadsModelBitmaps() const;

    friend bool operator==(SR_LayerPaints const&, SR_LayerPaints const&);
    // Equal paints hash alike.
    std::size_t Hash() const;

private:
    void SetShaderColourTransform(SR_Shader& shader) const;

    // Sorted by id.
    std::vector<std::pair<CM_ColorId_t, Fill>> m_fills;
    std::vector<std::pair<CM_ColorId_t, VS_RGBA>> m_lines;
    float m_multipliers[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_offsets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool m_multiply = false;
    bool m_add = false;
};
