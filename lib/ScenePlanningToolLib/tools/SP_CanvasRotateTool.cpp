/*
 * Turns mouse events in view type 1 into calls on one rotate command, which is rebuilt at each
 * press for the current level. The press runs a pick with this tool as the receiver. The
 * SetSelected callbacks leave their answer in m_handlePicked or m_draggedElement, and the press
 * then starts a drag, leaves the command idle or drops it. Moves reach the command only while it
 * is interactive, and the release finalizes and discards it. Draw uses the same command through
 * RotateCommand, which first checks it against the selection.
 */
#include "SP_CanvasRotateTool.h"

#include "AS_BaseLevelElement.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "CGraphicOps.h"
#include "DC_InteractiveRotateCommand.h"
#include "SPO_SettingsMgr.h"
#include "SP_PickableHandle.h"
#include "SP_PickedLevel.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_ToolContext.h"
#include "SP_Utils.h"
#include "VL_View.h"

#include <cmath>

namespace {

AS_CellIterator& RotatePosition()
{
    return AS_GlobalCellIteratorObservable;
}

// Without a composition order or a level the index is -1, which IsAncestor takes as unrelated to
// any other level.
int RotateIndexOf(AS_DopeSheetLevelObj const* level)
{
    AS_SPCompositionOrder* order = RotatePosition().GetSPCompositionOrder();
    return order && level ? order->GetIdxFromLevelId(level->GetLevelId()) : -1;
}

bool IsAncestor(int ancestor, int node)
{
    AS_SPCompositionOrder* order = RotatePosition().GetSPCompositionOrder();
    return order && ancestor >= 0 && node >= 0 && order->IsAncestorOf(ancestor, node);
}

// The selection callbacks carry no key flags, so the key state is asked for here, when the pick or
// the hover is handled.
bool OptionHeld()
{
    return PL_Keyboard::Flags(true).IsAlternatePressed();
}

} // namespace

// Constructor and destructor are defined here because m_command is a unique_ptr to a class the
// header only declares, and deleting it needs the full type.
SP_CanvasRotateTool::SP_CanvasRotateTool() = default;
SP_CanvasRotateTool::~SP_CanvasRotateTool() = default;

// Answers a new command that the caller must own, or null for a level that is no peg level.
// RotateCommand then falls back to the plain command.
DC_InteractiveRotateCommand* SP_CanvasRotateTool::CreateRotateCommand()
{
    if (!RotatePosition().IsOneLevelSelection()) {
        m_command.reset();
        return nullptr;
    }
    if (dynamic_cast<AS_PegLevelBase*>(RotatePosition().GetCurrentLevelPtr()))
        return new DC_InteractiveRotatePegCommand(GetSettingsMgr());
    return nullptr;
}

// Reuses the present command as long as it accepts the current level, so repeated draws during a
// drag keep its state. If it refuses, a new one is made. The answer is a borrowed pointer, good
// only until the next call that resets m_command.
DC_InteractiveRotateCommand* SP_CanvasRotateTool::RotateCommand()
{
    if (!RotatePosition().IsOneLevelSelection()) {
        m_command.reset();
        return nullptr;
    }
    AS_DopeSheetLevelObj* level = RotatePosition().GetCurrentLevelPtr();
    if (m_command && m_command->SetLevelObj(level))
        return m_command.get();
    m_command.reset();
    if (DC_InteractiveRotateCommand* made = CreateRotateCommand()) {
        m_command.reset(made);
        if (!m_command->SetLevelObj(level))
            m_command.reset();
        return m_command.get();
    }
    m_command = std::make_unique<DC_InteractiveRotateCommand>(GetSettingsMgr());
    return m_command.get();
}

// The animated and static angles are added before the whole turns are removed, and the sign is
// dropped. A sum of 365 leaves 5 and fails, -30 leaves 30 and passes, and 355 fails because it is
// 5 short of a full turn. Exactly 10 and 350 pass.
bool SP_CanvasRotateTool::CheckForDraggingAngle(AS_PegLevelBase* peg) const
{
    if (!peg)
        return false;
    int const frame = RotatePosition().GetCurrentFrame();
    double const r =
        std::fabs(std::fmod(peg->GetPegRotationAngleValueAt(frame) + peg->GetPegStaticRotation(), 360.0));
    return r >= 10.0 && r <= 350.0;
}

