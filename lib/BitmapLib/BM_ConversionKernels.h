#pragma once
// The kernels that turn one pixel map into a map of another pixel type, and
// the alpha transfers between 32-bit colour maps and 8-bit maps. Each pair is
// its own instance: the per-pixel rule is fixed at compile time and rows are
// walked by pointer, each map by its own row bytes (padding is never touched).

#include "BM_PixelMap.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace BM_Kernels {
// Gives dst the source's size; a destination of the same size keeps its
// buffer (and its annotation blocks) and only has its pixels overwritten.
template <class D> void PrepareDestination(BM_PixelMap<D>& dst, std::uint32_t width, std::uint32_t height)
{
    if (dst.GetWidth() != width || dst.GetHeight() != height)
        dst.Reconstruct(width, height);
}

// Column and row counts of a rectangle copy: clipped to both maps, empty when
// a corner lies outside its map.
inline void ClipRectangle(std::uint32_t& width, std::uint32_t& height, std::uint32_t dstWidth,
                          std::uint32_t dstHeight, std::uint32_t dx, std::uint32_t dy, std::uint32_t srcWidth,
                          std::uint32_t srcHeight, std::uint32_t sx, std::uint32_t sy)
{
    if (sx >= srcWidth || dx >= dstWidth || sy >= srcHeight || dy >= dstHeight) {
        width = height = 0;
        return;
    }
    width = std::min({width, srcWidth - sx, dstWidth - dx});
    height = std::min({height, srcHeight - sy, dstHeight - dy});
}
} // namespace BM_Kernels

namespace BM_Kernels {
// Three-byte pixels widened to four with an opaque alpha in the fourth byte,
// the channels in the same order (RGB to RGBA, BGR to BGRA).
template <class D, class S>
constexpr bool kOpaqueWidening = (std::is_same_v<S, BM_PixelRgb24> && std::is_same_v<D, BM_PixelRgba32>) ||
                                 (std::is_same_v<S, BM_PixelBgr24> && std::is_same_v<D, BM_PixelBgra32>);

// Rows of width three-byte pixels widened, each buffer walked by its own row
// bytes: only the pixels' bytes are read and written. Byte shuffles where the
// processor has them (CELVANE_NO_AVX2 keeps the SSSE3 version), a word loop
// otherwise; all give the same bytes.
void WidenOpaqueRows(unsigned char* out, std::size_t outRowBytes, const unsigned char* in,
                     std::size_t inRowBytes, std::uint32_t width, std::uint32_t height);

// One version of the widening, for the tests to run each beside the others.
struct OpaqueWidening
{
    const char* name;
    void (*widen)(unsigned char* out, std::size_t outRowBytes, const unsigned char* in,
                  std::size_t inRowBytes, std::uint32_t width, std::uint32_t height);
};

// The versions this processor runs, the portable word loop first.
std::vector<OpaqueWidening> OpaqueWideningPaths();

// Rows of four-byte colours narrowed by byte shuffles where the processor
// has SSSE3: output byte c of a pixel is its input byte order[c]; tail
// narrows the last few pixels of each row. False (nothing written) where
// the shuffles are not run.
bool NarrowColourRowsSsse3(unsigned char* out, std::size_t outRowBytes, const unsigned char* in,
                           std::size_t inRowBytes, std::uint32_t width, std::uint32_t height,
                           const unsigned char order[3],
                           void (*tail)(unsigned char*, const unsigned char*, std::uint32_t));
// Whether the shuffles are run (on by default; the tests compare both ways).
bool NarrowingShufflesOn();
void SetNarrowingShuffles(bool on);

// Four-byte colours narrowed to three bytes, alpha dropped (the generic rule
// for these pairs, which keeps the channels as they are).
template <class D, class S>
constexpr bool kColourNarrowing = Sg_RgbPixel<D>&& Sg_RgbaPixel<S> && sizeof(S) == 4;

// One row of them: each pixel is read as a word and its three channels
// moved into place by shifts, and stored as a word overlapping the next
// pixel's first byte, which that pixel then writes (the last one stores its
// three bytes alone). A handful of operations a pixel, where the colour
// rule byte by byte costs ten times as much.
template <class D, class S> void NarrowColourRow(D* out, const S* in, std::uint32_t width)
{
    constexpr unsigned inRed = unsigned(8 * offsetof(S, red)), inGreen = unsigned(8 * offsetof(S, green)),
                       inBlue = unsigned(8 * offsetof(S, blue));
    constexpr unsigned outRed = unsigned(8 * offsetof(D, red)), outGreen = unsigned(8 * offsetof(D, green)),
                       outBlue = unsigned(8 * offsetof(D, blue));
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    const auto* words = reinterpret_cast<const unsigned char*>(in);
    for (std::uint32_t x = 0; x < width; ++x) {
        std::uint32_t word = 0;
        std::memcpy(&word, words + 4 * std::size_t(x), 4);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap32(word);
        const std::uint32_t narrowed = ((word >> inRed) & 0xFFu) << outRed |
                                       ((word >> inGreen) & 0xFFu) << outGreen |
                                       ((word >> inBlue) & 0xFFu) << outBlue;
        if (x + 1 < width) {
            std::uint32_t stored = narrowed;
            if constexpr (std::endian::native == std::endian::big)
                stored = __builtin_bswap32(stored);
            std::memcpy(bytes + 3 * std::size_t(x), &stored, 4);
        } else {
            const unsigned char last[3] = {static_cast<unsigned char>(narrowed),
                                           static_cast<unsigned char>(narrowed >> 8),
                                           static_cast<unsigned char>(narrowed >> 16)};
            std::memcpy(bytes + 3 * std::size_t(x), last, 3);
        }
    }
}

// NarrowColourRow over bytes, the shuffles' tail.
template <class D, class S>
void NarrowColourBytes(unsigned char* out, const unsigned char* in, std::uint32_t width)
{
    NarrowColourRow(reinterpret_cast<D*>(out), reinterpret_cast<const S*>(in), width);
}
} // namespace BM_Kernels

