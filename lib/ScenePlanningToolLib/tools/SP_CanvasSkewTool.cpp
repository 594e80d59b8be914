/*
 * Turns a press, moves and a release in the camera view into one skew of the selection, or into a
 * move of the pivot. OnLButtonDown clears the handle, lets picking report a hit through
 * SetSelectedHandle, then starts the rotate command for the pivot handle or the transform command
 * for another one. OnMouseMove and OnLButtonUp rebuild the whole matrix from the press point, so
 * rounding does not pile up over a drag. Level and frame come from the global cell iterator, and
 * Draw works on the same m_rotate and m_transform as the mouse calls.
 */
#include "SP_CanvasSkewTool.h"

#include "AS_BaseLevelElement.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CDRect.h"
#include "CGraphicOps.h"
#include "DC_InteractiveRotateCommand.h"
#include "DC_InteractiveTransformCommand.h"
#include "SPO_SettingsMgr.h"
#include "SP_HandlePick.h"
#include "SP_PickableHandle.h"
#include "SP_PickedLevel.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_ToolContext.h"
#include "SP_Utils.h"
#include "VL_View.h"
#include "VU_Utils.h"

#include <algorithm>
#include <cmath>

namespace {

// Half the frame's side in the level's own units: DrawWidgets puts the level's matrices over it,
// so the frame follows the level's scale and turn.
constexpr double kSkewFrameHalf = 250.0;
constexpr double kSkewHandlePixels = 8.0;

// Hands out the shared position by reference, so moving it here would move it for the rest of the
// program; walk on a copy, as ValidateExistingSelection does.
AS_CellIterator& SkewPosition()
{
    return AS_GlobalCellIteratorObservable;
}

int SkewFrame()
{
    return SkewPosition().GetCurrentFrame();
}

} // namespace

SP_CanvasSkewTool::SP_CanvasSkewTool()
    : m_transformCommand(std::make_unique<DC_InteractiveDynamicTransformCommand>())
{
    // DrawWidgets multiplies by m_transform even before a first drag has written it, so it must
    // start as the identity.
    m_transform.IdentityMatrix();
}

// Defined here because the header only forward-declares the two command classes, and the
// unique_ptr members need the complete types to delete them.
SP_CanvasSkewTool::~SP_CanvasSkewTool() = default;

void SP_CanvasSkewTool::OnEnterTool()
{
    m_override = false;
    m_rememberedLevel = SkewPosition().GetCurrentLevelPtr();
}

void SP_CanvasSkewTool::Refresh(SP_ToolContext&, bool)
{
    // m_picking is up during PerformPicking and ApplyTransform, so a refresh that arrives inside
    // either leaves the remembered level and frame alone. A selection that does not validate
    // leaves them alone too.
    if (!m_picking && ValidateExistingSelection()) {
        m_rememberedLevel = SkewPosition().GetCurrentLevelPtr();
        m_rememberedFrame = SkewFrame();
    }
}

// The caller owns the result. A peg gets the peg variant, which must accept the level first; if it
// refuses, the unique_ptr deletes it and null comes back.
DC_InteractiveRotateCommand* SP_CanvasSkewTool::CreateRotateCommand()
{
    AS_DopeSheetLevelObj* level = SkewPosition().GetCurrentLevelPtr();
    if (dynamic_cast<AS_PegLevelBase*>(level)) {
        auto command = std::make_unique<DC_InteractiveRotatePegCommand>(GetSettingsMgr());
        return command->SetLevelObj(level) ? command.release() : nullptr;
    }
    return new DC_InteractiveRotateCommand(GetSettingsMgr());
}

// Keeps the command as long as it accepts the current level, since a drag's state lives in it, and
// builds a new one otherwise. Without exactly one selected level the old command is dropped and
// null returned, so callers must test the result. The pointer stays owned by m_rotate.
DC_InteractiveRotateCommand* SP_CanvasSkewTool::RotateCommand()
{
    if (!SkewPosition().IsOneLevelSelection()) {
        m_rotate.reset();
        return nullptr;
    }
    if (m_rotate && m_rotate->SetLevelObj(SkewPosition().GetCurrentLevelPtr()))
        return m_rotate.get();
    m_rotate.reset(CreateRotateCommand());
    return m_rotate.get();
}

