#pragma once
// A bitmap fill: the texture-space point picks a texel of a cached texture
// (rows run top to bottom while v runs upwards). Tiled textures repeat with
// period 1; others are transparent outside the unit square.

#include "SR_TextureKey.h"
#include "SR_TextureSpaceDependentShader.h"

class BM_Bitmap;
class SR_Texture;
class SR_TextureManager;

class SR_BitMapShader : public SR_TextureSpaceDependentShader
{
public:
    // Measures the texture-coordinate change per screen pixel to choose the
    // texture's resolution when filtered. Holds one texture reference.
    SR_BitMapShader(GR_Matrix2x3 const& textureMatrix, SR_Matrix const& screenToModel,
                    SR_TextureKey const& key, BM_Bitmap* bitmap, bool tiled, bool filtered,
                    SR_TextureManager& manager);
    ~SR_BitMapShader() override;

    void Shade(GR_Point2d const& p, SR_Colour& out) const override { ShadeSpan(p.x, p.y, 1, &out); }
    void ShadeSpan(double x, double y, int count, SR_Colour* out) const override;
    // From the texture's table of texels, without a colour transform.
    bool ShadeSpanWords(double x, double y, int count, SR_Colour* out, std::uint32_t* words) const override;
    void Lock() override;
    void Unlock() override;

    SR_Texture* GetTexture() const { return m_texture; }
    bool IsFiltered() const { return m_filtered; }
    bool IsTiled() const { return m_tiled; }

private:
    SR_Texture* m_texture;
    bool m_filtered;
    bool m_tiled;
};
