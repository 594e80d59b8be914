#pragma once
// The picture of one top-level window that the QPainter back end draws
// into: a premultiplied ARGB image of the window's size, kept as a child of
// the window so that it goes with it. Canvases draw into it at any time (the
// drawing tools redraw outside paint events); a carrier widget shows its own
// part of it when it is painted.

#include <QImage>
#include <QObject>

class QPainter;
class QWidget;

class VS_CGWindowSurface : public QObject
{
    Q_OBJECT

public:
    // The surface of the widget's top-level window, made on first use and
    // resized to the window; none without a widget or for an empty window.
    static VS_CGWindowSurface* For(QWidget const* widget);
    // Paints the widget's part of its window's surface at the widget's
    // origin; nothing when no surface was drawn yet.
    static void PaintWidget(QWidget const* widget, QPainter& painter);

    QImage& GetImage() { return m_image; }

private:
    explicit VS_CGWindowSurface(QWidget* window);

    QImage m_image;
};
