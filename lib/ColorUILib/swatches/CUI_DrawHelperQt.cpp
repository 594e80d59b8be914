/*
 * Turns a palette colour into pixels by blending it over a checkerboard into an off-screen image,
 * then draws that image with the painter. Colours with a marker gradient are sampled pixel by
 * pixel, solid ones need just three precomputed values, and textures skip the blending and draw
 * their thumbnail scaled to the rectangle. Empty rectangles draw nothing.
 */
#include "CUI_DrawHelperQt.h"

#include "CM_Color.h"
#include "CM_Texture.h"
#include "PL_Bitmap.h"
#include "UT_ColorMath.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <cmath>

namespace {

// Red sits in the lowest byte of a packed colour, while QRgb keeps it in the third, so the
// channels are taken apart and not copied whole.
QRgb Opaque(unsigned long packed)
{
    return qRgb(static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                static_cast<int>((packed >> 16) & 0xFF));
}

QRgb Over(unsigned long checker, const CM_Rgba& colour)
{
    unsigned long blended = 0;
    BlendColor(checker, colour, blended);
    return Opaque(blended);
}

// The swatch is built off screen and put down in one call: every pixel is opaque.
void Put(QPainter& painter, const QRect& rect, const QImage& image)
{
    painter.drawImage(rect.topLeft(), image);
}

} // namespace

// Cells with an odd sum are dark: (0, 0) gives 0, light; (4, 0) gives 1, dark; (4, 4) gives 2,
// light again.
unsigned long CUI_DrawHelperQt::CheckerAt(int x, int y)
{
    return (((x >> 2) + (y >> 2)) & 1) ? kDarkChecker : kLightChecker;
}

void CUI_DrawHelperQt::DrawSolidColorRect(const QRect& rect, QPainter& painter, CM_Rgba colour)
{
    const int w = rect.width();
    const int h = rect.height();
    if (w <= 0 || h <= 0)
        return;
    // Row half still counts as opaque: a height of 15 gives half 7, so rows 0 to 7 are opaque and
    // 8 to 14 checkered. A one-row swatch is wholly opaque.
    const int half = h >> 1;
    const QRgb dark = Over(kDarkChecker, colour);
    const QRgb light = Over(kLightChecker, colour);
    const QRgb opaque = qRgb(colour.r, colour.g, colour.b);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = y <= half ? opaque : (CheckerAt(x, y) == kDarkChecker ? dark : light);
    }
    Put(painter, rect, image);
}

void CUI_DrawHelperQt::DrawColorRect(const QRect& rect, QPainter& painter, const CM_StylizedColor& colour,
                                     bool forceLinear)
{
    if (!colour.m_color || rect.width() <= 0 || rect.height() <= 0)
        return;
    // The kind decides which cast is valid; whatever is not a plain colour is taken for a texture.
    if (colour.m_color->GetKindOfColor() != CM_BaseColorObj::kColor) {
        const auto* texture = static_cast<const CM_Texture*>(colour.m_color);
        const PL_Bitmap thumbnail = texture->GetDisplayBmp16x16(colour.m_style);
        if (const QPixmap* pixmap = thumbnail.GetQPixmap())
            painter.drawPixmap(rect, *pixmap);
        return;
    }
    const auto* color = static_cast<const CM_Color*>(colour.m_color);
    // Solid colours leave here, so forceLinear has no effect on them.
    if (color->GetColorType() == CM_Color::kSolid) {
        DrawSolidColorRect(rect, painter, color->GetColor(colour.m_style));
        return;
    }
    const int w = rect.width();
    const int h = rect.height();
    const bool linear = forceLinear || color->GetColorType() == CM_Color::kLinearGradient;
    const int cx = static_cast<int>(0.5 * w);
    const int cy = static_cast<int>(0.5 * h);
    const double d = std::sqrt(double(cx) * cx + double(cy) * cy);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            double t = 0.0;
            // The linear position runs from 0 in the first column to exactly 1 in the last; a
            // single column would divide by zero and takes 0.
            if (linear)
                t = w > 1 ? double(x) / (w - 1) : 0.0;
            else if (d > 0.0)
                t = std::sqrt(double(x - cx) * (x - cx) + double(y - cy) * (y - cy)) / d;
            line[x] = Over(CheckerAt(x, y), color->GetColor(colour.m_style, t));
        }
    }
    Put(painter, rect, image);
}
