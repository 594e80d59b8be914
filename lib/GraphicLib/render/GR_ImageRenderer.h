#pragma once
// Draws the bitmap of a bitmap drawing: a rectangle of the world size wide,
// of the bitmap's aspect ratio, centred on the model origin, textured with the
// bitmap's cached texture shader and tinted to follow a colour transform that
// is not the identity. While picking it is one flat rectangle.

#include "GR_Box2d.h"
#include "VS_RGBA.h"

class BM_ZQVBitmap;
class CGraphicOps;

class GR_ImageRenderer
{
public:
    void Draw(CGraphicOps& ops, BM_ZQVBitmap* bitmap);
    // The rectangle's outline, one pixel wide, in the colour given
    // (untransformed).
    void DrawBoundingDox(CGraphicOps& ops, BM_ZQVBitmap* bitmap, VS_RGBA colour);

    // The rectangle a bitmap covers in model space; a width of 0 counts as 1.
    static GR_Box2d ImageRectangle(BM_ZQVBitmap const& bitmap);
};
