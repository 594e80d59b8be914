/*
 * Collects the pages of one scan as BGRA images, emptying the list whenever a new scan starts.
 */
#include "UT_BitmapAccumulator.h"

#include "BM_PixelMap.h"
#include "BM_Util.h"

UT_BitmapAccumulator::UT_BitmapAccumulator() = default;
UT_BitmapAccumulator::~UT_BitmapAccumulator() = default;

void UT_BitmapAccumulator::Start()
{
    m_bitmaps.clear();
}

void UT_BitmapAccumulator::AddImage(BM_UncompressedBitmap* image)
{
    // Owned from here, so the source image is freed on every way out.
    std::unique_ptr<BM_UncompressedBitmap> owned(image);
    if (!owned)
        return;
    auto colour = std::make_unique<BM_PixelMap<BM_PixelBgra32>>(owned->GetWidth(), owned->GetHeight());
    if (BM_Util::Convert(*colour, *owned))
        m_bitmaps.push_back(std::move(colour));
}
