/*
 * Turns a pixel format found at run time into a compile-time constant: Visit switches on m_kind
 * and passes the callback a Reader<K>, whose operator() keeps just the branch for K. The callback
 * has to compile for each Reader type, hence the generic lambda in Read. A Reader points back to
 * its SR_PixelReader, which points into the image's buffer, so both must stay alive while pixels
 * are read. Coordinates are used as given and must lie below the width and height.
 */
#pragma once
// Reads one pixel of an uncompressed image as a straight colour (channels 0
// to 255, alpha 0 to 1). The reader is chosen once per image from its exact
// pixel type; samplers dispatch once per span (Visit) and then read pixels
// without further branching.

#include "BM_PixelTypes.h"
#include "BM_UncompressedBitmap.h"
#include "SR_ColourNonPreMul.h"

#include <cstdint>
#include <cstring>

class SR_PixelReader
{
public:
    enum Kind : std::uint8_t {
        kNone,
        kRGB24,
        kBGR24,
        kRGBA32,
        kBGRA32,
        kARGB32,
        kGBAR32,
        kGray8,
        kBgra16,
        kARGB16
    };

    SR_PixelReader() = default;
    // The reader of the image's pixel type; kNone for types it cannot read.
    explicit SR_PixelReader(BM_UncompressedBitmap const* image);

    Kind GetKind() const { return m_kind; }
    bool IsValid() const { return m_kind != kNone; }
    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }

    // Calls f(reader) with a reader of the image's kind: reader(x, y, out).
    template <class F> void Visit(F&& f) const
    {
        switch (m_kind) {
        case kRGB24:
            return f(Reader<kRGB24>{this});
        case kBGR24:
            return f(Reader<kBGR24>{this});
        case kRGBA32:
            return f(Reader<kRGBA32>{this});
        case kBGRA32:
            return f(Reader<kBGRA32>{this});
        case kARGB32:
            return f(Reader<kARGB32>{this});
        case kGBAR32:
            return f(Reader<kGBAR32>{this});
        case kGray8:
            return f(Reader<kGray8>{this});
        case kBgra16:
            return f(Reader<kBgra16>{this});
        case kARGB16:
            return f(Reader<kARGB16>{this});
        // The callback is not called, so Read through an invalid reader leaves its output as it
        // was.
        case kNone:
            return;
        }
    }
    void Read(std::uint32_t x, std::uint32_t y, SR_ColourNonPreMul& out) const
    {
        Visit([&](auto reader) { reader(x, y, out); });
    }

    template <Kind K> struct Reader
    {
        SR_PixelReader const* source;
        void operator()(std::uint32_t x, std::uint32_t y, SR_ColourNonPreMul& out) const
        {
            // Rows lie m_rowBytes apart, which may be more than the pixels themselves take. The
            // product is formed in size_t so that a large image does not overflow 32 bits where
            // size_t is wider.
            unsigned char const* p = source->m_pixels + std::size_t(y) * source->m_rowBytes;
            if constexpr (K == kRGB24) {
                p += std::size_t(x) * 3;
                // The colour's members run blue, green, red, alpha, so with red stored first the
                // bytes are taken in reverse.
                out = {float(p[2]), float(p[1]), float(p[0]), 1.0f};
            } else if constexpr (K == kBGR24) {
                p += std::size_t(x) * 3;
                out = {float(p[0]), float(p[1]), float(p[2]), 1.0f};
            } else if constexpr (K == kRGBA32) {
                p += std::size_t(x) * 4;
                out = {float(p[2]), float(p[1]), float(p[0]), p[3] * (1.0f / 255.0f)};
            } else if constexpr (K == kBGRA32) {
                p += std::size_t(x) * 4;
                out = {float(p[0]), float(p[1]), float(p[2]), p[3] * (1.0f / 255.0f)};
            } else if constexpr (K == kARGB32) {
                p += std::size_t(x) * 4;
                out = {float(p[3]), float(p[2]), float(p[1]), p[0] * (1.0f / 255.0f)};
            } else if constexpr (K == kGBAR32) {
                p += std::size_t(x) * 4;
                // The bytes are green, blue, alpha, red: 20, 30, 51, 10 reads as blue 30, green
                // 20, red 10 and alpha 0.2.
                out = {float(p[1]), float(p[0]), float(p[3]), p[2] * (1.0f / 255.0f)};
            } else if constexpr (K == kGray8) {
                float const g = p[x];
                out = {g, g, g, 1.0f};
            } else if constexpr (K == kBgra16) {
                BM_PixelBgra16 pixel;
                // Copying the two bytes needs no alignment and avoids reading the buffer through a
                // pointer to an unrelated type.
                std::memcpy(&pixel, p + std::size_t(x) * 2, 2);
                // Three 5-bit channels leave one bit for alpha, which is already 0 or 1 and needs
                // no scaling.
                out = {Expand(pixel.blue()), Expand(pixel.green()), Expand(pixel.red()),
                       float(pixel.alpha())};
            } else {
                BM_PixelArgb16 pixel;
                std::memcpy(&pixel, p + std::size_t(x) * 2, 2);
                out = {Expand(pixel.blue()), Expand(pixel.green()), Expand(pixel.red()),
                       float(pixel.alpha())};
            }
        }
    };

private:
    // 5-bit channels to 0..255 by replicating the high bits.
    static float Expand(unsigned v) { return float((v << 3) | (v >> 2)); }

    unsigned char const* m_pixels = nullptr;
    std::uint32_t m_rowBytes = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    // Stays kNone unless the constructor accepts the image, so Visit hands out readers only once
    // the fields above are set.
    Kind m_kind = kNone;
};
