/*
 * Draws the frame and handles of the current level's drop shadow in view type 1 and turns mouse
 * drags on them into new axes and a new origin for the effect. A press creates a command and runs
 * picking, which reports back through the SetSelected methods; each move maps the pointer into the
 * parent frame, solves for the axes and origin, and hands them to the command; the release
 * finalizes it. While a command exists its drawing matrix and selected handle take precedence over
 * m_parentMatrix and m_handle. Draw refreshes m_level and m_parentMatrix, which the mapping
 * methods use when there is no command.
 */
#include "SP_CanvasShadowTool.h"

#include "AS_CellIteratorObservable.h"
#include "AS_EffectLevel.h"
#include "AS_SPCompositionOrder.h"
#include "CGraphicOps.h"
#include "DC_InteractiveShadowCommand.h"
#include "FX_DropShadow.h"
#include "SP_CanvasScaleTool.h"
#include "SP_HandlePick.h"
#include "SP_PickableHandle.h"
#include "SP_PickableObject.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_ToolContext.h"
#include "SP_Utils.h"
#include "VU_Utils.h"

#include <cmath>

namespace {

constexpr unsigned long kShadowBlack = 0x000000ul;
constexpr unsigned long kShadowWhite = 0xFFFFFFul;
constexpr double kShadowHandlePixels = 5.0;
constexpr double kShadowOriginPixels = 10.0;
// Closest the directions of the two axes may come, in radians.
constexpr double kShadowAxesApart = 0.01;
// Below this the corner solve has no sound answer: the axes lie on one line.
constexpr double kShadowParallelAxes = 1e-9;

// Shorthand for the application-wide observable, which holds the current level and frame this tool
// works on.
AS_CellIteratorObservable& ShadowGlobal()
{
    return AS_GlobalCellIteratorObservable;
}

// Takes p from the frame m maps from, through world space, to device coordinates. The result's z
// is the device depth, which DeviceToModelCoordinate relies on.
VS_Vector ShadowDeviceOf(CGraphicOps& ops, VS_Matrix const& m, VS_Vector const& p)
{
    VS_Vector device;
    ops.WorldToDevice(m.TransformVector(p), device);
    return device;
}

} // namespace

// Starts from the identity so that coordinate mapping has a usable matrix before the first Draw
// fills in the real parent matrix.
SP_CanvasShadowTool::SP_CanvasShadowTool()
{
    m_parentMatrix.IdentityMatrix();
}

// Defined here because the header only forward-declares DC_InteractiveShadowCommand, and
// unique_ptr needs the complete type to delete it.
SP_CanvasShadowTool::~SP_CanvasShadowTool() = default;

// Null when m_level is null, is not an effect level, or carries an effect other than a drop
// shadow. It reads the cached m_level, so callers depend on Draw or CreateShadowCommand having set
// it.
FX_DropShadow* SP_CanvasShadowTool::Shadow() const
{
    auto* effect = dynamic_cast<AS_EffectLevel*>(m_level);
    return effect ? dynamic_cast<FX_DropShadow*>(effect->GetEffect()) : nullptr;
}

// The shadow's own matrix is the left factor, so a frame point such as (500, 500) is first placed
// by the shadow and then carried to world space by the parent. Without a drop shadow only the
// parent part remains.
VS_Matrix SP_CanvasShadowTool::ShadowMatrix()
{
    VS_Matrix const parent = m_command ? m_command->GetDrawingMatrix() : m_parentMatrix;
    FX_DropShadow* shadow = Shadow();
    if (!shadow)
        return parent;
    return shadow->GetMatrix() * parent;
}

// Also stores the current level in m_level, so Shadow() and the new command refer to the same
// level. The cast hands the command a null level when the current one is not an effect.
std::unique_ptr<DC_InteractiveShadowCommand> SP_CanvasShadowTool::CreateShadowCommand(SP_ToolContext&)
{
    m_level = ShadowGlobal().GetCurrentLevelPtr();
    return std::make_unique<DC_InteractiveShadowCommand>(GetSettingsMgr(),
                                                         dynamic_cast<AS_EffectLevel*>(m_level));
}

