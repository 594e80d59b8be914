/*
 * Gives the drawing tools their shared services, reached through the tool context bound at
 * construction. The lookups ask the context anew on each call, while the pen style is a copy that
 * stays as it was until SetToolContext() runs again. Drag geometry is measured in device units
 * from the anchor a tool has set, and GetWorldDelta() turns it into drawing units.
 * UpdateAndDrawLayerObject() chooses how much of the canvas to redraw once a tool has added a
 * layer.
 */
#include "CDrawTool.h"

#include "CCanvas.h"
#include "CCanvasObjAdapter.h"
#include "CGraphicOps.h"
#include "CM_BaseColorObj.h"
#include "DT_ToolContext.h"
#include "DT_ToolsSettings.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_Point2d.h"
#include "GR_VectorDrawingObj.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The vector turned to the nearest multiple of 15 degrees (half up), length kept.
GR_Vector2d ConstrainTo15Degrees(GR_Vector2d v)
{
    // Rounding is floor(x + 0.5): 52 degrees gives floor(3.97) = 3, so 45, while 53 gives
    // floor(4.03) = 4, so 60. A zero vector has angle 0 and length 0 and stays zero.
    double angle = std::atan2(v.y, v.x) * kDegreesPerRadian;
    angle = std::floor(angle / 15.0 + 0.5) * 15.0;
    const double length = std::hypot(v.x, v.y);
    return GR_Vector2d(length * std::cos(angle * kRadiansPerDegree),
                       length * std::sin(angle * kRadiansPerDegree));
}

} // namespace

CDrawTool::CDrawTool(DT_ToolContext& context) : m_context(context) {}

CDrawTool::~CDrawTool() = default;

void CDrawTool::SetToolContext()
{
    m_penStyle = m_context.GetPenStyle();
}

UT_SharedPtr<DT_Cursor> CDrawTool::GetToolCursor(UT_Point const& point)
{
    const RM_CursorManager::Cursor id = GetCursor(point);
    // The existing object is changed in place, so a cursor handed out earlier takes the new id
    // too.
    if (m_cursor)
        m_cursor->SetWindowsCursor(id);
    else
        m_cursor = new DT_Cursor(id);
    return m_cursor;
}

UT_String CDrawTool::GetClipboardFormat() const
{
    return UT_String("Celvane Vector 3.5");
}

CGraphicOps* CDrawTool::GetCurrentGrOps() const
{
    return m_context.GetGrOps();
}

DT_VectorToolContext* CDrawTool::VectorContext() const
{
    return dynamic_cast<DT_VectorToolContext*>(&m_context);
}

GR_VectorDrawingObj* CDrawTool::CurrentVectorDrawing() const
{
    if (!VectorContext())
        return nullptr;
    return dynamic_cast<GR_VectorDrawingObj*>(m_context.GetDrawingObj());
}

GR_DrawingAccess& CDrawTool::GetDrawingAccess() const
{
    return SafeCurrentDrawingAccess(m_context);
}

CCanvas& CDrawTool::GetCanvas() const
{
    CCanvas* canvas = m_context.GetCanvas();
    if (!canvas)
        throw std::runtime_error("Invalid canvas abort");
    return *canvas;
}

bool CDrawTool::TestDelta(UT_Point const& point) const
{
    return BeyondDragThreshold(m_anchor, point);
}

bool CDrawTool::BeyondDragThreshold(UT_Point const& from, UT_Point const& to)
{
    return std::abs(to.x - from.x) > 2 || std::abs(to.y - from.y) > 2;
}

UT_Point CDrawTool::ConstraintLineAt15degrees(UT_Point const& from, UT_Point const& to) const
{
    const GR_Vector2d v = ConstrainTo15Degrees(GR_Vector2d(to.x - from.x, to.y - from.y));
    // From (10,10) to (20,13) the angle of 16.7 degrees becomes 15 and the end (20.08, 12.70),
    // which is cut to (20,12).
    return UT_Point(static_cast<int>(from.x + v.x), static_cast<int>(from.y + v.y));
}

GR_Vector2d CDrawTool::GetWorldDelta(UT_Point const& point) const
{
    GR_Point2d anchor(m_anchor.x, m_anchor.y);
    GR_Point2d to(point.x, point.y);
    if (PL_Keyboard::Flags(true).IsShiftPressed()) {
        // The constraint is applied before the conversion, so the multiples of 15 degrees are
        // those seen on the screen, also in a rotated view.
        const GR_Vector2d v = ConstrainTo15Degrees(GR_Vector2d(to.x - anchor.x, to.y - anchor.y));
        to = GR_Point2d(anchor.x + v.x, anchor.y + v.y);
    }
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops)
        return GR_Vector2d(0.0, 0.0);
    GR_Point2d modelAnchor;
    GR_Point2d modelTo;
    // Both ends are converted and then subtracted, so the view's offset cancels out and only its
    // scale and rotation count.
    ops->DeviceToModel(anchor, modelAnchor);
    ops->DeviceToModel(to, modelTo);
    return GR_Vector2d(modelTo.x - modelAnchor.x, modelTo.y - modelAnchor.y);
}

void CDrawTool::UpdateAndDrawLayerObject(GR_Layer* layer) const
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (!layer || !ops)
        return;
    const CM_StylizedColor colour = ops->GetColor(m_penStyle.GetColor());
    // A pen colour without a colour object counts as not opaque.
    const bool opaque = colour.m_color && colour.m_color->IsOpaque(colour.m_style);
    DT_ToolsSettings const& settings = m_context.GetSettings();
    auto* vector = dynamic_cast<DT_VectorToolContext*>(&m_context);
    CCanvas& canvas = GetCanvas();
    // Here the layers are merged first, so the canvas must be drawn whole: the new layer may no
    // longer exist on its own.
    if (settings.GetMergeWithTopLayer() && !opaque) {
        if (vector)
            vector->MergeLastTwoLayersPolicy();
        canvas.Draw(*ops);
        return;
    }
    if (settings.GetShowStrokes() || settings.GetDrawOnTop()) {
        canvas.Draw(*ops);
    } else {
        // Only the new layer is drawn, through an adapter that lives just for this call.
        CCanvasObjAdapter<GR_Layer const> object(layer);
        canvas.DrawObject(*ops, object, false);
    }
    // Merging waits until the layer has been drawn, and the layer pointer is not used after it.
    if (vector)
        vector->MergeLastTwoLayersPolicy();
    // A negative start index would become a huge unsigned number, so it is raised to 0.
    canvas.DrawFrom(*ops, static_cast<unsigned>(std::max(0, canvas.GetOverlayStartIndex())));
}
