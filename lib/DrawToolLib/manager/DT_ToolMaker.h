#pragma once
// Makes the tools of the manager's tool tables. A tool class not present
// leaves its entry empty, and the tool then behaves as disabled.

#include "DT_ToolEnum.h"

#include <memory>

class CDrawTool;
class DT_ToolContext;

class DT_ToolMaker
{
public:
    virtual ~DT_ToolMaker() = default;
    // The tool of that id for the context's element kind, or none.
    virtual std::unique_ptr<CDrawTool> MakeTool(DT_ToolEnum id, DT_ToolContext& context) const = 0;
};
