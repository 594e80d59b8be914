/*
 * Turns TGA bytes into a map of blue, green, red, alpha pixels and turns images back into TGA
 * bytes. Decoding moves strictly forward through a bounds-checked cursor: header, id field, colour
 * map, then pixels, so each part must be consumed in that order. Encoding picks one of four pixel
 * layouts from the image's class and depth, converts only an image not already stored that way,
 * and writes a header followed by the rows. No state is kept between calls.
 */
#include "BM_TgaCodec.h"

#include "BM_ImageError.h"
#include "BM_RLECompressedGray8Bitmap.h"
#include "BM_Util.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kHeaderSize = 18;

enum ImageType : unsigned {
    kColourMapped = 1,
    kTrueColour = 2,
    kGrey = 3,
    kRunLength = 8 // added to the three above
};

// Low byte first whatever the host's byte order: bytes 44, 1 give 300. Two bytes must be readable
// at p.
unsigned Word(const unsigned char* p)
{
    return p[0] | (unsigned(p[1]) << 8);
}

// 5-bit channels scaled to the full byte range.
unsigned char Expand5(unsigned v)
{
    // Repeating the top three bits at the low end reaches full brightness: 31 gives 248 | 7 = 255,
    // where a plain shift would stop at 248.
    return static_cast<unsigned char>((v << 3) | (v >> 2));
}

// Serves direct pixels and colour map entries alike. Without useAlpha every pixel comes out
// opaque, so stray zeros in undeclared alpha bits cannot make it transparent.
BM_PixelBgra32 FromBytes(const unsigned char* p, unsigned bytesPerPixel, bool grey, bool useAlpha)
{
    switch (bytesPerPixel) {
    case 1:
        return {p[0], p[0], p[0], 255};
    case 2: {
        const unsigned w = Word(p);
        if (grey) // grey with an alpha byte
            return {p[0], p[0], p[0], useAlpha ? p[1] : static_cast<unsigned char>(255)};
        // With useAlpha the single top bit becomes 0 or 255: 0xFC00 gives full red with alpha 255,
        // 0x7C00 the same red with alpha 0.
        const unsigned char alpha = !useAlpha || (w & 0x8000u) ? 255 : 0;
        return {Expand5(w & 31u), Expand5((w >> 5) & 31u), Expand5((w >> 10) & 31u), alpha};
    }
    case 3:
        return {p[0], p[1], p[2], 255};
    default:
        return {p[0], p[1], p[2], useAlpha ? p[3] : static_cast<unsigned char>(255)};
    }
}

// Owns nothing: the pointers from Take lead into the caller's buffer and last only as long as it
// does.
class Reader
{
public:
    Reader(const unsigned char* bytes, std::size_t size) : m_pos(bytes), m_end(bytes + size) {}
    const unsigned char* Take(std::size_t count)
    {
        // Compares with the bytes left because m_pos + count could already lie beyond the buffer.
        if (std::size_t(m_end - m_pos) < count)
            throw BM_ImageError("TGA data cut short");
        const unsigned char* p = m_pos;
        m_pos += count;
        return p;
    }
    std::size_t Left() const { return std::size_t(m_end - m_pos); }

private:
    const unsigned char* m_pos;
    const unsigned char* m_end;
};

} // namespace

