/*
 * Allocates, replaces, copies and grows the single buffer behind a bitmap, and walks the
 * annotation blocks stored after the image bytes. A replacement goes through Set, which frees an
 * owned predecessor and counts the whole new buffer as image. AppendAnnotation therefore has to
 * put the image size back afterwards. The walk runs from the image size to the full size, and
 * ReadAnnotation checks each header against the bytes left.
 */
#include "BM_Bitmap.h"

#include <cstring>
#include <new>

// Checks nothing: the caller must provide eight readable bytes.
BM_Bitmap::AnnotationDataHeader_t BM_Bitmap::AnnotationDataHeader_t::Read(const unsigned char* block)
{
    AnnotationDataHeader_t header{};
    std::memcpy(&header, block, sizeof header);
    return header;
}

BM_Bitmap::BM_Bitmap(std::uint32_t size, std::uint32_t width, std::uint32_t height)
    : m_buffer(AllocateZeroed(size)), m_size(size), m_width(width), m_height(height), m_ownsBuffer(true),
      m_imageSize(size)
{
}

// Starts from an empty bitmap, so the Set inside the assignment finds a null buffer to delete.
BM_Bitmap::BM_Bitmap(const BM_Bitmap& other) : BM_Bitmap()
{
    *this = other;
}

BM_Bitmap::~BM_Bitmap()
{
    Release();
}

void BM_Bitmap::Release()
{
    if (m_ownsBuffer)
        delete[] m_buffer;
    m_buffer = nullptr;
    m_size = m_width = m_height = m_imageSize = 0;
}

std::uint32_t BM_Bitmap::CheckedBufferSize(std::uint64_t size)
{
    // 4294967295 passes, while 4294967296 throws. The cast alone would turn the latter into 0.
    if (size > kMaxBufferSize)
        throw std::bad_array_new_length();
    return static_cast<std::uint32_t>(size);
}

unsigned char* BM_Bitmap::AllocateZeroed(std::uint32_t size)
{
    return size == 0 ? nullptr : new unsigned char[size]();
}

void BM_Bitmap::Set(unsigned char* buffer, std::uint32_t size, std::uint32_t width, std::uint32_t height,
                    bool owned)
{
    // Passing the current buffer again keeps it alive, so sizes or ownership can be changed in
    // place.
    if (buffer != m_buffer && m_ownsBuffer)
        delete[] m_buffer;
    m_buffer = buffer;
    m_size = size;
    m_width = width;
    m_height = height;
    m_ownsBuffer = owned;
    m_imageSize = size;
}

BM_Bitmap& BM_Bitmap::operator=(const BM_Bitmap& other)
{
    // Without this test, assigning a bitmap to itself would end in Set and turn its annotation
    // blocks into image data.
    if (this == &other)
        return *this;
    unsigned char* copy = nullptr;
    if (other.m_size != 0) {
        // The copy is complete before Set frees the old buffer, so a failed allocation leaves this
        // bitmap unchanged.
        copy = new unsigned char[other.m_size];
        std::memcpy(copy, other.m_buffer, other.m_size);
    }
    Set(copy, other.m_size, other.m_width, other.m_height, true);
    return *this;
}

const unsigned char* BM_Bitmap::AnnotationBegin() const
{
    // An empty bitmap gives null for both begin and end, so a walk over it takes no step.
    return m_size == 0 ? nullptr : m_buffer + m_imageSize;
}

const unsigned char* BM_Bitmap::AnnotationEnd() const
{
    return m_size == 0 ? nullptr : m_buffer + m_size;
}

const unsigned char* BM_Bitmap::AnnotationNext(const unsigned char* block) const
{
    AnnotationDataHeader_t header{};
    if (block == AnnotationEnd() || !ReadAnnotation(block, header))
        return AnnotationEnd();
    // The checked size is at least 8 and at most the bytes left, so the walk moves forward and
    // cannot pass the end.
    return block + header.size;
}

bool BM_Bitmap::ReadAnnotation(const unsigned char* block, AnnotationDataHeader_t& header) const
{
    const unsigned char* end = AnnotationEnd();
    if (block == nullptr || end - block < static_cast<std::ptrdiff_t>(kAnnotationHeaderSize))
        return false;
    header = AnnotationDataHeader_t::Read(block);
    // With 20 bytes left, a size of 20 is accepted, while 21 and 7 are refused. The header has
    // been overwritten even when the answer is false.
    return header.size >= kAnnotationHeaderSize && header.size <= static_cast<std::uint64_t>(end - block);
}

const unsigned char* BM_Bitmap::FindAnnotation(AnnotationType_t type, std::uint32_t& dataSize) const
{
    const unsigned char* end = AnnotationEnd();
    AnnotationDataHeader_t header{};
    for (const unsigned char* block = AnnotationBegin(); block != end; block = AnnotationNext(block)) {
        // A damaged block ends the search, so blocks behind it are not found.
        if (!ReadAnnotation(block, header))
            break;
        if (header.type == type) {
            // A block of 9 bytes yields 1 byte of data. The returned pointer leads into the buffer
            // and is lost when the buffer is replaced.
            dataSize = header.size - kAnnotationHeaderSize;
            return block + kAnnotationHeaderSize;
        }
    }
    dataSize = 0;
    return nullptr;
}

void BM_Bitmap::AppendAnnotation(const void* block)
{
    if (block == nullptr)
        return;
    const auto* bytes = static_cast<const unsigned char*>(block);
    const std::uint32_t blockSize = AnnotationDataHeader_t::Read(bytes).getSize();
    if (blockSize < kMinAnnotationSize)
        return;
    // The sum is formed in 64 bits: 4294967290 + 12 is 4294967302 and throws, where 32 bits would
    // wrap to 6.
    const std::uint32_t newSize = CheckedBufferSize(std::uint64_t(m_size) + blockSize);
    auto* grown = new unsigned char[newSize];
    if (m_size != 0)
        std::memcpy(grown, m_buffer, m_size);
    // Copied before Set releases the old buffer, so the block may itself lie in that buffer.
    std::memcpy(grown + m_size, bytes, blockSize);
    const std::uint32_t imageSize = m_imageSize;
    Set(grown, newSize, m_width, m_height, true);
    m_imageSize = imageSize;
}
