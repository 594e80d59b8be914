/*
 * Turns mouse and arrow-key input in the scene planning views into changes to the selected peg,
 * element, camera or motion path point. A press picks, then builds an interactive command for what
 * is now selected; each mouse move gives that command a new position or a camera angle, and the
 * release finalizes it. Picking must come first, because the global cell iterator holds the
 * selection that all the later steps read. Arrow keys bypass the interactive command and run one
 * undoable update command per key event. The drag line computed during a move is kept in the tool
 * until Draw shows it.
 */
#include "SP_CanvasSelectTool.h"

#include "AS_BaseLevelElement.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DC_Command.h"
#include "DC_InteractiveSelectCommands.h"
#include "DC_UpdateCameraCommand.h"
#include "DC_UpdateElementCommand.h"
#include "DC_UpdatePegCommand.h"
#include "DC_UpdateSplinePointCommand.h"
#include "DT_CanvasView.h"
#include "SP_CameraDrawingObj.h"
#include "SP_PickableObject.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_SceneView.h"
#include "SP_ToolContext.h"
#include "SP_Utils.h"
#include "UT_UndoRedoManager.h"
#include "VL_View.h"

namespace {

using Iterator = AS_CellIterator;

// One pixel of vertical mouse travel in a depth drag counts as 30 units along world z.
constexpr double kDepthUnitsPerPixel = 30.0;
// Arrow-key steps before the zoom is divided out in OnKeyDown.
constexpr double kNudge = 5.0;
constexpr double kShiftNudge = 50.0;
// How far behind the current camera its plane of drag lies.
constexpr float kCurrentCameraDepth = 4000.0f;

AS_CellIteratorObservable& Global()
{
    return AS_GlobalCellIteratorObservable;
}

int SelectionKind()
{
    return Global().GetSelectionType();
}

// Without a project or a current scene the result is a default-constructed id, so callers need no
// null check of their own.
AS_DopeSheetId CurrentScene(CAnimationSetObj* project)
{
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

// The context's own manager wins over the project's. The result can be null, and the
// Change...Offset methods then skip their command altogether, since executing and recording are
// one call there.
UT_UndoRedoManager* UndoOf(SP_ToolContext& context)
{
    if (context.GetUndoRedoManager())
        return context.GetUndoRedoManager();
    return context.GetAnimationSet() ? context.GetAnimationSet()->GetUndoRedoManager() : nullptr;
}

// The matrix is reset to identity first, so a null level leaves world and parent frame the same
// instead of keeping what the caller had in it.
void ParentMatrix(VS_Matrix& m, int frame, AS_DopeSheetLevelObj* level, int kind)
{
    m.IdentityMatrix();
    if (level)
        SP_Utils::GetParentMatrix(nullptr, frame, level->GetLevelId(), kind, m, -1);
}

// A matrix that can't be inverted, such as one with a zero scale, gives identity, so a drag still
// computes with defined numbers.
VS_Matrix Inverse(VS_Matrix const& m)
{
    VS_Matrix inverse;
    if (!inverse.MatrixInverse(m))
        inverse.IdentityMatrix();
    return inverse;
}

// The position moves to the level, keeping the frame.
void MovePositionTo(AS_DopeSheetLevelObj* level)
{
    AS_SPCompositionOrder* order = Global().GetSPCompositionOrder();
    if (!order || !level)
        return;
    Global().SetCurrentPos(Global().GetCurrentFrame(),
                           order->GetVisIdxFromLevelId(Global().GetSelectionGroup(), level->GetLevelId()));
}

// False for a null level, so callers that need a level must test for that separately, as
// OnLButtonDown does. The value written to the second argument is not used.
bool CannotBeDragged(AS_DopeSheetLevelObj* level)
{
    bool first = false;
    return level && SP_Utils::HasPivotLinkedParent(level, first);
}

} // namespace

SP_CanvasSelectTool::SP_CanvasSelectTool() = default;
SP_CanvasSelectTool::~SP_CanvasSelectTool() = default;

// Selection --------------------------------------------------------------

void SP_CanvasSelectTool::SetSelectedCamera(AS_CameraLevelObj* camera)
{
    // The handle is cleared before the null test, so even a call without a camera drops the old
    // handle while leaving the global selection alone.
    m_selectedHandle = -1;
    if (!camera)
        return;
    Global().SetSelection(camera);
    NotifyForNewSelection();
}

void SP_CanvasSelectTool::SetSelectedPeg(AS_DopeSheetLevelObj* level)
{
    m_selectedHandle = -1;
    SP_CanvasTool::SetSelectedPeg(level);
}

void SP_CanvasSelectTool::SetSelectedBaseLevelElement(AS_BaseLevelElement* element)
{
    m_selectedHandle = -1;
    SP_CanvasTool::SetSelectedBaseLevelElement(element);
}

void SP_CanvasSelectTool::SetSelectedFramePoint(AS_DopeSheetLevelObj* level, int frame)
{
    // Works just for the CURRENT_FRAME marker. Any other frame selects the peg itself, whose
    // setter also clears the handle.
    m_selectedHandle = -1;
    if (frame != Iterator::CURRENT_FRAME) {
        SetSelectedPeg(level);
        return;
    }
    Global().SelectFramePoint(level, frame);
    MovePositionTo(level);
    NotifyForNewSelection();
}

void SP_CanvasSelectTool::SetSelectedSplinePoint(AS_DopeSheetLevelObj* level, int index)
{
    // The point is selected before the handle is set, because SetSelectedHandle sends the
    // notification and listeners should find the new selection. The handle number is the point's
    // index, so a later OnLButtonDown hands that index to the command.
    Global().SelectSplinePoint(level, index);
    SetSelectedHandle(index);
}

void SP_CanvasSelectTool::SetSelectedGhostSpline(AS_DopeSheetLevelObj*, AS_BaseLevelElement* element)
{
    // Just remembers the element; the global selection is untouched and nobody is notified. While
    // it is set, a press doesn't start a depth drag, a peg drag is measured inside the peg's own
    // matrix, and the peg command receives the element.
    m_selectedHandle = -1;
    m_ghostElement = element;
}

void SP_CanvasSelectTool::SetSelectedHandle(int handle)
{
    m_selectedHandle = handle;
    NotifyForNewSelection();
}

void SP_CanvasSelectTool::SetEmptySelection()
{
    // Unlike the other setters, this one sends no notification itself.
    m_selectedHandle = -1;
    Global().SetEmptySelection();
}

// Cursors ----------------------------------------------------------------

SP_CanvasTool::Cursor SP_CanvasSelectTool::GetStandardHoverCursor()
{
    // During a drag the command decides, so pressing or releasing Alt midway doesn't change the
    // cursor. Before a drag, Alt in view type 1 announces the depth drag that a press would start.
    if (m_command)
        return m_command->GetDepthDrag() ? kVerticalResizeCursor : kDragCursor;
    return PL_Keyboard::Flags(true).IsAlternatePressed() && m_viewType == 1 ? kVerticalResizeCursor
                                                                            : kDragCursor;
}

SP_CanvasTool::Cursor SP_CanvasSelectTool::GetHandleHoverCursor(int handle)
{
    // On a camera, handle 0 is the one OnMouseMove treats as the field of view handle, hence the
    // sideways cursor.
    return handle == 0 ? kHorizontalResizeCursor : kDragCursor;
}

SP_CanvasTool::Cursor SP_CanvasSelectTool::GetDrawingHoverCursor(AS_BaseLevelElement* element)
{
    return CannotBeDragged(element) ? kArrowCursor : GetStandardHoverCursor();
}

SP_CanvasTool::Cursor SP_CanvasSelectTool::GetCursor(SP_ToolContext& context, SP_PickableObject* picked)
{
    if (picked) {
        // Stored before the object is asked for its cursor, because it is handed this tool and
        // GetStandardHoverCursor reads m_viewType. Draw also falls back on this value.
        m_viewType = context.GetViewType();
        m_cursor = picked->GetHoverCursor(this);
    } else {
        m_cursor = kArrowCursor;
    }
    return m_cursor;
}

SP_CanvasTool::Cursor SP_CanvasSelectTool::GetInteractiveCursor(SP_ToolContext&, UT_Point const&)
{
    // Repeats what the last GetCursor call found, so the cursor stays steady during a drag;
    // OnLButtonUp puts it back to the arrow.
    return m_cursor;
}

bool SP_CanvasSelectTool::InInteractiveMode()
{
    return m_command && m_command->IsInteractive();
}

void SP_CanvasSelectTool::ResetTool(SP_ToolContext& context)
{
    // An interrupted drag ends exactly like a mouse release: the command is finalized with the
    // changes made so far, not thrown away.
    OnLButtonUp(context, m_lastFlags, m_lastPoint);
}

// Drags ------------------------------------------------------------------

std::unique_ptr<DC_InteractiveSelectCommand> SP_CanvasSelectTool::CreateSelectCommand(SP_ToolContext& context,
                                                                                      bool option)
{
    SPO_SettingsMgr* settings = GetSettingsMgr();
    AS_DopeSheetLevelObj* level = Global().GetCurrentLevelPtr();
    bool const motionMode = context.GetToolMode() == SP_ToolContext::kMotionPointMode;
    // The peg test looks at the finest selection first: current frame point, then spline point,
    // then the whole peg. The frame point case passes a null point, as no key has been chosen yet.
    // A spline point selection whose point can't be found falls through to moving the peg.
    if (dynamic_cast<AS_PegLevelObj*>(level)) {
        if (SelectionKind() == Iterator::kFramePointBit &&
            Global().GetSelectedFramePoint() == Iterator::CURRENT_FRAME)
            return std::make_unique<DC_InteractiveSelectSplinePointCommand>(settings, nullptr);
        if (SelectionKind() == Iterator::kSplinePointBit) {
            if (C3DFunctionPoint* point = Global().GetSelectedSplinePoint())
                return std::make_unique<DC_InteractiveSelectSplinePointCommand>(settings, point);
        }
        return std::make_unique<DC_InteractiveSelectPegCommand>(settings, option, m_ghostElement);
    }
    if (dynamic_cast<AS_BaseLevelElement*>(level)) {
        // In motion point mode, dragging an element or camera goes to the command that works on a
        // spline point through its child, so the level's own offset is not what this drag edits.
        if (motionMode)
            return std::make_unique<DC_InteractiveSelectSplinePointByChildCommand>(settings);
        return std::make_unique<DC_InteractiveSelectElementCommand>(settings);
    }
    if (dynamic_cast<AS_CameraLevelObj*>(level)) {
        if (motionMode)
            return std::make_unique<DC_InteractiveSelectSplinePointByChildCommand>(settings);
        return std::make_unique<DC_InteractiveSelectCameraCommand>(settings);
    }
    // Any other kind of level has no drag; OnLButtonDown then stops with no command, and later
    // mouse moves just record the mouse.
    return nullptr;
}

void SP_CanvasSelectTool::OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                        UT_Point const& point, float)
{
    // Cleared before picking, so a handle from an earlier press can't reach the new command when
    // this pick sets none.
    m_selectedHandle = -1;
    if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
        manager->PerformPicking(context, this, point, true);
    // Recorded before the early returns below, so ResetTool has a current point and flags even
    // when no drag starts.
    m_lastPoint = point;
    m_lastFlags = flags;
    // A frame point away from the current frame can be selected but not dragged.
    if (SelectionKind() == Iterator::kFramePointBit &&
        Global().GetSelectedFramePoint() != Iterator::CURRENT_FRAME)
        return;
    AS_DopeSheetLevelObj* level = Global().GetCurrentLevelPtr();
    if (Global().IsEmptySelection() || !level || CannotBeDragged(level))
        return;
    bool const option = flags.IsAlternatePressed();
    // The old command is destroyed before the new one is built, so the two never exist together.
    m_command.reset();
    m_command = CreateSelectCommand(context, option);
    if (!m_command)
        return;
    m_command->SetSelectedHandle(m_selectedHandle);
    m_command->Initialize(context.GetAnimationSet(), level);
    // Both drag methods measure from this point and from the command's start position, not from
    // the previous mouse move, so rounding errors don't add up over a long drag.
    m_pressPoint = point;
    // A ghost spline rules out the depth drag even with Alt held.
    m_command->SetDepthDrag(option && !m_ghostElement);
}

