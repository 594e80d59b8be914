#pragma once
// A transparent surface exactly over a view's canvas widget, on which the
// feedback that changes with every mouse move (rubber bands, lassos, the
// text caret) is drawn without redrawing the drawing. It is a child widget
// of the canvas that lets every click through and paints an ARGB32 image;
// the image's coordinates are the canvas widget's device pixels (origin top
// left, y down), so tools pass view points unchanged.
//
// Without an image (the canvas widget is gone or has no size) every drawing
// request goes into the canvas of the drawing context given instead.
// Clear() leaves the content: what was drawn is erased by the operation
// that pairs with the one that drew it.

#include "UT_Point.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class CGraphicOps;

class DT_OverlayWindow : public QObject
{
    Q_OBJECT
public:
    explicit DT_OverlayWindow(QWidget* canvas);
    ~DT_OverlayWindow() override;

    DT_OverlayWindow(DT_OverlayWindow const&) = delete;
    DT_OverlayWindow& operator=(DT_OverlayWindow const&) = delete;

    void CreateOverlayWindow();
    // Made again at the canvas widget's size and place when they changed.
    void RecreateOverlayWindow();
    void DestroyOverlayWindow();

    void DrawSelectRect(CGraphicOps const& ops, int x1, int y1, int x2, int y2, bool flush);
    void EraseSelectRect(CGraphicOps const& ops, int x1, int y1, int x2, int y2, bool flush);
    // The last count segments of the polyline (all of them when count is larger).
    void DrawLassoPath(CGraphicOps const& ops, std::vector<UT_Point> const& points, int count, bool flush);
    void DrawTextCursor(CGraphicOps const& ops, UT_Point const& top, UT_Point const& bottom);
    void EraseTextCursor(CGraphicOps const& ops, UT_Point const& top, UT_Point const& bottom);
    void Clear() {}

    QWidget* GetCanvasWidget() const { return m_canvas; }
    // The surface widget, or none.
    QWidget* GetOverlayWidget() const;
    // What is drawn on the surface; null without one.
    QImage const& GetImage() const { return m_image; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HasContext() const { return !m_image.isNull() && m_surface; }
    void Show(QRect const& changed, bool flush);

    QPointer<QWidget> m_canvas;
    QPointer<QWidget> m_surface;
    QImage m_image;
};
