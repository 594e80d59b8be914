#pragma once
// A bitmap drawn as one native image on the QPainter back end: the bitmap is
// converted once into 32-bit ARGB pixels that the image shares, each tile of
// the region draws it into a unit square (lower left corner at the tile),
// and a colour transform that shades textures adds its veil on top. A bitmap
// that cannot be converted draws nothing. Other canvases get the generic
// recorded textures.

#include "BM_PixelMap.h"
#include "VS_TextureShader.h"

#include <QImage>

class VS_TextureShaderCG : public VS_TextureShader
{
public:
    // The bitmap is not owned.
    explicit VS_TextureShaderCG(BM_Bitmap const* bitmap);

    void Draw(CGraphicOps& ops, VS_ColorTransform* transform, bool cull, VS_Vector const& min,
              VS_Vector const& max, unsigned char flags) override;

    QImage const& GetImage() const { return m_image; }

private:
    BM_PixelMap<BM_PixelBgra32> m_pixels;
    QImage m_image; // over m_pixels
};
