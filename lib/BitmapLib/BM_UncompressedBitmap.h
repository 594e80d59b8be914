#pragma once
// An image of rows: row y starts m_rowBytes bytes after row y - 1.

#include "BM_Bitmap.h"
#include "BM_PixelTypes.h"

#include <cstddef>

class BM_UncompressedBitmap : public BM_Bitmap
{
public:
    BM_UncompressedBitmap() = default;
    BM_UncompressedBitmap(std::uint32_t size, std::uint32_t width, std::uint32_t height)
        : BM_Bitmap(size, width, height)
    {
    }
    // Wraps a caller's buffer; the whole of it is image data.
    BM_UncompressedBitmap(unsigned char* buffer, std::uint32_t size, std::uint32_t width,
                          std::uint32_t height, bool owned)
    {
        Set(buffer, size, width, height, owned);
    }

    // Stores a colour converted to the map's pixel type.
    virtual void SetPixelAt(int x, int y, const BM_PixelBgra32& colour) = 0;

    std::uint32_t GetRowBytes() const { return m_rowBytes; }

    // The byte holding pixel (x, y). No bounds check: callers keep x below
    // the width and y below the height.
    unsigned char* GetPixelAddressAt(std::uint32_t x, std::uint32_t y)
    {
        return GetBuffer() + std::size_t(y) * m_rowBytes + (std::size_t(x) * GetDepth()) / 8;
    }
    const unsigned char* GetPixelAddressAt(std::uint32_t x, std::uint32_t y) const
    {
        return GetBuffer() + std::size_t(y) * m_rowBytes + (std::size_t(x) * GetDepth()) / 8;
    }
    unsigned char* GetRow(std::uint32_t y) { return GetBuffer() + std::size_t(y) * m_rowBytes; }
    const unsigned char* GetRow(std::uint32_t y) const { return GetBuffer() + std::size_t(y) * m_rowBytes; }

protected:
    BM_UncompressedBitmap(const BM_UncompressedBitmap& other) = default;
    BM_UncompressedBitmap& operator=(const BM_UncompressedBitmap& other) = default;
    void SetRowBytes(std::uint32_t rowBytes) { m_rowBytes = rowBytes; }

private:
    std::uint32_t m_rowBytes = 0;
};
