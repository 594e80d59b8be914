#pragma once
// Draws a raster image on an OpenGL canvas by cutting it into power-of-two
// textures within the texture size limit, each recorded as a textured quad
// into the canvas object being built. Pieces of a large image overlap by one
// pixel so that filtering crosses their seams; the last row and column are
// repeated past the image so that filtering at its edge stays inside it.

#include "BM_PixelMap.h"

class BM_Bitmap;
class VS_CanvasGL;
class VS_CanvasTextureObj;

// GL_MAX_TEXTURE_SIZE, queried once with a current context and cached; 256
// when the preference "Renderer"/"conservativeTextureManagement" is on.
unsigned Sg_GetOpenGLMaxTextureSize();
// The conservative cap: 256 in place of a driver limit of 257 or more.
unsigned Sg_ConservativeTextureSize(unsigned driverLimit, bool conservative);
// 0 for 0; else the smallest power of two not below n, at most limit.
unsigned Sg_GetBestPower2Size(unsigned n, unsigned limit);

template <class Map, bool Gray> class VS_BitmapRenderGL
{
public:
    // limit: the largest texture side (at least 4 is used).
    VS_BitmapRenderGL(Map const& map, unsigned limit);

    // The whole image.
    void Render(VS_CanvasGL& canvas) { RenderArea(canvas); }
    // Only the tiles listed by the source's tile list, when it has one.
    void RenderWithTileInfo(VS_CanvasGL& canvas, BM_Bitmap const& source);
    void RenderArea(VS_CanvasGL& canvas);
    void RenderAreaWithOverlap(VS_CanvasGL& canvas, unsigned x, unsigned y, unsigned w, unsigned h);

private:
    VS_CanvasTextureObj* MakeTexture(Map const& texture, VS_CanvasGL& canvas) const;

    Map const& m_map;
    unsigned m_limit;
};

// The entry of the canvas's AddBitmapImpl: dispatches on the bitmap's type
// (grey and run-length grey stretched by their grey-level annotations, the
// four 24- and 32-bit colour maps); other types draw nothing.
struct VS_BitmapUploadGL
{
    static void Add(VS_CanvasGL& canvas, BM_Bitmap const& bitmap, unsigned limit);
};
