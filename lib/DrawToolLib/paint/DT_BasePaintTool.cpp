/*
 * Turns presses, drags and releases into fills, cleared zones and recoloured lines. A solid colour
 * or the unpaint tool acts at the press; a gradient or texture shows a drag overlay and acts at
 * the release. Both ways end in OnLButtonUpIntern, which opens one undo step and sends each target
 * drawing to PaintRegionAt, where a one-pixel pick chooses between PaintLineStyle and
 * PaintContour. These two add what they change to the static m_damaged, which then limits the
 * repaint. The gap values and the damage box are static, so all instances share them.
 */
#include "DT_BasePaintTool.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_VectorGraphicLevelObj.h"
#include "BM_Bitmap.h"
#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CM_BaseColorObj.h"
#include "CM_Color.h"
#include "CM_StylizedColor.h"
#include "CM_Texture.h"
#include "DT_HandleStyle.h"
#include "DT_Picking.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_ToolsSettings.h"
#include "DT_UndoRedo.h"
#include "DT_VectorToolContext.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerRenderer.h"
#include "GR_LineStyle.h"
#include "GR_Paint.h"
#include "GR_SolidContourData.h"
#include "GR_StyledStrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_LoadString.h"
#include "VU_Utils.h"

#include <algorithm>
#include <cmath>
#include <set>

double DT_BasePaintTool::m_minGapArea = 0.0;
double DT_BasePaintTool::m_epsilon = 0.0;
bool DT_BasePaintTool::m_useLineThickness = false;
// Raised by the point overload of PaintRegionAt for one PaintContour call and lowered right after
// it.
bool DT_BasePaintTool::m_forceNoAutogapClosing = false;
GR_Box2d DT_BasePaintTool::m_damaged;

namespace {

constexpr double kMinGapArea = 100.0;
constexpr double kMaxGapDistance = 100.0;
constexpr double kHandlePixels = 6.0;
constexpr double kPaintDamageMarginPixels = 3.0;

UT_String PaintLabel(DT_BasePaintTool::PaintTool type)
{
    return UT_LoadString(
        UT_String(type == DT_BasePaintTool::kPaint ? "IDS_DT_PAINT_TOOL" : "IDS_DT_UNPAINT_TOOL"),
        "DT_Strings");
}

CM_ColorId_t CurrentColor(DT_ToolContext const& context)
{
    return context.GetPenStyle().GetColor();
}

// The palette entry of the current colour; none without palettes.
CM_BaseColorObj const* CurrentColorObject(DT_ToolContext const& context)
{
    CGraphicOps const* ops = context.GetGrOps();
    return ops ? ops->GetColor(CurrentColor(context)).m_color : nullptr;
}

bool IsSolid(CM_BaseColorObj const* color)
{
    if (!color || color->GetKindOfColor() != CM_BaseColorObj::kColor)
        return false;
    auto const* plain = dynamic_cast<CM_Color const*>(color);
    return plain && plain->GetColorType() == CM_Color::kSolid;
}

// Puts the access back on the drawing it was bound to when it goes.
class AccessRebind
{
public:
    // Notes the bound drawing before binding the new one. m_access is declared ahead of m_previous
    // because members are initialised in that order and m_previous is read through it.
    AccessRebind(DT_ToolContext& context, GR_DrawingObj& drawing)
        : m_access(SafeCurrentDrawingAccess(context)), m_previous(m_access.GetCurrentDrawing())
    {
        SafeCurrentDrawingAccessForDrawing(context, drawing);
    }
    ~AccessRebind()
    {
        // Runs on every way out of the painting methods, early returns included, so the access
        // that OnLButtonUpIntern holds for its undo step is on its own drawing again.
        if (m_access.GetCurrentDrawing() != m_previous)
            m_access.SetCurrentDrawing(m_previous);
    }
    AccessRebind(AccessRebind const&) = delete;
    AccessRebind& operator=(AccessRebind const&) = delete;

