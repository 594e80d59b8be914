#pragma once
// The tools of the program, by id. The tool classes are added here as they
// are built; an id without a class makes no tool.

#include "DT_ToolMaker.h"

class DT_PredefinedTools : public DT_ToolMaker
{
public:
    std::unique_ptr<CDrawTool> MakeTool(DT_ToolEnum id, DT_ToolContext& context) const override;
};
