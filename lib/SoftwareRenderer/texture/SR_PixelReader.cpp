/*
 * Maps an image's pixel format to a reader kind and notes the buffer, row stride and size that the
 * readers index with.
 */
#include "SR_PixelReader.h"

SR_PixelReader::SR_PixelReader(BM_UncompressedBitmap const* image)
{
    if (!image || !image->GetBuffer() || image->GetWidth() == 0 || image->GetHeight() == 0)
        return;
    switch (image->GetPixelFormat()) {
    case BM_PixelRgb24::kFormat:
        m_kind = kRGB24;
        break;
    case BM_PixelBgr24::kFormat:
        m_kind = kBGR24;
        break;
    case BM_PixelRgba32::kFormat:
        m_kind = kRGBA32;
        break;
    case BM_PixelBgra32::kFormat:
        m_kind = kBGRA32;
        break;
    case BM_PixelArgb32::kFormat:
        m_kind = kARGB32;
        break;
    case BM_PixelGbar32::kFormat:
        m_kind = kGBAR32;
        break;
    case BM_PixelGray8::kFormat:
        m_kind = kGray8;
        break;
    case BM_PixelBgra16::kFormat:
        m_kind = kBgra16;
        break;
    case BM_PixelArgb16::kFormat:
        m_kind = kARGB16;
        break;
    default:
        // m_kind is still kNone here, so IsValid is false and Visit calls nothing.
        return;
    }
    // The address is borrowed, so the image must keep its buffer for as long as the reader is
    // used.
    m_pixels = image->GetBuffer();
    m_rowBytes = image->GetRowBytes();
    m_width = image->GetWidth();
    m_height = image->GetHeight();
}
