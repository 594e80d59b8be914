#pragma once
// Draws a bitmap as a texture into a region, tiled or as one unit cell. The
// bitmap covers the unit square of texture space; its back-end textures are
// recorded into a canvas object on first draw and dropped when the bitmap
// changes or the textures are flushed.

#include "SmPtr.h"
#include "VS_Shader.h"

class BM_Bitmap;
class VS_CanvasObj;
class VS_CanvasObjBuilder;

class VS_TextureShader : public VS_Shader
{
public:
    // The bitmap is not owned.
    explicit VS_TextureShader(BM_Bitmap const* bitmap);
    ~VS_TextureShader() override;

    void SetTile(bool tile) { m_tile = tile; }
    bool GetTile() const { return m_tile; }

    void Draw(CGraphicOps& ops, VS_ColorTransform* transform, bool cull, VS_Vector const& min,
              VS_Vector const& max, unsigned char flags) override;
    // The region enlarged by 0.0001 and widened to whole units; true.
    bool GetStencilRegion(VS_Vector const& min, VS_Vector const& max, VS_Vector& outMin,
                          VS_Vector& outMax) const override;
    unsigned UsedMemory() const override { return 100; }
    void SetDirty(bool dirty) override;
    void SetColorDirty(bool) override {}
    void FlushTexture() override;
    void LoadTexture(VS_Canvas* canvas) override;

    bool HasTexture() const { return static_cast<bool>(m_texture); }

protected:
    // Clip-effect mattes draw no texture images, only shading.
    static bool DrawsMatte(CGraphicOps const& ops);
    // The texture cells [x0, x1) x [y0, y1) the region covers; the unit cell
    // when not tiled.
    void TileCells(VS_Vector const& min, VS_Vector const& max, int& x0, int& y0, int& x1, int& y1) const;
    // The grey veil over the region when the transform shades textures or a
    // matte is drawn.
    static void DrawShade(VS_CanvasObjBuilder& builder, VS_ColorTransform* transform, bool matte,
                          VS_Vector const& min, VS_Vector const& max);

private:
    BM_Bitmap const* m_bitmap; // not owned
    bool m_tile = true;
    SmPtr<VS_Shader> m_texture;
};
