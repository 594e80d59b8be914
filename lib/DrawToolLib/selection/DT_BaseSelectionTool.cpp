/*
 * Turns pointer and key events into frame drags or lattice deformations of a selection that the
 * derived tool supplies. OnMouseMove updates the frame or the lattice and redraws the overlay
 * through DrawOnMouseMove; modifier keys replay the last point through it. PerspectiveMode is
 * asked anew at each step and decides which of the two a gesture works on. The frame's mode
 * carries a drag from event to event. No drag is committed here, while an arrow key commits at
 * once through ModifySelectionPermenantly.
 */
#include "DT_BaseSelectionTool.h"

#include "CCanvas.h"
#include "CCanvasObjFunctionAdapter.h"
#include "CGraphicOps.h"
#include "DT_ToolContext.h"
#include "GR_Matrix2x3.h"
#include "VS_Matrix.h"

namespace {

// Pointer shapes of the frame's zones.
constexpr RM_CursorManager::Cursor kNoCursor = 0;
constexpr RM_CursorManager::Cursor kSelectCursor = 2;   // "select.png"
constexpr RM_CursorManager::Cursor kDragCursor = 3;     // "drag.png"
constexpr RM_CursorManager::Cursor kDragCopyCursor = 4; // "drag_copy.png"
constexpr RM_CursorManager::Cursor kResizeFDiag = 6;    // top-left to bottom-right
constexpr RM_CursorManager::Cursor kResizeHorizontal = 7;
constexpr RM_CursorManager::Cursor kResizeBDiag = 8; // bottom-left to top-right
constexpr RM_CursorManager::Cursor kResizeVertical = 9;
constexpr RM_CursorManager::Cursor kSelectionPerspectiveCursor = 27;   // "persp.png"
constexpr RM_CursorManager::Cursor kSelectionPerspectiveOnCursor = 30; // "persp_on.png"
constexpr RM_CursorManager::Cursor kRotateCursor = 45;                 // "rotate.png"

// The corners and sides of the lattice.
constexpr DT_SelectableLatticeManipulator::Manipulator kLastLatticeHandle = 8;

} // namespace

using Frame = DT_SelectableObjectManipulator;

DT_BaseSelectionTool::DT_BaseSelectionTool(DT_ToolContext& context) : CDrawTool(context) {}

DT_BaseSelectionTool::~DT_BaseSelectionTool()
{
    DT_BaseSelectionTool::ResetTool();
    DT_SelectionManipulator::ClearContainer(m_strokeCache);
}

void DT_BaseSelectionTool::ResetTool()
{
    m_frame.ResetManipulator();
    m_cursor = kNoCursor;
    m_lattice.Reset();
    m_latticeState = kLatticeIdle;
}

// Reads the keyboard at the moment of the call, not the flags of the event being handled, so the
// answer can change within one gesture. The listed modes stay with the frame even with Alt down:
// during a move, Alt can then mean a copy without the drag jumping to the lattice.
bool DT_BaseSelectionTool::PerspectiveMode() const
{
    if (!PL_Keyboard::Flags(true).IsAlternatePressed() || GetCurrentToolContext().IsInOverrideMode())
        return false;
    switch (m_frame.GetMode()) {
    case Frame::kMove:
    case Frame::kMoveCopy:
    case Frame::kRotate:
    case Frame::kMovePivot:
    case Frame::kRubberBand:
        return false;
    default:
        return true;
    }
}

bool DT_BaseSelectionTool::IsDragCopyKeyPressed(PL_Keyboard::Flags flags) const
{
    return GetCurrentToolContext().IsInOverrideMode() ? flags.IsDragCopyDuringSelectOverrideKeyPressed()
                                                      : flags.IsDragCopyKeyPressed();
}

