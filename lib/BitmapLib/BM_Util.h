#pragma once
// Whole-image operations: conversion between pixel types, rectangle copies,
// alpha extraction and insertion, inversion, row mirroring, grey-level
// stretching, thresholding of grey scans, and resizing.

#include "BM_ConversionKernels.h"
#include "BM_PixelMap.h"

#include <cstdint>
#include <cstring>
#include <vector>

class BM_RLECompressedGray8Bitmap;

class BM_Util
{
public:
    // Converts src into dst's pixel type (dst takes src's size). True when dst
    // was filled; false, dst unchanged, for a destination of 1, 2 or 4 bits or
    // of 64 bits, and for a source of no known pixel type (a run-length image:
    // use its own overload).
    static bool Convert(BM_Bitmap& dst, const BM_Bitmap& src);
    static bool Convert(BM_PixelMap<BM_PixelRgb24>& dst, const BM_Bitmap& src);
    static bool Convert(BM_PixelMap<BM_PixelArgb32>& dst, const BM_Bitmap& src);
    static bool Convert(BM_PixelMap<BM_PixelBgra32>& dst, const BM_Bitmap& src);
    static void Convert(BM_PixelMap<BM_PixelRgb24>& dst, const BM_PixelMap<BM_PixelBgra32>& src);
    static void Convert(BM_PixelMap<BM_PixelRgb24>& dst, const BM_PixelMap<BM_PixelBgr24>& src);
    // Expands a run-length grey image, annotation blocks included.
    static void Convert(BM_PixelMap<BM_PixelGray8>& dst, const BM_RLECompressedGray8Bitmap& src);

    // Rectangle operations, clipped to both maps (nothing when a corner lies
    // outside its map). Whole pixels, no blending.
    template <class T>
    static void BitBlt(BM_PixelMap<T>& dst, std::uint32_t dx, std::uint32_t dy, std::uint32_t width,
                       std::uint32_t height, const BM_PixelMap<T>& src, std::uint32_t sx, std::uint32_t sy);
    static void GetAlpha(BM_PixelMap<BM_Pixel8>& dst, std::uint32_t dx, std::uint32_t dy, std::uint32_t width,
                         std::uint32_t height, const BM_PixelMap<BM_PixelBgra32>& src, std::uint32_t sx,
                         std::uint32_t sy);
    static void GetAlpha(BM_PixelMap<BM_Pixel8>& dst, std::uint32_t dx, std::uint32_t dy, std::uint32_t width,
                         std::uint32_t height, const BM_PixelMap<BM_PixelRgba32>& src, std::uint32_t sx,
                         std::uint32_t sy);
    static void SetAlpha(BM_PixelMap<BM_PixelRgba32>& dst, std::uint32_t dx, std::uint32_t dy,
                         std::uint32_t width, std::uint32_t height, const BM_PixelMap<BM_Pixel8>& src,
                         std::uint32_t sx, std::uint32_t sy);

    // Complements every byte of the image data (annotation blocks untouched).
    static void Invert(BM_Bitmap& image);
    // Mirrors the image top to bottom by swapping whole rows.
    static void HorizontalFlipBitmap(BM_UncompressedBitmap& image);
    // Maps grey levels [inMin, inMax] onto [outMin, outMax] through a table.
    static void AdjustMinMaxScale(BM_PixelMap<BM_PixelGray8>* map, unsigned char inMin, unsigned char inMax,
                                  unsigned char outMin, unsigned char outMax);
    // Marks the ink (grey level at most threshold) of a grey image in a 1-bit
    // image, grown by growRadius and closed by closeRadius (both at most 15):
    // ink ends as 0 bits, paper as 1 bits. The grey image is left inverted.
    // True when the grey image holds at most two distinct levels. out is given
    // the grey image's size when it has another one.
    static bool ThresholdImage(BM_PixelMap<BM_PixelGray8>* grey, BM_PixelMap<BM_Pixel1>* out,
                               unsigned char threshold, std::uint32_t closeRadius, std::uint32_t growRadius);

    // Area-weighted separable filter in double precision; enlarges and reduces.
    static void Resize(const BM_PixelMap<BM_PixelRgba32>* src, std::uint32_t width, std::uint32_t height,
                       BM_PixelMap<BM_PixelRgba32>* dst);
    static void Resize(const BM_Bitmap& src, std::uint32_t width, std::uint32_t height, BM_Bitmap& dst);
    // Integer box average for reductions (thumbnails); enlargements go to Resize.
    static void FastResize(const BM_Bitmap& src, std::uint32_t width, std::uint32_t height, BM_Bitmap& dst);
};

namespace BM_ResizeKernels {
// One version of the filtered Resize of RGBA maps.
struct Version
{
    const char* name;
    void (*resize)(const BM_PixelMap<BM_PixelRgba32>* src, std::uint32_t width, std::uint32_t height,
                   BM_PixelMap<BM_PixelRgba32>* dst);
};
// The versions this processor runs, the rule in plain doubles first; the
// others hold a pixel's channels side by side in vector registers and give
// the same pixels. Resize runs the last.
std::vector<Version> FilteredVersions();
} // namespace BM_ResizeKernels

template <class T>
void BM_Util::BitBlt(BM_PixelMap<T>& dst, std::uint32_t dx, std::uint32_t dy, std::uint32_t width,
                     std::uint32_t height, const BM_PixelMap<T>& src, std::uint32_t sx, std::uint32_t sy)
{
    static_assert(!BM_IsSubbytePixel<T>);
    BM_Kernels::ClipRectangle(width, height, dst.GetWidth(), dst.GetHeight(), dx, dy, src.GetWidth(),
                              src.GetHeight(), sx, sy);
    const std::size_t rowBytes = std::size_t(width) * sizeof(T);
    if (rowBytes == 0)
        return;
    // Rows may overlap when a map is copied onto itself: copy in the safe direction.
    const bool backwards = &dst == &src && dy > sy;
    for (std::uint32_t k = 0; k < height; ++k) {
        const std::uint32_t row = backwards ? height - 1 - k : k;
        std::memmove(dst.GetPixelAddressAt(dx, dy + row), src.GetPixelAddressAt(sx, sy + row), rowBytes);
    }
}
