/*
 * Converts the bitmap to 32-bit pixels once, at construction, and on each draw paints them once
 * per tile, then lets the base class add the shade. The image only refers to the pixel buffer, so
 * the buffer must neither move nor be refilled while the image is in use.
 */
#include "VS_TextureShaderCG.h"

#include "BM_Util.h"
#include "CGraphicOps.h"
#include "VS_CanvasCG.h"
#include "VS_ColorTransform.h"

#include <cmath>
#include <new>

VS_TextureShaderCG::VS_TextureShaderCG(BM_Bitmap const* bitmap) : VS_TextureShader(bitmap)
{
    // Each early return leaves the image null, and Draw tests for that.
    if (!bitmap)
        return;
    try {
        if (!BM_Util::Convert(m_pixels, *bitmap) || m_pixels.GetWidth() == 0 || m_pixels.GetHeight() == 0)
            return;
    } catch (std::bad_alloc const&) {
        return;
    }
    // Blue, green, red, alpha in memory: QImage's ARGB32 on this byte order.
    m_image = QImage(m_pixels.GetBuffer(), static_cast<int>(m_pixels.GetWidth()),
                     static_cast<int>(m_pixels.GetHeight()), static_cast<qsizetype>(m_pixels.GetRowBytes()),
                     QImage::Format_ARGB32);
}

void VS_TextureShaderCG::Draw(CGraphicOps& ops, VS_ColorTransform* transform, bool cull, VS_Vector const& min,
                              VS_Vector const& max, unsigned char flags)
{
    auto* canvas = dynamic_cast<VS_CanvasCG*>(ops.GetVisualCanvas());
    if (!canvas) {
        VS_TextureShader::Draw(ops, transform, cull, min, max, flags);
        return;
    }
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (m_image.isNull() || !builder)
        return;
    bool const matte = DrawsMatte(ops);
    // In the matte case the image is skipped and DrawShade alone paints the region.
    if (!matte) {
        int x0, y0, x1, y1;
        TileCells(min, max, x0, y0, x1, y1);
        // The upper bounds are exclusive: cells 0 to 2 across and 0 to 1 down give two tiles.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Restoring the matrix after each tile keeps the translations from adding up.
                builder->PushMatrix();
                builder->AddModelMatrix(VS_Matrix::CreateTranslate(
                    VS_Vector(static_cast<float>(x), static_cast<float>(y), 0.0f)));
                canvas->DrawTextureImage(m_image);
                builder->PopMatrix();
            }
    }
    DrawShade(*builder, transform, matte, min, max);
}
