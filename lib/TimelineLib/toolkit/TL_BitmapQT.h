#pragma once
// A predefined image of the timeline as a Qt pixmap. Each id's image is
// decoded once for the whole program and shared.

#include "TL_Bitmap.h"

#include <QPixmap>

class UT_String;

class TL_BitmapQT : public TL_BitmapImplementation
{
public:
    static constexpr int kImageCount = 64;

    // Loads the image of the id unless it is loaded already.
    explicit TL_BitmapQT(Predefined id);

    int GetWidth() const override { return GetPixmap().width(); }
    int GetHeight() const override { return GetPixmap().height(); }
    QPixmap GetPixmap() const;
    Predefined GetId() const { return m_id; }

    // A one-bit mask from a resource file.
    static QBitmap LoadMask(const UT_String& file);

private:
    Predefined m_id;
};
