#pragma once
// Makes the tools of the scene-planning tool manager's table; an id it makes
// no tool for stays out of the table, and the manager then refuses it.

#include "SP_ToolEnum.h"

#include <memory>

class SP_CanvasTool;

class SP_ToolMaker
{
public:
    virtual ~SP_ToolMaker() = default;
    virtual std::unique_ptr<SP_CanvasTool> MakeTool(SP_Tool::Id id) const = 0;
};