C3DPoint SP_CanvasSelectTool::DepthDragPosition(UT_Point const& point)
{
    // Just the vertical mouse travel counts here. It becomes a world z offset, which is then
    // turned into the parent's frame, where the level's position is kept.
    C3DPoint const s = m_command->GetStartPosition();
    VS_Matrix m;
    ParentMatrix(m, Global().GetCurrentFrame(), Global().GetCurrentLevelPtr(), SP_Utils::kFullMatrix);
    VS_Matrix const inverse = Inverse(m);
    double const dy = double(point.y) - m_pressPoint.y;
    // Transforming the origin as well and subtracting it cancels the translation of the inverse,
    // leaving a pure direction. With a parent scaled by 2 and 10 pixels of travel, the difference
    // is 5 in z, so the position moves by 30 * 5 = 150 there, which is 300 in the world.
    VS_Vector const a = inverse.TransformVector(VS_Vector(0.f, 0.f, float(dy)));
    VS_Vector const b = inverse.TransformVector(VS_Vector(0.f, 0.f, 0.f));
    return C3DPoint(float(s.GetX() + kDepthUnitsPerPixel * (a.x - b.x)),
                    float(s.GetY() + kDepthUnitsPerPixel * (a.y - b.y)),
                    float(s.GetZ() + kDepthUnitsPerPixel * (a.z - b.z)));
}