    GR_DrawingAccess& Access() { return m_access; }

private:
    GR_DrawingAccess& m_access;
    GR_VectorDrawingObj* m_previous;
};

GR_Matrix2x3 Placement(GR_Vector2d const& scale, double angle, GR_Vector2d const& origin)
{
    GR_Matrix2x3 m = GR_Matrix2x3::CreateScale(scale);
    m.Rotate(angle);
    m.Translate(origin);
    return m;
}

// The square of side |d| turned along d with a corner at p.
GR_Matrix2x3 DragPlacement(GR_Point2d const& p, GR_Vector2d const& d)
{
    // With p (10, 20) and d (3, 4) the side is 5: the unit square's origin lands on (10, 20) and
    // its x end (1, 0) on (13, 24), the point where the drag ended.
    const double length = d.GetLength();
    return Placement(GR_Vector2d(length, length), d.GetRadian(), GR_Vector2d(p.x, p.y));
}

// The texture stretched once over the smallest rectangle turned along u
// that holds the box.
GR_Matrix2x3 StretchedPlacement(GR_Box2d const& box, GR_Point2d const& p, GR_Vector2d const& u)
{
    // The box is measured in a frame whose x axis runs along u: its four corners go through the
    // inverse, their bounds are taken there, and three corners of those bounds are brought back.
    // For a box from (0, 0) to (40, 20) and u (1, 0) the result has the axes (40, 0) and (0, 20),
    // wherever p lies.
    const GR_Matrix2x3 frame = GR_Color::CalculateMatrixFrom2Point(p, p + u);
    GR_Matrix2x3 inverse;
    if (!inverse.MatrixInverse(frame))
        return GR_Matrix2x3();
    GR_Box2d turned;
    for (GR_Point2d const& corner : {box.GetMin(), GR_Point2d(box.GetMax().x, box.GetMin().y), box.GetMax(),
                                     GR_Point2d(box.GetMin().x, box.GetMax().y)})
        turned.AddClosed(inverse.Transform(corner));
    const GR_Point2d origin = frame.Transform(turned.GetMin());
    const GR_Point2d xEnd = frame.Transform(GR_Point2d(turned.GetMax().x, turned.GetMin().y));
    const GR_Point2d yEnd = frame.Transform(GR_Point2d(turned.GetMin().x, turned.GetMax().y));
    return GR_Matrix2x3(xEnd - origin, yEnd - origin, origin);
}

// The radial gradient of a click: centred on p, reaching the farthest corner
// of the box, chosen per axis on whole-unit distances (ties to the max side).
GR_Matrix2x3 RadialClickPlacement(GR_Box2d const& box, GR_Point2d const& p)
{
    // Starts at the max corner and swaps an axis to the min side only when that is farther. In a
    // box from (0, 0) to (100, 50) a click at (70, 20) gives v (-70, 30) and a radius of about
    // 76.2. Truncation makes distances of 50.4 and 50.1 equal, so the max side stays.
    GR_Vector2d v(box.GetMax().x - p.x, box.GetMax().y - p.y);
    if (std::abs(std::trunc(p.x - box.GetMin().x)) > std::abs(std::trunc(box.GetMax().x - p.x)))
        v.x = box.GetMin().x - p.x;
    if (std::abs(std::trunc(p.y - box.GetMin().y)) > std::abs(std::trunc(box.GetMax().y - p.y)))
        v.y = box.GetMin().y - p.y;
    const double length = v.GetLength();
    return Placement(GR_Vector2d(length, length), v.GetRadian(), GR_Vector2d(p.x, p.y));
}

} // namespace

void DT_BasePaintTool::RadiusCanvasObj::Draw(CGraphicOps& ops)
{
    GR_BezierPath2d line;
    line.Append(from, true);
    line.Append(to, true);
    GR_LayerRenderer renderer;
    renderer.DrawBezierPath(ops, line, DT_HandleStyle::kOutline, false, 0.0f, 1.0f);
    for (GR_Point2d const& end : {from, to})
        VU_Utils::DrawFixedSizeFilledSquare(ops, DT_HandleStyle::Vertex(end), 0.0, DT_HandleStyle::kOutline,
                                            DT_HandleStyle::kFill, kHandlePixels);
}

