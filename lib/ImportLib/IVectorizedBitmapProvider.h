#pragma once
// What shows a bitmap as it would be vectorized: the bitmap is set once, the
// preview drawn for each choice of parameters.

#include "UT_Rect.h"

class BM_Bitmap;
class GUT_ProgressWnd;
class QPixmap;

class IVectorizedBitmapProvider
{
public:
    virtual ~IVectorizedBitmapProvider() = default;
    // Not owned; must outlive the previews.
    virtual void Init(const BM_Bitmap* bitmap) = 0;
    // The picture fitted into the area, at most its size: for type 0 the
    // outlines traced where the (filtered) grey is darker than threshold,
    // black on white; for type 1 the image itself. Filters: 1 none, 2 mean
    // of 5, 4 mean of 9, 32 high pass, 128 sharpening. False, and an empty
    // picture, without a bitmap. The progress window (may be null) is titled,
    // shown and advanced through the tracing; a cancel leaves the picture
    // empty and the project as it was.
    virtual bool GetPreview(QPixmap& picture, UT_Rect area, unsigned char threshold, unsigned filter,
                            unsigned type, GUT_ProgressWnd* progress) = 0;
};
