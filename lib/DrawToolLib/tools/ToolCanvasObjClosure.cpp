/*
 * Passes the canvas's draw call on to the tool's DrawTool().
 */
#include "ToolCanvasObjClosure.h"

#include "DT_CanvasTool.h"

void ToolCanvasObjClosure::Draw(CGraphicOps& ops)
{
    if (m_tool)
        m_tool->DrawTool(ops);
}