C3DPoint SP_CanvasSelectTool::PlaneDragPosition(SP_ToolContext& context, UT_Point const& point,
                                                PL_Keyboard::Flags flags)
{
    C3DPoint s = m_command->GetStartPosition();
    CGraphicOps* ops = context.GetGrOps();
    // Without graphics there is no projection to work with, so the level stays at its start
    // position.
    if (!ops)
        return s;
    int const frame = Global().GetCurrentFrame();
    AS_DopeSheetLevelObj* level = Global().GetCurrentLevelPtr();
    // From here m is built as the matrix from the frame of the dragged position to the world. Each
    // kind of selection stores its position in a different frame, so a new kind needs its own case
    // if the plain parent matrix doesn't fit.
    VS_Matrix m;
    m.IdentityMatrix();
    bool currentCamera = false;
    switch (SelectionKind()) {
    case Iterator::kCameraBit: {
        // DragFieldOfView uses the same matrix kind for cameras, so moving a camera and turning
        // its angle work in one frame.
        ParentMatrix(m, frame, level, SP_Utils::kTranslationRotation);
        CDopeSheetObj* scene = Global().GetDopeSheet();
        currentCamera = scene && level && scene->GetCurrentCamera() == level;
        break;
    }
    case Iterator::kSplinePointBit:
    case Iterator::kFramePointBit:
        if (AS_PegLevelBase* peg = Global().GetCurrentPegLevelBasePtr()) {
            VS_Matrix translation;
            peg->GetStaticTranslationMatrix(translation, frame);
            ParentMatrix(m, frame, level, SP_Utils::kFullMatrix);
            // The peg's static translation comes before the parent matrix, because path points lie
            // inside that translation. Swapping the factors would apply it in world axes.
            m = translation * m;
        }
        break;
    case Iterator::kPegBit:
        ParentMatrix(m, frame, level, SP_Utils::kFullMatrix);
        // With a ghost spline the drag happens in the frame of the peg's children, so the peg's
        // own matrix is put in front of its parent's.
        if (AS_PegLevelBase* peg = Global().GetCurrentPegLevelBasePtr(); peg && m_ghostElement) {
            VS_Matrix own;
            peg->GetMatrix(own, frame);
            m = own * m;
        }
        break;
    case Iterator::kDrawingBit:
    case Iterator::kMediaLinkBit:
        ParentMatrix(m, frame, level, SP_Utils::kFullMatrix);
        if (AS_BaseLevelElement* element = Global().GetCurrentBaseLevelElementPtr()) {
            C3DPoint const path = element->GetPegMotionPathValueAt(frame);
            // The element's path value at this frame is added to the start before it goes to the
            // world, so the drag plane lies at the depth where the element really is. A start z of
            // 2 and a path z of 3 give 5.
            s = C3DPoint(s.GetX() + path.GetX(), s.GetY() + path.GetY(), s.GetZ() + path.GetZ());
        }
        break;
    // With nothing selected the matrix stays identity.
    case 0:
        break;
    default:
        ParentMatrix(m, frame, level, SP_Utils::kFullMatrix);
        break;
    }
    VS_Matrix const inverse = Inverse(m);
    // The start is taken to the world just to find the depth of the drag plane; x and y of the
    // reference stay 0.
    VS_Vector const w = m.TransformVector(VS_Vector(s.GetX(), s.GetY(), s.GetZ()));
    VS_Vector reference(0.f, 0.f, w.z);
    // The camera being looked through lies at the eye itself, so its own depth can't serve as a
    // drag plane. A camera at world z 0 is dragged on the plane at z -4000.
    if (currentCamera)
        reference.z -= kCurrentCameraDepth;
    // View type 0 means the graphics object has none set, so the context's is used.
    int viewType = ops->CurrentViewType();
    if (viewType == 0)
        viewType = context.GetViewType();
    // The inverse brings the result back to the level's frame. The line ends passed here are the
    // ones Draw shows while Shift is held.
    return DragOnViewAxes(*ops, inverse, reference, m_pressPoint, point, flags.IsShiftPressed(), viewType, s,
                          m_lineStart, m_lineEnd);
}

