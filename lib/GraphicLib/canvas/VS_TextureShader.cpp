/*
 * Draws a bitmap by replaying one recorded canvas object in each texture cell that a region
 * touches, then lays a grey veil over it if the colour transform or a matte asks for one. Draw
 * records the object through LoadTexture when it is absent, and SetDirty discards it, so a changed
 * bitmap shows up at the next draw that needs the image.
 */
#include "VS_TextureShader.h"

#include "CGraphicOps.h"
#include "VS_Canvas.h"
#include "VS_CanvasObj.h"
#include "VS_ColorTransform.h"

#include <cmath>

namespace {

// Shared by the stencil region and the tiling, so both cover the same cells. The margin also
// pushes exact borders outward: 0 to 1 becomes -1 to 2, while 0.2 to 0.8 becomes 0 to 1.
void WholeUnits(VS_Vector const& min, VS_Vector const& max, VS_Vector& outMin, VS_Vector& outMax)
{
    float const margin = 0.0001f;
    outMin = VS_Vector(std::floor(min.x - margin), std::floor(min.y - margin), 0.0f);
    outMax = VS_Vector(std::ceil(max.x + margin), std::ceil(max.y + margin), 0.0f);
}

} // namespace

VS_TextureShader::VS_TextureShader(BM_Bitmap const* bitmap) : m_bitmap(bitmap) {}

VS_TextureShader::~VS_TextureShader() = default;

bool VS_TextureShader::GetStencilRegion(VS_Vector const& min, VS_Vector const& max, VS_Vector& outMin,
                                        VS_Vector& outMax) const
{
    WholeUnits(min, max, outMin, outMax);
    return true;
}

void VS_TextureShader::SetDirty(bool dirty)
{
    VS_Shader::SetDirty(dirty);
    // The recording is dropped whatever the flag says, so clearing the dirty state also forces a
    // new one.
    m_texture = SmPtr<VS_Shader>();
}

void VS_TextureShader::FlushTexture()
{
    SetDirty(true);
}

void VS_TextureShader::LoadTexture(VS_Canvas* canvas)
{
    // An existing recording is kept, which makes repeated calls cheap; without a canvas or bitmap
    // m_texture stays null and Draw skips the image.
    if (m_texture || !canvas || !m_bitmap)
        return;
    VS_CanvasObjBuilder& builder = canvas->GetBuilder();
    builder.Begin(true);
    builder.AddBitmap(*m_bitmap);
    m_texture = SmPtr<VS_Shader>(builder.End());
}

bool VS_TextureShader::DrawsMatte(CGraphicOps const& ops)
{
    return ops.m_drawKind == CGraphicOps::kMatteDrawKind;
}

void VS_TextureShader::TileCells(VS_Vector const& min, VS_Vector const& max, int& x0, int& y0, int& x1,
                                 int& y1) const
{
    x0 = 0;
    y0 = 0;
    x1 = 1;
    y1 = 1;
    if (!m_tile)
        return;
    VS_Vector low;
    VS_Vector high;
    WholeUnits(min, max, low, high);
    // The bounds are already whole, so the casts lose no fraction; the upper ones are exclusive.
    x0 = static_cast<int>(low.x);
    y0 = static_cast<int>(low.y);
    x1 = static_cast<int>(high.x);
    y1 = static_cast<int>(high.y);
}

void VS_TextureShader::DrawShade(VS_CanvasObjBuilder& builder, VS_ColorTransform* transform, bool matte,
                                 VS_Vector const& min, VS_Vector const& max)
{
    // Without a transform there is no veil, even for a matte.
    if (!transform || !(transform->ShadeTexture() || matte))
        return;
    VS_RGBA const shade = transform->ApplyColorTransform(VS_RGBA(128, 128, 128, 128));
    builder.BeginTriangleFan();
    builder.AddColor(shade);
    builder.AddVertice(min);
    builder.AddVertice(VS_Vector(min.x, max.y, 0.0f));
    builder.AddVertice(max);
    builder.AddVertice(VS_Vector(max.x, min.y, 0.0f));
    builder.EndObject();
}

void VS_TextureShader::Draw(CGraphicOps& ops, VS_ColorTransform* transform, bool, VS_Vector const& min,
                            VS_Vector const& max, unsigned char flags)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!builder)
        return;
    bool const matte = DrawsMatte(ops);
    if ((!transform || transform->DrawTexture()) && !matte) {
        LoadTexture(ops.GetVisualCanvas());
        int x0, y0, x1, y1;
        TileCells(min, max, x0, y0, x1, y1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                builder->PushMatrix();
                // Moves the origin to the centre of the cell, (2.5, 0.5) for cell (2, 0). The push
                // and pop around it keep the translations from adding up.
                builder->AddModelMatrix(VS_Matrix::CreateTranslate(
                    VS_Vector(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0.0f)));
                // The image gets no colour transform; that acts only through the veil, which is
                // drawn last so that it lies on top.
                if (m_texture)
                    m_texture->Draw(ops, nullptr, false, min, max, flags);
                builder->PopMatrix();
            }
    }
    DrawShade(*builder, transform, matte, min, max);
}
