#pragma once
// The rectangle tool: one closed axis-aligned centre-line stroke per drag,
// spanned by the press and release points, in the current pen's line style,
// added as a new rectangle layer on top of the drawing in one undo step.
// Shift makes it a square, Alt draws it from its centre; both follow the
// keys at once while dragging. The ellipse tool derives from it and only
// builds another shape in the same box.

#include "CCanvasObj.h"
#include "CDrawTool.h"
#include "GR_BezierPath2d.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"

#include <memory>

class DT_RectTool : public CDrawTool
{
public:
    // The rubber band: the shape (not owned) in a line style.
    class RectangleCanvasObj : public CCanvasObj
    {
    public:
        RectangleCanvasObj(GR_BezierPath2d const* shape, GR_LineStyle const& style);
        void Draw(CGraphicOps& ops) override;

    private:
        GR_BezierPath2d const* m_shape;
        GR_LineStyle m_lineStyle;
    };

    explicit DT_RectTool(DT_ToolContext& context);
    ~DT_RectTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ResetTool() override;
    bool OnKeyUp(PL_Keyboard::Key key) override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat) override;
    // The rubber band again whenever the view repaints during the drag.
    void Draw(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override { return 13; }

    // Builds the shape for the two corners (view pixels).
    virtual void CalcBezierPath(UT_Point const& a, UT_Point const& b, float offset);
    // The undo label.
    virtual UT_String GetToolName() const;
    virtual GR_Layer::LayerType GetLayerType() const { return GR_Layer::Rectangle; }

    // Applies the live modifiers to the press point a and the pointer b
    // (square with Shift, a as the centre with Alt), then orders them: a
    // takes the larger coordinates, b the smaller.
    void FindTopLeftBottomRightPt(UT_Point& a, UT_Point& b) const;

    // The shape being dragged, none while idle.
    GR_BezierPath2d const* GetShape() const { return m_shape.get(); }

protected:
    GR_BezierPath2d& Shape() { return *m_shape; }

private:
    // The pointer went to point: the shape and its rubber band follow.
    void Move(UT_Point const& point);

    std::unique_ptr<GR_BezierPath2d> m_shape;
    GR_LineStyle m_lineStyle;
    UT_Point m_press;
    UT_Point m_current;
};
