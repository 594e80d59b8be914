#pragma once
// The context of the tools of media links; its type tells the canvas
// tools which element kind they serve.

#include "DT_ToolContext.h"

class DT_MediaToolContext : public DT_ToolContext
{
public:
    using DT_ToolContext::DT_ToolContext;
};
