/*
 * Draws one-pixel outlines that stay inside the given rectangle.
 */
#include "CUI_SwatchFrame.h"

#include <QPainter>

namespace {
void Frame(const QRect& rect, QPainter& painter, const QColor& colour)
{
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen, drawRect covers one column and one row more than the rectangle's size,
    // hence the shrinking by one.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}
} // namespace

void CUI_SwatchFrame::DrawEnabled(const QRect& rect, QPainter& painter)
{
    Frame(rect, painter, Qt::black);
    Frame(rect.adjusted(1, 1, -1, -1), painter, Qt::darkGray);
}

void CUI_SwatchFrame::DrawDisabled(const QRect& rect, QPainter& painter, const QPalette& palette)
{
    QColor fill = palette.color(QPalette::Disabled, QPalette::Text);
    fill.setAlphaF(0.5f);
    painter.fillRect(rect, fill);
    Frame(rect, painter, Qt::lightGray);
}