// Leaves box as it was for a level that is not an effect level.
void SP_CanvasShadowTool::SetExtendedBBox(CDRect& box, AS_DopeSheetLevelObj* level) const
{
    if (dynamic_cast<AS_EffectLevel*>(level))
        box = CDRect(0.0, kFrameSide, kFrameSide, 0.0);
}

// For the frame with left 0, top 500, right 500, bottom 0 and q at (0, 0), the far sides are x =
// 500 and y = 500. That gives the y-axis handle (250, 500), the x-axis handle (500, 250), the
// origin handle (0, 0) and the corner (500, 500). A q halfway between two sides counts right and
// top as the far ones. SetTransformFactor assumes exactly this layout.
void SP_CanvasShadowTool::SetHdlElementCoordinate(CDRect const& box, VS_Vector const& q, VS_Vector& h0,
                                                  VS_Vector& h1, VS_Vector& h2, VS_Vector& h3)
{
    double const x0 = box.left, y0 = box.top, x1 = box.right, y1 = box.bottom;
    bool const farRight = std::abs(q.x - x1) >= std::abs(q.x - x0);
    double const xf = farRight ? x1 : x0, xn = farRight ? x0 : x1;
    bool const farTop = std::abs(q.y - y0) >= std::abs(q.y - y1);
    double const yf = farTop ? y0 : y1, yn = farTop ? y1 : y0;
    h0 = VS_Vector(float((x0 + x1) / 2.0), float(yf), q.z);
    h1 = VS_Vector(float(xf), float((y0 + y1) / 2.0), q.z);
    h2 = VS_Vector(float(xn), float(yn), q.z);
    h3 = VS_Vector(float(xf), float(yf), q.z);
}

// The result is in the parent frame, not the shadow's own units, because the effect's axes and
// origin are expressed there. Without ops the view point is passed through unchanged.
void SP_CanvasShadowTool::DeviceToModelCoordinate(CGraphicOps* ops, bool, UT_Point const& point,
                                                  VS_Vector& result)
{
    VS_Matrix const w = m_command ? m_command->GetDrawingMatrix() : m_parentMatrix;
    if (!ops) {
        result = VS_Vector(float(point.x), float(point.y), 0.f);
        return;
    }
    // A view point has no depth of its own, so it borrows the device depth of the parent frame's
    // origin before being mapped back to world space.
    VS_Vector const depth = ShadowDeviceOf(*ops, w, VS_Vector(0.f, 0.f, 0.f));
    VS_Vector world;
    ops->DeviceToWorld(VS_Vector(float(point.x), float(point.y), depth.z), world);
    VS_Matrix inverse;
    // A matrix that cannot be inverted falls back to the identity, leaving the world position as
    // the result.
    if (!inverse.MatrixInverse(w))
        inverse.IdentityMatrix();
    result = inverse.TransformVector(world);
}

void SP_CanvasShadowTool::ModelToWorldCoordinate(CGraphicOps*, VS_Vector const& point, VS_Vector& result)
{
    VS_Matrix const w = m_command ? m_command->GetDrawingMatrix() : m_parentMatrix;
    result = w.TransformVector(point);
}

