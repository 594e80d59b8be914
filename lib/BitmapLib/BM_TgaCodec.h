#pragma once
// Truevision TGA files, read and written by the program itself (the platform's
// image library writes none). Reads colour-mapped, true-colour and grey images,
// plain or run-length encoded, of 8, 15, 16, 24 and 32 bits, either origin.
// Writes uncompressed files, bottom-left origin: grey 8-bit, 16-bit with an
// alpha bit, 24-bit, and 32-bit with 8 alpha bits.

#include "BM_PixelMap.h"

#include <cstddef>
#include <memory>
#include <vector>

class BM_TgaCodec
{
public:
    // Largest image read: 8192 x 8192 pixels.
    static constexpr std::uint64_t kMaxPixels = std::uint64_t(1) << 26;

    // The image as blue, green, red, alpha pixels; has32Bits tells whether the
    // file's pixels (or colour map entries) are 32-bit. Damaged or hostile data
    // raises BM_ImageError before anything large is allocated.
    static std::unique_ptr<BM_PixelMap<BM_PixelBgra32>> Decode(const unsigned char* bytes, std::size_t size,
                                                               bool& has32Bits);
    // The file bytes for an image of any pixel type; BM_ImageError for an
    // image that cannot be converted.
    static std::vector<unsigned char> Encode(const BM_Bitmap& image);
};