void SP_CanvasSelectTool::DragFieldOfView(SP_ToolContext& context, UT_Point const& point)
{
    auto* camera = dynamic_cast<AS_CameraLevelObj*>(Global().GetCurrentLevelPtr());
    CGraphicOps* ops = context.GetGrOps();
    // In motion point mode the command for a camera is not the camera command, so there is no
    // angle to change.
    if (!camera || !ops || context.GetToolMode() == SP_ToolContext::kMotionPointMode)
        return;
    int const frame = Global().GetCurrentFrame();
    // The handle is measured under the camera's parent matrix, so the model matrix is swapped for
    // the call and put back before the command runs. A return added in between would leave later
    // drawing in the wrong frame.
    VS_Matrix const saved = ops->GetModelMatrix();
    VS_Matrix parent;
    ParentMatrix(parent, frame, camera, SP_Utils::kTranslationRotation);
    ops->SetModelMatrix(parent);
    CDopeSheetObj* scene = Global().GetDopeSheet();
    SP_CameraDrawingObj drawing(camera, scene ? dynamic_cast<AS_CameraLevelObj*>(scene->GetCurrentCamera())
                                              : nullptr);
    // A copy, because the call takes a pointer to a non-const point and the caller's point is
    // const.
    UT_Point at = point;
    double const angle = drawing.FOVFromHandleScreenPos(ops, camera->GetFOVValueAt(frame), &at);
    ops->SetModelMatrix(saved);
    if (auto* command = dynamic_cast<DC_InteractiveSelectCameraCommand*>(m_command.get()))
        command->ChangeFOV(angle);
}