// Inverts the handle layout: a frame point (u, v) lies at origin + u * xAxis + v * yAxis, and each
// mode solves for the part its handle controls. Everything else keeps the effect's present values.
// With no shadow the outputs are left untouched.
void SP_CanvasShadowTool::SetTransformFactor(GR_Vector2d& xAxis, GR_Vector2d& yAxis, GR_Point2d& origin,
                                             VS_Vector const& p)
{
    FX_DropShadow* shadow = m_command ? m_command->GetDropShadow() : Shadow();
    if (!shadow)
        return;
    xAxis = shadow->GetXAxis();
    yAxis = shadow->GetYAxis();
    origin = shadow->GetOrigin();
    double const dx = double(p.x) - origin.x, dy = double(p.y) - origin.y;
    double const half = kFrameSide / 2.0;
    int const mode = m_command ? m_command->GetSelectedHandle() : m_handle;
    switch (mode) {
    case kYAxisHandle:
        // The handle sits at (250, 500), so half a side of the x axis is taken off before dividing
        // by 500. With origin (0, 0), x axis (1, 0) and p (250, 250), the y axis becomes (0, 0.5).
        yAxis = GR_Vector2d((dx - half * xAxis.x) / kFrameSide, (dy - half * xAxis.y) / kFrameSide);
        break;
    case kXAxisHandle:
        // Mirror case for the handle at (500, 250): half a side of the y axis is removed first.
        xAxis = GR_Vector2d((dx - half * yAxis.x) / kFrameSide, (dy - half * yAxis.y) / kFrameSide);
        break;
    case kOriginHandle:
        // Subtracting the offset between press and origin keeps the shadow from jumping to the
        // pointer. Origin (100, 50) pressed at (120, 60) gives offset (20, 10), so p = (220, 60)
        // yields origin (200, 50).
        origin = GR_Point2d(double(p.x) - m_pressOffset.x, double(p.y) - m_pressOffset.y);
        break;
    case kCornerHandle: {
        double const tx = xAxis.GetRadian(), ty = yAxis.GetRadian();
        // Equals sin(ty - tx), which is zero when the axes point the same way or opposite ways;
        // the divisions below need it to be non-zero.
        double const determinant = std::cos(tx) * std::sin(ty) - std::sin(tx) * std::cos(ty);
        // Axes on one line (either way) span no plane: this move keeps them.
        if (std::abs(determinant) < kShadowParallelAxes)
            break;
        // Splits (dx, dy) into lengths lx and ly along the two axis directions, so both axes
        // change length but stay on their lines. With axes at 0 and 90 degrees and an offset of
        // (1000, 250), lx is 1000 and ly is 250, giving axes (2, 0) and (0, 0.5).
        double const lx = (dx * std::sin(ty) - dy * std::cos(ty)) / determinant;
        double const ly = (dx * std::sin(tx) - dy * std::cos(tx)) / -determinant;
        xAxis = GR_Vector2d(lx / kFrameSide * std::cos(tx), lx / kFrameSide * std::sin(tx));
        yAxis = GR_Vector2d(ly / kFrameSide * std::cos(ty), ly / kFrameSide * std::sin(ty));
        break;
    }
    default:
        break;
    }
    // Runs after every mode. A drag that collapses an axis to (0, 0) would leave it without length
    // or direction, so an exact zero in this component is replaced by 0.01.
    if (yAxis.y == 0.0)
        yAxis.y = 0.01;
    if (xAxis.x == 0.0)
        xAxis.x = 0.01;
    double const tx = xAxis.GetRadian(), ty = yAxis.GetRadian();
    if (std::abs(tx - ty) < kShadowAxesApart)
        xAxis.SetRadian(tx + kShadowAxesApart);
}

// Works from the press point and the axes recorded at the press, not the effect's current ones, so
// the constraint line stays put while the drag changes the shadow.
void SP_CanvasShadowTool::ConstraintPosition(VS_Vector& p) const
{
    VS_Vector const a(float(m_xAxisX), float(m_xAxisY), 0.f);
    VS_Vector const b(float(m_yAxisX), float(m_yAxisY), 0.f);
    switch (m_command ? m_command->GetSelectedHandle() : m_handle) {
    case kOriginHandle:
        p = ConstraintLineAt15degrees(m_pressPoint, p);
        break;
    case kYAxisHandle:
    case kXAxisHandle:
        p = ConstraintLineOnAxes(a, b, m_pressPoint, p);
        break;
    case kCornerHandle:
        // Moving along the sum of the axes scales both alike: grabbed exactly at the corner, a
        // shift of 250 * (x + y) takes both axes to 1.5 times their length.
        p = ConstraintLineOnAxis(VS_Vector(a.x + b.x, a.y + b.y, 0.f), m_pressPoint, p);
        break;
    default:
        break;
    }
}

