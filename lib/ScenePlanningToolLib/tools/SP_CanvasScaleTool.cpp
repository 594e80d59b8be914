/*
 * Draws a box, resize handles and a pivot mark around the current peg or element, and turns drags
 * on them and arrow keys into scale and pivot changes. A press creates the command, picks a handle
 * and stores the scales and pivot of that moment. Each move works out new values from the pointer
 * and hands them to the command, and the release finalizes it. Drawing, hit conversion and scale
 * arithmetic share m_level, m_parentMatrix and PlacementOf, so the parent matrix must be up to
 * date before any of them runs. The arrow keys bypass the drag command and run undoable commands
 * directly.
 */
#include "SP_CanvasScaleTool.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "CDRect.h"
#include "CFunctionBase.h"
#include "CGraphicOps.h"
#include "DC_Command.h"
#include "DC_InteractiveHelpers.h"
#include "DC_InteractiveScaleCommand.h"
#include "DC_UpdateElementCommand.h"
#include "DC_UpdateElementProportionalScaling.h"
#include "DC_UpdatePegCommand.h"
#include "PR_Preferences.h"
#include "SPO_SettingsMgr.h"
#include "SP_HandlePick.h"
#include "SP_PickableHandle.h"
#include "SP_PickedLevel.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_ToolContext.h"
#include "SP_Utils.h"
#include "UT_UndoRedoManager.h"
#include "VU_Utils.h"

#include <cmath>

namespace {

constexpr double kScaleHandlePixels = 4.0;
constexpr double kScalePivotMarkSize = 5.0;
constexpr unsigned long kScaleBlack = 0x000000ul;
constexpr unsigned long kScaleWhite = 0xFFFFFFul;
constexpr unsigned long kScaleMovablePivot = 0x009600ul;
constexpr unsigned long kScaleFixedPivot = 0xC0C0C0ul;

AS_CellIterator& ScalePosition()
{
    return AS_GlobalCellIteratorObservable;
}

int ScaleToolFrame()
{
    return ScalePosition().GetCurrentFrame();
}

// Asked at each use and not taken from the press, so Shift can be pressed or let go in the middle
// of a drag.
bool ShiftHeld()
{
    return PL_Keyboard::Flags(true).IsShiftPressed();
}

// Zero counts as positive, so a factor multiplied by this sign is never wiped out.
double SignOf(double v)
{
    return v < 0.0 ? -1.0 : 1.0;
}

// Scales never reach zero: a magnitude below the smallest keeps its sign.
double AwayFromZero(double v)
{
    if (std::fabs(v) >= SP_CanvasScaleTool::kSmallest)
        return v;
    return v > 0.0 ? SP_CanvasScaleTool::kSmallest : -SP_CanvasScaleTool::kSmallest;
}

// The far edges from the pivot: x1 and y0 on a tie.
double FarX(CDRect const& box, double qx)
{
    // With edges at 0 and 100 and the pivot at 30 the distances are 30 and 70, so the right edge
    // is taken. The longer lever makes the scale less sensitive to small pointer moves.
    return std::fabs(box.left - qx) > std::fabs(box.right - qx) ? box.left : box.right;
}

double FarY(CDRect const& box, double qy)
{
    return std::fabs(box.bottom - qy) > std::fabs(box.top - qy) ? box.bottom : box.top;
}

VS_Vector DeviceOf(CGraphicOps& ops, VS_Matrix const& m, VS_Vector const& p)
{
    VS_Vector d;
    ops.WorldToDevice(m.TransformVector(p), d);
    return d;
}

} // namespace

// The identity lets PlacementOf give a usable matrix before a draw or a press has set the parent.
SP_CanvasScaleTool::SP_CanvasScaleTool()
{
    m_parentMatrix.IdentityMatrix();
}

SP_CanvasScaleTool::~SP_CanvasScaleTool() = default;

// Takes degrees from -90 to 90. Cursors 51 to 56 stand for 0 to 75 degrees, 57 for upright and 58
// to 62 for -15 to -75. So 80 gives step 5 and cursor 56, and -10 gives step -1 and cursor 58.
SP_CanvasTool::Cursor SP_CanvasScaleTool::GetCursorFromAngle(double a)
{
    // An angle of no direction (a degenerate frame on screen) reads as upright.
    if (!std::isfinite(a) || a >= 82.5 || a < -82.5)
        return 57;
    // Steps of 15 degrees centred on 0, 15, ... 75 and -15 ... -75.
    int const step = int(std::floor((a + 7.5) / 15.0));
    if (step >= 0)
        return 51 + step;
    return 57 - step;
}

