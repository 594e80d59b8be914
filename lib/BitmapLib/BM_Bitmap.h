#pragma once
// An image held in one byte buffer: the image bytes, then optional annotation
// blocks (kind, size, data) that travel with the image. The bitmap owns the
// buffer (released with array delete) or borrows it from its caller.

#include <cstdint>

class BM_Bitmap
{
public:
    enum AnnotationType_t : std::uint32_t {
        kMinGrayLevel = 1, // one byte: the image's lowest grey level
        kMaxGrayLevel = 2, // one byte: the image's highest grey level
        kTileList = 4      // the areas of a grey image that hold drawing
    };

    // The 8-byte header of an annotation block; size counts the whole block.
    // Blocks sit at any byte offset, so they are read and written by copy.
    struct AnnotationDataHeader_t
    {
        std::uint32_t type;
        std::uint32_t size;

        std::uint32_t getSize() const { return size; }
        void setSize(std::uint32_t s) { size = s; }
        static AnnotationDataHeader_t Read(const unsigned char* block);
    };
    static constexpr std::uint32_t kAnnotationHeaderSize = 8;
    static constexpr std::uint32_t kMinAnnotationSize = 12;

    // Largest buffer a bitmap holds; sizes are 32-bit in memory and on file.
    static constexpr std::uint64_t kMaxBufferSize = 0xFFFFFFFFu;

    BM_Bitmap() = default;
    // A zero-filled owned buffer of size bytes (none for 0).
    BM_Bitmap(std::uint32_t size, std::uint32_t width, std::uint32_t height);
    virtual ~BM_Bitmap();

    virtual unsigned GetPixelFormat() const = 0;
    virtual BM_Bitmap* Duplicate() const = 0;

    // Takes buffer (owned or borrowed) in place of the current one, which is
    // released if owned. The whole buffer counts as image data.
    void Set(unsigned char* buffer, std::uint32_t size, std::uint32_t width, std::uint32_t height,
             bool owned);

    // Copies the whole buffer, annotation blocks included, as image data.
    BM_Bitmap& operator=(const BM_Bitmap& other);

    unsigned char* GetBuffer() { return m_buffer; }
    const unsigned char* GetBuffer() const { return m_buffer; }
    std::uint32_t GetSize() const { return m_size; }
    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }
    std::uint32_t GetImageSize() const { return m_imageSize; }
    bool OwnsBuffer() const { return m_ownsBuffer; }
    unsigned GetDepth() const { return GetPixelFormat() & 0xFFu; }

    // Annotation blocks run from begin while the block differs from end.
    // Next never leaves the buffer: a block whose size is below 8 bytes or
    // reaches past the end ends the walk.
    const unsigned char* AnnotationBegin() const;
    const unsigned char* AnnotationEnd() const;
    const unsigned char* AnnotationNext(const unsigned char* block) const;
    // The header of a block inside the annotation area; false for a block that
    // is cut short or claims more bytes than are left.
    bool ReadAnnotation(const unsigned char* block, AnnotationDataHeader_t& header) const;
    // The data of the first block of that kind, and its byte count; null when none.
    const unsigned char* FindAnnotation(AnnotationType_t type, std::uint32_t& dataSize) const;
    // Appends a copy of the block (its size read from its header); blocks
    // under 12 bytes are ignored. The buffer becomes owned.
    void AppendAnnotation(const void* block);

protected:
    BM_Bitmap(const BM_Bitmap& other);
    void SetImageSize(std::uint32_t size) { m_imageSize = size; }
    // A 64-bit byte count as a buffer size; a count that does not fit raises
    // std::bad_array_new_length (an out-of-memory exception).
    static std::uint32_t CheckedBufferSize(std::uint64_t size);
    static unsigned char* AllocateZeroed(std::uint32_t size);

private:
    void Release();

    unsigned char* m_buffer = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    bool m_ownsBuffer = true;
    std::uint32_t m_imageSize = 0;
};