// Screen angle of the edge a handle moves: the left edge for the y axis, the top edge for the x
// axis, and the diagonal from (0, 0) to (500, 500) for anything else. Measured in device space, so
// it follows the parent matrix and the view as well as the shadow.
double SP_CanvasShadowTool::FrameAngle(CGraphicOps& ops, int mode)
{
    VS_Matrix const w = ShadowMatrix();
    // The frame's corners (x0, y1), (x0, y0) and (x1, y0).
    float const side = static_cast<float>(kFrameSide);
    VS_Vector const c01{0.f, 0.f, 0.f};
    VS_Vector const c00{0.f, side, 0.f};
    VS_Vector const c10{side, side, 0.f};
    switch (mode) {
    case kYAxisHandle:
        return SP_CanvasScaleTool::ScreenAngle(ShadowDeviceOf(ops, w, c01), ShadowDeviceOf(ops, w, c00));
    case kXAxisHandle:
        return SP_CanvasScaleTool::ScreenAngle(ShadowDeviceOf(ops, w, c00), ShadowDeviceOf(ops, w, c10));
    default:
        return SP_CanvasScaleTool::ScreenAngle(ShadowDeviceOf(ops, w, c01), ShadowDeviceOf(ops, w, c10));
    }
}

// Chooses the cursor shown during a drag. The origin has a fixed drag cursor, while the other
// handles get one matching their edge's angle, or 90 degrees while Shift is down.
void SP_CanvasShadowTool::SetTransformMode(CGraphicOps& ops)
{
    int const mode = m_command ? m_command->GetSelectedHandle() : m_handle;
    if (mode == kOriginHandle) {
        m_cursor = kDragCursor;
        return;
    }
    double const angle = PL_Keyboard::Flags(true).IsShiftPressed() ? 90.0 : FrameAngle(ops, mode);
    if (m_command)
        m_command->SetSelectedHandle(mode);
    m_cursor = SP_CanvasScaleTool::GetCursorFromAngle(angle);
}

// Selection --------------------------------------------------------------

void SP_CanvasShadowTool::SetSelectedHandle(int handle)
{
    // The handle is kept both here and in the command, since readers prefer the command's copy
    // whenever one exists.
    m_handle = handle;
    if (m_command)
        m_command->SetSelectedHandle(handle);
    m_picked = true;
}

// Makes the effect the current selection and moves the current position to its timeline row,
// keeping the frame. A null effect changes nothing and does not count as a pick.
void SP_CanvasShadowTool::SetSelectedEffectLevel(AS_EffectLevel* effect)
{
    if (!effect)
        return;
    ShadowGlobal().SetSelection(effect);
    if (AS_SPCompositionOrder* order = ShadowGlobal().GetSPCompositionOrder())
        ShadowGlobal().SetCurrentPos(
            ShadowGlobal().GetCurrentFrame(),
            order->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, effect->GetLevelId()));
    NotifyForNewSelection();
    m_picked = true;
}

// Mouse ------------------------------------------------------------------

void SP_CanvasShadowTool::Redraw(SP_ToolContext& context)
{
    if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
        manager->InvalidateAllViews();
}

void SP_CanvasShadowTool::OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                        UT_Point const& point, float)
{
    m_command = CreateShadowCommand(context);
    // Both copies of the handle are cleared before picking, so a -1 afterwards means that no
    // handle was hit.
    m_command->SetSelectedHandle(-1);
    m_handle = -1;
    if (context.GetViewType() == 1)
        if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
            manager->PerformPicking(context, this, point, true);
    // Read again after picking, because SetSelectedEffectLevel may have changed the selection. The
    // command was made for the earlier level, so on a mismatch it is dropped: that press only
    // selects, and a further press is needed to drag.
    AS_DopeSheetLevelObj* current = ShadowGlobal().GetCurrentLevelPtr();
    if (!m_command->GetLevelObj() || m_command->GetLevelObj() != current) {
        m_command.reset();
        Redraw(context);
        return;
    }
    if (m_picked) {
        // Something was picked but no handle, so the effect itself was hit; that drags the origin.
        if (m_command->GetSelectedHandle() == -1)
            SetSelectedHandle(kOriginHandle);
        m_command->Initialize(context.GetAnimationSet(), current);
        CGraphicOps* ops = context.GetGrOps();
        if (ops)
            SetTransformMode(*ops);
        DeviceToModelCoordinate(ops, false, point, m_pressPoint);
        ModelToWorldCoordinate(ops, m_pressPoint, m_worldPress);
        m_worldCurrent = m_worldPress;
        // Records the axes for ConstraintPosition and, for an origin drag, the offset that
        // SetTransformFactor subtracts on each move.
        if (FX_DropShadow* shadow = m_command->GetDropShadow()) {
            m_xAxisX = shadow->GetXAxis().x;
            m_xAxisY = shadow->GetXAxis().y;
            m_yAxisX = shadow->GetYAxis().x;
            m_yAxisY = shadow->GetYAxis().y;
            if (m_command->GetSelectedHandle() == kOriginHandle)
                m_pressOffset = VS_Vector(float(m_pressPoint.x - shadow->GetOrigin().x),
                                          float(m_pressPoint.y - shadow->GetOrigin().y), 0.f);
        }
    }
    m_lastPoint = point;
    m_lastFlags = flags;
}

