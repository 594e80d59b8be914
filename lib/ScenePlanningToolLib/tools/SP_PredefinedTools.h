#pragma once
// The tools of the program, one for each id.

#include "SP_ToolMaker.h"

class SP_PredefinedTools : public SP_ToolMaker
{
public:
    std::unique_ptr<SP_CanvasTool> MakeTool(SP_Tool::Id id) const override;
};