// Elements pass at once, before the peg test. A peg must be found in the composition order, have
// no selected level anywhere above it up to the root, and have at least one child; anything else,
// null included, fails.
bool SP_CanvasSkewTool::IsValid(AS_DopeSheetLevelObj* level)
{
    if (dynamic_cast<AS_BaseLevelElement*>(level))
        return true;
    if (!dynamic_cast<AS_PegLevelBase*>(level))
        return false;
    AS_SPCompositionOrder* order = SkewPosition().GetSPCompositionOrder();
    if (!order)
        return false;
    int const node = order->GetIdxFromLevelId(level->GetLevelId());
    if (node < 0)
        return false;
    // No selected parent, and something to move.
    for (AS_DopeSheetLevelObj* up = order->GetParent(level); up; up = order->GetParent(up))
        if (SkewPosition().IsLevelSelected(up->GetLevelId()))
            return false;
    AS_CompositionOrder::ImmediateChildScanner children(order, node);
    return order->GetNextChild(children) >= 0;
}

bool SP_CanvasSkewTool::ValidateExistingSelection()
{
    // Walks a copy, so the current level of the global position stays where it is. FirstLevel has
    // to succeed before the loop, whose body reads the current level before the first NextLevel.
    AS_CellIterator walk = static_cast<AS_CellIterator const&>(SkewPosition());
    if (!walk.GetSPCompositionOrder() || walk.IsEmptySelection() || !walk.FirstLevel())
        return false;
    do {
        if (!IsValid(walk.GetCurrentLevelPtr()))
            return false;
    } while (walk.NextLevel());
    return true;
}

// The level whose space the pivot and frame live in: the current level if it is a peg level, else
// the peg directly above the current element. Null when neither exists, which callers must handle.
AS_PegLevelBase* SP_CanvasSkewTool::GetReferenceLevel()
{
    if (AS_PegLevelBase* own = SkewPosition().GetCurrentPegLevelBasePtr())
        return own;
    AS_SPCompositionOrder* order = SkewPosition().GetSPCompositionOrder();
    AS_DopeSheetLevelObj* level = SkewPosition().GetCurrentLevelPtr();
    if (order && dynamic_cast<AS_BaseLevelElement*>(level))
        return dynamic_cast<AS_PegLevelBase*>(order->GetParent(level));
    return nullptr;
}

VS_Vector SP_CanvasSkewTool::GetWorldBasePivot()
{
    AS_PegLevelBase* reference = GetReferenceLevel();
    VS_Vector const local = m_pivotBase + m_pivotOffset;
    auto* level = dynamic_cast<AS_DopeSheetLevelObj*>(reference);
    if (!level)
        return local;
    int const frame = SkewFrame();
    VS_Matrix own;
    reference->GetMatrix(own, frame);
    VS_Matrix parent;
    SP_Utils::GetParentMatrix(parent, frame, level);
    // The level's own matrix stands before its parent's, the same order DrawWidgets uses, so the
    // pivot and the frame land in the same world space.
    return (own * parent).TransformVector(local);
}

// While a handle other than the pivot's is held, the pivot saved at the press is returned. The
// skew itself changes the level, and a pivot computed afresh could shift under the drag.
VS_Vector SP_CanvasSkewTool::GetWorldPivot()
{
    if (m_handle != -1 && m_handle != kPivotHandle)
        return m_cachedPivot;
    return GetWorldBasePivot();
}

VS_Vector SP_CanvasSkewTool::GetDevicePivot(SP_ToolContext& context)
{
    VS_Vector device(0.f, 0.f, 0.f);
    if (CGraphicOps* ops = context.GetGrOps())
        ops->WorldToDevice(GetWorldPivot(), device);
    return device;
}

// Gives the view point the pivot's device depth before unprojecting, so that press and pointer are
// compared at one depth. With no graphics object the pixel coordinates come back unchanged with z
// 0.
VS_Vector SP_CanvasSkewTool::WorldAtPivotDepth(SP_ToolContext& context, UT_Point const& point)
{
    VS_Vector const pivot = GetDevicePivot(context);
    VS_Vector world(float(point.x), float(point.y), 0.f);
    if (CGraphicOps* ops = context.GetGrOps())
        ops->DeviceToWorld(VS_Vector(float(point.x), float(point.y), pivot.z), world);
    return world;
}

void SP_CanvasSkewTool::Redraw(SP_ToolContext& context)
{
    if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
        manager->InvalidateAllViews();
}

