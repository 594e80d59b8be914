/*
 * Encodes grey rows into alternating zero and literal runs and expands them again. WalkRow is the
 * one decoder behind Sg_RleDecode, Convert and Adopt: the first two write pixels and put up with
 * damaged rows, while Adopt only measures and insists on exact ones. Row offsets count from the
 * start of the buffer, and the image size marks where the runs end and the annotation blocks
 * begin.
 */
#include "BM_RLECompressedGray8Bitmap.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned kPrefix = 240;

// Reads a run length; false when the bytes end inside it.
bool ReadLength(const unsigned char*& in, const unsigned char* end, std::uint64_t& length)
{
    // A length of 700 is stored as 242, 220: the first byte adds 2 x 240, the second adds 220 and
    // ends the length.
    length = 0;
    while (in < end) {
        const unsigned b = *in++;
        if (b < kPrefix) {
            length += b;
            return true;
        }
        length += std::uint64_t(b - kPrefix) * kPrefix;
    }
    return false;
}

void WriteLength(std::uint64_t length, std::vector<unsigned char>& out)
{
    // One prefix byte can count at most 15 x 240 = 3600, because 255 is the largest byte; longer
    // lengths take several.
    for (std::uint64_t prefixes = length / kPrefix; prefixes > 0;) {
        const std::uint64_t step = std::min<std::uint64_t>(prefixes, 15);
        out.push_back(static_cast<unsigned char>(kPrefix + step));
        prefixes -= step;
    }
    // Written even when it is 0, since only a byte below 240 ends a length: 480 becomes 242, 0.
    out.push_back(static_cast<unsigned char>(length % kPrefix));
}

// Walks the runs of one row of rowLength pixels, writing the first outCount
// of them to out (when given). exact is set when the runs end exactly at the
// row length without running out of bytes.
const unsigned char* WalkRow(std::uint32_t rowLength, unsigned char* out, std::uint32_t outCount,
                             const unsigned char* in, const unsigned char* end, bool& exact)
{
    exact = true;
    std::uint64_t produced = 0;
    bool zeros = true;
    // Counts all n pixels as produced but stores only those that fit in outCount, so a row can be
    // walked to its end while just its left part is kept.
    auto emit = [&](const unsigned char* bytes, std::uint64_t n) {
        if (out != nullptr && produced < outCount) {
            const std::uint64_t k = std::min<std::uint64_t>(n, outCount - produced);
            if (bytes != nullptr)
                std::memcpy(out + produced, bytes, k);
            else
                std::memset(out + produced, 0, k);
        }
        produced += n;
    };
    // Each pass uses up at least one input byte or breaks off, so even a long series of empty runs
    // comes to an end.
    while (produced < rowLength) {
        std::uint64_t length = 0;
        if (!ReadLength(in, end, length)) {
            exact = false;
            break;
        }
        const std::uint64_t wanted = std::min<std::uint64_t>(length, rowLength - produced);
        if (length > wanted)
            exact = false;
        if (zeros) {
            emit(nullptr, wanted);
        } else {
            // The input then moves past the whole literal run, including bytes beyond the row
            // length, so that the returned position lies after all of the run's data.
            const std::uint64_t available = std::uint64_t(end - in);
            emit(in, std::min(wanted, available));
            in += std::min(length, available);
            if (length > available) {
                exact = false;
                break;
            }
        }
        zeros = !zeros;
    }
    // After an early break the remaining pixels would otherwise keep whatever the output buffer
    // held.
    if (produced < rowLength)
        emit(nullptr, rowLength - produced);
    return in;
}

} // namespace

const unsigned char* Sg_RleDecode(std::uint32_t count, unsigned char* out, const unsigned char* in,
                                  const unsigned char* end)
{
    bool exact = false;
    return WalkRow(count, out, count, in, end, exact);
}

void Sg_RleEncode(const unsigned char* row, std::uint32_t count, std::vector<unsigned char>& out)
{
    // A row that starts with a non-zero pixel gets an empty zero run first: the pixels 5, 0 become
    // 0, 1, 5, 1. No empty run is added at the end, so the next row's data can follow directly.
    std::uint32_t x = 0;
    bool zeros = true;
    while (x < count) {
        const std::uint32_t start = x;
        while (x < count && (row[x] == 0) == zeros)
            ++x;
        WriteLength(x - start, out);
        if (!zeros)
            out.insert(out.end(), row + start, row + x);
        zeros = !zeros;
    }
}

BM_RLECompressedGray8Bitmap::BM_RLECompressedGray8Bitmap(unsigned char* buffer, std::uint32_t size,
                                                         std::uint32_t width, std::uint32_t height,
                                                         std::uint32_t rowLength,
                                                         std::vector<std::uint32_t> rowOffsets)
    : m_rowLength(rowLength), m_rowOffsets(std::move(rowOffsets))
{
    Set(buffer, size, width, height, true);
}

// The base is default-constructed and the assignment does all the copying, so the run size and the
// row table are carried over in one place.
BM_RLECompressedGray8Bitmap::BM_RLECompressedGray8Bitmap(const BM_RLECompressedGray8Bitmap& other)
    : BM_Bitmap()
{
    *this = other;
}