void SP_CanvasSelectTool::OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                      UT_Point const* points, float const*, unsigned int count)
{
    if (!points || count == 0)
        return;
    // Of a batch of points just the newest matters, since positions are computed from the press
    // point and not summed up.
    UT_Point const p = points[count - 1];
    if (m_command) {
        // Turning the field of view doesn't set m_moving, so Draw shows no translation line for
        // it.
        if (SelectionKind() == Iterator::kCameraBit && m_selectedHandle == 0) {
            DragFieldOfView(context, p);
        } else {
            m_moving = true;
            C3DPoint position;
            // A depth drag needs all three: Alt at the press, a command that can move in depth,
            // and view type 1. If one fails, the mouse moves the level on the view's plane
            // instead.
            if (m_command->GetDepthDrag() && m_command->CanMoveFB() && context.GetViewType() == 1)
                position = DepthDragPosition(p);
            else
                position = PlaneDragPosition(context, p, flags);
            m_command->ChangePosition(position);
        }
        Redraw(context);
    }
    // Kept also when no drag is running: Draw reads the Shift state from these flags, and
    // ResetTool passes both on.
    m_lastPoint = p;
    m_lastFlags = flags;
}

void SP_CanvasSelectTool::Redraw(SP_ToolContext& context)
{
    if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
        manager->InvalidateAllViews();
}

