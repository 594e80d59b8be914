// Built optimised and without the sanitizers (app/CMakeLists.txt): loops
// over every pixel of pictures of the screen only, on memory Qt hands out.
#include "XRV_DesktopUser.h"

#include <QSaveFile>
#include <QSysInfo>

#include <cstdlib>
#include <cstring>

#include <png.h>

// Pixel loops over pictures of the screen: copying and comparing rows of 32-bit pixels, counting
// pixels that meet a test, measuring how two pictures differ, and saving one as PNG. The row
// functions work on raw memory with strides in bytes, and both treat source pixels as fully
// opaque, so a comparison agrees with an earlier copy. The counting functions read through a small
// row reader that must be moved to a row before its pixels are asked for. Saving encodes the whole
// picture in memory before it opens the file.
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

// Returns the index of the first row that differs, or `rows` when none does, so a caller can start
// copying at the result. A source pixel 0x00123456 equals a stored 0xff123456, as the source's top
// byte is ignored.
int XRV_SameOpaqueRows(const uchar* from, qsizetype fromStride, const uchar* to, qsizetype toStride,
                       int width, int rows)
{
    for (int row = 0; row < rows; ++row) {
        const auto* source = reinterpret_cast<const QRgb*>(from + row * fromStride);
        const auto* line = reinterpret_cast<const QRgb*>(to + row * toStride);
        // Gathers the differing bits of the whole row and is tested once after it, which keeps
        // branches out of the inner loop.
        QRgb differ = 0;
        for (int column = 0; column < width; ++column)
            differ |= (source[column] | 0xff000000u) ^ line[column];
        if (differ != 0)
            return row;
    }
    return rows;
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
    // Held by reference: the picture must outlive the reader.
    const QImage& m_image;
    bool m_direct;
    // The top byte of an RGB32 pixel is not meaningful, so it is forced to 0xff; the ARGB formats
    // keep their own alpha.
    QRgb m_opaque;
    int m_y = 0;
    const QRgb* m_line = nullptr;
};

} // namespace

int XRV_CountPixels(const QImage& image, const QRect& area, bool (*wanted)(QRgb))
{
    // Parts outside the picture are cut off; with no overlap the loops do not run and the count is
    // 0.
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

// Counts pixels whose grey levels are more than 64 apart: 255 against 190 counts, 255 against 191
// does not. Pictures of different sizes count as differing in every pixel of `a`.
int XRV_GreyDifferences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    XrvPixelRows first(a);
    XrvPixelRows second(b);
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        first.Row(y);
        second.Row(y);
        for (int x = 0; x < a.width(); ++x)
            differ += std::abs(qGray(first.At(x)) - qGray(second.At(x))) > 64 ? 1 : 0;
    }
    return differ;
}

// Compares exactly, alpha included. The loops follow the size of `before`, so `after` must be at
// least as large.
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

namespace {

void XrvAppendPng(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// Nothing to flush in memory, but a null callback would make libpng use its own, which expects a
// FILE.
void XrvFlushPng(png_structp) {}

// Appends the picture's rows as 8-bit RGB; false when libpng failed. No
// object here needs destroying after a jump back from libpng.
bool XrvEncodePng(const QImage& rgb32, QByteArray* encoded)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Also covers a failed `png`, since `info` is then null too.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports its errors by a jump back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, encoded, XrvAppendPng, XrvFlushPng);
    png_set_IHDR(png, info, png_uint_32(rgb32.width()), png_uint_32(rgb32.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // The pixels are 0xAARRGGBB words: on a little-endian machine the bytes
    // B, G, R, A, whose A goes.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(png);
        // The header declares three channels while the rows hold four bytes a pixel. 0xff112233
        // lies in memory as 33 22 11 ff and is written as 11 22 33.
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int row = 0; row < rgb32.height(); ++row)
        png_write_row(png, rgb32.constScanLine(row));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool XRV_SaveOpaquePng(const QImage& image, const QString& file)
{
    const QImage rgb32 =
        image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    QByteArray encoded;
    QSaveFile out(file);
    // The order matters: a failed encoding never opens the file, and QSaveFile replaces an
    // existing one only at commit, so a short write leaves it as it was.
    return XrvEncodePng(rgb32, &encoded) && out.open(QIODevice::WriteOnly) &&
           out.write(encoded) == encoded.size() && out.commit();
}
