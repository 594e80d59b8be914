/*
 * Allocates a QImage, wraps its memory in a pixel map and makes that map the base canvas's target.
 */
#include "SR_BitMapCanvasQImage.h"

#include "BM_PixelMap.h"

#include <QtGlobal>

SR_BitMapCanvasQImage::SR_BitMapCanvasQImage() = default;

SR_BitMapCanvasQImage::~SR_BitMapCanvasQImage() = default;

bool SR_BitMapCanvasQImage::Create(unsigned width, unsigned height, unsigned depth)
{
    // The order follows who points at whom: the target pointer goes before the map, the map before
    // the pixels it wraps. A Create that then fails leaves no image and no target.
    ClearRenderTarget();
    m_pixels.reset();
    m_image.reset();
    if (depth == 24) {
        qWarning("Error: cannot create QImage with 24 bit depth.  Will use 32 bit depth instead");
        depth = 32;
    }
    if (depth != 32 || width == 0 || height == 0)
        return false;
    auto image =
        std::make_unique<QImage>(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image->isNull())
        return false;
    m_image = std::move(image);
    m_pixels = std::make_unique<BM_PixelMap<BM_PixelBgra32>>(
        m_image->bits(), width, height, static_cast<std::uint32_t>(m_image->bytesPerLine()), false);
    SetRenderTarget(*m_pixels);
    return true;
}
