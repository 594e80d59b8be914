#pragma once
// A bitmap canvas that owns its target: a 32-bit QImage whose pixels a BGRA
// pixel map wraps.

#include "SR_BitMapCanvasBitmap.h"

#include <QImage>

#include <memory>

template <class T> class BM_PixelMap;
struct BM_PixelBgra32;

class SR_BitMapCanvasQImage : public SR_BitMapCanvasBitmap
{
public:
    SR_BitMapCanvasQImage();
    ~SR_BitMapCanvasQImage() override;

    // A new image of the size (24 bits are made 32, with a warning); true
    // when the image and its wrapper exist.
    bool Create(unsigned width, unsigned height, unsigned depth) override;
    using SR_BitMapCanvasBitmap::Create;
    // None before Create.
    QImage* GetImage() const { return m_image.get(); }

private:
    std::unique_ptr<BM_PixelMap<BM_PixelBgra32>> m_pixels;
    std::unique_ptr<QImage> m_image;
};