DT_BasePaintTool::DT_BasePaintTool(PaintTool type, DT_ToolContext& context) : CDrawTool(context), m_type(type)
{
}

void DT_BasePaintTool::ResetTool()
{
    m_dragging = false;
}

RM_CursorManager::Cursor DT_BasePaintTool::GetCursor(UT_Point const&)
{
    const PL_Keyboard::Flags held(true);
    const bool everyDrawing = held.IsShiftPressed() && held.IsAlternatePressed();
    if (m_type == kPaint)
        return everyDrawing ? 32 : 31;
    return everyDrawing ? 33 : 34;
}

UT_Point DT_BasePaintTool::Constrained(PL_Keyboard::Flags flags, UT_Point const& point) const
{
    return flags.IsShiftPressed() ? ConstraintLineAt15degrees(m_pressPoint, point) : point;
}

void DT_BasePaintTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float)
{
    m_dragging = false;
    m_pressPoint = point;
    SetAnchor(point);
    // Gradients and textures need a second point, so painting waits for the release. Any other
    // press falls through and paints at once with m_dragging false, which makes OnLButtonUp ignore
    // the release that follows.
    if (m_type == kPaint && IsPlacedByDrag(CurrentColorObject(GetCurrentToolContext()))) {
        m_dragging = true;
        if (GetCurrentToolContext().GetCanvas()) {
            GetCanvas().BeginOverlay();
            DrawFeedback(point);
        }
        return;
    }
    OnLButtonUpIntern(flags, point);
}

void DT_BasePaintTool::OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const*,
                                   unsigned count)
{
    // An empty batch is turned away before points[count - 1], where an unsigned count of 0 would
    // wrap around.
    if (m_type != kPaint || !m_dragging || count == 0)
        return;
    DrawFeedback(Constrained(flags, points[count - 1]));
}

void DT_BasePaintTool::DrawFeedback(UT_Point const& to)
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops || !GetCurrentToolContext().GetCanvas())
        return;
    RadiusCanvasObj feedback;
    ops->DeviceToModel(m_pressPoint, feedback.from);
    ops->DeviceToModel(to, feedback.to);
    GetCanvas().DrawOverlay(*ops, *ops, feedback, false);
}

void DT_BasePaintTool::OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point)
{
    if (!m_dragging)
        return;
    // A stray second release must not paint again.
    m_dragging = false;
    if (GetCurrentToolContext().GetCanvas())
        GetCanvas().EndOverlay();
    OnLButtonUpIntern(flags, point);
}