template <class D, class S>
requires(!BM_IsSubbytePixel<D> && !BM_IsSubbytePixel<S>) void Sg_Convert(BM_PixelMap<D>& dst,
                                                                         const BM_PixelMap<S>& src)
{
    const std::uint32_t width = src.GetWidth(), height = src.GetHeight();
    BM_Kernels::PrepareDestination(dst, width, height);
    if (width == 0 || height == 0)
        return;
    if constexpr (BM_Kernels::kOpaqueWidening<D, S>) {
        BM_Kernels::WidenOpaqueRows(dst.GetRow(0), dst.GetRowBytes(), src.GetRow(0), src.GetRowBytes(), width,
                                    height);
        return;
    }
    if constexpr (BM_Kernels::kColourNarrowing<D, S>) {
        unsigned char byteOrder[3] = {};
        byteOrder[offsetof(D, red)] = static_cast<unsigned char>(offsetof(S, red));
        byteOrder[offsetof(D, green)] = static_cast<unsigned char>(offsetof(S, green));
        byteOrder[offsetof(D, blue)] = static_cast<unsigned char>(offsetof(S, blue));
        if (BM_Kernels::NarrowColourRowsSsse3(dst.GetRow(0), dst.GetRowBytes(), src.GetRow(0),
                                              src.GetRowBytes(), width, height, byteOrder,
                                              BM_Kernels::NarrowColourBytes<D, S>))
            return;
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        const S* in = src.GetRowPixels(y);
        D* out = dst.GetRowPixels(y);
        if constexpr (BM_Kernels::kColourNarrowing<D, S>) {
            BM_Kernels::NarrowColourRow(out, in, width);
            continue;
        }
        for (std::uint32_t x = 0; x < width; ++x)
            Sg_ConvertPixel(out[x], in[x]);
    }
}

template <class D, class S>
requires(!BM_IsSubbytePixel<D> && BM_IsSubbytePixel<S>) void Sg_ConvertFromSubbyte(BM_PixelMap<D>& dst,
                                                                                   const BM_PixelMap<S>& src)
{
    constexpr unsigned bits = S::kBits;
    constexpr unsigned perByte = 8 / bits;
    constexpr unsigned mask = (1u << bits) - 1;
    const std::uint32_t width = src.GetWidth(), height = src.GetHeight();
    BM_Kernels::PrepareDestination(dst, width, height);
    if (width == 0 || height == 0)
        return;
    for (std::uint32_t y = 0; y < height; ++y) {
        const unsigned char* in = src.GetRow(y);
        D* out = dst.GetRowPixels(y);
        for (std::uint32_t x = 0; x < width; ++in) {
            const unsigned byte = *in;
            for (unsigned k = 0; k < perByte && x < width; ++k, ++x)
                Sg_WriteGrey(out[x], Sg_SubbyteGrey<S>((byte >> (8 - bits * (k + 1))) & mask));
        }
    }
}