void SP_CanvasShadowTool::OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                      UT_Point const* points, float const*, unsigned int count)
{
    if (!points || count == 0)
        return;
    // Only the newest point of the batch matters, since the result depends on the pointer's
    // position and not on its path.
    UT_Point const point = points[count - 1];
    if (m_command && m_command->IsInteractive()) {
        CGraphicOps* ops = context.GetGrOps();
        VS_Vector p;
        DeviceToModelCoordinate(ops, false, point, p);
        // Constrained before the world position is stored, so the guide line and the transform use
        // the same point.
        if (flags.IsShiftPressed())
            ConstraintPosition(p);
        ModelToWorldCoordinate(ops, p, m_worldCurrent);
        GR_Vector2d xAxis, yAxis;
        GR_Point2d origin;
        SetTransformFactor(xAxis, yAxis, origin, p);
        m_command->Transform(xAxis, yAxis, origin);
        Redraw(context);
        // Refreshed after the transform because the edge angle may have turned with the new axes.
        if (ops)
            SetTransformMode(*ops);
    }
    m_lastPoint = point;
    m_lastFlags = flags;
}

void SP_CanvasShadowTool::OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags, UT_Point const&)
{
    if (m_command && m_command->IsInteractive()) {
        // Finalize must run before the command is destroyed. The drag state below is cleared even
        // when no drag was active.
        m_command->Finalize(context);
        m_command.reset();
        m_handle = -1;
        m_cursor = kArrowCursor;
    }
    m_picked = false;
    m_pressOffset = VS_Vector(0.f, 0.f, 0.f);
    m_xAxisX = m_xAxisY = m_yAxisX = m_yAxisY = 0.0;
    m_pressPoint = VS_Vector(0.f, 0.f, 0.f);
}

bool SP_CanvasShadowTool::InInteractiveMode()
{
    return m_command && m_command->IsInteractive();
}

// Acts as a release at the last known point, so a drag in progress is finalized rather than
// discarded.
void SP_CanvasShadowTool::ResetTool(SP_ToolContext& context)
{
    OnLButtonUp(context, m_lastFlags, m_lastPoint);
}

// Cursors and drawing ------------------------------------------------------

SP_CanvasTool::Cursor SP_CanvasShadowTool::GetCursor(SP_ToolContext&, SP_PickableObject* picked)
{
    if (auto* handle = dynamic_cast<SP_PickableHandle*>(picked)) {
        switch (handle->GetHandle()) {
        case kOriginHandle:
            return kDragCursor;
        case kYAxisHandle:
        case kXAxisHandle:
        case kCornerHandle:
            // The parameter is used as the edge's screen angle; DrawShadowFurnitures supplies it
            // when it draws the square handles.
            return SP_CanvasScaleTool::GetCursorFromAngle(handle->GetParameter());
        default:
            return kArrowCursor;
        }
    }
    // Over a level, the drag cursor appears only for the current one, as pressing another level
    // selects it without dragging.
    if (auto* level = dynamic_cast<SP_PickableLevelObj*>(picked))
        return level->GetLevelObj() == ShadowGlobal().GetCurrentLevelPtr() ? kDragCursor : kArrowCursor;
    return kArrowCursor;
}