// The slope of the line on screen in degrees, with the y difference negated. Opposite directions
// read the same: from (0,0), both (10,10) and (-10,-10) give about -45, which suits two-headed
// resize cursors. A vertical line, or two equal points, gives 90 without a division by zero.
double SP_CanvasScaleTool::ScreenAngle(VS_Vector const& from, VS_Vector const& to)
{
    double const dx = double(to.x) - double(from.x);
    double const dy = double(to.y) - double(from.y);
    if (dx == 0.0)
        return 90.0;
    return -std::atan(dy / dx) * 180.0 / 3.1416;
}

AS_PegLevelBase* SP_CanvasScaleTool::Peg() const
{
    return dynamic_cast<AS_PegLevelBase*>(m_level);
}

bool SP_CanvasScaleTool::Uniform() const
{
    AS_PegLevelBase* peg = Peg();
    return ShiftHeld() || (peg && peg->GetProportionalScaling());
}

void SP_CanvasScaleTool::Redraw(SP_ToolContext& context)
{
    if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
        manager->InvalidateAllViews();
}

// The stored pivot path belongs to the same drag as the command, so both go together.
void SP_CanvasScaleTool::DestroyCommand()
{
    m_command.reset();
    m_pressPivotPath.reset();
}

// Also sets m_level, on which Peg and the placement code depend for the whole press. The caller
// owns the result. A level that is no peg level gets the plain command.
DC_InteractiveScaleCommand* SP_CanvasScaleTool::CreateScaleCommand(SP_ToolContext&)
{
    m_level = ScalePosition().GetCurrentLevelPtr();
    if (dynamic_cast<AS_PegLevelBase*>(m_level))
        return new DC_InteractiveScalePegCommand(GetSettingsMgr(), m_level);
    return new DC_InteractiveScaleCommand(GetSettingsMgr());
}

// Finds the pivot, whether it may be moved, and the matrix from level to world. An element uses
// its own scale pivot, which is always movable. A peg uses its pivot at the current frame if that
// applies to scaling, and otherwise its origin, which is fixed. False, with the placement
// untouched, means the level is no peg level.
bool SP_CanvasScaleTool::PlacementOf(AS_DopeSheetLevelObj* level, Placement& placement)
{
    auto* peg = dynamic_cast<AS_PegLevelBase*>(level);
    if (!peg)
        return false;
    int const frame = ScaleToolFrame();
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(peg)) {
        C3DPoint const p = element->GetScalePivot();
        placement.pivot = VS_Vector(p.GetX(), p.GetY(), 0.f);
        placement.movable = true;
    } else {
        placement.movable = peg->GetPivotAppliesToScaling();
        placement.pivot = VS_Vector(0.f, 0.f, 0.f);
        if (placement.movable) {
            C3DPoint const p = peg->GetPegPivotPointValueAt(frame, false);
            placement.pivot = VS_Vector(p.GetX(), p.GetY(), 0.f);
        }
    }
    VS_Matrix own;
    peg->GetMatrix(own, frame);
    // The level's own matrix comes first and the parent's second. Swapping them would apply the
    // parent's transform inside the level.
    placement.matrix = own * m_parentMatrix;
    return true;
}

// Brings a view point into the level's space through the inverse of its matrix. With
// translationOnly just the peg's translation is undone along with the parent, so the peg's own
// scale and rotation stay in the result, as the pivot drag needs. If there are no graphics, no peg
// or no inverse, the result is the raw view point.
void SP_CanvasScaleTool::DeviceToModelCoordinate(CGraphicOps* ops, bool translationOnly,
                                                 UT_Point const& point, VS_Vector& result)
{
    result = VS_Vector(float(point.x), float(point.y), 0.f);
    AS_PegLevelBase* peg = Peg();
    if (!ops || !peg)
        return;
    int const frame = ScaleToolFrame();
    VS_Matrix m;
    if (translationOnly)
        peg->GetTranslationMatrix(m, frame);
    else
        peg->GetMatrix(m, frame);
    VS_Matrix const parent = m_command ? m_command->GetParentMatrix() : m_parentMatrix;
    VS_Matrix const w = m * parent;
    // The level's origin lends its device depth, so the pointer is placed at the depth of the
    // level and not at an arbitrary one.
    VS_Vector const origin = DeviceOf(*ops, w, VS_Vector(0.f, 0.f, 0.f));
    VS_Vector world;
    ops->DeviceToWorld(VS_Vector(float(point.x), float(point.y), origin.z), world);
    VS_Matrix inverse;
    if (!inverse.MatrixInverse(w))
        return;
    result = inverse.TransformVector(world);
}