// The second level of the conversion dispatch: a source of exactly the
// destination's class is assigned, any other known pixel map is converted by
// the kernel of the pair. False (destination unchanged) for a source of no
// known type, such as a run-length grey image.
template <class D> bool Sg_Convert(BM_PixelMap<D>& dst, const BM_Bitmap& src);

extern template bool Sg_Convert(BM_PixelMap<BM_Pixel8>&, const BM_Bitmap&);
extern template bool Sg_Convert(BM_PixelMap<BM_PixelGray8>&, const BM_Bitmap&);
extern template bool Sg_Convert(BM_PixelMap<BM_PixelArgb16>&, const BM_Bitmap&);
extern template bool Sg_Convert(BM_PixelMap<BM_PixelBgra16>&, const BM_Bitmap&);
extern template bool Sg_Convert(BM_PixelMap<BM_PixelRgb24>&, const BM_Bitmap&);
extern template bool Sg_Convert(BM_PixelMap<BM_PixelBgr24>&, const BM_Bitmap&);
extern template bool Sg_Convert(BM_PixelMap<BM_PixelHsv24>&, const BM_Bitmap&);
extern template bool Sg_Convert(BM_PixelMap<BM_PixelHsva32>&, const BM_Bitmap&);
extern template bool Sg_Convert(BM_PixelMap<BM_PixelGbar32>&, const BM_Bitmap&);
extern template bool Sg_Convert(BM_PixelMap<BM_PixelArgb32>&, const BM_Bitmap&);
extern template bool Sg_Convert(BM_PixelMap<BM_PixelRgba32>&, const BM_Bitmap&);
extern template bool Sg_Convert(BM_PixelMap<BM_PixelBgra32>&, const BM_Bitmap&);

namespace BM_Kernels {
// Calls transfer(destination pixel, source pixel) over a rectangle clipped to both maps.
template <class D, class S, class Transfer>
void ForEachClippedPixel(BM_PixelMap<D>& dst, std::uint32_t dx, std::uint32_t dy, std::uint32_t width,
                         std::uint32_t height, const BM_PixelMap<S>& src, std::uint32_t sx, std::uint32_t sy,
                         Transfer transfer)
{
    ClipRectangle(width, height, dst.GetWidth(), dst.GetHeight(), dx, dy, src.GetWidth(), src.GetHeight(), sx,
                  sy);
    for (std::uint32_t row = 0; row < height; ++row)
        for (std::uint32_t column = 0; column < width; ++column)
            transfer(dst.GetPixelAt(dx + column, dy + row), src.GetPixelAt(sx + column, sy + row));
}
} // namespace BM_Kernels

// The alpha channel (fourth byte) of a rectangle of a 32-bit colour map into an 8-bit map.
template <class T>
void Sg_GetAlpha(BM_PixelMap<BM_Pixel8>& dst, std::uint32_t dx, std::uint32_t dy, std::uint32_t width,
                 std::uint32_t height, const BM_PixelMap<T>& src, std::uint32_t sx, std::uint32_t sy)
{
    BM_Kernels::ForEachClippedPixel(dst, dx, dy, width, height, src, sx, sy,
                                    [](BM_Pixel8& out, const T& in) { out.value = in.alpha; });
}

// An 8-bit map into the alpha channel of a rectangle; colours are left alone
// and nothing is premultiplied.
template <class T>
void Sg_SetAlpha(BM_PixelMap<T>& dst, std::uint32_t dx, std::uint32_t dy, std::uint32_t width,
                 std::uint32_t height, const BM_PixelMap<BM_Pixel8>& src, std::uint32_t sx, std::uint32_t sy)
{
    BM_Kernels::ForEachClippedPixel(dst, dx, dy, width, height, src, sx, sy,
                                    [](T& out, const BM_Pixel8& in) { out.alpha = in.value; });
}