// A view point has no depth of its own, so the pivot is first projected to the device and its z is
// borrowed for the way back. Without graphics or a command the raw view coordinates come back with
// z 0.
VS_Vector SP_CanvasRotateTool::ConvertPoint(SP_ToolContext& context, UT_Point const& point)
{
    CGraphicOps* ops = context.GetGrOps();
    if (!ops || !m_command)
        return VS_Vector(float(point.x), float(point.y), 0.f);
    VS_Vector device;
    ops->WorldToDevice(m_command->GetPivotWorldCoordinates(*ops), device);
    VS_Vector world;
    ops->DeviceToWorld(VS_Vector(float(point.x), float(point.y), device.z), world);
    return world;
}

void SP_CanvasRotateTool::Redraw(SP_ToolContext& context)
{
    if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
        manager->InvalidateAllViews();
}

void SP_CanvasRotateTool::Draw(CGraphicOps& ops)
{
    // Graphics that report view type 0 fall back on the type stored by the last press or hover.
    // That is 0 until one has happened, and then nothing is drawn.
    int const viewType = ops.CurrentViewType() ? ops.CurrentViewType() : m_viewType;
    if (viewType != 1)
        return;
    AS_CellIterator& position = RotatePosition();
    if (position.GetSelectedSplinePointIndex() >= 0 || position.GetSelectedFramePoint() >= 0)
        return;
    if (AS_PegLevelBase* peg = position.GetCurrentPegLevelBasePtr(); peg && peg->IsRotationOrientedToPath())
        return;
    DC_InteractiveRotateCommand* command = RotateCommand();
    if (!command)
        return;
    command->SetPickingPass(ops.GetPickingTransform() != nullptr);
    command->SetEyeDepth(GetEyeDepth());
    bool firstChild = false;
    command->Draw(ops, !SP_Utils::HasPivotLinkedParent(position.GetCurrentLevelPtr(), firstChild));
}

// The fresh command must exist before the pick, because SetSelectedHandle and TryElementDrag write
// into it and do nothing useful without it.
void SP_CanvasRotateTool::OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                        UT_Point const& point, float)
{
    m_viewType = context.GetViewType();
    m_command.reset();
    RotateCommand();
    m_buttonDown = point;
    m_handlePicked = false;
    if (m_command) {
        VL_View* view = context.GetViewParameters();
        m_command->SetViewCamera(view ? view->GetCamera() : nullptr);
        m_command->SetSelectedHandle(-1);
        m_draggedElement = nullptr;
        m_command->SetDraggedElement(nullptr);
    }
    if (m_viewType == 1)
        if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
            manager->PerformPicking(context, this, point, true);
    if (m_command) {
        // The pick may have selected another level. The command was made for the old one, so it is
        // dropped and this press starts no drag.
        if (m_command->GetLevel() != RotatePosition().GetCurrentLevelPtr() ||
            !RotatePosition().IsOneLevelSelection()) {
            m_command.reset();
            Redraw(context);
        } else if (m_handlePicked) {
            m_command->Initialize(context.GetAnimationSet(), m_command->GetLevel());
            Redraw(context);
        } else if (m_draggedElement) {
            m_command->Initialize(context.GetAnimationSet(), m_command->GetLevel());
            Redraw(context);
            // An element drag is given its start in raw view coordinates, while the later moves
            // pass world points from ConvertPoint.
            m_command->SetButtonDownPoint(VS_Vector(float(point.x), float(point.y), 0.f));
        }
    }
    m_lastPoint = point;
    m_lastFlags = flags;
}

void SP_CanvasRotateTool::OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                      UT_Point const* points, float const*, unsigned int count)
{
    // Of a batch of points only the last counts. The empty batch has to leave first, as count is
    // unsigned and count - 1 would wrap round.
    if (count == 0)
        return;
    UT_Point const& point = points[count - 1];
    if (m_command && m_command->IsInteractive()) {
        VS_Vector world = ConvertPoint(context, point);
        if (CGraphicOps* ops = context.GetGrOps())
            m_command->MoveHandle(*ops, world, flags.IsShiftPressed());
        Redraw(context);
    }
    m_lastPoint = point;
    m_lastFlags = flags;
}

void SP_CanvasRotateTool::OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags, UT_Point const&)
{
    if (!m_command || !m_command->IsInteractive())
        return;
    m_command->Finalize(context);
    m_command.reset();
    m_draggedElement = nullptr;
    Redraw(context);
}

// Ends a running drag exactly as a release would, so what was turned so far is finalized and not
// dropped.
void SP_CanvasRotateTool::ResetTool(SP_ToolContext& context)
{
    OnLButtonUp(context, m_lastFlags, m_lastPoint);
}

bool SP_CanvasRotateTool::InInteractiveMode()
{
    return m_command && m_command->IsInteractive();
}