void DT_BasePaintTool::OnLButtonUpIntern(PL_Keyboard::Flags flags, UT_Point const& point)
{
    DT_ToolContext& context = GetCurrentToolContext();
    DT_ToolServices& manager = context.GetManager();
    const UT_Point release = Constrained(flags, point);
    // When TestDelta turns the movement down, press and release become one point.
    // ComputeGradientMatrix then sees a click and uses the click placement, not a tiny gradient
    // spanning a few pixels of hand tremor.
    if (!TestDelta(release))
        m_pressPoint = release;
    if (!manager.IsSelectionEmpty())
        manager.FlushSelection();

    GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
    // There is no return between this call and EndUndo, so the pair stays matched whatever the
    // paint finds.
    manager.GetUndoRedo(access).BeginUndo(PaintLabel(m_type));
    m_damaged = GR_Box2d();
    bool const everyDrawing = flags.IsShiftPressed() && flags.IsAlternatePressed();
    if (everyDrawing) {
        // Every drawing of the element once, whatever the number of frames
        // showing it; locked drawings stay as they are.
        auto* level =
            dynamic_cast<AS_VectorGraphicLevelObj*>(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr());
        if (level) {
            std::set<GR_DrawingObj*> painted;
            const long last = level->ComputeMaxRange();
            for (long i = 0; i <= last; ++i) {
                AS_DopeSheetDrawingObj* cell = level->GetDrawing(static_cast<unsigned int>(i));
                if (!cell || cell->IsDrawingLocked())
                    continue;
                GR_DrawingObj* drawing = cell->GetDrawingObj();
                // The insert fails for a drawing met before: one shown at indexes 0 to 7 is
                // painted at 0 and skipped at the other seven.
                if (drawing && painted.insert(drawing).second)
                    PaintRegionAt(context, *drawing, m_pressPoint, release, m_type);
            }
        }
    } else if (GR_DrawingObj* drawing = context.GetDrawingObj()) {
        PaintRegionAt(context, *drawing, m_pressPoint, release, m_type);
    }
    manager.GetUndoRedo(access).EndUndo();
    CGraphicOps* ops = GetCurrentGrOps();
    if (!context.GetCanvas() || !ops)
        return;
    // Other drawings of the element may show too: they get a whole frame.
    if (everyDrawing)
        GetCanvas().Draw(*ops);
    else if (GetCanvas().DrawRegion(*ops, DamagedPixels(*ops, m_damaged)))
        // The rest of the picture stays valid: the view's next paint only
        // shows it.
        GetCanvas().MarkPictureWhole();
}

UT_Rect DT_BasePaintTool::DamagedPixels(CGraphicOps const& ops, GR_Box2d const& damaged)
{
    // An empty box stops here, since the margin below could otherwise turn no change into a small
    // area to repaint.
    if (damaged.IsEmpty())
        return UT_Rect();
    GR_Box2d pixels;
    ops.ModelToDevice(damaged, pixels);
    // Antialiased edges and one-pixel lines reach past the box.
    pixels.Enlarge(kPaintDamageMarginPixels);
    return pixels.GetIntegerRect();
}

void DT_BasePaintTool::PaintRegionAt(DT_ToolContext& context, GR_DrawingObj& drawing, UT_Point const& press,
                                     UT_Point const& release, PaintTool type)
{
    CGraphicOps const* ops = context.GetGrOps();
    if (!ops || !context.GetCanvas())
        return;
    // The drawing is rendered for picking and the object under the press read back. The order
    // counts: the limit before Begin, the drawing between Begin and End, PickAt after End, and
    // Terminate once the picked object is no longer used.
    DT_Picking picking;
    // Only the pixel under the press is read.
    picking.LimitTo(press, 0);
    if (!picking.Begin(context))
        return;
    {
        CGraphicOps pass(picking.GetGrOps());
        drawing.Draw(pass);
    }
    picking.End();
    GR_ManipulableObj* picked = picking.PickAt(press, 0);
    GR_Point2d from;
    GR_Point2d to;
    ops->DeviceToModel(press, from);
    ops->DeviceToModel(release, to);
    if (auto* line = dynamic_cast<GR_StyledStrokeData*>(picked)) {
        PaintLineStyle(context, drawing, line->GetStroke(), type);
    } else {
        // A cast from null gives null, so an empty spot also lands here: painting then searches
        // with no picked zone, and unpainting returns at once.
        auto* zone = dynamic_cast<GR_SolidContourData*>(picked);
        PaintContour(context, drawing, zone ? zone->GetContour() : nullptr, from, to, type);
    }
    picking.Terminate(context);
}

void DT_BasePaintTool::PaintRegionAt(DT_ToolContext& context, GR_Point2d const& point,
                                     bool forceNoAutogapClosing)
{
    GR_DrawingObj* drawing = context.GetDrawingObj();
    if (!drawing)
        return;
    m_forceNoAutogapClosing = forceNoAutogapClosing;
    // Press and release are the same point, so a gradient is placed as for a click. With no picked
    // zone, the check for an unchanged solid colour is passed over. This overload opens no undo
    // step and asks for no redraw.
    PaintContour(context, *drawing, nullptr, point, point, kPaint);
    m_forceNoAutogapClosing = false;
}

