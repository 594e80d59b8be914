#pragma once
// The encoded form of an image: the bytes of an image file, with the extension
// that names its encoding ("tga", "jpg", ...) and an optional file type code.

#include <cstdint>
#include <string>

class BM_StoredBitmap
{
public:
    // An extension given as a file name ("a.b.png") keeps the text after its
    // last dot; null clears it. type is a file type code, 0 when unknown.
    explicit BM_StoredBitmap(const char* extension = nullptr, std::uint32_t type = 0);
    BM_StoredBitmap(const BM_StoredBitmap& other);
    BM_StoredBitmap& operator=(const BM_StoredBitmap& other);
    ~BM_StoredBitmap();

    // Releases the buffer, then allocates size bytes (none for 0, contents undefined).
    void Allocate(std::uint32_t size);
    // Copies count bytes to the start of the buffer, never past its end.
    void CopyBuffer(const unsigned char* bytes, std::uint32_t count);
    // Takes a new[]-allocated buffer as its own, releasing the old one.
    void SetBuffer(unsigned char* buffer, std::uint32_t size);
    void SetExtension(const char* extension);

    unsigned char* GetBuffer() { return m_buffer; }
    const unsigned char* GetBuffer() const { return m_buffer; }
    std::uint32_t GetBufferSize() const { return m_size; }
    const std::string& GetExtension() const { return m_extension; }
    std::uint32_t GetType() const { return m_type; }

private:
    unsigned char* m_buffer = nullptr;
    std::uint32_t m_size = 0;
    std::string m_extension;
    std::uint32_t m_type = 0;
};
