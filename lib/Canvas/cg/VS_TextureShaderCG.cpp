#include "VS_TextureShaderCG.h"

#include "BM_Util.h"
#include "CGraphicOps.h"
#include "VS_CanvasCG.h"
#include "VS_ColorTransform.h"

#include <cmath>
#include <new>

namespace {

// Clip-effect mattes draw no texture images, only shading.
constexpr int kMatteDrawKind = 4;

} // namespace

VS_TextureShaderCG::VS_TextureShaderCG(BM_Bitmap const* bitmap) : VS_TextureShader(bitmap)
{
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
    bool const matte = ops.m_drawKind == kMatteDrawKind;
    if (!matte) {
        int x0 = 0;
        int y0 = 0;
        int x1 = 1;
        int y1 = 1;
        if (GetTile()) {
            VS_Vector low;
            VS_Vector high;
            GetStencilRegion(min, max, low, high);
            x0 = static_cast<int>(low.x);
            y0 = static_cast<int>(low.y);
            x1 = static_cast<int>(high.x);
            y1 = static_cast<int>(high.y);
        }
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                builder->PushMatrix();
                builder->AddModelMatrix(VS_Matrix::CreateTranslate(
                    VS_Vector(static_cast<float>(x), static_cast<float>(y), 0.0f)));
                canvas->DrawTextureImage(m_image);
                builder->PopMatrix();
            }
    }
    if (!transform || !(transform->ShadeTexture() || matte))
        return;
    VS_RGBA const shade = transform->ApplyColorTransform(VS_RGBA(128, 128, 128, 128));
    builder->BeginTriangleFan();
    builder->AddColor(shade);
    builder->AddVertice(min);
    builder->AddVertice(VS_Vector(min.x, max.y, 0.0f));
    builder->AddVertice(max);
    builder->AddVertice(VS_Vector(max.x, min.y, 0.0f));
    builder->EndObject();
}
