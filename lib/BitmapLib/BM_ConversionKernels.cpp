/*
 * Converts a bitmap whose pixel type is known only at run time into a map of a fixed pixel type. A
 * source of the destination's own type is simply assigned. Otherwise the candidate types are tried
 * in turn by dynamic_cast, and the first match picks the kernel. When nothing matches, the result
 * is false and the destination is left alone.
 */
#include "BM_ConversionKernels.h"

#include <cstddef>
#include <type_traits>

namespace {

// Has no content: an object of it is passed just so that the compiler can deduce the list of
// types.
template <class... Types> struct TypeList
{
};

// Source types in the order the dispatch tests them.
using ByteAlignedSources =
    TypeList<BM_PixelBgra32, BM_PixelRgba32, BM_PixelArgb32, BM_PixelGbar32, BM_PixelHsva32, BM_PixelBgr24,
             BM_PixelRgb24, BM_PixelHsv24, BM_PixelBgra16, BM_PixelArgb16, BM_Pixel8, BM_PixelGray8>;
using SubbyteSources = TypeList<BM_Pixel4, BM_Pixel2, BM_Pixel1>;

// The grey of a four-byte colour is its largest channel, the rule of the
// generic kernel. Spelled out on the bytes, the row loop vectorises; through
// the four-channel colour of the generic rule it stays scalar.
template <class S> void GreyFromColour(BM_PixelMap<BM_PixelGray8>& dst, const BM_PixelMap<S>& src)
{
    const std::uint32_t width = src.GetWidth(), height = src.GetHeight();
    // Must come before rows of dst are fetched, because the loop writes width pixels into each of
    // height rows.
    BM_Kernels::PrepareDestination(dst, width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const unsigned char*>(src.GetRowPixels(y));
        BM_PixelGray8* out = dst.GetRowPixels(y);
        for (std::uint32_t x = 0; x < width; ++x, in += sizeof(S)) {
            // offsetof finds each channel by name, so one loop serves the different byte orders.
            // Red 10, green 200 and blue 30 give grey 200; alpha plays no part.
            const unsigned char red = in[offsetof(S, red)], green = in[offsetof(S, green)],
                                blue = in[offsetof(S, blue)];
            out[x].value = std::max(std::max(red, green), blue);
        }
    }
}

template <class D, class... S> bool ConvertFromAny(BM_PixelMap<D>& dst, const BM_Bitmap& src, TypeList<S...>)
{
    auto tryOne = [&]<class T>() {
        // The pointer form of the cast gives null for another type instead of throwing, so a
        // mismatch just moves on to the next candidate.
        const auto* map = dynamic_cast<const BM_PixelMap<T>*>(&src);
        if (map == nullptr)
            return false;
        // The choice is made at compile time, so only the kernel that fits this pair of types is
        // instantiated.
        if constexpr (BM_IsSubbytePixel<T>)
            Sg_ConvertFromSubbyte(dst, *map);
        else if constexpr (std::is_same_v<D, BM_PixelGray8> && Sg_RgbaPixel<T>)
            GreyFromColour(dst, *map);
        else
            Sg_Convert(dst, *map);
        return true;
    };
    // Tries the types from left to right and stops at the first success. A BM_PixelRgba32 source
    // fails the first test, is converted by the second, and the rest are skipped.
    return (tryOne.template operator()<S>() || ...);
}

} // namespace

template <class D> bool Sg_Convert(BM_PixelMap<D>& dst, const BM_Bitmap& src)
{
    if (const auto* same = dynamic_cast<const BM_PixelMap<D>*>(&src)) {
        dst = *same;
        return true;
    }
    // The subbyte types are tested only after all the byte-aligned ones have failed.
    return ConvertFromAny(dst, src, ByteAlignedSources()) || ConvertFromAny(dst, src, SubbyteSources());
}

// The template body is in this source file, so a destination type can be linked from elsewhere
// only if it is instantiated here. The list covers the byte-aligned types; the subbyte ones serve
// as sources only.
template bool Sg_Convert(BM_PixelMap<BM_Pixel8>&, const BM_Bitmap&);
template bool Sg_Convert(BM_PixelMap<BM_PixelGray8>&, const BM_Bitmap&);
template bool Sg_Convert(BM_PixelMap<BM_PixelArgb16>&, const BM_Bitmap&);
template bool Sg_Convert(BM_PixelMap<BM_PixelBgra16>&, const BM_Bitmap&);
template bool Sg_Convert(BM_PixelMap<BM_PixelRgb24>&, const BM_Bitmap&);
template bool Sg_Convert(BM_PixelMap<BM_PixelBgr24>&, const BM_Bitmap&);
template bool Sg_Convert(BM_PixelMap<BM_PixelHsv24>&, const BM_Bitmap&);
template bool Sg_Convert(BM_PixelMap<BM_PixelHsva32>&, const BM_Bitmap&);
template bool Sg_Convert(BM_PixelMap<BM_PixelGbar32>&, const BM_Bitmap&);
template bool Sg_Convert(BM_PixelMap<BM_PixelArgb32>&, const BM_Bitmap&);
template bool Sg_Convert(BM_PixelMap<BM_PixelRgba32>&, const BM_Bitmap&);
template bool Sg_Convert(BM_PixelMap<BM_PixelBgra32>&, const BM_Bitmap&);
