/*
 * Makes pixmap handles whose shared part deletes the pixmap only when told that it owns it.
 */
#include "PL_Bitmap.h"

#include <QPixmap>

PL_Bitmap::Shared::Shared(QPixmap* pixmap, bool ownsPixmap)
    : m_ownsPixmap(ownsPixmap), m_depth(pixmap ? pixmap->depth() : 1), m_pixmap(pixmap)
{
}

PL_Bitmap::Shared::~Shared()
{
    if (m_ownsPixmap)
        delete m_pixmap;
}

PL_Bitmap::PL_Bitmap(QPixmap* pixmap, bool ownsPixmap) : m_shared(new Shared(pixmap, ownsPixmap)) {}

PL_Bitmap PL_Bitmap::CreateDisplayBitmap(unsigned width, unsigned height, Depth)
{
    // Tested before the casts to int, which are then in range.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return PL_Bitmap();
    auto* pixmap = new QPixmap(int(width), int(height));
    // No handle owns the pixmap yet, so a failed one is deleted here.
    if (pixmap->isNull()) {
        delete pixmap;
        return PL_Bitmap();
    }
    return PL_Bitmap(pixmap, true);
}

QPixmap* PL_Bitmap::GetQPixmap() const
{
    return m_shared ? m_shared->GetPixmap() : nullptr;
}