void DT_BasePaintTool::PaintLineStyle(DT_ToolContext& context, GR_DrawingObj& drawing,
                                      GR_VectorStroke* picked, PaintTool type)
{
    if (!picked)
        return;
    AccessRebind bound(context, drawing);
    GR_DrawingAccess& access = bound.Access();
    std::set<GR_VectorStroke*> line;
    GR_DrawingAccess::FindConnectedLineStyles(picked, line);
    // The picked stroke joins the line whether or not the search returned it; the set drops a
    // duplicate.
    line.insert(picked);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_VectorStroke* stroke : line) {
        GR_LineStyle style = stroke->GetLineStyle();
        GR_Box2d box = stroke->GetBox();
        // The damage box is widened by the thickness the line has before the change, so the
        // repaint covers the width that disappears or is recoloured.
        box.Enlarge(style.GetThickness());
        m_damaged.Add(box);
        if (type == kUnpaint)
            style.SetLineType(GR_LineStyle::NoLine);
        else
            style.SetColorID(CurrentColor(context));
        access.SetLineStyle(stroke, style);
    }
    access.EndOperations(true);
}

void DT_BasePaintTool::PaintContour(DT_ToolContext& context, GR_DrawingObj& drawing, GR_Contour* picked,
                                    GR_Point2d const& press, GR_Point2d const& release, PaintTool type)
{
    GR_Layer* layer = nullptr;
    if (picked) {
        UT_SharedPtr<GR_Color> const& inside = picked->GetInsideColor();
        // Repainting a zone in its own solid colour changes nothing; a
        // gradient or texture is placed again.
        if (type == kPaint && inside && inside->GetColorID() == CurrentColor(context) &&
            IsSolid(CurrentColorObject(context)))
            return;
        // A contour without a stroke leaves layer null, and the search then goes through all
        // layers.
        if (GR_VectorStroke* first = picked->GetStart().GetStroke())
            layer = first->GetLayer();
    } else if (type == kUnpaint) {
        return;
    }

    CGraphicOps const* ops = context.GetGrOps();
    m_minGapArea = kMinGapArea;
    // No gap is closed when the caller forbids it or when there is no view whose zoom could
    // convert pixels.
    if (m_forceNoAutogapClosing || !ops) {
        m_useLineThickness = false;
        m_epsilon = 0.0;
    } else {
        const int gap = context.GetSettings().GetGapValue();
        m_useLineThickness = gap != DT_ToolsSettings::kGapDisabled;
        m_epsilon = GapDistance(*ops, gap);
    }

    AccessRebind bound(context, drawing);
    GR_DrawingAccess& access = bound.Access();
    GR_Contour* zone = nullptr;
    {
        // The search starts at the press, not at the release, which only serves to place gradients
        // and textures. The braces end GR_Paint before the colour operations begin.
        GR_Paint paint(access, m_useLineThickness, m_epsilon, m_minGapArea);
        zone = paint.Paint(press, layer);
    }
    if (!zone)
        return;
    // A paint that split the picked zone leaves the rest of it as it was.
    m_damaged.Add(zone->GetBox());
    // Stays null for the unpaint tool, and setting a null colour clears the fill.
    UT_SharedPtr<GR_Color> color;
    if (type == kPaint)
        color =
            GR_Color::CreateWith(CurrentColor(context), ComputeGradientMatrix(context, zone, press, release));
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    access.SetContourAndChildrenColor(zone, color);
    access.EndOperations(true);
}

