/*
 * Tells clicks from drags and zooms the view at the release. A press opens the canvas overlay and
 * creates a recorder, moves past the tolerance draw the rubber band through it, and the release
 * closes the overlay and picks the zoom. An Option press runs the release code at once. The
 * pressed flag makes sure that one press zooms at most once.
 */
#include "DT_CanvasZoomTool.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "DT_CanvasView.h"
#include "DT_RectRecorder.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "UT_Rect.h"
#include "VL_View.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Moves within this many pixels of the press on both axes do not start a drag.
constexpr int kDragTolerance = 9;
// A release this close to the press on both axes is a click.
constexpr int kClickTolerance = 3;

// Orders the corners, so a drag in any direction gives left <= right and top <= bottom.
UT_Rect Normalized(UT_Point const& a, UT_Point const& b)
{
    return UT_Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

DT_CanvasZoomTool::DT_CanvasZoomTool(DT_ToolContext& context) : DT_CanvasTool(context) {}

DT_CanvasZoomTool::~DT_CanvasZoomTool() = default;

void DT_CanvasZoomTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float)
{
    m_pressed = true;
    m_pressPoint = point;
    m_dragged = false;
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->BeginOverlay();
    m_recorder.reset();
    // There is no recorder and no drag yet, so the release code falls through to the zoom out.
    if (flags.IsAlternatePressed()) {
        // Zooms out here; the real release then finds nothing to do.
        OnLButtonUp(flags, point);
        m_pressed = false;
        return;
    }
    m_recorder = std::make_unique<DT_RectRecorder>();
    m_recorder->OnLButtonDown(point);
}

void DT_CanvasZoomTool::OnMouseMove(PL_Keyboard::Flags, UT_Point const* points, float const*, unsigned count)
{
    if (count == 0)
        return;
    const UT_Point point = points[count - 1];
    // The tolerance counts only until it is first passed: 9 pixels do nothing, 10 start the drag,
    // and from then on the band follows the pointer even back near the press.
    if (!m_dragged) {
        if (std::abs(point.x - m_pressPoint.x) <= kDragTolerance &&
            std::abs(point.y - m_pressPoint.y) <= kDragTolerance)
            return;
        m_dragged = true;
    }
    // After an Option press, or without any press, there is no band to draw.
    if (!m_pressed || !m_recorder)
        return;
    const UT_Rect band = Normalized(m_pressPoint, point);
    m_recorder->SetRectPath(UT_Point(band.left, band.top), UT_Point(band.right, band.bottom));
    DrawRubberBand();
}

void DT_CanvasZoomTool::DrawRubberBand()
{
    // The caller has checked that the recorder exists.
    DT_CanvasView* drawingView = GetCurrentToolContext().GetManager().GetDrawingView();
    CGraphicOps* ops = GetCurrentGrOps();
    DT_OverlayWindow* overlay = drawingView ? drawingView->CreateTemporaryOverlayWindow() : nullptr;
    if (overlay && ops)
        m_recorder->Draw(*ops, *overlay);
}

void DT_CanvasZoomTool::OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point)
{
    // Taken out first, so the member is empty whichever way the function returns.
    std::unique_ptr<DT_RectRecorder> recorder = std::move(m_recorder);
    if (!m_pressed)
        return;
    DT_ToolContext& context = GetCurrentToolContext();
    if (CCanvas* canvas = context.GetCanvas())
        canvas->EndOverlay();
    m_pressed = false;
    VL_View* view = GetView();
    CGraphicOps* ops = GetCurrentGrOps();
    if (!view || !ops)
        return;
    // Pressing at (100,100), dragging to (150,150) and releasing at (102,101) is a click. A
    // release at (105,100) that never passed the drag tolerance is no click here, but still zooms
    // one level because no drag began.
    const bool click = std::abs(m_pressPoint.x - point.x) <= kClickTolerance &&
                       std::abs(m_pressPoint.y - point.y) <= kClickTolerance;
    if (!click && m_dragged && recorder) {
        view->ZoomToRect(ops, Normalized(m_pressPoint, point));
    } else if (flags.IsAlternatePressed()) {
        view->ZoomOutWithFixedPoint(ops, point, context.GetCurrentFrame());
    } else {
        view->ZoomInWithFixedPoint(ops, point, context.GetCurrentFrame());
    }
    InvalidateCanvas();
}

void DT_CanvasZoomTool::OnLButtonDblClk(PL_Keyboard::Flags flags, UT_Point const& point)
{
    // Acts as a full press and release, so the button's real release finds nothing pressed. With
    // Option the press has already zoomed, and the second call returns early.
    OnLButtonDown(flags, point, 0.0f);
    OnLButtonUp(flags, point);
}

RM_CursorManager::Cursor DT_CanvasZoomTool::GetCursor(UT_Point const&)
{
    constexpr RM_CursorManager::Cursor kZoomOut = 43;
    constexpr RM_CursorManager::Cursor kZoomIn = 44;
    // The keyboard is asked only before a press; during one the recorder decides, so pressing
    // Option in mid-drag does not change the cursor.
    if (!m_pressed && PL_Keyboard::Flags(true).IsAlternatePressed())
        return kZoomOut;
    if (m_pressed && !m_recorder)
        return kZoomOut;
    return kZoomIn;
}
