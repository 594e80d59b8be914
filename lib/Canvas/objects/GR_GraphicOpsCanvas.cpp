/*
 * Swaps a context's canvas in Attach and back in Detach, with m_ops telling whether a swap is
 * outstanding.
 */
#include "GR_GraphicOpsCanvas.h"

#include "CGraphicOps.h"

GR_GraphicOpsCanvas::GR_GraphicOpsCanvas(CGraphicOps& ops, VS_Canvas* canvas)
{
    Attach(ops, canvas);
}

GR_GraphicOpsCanvas::~GR_GraphicOpsCanvas()
{
    Detach();
}

void GR_GraphicOpsCanvas::Attach(CGraphicOps& ops, VS_Canvas* canvas)
{
    // A second swap would overwrite m_previous and lose the canvas to restore.
    if (m_ops)
        return;
    m_ops = &ops;
    m_canvas = canvas;
    m_previous = ops.SetVisualCanvas(canvas);
}

void GR_GraphicOpsCanvas::Detach()
{
    if (m_ops)
        m_ops->SetVisualCanvas(m_previous);
    m_ops = nullptr;
    m_canvas = nullptr;
    m_previous = nullptr;
}