// Gives the box on which the handles sit. A peg has no drawing to measure, so it gets a square of
// side kBoxSide starting at its pivot.
void SP_CanvasScaleTool::SetExtendedBBox(CDRect& box, AS_DopeSheetLevelObj* level)
{
    int const frame = ScaleToolFrame();
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(level)) {
        GR_Box2d const b = element->GetBBox(frame);
        double const x0 = b.GetMin().x;
        double const y0 = b.GetMin().y;
        // An empty or very thin drawing is widened to kBoxSide, as otherwise its handles would
        // fall on each other and the lever in SetScaleFactor could be zero.
        box = CDRect(x0, y0, std::max(b.GetMax().x, x0 + kBoxSide), std::max(b.GetMax().y, y0 + kBoxSide));
        return;
    }
    Placement placement;
    PlacementOf(level, placement);
    double const qx = placement.pivot.x;
    double const qy = placement.pivot.y;
    box = CDRect(qx, qy, qx + kBoxSide, qy + kBoxSide);
}

// The handles go on the edges farther from the pivot. Those are the same edges SetScaleFactor
// measures against, so the two must stay in step or a handle would not follow the pointer.
void SP_CanvasScaleTool::SetHdlElementCoordinate(CDRect& box, VS_Vector& pivot, VS_Vector& northSouth,
                                                 VS_Vector& eastWest, VS_Vector& corner)
{
    float const xf = float(FarX(box, pivot.x));
    float const yf = float(FarY(box, pivot.y));
    northSouth = VS_Vector(float((box.left + box.right) / 2.0), yf, pivot.z);
    eastWest = VS_Vector(xf, float((box.top + box.bottom) / 2.0), pivot.z);
    corner = VS_Vector(xf, yf, pivot.z);
}

// Turns a pointer in level space into absolute scales, not into factors on the old ones. Without a
// placement both outputs are left as the caller set them.
void SP_CanvasScaleTool::SetScaleFactor(double& scaleNS, double& scaleEW, VS_Vector& point)
{
    AS_PegLevelBase* peg = Peg();
    Placement placement;
    if (!peg || !PlacementOf(m_level, placement))
        return;
    int const frame = ScaleToolFrame();
    double const ewNow = peg->GetPegScaleEWValueAt(frame);
    double const nsNow = peg->GetPegScaleNSValueAt(frame);
    CDRect box;
    SetExtendedBBox(box, m_level);
    bool const proportional = peg->GetProportionalScaling();
    VS_Vector const& q = placement.pivot;
    // The point was measured in already scaled space, so the current scale is multiplied back in.
    // With the pivot at 0, the far edge at 100 and a scale of 2, a pointer at 150 is an offset of
    // 300 and gives a new scale of 3.
    double const dx = (double(point.x) - q.x) * ewNow;
    double const dy = (double(point.y) - q.y) * nsNow;
    double const ux = FarX(box, q.x) - q.x;
    double const uy = FarY(box, q.y) - q.y;
    double const sx = ux != 0.0 ? dx / ux : 0.0;
    double const sy = uy != 0.0 ? dy / uy : 0.0;
    bool const shift = ShiftHeld();
    bool const uniform = proportional || shift;
    // Under uniform scaling an edge handle acts as the corner, so both axes follow whichever edge
    // was grabbed.
    int const mode = uniform ? kCornerHandle : m_handle;
    // An axis the handle does not drive keeps its scale from the press, which also undoes what
    // Shift did to it earlier in the drag.
    scaleNS = m_scaleNS;
    scaleEW = m_scaleEW;
    if (mode == kNorthSouthHandle) {
        scaleNS = sy;
    } else if (mode == kEastWestHandle) {
        scaleEW = sx;
    } else if (mode == kCornerHandle) {
        scaleNS = sy;
        scaleEW = sx;
        if (uniform) {
            double kx = 1.0;
            double ky = 1.0;
            // With Shift alone the proportion at the press is kept. A proportional peg leaves both
            // weights at 1, so the two magnitudes become equal.
            if (!proportional && shift) {
                kx = std::fabs(m_scaleEW);
                ky = std::fabs(m_scaleNS);
            }
            // The axis that asks for more, weighed by the proportion, leads. Pressed at east-west
            // 2 and north-south 1, with the pointer asking for 3 and 1.2, the test is 3 against
            // 2.4, so east-west becomes 3 and north-south 1.5. Each axis keeps its own sign, so
            // crossing the pivot mirrors only that axis.
            if (ky * std::fabs(sx) > kx * std::fabs(sy)) {
                scaleEW = sx;
                scaleNS = SignOf(sy) * std::fabs(sx) * ky / kx;
            } else {
                scaleNS = sy;
                scaleEW = SignOf(sx) * std::fabs(sy) * kx / ky;
            }
        }
    }
    scaleNS = AwayFromZero(scaleNS);
    scaleEW = AwayFromZero(scaleEW);
}