// The tests run in order of precedence: a locked context, a running drag, an empty selection, the
// lattice, then the frame's zones. The shape found while hovering stays in m_cursor, because a
// scale or rotation drag returns it without looking at the pointer again.
RM_CursorManager::Cursor DT_BaseSelectionTool::GetCursor(UT_Point const& point)
{
    if (GetCurrentToolContext().IsLocked())
        return kSelectCursor;
    const Frame::Mode mode = m_frame.GetMode();
    if (mode == Frame::kMove || mode == Frame::kMoveCopy)
        return IsDragCopyKeyPressed(PL_Keyboard::Flags(true)) ? kDragCopyCursor : kDragCursor;
    if (mode != Frame::kIdle) {
        // A drag keeps the shape chosen when the pointer came over the handle.
        if (m_cursor == kNoCursor || mode == Frame::kRubberBand)
            m_cursor = kSelectCursor;
        else if (mode == Frame::kMovePivot)
            m_cursor = kDragCursor;
        return m_cursor;
    }
    CGraphicOps* ops = GetCurrentGrOps();
    if (IsSelectionEmpty() || !ops)
        return kNoCursor;
    const GR_Box2d box = GetSelectionBoundingBox();
    // The pivot is kept as an offset from the box centre, so it travels with the selection: centre
    // (50, 20) and offset (10, 0) put it at (60, 20).
    const GR_Point2d pivot = box.GetCenter() + m_frame.GetPivotOffset();
    const Frame::Zone zone = Frame::AnalyzePoint(point, *ops, box, pivot);
    const DT_SelectableLatticeManipulator::Manipulator handle = m_lattice.IsOverAManipulator(*ops, point);
    if (PerspectiveMode()) {
        if (handle == DT_SelectableLatticeManipulator::kNone)
            m_cursor = kSelectionPerspectiveCursor;
        else if (handle <= kLastLatticeHandle)
            m_cursor = kSelectionPerspectiveOnCursor;
        return m_cursor;
    }
    switch (zone) {
    case Frame::kNothing:
        return kNoCursor;
    case Frame::kTopLeft:
    case Frame::kBottomRight:
        m_cursor = kResizeFDiag;
        break;
    case Frame::kLeft:
    case Frame::kRight:
        m_cursor = kResizeHorizontal;
        break;
    case Frame::kBottomLeft:
    case Frame::kTopRight:
        m_cursor = kResizeBDiag;
        break;
    case Frame::kTop:
    case Frame::kBottom:
        m_cursor = kResizeVertical;
        break;
    case Frame::kRotation:
        m_cursor = kRotateCursor;
        break;
    case Frame::kPivot:
        m_cursor = kDragCursor;
        break;
    }
    return m_cursor;
}

void DT_BaseSelectionTool::OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const*,
                                       unsigned count)
{
    if (!points || count == 0)
        return;
    const UT_Point point = points[count - 1];
    CCanvasObjFunctionAdapter<DT_BaseSelectionTool> overlay(this, &DT_BaseSelectionTool::DrawOnMouseMove);
    if (PerspectiveMode()) {
        // Measured before SetAnchor, because the displacement runs from the anchor to the point;
        // the other way round it would be zero.
        const GR_Vector2d delta = GetWorldDelta(point);
        SetAnchor(point);
        // Stays true until a motion succeeds: a refused MoveSelection returns before the state
        // changes, so the next motion takes the backup again and may still mirror.
        const bool first = m_latticeState != kLatticeMoved;
        if (first)
            m_lattice.BackupCurrentLattice();
        // Only the first motion of a drag can mirror a side.
        const bool mirror = flags.PerspectiveMirrorPoint() && first;
        if (!m_lattice.MoveSelection(delta, mirror))
            return;
        if (first && (m_latticeState == kLatticeIdle || m_latticeState == 5))
            m_latticeState = kLatticeMoved;
        CGraphicOps* ops = GetCurrentGrOps();
        if (ops && GetCurrentToolContext().GetCanvas())
            GetCanvas().DrawOverlay(*ops, *ops, overlay, false);
        return;
    }
    // Stored before the early return, so the anchor follows the pointer even with the frame idle;
    // the key handlers replay this point.
    SetAnchor(point);
    CGraphicOps* view = GetCurrentGrOps();
    if (m_frame.GetMode() == Frame::kIdle || GetCurrentToolContext().IsLocked() || !view)
        return;
    CGraphicOps preview(*view);
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas()) {
        // Shift is read for each motion and the snap is cleared right after, so pressing or
        // releasing it during a drag takes effect at once through the key replay.
        m_frame.SetSnapRotation(flags.IsShiftPressed());
        m_frame.OnMouseMove(point, *canvas, *view, GetSelectionBoundingBox(), preview);
        m_frame.SetSnapRotation(false);
        canvas->DrawOverlay(*view, preview, overlay, false);
    }
}

bool DT_BaseSelectionTool::OnKeyDown(PL_Keyboard::Key key, bool repeat)
{
    if (key.modifierKey()) {
        const Frame::Mode mode = m_frame.GetMode();
        if (mode == Frame::kIdle || mode == Frame::kRubberBand)
            return false;
        // The drag follows the new keys at once, without waiting for a motion.
        const UT_Point last = GetAnchor();
        // A virtual call, so in a derived tool the replay also passes through its own threshold
        // and anchor handling.
        OnMouseMove(PL_Keyboard::Flags(true), &last, nullptr, 1);
        return true;
    }
    if (key.leftArrowKey())
        return MoveSelectionByKey(GR_Vector2d(-1.0, 0.0));
    if (key.rightArrowKey())
        return MoveSelectionByKey(GR_Vector2d(1.0, 0.0));
    if (key.upArrowKey())
        return MoveSelectionByKey(GR_Vector2d(0.0, -1.0));
    if (key.downArrowKey())
        return MoveSelectionByKey(GR_Vector2d(0.0, 1.0));
    return false;
}

