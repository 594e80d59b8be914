#pragma once
// The base of the tools that change how a view shows its element, not the
// element: the grabber, the zoom and the view rotation. They exist in every
// tool context, act on locked drawings, offer only view navigation, and
// record nothing for undo. While dragging they show the result by redrawing
// the canvas once with a copied drawing context over a view changed only
// for that draw; the view itself changes at the release.

#include "CDrawTool.h"

#include <functional>
#include <optional>

class VL_View;

class DT_CanvasTool : public CDrawTool
{
public:
    using CDrawTool::CDrawTool;

    bool IsSupportingFeature(Feature feature) const override { return (feature & ~kViewNavigation) == 0; }
    bool LockedDrawingAware() const override { return true; }
    // The tool's own marks over a redrawn canvas.
    virtual void DrawTool(CGraphicOps& ops) = 0;

    // Redraws every object of the context's canvas with ops, then the
    // tool's marks; nothing without a canvas.
    void DrawCanvasOverlay(CGraphicOps& ops);

protected:
    // The geometry of the view the manager serves, or none.
    VL_View* GetView() const;
    // The context's drawing context, copied and set up from the view at the
    // current frame; none without a drawing context.
    std::optional<CGraphicOps> CopyGrOps(VL_View& view) const;
    // Draws the canvas once through a copied context with the view as change
    // leaves it, then puts the view's pan and rotation back, also when the
    // drawing fails.
    void Preview(VL_View& view, CGraphicOps& copy, std::function<void(VL_View&)> const& change);
    void InvalidateCanvas() const;
};
