// Built optimised and without the sanitizers (app/CMakeLists.txt): loops
// over every pixel of pictures of the screen only, on memory Qt hands out.
#include "XRV_DesktopUser.h"

#include <cstring>

void XRV_CopyOpaqueRows(const uchar* from, qsizetype fromStride, uchar* to, qsizetype toStride, int width,
                        int rows)
{
    for (int row = 0; row < rows; ++row) {
        auto* line = reinterpret_cast<QRgb*>(to + row * toStride);
        std::memcpy(line, from + row * fromStride, std::size_t(width) * sizeof(QRgb));
        for (int column = 0; column < width; ++column)
            line[column] |= 0xff000000u;
    }
}

namespace {

// Reads a picture's pixels as QImage::pixel does, its rows directly where
// the format allows.
class XrvPixelRows
{
public:
    explicit XrvPixelRows(const QImage& image)
        : m_image(image),
          m_direct(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
                   image.format() == QImage::Format_ARGB32_Premultiplied),
          m_opaque(image.format() == QImage::Format_RGB32 ? 0xff000000u : 0u)
    {
    }
    void Row(int y)
    {
        m_y = y;
        m_line = m_direct ? reinterpret_cast<const QRgb*>(m_image.constScanLine(y)) : nullptr;
    }
    QRgb At(int x) const { return m_line ? m_line[x] | m_opaque : m_image.pixel(x, m_y); }

private:
    const QImage& m_image;
    bool m_direct;
    QRgb m_opaque;
    int m_y = 0;
    const QRgb* m_line = nullptr;
};

} // namespace

int XRV_CountPixels(const QImage& image, const QRect& area, bool (*wanted)(QRgb))
{
    const QRect inside = area.intersected(image.rect());
    XrvPixelRows pixels(image);
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        pixels.Row(y);
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += wanted(pixels.At(x)) ? 1 : 0;
    }
    return count;
}

int XRV_DifferingPixels(const QImage& before, const QImage& after)
{
    XrvPixelRows first(before);
    XrvPixelRows second(after);
    const int width = before.width();
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        first.Row(y);
        second.Row(y);
        for (int x = 0; x < width; ++x)
            changed += first.At(x) != second.At(x) ? 1 : 0;
    }
    return changed;
}
