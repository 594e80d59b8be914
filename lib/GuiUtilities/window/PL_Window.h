#pragma once
// A handle on a toolkit widget, or on none. The handle forgets a widget that
// is deleted, so a stale handle acts as an empty one. A device context
// paints on the widget.

#include "PL_PaintTarget.h"
#include "UT_Point.h"
#include "UT_Rect.h"

#include <QPointer>

class QWidget;

class PL_Window : public PL_PaintTarget
{
public:
    PL_Window() = default;
    PL_Window(QWidget* widget);

    QWidget* GetQWidget() const;
    QPaintDevice* GetPaintDevice() const override;
    // (0, 0, width - 1, height - 1); rect is unchanged without a widget.
    void GetClientRect(UT_Rect& rect) const;
    // Schedules a repaint.
    void Invalidate();
    // The mouse in the widget's coordinates; (0, 0) without a widget.
    UT_Point GetMouseLocation() const;

private:
    QPointer<QWidget> m_widget;
};
