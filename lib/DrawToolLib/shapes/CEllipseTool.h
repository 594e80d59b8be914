#pragma once
// The ellipse tool: the ellipse inscribed in the rectangle tool's box, made
// of four cubic arcs, added as a new ellipse layer.

#include "DT_RectTool.h"

class CEllipseTool : public DT_RectTool
{
public:
    explicit CEllipseTool(DT_ToolContext& context);

    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override { return 16; }
    void CalcBezierPath(UT_Point const& a, UT_Point const& b, float offset) override;
    UT_String GetToolName() const override;
    GR_Layer::LayerType GetLayerType() const override { return GR_Layer::Ellipse; }
};
