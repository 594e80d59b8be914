#pragma once
// The unpaint tool: removes the fill of zones and hides lines.

#include "DT_BasePaintTool.h"

class DT_UnpaintTool : public DT_BasePaintTool
{
public:
    explicit DT_UnpaintTool(DT_ToolContext& context) : DT_BasePaintTool(kUnpaint, context) {}
};