// Tells the command which axes are driven and picks the cursor from how the box lies on screen. It
// runs again after each scale move, because the box and the Shift key may have changed. Needs the
// level's placement and leaves the cursor alone without one.
void SP_CanvasScaleTool::SetScaleMode(CGraphicOps& ops)
{
    if (m_handle == kPivotHandle) {
        m_cursor = kDragCursor;
        return;
    }
    Placement placement;
    if (!PlacementOf(m_level, placement))
        return;
    CDRect box;
    SetExtendedBBox(box, m_level);
    VS_Vector ns, ew, corner;
    SetHdlElementCoordinate(box, placement.pivot, ns, ew, corner);
    VS_Matrix const& w = placement.matrix;
    int mode = kNorthSouthHandle;
    double angle = 0.0;
    if (Uniform() || m_handle == kCornerHandle) {
        mode = DC_InteractiveScaleCommand::kBoth;
        // The corner cursor follows the line from pivot to corner, while the edge handles below
        // follow the sides of the box, so all of them turn with a rotated level.
        angle = ScreenAngle(DeviceOf(ops, w, placement.pivot), DeviceOf(ops, w, corner));
    } else if (m_handle == kEastWestHandle) {
        mode = kEastWestHandle;
        angle = ScreenAngle(DeviceOf(ops, w, VS_Vector(float(box.left), float(box.top), 0.f)),
                            DeviceOf(ops, w, VS_Vector(float(box.right), float(box.top), 0.f)));
    } else {
        angle = ScreenAngle(DeviceOf(ops, w, VS_Vector(float(box.left), float(box.top), 0.f)),
                            DeviceOf(ops, w, VS_Vector(float(box.left), float(box.bottom), 0.f)));
    }
    // Only the command is told of the mode. m_handle keeps the handle really grabbed, so letting
    // Shift go returns to one axis.
    if (m_command)
        m_command->SetSelectedHandle(mode);
    m_cursor = GetCursorFromAngle(angle);
}

void SP_CanvasScaleTool::Draw(CGraphicOps& ops)
{
    if (ops.CurrentViewType() != 1)
        return;
    AS_CellIterator& position = ScalePosition();
    if (!position.IsOneLevelSelection())
        return;
    AS_DopeSheetLevelObj* level = position.GetCurrentLevelPtr();
    bool firstChild = false;
    if (!dynamic_cast<AS_PegLevelBase*>(level) || SP_Utils::HasPivotLinkedParent(level, firstChild))
        return;
    // While a command exists the level and parent matrix of the press are kept, so the cues stay
    // with the level being dragged. Otherwise both are refreshed from the selection at each draw.
    if (!m_command)
        m_level = level;
    if (m_command)
        m_parentMatrix = m_command->GetParentMatrix();
    else
        SP_Utils::GetParentMatrix(m_parentMatrix, ScaleToolFrame(), nullptr);
    DrawScaleFurnitures(ops);
}