void SP_CanvasSelectTool::OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags, UT_Point const&)
{
    m_moving = false;
    if (m_command) {
        // Finalize has to run before the command is released. The ghost element is dropped here
        // too, so it lasts for one drag and doesn't affect the next.
        m_command->Finalize(context);
        m_command.reset();
        m_cursor = kArrowCursor;
        m_ghostElement = nullptr;
    }
    // Outside motion point mode a selected frame point doesn't outlive the release. It becomes the
    // spline key at the current frame if there is one, otherwise the whole level is selected.
    if (context.GetToolMode() != SP_ToolContext::kMotionPointMode &&
        SelectionKind() == Iterator::kFramePointBit) {
        AS_DopeSheetLevelObj* level = Global().GetCurrentLevelPtr();
        AS_PegLevelBase* peg = Global().GetCurrentPegLevelBasePtr();
        C3DFunction* path = peg ? peg->GetPegMotionPath() : nullptr;
        if (level && path) {
            // Path keys count from the peg's start frame. With the current frame 12 and a start of
            // 5, the key is looked up at 7; a negative result means no key lies there.
            short const key = path->GetKeyPointNumber(Global().GetCurrentFrame() - peg->GetStartFrame());
            if (key >= 0)
                Global().SelectSplinePoint(level, key);
            else
                Global().SetSelection(level);
            MovePositionTo(level);
        }
        NotifyForNewSelection();
    }
}

// Keys -------------------------------------------------------------------

void SP_CanvasSelectTool::CalculateOffset(int viewType, PL_Keyboard::Key key, bool option, double amount,
                                          double& ns, double& ew, double& fb)
{
    // Zeroed first, so a key that isn't an arrow, or a view type other than 1 to 3, yields no
    // offset. At most one of the three ends up non-zero per call.
    ns = ew = fb = 0.0;
    bool const up = key.upArrowKey();
    bool const down = key.downArrowKey();
    bool const right = key.rightArrowKey();
    bool const left = key.leftArrowKey();
    switch (viewType) {
    case 1:
        if (up || down) {
            double const sign = up ? 1.0 : -1.0;
            // In view 1 Alt turns up and down into depth: with an amount of 5, up gives fb = -5
            // instead of ns = 5. Left and right ignore Alt.
            if (option)
                fb = -sign * amount;
            else
                ns = sign * amount;
        } else if (right || left) {
            ew = right ? amount : -amount;
        }
        break;
    case 2:
        // This view looks along the east-west axis, so that offset can't change here; right moves
        // by -amount in depth.
        if (up || down)
            ns = up ? amount : -amount;
        else if (right || left)
            fb = right ? -amount : amount;
        break;
    case 3:
        // Here up and down are depth, with up negative as for Alt in view 1, and north-south stays
        // unchanged.
        if (up || down)
            fb = up ? -amount : amount;
        else if (right || left)
            ew = right ? amount : -amount;
        break;
    default:
        break;
    }
}