void SP_CanvasShadowTool::Draw(CGraphicOps& ops)
{
    if (ops.CurrentViewType() != 1)
        return;
    // Refreshed on each draw so that a selection changed elsewhere is picked up before Shadow()
    // looks at it.
    m_level = ShadowGlobal().GetCurrentLevelPtr();
    if (!Shadow())
        return;
    // During a drag the command's matrix is used, so drawing and pointer mapping agree; otherwise
    // the matrix is fetched for the current frame.
    if (m_command)
        m_parentMatrix = m_command->GetDrawingMatrix();
    else
        SP_Utils::GetParentMatrix(m_parentMatrix, ShadowGlobal().GetCurrentFrame(), nullptr);
    DrawShadowFurnitures(ops);
}

void SP_CanvasShadowTool::DrawShadowFurnitures(CGraphicOps& ops)
{
    VS_Matrix w = ShadowMatrix();
    CDRect frame;
    SetExtendedBBox(frame, m_level);
    VS_Vector centre(0.f, 0.f, 0.f);
    DrawShadowFurnitures(ops, w, centre, false, frame);
}

// Draws in the shadow's frame units by installing matrix as the model matrix, and restores the
// previous one at the end. The outline and the origin circle share one handle id, so grabbing
// either drags the origin.
void SP_CanvasShadowTool::DrawShadowFurnitures(CGraphicOps& ops, VS_Matrix& matrix, VS_Vector& centre, bool,
                                               CDRect& frame)
{
    VS_Canvas* canvas = ops.GetVisualCanvas();
    if (!canvas)
        return;
    VS_Matrix const saved = ops.GetModelMatrix();
    ops.SetModelMatrix(matrix);
    DC_InteractiveCommand colours(GetSettingsMgr());
    {
        SP_HandlePick pick(ops, kOriginHandle);
        colours.SetDefaultColor(ops.GetVisualBuilder(), ops);
        VU_Utils::DrawRectangle(ops, canvas, frame, false, VS_RGBA(0), true, ops.ApplyColor(kShadowBlack), 1);
    }
    VS_Vector yHandle, xHandle, originHandle, cornerHandle;
    SetHdlElementCoordinate(frame, centre, yHandle, xHandle, originHandle, cornerHandle);
    {
        SP_HandlePick pick(ops, kOriginHandle);
        colours.SetDefaultColor(ops.GetVisualBuilder(), ops);
        VU_Utils::DrawFixedSizeFilledCircle(ops, originHandle, ops.ApplyColor(kShadowWhite),
                                            ops.ApplyColor(kShadowBlack), kShadowOriginPixels);
    }
    // Needed to turn a fixed pixel size back into frame units for the square handles, so they do
    // not grow or shrink with the shadow.
    VS_Matrix inverse;
    if (!inverse.MatrixInverse(matrix))
        inverse.IdentityMatrix();
    // Each square carries its edge angle along with its pick id, which is what GetCursor reads on
    // hover.
    auto square = [&](int id, VS_Vector const& at, double angle) {
        SP_HandlePick pick(ops, id, true, angle);
        colours.SetDefaultColor(ops.GetVisualBuilder(), ops);
        CDRect box;
        VU_Utils::SetBBoxFromPoint(matrix, inverse, ops, at, box, kShadowHandlePixels);
        VU_Utils::DrawRectangle(ops, canvas, box, true, ops.ApplyColor(kShadowBlack), true,
                                ops.ApplyColor(kShadowWhite), 1);
    };
    square(kYAxisHandle, yHandle, FrameAngle(ops, kYAxisHandle));
    square(kXAxisHandle, xHandle, FrameAngle(ops, kXAxisHandle));
    square(kCornerHandle, cornerHandle, FrameAngle(ops, kCornerHandle));
    if (m_command && m_command->GetSelectedHandle() == kOriginHandle &&
        PL_Keyboard::Flags(true).IsShiftPressed()) {
        // The press and current points are already in world space, so the guide line needs an
        // identity model matrix; the shadow's matrix would transform them a second time.
        VS_Matrix identity;
        identity.IdentityMatrix();
        ops.SetModelMatrix(identity);
        DrawTranslationLine(ops, m_worldPress, m_worldCurrent);
    }
    ops.SetModelMatrix(saved);
}