bool DT_BaseSelectionTool::OnKeyUp(PL_Keyboard::Key key)
{
    if (!key.modifierKey())
        return false;
    const Frame::Mode mode = m_frame.GetMode();
    if (mode == Frame::kIdle || mode == Frame::kRubberBand)
        return false;
    const UT_Point last = GetAnchor();
    OnMouseMove(PL_Keyboard::Flags(true), &last, nullptr, 1);
    return true;
}

bool DT_BaseSelectionTool::MoveSelectionByKey(GR_Vector2d const& direction)
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (IsSelectionEmpty() || m_frame.GetMode() != Frame::kIdle || !ops)
        return false;
    // In device units, turned into drawing units below, so a nudge looks equally long at every
    // zoom: Shift with the left arrow gives (-5, 0) before the conversion.
    const double step = PL_Keyboard::Flags(true).IsShiftPressed() ? 5.0 : 0.5;
    GR_Vector2d move;
    ops->DeviceToModel(GR_Vector2d(direction.x * step, direction.y * step), move);
    // Committed as a move, so that the step is labelled as one; idle again
    // whatever the commit does.
    struct Idle
    {
        Frame& frame;
        ~Idle() { frame.SetMode(Frame::kIdle); }
    } idle{m_frame};
    m_frame.SetMode(Frame::kMove);
    ModifySelectionPermenantly(GR_Matrix2x3::CreateTranslate(move), true);
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
    return true;
}

void DT_BaseSelectionTool::Draw(CGraphicOps& ops)
{
    if (IsSelectionEmpty())
        return;
    // While a drag moves, scales or turns the selection, a repaint shows it
    // where the drag has it, as the drag's own feedback does.
    const Frame::Mode mode = m_frame.GetMode();
    // Depends on the order of the frame's modes: everything from kMove to kMovePivot counts as a
    // drag of the selection, so a new mode must be placed with that in mind.
    if (mode >= Frame::kMove && mode <= Frame::kMovePivot) {
        CGraphicOps preview(ops);
        // Moving the pivot leaves the selection where it is, so the view stays untransformed.
        if (mode != Frame::kMovePivot)
            preview.TransformModel(m_frame.GetMatrix());
        DrawOnMouseMove(preview);
        return;
    }
    DrawSelectionOutline(ops);
    m_frame.Draw(ops, GetSelectionBoundingBox());
}

// Serves both the overlay during a motion and a repaint in Draw. The caller's ops already carries
// the drag's transform, if there is one, so the outline is drawn as if nothing had moved.
void DT_BaseSelectionTool::DrawOnMouseMove(CGraphicOps& ops)
{
    if (PerspectiveMode()) {
        DrawPerspectiveTransform(ops);
        return;
    }
    if (m_frame.GetMode() == Frame::kRotate)
        m_frame.DrawRotatePath(ops, GetSelectionBoundingBox());
    else if (m_frame.GetMode() == Frame::kMovePivot)
        m_frame.DrawPivotPoint(ops, GetSelectionBoundingBox());
    DrawSelectionOutline(ops);
}

void DT_BaseSelectionTool::DrawLatticePreview(CGraphicOps& ops, DT_DrawingSelection const& selection,
                                              VS_Matrix& lastProjection)
{
    const VS_Matrix projection = ops.GetProjectionMatrix();
    // The caller keeps lastProjection between calls. It is updated for an empty selection too, so
    // the reset runs once per change instead of at every draw.
    if (!(projection == lastProjection)) {
        if (selection.IsEmpty())
            m_lattice.Reset();
        else
            m_lattice.Initialize(ops, selection);
        lastProjection = projection;
    }
    // A temporary set, built for this one draw and cleared after DrawStrokes has used it; the
    // handles come last, on top of the strokes.
    DT_SelectionManipulator::StrokeMap transformed;
    if (!m_strokeCache.empty())
        m_lattice.GetTransformedStrokes(m_strokeCache, transformed);
    else
        m_lattice.GetTransformedStrokes(selection, transformed);
    m_lattice.DrawStrokes(ops, transformed);
    DT_SelectionManipulator::ClearContainer(transformed);
    m_lattice.Draw(ops);
}

void DT_BaseSelectionTool::RedrawForModifier(PL_Keyboard::Key key)
{
    // During a transform drag nothing is done here, as OnKeyDown and OnKeyUp then replay the
    // motion, which redraws the overlay.
    if (key.modifierKey() && m_frame.GetMode() == Frame::kIdle)
        if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
            canvas->Invalidate();
}