// A peg that turns along its path shows no cues, and so offers no handles to pick.
void SP_CanvasScaleTool::DrawScaleFurnitures(CGraphicOps& ops)
{
    AS_PegLevelBase* peg = Peg();
    Placement placement;
    if (!peg || peg->IsRotationOrientedToPath() || !PlacementOf(m_level, placement))
        return;
    CDRect box;
    SetExtendedBBox(box, m_level);
    DrawScaleFurnitures(ops, placement.matrix, placement.pivot, placement.movable, box);
}

// The box and handles are drawn in the level's space, the pivot mark in world space. The model
// matrix is put back at the end for whoever draws next.
void SP_CanvasScaleTool::DrawScaleFurnitures(CGraphicOps& ops, VS_Matrix& matrix, VS_Vector& pivot,
                                             bool movable, CDRect& box)
{
    VS_Canvas* canvas = ops.GetVisualCanvas();
    if (!canvas)
        return;
    AS_PegLevelBase* peg = Peg();
    bool const proportional = peg && peg->GetProportionalScaling();
    VS_Matrix const saved = ops.GetModelMatrix();
    ops.SetModelMatrix(matrix);
    DC_InteractiveCommand colours(GetSettingsMgr());
    colours.SetDefaultColor(ops.GetVisualBuilder(), ops);
    VU_Utils::DrawRectangle(ops, canvas, box, false, VS_RGBA(0), true, ops.ApplyColor(kScaleBlack), 1);
    VS_Vector ns, ew, corner;
    SetHdlElementCoordinate(box, pivot, ns, ew, corner);
    VS_Matrix inverse;
    // A level flattened to nothing has no inverse, and the identity stands in so that the handles
    // can still be drawn.
    if (!inverse.MatrixInverse(matrix))
        inverse.IdentityMatrix();
    VS_Vector const devicePivot = DeviceOf(ops, matrix, pivot);
    // Each square is drawn while its pick object is alive, which ties the handle number to what is
    // drawn. The angle from the pivot goes along so that a hover can choose a matching resize
    // cursor.
    auto handle = [&](int id, VS_Vector const& at) {
        double const angle = ScreenAngle(devicePivot, DeviceOf(ops, matrix, at));
        SP_HandlePick pick(ops, id, true, angle);
        if (pick.Picking())
            colours.SetDefaultColor(ops.GetVisualBuilder(), ops);
        CDRect square;
        VU_Utils::SetBBoxFromPoint(matrix, inverse, ops, at, square, kScaleHandlePixels);
        VU_Utils::DrawRectangle(ops, canvas, square, true, ops.ApplyColor(kScaleWhite), true,
                                ops.ApplyColor(kScaleBlack), 1);
    };
    handle(kCornerHandle, corner);
    // With proportional scaling the edges could do nothing the corner does not, so only the corner
    // is offered.
    if (!proportional) {
        handle(kNorthSouthHandle, ns);
        handle(kEastWestHandle, ew);
    }
    VS_Matrix identity;
    identity.IdentityMatrix();
    // The pivot has been taken to world space by hand, so the model matrix must be the identity or
    // it would be transformed twice.
    ops.SetModelMatrix(identity);
    VS_Vector at = matrix.TransformVector(pivot);
    {
        // A fixed pivot is passed as not movable and drawn in grey. The braces end the pick object
        // before the matrix is restored.
        SP_HandlePick pick(ops, kPivotHandle, movable);
        if (pick.Picking())
            colours.SetDefaultColor(ops.GetVisualBuilder(), ops);
        SP_Utils::DrawPivotPoint(ops, at, ops.ApplyColor(movable ? kScaleMovablePivot : kScaleFixedPivot),
                                 kScalePivotMarkSize, pick.Picking());
    }
    ops.SetModelMatrix(saved);
}

void SP_CanvasScaleTool::SetSelectedHandle(int handle)
{
    m_handle = handle;
    if (m_command)
        m_command->SetSelectedHandle(handle);
}

bool SP_CanvasScaleTool::InInteractiveMode()
{
    return m_command && m_command->IsInteractive();
}