void SP_CanvasRotateTool::SetSelectedHandle(int handle)
{
    if (!m_command)
        return;
    m_command->SetSelectedHandle(handle);
    m_handlePicked = handle >= 0;
}

// True means the pick is used up and the caller must not select. With the current peg at index 2
// and an Option-pick of a level below it, a peg turned by 30 degrees starts the drag, while one
// turned by 5 degrees starts nothing and still keeps the selection. Without Option, or with no
// current level, the answer is false.
bool SP_CanvasRotateTool::TryElementDrag(AS_DopeSheetLevelObj* picked, AS_PegLevelBase* element,
                                         bool mayBeCurrent)
{
    AS_CellIterator& position = RotatePosition();
    int const ic = position.IsEmptySelection() ? -1 : RotateIndexOf(position.GetCurrentLevelPtr());
    int const il = RotateIndexOf(picked);
    if (!OptionHeld() || ic == -1)
        return false;
    if (!(mayBeCurrent && ic == il) && !(ic != il && IsAncestor(ic, il)))
        return false;
    if (mayBeCurrent && !position.GetCurrentPegLevelBasePtr())
        return false;
    // An Option-pick under the current level never selects.
    if (!m_command || !CheckForDraggingAngle(position.GetCurrentPegLevelBasePtr()))
        return true;
    if (m_command->SetDraggedElement(element))
        m_draggedElement = element;
    return true;
}

// The current peg itself is not accepted for dragging here, so picking it goes on to the normal
// selection.
void SP_CanvasRotateTool::SetSelectedPeg(AS_DopeSheetLevelObj* level)
{
    if (!TryElementDrag(level, dynamic_cast<AS_PegLevelBase*>(level), false))
        SP_CanvasTool::SetSelectedPeg(level);
}

// Unlike a peg, the current element itself may be dragged with Option.
void SP_CanvasRotateTool::SetSelectedBaseLevelElement(AS_BaseLevelElement* element)
{
    if (!TryElementDrag(element, element, true))
        SP_CanvasTool::SetSelectedBaseLevelElement(element);
}

// Odd handle numbers show the drag cursor and even ones the rotate cursor, so 1 drags and 2
// rotates. GetCursor uses the same rule, and new handles must follow it.
SP_CanvasTool::Cursor SP_CanvasRotateTool::GetInteractiveCursor(SP_ToolContext&, UT_Point const&)
{
    if (!m_command)
        return kArrowCursor;
    int const handle = m_command->GetSelectedHandle();
    if (handle < 0)
        return m_command->IsDraggingLevel() ? kDragCursor : kArrowCursor;
    return handle % 2 == 1 ? kDragCursor : kRotateCursor;
}

SP_CanvasTool::Cursor SP_CanvasRotateTool::GetCursor(SP_ToolContext& context, SP_PickableObject* picked)
{
    m_viewType = context.GetViewType();
    if (m_viewType != 1 || !picked)
        return kArrowCursor;
    if (auto* handle = dynamic_cast<SP_PickableHandle*>(picked))
        return handle->GetHandle() % 2 == 1 ? kDragCursor : kRotateCursor;
    AS_DopeSheetLevelObj* level = SP_PickedLevel(picked);
    if (!dynamic_cast<AS_PegLevelBase*>(level))
        return kArrowCursor;
    AS_CellIterator& position = RotatePosition();
    AS_DopeSheetLevelObj* current = position.GetCurrentLevelPtr();
    bool const option = OptionHeld();
    bool select = true;
    bool drag = false;
    if (level == current) {
        auto* element = dynamic_cast<AS_BaseLevelElement*>(level);
        if (element && CheckForDraggingAngle(element)) {
            select = false;
            drag = true;
        }
    } else if (option && !position.IsEmptySelection() &&
               IsAncestor(RotateIndexOf(current), RotateIndexOf(level))) {
        // Mirrors TryElementDrag: an Option-pick below the current level never selects, so with
        // too small a turn the arrow is shown.
        select = false;
        drag = CheckForDraggingAngle(position.GetCurrentPegLevelBasePtr());
    } else if (SPO_SettingsMgr* settings = GetSettingsMgr();
               settings && settings->IsPegOnlyMode() && dynamic_cast<AS_BaseLevelElement*>(level)) {
        AS_SPCompositionOrder* order = position.GetSPCompositionOrder();
        // In peg-only mode an element can be selected only through a peg above it. Without one the
        // cursor stays an arrow.
        select = order && order->GetNextPegParent(level->GetLevelId()) != nullptr;
    }
    if (option && drag)
        return kDragCursor;
    return select ? kSelectCursor : kArrowCursor;
}