// Reached from picking. The rotate command hears of the pivot handle alone; for a skew handle it
// gets -1, so it does not take the drag for its own.
void SP_CanvasSkewTool::SetSelectedHandle(int handle)
{
    m_handle = handle;
    if (handle != -1)
        m_hit = true;
    if (m_rotate)
        m_rotate->SetSelectedHandle(handle == kPivotHandle ? kPivotHandle : -1);
}

// Builds the skew about pivot p from the press d and the pointer, whose y is ignored. With p
// (0,0,0), d (0,3,0) and the pointer at (4,9,0), v is (4,3,0) with length 5, the angle is
// acos(3/5), about 53.13 degrees, and the y scale is 5/3. The matrix is reset first, so what it
// held on entry does not matter.
void SP_CanvasSkewTool::SkewingHandle(VS_Matrix& matrix, VS_Vector& point, SP_ToolContext& context)
{
    CGraphicOps* ops = context.GetGrOps();
    VS_Vector const p = m_rotate && ops ? m_rotate->GetPivotWorldCoordinates(*ops) : GetWorldPivot();
    VS_Vector const d = m_worldPress;
    VS_Vector const a(d.x, p.y, p.z);
    VS_Vector at = point;
    at.y = d.y;
    VS_Vector v = at - a;
    // Flips v when the press lies below the pivot, so the bottom handle skews the opposite way for
    // the same pointer move. A press at y -3 dragged 4 to the right gives (4,-3), then (-4,3) and
    // an angle of about -53.13 degrees.
    if (p.y > d.y)
        v = -v;
    double const length = std::hypot(double(v.x), double(v.y), double(v.z));
    double angle = 0.0;
    if (length > 1e-15) {
        // Rounding can push the quotient just past 1, where acos returns NaN; acos also loses the
        // side, which the sign of v.x puts back.
        angle = std::acos(std::clamp(double(v.y) / length, -1.0, 1.0));
        if (v.x < 0.f)
            angle = -angle;
    }
    VS_Vector const da = d - a;
    double const base = std::hypot(double(da.x), double(da.y), double(da.z));
    // base is zero when the press has the pivot's y and z; the scale then stays 1 instead of
    // dividing by zero.
    double const ratio = base > 0.0 ? length / base : 1.0;
    matrix.IdentityMatrix();
    matrix.Translate(-p);
    matrix.Scale(1.f, float(ratio), 1.f);
    matrix.SkewX(float(angle));
    matrix.Translate(p);
}

// With no handle held the matrix is left as the caller passed it; a handle other than the skew one
// gives the identity. Both flips are false in each case.
void SP_CanvasSkewTool::CalculateCurrentTransform(VS_Matrix& matrix, VS_Vector& point, bool& flipX,
                                                  bool& flipY, SP_ToolContext& context)
{
    flipX = flipY = false;
    if (m_handle == kSkewHandle)
        SkewingHandle(matrix, point, context);
    else if (m_handle != -1)
        matrix.IdentityMatrix();
}

bool SP_CanvasSkewTool::InInteractiveMode()
{
    return (m_rotate && m_rotate->IsInteractive()) || m_transformCommand->IsInInteractiveMode();
}

void SP_CanvasSkewTool::OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                      UT_Point const& point, float)
{
    if (context.GetViewType() != 1)
        return;
    // Each press starts with a fresh rotate command, so nothing of an earlier drag carries over.
    m_rotate.reset();
    RotateCommand();
    m_pressPoint = point;
    if (m_rotate) {
        VL_View* view = context.GetViewParameters();
        m_rotate->SetViewCamera(view ? view->GetCamera() : nullptr);
        m_rotate->SetSelectedHandle(-1);
        m_rotate->SetDraggedElement(nullptr);
    }
    // Taken before picking, which can change the selection and with it the pivot whose depth is
    // used here.
    m_worldPress = WorldAtPivotDepth(context, point);
    // Must be cleared before PerformPicking: a miss makes no call to SetSelectedHandle, and -1
    // afterwards is what tells that no drag begins.
    m_handle = -1;
    m_shiftAtPress = flags.IsShiftPressed();
    m_picking = true;
    if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
        manager->PerformPicking(context, this, point, true);
    m_picking = false;
    if (m_rotate && m_handle != -1) {
        if (m_handle == kPivotHandle) {
            m_rotate->Initialize(context.GetAnimationSet(), m_rotate->GetLevel());
        } else {
            // Calls GetWorldBasePivot directly because m_handle is already set, so GetWorldPivot
            // would return the pivot cached by an earlier drag.
            m_cachedPivot = GetWorldBasePivot();
            m_transformCommand->Initialize();
        }
        Redraw(context);
    }
    m_lastPoint = point;
    m_lastFlags = flags;
}