std::unique_ptr<BM_PixelMap<BM_PixelBgra32>> BM_TgaCodec::Decode(const unsigned char* bytes, std::size_t size,
                                                                 bool& has32Bits)
{
    if (bytes == nullptr)
        throw BM_ImageError("no TGA data");
    Reader in(bytes, size);
    const unsigned char* h = in.Take(kHeaderSize);
    const unsigned idLength = h[0], mapType = h[1], type = h[2];
    const unsigned mapFirst = Word(h + 3), mapLength = Word(h + 5), mapEntryBits = h[7];
    const std::uint32_t width = Word(h + 12), height = Word(h + 14);
    const unsigned depth = h[16], descriptor = h[17];
    // Type 10 splits into base type 2 with runLength set. Other high bits stay in baseType, so
    // type 32 fails the range test below.
    const unsigned baseType = type & ~unsigned(kRunLength);
    const bool runLength = (type & kRunLength) != 0;
    const bool useAlpha = (descriptor & 0x0F) != 0;

    if (baseType < kColourMapped || baseType > kGrey || mapType > 1)
        throw BM_ImageError("unknown TGA image type");
    if (baseType == kColourMapped ? (mapType != 1 || (depth != 8 && depth != 16))
        : baseType == kGrey       ? (depth != 8 && depth != 16)
                                  : (depth != 15 && depth != 16 && depth != 24 && depth != 32))
        throw BM_ImageError("unsupported TGA pixel depth");
    in.Take(idLength);

    std::vector<BM_PixelBgra32> palette;
    // A true-colour or grey file may carry a map too; it is read all the same so that the cursor
    // reaches the first pixel.
    if (mapType == 1) {
        if (mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
            throw BM_ImageError("unsupported TGA colour map");
        const unsigned entryBytes = (mapEntryBits + 7) / 8;
        const unsigned char* map = in.Take(std::size_t(mapLength) * entryBytes);
        palette.reserve(mapLength);
        for (unsigned i = 0; i < mapLength; ++i)
            palette.push_back(FromBytes(map + std::size_t(i) * entryBytes, entryBytes, false, useAlpha));
    }
    has32Bits = baseType == kColourMapped ? mapEntryBits == 32 : depth == 32;

    const unsigned pixelBytes = (depth + 7) / 8;
    const std::uint64_t pixels = std::uint64_t(width) * height;
    // Every pixel needs its bytes, or at least 1/128 of a run packet.
    const std::uint64_t leastBytes = runLength ? (pixels + 127) / 128 : pixels * pixelBytes;
    // Must come before the allocation, since a tiny file can claim a huge image. 1000 x 1000
    // pixels need 3,000,000 bytes left at 24 bits, but only 7813 when run-length encoded. That is
    // a lower bound, so Take still checks every read.
    if (pixels > kMaxPixels || leastBytes > in.Left())
        throw BM_ImageError("TGA image larger than its data");

    auto image = std::make_unique<BM_PixelMap<BM_PixelBgra32>>(width, height);
    const bool topDown = (descriptor & 0x20) != 0;
    const bool rightToLeft = (descriptor & 0x10) != 0;
    auto decodePixel = [&](const unsigned char* p) -> BM_PixelBgra32 {
        if (baseType != kColourMapped)
            return FromBytes(p, pixelBytes, baseType == kGrey, useAlpha);
        // The index counts from mapFirst: with mapFirst 16, index 20 picks palette[4]. Testing
        // index < mapFirst first keeps the unsigned subtraction from wrapping.
        const unsigned index = pixelBytes == 1 ? p[0] : Word(p);
        if (index < mapFirst || index - mapFirst >= palette.size())
            throw BM_ImageError("TGA colour index outside its map");
        return palette[index - mapFirst];
    };
    // Places the n-th pixel in file order. With the bottom-left origin, pixel 9 of a 4 x 3 image
    // is file row 2, column 1, and lands in map row 0. An empty image never gets here, so width is
    // not zero.
    auto store = [&](std::uint64_t n, const BM_PixelBgra32& pixel) {
        const auto y = static_cast<std::uint32_t>(n / width), x = static_cast<std::uint32_t>(n % width);
        image->GetPixelAt(rightToLeft ? width - 1 - x : x, topDown ? y : height - 1 - y) = pixel;
    };

    for (std::uint64_t n = 0; n < pixels;) {
        if (!runLength) {
            store(n++, decodePixel(in.Take(pixelBytes)));
            continue;
        }
        const unsigned packet = *in.Take(1);
        // The low seven bits hold the count less one: 0x83 is a run of 4. The cap at the pixels
        // left keeps an oversized last packet inside the image. Packets may cross row ends, as n
        // runs over the whole image.
        const std::uint64_t count = std::min<std::uint64_t>((packet & 0x7F) + 1, pixels - n);
        if (packet & 0x80) {
            const BM_PixelBgra32 pixel = decodePixel(in.Take(pixelBytes));
            for (std::uint64_t k = 0; k < count; ++k)
                store(n++, pixel);
        } else {
            for (std::uint64_t k = 0; k < count; ++k)
                store(n++, decodePixel(in.Take(pixelBytes)));
        }
    }
    return image;
}

namespace {

// Copies pixel bytes only, without row padding. T must have the file's byte order in memory, which
// 16-bit words need not have.
template <class T> void AppendRows(const BM_PixelMap<T>& map, std::vector<unsigned char>& out)
{
    const std::size_t rowBytes = std::size_t(map.GetWidth()) * sizeof(T);
    for (std::uint32_t k = 0; k < map.GetHeight(); ++k) {
        const unsigned char* row = map.GetRow(map.GetHeight() - 1 - k); // bottom row first
        out.insert(out.end(), row, row + rowBytes);
    }
}

template <class T>
void EncodeAs(const BM_Bitmap& image, unsigned type, unsigned descriptor, std::vector<unsigned char>& out)
{
    // Must outlive the branch, as map may point to it until the rows are written.
    BM_PixelMap<T> converted;
    const BM_PixelMap<T>* map = dynamic_cast<const BM_PixelMap<T>*>(&image);
    if (map == nullptr) {
        if constexpr (std::is_same_v<T, BM_PixelGray8>) {
            if (const auto* runs = dynamic_cast<const BM_RLECompressedGray8Bitmap*>(&image))
                BM_Util::Convert(converted, *runs);
            else if (!BM_Util::Convert(converted, image))
                throw BM_ImageError("image cannot be converted for TGA");
        } else if (!BM_Util::Convert(converted, image)) {
            throw BM_ImageError("image cannot be converted for TGA");
        }
        map = &converted;
    }
    // The header holds 16 bits per side; larger sizes would be cut off.
    if (map->GetWidth() > 0xFFFF || map->GetHeight() > 0xFFFF)
        throw BM_ImageError("image too large for TGA");
    const unsigned w = map->GetWidth(), h = map->GetHeight();
    const std::array<unsigned char, kHeaderSize> header = {0,
                                                           0,
                                                           static_cast<unsigned char>(type),
                                                           0,
                                                           0,
                                                           0,
                                                           0,
                                                           0,
                                                           0,
                                                           0,
                                                           0,
                                                           0,
                                                           static_cast<unsigned char>(w & 0xFF),
                                                           static_cast<unsigned char>(w >> 8),
                                                           static_cast<unsigned char>(h & 0xFF),
                                                           static_cast<unsigned char>(h >> 8),
                                                           static_cast<unsigned char>(T::kBits),
                                                           static_cast<unsigned char>(descriptor)};
    out.assign(header.begin(), header.end());
    out.reserve(out.size() + std::size_t(w) * h * sizeof(T));
    if constexpr (std::is_same_v<T, BM_PixelArgb16>) {
        // The alpha, red, green, blue word, low byte first.
        for (std::uint32_t k = 0; k < h; ++k) {
            const BM_PixelArgb16* row = map->GetRowPixels(h - 1 - k);
            for (std::uint32_t x = 0; x < w; ++x) {
                out.push_back(static_cast<unsigned char>(row[x].bits & 0xFF));
                out.push_back(static_cast<unsigned char>(row[x].bits >> 8));
            }
        }
    } else {
        AppendRows(*map, out);
    }
}

} // namespace

std::vector<unsigned char> BM_TgaCodec::Encode(const BM_Bitmap& image)
{
    std::vector<unsigned char> out;
    const unsigned depth = image.GetDepth();
    // Class decides before depth: an 8-bit map that is not grey goes to 24 bits, while images
    // under 8 bits become 8-bit grey.
    const bool grey = dynamic_cast<const BM_PixelMap<BM_PixelGray8>*>(&image) ||
                      dynamic_cast<const BM_RLECompressedGray8Bitmap*>(&image) || depth < 8;
    // The descriptor argument is the alpha bit count, which Decode needs above zero to honour
    // alpha. Its origin bits stay clear, matching rows written bottom first.
    if (grey)
        EncodeAs<BM_PixelGray8>(image, kGrey, 0, out);
    else if (depth == 16)
        EncodeAs<BM_PixelArgb16>(image, kTrueColour, 1, out);
    else if (depth == 32)
        EncodeAs<BM_PixelBgra32>(image, kTrueColour, 8, out);
    else
        EncodeAs<BM_PixelBgr24>(image, kTrueColour, 0, out);
    return out;
}
