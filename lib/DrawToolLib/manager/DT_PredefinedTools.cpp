#include "DT_PredefinedTools.h"

#include "CDrawTool.h"

std::unique_ptr<CDrawTool> DT_PredefinedTools::MakeTool(DT_ToolEnum, DT_ToolContext&) const
{
    return nullptr;
}