// Command first, then the pick, then the press values: the pick reports its handle through
// SetSelectedHandle, which passes it to the command. The old handle is cleared beforehand, so a
// pick that hits nothing leaves -1.
void SP_CanvasScaleTool::OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                       UT_Point const& point, float)
{
    DestroyCommand();
    m_command.reset(CreateScaleCommand(context));
    SetSelectedHandle(-1);
    if (context.GetViewType() == 1)
        if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
            manager->PerformPicking(context, this, point, true);
    m_lastPoint = point;
    m_lastFlags = flags;
    // The pick may have selected another level, for which this command was not made. The press
    // then only selects.
    if (m_command->GetLevelObj() != ScalePosition().GetCurrentLevelPtr() || !m_level) {
        DestroyCommand();
        m_handle = -1;
        Redraw(context);
        return;
    }
    // No handle was hit, so the command is never initialized and the moves that follow do nothing.
    if (m_handle < 0)
        return;
    AS_PegLevelBase* peg = Peg();
    // The pivot of a peg that scales about its origin cannot be dragged, so the press ends here.
    if (m_handle == kPivotHandle && dynamic_cast<AS_PegLevelObj*>(m_level) &&
        !peg->GetPivotAppliesToScaling()) {
        DestroyCommand();
        m_handle = -1;
        Redraw(context);
        return;
    }
    m_command->Initialize(context.GetAnimationSet(), m_level);
    int const frame = ScaleToolFrame();
    m_scaleEW = peg->GetPegScaleEWValueAt(frame);
    m_scaleNS = peg->GetPegScaleNSValueAt(frame);
    // A private copy of the whole pivot path, because the drag changes the peg's own path and the
    // moves still need the pivot as it was at the press.
    m_pressPivotPath.reset(peg->GetPegPivotPoint()->Duplicate(true));
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(peg)) {
        m_pressElementPivot[0] = element->GetScalePivot().GetX();
        m_pressElementPivot[1] = element->GetScalePivot().GetY();
    }
    m_parentMatrix = m_command->GetParentMatrix();
    if (CGraphicOps* ops = context.GetGrOps())
        SetScaleMode(*ops);
}

void SP_CanvasScaleTool::OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                     UT_Point const* points, float const*, unsigned int count)
{
    if (count == 0)
        return;
    UT_Point const& point = points[count - 1];
    m_lastPoint = point;
    m_lastFlags = flags;
    if (!InInteractiveMode())
        return;
    AS_PegLevelBase* peg = Peg();
    CGraphicOps* ops = context.GetGrOps();
    int const frame = ScaleToolFrame();
    // Any other handle scales. The point is converted with the full current matrix, and
    // SetScaleFactor takes the current scale out again.
    if (m_handle != kPivotHandle) {
        VS_Vector model;
        DeviceToModelCoordinate(ops, false, point, model);
        double ns = m_scaleNS;
        double ew = m_scaleEW;
        SetScaleFactor(ns, ew, model);
        m_command->Scale(ns, ew, frame);
        Redraw(context);
        if (ops)
            SetScaleMode(*ops);
        return;
    }
    auto* element = dynamic_cast<AS_BaseLevelElement*>(peg);
    VS_Vector reference;
    // The element's pivot is put back to the press before the pointer is measured, so each move
    // starts from the same place and errors do not add up. Its z is kept.
    if (element) {
        C3DPoint const old = element->GetScalePivot();
        element->SetScalePivot(C3DPoint(m_pressElementPivot[0], m_pressElementPivot[1], old.GetZ()));
        reference = VS_Vector(m_pressElementPivot[0], m_pressElementPivot[1], 0.f);
    } else if (m_pressPivotPath) {
        // The pivot at the press can only be read through the peg, so the stored path is swapped
        // in for one evaluation. The live path is saved first and copied back, or the drag so far
        // would be lost.
        C3DFunction* path = peg->GetPegPivotPoint();
        std::unique_ptr<C3DFunction> live(path->Duplicate(true));
        path->MakeCopy(m_pressPivotPath.get());
        C3DPoint const t = peg->GetPegPivotPointValueAt(frame, false);
        reference = VS_Vector(t.GetX(), t.GetY(), 0.f);
        path->MakeCopy(live.get());
    }
    m_referencePivot = reference;
    VS_Vector model;
    DeviceToModelCoordinate(ops, true, point, model);
    if (element) {
        model.x = float(reference.x + (model.x - reference.x) * peg->GetPegStaticScaleEW());
        model.y = float(reference.y + (model.y - reference.y) * peg->GetPegStaticScaleNS());
        // An element has one pivot for all frames and passes 0. A peg's pivot is animated and
        // needs the current frame.
        m_command->MovePivot(model, 0);
    } else {
        m_command->MovePivot(model, frame);
    }
    Redraw(context);
}