bool SP_CanvasSelectTool::OnKeyDown(SP_ToolContext& context, PL_Keyboard::Key key, bool)
{
    // Keys are swallowed during a drag, so a nudge can't change the level underneath the running
    // command.
    if (InInteractiveMode())
        return true;
    if (!key.upArrowKey() && !key.downArrowKey() && !key.leftArrowKey() && !key.rightArrowKey())
        return false;
    SP_ScenePlanningToolManager* manager = context.GetToolManager();
    SP_SceneView* view = manager ? manager->GetViewWithFocus() : nullptr;
    DT_CanvasView* canvas = view ? view->GetCanvasView() : nullptr;
    VL_View* geometry = canvas ? dynamic_cast<VL_View*>(canvas->GetViewParameters()) : nullptr;
    if (!geometry)
        return false;
    PL_Keyboard::Flags const flags(true);
    double const zoom = geometry->GetCurrentZoomFactor();
    // Dividing by the zoom keeps the step about equally large on screen: at zoom 2 a plain nudge
    // is 2.5 units and a Shift nudge 25. A zoom of 0 or less counts as 1, which avoids dividing by
    // zero.
    double const amount = (flags.IsShiftPressed() ? kShiftNudge : kNudge) / (zoom > 0.0 ? zoom : 1.0);
    double ns = 0.0;
    double ew = 0.0;
    double fb = 0.0;
    CalculateOffset(geometry->GetViewType(), key, flags.IsAlternatePressed(), amount, ns, ew, fb);
    switch (SelectionKind()) {
    case Iterator::kDrawingBit:
    case Iterator::kMediaLinkBit:
        return ChangeElementOffset(context, ns, ew, fb);
    case Iterator::kPegBit:
        return ChangePegOffset(context, ns, ew, fb);
    case Iterator::kCameraBit:
        return ChangeCameraOffset(context, ns, ew, fb);
    case Iterator::kSplinePointBit:
        return ChangeSplinePointOffset(context, ns, ew, fb);
    // Other selections, frame points among them, leave the arrow key unhandled.
    default:
        return false;
    }
}

bool SP_CanvasSelectTool::ChangePegOffset(SP_ToolContext& context, double ns, double ew, double fb)
{
    AS_PegLevelBase* peg = Global().GetCurrentPegLevelBasePtr();
    // The key counts as handled even when there is no peg, so it isn't passed on for another use.
    // The other three Change methods follow the same rule.
    if (!peg)
        return true;
    DC_UpdatePegCommand::stPegData_t data;
    // The command takes the new absolute offset, not the step: an offset of 10 nudged by 5 is sent
    // as 15.
    data.offset.x = peg->GetOffsetEW() + ew;
    data.offset.y = peg->GetOffsetNS() + ns;
    data.offset.z = peg->GetOffsetFB() + fb;
    DC_UpdatePegCommand command(context.GetAnimationSet(), peg->GetLevelId(), DC_UpdatePegCommand::ePegOffset,
                                data, CurrentScene(context.GetAnimationSet()));
    if (UT_UndoRedoManager* undo = UndoOf(context))
        DC_ExecuteAndAddUndo(command, *undo, command.GetLabel());
    return true;
}

