#pragma once
// The context of the tools of bitmap elements; its type tells the canvas
// tools which element kind they serve.

#include "DT_ToolContext.h"

class DT_BitmapToolContext : public DT_ToolContext
{
public:
    using DT_ToolContext::DT_ToolContext;
};
