/*
 * Supplies what the canvas tools share: selection changes on the global cell iterator, cursor
 * fallbacks and the geometry of constrained drags. The selection setters change the iterator first
 * and then notify its observers, so these see the new state. The constraint functions compare
 * directions by angle in the x-y plane and rebuild the point at its old distance from the origin,
 * and DragOnViewAxes uses one of them for shift drags.
 */
#include "SP_CanvasTool.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "CGraphicOps.h"
#include "DT_CanvasView.h"
#include "PL_Window.h"
#include "SPO_SettingsMgr.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_SceneView.h"
#include "SP_ToolContext.h"
#include "VS_Matrix.h"
#include "VU_Utils.h"

#include <cmath>

namespace {

// 180 divided by pi; multiplying turns radians into degrees, dividing turns them back.
constexpr double kToolDegreesPerRadian = 57.29577951308232;
// Red 64, green 128, blue 255, packed with red in the low byte.
constexpr unsigned long kTranslationLineColour = 0xFF8040ul;
constexpr double kTranslationEndPixels = 6.0;

// The angle in degrees, 0 to 180, between two x-y directions.
double AngleBetween(double ax, double ay, double bx, double by)
{
    double const la = std::hypot(ax, ay);
    double const lb = std::hypot(bx, by);
    // A zero vector has no direction; 0 is returned instead of dividing by zero.
    if (la == 0.0 || lb == 0.0)
        return 0.0;
    // Rounding can take the cosine of parallel vectors slightly past 1, and acos would then give
    // NaN.
    double const c = std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0);
    return std::acos(c) * kToolDegreesPerRadian;
}

// origin + d turned to the direction (ux, uy), d's x-y length kept.
VS_Vector AlongDirection(VS_Vector const& origin, double dx, double dy, double ux, double uy)
{
    // With origin (1,1), d (3,4) and direction (0,2), the length is 5 and the result (1,6). The
    // direction need not have unit length, and z comes from the origin.
    double const length = std::hypot(dx, dy);
    double const unit = std::hypot(ux, uy);
    if (length == 0.0 || unit == 0.0)
        return origin;
    return VS_Vector(origin.x + static_cast<float>(ux / unit * length),
                     origin.y + static_cast<float>(uy / unit * length), origin.z);
}

// Which way along the axis the direction is nearer: the axis itself only
// when strictly nearer, so a tie takes the opposite.
bool TowardsAxis(double dx, double dy, VS_Vector const& axis)
{
    // A direction at right angles to the axis measures 90 degrees both ways and so gives false.
    return AngleBetween(dx, dy, axis.x, axis.y) < AngleBetween(dx, dy, -axis.x, -axis.y);
}

} // namespace

SP_CanvasTool::Cursor SP_CanvasTool::GetInteractiveCursor(SP_ToolContext&, UT_Point const&)
{
    return kArrowCursor;
}

// Calls the virtual GetInteractiveCursor, so a tool that overrides only that one still gets its
// own cursor here. Without a canvas view the point stays (0, 0).
SP_CanvasTool::Cursor SP_CanvasTool::GetCursor(SP_ToolContext& context, SP_PickableObject*)
{
    UT_Point at(0, 0);
    SP_ScenePlanningToolManager* manager = context.GetToolManager();
    SP_SceneView* view = manager ? manager->GetCurrentView() : nullptr;
    if (DT_CanvasView* canvas = view ? view->GetCanvasView() : nullptr)
        at = canvas->GetWindow().GetMouseLocation();
    return GetInteractiveCursor(context, at);
}

// The selection is set before the notification, because observers that read the iterator must find
// the new level there.
void SP_CanvasTool::SetSelectedPeg(AS_DopeSheetLevelObj* level)
{
    AS_GlobalCellIteratorObservable.SetSelection(level);
    NotifyForNewSelection();
}

// In peg-only mode an element with no peg above it empties the selection rather than keeping the
// old one. Both calls in that branch notify by themselves, hence the early return.
void SP_CanvasTool::SetSelectedBaseLevelElement(AS_BaseLevelElement* element)
{
    if (element && m_settings && m_settings->IsPegOnlyMode()) {
        // Clicks on elements act on their parent pegs.
        AS_SPCompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
        AS_DopeSheetLevelObj* peg = order ? order->GetNextPegParent(element->GetLevelId()) : nullptr;
        if (peg)
            SetSelectedPeg(peg);
        else
            SetEmptySelection();
        return;
    }
    AS_GlobalCellIteratorObservable.SetSelection(element);
    NotifyForNewSelection();
}

void SP_CanvasTool::NotifyForNewSelection()
{
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    data.value = -1;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
}

void SP_CanvasTool::SetEmptySelection()
{
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    NotifyForNewSelection();
}