bool SP_CanvasSelectTool::ChangeElementOffset(SP_ToolContext& context, double ns, double ew, double fb)
{
    AS_BaseLevelElement* element = Global().GetCurrentBaseLevelElementPtr();
    if (!element)
        return true;
    // Elements carry their offset in the data's point field, while pegs and cameras use the one
    // called offset.
    DC_UpdateElementCommand::stElementData_t data;
    data.point.x = element->GetOffsetEW() + ew;
    data.point.y = element->GetOffsetNS() + ns;
    data.point.z = element->GetOffsetFB() + fb;
    DC_UpdateElementCommand command(context.GetAnimationSet(), element->GetLevelId(),
                                    DC_UpdateElementCommand::eElementOffset, data,
                                    CurrentScene(context.GetAnimationSet()));
    if (UT_UndoRedoManager* undo = UndoOf(context))
        DC_ExecuteAndAddUndo(command, *undo, command.GetLabel());
    return true;
}

bool SP_CanvasSelectTool::ChangeCameraOffset(SP_ToolContext& context, double ns, double ew, double fb)
{
    AS_CameraLevelObj* camera = Global().GetCurrentCameraLevelPtr();
    if (!camera)
        return true;
    DC_UpdateCameraCommand::stCAMERA_DATA_t data;
    data.offset.x = camera->GetOffsetEW() + ew;
    data.offset.y = camera->GetOffsetNS() + ns;
    data.offset.z = camera->GetOffsetFB() + fb;
    DC_UpdateCameraCommand command(context.GetAnimationSet(), camera->GetLevelId(),
                                   DC_UpdateCameraCommand::eCameraOffset, data,
                                   CurrentScene(context.GetAnimationSet()));
    if (UT_UndoRedoManager* undo = UndoOf(context))
        DC_ExecuteAndAddUndo(command, *undo, command.GetLabel());
    return true;
}

bool SP_CanvasSelectTool::ChangeSplinePointOffset(SP_ToolContext& context, double ns, double ew, double fb)
{
    AS_PegLevelBase* peg = Global().GetCurrentPegLevelBasePtr();
    C3DFunctionPoint* point = Global().GetSelectedSplinePoint();
    if (!peg || !point)
        return true;
    DC_UpdateSplinePointCommand::splinePointData_t data;
    data.pointIndex = Global().GetSelectedSplinePointIndex();
    data.position = C3DPoint(float(point->GetX() + ew), float(point->GetY() + ns), float(point->GetZ() + fb));
    // The point stores its frame relative to the peg's start, but the command is given the scene
    // frame, the reverse of the subtraction in OnLButtonUp. A point at 7 on a peg starting at 5 is
    // sent as 12.
    data.frame = point->GetFrame() + peg->GetStartFrame();
    DC_UpdateSplinePointCommand command(context.GetAnimationSet(), peg->GetLevelId(),
                                        DC_UpdateSplinePointCommand::eSplinePointPosition, false, data,
                                        CurrentScene(context.GetAnimationSet()));
    if (UT_UndoRedoManager* undo = UndoOf(context))
        DC_ExecuteAndAddUndo(command, *undo, command.GetLabel());
    return true;
}

// Drawing ----------------------------------------------------------------

void SP_CanvasSelectTool::Draw(CGraphicOps& ops)
{
    // The line marks a Shift drag, so it needs a position drag in progress and Shift held at the
    // last mouse move. Before the first move there are no line ends to show.
    if (!m_moving || !m_lastFlags.IsShiftPressed())
        return;
    int const viewType = ops.CurrentViewType() ? ops.CurrentViewType() : m_viewType;
    if (viewType == 1 && SelectionKind() == Iterator::kCameraBit)
        return;
    VS_Matrix const saved = ops.GetModelMatrix();
    // The line ends are drawn without a model transform, so whatever matrix is current must be set
    // aside and put back for the drawing that follows.
    ops.SetModelMatrix(VS_Matrix::CreateIdentity());
    DrawTranslationLine(ops, m_lineStart, m_lineEnd);
    ops.SetModelMatrix(saved);
}
