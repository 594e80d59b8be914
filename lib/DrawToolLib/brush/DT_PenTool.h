#pragma once
// The pencil: a freehand centre line in the current pen's line style, drawn
// segment by segment while the pointer moves and, at the release, fitted
// with cubic curves and added as a new pencil layer on top in one undo step.
// A press without movement adds nothing.

#include "CDrawTool.h"
#include "GR_BezierPath2d.h"
#include "GR_LineStyle.h"

class DT_PenTool : public CDrawTool
{
public:
    explicit DT_PenTool(DT_ToolContext& context) : CDrawTool(context) {}
    ~DT_PenTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ResetTool() override;
    void Draw(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override { return 18; }

    GR_BezierPath2d const& GetPath() const { return m_path; }
    GR_LineStyle const& GetLineStyle() const { return m_lineStyle; }
    // The fit tolerance in drawing units: the smoothing in view pixels, at least 1.
    static double FitTolerance(CGraphicOps const& ops, double smoothing);

private:
    void Commit();

    GR_BezierPath2d m_path;
    GR_LineStyle m_lineStyle;
};
