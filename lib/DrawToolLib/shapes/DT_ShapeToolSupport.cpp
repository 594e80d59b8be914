/*
 * Draws a tool's feedback object as an overlay and turns a finished path into a new stroke layer.
 * AddShape works in a fixed order: flush the selection, load the drawing, open the undo bracket,
 * then create and draw the layer. Both of its returns report whether the flush happened, so true
 * does not mean that a shape was added.
 */
#include "DT_ShapeToolSupport.h"

#include "CCanvas.h"
#include "CDrawTool.h"
#include "CGraphicOps.h"
#include "DT_ToolServices.h"
#include "DT_VectorToolContext.h"
#include "GR_DrawingAccess.h"
#include "GR_StrokeData.h"
#include "VS_CanvasObjBuilder.h"

#include <vector>

namespace {

// The undo bracket, closed however the edit ends.
class Bracket
{
public:
    Bracket(DT_VectorToolContext* context, UT_String const& label) : m_context(context)
    {
        if (m_context)
            m_context->BeginUndo(label);
    }
    ~Bracket()
    {
        if (m_context)
            m_context->EndUndo();
    }
    Bracket(Bracket const&) = delete;
    Bracket& operator=(Bracket const&) = delete;

private:
    DT_VectorToolContext* m_context;
};

} // namespace

void DT_ShapeToolSupport::DrawFeedback(CDrawTool const& tool, CCanvasObj& object)
{
    CGraphicOps* ops = tool.GetCurrentGrOps();
    if (!ops)
        return;
    CCanvas& canvas = tool.GetCanvas();
    VS_CanvasObjBuilder* builder = ops->GetVisualBuilder();
    if (builder)
        builder->SaveGraphicState();
    canvas.DrawOverlay(*ops, *ops, object, false);
    if (builder)
        builder->RestoreGraphicState();
}

bool DT_ShapeToolSupport::AddShape(CDrawTool& tool, GR_BezierPath2d const& path, GR_LineStyle const& style,
                                   GR_Layer::LayerType kind, UT_String const& label)
{
    DT_ToolContext& context = tool.GetCurrentToolContext();
    DT_ToolServices& manager = context.GetManager();
    const bool flushed = !manager.IsSelectionEmpty();
    if (flushed)
        manager.FlushSelection();
    bool existed = false;
    if (!context.LoadDrawingObj(&existed))
        return flushed;
    auto* vector = dynamic_cast<DT_VectorToolContext*>(&context);
    // Null for a drawing that this call created and for a context that is not a vector one; the
    // bracket then does nothing. It is declared before the layer is made, so its destructor ends
    // the undo only after the layer was created and drawn.
    const Bracket bracket(existed ? vector : nullptr, label);
    GR_DrawingAccess& access = tool.GetDrawingAccess();
    auto* data = new GR_StrokeData;
    data->m_path = path;
    data->m_lineStyle = style;
    std::vector<GR_StrokeData*> list{data};
    GR_Layer* layer = access.CreateLayerAbove(list, kind, nullptr);
    if (layer)
        tool.UpdateAndDrawLayerObject(layer);
    return flushed;
}
