#pragma once
// The services of one canvas view (drawing, camera, top or side view) that
// the drawing tools use. Declared here and implemented by the canvas view
// base of the application shell; a view tells its manager when it goes.

class CCanvas;
class CGraphicOps;
class DT_OverlayWindow;
class GR_PickingCanvas;
class PL_Window;
class VL_View;
class VS_Canvas;

class DT_CanvasView
{
public:
    virtual ~DT_CanvasView() = default;

    virtual CCanvas* GetCanvas() = 0;
    virtual CGraphicOps* GetGrOps() = 0;
    virtual GR_PickingCanvas* GetVisualPickingCanvas() = 0;
    // The off-screen canvas of the view's size that the tools' picking
    // passes draw into; none when the view has none.
    virtual VS_Canvas* GetPickingCanvas() const { return nullptr; }
    virtual PL_Window GetWindow() = 0;
    // The view geometry; its type is 1 camera, 2 side, 3 top, 4 drawing.
    virtual VL_View* GetViewParameters() = 0;
    // Clears the overlay when there is one and repaints the canvas.
    virtual void InvalidateCanvas() = 0;

    // None when the view has no overlay.
    virtual DT_OverlayWindow* GetOverlayWindow() = 0;
    // The overlay, made when missing, kept while the text tool's request holds.
    virtual DT_OverlayWindow* CreateOverlayWindow() = 0;
    // The overlay for a rubber band or lasso being dragged, deleted at the
    // next button release unless the text tool's request holds; none when it
    // cannot be made.
    virtual DT_OverlayWindow* CreateTemporaryOverlayWindow() = 0;
    // Withdraws the text tool's request.
    virtual void ReleaseOverlayWindow() = 0;
};