void SP_CanvasSkewTool::OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const* points,
                                    float const*, unsigned int count)
{
    // Only the newest point counts, as the matrix depends on press and pointer alone. A count of
    // zero would wrap count - 1 round to a huge index.
    if (count == 0 || context.GetViewType() != 1)
        return;
    UT_Point const& point = points[count - 1];
    if (m_rotate && InInteractiveMode()) {
        VS_Vector world = WorldAtPivotDepth(context, point);
        if (m_handle == kPivotHandle) {
            if (m_rotate->IsInteractive() && context.GetGrOps())
                m_rotate->MoveHandle(*context.GetGrOps(), world, flags.IsShiftPressed());
        } else {
            VS_Matrix matrix = m_transform;
            bool flipX = false;
            bool flipY = false;
            CalculateCurrentTransform(matrix, world, flipX, flipY, context);
            // Stored before the redraw, since DrawWidgets puts m_transform over the frame to show
            // it skewed.
            m_transform = matrix;
            m_picking = true;
            m_transformCommand->ApplyTransform(context, matrix, flipX, flipY, false, true);
            m_picking = false;
        }
        Redraw(context);
    }
    m_lastPoint = point;
    m_lastFlags = flags;
}

// Recomputes the matrix from the release point, which may differ from the last move, and hands it
// to Finalize. Outside a drag it just clears m_hit and keeps the flags.
void SP_CanvasSkewTool::OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point)
{
    if (context.GetViewType() != 1)
        return;
    if (m_rotate && InInteractiveMode()) {
        if (m_handle != kPivotHandle) {
            VS_Vector world = WorldAtPivotDepth(context, point);
            bool flipX = false;
            bool flipY = false;
            CalculateCurrentTransform(m_transform, world, flipX, flipY, context);
            if (m_transformCommand->IsInInteractiveMode())
                m_transformCommand->Finalize(context, m_transform, flipX, flipY, false);
        } else if (m_rotate->IsInteractive()) {
            m_rotate->Finalize(context);
            m_rotate.reset();
        }
        // Cleared after Finalize, because the matrix and the pivot lookup both depend on the held
        // handle.
        m_handle = -1;
        m_transform.IdentityMatrix();
        Redraw(context);
    }
    m_hit = false;
    m_lastFlags = flags;
}

// Plays a button release at the last point seen, so a running drag ends through Finalize with its
// latest transform.
void SP_CanvasSkewTool::ResetTool(SP_ToolContext& context)
{
    OnLButtonUp(context, m_lastFlags, m_lastPoint);
}

// Takes the element's pivot, the peg's pivot at the current frame if it does not apply to scaling,
// or else the origin. A pivot at (100, 50) gives left -150, top 300, right 350 and bottom -200: y
// grows upwards, so top is the larger value.
void SP_CanvasSkewTool::SetExtendedBBox(CDRect& rect, AS_PegLevelBase* level)
{
    VS_Vector centre(0.f, 0.f, 0.f);
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(level)) {
        C3DPoint const p = element->GetRotationPivot();
        centre = VS_Vector(p.GetX(), p.GetY(), 0.f);
    } else if (dynamic_cast<AS_PegLevelObj*>(level) && !level->GetPivotAppliesToScaling()) {
        C3DPoint const p = level->GetPegPivotPointValueAt(SkewFrame(), false);
        centre = VS_Vector(p.GetX(), p.GetY(), 0.f);
    }
    rect = CDRect(centre.x - kSkewFrameHalf, centre.y + kSkewFrameHalf, centre.x + kSkewFrameHalf,
                  centre.y - kSkewFrameHalf);
}

void SP_CanvasSkewTool::Draw(CGraphicOps& ops)
{
    if (ops.CurrentViewType() != 1 || SkewPosition().IsEmptySelection() || !m_widgetsShown)
        return;
    if (AS_PegLevelBase* peg = SkewPosition().GetCurrentPegLevelBasePtr();
        peg && peg->IsRotationOrientedToPath())
        return;
    if (!ValidateExistingSelection())
        return;
    // May replace m_rotate, so pointers to the earlier command must not be kept across a draw.
    DC_InteractiveRotateCommand* rotate = RotateCommand();
    if (!rotate)
        return;
    rotate->SetPickingPass(ops.GetPickingTransform() != nullptr);
    rotate->DrawOnlyPivot(ops);
    // The frame and handles are left out when the pivot's z is greater than the eye's; the pivot
    // is drawn before this test.
    if (GetEyeDepth() >= rotate->GetPivotWorldCoordinates(ops).z)
        DrawWidgets(ops);
}

