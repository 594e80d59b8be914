/*
 * Pans and zooms a scene view from mouse and key input with two tools, one for zooming and one for
 * dragging the view. Both change the VL_View taken from the context and then have the tool
 * manager's current scene view validate its position. A gesture runs from press through moves to
 * release: the zoom tool leaves the view alone while the pointer moves and acts at press or
 * release, whereas the grabber pans on the moves themselves. Both remember the last point and
 * flags, so ResetTool can end a gesture by running the release code.
 */
#include "SP_CanvasGrabberTool.h"
#include "SP_CanvasZoomTool.h"

#include "AS_CellIteratorObservable.h"
#include "CGraphicOps.h"
#include "DT_CanvasView.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_SceneView.h"
#include "SP_ToolContext.h"
#include "UT_Rect.h"
#include "VL_View.h"
#include "VU_Utils.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Pan per arrow key press, in the same units as the grabber's drag deltas, since both go to
// MoveViewPosition.
constexpr double kArrowPan = 0.25;

// Null when the context has no tool manager, so callers must test the result.
SP_SceneView* CurrentViewOf(SP_ToolContext& context)
{
    SP_ScenePlanningToolManager* manager = context.GetToolManager();
    return manager ? manager->GetCurrentView() : nullptr;
}

void ValidateCurrentView(SP_ToolContext& context)
{
    if (SP_SceneView* view = CurrentViewOf(context))
        view->ValidatePosition();
}

void RepaintCurrentView(SP_ToolContext& context)
{
    SP_SceneView* view = CurrentViewOf(context);
    if (DT_CanvasView* canvas = view ? view->GetCanvasView() : nullptr)
        canvas->InvalidateCanvas();
}

// The point in the normalized device space of the view before its pan and
// zoom, through the view's present position.
GR_Point2d Unzoomed(SP_ToolContext& context, UT_Point const& point)
{
    // The raw pixel position is the fallback when there are no graphic ops or no view to convert
    // with.
    GR_Point2d out(point.x, point.y);
    CGraphicOps* ops = context.GetGrOps();
    if (!ops)
        return out;
    // The conversion needs a current view. One set here stays set on the ops after the call.
    if (!ops->GetCurrentView())
        if (VL_View* view = context.GetViewParameters())
            ops->SetCurrentView(view);
    if (ops->GetCurrentView())
        ops->DeviceToUnzoomedNormalizedDevice(GR_Point2d(point.x, point.y), out);
    return out;
}

} // namespace

// Zoom ---------------------------------------------------------------------

void SP_CanvasZoomTool::PerformZoomAction(SP_ToolContext& context, UT_Point const& point, bool zoomOut)
{
    VL_View* view = context.GetViewParameters();
    CGraphicOps* ops = context.GetGrOps();
    if (!view || !ops)
        return;
    int const frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    if (zoomOut)
        view->ZoomOutWithFixedPoint(ops, point, frame);
    else
        view->ZoomInWithFixedPoint(ops, point, frame);
    // Zooming about a point can also shift the view, so its position is validated after the zoom.
    ValidateCurrentView(context);
}

SP_CanvasTool::Cursor SP_CanvasZoomTool::GetInteractiveCursor(SP_ToolContext&, UT_Point const&)
{
    // Reads Alt from the keyboard because no event flags are passed in here. This is also what
    // brings the zoom-in cursor back, as OnKeyDown only ever sets the zoom-out one.
    m_cursor = PL_Keyboard::Flags(true).IsAlternatePressed() ? kZoomOutCursor : kZoomInCursor;
    return m_cursor;
}

void SP_CanvasZoomTool::OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                      UT_Point const& point, float)
{
    m_pressed = true;
    m_pressPoint = m_currentPoint = point;
    // Alt at press zooms out at once, and the flag then keeps the release from zooming a second
    // time and Draw from showing a rectangle.
    m_zoomedAtPress = flags.IsAlternatePressed();
    if (m_zoomedAtPress)
        PerformZoomAction(context, point, true);
    // Remembered so that Draw shows the rectangle only in a view of the type where the press
    // happened.
    m_pressView = context.GetViewParameters();
    m_lastPoint = point;
    m_lastFlags = flags;
}

void SP_CanvasZoomTool::OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const* points,
                                    float const*, unsigned int count)
{
    if (!points || count == 0)
        return;
    m_currentPoint = points[0];
    m_lastPoint = points[count - 1];
    m_lastFlags = flags;
    RepaintCurrentView(context);
}

// Tells Draw whether letting go now would count as a click. Both axes must be within the limit;
// OnLButtonUp makes the same test on the release point.
bool SP_CanvasZoomTool::IsClickSized() const
{
    return std::abs(m_currentPoint.x - m_pressPoint.x) <= kClickPixels &&
           std::abs(m_currentPoint.y - m_pressPoint.y) <= kClickPixels;
}

void SP_CanvasZoomTool::OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags flags, UT_Point const& point)
{
    // Without a matching press nothing zooms, so a stray release or a reset while idle only clears
    // the flags.
    if (m_pressed && !m_zoomedAtPress) {
        int const dx = point.x - m_pressPoint.x;
        int const dy = point.y - m_pressPoint.y;
        if (std::abs(dx) <= kClickPixels && std::abs(dy) <= kClickPixels) {
            // Alt is tested again here, so pressing it between press and release still turns the
            // click into a zoom out.
            PerformZoomAction(context, point, flags.IsAlternatePressed());
        } else if (VL_View* view = context.GetViewParameters(); view && context.GetGrOps()) {
            // The drag may run in any direction, so the corners are sorted: a press at (200, 50)
            // and release at (120, 90) give (120, 50, 200, 90).
            UT_Rect const rect(std::min(point.x, m_pressPoint.x), std::min(point.y, m_pressPoint.y),
                               std::max(point.x, m_pressPoint.x), std::max(point.y, m_pressPoint.y));
            view->ZoomToRect(context.GetGrOps(), rect);
            ValidateCurrentView(context);
        }
    }
    m_pressed = false;
    m_zoomedAtPress = false;
}

