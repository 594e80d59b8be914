/*
 * Draws a small square swatch of fixed size with the current pen style from the global observable,
 * inset by three pixels; when no style is current, only the outline is drawn.
 */
#include "CPenStyleEditorView.h"

#include "GR_PenStyleObservable.h"
#include "GTL_BrushShapePreview.h"
#include "UT_Rect.h"

#include <QPainter>

CPenStyleEditorView::CPenStyleEditorView(QWidget* parent, const char* name) : QWidget(parent)
{
    setObjectName(QString::fromUtf8(name));
    setFixedSize(75, 75);
}

void CPenStyleEditorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (CPenStyle const* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle()) {
        UT_Rect rect(3, 3, width() - 3, width() - 3);
        GTL_DrawPenPreview(painter, *pen, rect);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
