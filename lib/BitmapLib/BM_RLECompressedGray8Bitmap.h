#pragma once
// An 8-bit grey image held as run-length rows, followed by annotation blocks.
// A row alternates runs of zeros and runs of literal bytes, starting with
// zeros, until it has produced its row length of pixels. A run starts with its
// length: bytes of 240 and more each add (byte - 240) x 240, the final byte
// (below 240) is added as it is.

#include "BM_Bitmap.h"
#include "BM_PixelMap.h"

#include <cstdint>
#include <vector>

class BM_RLECompressedGray8Bitmap : public BM_Bitmap
{
public:
    // Grey, 8 bits, but a format of its own: the pixels are not addressable.
    static constexpr unsigned kFormat = 0x4008;

    BM_RLECompressedGray8Bitmap() = default;
    // Takes the run data (owned) and one offset per row into it.
    BM_RLECompressedGray8Bitmap(unsigned char* buffer, std::uint32_t size, std::uint32_t width,
                                std::uint32_t height, std::uint32_t rowLength,
                                std::vector<std::uint32_t> rowOffsets);
    BM_RLECompressedGray8Bitmap(const BM_RLECompressedGray8Bitmap& other);
    BM_RLECompressedGray8Bitmap& operator=(const BM_RLECompressedGray8Bitmap& other);

    unsigned GetPixelFormat() const override { return kFormat; }
    BM_Bitmap* Duplicate() const override { return new BM_RLECompressedGray8Bitmap(*this); }

    std::uint32_t GetRowLength() const { return m_rowLength; }
    const std::vector<std::uint32_t>& GetRowOffsets() const { return m_rowOffsets; }

    // Expands src into dst (given src's size), annotation blocks included.
    static void Convert(BM_PixelMap<BM_PixelGray8>& dst, const BM_RLECompressedGray8Bitmap& src);
    // Encodes a grey map with rows stored one after the other, row length =
    // width; the map's annotation blocks follow the run data.
    static BM_RLECompressedGray8Bitmap* Encode(const BM_PixelMap<BM_PixelGray8>& map);
    // Takes stored bytes written by Encode (rows one after the other, then
    // annotation blocks). False, and nothing taken, when the bytes do not
    // decode to exactly height rows of width pixels followed by whole blocks.
    bool Adopt(unsigned char* buffer, std::uint32_t size, std::uint32_t width, std::uint32_t height);

private:
    std::uint32_t m_rowLength = 0;
    std::vector<std::uint32_t> m_rowOffsets;
};

// Decodes one row of count pixels from in into out and returns the position
// after the row's data. Never reads at or past end: a row cut short ends in zeros.
const unsigned char* Sg_RleDecode(std::uint32_t count, unsigned char* out, const unsigned char* in,
                                  const unsigned char* end);
// Appends the runs of one row of count pixels to out.
void Sg_RleEncode(const unsigned char* row, std::uint32_t count, std::vector<unsigned char>& out);
