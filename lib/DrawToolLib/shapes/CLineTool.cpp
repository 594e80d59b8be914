/*
 * Turns one press, drag and release into a straight line layer. The press fixes the start and
 * opens the overlay, moves and Shift changes go through Move to redraw the rubber band, and the
 * release adds the shape and closes the overlay. m_end holds the raw pointer while m_shownEnd
 * holds the end actually drawn. m_shownEnd outlives the drag, because the next press with Alt may
 * start from it.
 */
#include "CLineTool.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "DT_ShapeToolSupport.h"
#include "DT_ToolContext.h"
#include "GR_LayerRenderer.h"
#include "UT_LoadString.h"

namespace {

// Serves both the rubber band and the final shape, so the added line runs between the same model
// points as the one shown. Both points are on the curve with no handles between them, which makes
// the segment straight.
GR_BezierPath2d TwoPointPath(CGraphicOps const& ops, UT_Point const& start, UT_Point const& end)
{
    GR_Point2d from;
    GR_Point2d to;
    ops.DeviceToModel(start, from);
    ops.DeviceToModel(end, to);
    GR_BezierPath2d path;
    path.Append(from, true);
    path.Append(to, true);
    return path;
}

} // namespace

CLineTool::LineCanvasObj::LineCanvasObj(UT_Point const& start, UT_Point const& end, GR_LineStyle const& style)
    : m_start(start), m_end(end), m_lineStyle(style)
{
}

void CLineTool::LineCanvasObj::Draw(CGraphicOps& ops)
{
    // A line without length is not drawn, as after an Alt press before the first move.
    if (m_start == m_end)
        return;
    GR_LayerRenderer renderer;
    renderer.DrawBezierPath(ops, TwoPointPath(ops, m_start, m_end), m_lineStyle, 1.0f);
}

CLineTool::CLineTool(DT_ToolContext& context) : CDrawTool(context) {}

CLineTool::~CLineTool() = default;

void CLineTool::Draw(CGraphicOps& ops)
{
    // Uses the shown end rather than the pointer, so a repaint keeps the 15-degree turn.
    if (!m_dragging || m_shownEnd == m_start)
        return;
    LineCanvasObj object(m_start, m_shownEnd, m_lineStyle);
    object.Draw(ops);
}

void CLineTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float)
{
    m_path.Clear();
    // The pen style is taken once at the press, so the whole drag and the added shape use the same
    // one.
    m_lineStyle = GetCurrentToolContext().GetPenStyle().GetLineStyle();
    // Alt after an earlier line continues from where that line ended.
    if (m_first || !flags.IsAlternatePressed())
        m_start = point;
    else
        m_start = m_shownEnd;
    m_end = point;
    // Must follow the choice of m_start, which may still read the previous line's end from
    // m_shownEnd. With Alt, m_end already differs from m_start here, so a click without a drag
    // adds a line to the clicked point.
    m_shownEnd = m_start;
    m_dragging = true;
    GetCanvas().BeginOverlay();
}

UT_Point CLineTool::ConstrainedEnd(PL_Keyboard::Flags flags) const
{
    return flags.IsShiftPressed() ? ConstraintLineAt15degrees(m_start, m_end) : m_end;
}

void CLineTool::Move(PL_Keyboard::Flags flags, UT_Point const& point)
{
    m_end = point;
    // With the pointer back on the start there is no direction to constrain, so m_shownEnd and the
    // band stay as they were.
    if (m_end == m_start)
        return;
    m_shownEnd = ConstrainedEnd(flags);
    LineCanvasObj object(m_start, m_shownEnd, m_lineStyle);
    DT_ShapeToolSupport::DrawFeedback(*this, object);
}

void CLineTool::OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const*, unsigned count)
{
    if (m_dragging && count > 0)
        Move(flags, points[count - 1]);
}

bool CLineTool::OnKeyDown(PL_Keyboard::Key key, bool)
{
    if (!m_dragging || !key.modifierKey() || !PL_Keyboard::Flags(true).IsShiftPressed())
        return false;
    // Passes the raw pointer position again, not the shown end. The constraint is thus worked out
    // afresh, and letting go of Shift brings back the free line.
    Move(PL_Keyboard::Flags(true), m_end);
    return true;
}

bool CLineTool::OnKeyUp(PL_Keyboard::Key key)
{
    if (!m_dragging || !key.modifierKey() || PL_Keyboard::Flags(true).IsShiftPressed())
        return false;
    Move(PL_Keyboard::Flags(true), m_end);
    return true;
}

void CLineTool::OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point)
{
    if (!m_dragging)
        return;
    Move(flags, point);
    m_end = point;
    bool flushed = false;
    if (m_end != m_start) {
        m_shownEnd = ConstrainedEnd(flags);
        if (CGraphicOps* ops = GetCurrentGrOps()) {
            m_path = TwoPointPath(*ops, m_start, m_shownEnd);
            flushed =
                DT_ShapeToolSupport::AddShape(*this, m_path, m_lineStyle, GR_Layer::Line,
                                              UT_LoadString(UT_String("IDS_DT_LINE_TOOL"), "DT_Strings"));
            m_first = false;
        }
    } else {
        m_shownEnd = m_end;
    }
    // Taken from the raw end: a release on the start point adds nothing, and the canvas is
    // invalidated instead.
    const bool added = m_end != m_start;
    m_path.Clear();
    m_lineStyle = GR_LineStyle();
    m_dragging = false;
    CCanvas& canvas = GetCanvas();
    // The overlay is closed before the canvas is invalidated or drawn directly.
    canvas.EndOverlay();
    if (!added)
        canvas.Invalidate(); // a rubber band drawn on the way goes
    else if (flushed)
        if (CGraphicOps* ops = GetCurrentGrOps())
            canvas.Draw(*ops);
}

void CLineTool::ResetTool()
{
    m_path.Clear();
    m_lineStyle = GR_LineStyle();
    // Makes the next press start at the pointer even with Alt, since no earlier line counts any
    // more.
    m_first = true;
    m_dragging = false;
}
