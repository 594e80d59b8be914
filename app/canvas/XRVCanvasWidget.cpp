/*
 * Lets the view draw first, then shows the window surface, even without a delegate.
 */
#include "XRVCanvasWidget.h"

#include "VS_CGWindowSurface.h"

#include <QPainter>

XRVCanvasWidget::XRVCanvasWidget(QWidget* parent) : QWidget(parent) {}

void XRVCanvasWidget::paintEvent(QPaintEvent*)
{
    PaintThroughDelegate();
    QPainter painter(this);
    VS_CGWindowSurface::PaintWidget(this, painter);
}