void SP_CanvasZoomTool::OnLButtonDblClk(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                        UT_Point const& point)
{
    // Runs a whole click at one point, which makes a single zoom step: at the press with Alt held,
    // otherwise at the release.
    OnLButtonDown(context, flags, point, 1.0f);
    OnLButtonUp(context, flags, point);
}

bool SP_CanvasZoomTool::OnKeyDown(SP_ToolContext&, PL_Keyboard::Key key, bool)
{
    if (key.modifierKey() && PL_Keyboard::Flags(true).IsAlternatePressed())
        m_cursor = kZoomOutCursor;
    return true;
}

void SP_CanvasZoomTool::ResetTool(SP_ToolContext& context)
{
    // Ends the gesture as a release at the last known point, so a pending click or rectangle still
    // zooms.
    OnLButtonUp(context, m_lastFlags, m_lastPoint);
}

void SP_CanvasZoomTool::Draw(CGraphicOps& ops)
{
    if (!m_pressed || m_zoomedAtPress || !m_pressView || ops.CurrentViewType() != m_pressView->GetViewType())
        return;
    int const type = ops.CurrentViewType();
    VS_Canvas* canvas = ops.GetVisualCanvas();
    if (!canvas || type < 1 || type > 3)
        return;
    // The corners are computed in world space, so the model matrix must be identity while drawing;
    // the saved one is put back at the end.
    VS_Matrix const saved = ops.GetModelMatrix();
    ops.SetModelMatrix(VS_Matrix::CreateIdentity());
    VS_Vector origin;
    // The world origin's device depth is used for every corner, which puts the whole rectangle at
    // one depth.
    ops.WorldToDevice(VS_Vector(), origin);
    auto world = [&](int x, int y) {
        VS_Vector w;
        ops.DeviceToWorld(VS_Vector(float(x), float(y), origin.z), w);
        return w;
    };
    VS_Vector const corners[] = {
        world(m_pressPoint.x, m_pressPoint.y), world(m_currentPoint.x, m_pressPoint.y),
        world(m_currentPoint.x, m_currentPoint.y), world(m_pressPoint.x, m_currentPoint.y),
        world(m_pressPoint.x, m_pressPoint.y)};
    // The colour shows during the drag whether the release will act as a click or zoom to the
    // rectangle.
    unsigned long const colour = IsClickSized() ? kClickRectangleColour : kRectangleColour;
    for (int i = 0; i < 4; ++i)
        VU_Utils::DrawLine(ops, canvas, corners[i], corners[i + 1], colour);
    ops.SetModelMatrix(saved);
}

// Grabber --------------------------------------------------------------------

void SP_CanvasGrabberTool::OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                         UT_Point const& point, float)
{
    // Kept in unzoomed space and left unchanged during the drag, as the reference that OnMouseMove
    // pulls the view back to.
    m_press = Unzoomed(context, point);
    m_cursor = kClosedHandCursor;
    m_pressed = true;
    m_lastPoint = point;
    m_lastFlags = flags;
}

void SP_CanvasGrabberTool::OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                       UT_Point const* points, float const*, unsigned int count)
{
    if (!points || count == 0)
        return;
    UT_Point const p = points[count - 1];
    if (VL_View* view = context.GetViewParameters()) {
        GR_Point2d const now = Unzoomed(context, p);
        // The conversion goes through the view's present position, so each move yields only the
        // pan still missing. With the press at x 0.10 and the pointer now at 0.15, the view moves
        // by 0.05; the pointer then maps to 0.10 again, and an unmoved pointer adds nothing.
        view->MoveViewPosition(now.x - m_press.x, now.y - m_press.y);
        ValidateCurrentView(context);
    }
    m_lastPoint = p;
    m_lastFlags = flags;
    RepaintCurrentView(context);
}

void SP_CanvasGrabberTool::OnLButtonUp(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&)
{
    m_cursor = kOpenHandCursor;
    m_pressed = false;
}

bool SP_CanvasGrabberTool::OnKeyDown(SP_ToolContext& context, PL_Keyboard::Key key, bool)
{
    // The signs follow the drag: the left arrow gives dx +0.25, the same pan as dragging by +0.25
    // in x. Other keys leave both at zero, yet are still reported as handled.
    double dx = 0.0;
    double dy = 0.0;
    if (key.upArrowKey())
        dy = -kArrowPan;
    else if (key.downArrowKey())
        dy = kArrowPan;
    else if (key.leftArrowKey())
        dx = kArrowPan;
    else if (key.rightArrowKey())
        dx = -kArrowPan;
    if (VL_View* view = context.GetViewParameters())
        view->MoveViewPosition(dx, dy);
    ValidateCurrentView(context);
    return true;
}

void SP_CanvasGrabberTool::ResetTool(SP_ToolContext& context)
{
    // The pan was already applied during the moves, so ending the drag only resets the cursor and
    // the pressed flag.
    OnLButtonUp(context, m_lastFlags, m_lastPoint);
}
