/*
 * Draws a vertical red line, with an arrow-like head if asked, and keeps a copy of the pixels it
 * is about to cover. The next call can put that copy back, so moving the pointer needs no redraw
 * of the content below it.
 */
#include "SE_PlaybackPointerDisplay.h"

#include "PL_DeviceContext.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// The pixels of the painter's device in the rectangle, when it has any.
QPixmap PointerStripOf(QPainter* painter, const QRect& rect)
{
    QPaintDevice* device = painter ? painter->device() : nullptr;
    if (!device)
        return QPixmap();
    if (device->devType() == QInternal::Pixmap)
        return static_cast<QPixmap*>(device)->copy(rect);
    if (device->devType() == QInternal::Image)
        return QPixmap::fromImage(static_cast<QImage*>(device)->copy(rect));
    return QPixmap();
}

} // namespace

// Defined here because the header only declares QPixmap, and unique_ptr needs the complete type to
// delete it.
SE_PlaybackPointerDisplay::~SE_PlaybackPointerDisplay() = default;

void SE_PlaybackPointerDisplay::DrawPointer(PL_DeviceContext& dc, int top, int bottom, int x, bool restore)
{
    // Odd widths keep the column in the middle: with a head at x 50 the strip covers 47 to 53,
    // without one 49 to 51.
    const int w = m_withHead ? 7 : 3;
    const int half = m_withHead ? 3 : 1;
    const int h = bottom - top;
    if (h <= 0)
        return;
    if (!m_background)
        m_background = std::make_unique<QPixmap>(w, h);
    QPainter* painter = dc.GetPainter();
    const UT_Point origin = dc.GetOrigin();
    // Has to come before the new strip is copied. When the pointer moves from 50 to 51 the strips
    // overlap, and the copy would otherwise contain the old red line.
    if (painter && restore && m_lastColumn >= 0 && !m_background->isNull()) {
        painter->drawPixmap(m_lastColumn - half + origin.x, top + origin.y, *m_background);
    }
    if (painter) {
        QPixmap strip = PointerStripOf(painter, QRect(x - half + origin.x, top + origin.y, w, h));
        if (!strip.isNull())
            *m_background = strip;
    }
    const unsigned long red = 0x0000FF;
    dc.ChangePen(red, 1);
    if (m_withHead) {
        dc.ChangeBrush(red);
        dc.FillPolygon({UT_Point(x - half, top), UT_Point(x - half, top + 20), UT_Point(x, top + half + 20),
                        UT_Point(x + half, top + 20), UT_Point(x + half, top)});
    }
    dc.MoveTo(UT_Point(x, top));
    dc.LineTo(UT_Point(x, bottom - 1));
    m_lastColumn = x;
}
