/*
 * Blends every colour channel of a pixel with the mask value at the same position.
 */
#include "GUT_BlendImage.h"

#include "GUT_Image32.h"

#include <cmath>

namespace {

// For c = 100, v = 192 gives 178 and v = 64 gives 50.
int Blend(int c, int v)
{
    if (v >= 128)
        return int(std::floor(255.0 - (255.0 - c) * (255.0 - v) / 127.5 + 0.5));
    return int(std::floor(c * v / 127.5 + 0.5));
}

} // namespace

void GUT_BlendImage(QImage& image, QImage const& mask)
{
    if (mask.isNull() || mask.depth() != 8 || mask.size() != image.size())
        return;
    GUT_ForEachPixel32(image, [&](int x, int y, QRgb& pixel) {
        const int v = mask.constScanLine(y)[x];
        const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
        // A grey pixel needs one blend instead of three.
        if (r == g && g == b) {
            const int grey = Blend(r, v);
            pixel = qRgba(grey, grey, grey, qAlpha(pixel));
        } else {
            pixel = qRgba(Blend(r, v), Blend(g, v), Blend(b, v), qAlpha(pixel));
        }
    });
}
