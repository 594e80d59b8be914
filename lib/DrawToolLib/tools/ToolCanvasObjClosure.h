#pragma once
// The marks of a view navigation tool drawn as one more canvas object, after
// the canvas's own objects, while the tool previews a pan or rotation. It
// keeps the canvas and the tool context the tool drew for; none draws nothing.

#include "CCanvasObj.h"

class CCanvas;
class DT_CanvasTool;
class DT_ToolContext;

class ToolCanvasObjClosure : public CCanvasObj
{
public:
    ToolCanvasObjClosure(DT_CanvasTool* tool, CCanvas* canvas, DT_ToolContext* context)
        : m_tool(tool), m_canvas(canvas), m_context(context)
    {
    }

    void Draw(CGraphicOps& ops) override;

    DT_CanvasTool* GetTool() const { return m_tool; }
    CCanvas* GetCanvas() const { return m_canvas; }
    DT_ToolContext* GetContext() const { return m_context; }

private:
    DT_CanvasTool* m_tool;     // not owned
    CCanvas* m_canvas;         // not owned
    DT_ToolContext* m_context; // not owned
};