void SP_CanvasTool::DrawTranslationLine(CGraphicOps& ops, VS_Vector& from, VS_Vector& to) const
{
    VU_Utils::DrawLine(ops, ops.GetVisualCanvas(), from, to, kTranslationLineColour);
    VS_RGBA const outline = ops.ApplyColor(kTranslationLineColour);
    VS_RGBA const white = ops.ApplyColor(0xFFFFFFul);
    // The circles are drawn after the line, so their white filling covers its ends.
    VU_Utils::DrawFixedSizeFilledCircle(ops, from, outline, white, kTranslationEndPixels);
    VU_Utils::DrawFixedSizeFilledCircle(ops, to, outline, white, kTranslationEndPixels);
}

VS_Vector SP_CanvasTool::ConstraintLineAt15degrees(VS_Vector const& origin, VS_Vector const& point) const
{
    double const dx = double(point.x) - origin.x;
    double const dy = double(point.y) - origin.y;
    if (dx == 0.0 && dy == 0.0)
        return origin;
    double const degrees = std::atan2(dy, dx) * kToolDegreesPerRadian;
    // Adding 0.5 before floor rounds to the nearest step, halves upwards: 22.5 goes to 30, -22.5
    // to -15. From the origin, (10, 3) lies at about 16.7 degrees, snaps to 15 and becomes about
    // (10.08, 2.70).
    double const snapped = std::floor(degrees / 15.0 + 0.5) * 15.0 / kToolDegreesPerRadian;
    return AlongDirection(origin, dx, dy, std::cos(snapped), std::sin(snapped));
}

// Picks the axis first, by the smaller angle to either of its ends, then the end. With the x and y
// axes and a drag of (-5, 1), x wins with 11.3 degrees against 78.7 and its negative end is taken.
// The result is about (-5.10, 0), not (-5, 0), as the length is kept rather than projected.
VS_Vector SP_CanvasTool::ConstraintLineOnAxes(VS_Vector const& axis1, VS_Vector const& axis2,
                                              VS_Vector const& origin, VS_Vector const& point) const
{
    double const dx = double(point.x) - origin.x;
    double const dy = double(point.y) - origin.y;
    double const m1 =
        std::min(AngleBetween(dx, dy, axis1.x, axis1.y), AngleBetween(dx, dy, -axis1.x, -axis1.y));
    double const m2 =
        std::min(AngleBetween(dx, dy, axis2.x, axis2.y), AngleBetween(dx, dy, -axis2.x, -axis2.y));
    VS_Vector const& axis = m2 > m1 ? axis1 : axis2;
    double const sign = TowardsAxis(dx, dy, axis) ? 1.0 : -1.0;
    return AlongDirection(origin, dx, dy, sign * axis.x, sign * axis.y);
}

// A drag square to the axis is not reduced to nothing: with axis (1, 0), a drag of (0, 5) becomes
// (-5, 0).
VS_Vector SP_CanvasTool::ConstraintLineOnAxis(VS_Vector const& axis, VS_Vector const& origin,
                                              VS_Vector const& point) const
{
    double const dx = double(point.x) - origin.x;
    double const dy = double(point.y) - origin.y;
    double const sign = TowardsAxis(dx, dy, axis) ? 1.0 : -1.0;
    return AlongDirection(origin, dx, dy, sign * axis.x, sign * axis.y);
}

C3DPoint SP_CanvasTool::DragOnViewAxes(CGraphicOps& ops, VS_Matrix const& inverse, VS_Vector const& reference,
                                       UT_Point const& press, UT_Point const& point, bool shift, int viewType,
                                       C3DPoint const& start, VS_Vector& worldPress,
                                       VS_Vector& worldPoint) const
{
    VS_Vector onDevice;
    ops.WorldToDevice(reference, onDevice);
    // Both points take the reference's device depth, so the drag runs at the depth of the object
    // being moved.
    VS_Vector const from(float(press.x), float(press.y), onDevice.z);
    VS_Vector to(float(point.x), float(point.y), onDevice.z);
    // Snapped before unprojecting, so the 15-degree steps are angles on the screen, not in the
    // level's space.
    if (shift)
        to = ConstraintLineAt15degrees(from, to);
    ops.DeviceToWorld(from, worldPress);
    ops.DeviceToWorld(to, worldPoint);
    // Both ends go through the inverse and only their difference is used, so a translation in it
    // cancels out.
    VS_Vector const a = inverse.TransformVector(worldPress);
    VS_Vector const b = inverse.TransformVector(worldPoint);
    C3DPoint result = start;
    // Each view leaves out the axis it looks along. In view 1, a start of (2, 3, 4) and a
    // difference of (5, 1, 0) give (7, 4, 4), with z taken from start whatever the difference
    // holds.
    if (viewType != 2)
        result.SetX(result.GetX() + (b.x - a.x));
    if (viewType != 3)
        result.SetY(result.GetY() + (b.y - a.y));
    if (viewType != 1)
        result.SetZ(result.GetZ() + (b.z - a.z));
    return result;
}