// Without a running drag nothing is finalized, so a stray release or a reset has no effect. The
// handle and cursor are cleared so that the next press starts clean.
void SP_CanvasScaleTool::OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags, UT_Point const&)
{
    if (!InInteractiveMode())
        return;
    m_command->Finalize(context);
    DestroyCommand();
    m_handle = -1;
    m_cursor = kArrowCursor;
    Redraw(context);
}

// Closes a running drag like a release, finalizing what was reached so far.
void SP_CanvasScaleTool::ResetTool(SP_ToolContext& context)
{
    OnLButtonUp(context, m_lastFlags, m_lastPoint);
}

SP_CanvasTool::Cursor SP_CanvasScaleTool::GetCursor(SP_ToolContext& context, SP_PickableObject* picked)
{
    if (context.GetViewType() != 1 || !picked)
        return kArrowCursor;
    if (auto* handle = dynamic_cast<SP_PickableHandle*>(picked)) {
        if (handle->GetHandle() == kPivotHandle)
            return kDragCursor;
        // The test works as a range, so the east-west handle's number must stay between those of
        // north-south and the corner.
        if (handle->GetHandle() >= kNorthSouthHandle && handle->GetHandle() <= kCornerHandle)
            return GetCursorFromAngle(handle->GetParameter());
        return kArrowCursor;
    }
    AS_DopeSheetLevelObj* level = SP_PickedLevel(picked);
    if (!dynamic_cast<AS_PegLevelBase*>(level))
        return kArrowCursor;
    SPO_SettingsMgr* settings = GetSettingsMgr();
    // In peg-only mode a pick on an element would go to the nearest peg above it, so that peg is
    // compared with the current level. An element with no such peg gets the arrow.
    if (settings && settings->IsPegOnlyMode() && dynamic_cast<AS_BaseLevelElement*>(level)) {
        AS_SPCompositionOrder* order = ScalePosition().GetSPCompositionOrder();
        level = order ? order->GetNextPegParent(level->GetLevelId()) : nullptr;
        if (!level)
            return kArrowCursor;
    }
    return level != ScalePosition().GetCurrentLevelPtr() ? kSelectCursor : kArrowCursor;
}

// The selection type has to equal one bit exactly, so a mixed selection of drawings and pegs is
// not handled and the key is left to others.
bool SP_CanvasScaleTool::OnKeyDown(SP_ToolContext& context, PL_Keyboard::Key key, bool)
{
    if (!key.upArrowKey() && !key.downArrowKey() && !key.leftArrowKey() && !key.rightArrowKey())
        return false;
    int const type = ScalePosition().GetSelectionType();
    if (type == AS_CellIterator::kDrawingBit)
        return ScaleElement(context, key);
    if (type == AS_CellIterator::kPegBit)
        return ScalePeg(context, key);
    return false;
}

// Changes the static scale, which holds for all frames. Up and Right multiply by kStep, Down and
// Left divide by it, so one press each way returns to the start.
bool SP_CanvasScaleTool::ScaleElement(SP_ToolContext& context, PL_Keyboard::Key key)
{
    auto* element = dynamic_cast<AS_BaseLevelElement*>(ScalePosition().GetCurrentLevelPtr());
    CAnimationSetObj* project = context.GetAnimationSet();
    UT_UndoRedoManager* undo = DC_Interactive::UndoOf(context, project);
    if (!element || !undo)
        return false;
    double ew = element->GetPegStaticScaleEW();
    double ns = element->GetPegStaticScaleNS();
    bool const grow = key.upArrowKey() || key.rightArrowKey();
    AS_DopeSheetId const scene = DC_Interactive::SceneOf(project);
    // Both axes are set from the north-south scale, whichever arrow was used: from east-west 3 and
    // north-south 2, both become 2 times kStep or 2 divided by it.
    if (element->GetProportionalScaling() || ShiftHeld()) {
        ns = grow ? ns * kStep : ns / kStep;
        DC_UpdateElementProportionalScaling command(project, element->GetLevelId(), ns, ns, scene);
        DC_ExecuteAndAddUndo(command, *undo, command.GetLabel());
        return true;
    }
    DC_UpdateElementCommand::stElementData_t data;
    DC_UpdateElementCommand::enElementDataType kind = DC_UpdateElementCommand::eElementScaleNS;
    if (key.upArrowKey() || key.downArrowKey()) {
        data.value = grow ? ns * kStep : ns / kStep;
    } else {
        kind = DC_UpdateElementCommand::eElementScaleEW;
        data.value = grow ? ew * kStep : ew / kStep;
    }
    DC_UpdateElementCommand command(project, element->GetLevelId(), kind, data, scene);
    DC_ExecuteAndAddUndo(command, *undo, command.GetLabel());
    return true;
}

