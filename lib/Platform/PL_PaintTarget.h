#pragma once
// Something a device context can paint on: the window that the widget
// library wraps, or a pixmap. Null when there is nothing to paint on.

class QPaintDevice;

class PL_PaintTarget
{
public:
    virtual QPaintDevice* GetPaintDevice() const = 0;

protected:
    PL_PaintTarget() = default;
    PL_PaintTarget(const PL_PaintTarget&) = default;
    PL_PaintTarget& operator=(const PL_PaintTarget&) = default;
    ~PL_PaintTarget() = default;
};
