#pragma once
// The paint tool: fills zones and recolours lines with the current colour.

#include "DT_BasePaintTool.h"

class DT_PaintTool : public DT_BasePaintTool
{
public:
    explicit DT_PaintTool(DT_ToolContext& context) : DT_BasePaintTool(kPaint, context) {}
};