double DT_BasePaintTool::GapDistance(CGraphicOps const& ops, int gapSetting)
{
    int pixels = 0;
    // With one pixel worth 5 drawing units the medium setting gives 20; with one pixel worth 20
    // the large one gives 160, cut to 100.
    switch (DT_ToolsSettings::ValidGap(gapSetting)) {
    case DT_ToolsSettings::kGapDisabled:
        return 0.0;
    case DT_ToolsSettings::kGapSmall:
        pixels = 2;
        break;
    case DT_ToolsSettings::kGapMedium:
        pixels = 4;
        break;
    case DT_ToolsSettings::kGapLarge:
        pixels = 8;
        break;
    }
    // Converted as a vector, not as a point, so the view's scroll position adds nothing; taking
    // the length makes the direction of the y axis irrelevant.
    GR_Vector2d model;
    ops.DeviceToModel(GR_Vector2d(0.0, pixels), model);
    return std::min(model.GetLength(), kMaxGapDistance);
}

bool DT_BasePaintTool::IsPlacedByDrag(CM_BaseColorObj const* color)
{
    // Without a palette entry there is nothing to place, so the press paints at once.
    if (!color)
        return false;
    if (color->GetKindOfColor() == CM_BaseColorObj::kTexture)
        return true;
    auto const* plain = dynamic_cast<CM_Color const*>(color);
    return color->GetKindOfColor() == CM_BaseColorObj::kColor && plain &&
           plain->GetColorType() != CM_Color::kSolid;
}

GR_Matrix2x3 DT_BasePaintTool::ComputeGradientMatrix(DT_ToolContext& context, GR_Contour const* zone,
                                                     GR_Point2d const& press, GR_Point2d const& release)
{
    CGraphicOps const* ops = context.GetGrOps();
    if (!ops)
        return GR_Matrix2x3();
    const CM_StylizedColor current = ops->GetColor(CurrentColor(context));
    CM_BaseColorObj const* color = current.m_color;
    if (!color)
        return GR_Matrix2x3();
    const GR_Box2d box = zone ? zone->GetBox() : GR_Box2d();
    const GR_Vector2d drag = release - press;
    // Compared exactly: for a click OnLButtonUpIntern hands on the same pixel twice, and both
    // convert to the same coordinates.
    const bool click = press.x == release.x && press.y == release.y;

    if (color->GetKindOfColor() == CM_BaseColorObj::kTexture) {
        auto const* texture = dynamic_cast<CM_Texture const*>(color);
        if (texture && texture->IsTile(current.m_style)) {
            if (!click)
                return DragPlacement(press, drag);
            BM_Bitmap const* bitmap = texture->GetBitmap(current.m_style);
            // Ten drawing units per bitmap pixel, centred on the press. A 64 by 32 bitmap covers
            // 640 by 320 units, and a press at (1000, 500) puts its corner at (680, 340).
            const GR_Vector2d size(bitmap ? 10.0 * bitmap->GetWidth() : 0.0,
                                   bitmap ? 10.0 * bitmap->GetHeight() : 0.0);
            return Placement(size, 0.0, GR_Vector2d(press.x - size.x / 2, press.y - size.y / 2));
        }
        GR_Vector2d direction(1.0, 0.0);
        // Normalised only for a real drag; a click has no direction, so the texture then runs
        // along the x axis.
        if (!click) {
            direction = drag;
            direction.Normalize();
        }
        return StretchedPlacement(box, press, direction);
    }

    auto const* plain = dynamic_cast<CM_Color const*>(color);
    if (color->GetKindOfColor() != CM_BaseColorObj::kColor || !plain)
        return GR_Matrix2x3();
    switch (plain->GetColorType()) {
    case CM_Color::kLinearGradient:
        return click ? GR_Color::GetDefaultMatrix(box, CM_Color::kLinearGradient)
                     : DragPlacement(press, drag);
    case CM_Color::kCircularGradient:
        return click ? RadialClickPlacement(box, press) : DragPlacement(press, drag);
    // Reached by solid colours, which PaintContour also sends through here, and by types without a
    // drag placement of their own.
    default:
        return GR_Color::GetDefaultMatrix(box, plain->GetColorType());
    }
}