BM_RLECompressedGray8Bitmap& BM_RLECompressedGray8Bitmap::operator=(const BM_RLECompressedGray8Bitmap& other)
{
    if (this != &other) {
        BM_Bitmap::operator=(other);
        SetImageSize(other.GetImageSize()); // the copy keeps its runs apart from its blocks
        m_rowLength = other.m_rowLength;
        m_rowOffsets = other.m_rowOffsets;
    }
    return *this;
}

void BM_RLECompressedGray8Bitmap::Convert(BM_PixelMap<BM_PixelGray8>& dst,
                                          const BM_RLECompressedGray8Bitmap& src)
{
    const std::uint32_t width = src.GetWidth(), height = src.GetHeight();
    dst.Reconstruct(width, height);
    for (const unsigned char* block = src.AnnotationBegin(); block != src.AnnotationEnd();
         block = src.AnnotationNext(block)) {
        AnnotationDataHeader_t header{};
        if (!src.ReadAnnotation(block, header))
            break;
        dst.AppendAnnotation(block);
    }
    const unsigned char* data = src.GetBuffer();
    // The end of the runs, not of the buffer: a damaged row must not decode annotation bytes as
    // pixels.
    const unsigned char* end = data + src.GetImageSize();
    const std::uint32_t copied = std::min(width, src.m_rowLength);
    // Rows without an entry in the offset table are left as Reconstruct made them.
    for (std::uint32_t y = 0; y < height && y < src.m_rowOffsets.size(); ++y) {
        if (src.m_rowOffsets[y] >= src.GetImageSize())
            continue; // a row with no data stays black
        bool exact = false;
        // Walks the stored row length but writes no more than the map's width. exact is not looked
        // at, so a damaged row shows what could be decoded, then zeros.
        WalkRow(src.m_rowLength, dst.GetRow(y), copied, data + src.m_rowOffsets[y], end, exact);
    }
}

BM_RLECompressedGray8Bitmap* BM_RLECompressedGray8Bitmap::Encode(const BM_PixelMap<BM_PixelGray8>& map)
{
    std::vector<unsigned char> runs;
    std::vector<std::uint32_t> offsets;
    offsets.reserve(map.GetHeight());
    for (std::uint32_t y = 0; y < map.GetHeight(); ++y) {
        // Taken before the row is appended, so it is the position of the row's first length byte.
        offsets.push_back(CheckedBufferSize(runs.size()));
        Sg_RleEncode(map.GetRow(y), map.GetWidth(), runs);
    }
    const std::uint32_t imageSize = CheckedBufferSize(runs.size());
    auto* buffer = imageSize == 0 ? nullptr : new unsigned char[imageSize];
    if (imageSize != 0)
        std::memcpy(buffer, runs.data(), imageSize);
    // The image takes over the new[] buffer, which holds runs only; the annotation blocks are
    // appended afterwards. The caller owns the returned image.
    auto* image = new BM_RLECompressedGray8Bitmap(buffer, imageSize, map.GetWidth(), map.GetHeight(),
                                                  map.GetWidth(), std::move(offsets));
    AnnotationDataHeader_t header{};
    for (const unsigned char* block = map.AnnotationBegin(); block != map.AnnotationEnd();
         block = map.AnnotationNext(block)) {
        if (!map.ReadAnnotation(block, header))
            break;
        image->AppendAnnotation(block);
    }
    return image;
}

// Checks everything before it changes anything: members are set only after the last test, so on
// false the object is as it was and the buffer still belongs to the caller.
bool BM_RLECompressedGray8Bitmap::Adopt(unsigned char* buffer, std::uint32_t size, std::uint32_t width,
                                        std::uint32_t height)
{
    // Every row of a non-empty image takes at least one byte.
    if (buffer == nullptr || width == 0 || height == 0 || height > size)
        return false;
    const unsigned char* end = buffer + size;
    const unsigned char* in = buffer;
    std::vector<std::uint32_t> offsets;
    // height is at most size here, so a made-up height cannot ask for more entries than there are
    // bytes.
    offsets.reserve(height);
    for (std::uint32_t y = 0; y < height; ++y) {
        offsets.push_back(static_cast<std::uint32_t>(in - buffer));
        // Without an output buffer the walk only measures: it returns the start of the next row
        // and tells whether this one was exact.
        bool exact = false;
        in = WalkRow(width, nullptr, 0, in, end, exact);
        if (!exact)
            return false;
    }
    // Whatever follows the rows must be whole annotation blocks.
    for (const unsigned char* block = in; block != end;) {
        if (end - block < static_cast<std::ptrdiff_t>(kMinAnnotationSize))
            return false;
        const std::uint32_t blockSize = AnnotationDataHeader_t::Read(block).getSize();
        // The lower bound also guarantees progress; a block size of 0 would repeat this loop
        // forever.
        if (blockSize < kMinAnnotationSize || blockSize > static_cast<std::uint64_t>(end - block))
            return false;
        block += blockSize;
    }
    // Set is given the whole buffer, blocks included; SetImageSize then narrows the image part to
    // the runs, so the order matters.
    Set(buffer, size, width, height, true);
    SetImageSize(static_cast<std::uint32_t>(in - buffer));
    m_rowLength = width;
    m_rowOffsets = std::move(offsets);
    return true;
}
