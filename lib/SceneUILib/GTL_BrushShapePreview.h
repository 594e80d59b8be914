#pragma once
// One tip shape in the tip shape chooser's pop-up: a pen of that shape at
// its largest, in grey over black, in a 25-pixel square.

#include "CPenStyle.h"

#include <QWidget>

class QPainter;
class UT_Rect;

// A pen's preview in the pen window's grey (150, 150, 150) over black.
void GTL_DrawPenPreview(QPainter& painter, CPenStyle const& pen, UT_Rect& rect);
// The same in two colours of one's own (0xRRGGBB).
void GTL_DrawPenPreview(QPainter& painter, CPenStyle const& pen, UT_Rect& rect, unsigned long foreground,
                        unsigned long background);

class GTL_BrushShapePreview : public QWidget
{
    Q_OBJECT
public:
    GTL_BrushShapePreview(CPenStyle::PenStyleEnum shape, QWidget* parent);

    CPenStyle::PenStyleEnum GetShape() const { return m_shape; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CPenStyle::PenStyleEnum m_shape;
};