void SP_CanvasSkewTool::DrawHandle(CGraphicOps& ops, VS_Vector const& at, int id)
{
    // A named object, so that it lives until the square below has been drawn.
    SP_HandlePick pick(ops, id);
    if (pick.Picking())
        m_transformCommand->SetDefaultColor(ops.GetVisualBuilder(), ops);
    VU_Utils::DrawFixedSizeFilledSquare(ops, at, 0.0, ops.ApplyColor(0x000000ul), ops.ApplyColor(0xFFFFFFul),
                                        kSkewHandlePixels);
}

void SP_CanvasSkewTool::DrawWidgets(CGraphicOps& ops)
{
    AS_PegLevelBase* reference = GetReferenceLevel();
    auto* level = dynamic_cast<AS_DopeSheetLevelObj*>(reference);
    if (!level)
        return;
    int const frame = SkewFrame();
    VS_Matrix own;
    reference->GetMatrix(own, frame);
    VS_Matrix parent;
    SP_Utils::GetParentMatrix(parent, frame, level);
    VS_Matrix const saved = ops.GetModelMatrix();
    // m_transform comes last because it is built about a pivot in world space. The matrix found on
    // entry is put back at the end, so a new early return must not skip that.
    ops.SetModelMatrix(own * parent * m_transform);
    m_transformCommand->SetDefaultColor(ops.GetVisualBuilder(), ops);
    CDRect frameRect;
    SetExtendedBBox(frameRect, reference);
    if (VS_Canvas* canvas = ops.GetVisualCanvas())
        VU_Utils::DrawRectangle(ops, canvas, frameRect, false, VS_RGBA(0), true, ops.ApplyColor(0x000000ul),
                                1);
    double const midX = (frameRect.left + frameRect.right) / 2.0;
    // Both handles share one id; SkewingHandle tells them apart by whether the press was above or
    // below the pivot.
    DrawHandle(ops, VS_Vector(float(midX), float(frameRect.top), 0.f), kSkewHandle);
    DrawHandle(ops, VS_Vector(float(midX), float(frameRect.bottom), 0.f), kSkewHandle);
    ops.SetModelMatrix(saved);
}

SP_CanvasTool::Cursor SP_CanvasSkewTool::GetInteractiveCursor(SP_ToolContext&, UT_Point const&)
{
    if (!InInteractiveMode())
        return kArrowCursor;
    if (m_handle == kSkewHandle)
        return kResize0Cursor;
    if (m_handle == 8)
        return kResize90Cursor;
    return kDragCursor;
}

// Over a level, shows the select cursor when a click would make another level current, and the
// arrow otherwise.
SP_CanvasTool::Cursor SP_CanvasSkewTool::GetCursor(SP_ToolContext& context, SP_PickableObject* picked)
{
    if (!picked || context.GetViewType() != 1)
        return kArrowCursor;
    if (auto* handle = dynamic_cast<SP_PickableHandle*>(picked))
        return handle->GetHandle() == kSkewHandle ? kResize0Cursor
               : handle->GetHandle() == 8         ? kResize90Cursor
                                                  : kDragCursor;
    AS_DopeSheetLevelObj* level = SP_PickedLevel(picked);
    if (!dynamic_cast<AS_PegLevelBase*>(level))
        return kArrowCursor;
    SPO_SettingsMgr* settings = GetSettingsMgr();
    // In peg-only mode a click on an element selects the next peg above it, so that peg is what
    // gets compared with the current level.
    if (settings && settings->IsPegOnlyMode() && dynamic_cast<AS_BaseLevelElement*>(level)) {
        AS_SPCompositionOrder* order = SkewPosition().GetSPCompositionOrder();
        level = order ? order->GetNextPegParent(level->GetLevelId()) : nullptr;
        if (!level)
            return kArrowCursor;
    }
    return level != SkewPosition().GetCurrentLevelPtr() ? kSelectCursor : kArrowCursor;
}
