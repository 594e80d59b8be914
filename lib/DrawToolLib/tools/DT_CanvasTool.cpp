/*
 * Lets view tools show a pan or rotation before it is applied. A tool takes a context from
 * CopyGrOps() and hands it to Preview() with a change; the view is altered, the copy set up from
 * it, the canvas and the tool's marks drawn, and the view restored. The shared drawing context is
 * only read.
 */
#include "DT_CanvasTool.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "ToolCanvasObjClosure.h"
#include "VL_View.h"

namespace {

// Puts back the pan and rotation a preview changed.
class ViewRestorer
{
public:
    explicit ViewRestorer(VL_View& view)
        : m_view(view), m_offset(view.GetViewOffset()), m_rotation(view.GetRotation())
    {
    }
    ~ViewRestorer()
    {
        m_view.SetViewOffset(m_offset);
        m_view.SetRotation(m_rotation);
    }
    ViewRestorer(ViewRestorer const&) = delete;
    ViewRestorer& operator=(ViewRestorer const&) = delete;

private:
    VL_View& m_view;
    GR_Point2d m_offset;
    double m_rotation;
};

} // namespace

void DT_CanvasTool::DrawCanvasOverlay(CGraphicOps& ops)
{
    DT_ToolContext& context = GetCurrentToolContext();
    CCanvas* canvas = context.GetCanvas();
    if (!canvas)
        return;
    // A local object is enough, as the marks are needed only for this one draw.
    ToolCanvasObjClosure marks(this, canvas, &context);
    canvas->Draw(ops, marks);
}

VL_View* DT_CanvasTool::GetView() const
{
    return GetCurrentToolContext().GetManager().GetViewParameters();
}

std::optional<CGraphicOps> DT_CanvasTool::CopyGrOps(VL_View& view) const
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops)
        return std::nullopt;
    CGraphicOps copy(*ops);
    view.SetupGraphicOps(copy, GetCurrentToolContext().GetCurrentFrame());
    return copy;
}

void DT_CanvasTool::Preview(VL_View& view, CGraphicOps& copy, std::function<void(VL_View&)> const& change)
{
    {
        // The inner block makes the restorer run before the last SetupGraphicOps(), so the copy
        // ends up matching the restored view. Outside the block it would keep the previewed
        // geometry.
        ViewRestorer restorer(view);
        change(view);
        view.SetupGraphicOps(copy, GetCurrentToolContext().GetCurrentFrame());
        DrawCanvasOverlay(copy);
    }
    view.SetupGraphicOps(copy, GetCurrentToolContext().GetCurrentFrame());
}

void DT_CanvasTool::InvalidateCanvas() const
{
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
}
