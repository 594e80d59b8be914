#pragma once
// One fill or line style of a shape, with the key under which the private
// palette tag records the palette colour it came from.

#include "flaGradientSteps.h"
#include "flaMatrix.h"
#include "flaRGBA.h"

class flaDump;

class flaColor
{
public:
    enum ColorType { eSolid = 0, eLine = 1, eLinearGradient = 2, eRadialGradient = 3, eBitmap = 4 };

    // Solid fill.
    flaColor(int characterId, int index, long long colorId, ColorType type, flaRGBA const& color);
    // Line: a solid colour with a width in movie units (0 = hairline).
    flaColor(int characterId, int index, long long colorId, ColorType type, flaRGBA const& color,
             float width);
    // Gradient.
    flaColor(int characterId, int index, long long colorId, ColorType type, flaGradientSteps const& steps,
             flaMatrix const& matrix);
    // Bitmap fill.
    flaColor(int characterId, int index, long long colorId, ColorType type, bool tiled, int bitmapId,
             flaMatrix const& matrix);
    flaColor(flaColor const& other) = default;
    flaColor& operator=(flaColor const& other) = default;

    bool IsHairLine() const { return width == 0.0f; }
    // Gradient and bitmap matrices are followed by m; line widths scaled.
    void Transform(flaMatrix const& m);
    // Same type, colour id and content; matrix and width not compared.
    bool IsCompatible(flaColor const& other) const;
    // One FILLSTYLE or LINESTYLE.
    void DumpColorInFile(flaDump& writer) const;

    // A strict ordering for maps of colours that ignores matrices and widths.
    struct LessIgnoreMatrix
    {
        bool operator()(flaColor const& a, flaColor const& b) const;
        bool operator()(flaColor const* a, flaColor const* b) const { return (*this)(*a, *b); }
    };

    unsigned long key = 0;
    long long colorId = 0;
    ColorType type = eSolid;
    flaMatrix matrix;
    flaGradientSteps steps;
    flaRGBA color{0, 0, 0, 0};
    float width = 0.0f;
    int bitmapId = -1;
    bool tiled = false;
};
