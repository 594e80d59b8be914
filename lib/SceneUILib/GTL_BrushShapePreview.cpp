/*
 * Paints a pen style into a rectangle through the shared pen renderer, and uses that for a small
 * fixed-size widget that shows one shape. The widget keeps only the shape and builds a fresh pen
 * on each paint.
 */
#include "GTL_BrushShapePreview.h"

#include "GR_PenStyleRenderSource.h"
#include "GUT_PenStyleRender.h"
#include "PL_DeviceContext.h"
#include "UT_Rect.h"

#include <QPainter>

void GTL_DrawPenPreview(QPainter& painter, CPenStyle const& pen, UT_Rect& rect)
{
    GTL_DrawPenPreview(painter, pen, rect, 0x969696, 0x000000);
}

void GTL_DrawPenPreview(QPainter& painter, CPenStyle const& pen, UT_Rect& rect, unsigned long foreground,
                        unsigned long background)
{
    GR_PenStyleRenderSource const source(pen);
    PL_DeviceContext const dc(&painter);
    GUT_PenStyleRender(&source).DrawInEditor(dc, rect, foreground, background);
}

GTL_BrushShapePreview::GTL_BrushShapePreview(CPenStyle::PenStyleEnum shape, QWidget* parent)
    : QWidget(parent), m_shape(shape)
{
    setFixedSize(25, 25);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
}

void GTL_BrushShapePreview::paintEvent(QPaintEvent*)
{
    CPenStyle pen;
    pen.SetShape(m_shape);
    // Both sizes get the same 100, so two previews differ by their shape alone.
    pen.SetMinimumSize(100);
    pen.SetMaximumSize(100);
    QPainter painter(this);
    // In the fixed 25-pixel square the last two arguments come to 22.
    UT_Rect rect(3, 3, width() - 3, height() - 3);
    GTL_DrawPenPreview(painter, pen, rect);
}
