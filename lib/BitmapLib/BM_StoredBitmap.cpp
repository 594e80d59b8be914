/*
 * Holds the bytes of an encoded image in a new[] buffer that it owns, and deep-copies them when it
 * is copied. The buffer is null exactly when the size is 0 after Allocate, which lets the copying
 * code handle empty objects without a special case.
 */
#include "BM_StoredBitmap.h"

#include <algorithm>
#include <cstring>

BM_StoredBitmap::BM_StoredBitmap(const char* extension, std::uint32_t type) : m_type(type)
{
    SetExtension(extension);
}

BM_StoredBitmap::BM_StoredBitmap(const BM_StoredBitmap& other)
    : m_extension(other.m_extension), m_type(other.m_type)
{
    Allocate(other.m_size);
    CopyBuffer(other.m_buffer, other.m_size);
}

BM_StoredBitmap& BM_StoredBitmap::operator=(const BM_StoredBitmap& other)
{
    if (this != &other) {
        // The copy is made first, so a failed allocation leaves this object unchanged; the old
        // buffer is released with copy.
        BM_StoredBitmap copy(other);
        std::swap(m_buffer, copy.m_buffer);
        std::swap(m_size, copy.m_size);
        m_extension = other.m_extension;
        m_type = other.m_type;
    }
    return *this;
}

BM_StoredBitmap::~BM_StoredBitmap()
{
    delete[] m_buffer;
}

void BM_StoredBitmap::Allocate(std::uint32_t size)
{
    delete[] m_buffer;
    // Reset before allocating: if new throws, the destructor must not meet the released pointer
    // again.
    m_buffer = nullptr;
    m_size = 0;
    if (size != 0) {
        m_buffer = new unsigned char[size];
        m_size = size;
    }
}

void BM_StoredBitmap::CopyBuffer(const unsigned char* bytes, std::uint32_t count)
{
    if (bytes != nullptr && m_buffer != nullptr)
        std::memcpy(m_buffer, bytes, std::min(count, m_size));
}

void BM_StoredBitmap::SetBuffer(unsigned char* buffer, std::uint32_t size)
{
    // Handing back the buffer already held only changes its size.
    if (buffer != m_buffer)
        delete[] m_buffer;
    m_buffer = buffer;
    m_size = buffer == nullptr ? 0 : size;
}

void BM_StoredBitmap::SetExtension(const char* extension)
{
    if (extension == nullptr) {
        m_extension.clear();
        return;
    }
    m_extension = extension;
    const std::size_t dot = m_extension.rfind('.');
    if (dot != std::string::npos)
        m_extension.erase(0, dot + 1);
}
