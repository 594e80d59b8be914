#pragma once
// Attaches a canvas to a drawing context for a scope and gives the context
// back the canvas it had before, also when that was none.

class CGraphicOps;
class VS_Canvas;

class GR_GraphicOpsCanvas
{
public:
    // Detached.
    GR_GraphicOpsCanvas() = default;
    GR_GraphicOpsCanvas(CGraphicOps& ops, VS_Canvas* canvas);
    ~GR_GraphicOpsCanvas();

    GR_GraphicOpsCanvas(GR_GraphicOpsCanvas const&) = delete;
    GR_GraphicOpsCanvas& operator=(GR_GraphicOpsCanvas const&) = delete;

    // Ignored while a canvas is attached through this object.
    void Attach(CGraphicOps& ops, VS_Canvas* canvas);
    // Puts the previous canvas back; a second call does nothing.
    void Detach();

private:
    CGraphicOps* m_ops = nullptr;
    VS_Canvas* m_canvas = nullptr;
    VS_Canvas* m_previous = nullptr;
};
