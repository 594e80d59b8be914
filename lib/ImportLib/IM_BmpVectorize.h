#pragma once
// The bitmap vectorizer: turns bitmaps into outlines with the bitmap tracer.
// This form previews one bitmap for the import and vectorize dialog;
// importing the outlines into cells is still to come.

#include "IVectorizedBitmapProvider.h"

class AS_CellIterator;
class CAnimationSetObj;

class IM_BmpVectorize : public IVectorizedBitmapProvider
{
public:
    enum eVectorizationType { eBlackAndWhite = 0, eWithTexture = 1 };
    enum eFilter : unsigned { kNoFilter = 1, kMean5 = 2, kMean9 = 4, kHighPass = 32, kSharpening = 128 };

    // The preview form, for the cells where the result would go.
    IM_BmpVectorize(const AS_CellIterator& cells, CAnimationSetObj* project);

    void Init(const BM_Bitmap* bitmap) override;
    void GetPreview(QPixmap& picture, UT_Rect area, unsigned char threshold, unsigned filter, unsigned type,
                    GUT_ProgressWnd* progress) override;

private:
    const BM_Bitmap* m_bitmap = nullptr;
};
