#pragma once
// A scanner listener that keeps the pages, in the order they came, as
// 32-bit BGRA images (owned).

#include "UT_TWAINListener.h"

#include <memory>
#include <vector>

class BM_Bitmap;

class UT_BitmapAccumulator : public UT_TWAINListener
{
public:
    UT_BitmapAccumulator();
    ~UT_BitmapAccumulator() override;
    void Start() override;
    void AddImage(BM_UncompressedBitmap* image) override;
    void End() override {}

    std::vector<std::unique_ptr<BM_Bitmap>> m_bitmaps;
};
