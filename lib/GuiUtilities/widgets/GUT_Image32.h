#pragma once
// Per-pixel work on a 32-bit image whatever its byte layout: the pixels are
// visited as unpremultiplied 0xAARRGGBB values and written back in the
// image's own format.

#include <QImage>

#include <utility>

// Calls visit(x, y, QRgb&) for every pixel; false (and nothing done) for a
// null image or one that is not 32-bit.
template <class Visit> bool GUT_ForEachPixel32(QImage& image, Visit&& visit)
{
    if (image.isNull() || image.depth() != 32)
        return false;
    const QImage::Format original = image.format();
    const bool direct = original == QImage::Format_ARGB32 || original == QImage::Format_RGB32;
    if (!direct)
        image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            visit(x, y, line[x]);
    }
    if (!direct)
        image.convertTo(original);
    return true;
}
