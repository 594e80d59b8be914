/*
 * Turns a drag into a closed four-cornered path and hands it to the drawing on release. The press
 * creates an empty path; each pointer move, modifier key change and the release go through Move,
 * which rebuilds the path and its rubber band. A non-null m_shape means a drag is running, and the
 * other handlers ignore calls without it. Press and pointer are kept as they came, in view pixels,
 * so the modifiers can be applied afresh each time.
 */
#include "DT_RectTool.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "DT_ShapeToolSupport.h"
#include "DT_ToolContext.h"
#include "GR_LayerRenderer.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <cstdlib>

DT_RectTool::RectangleCanvasObj::RectangleCanvasObj(GR_BezierPath2d const* shape, GR_LineStyle const& style)
    : m_shape(shape), m_lineStyle(style)
{
}

void DT_RectTool::RectangleCanvasObj::Draw(CGraphicOps& ops)
{
    if (!m_shape || m_shape->GetNumPoints() == 0)
        return;
    GR_LayerRenderer renderer;
    renderer.DrawBezierPath(ops, *m_shape, m_lineStyle, 1.0f);
}

DT_RectTool::DT_RectTool(DT_ToolContext& context) : CDrawTool(context) {}

void DT_RectTool::Draw(CGraphicOps& ops)
{
    if (!m_shape)
        return;
    RectangleCanvasObj object(m_shape.get(), m_lineStyle);
    object.Draw(ops);
}

DT_RectTool::~DT_RectTool() = default;

UT_String DT_RectTool::GetToolName() const
{
    return UT_LoadString(UT_String("IDS_DT_RECTANGLE_TOOL"), "DT_Strings");
}

void DT_RectTool::OnLButtonDown(PL_Keyboard::Flags, UT_Point const& point, float)
{
    m_press = point;
    m_current = point;
    SetAnchor(point);
    // Read once per drag, so the rubber band and the finished stroke have the same style.
    m_lineStyle = GetCurrentToolContext().GetPenStyle().GetLineStyle();
    m_shape = std::make_unique<GR_BezierPath2d>();
    GetCanvas().BeginOverlay();
}

void DT_RectTool::FindTopLeftBottomRightPt(UT_Point& a, UT_Point& b) const
{
    const PL_Keyboard::Flags keys(true);
    if (keys.IsShiftPressed()) {
        const int dx = b.x - a.x;
        const int dy = b.y - a.y;
        const int side = std::max(std::abs(dx), std::abs(dy));
        // A difference of 0 counts as negative.
        b = UT_Point(a.x + (dx > 0 ? side : -side), a.y + (dy > 0 ? side : -side));
    }
    // Comes after the square so that the squared corner is mirrored. Press (10, 10) and pointer
    // (30, 15) give (30, 30) with Shift, and Alt then moves a to (-10, -10).
    if (keys.IsAlternatePressed())
        a = UT_Point(2 * a.x - b.x, 2 * a.y - b.y);
    const UT_Point larger(std::max(a.x, b.x), std::max(a.y, b.y));
    const UT_Point smaller(std::min(a.x, b.x), std::min(a.y, b.y));
    a = larger;
    b = smaller;
}

void DT_RectTool::Move(UT_Point const& point)
{
    m_current = point;
    UT_Point a = m_press;
    UT_Point b = m_current;
    FindTopLeftBottomRightPt(a, b);
    // Equal corners span nothing, and the empty path keeps the release from adding a shape.
    if (a != b)
        CalcBezierPath(a, b, 0.0f);
    else
        m_shape->Clear();
    RectangleCanvasObj object(m_shape.get(), m_lineStyle);
    DT_ShapeToolSupport::DrawFeedback(*this, object);
}

void DT_RectTool::OnMouseMove(PL_Keyboard::Flags, UT_Point const* points, float const*, unsigned count)
{
    if (m_shape && count > 0)
        Move(points[count - 1]);
}

bool DT_RectTool::OnKeyDown(PL_Keyboard::Key key, bool)
{
    // A modifier changes the box without a pointer move, so the last pointer position is used
    // again.
    if (!m_shape || !key.modifierKey())
        return false;
    Move(m_current);
    return true;
}

bool DT_RectTool::OnKeyUp(PL_Keyboard::Key key)
{
    return OnKeyDown(key, false);
}

void DT_RectTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const& point)
{
    if (!m_shape)
        return;
    Move(point);
    bool flushed = false;
    // The path is also empty if there were no graphics to convert the corners with.
    const bool add = m_press != point && m_shape->GetNumPoints() > 0;
    if (add)
        flushed = DT_ShapeToolSupport::AddShape(*this, *m_shape, m_lineStyle, GetLayerType(), GetToolName());
    CCanvas& canvas = GetCanvas();
    canvas.EndOverlay();
    // Frees the shape and its style, so it has to follow AddShape.
    ResetTool();
    if (!add)
        canvas.Invalidate(); // a rubber band drawn on the way goes
    else if (flushed)
        if (CGraphicOps* ops = GetCurrentGrOps())
            canvas.Draw(*ops);
}

void DT_RectTool::ResetTool()
{
    m_shape.reset();
    m_lineStyle = GR_LineStyle();
}

void DT_RectTool::CalcBezierPath(UT_Point const& a, UT_Point const& b, float)
{
    CGraphicOps* ops = GetCurrentGrOps();
    m_shape->Clear();
    if (!ops)
        return;
    // The first corner is repeated to close the outline: (30, 30) and (10, 10) give (30, 30), (30,
    // 10), (10, 10), (10, 30), (30, 30).
    for (UT_Point const& corner : {a, UT_Point(a.x, b.y), b, UT_Point(b.x, a.y), a}) {
        GR_Point2d model;
        ops->DeviceToModel(corner, model);
        m_shape->Append(model, true);
    }
}