// Changes the animated scale at the current frame. Up and Down drive north-south, Left and Right
// east-west, and under Shift or proportional scaling the other axis takes the same value.
bool SP_CanvasScaleTool::ScalePeg(SP_ToolContext& context, PL_Keyboard::Key key)
{
    AS_PegLevelBase* peg = ScalePosition().GetCurrentPegLevelBasePtr();
    auto* level = dynamic_cast<AS_DopeSheetLevelObj*>(peg);
    CAnimationSetObj* project = context.GetAnimationSet();
    UT_UndoRedoManager* undo = DC_Interactive::UndoOf(context, project);
    if (!peg || !level || !undo)
        return false;
    int const frame = ScaleToolFrame();
    double ew = peg->GetPegScaleEWValueAt(frame);
    double ns = peg->GetPegScaleNSValueAt(frame);
    bool const grow = key.upArrowKey() || key.rightArrowKey();
    bool const same = peg->GetProportionalScaling() || ShiftHeld();
    if (key.upArrowKey() || key.downArrowKey()) {
        ns = grow ? ns * kStep : ns / kStep;
        if (same)
            ew = ns;
    } else {
        ew = grow ? ew * kStep : ew / kStep;
        if (same)
            ns = ew;
    }
    // Key points count from the peg's start: at scene frame 15 with a start of 10 the key goes to
    // 5.
    int const keyFrame = frame - peg->GetStartFrame();
    // The last frame is inside the peg: a start of 10 and a duration of 20 end at 29.
    bool const lastFrame = frame == peg->GetStartFrame() + peg->GetPegDuration() - 1;
    AS_DopeSheetId const scene = DC_Interactive::SceneOf(project);
    // Both axes are written even if one value did not change, so each curve gets a key at this
    // frame. The mark joins the two commands into one undo step and must be closed after the
    // second.
    undo->OpenUndoMark();
    DC_UpdatePegCommand::stPegData_t north;
    north.function = ScalePeg(peg->GetPegScaleNS(), keyFrame, ns);
    north.editAtLastFrame = lastFrame;
    DC_UpdatePegCommand first(project, level->GetLevelId(), DC_UpdatePegCommand::ePegScaleNS, north, scene);
    DC_ExecuteAndAddUndo(first, *undo, first.GetLabel());
    DC_UpdatePegCommand::stPegData_t east;
    east.function = ScalePeg(peg->GetPegScaleEW(), keyFrame, ew);
    east.editAtLastFrame = lastFrame;
    DC_UpdatePegCommand second(project, level->GetLevelId(), DC_UpdatePegCommand::ePegScaleEW, east, scene);
    DC_ExecuteAndAddUndo(second, *undo, second.GetLabel());
    undo->CloseUndoMark(first.GetLabel());
    return true;
}

// Works on a copy, so the peg's own function changes only through the command that receives the
// result. A null function gives null.
CFunctionBase* SP_CanvasScaleTool::ScalePeg(CFunctionBase* function, int frame, double value)
{
    if (!function)
        return nullptr;
    CFunctionBase* copy = function->Duplicate(true);
    // An existing key keeps its time and takes the new value, which avoids a second key at the
    // same frame. Elsewhere a key is added, shaped by the user's preferences.
    if (copy->IsKeyPoint(frame)) {
        double at = frame;
        copy->MovePoint(copy->GetKeyPointNumber(frame), value, at);
    } else {
        PR_Preferences const& prefs = PR_Preferences::GetInstance();
        copy->AddPoint(prefs.m_useLinearSpline, prefs.m_createConstantKeyFrame, frame, value, true);
    }
    return copy;
}
