/*
 * Ties one editor view to its window: it takes paint requests, edit, grid and view commands and
 * scroll positions, and passes each on to the tool manager, the grid control or the view geometry.
 * Nearly everything it works on is reached through the environment set with SetEnvironment, so
 * most methods check for null and do little or nothing before that. A paint makes the drawing
 * context current, refreshes the window scale and then calls Draw with the shared graphic ops.
 * View commands change the geometry first, then ask for a repaint and tell the listeners.
 */
#include "CCanvasView.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "CAnimationSetObj.h"
#include "CAutoLightTableControl.h"
#include "CCanvas.h"
#include "CCanvasListener.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "CGridControl.h"
#include "COnionSkinControl.h"
#include "CScrollDrawView.h"
#include "DT_DrawingToolManager.h"
#include "DT_OverlayWindow.h"
#include "GR_GraphicOpsCanvas.h"
#include "GR_Point2d.h"
#include "GUT_CmdUI.h"
#include "PR_Preferences.h"
#include "SetCurrentCGContext.h"
#include "UT_Coordinate.h"
#include "UT_Rect.h"
#include "VL_View.h"
#include "VL_ViewType.h"
#include "VS_Canvas.h"
#include "VS_Matrix.h"
#include "XRVEditorEnvironment.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
// A starting capacity for the point and pressure queues, reserved together in the constructor; it
// is not a limit.
constexpr std::size_t kQueueReserve = 50;
// Degrees turned by each rotate command; twelve steps make a full turn.
constexpr double kRotationStep = 30.0;
} // namespace

// Registers for scene changes and for the current cell, but not for the colour editor, which waits
// for OnInitialUpdate. The project may be null; if given, it must outlive the view, since the
// destructor unregisters through it.
CCanvasView::CCanvasView(CAnimationSetObj* project, bool useSceneBackground, char const* name)
    : m_project(project), m_canvas(std::make_unique<CCanvas>()),
      m_grOps(std::make_unique<CGraphicOps>(CGraphicOps::DefaultRenderer())),
      m_useSceneBackground(useSceneBackground)
{
    setObjectName(QString::fromUtf8(name));
    m_points.reserve(kQueueReserve);
    m_pressures.reserve(kQueueReserve);
    if (m_project && m_project->GetDopeSheetNotifProxy())
        m_project->GetDopeSheetNotifProxy()->AddObserver(this);
    AS_GlobalCellIteratorObservable.AddObserver(this);
}

CCanvasView::~CCanvasView()
{
    // The drawing tools must not work in a view that is gone.
    if (m_environment && m_environment->m_drawingToolManager &&
        m_environment->m_drawingToolManager->GetDrawingView() == this)
        m_environment->m_drawingToolManager->SetDrawingView(nullptr);
    // Runs even if OnInitialUpdate never came or OnDisconnect has already removed the view, so
    // removing an absent observer has to stay harmless.
    CM_GlobalColorEditorObservable::Instance().RemoveObserver(this);
    DeleteOverlayWindow();
    m_grOps->SetVisualCanvas(nullptr);
    if (m_project && m_project->GetDopeSheetNotifProxy())
        m_project->GetDopeSheetNotifProxy()->RemoveObserver(this);
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
}

// Keeps the bare pointer. The destructor reads the environment again, so it must still be readable
// then, or be cleared here with null beforehand. The graphic ops get the matching geometry, or
// null, in the same call so the two never disagree.
void CCanvasView::SetEnvironment(XRVEditorEnvironment* environment)
{
    m_environment = environment;
    m_grOps->SetCurrentView(environment ? environment->m_viewGeometry : nullptr);
}

// Attaches palettes on first need rather than in the constructor, as there may be no current scene
// yet; without one, the next call tries again. The scene is the one the global cell iterator
// points at, not one asked of m_project. Once palettes are attached, this method leaves them
// alone.
CGraphicOps* CCanvasView::GetGrOps()
{
    if (!m_grOps->GetPalettes()) {
        if (CDopeSheetObj* scene = AS_GlobalCellIteratorObservable.GetDopeSheet())
            m_grOps->AttachPalettes(scene->GetPalList(), scene->GetDopeSheetId());
    }
    return m_grOps.get();
}

VL_View* CCanvasView::GetViewParameters()
{
    return m_environment ? m_environment->m_viewGeometry : nullptr;
}

VL_View const* CCanvasView::GetViewParameters() const
{
    return m_environment ? m_environment->m_viewGeometry : nullptr;
}

QWidget* CCanvasView::GetWidget() const
{
    return m_environment && m_environment->m_editorWindow ? m_environment->m_editorWindow->GetWidget()
                                                          : nullptr;
}

PL_Window CCanvasView::GetWindow()
{
    return PL_Window(GetWidget());
}

VS_Canvas* CCanvasView::GetVisualCanvas() const
{
    return m_environment && m_environment->m_editorWindow ? m_environment->m_editorWindow->GetVisualCanvas()
                                                          : nullptr;
}

VS_Canvas* CCanvasView::GetPickingCanvas() const
{
    return m_environment && m_environment->m_editorWindow
               ? m_environment->m_editorWindow->GetVisualPickingCanvas()
               : nullptr;
}

// Not the same object as GetPickingCanvas returns: that is the window's VS_Canvas for picking,
// this is the window's picking pass. It is reached by reference through the window, so the pointer
// must not be kept longer than the window.
GR_PickingCanvas* CCanvasView::GetVisualPickingCanvas()
{
    return m_environment && m_environment->m_editorWindow ? &m_environment->m_editorWindow->GetPickingPass()
                                                          : nullptr;
}

void CCanvasView::SetupVisualCanvas()
{
    if (VS_Canvas* canvas = GetVisualCanvas()) {
        canvas->SetDepthMode(false, true);
        canvas->GetBuilder().SetModelMatrix(VS_Matrix());
    }
}

// Until this runs there is no grid control: grid commands do nothing and their menu items are
// disabled. A second call replaces the control, and with it any grid settings it held.
void CCanvasView::InitGridControl()
{
    m_gridControl = std::make_unique<CGridControl>();
    m_gridControl->SetWorldSize(static_cast<int>(UT_COORDINATE_WORLD_SIZE));
}

void CCanvasView::InitOnionSkinControl()
{
    m_onionSkinControl = std::make_unique<COnionSkinControl>();
}

void CCanvasView::InitAutoLightTableControl()
{
    m_autoLightTableControl = std::make_unique<CAutoLightTableControl>();
}

// The overlay is cleared along with the request for a new picture, since what it shows was drawn
// over the old one. Without a window only the overlay is cleared.
void CCanvasView::InvalidateCanvas()
{
    if (m_overlay)
        m_overlay->Clear();
    if (m_environment && m_environment->m_editorWindow)
        m_environment->m_editorWindow->Update();
}

// Draws nothing, despite its name; InvalidateCanvas is the call that asks for a new picture.
void CCanvasView::Repaint()
{
    // Setting and restoring an override cursor makes the toolkit show the
    // widget's own cursor again.
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    QApplication::restoreOverrideCursor();
}

// Listeners are not owned and not checked for duplicates: one added twice is told twice, and
// RemoveListener takes out one entry per call. Removing an unknown listener does nothing.
void CCanvasView::AddListener(CCanvasListener* listener)
{
    m_listeners.push_back(listener);
}

void CCanvasView::RemoveListener(CCanvasListener* listener)
{
    auto const found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

// Looping over a copy lets a listener change the member list from its callback without upsetting
// the loop. One added during the round is first told at the next change.
void CCanvasView::NotifyListenersOfZoomChanged()
{
    // A listener may go while it is told.
    std::vector<CCanvasListener*> const listeners = m_listeners;
    for (CCanvasListener* listener : listeners)
        listener->OnZoomChanged();
}

// There is a single overlay, shared with CreateTemporaryOverlayWindow; whichever is called first
// builds it, and each sets its own flag. Returns null while the view has no widget, and then sets
// no flag.
DT_OverlayWindow* CCanvasView::CreateOverlayWindow()
{
    if (!m_overlay && GetWidget())
        m_overlay = std::make_unique<DT_OverlayWindow>(GetWidget());
    if (m_overlay)
        m_overlayHeld = true;
    return m_overlay.get();
}

DT_OverlayWindow* CCanvasView::CreateTemporaryOverlayWindow()
{
    if (!m_overlay && GetWidget())
        m_overlay = std::make_unique<DT_OverlayWindow>(GetWidget());
    if (m_overlay)
        m_temporaryOverlay = true;
    return m_overlay.get();
}

// Deletes the overlay only if no temporary use was recorded. For example, after
// CreateOverlayWindow and CreateTemporaryOverlayWindow it survives this call, and goes with
// DeleteOverlayWindow, which clears both flags.
void CCanvasView::ReleaseOverlayWindow()
{
    m_overlayHeld = false;
    if (!m_temporaryOverlay)
        m_overlay.reset();
}

void CCanvasView::DeleteOverlayWindow()
{
    m_overlay.reset();
    m_overlayHeld = false;
    m_temporaryOverlay = false;
}

void CCanvasView::OnInitialUpdate()
{
    // Removing before adding keeps the view registered once, however often this is called;
    // otherwise each colour change could reach it several times.
    CM_GlobalColorEditorObservable::Instance().RemoveObserver(this);
    CM_GlobalColorEditorObservable::Instance().AddObserver(this);
    UpdateCanvasBackgroundColor();
}

// Lets go of what depends on the window while the view itself lives on. The scene and current cell
// observers stay registered until the destructor; OnInitialUpdate registers for the colour editor
// again.
void CCanvasView::OnDisconnect()
{
    DeleteOverlayWindow();
    m_grOps->SetVisualCanvas(nullptr);
    CM_GlobalColorEditorObservable::Instance().RemoveObserver(this);
}

void CCanvasView::OnUpdateColorEditor(CM_ColorUpdateData const&)
{
    InvalidateCanvas();
}

void CCanvasView::UpdateCanvasBackgroundColor()
{
    VS_Canvas* canvas = GetVisualCanvas();
    VL_View const* view = GetViewParameters();
    if (!canvas || !view)
        return;
    // Starts from the view's own colour. The scene's colour can replace it only in camera and
    // drawing views, each governed by its own preference; other view types keep this one.
    VS_RGBA colour(view->GetBackgroundColor());
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (m_useSceneBackground && scene) {
        PR_Preferences const& prefs = PR_Preferences::GetInstance();
        int const type = view->GetViewType();
        if ((type == VL_ViewType::CameraView && !prefs.m_useSceneBGColorInSV) ||
            (type == VL_ViewType::DrawingView && !prefs.m_useSceneBGColor))
            colour = scene->GetBackgroundColor();
    }
    canvas->SetBackground(colour);
}

// Brings the canvas viewport, the graphic ops and the view's aspect ratio in step with the widget.
// HandlePaintEvent calls it on every paint that gets a context, so listeners are told even when
// the size has not changed.
void CCanvasView::SetWindowScale()
{
    QWidget* widget = GetWidget();
    // An empty widget would give a viewport without area and a division by zero in the aspect
    // ratio below.
    if (!widget || widget->width() == 0 || widget->height() == 0)
        return;
    QRect const geometry = widget->geometry();
    // The viewport starts at 0, 0, while the window coordinates below keep the widget's position
    // in its parent. A 640 by 480 widget at 10, 20 gives window coordinates 10, 20, 650, 500 and
    // an aspect ratio of about 1.33.
    m_canvas->SetViewport(0, 0, static_cast<unsigned>(geometry.width()),
                          static_cast<unsigned>(geometry.height()));
    m_grOps->SetWindowCoord(geometry.x(), geometry.y(), geometry.x() + geometry.width(),
                            geometry.y() + geometry.height());
    if (VL_View* view = GetViewParameters()) {
        view->SetAspectRatio(double(geometry.width()) / double(geometry.height()));
        view->SetTargetAspectRatio(GetTargetAspectRatio());
    }
    NotifyListenersOfZoomChanged();
}

void CCanvasView::HandlePaintEvent()
{
    // The count must be read before the scope is built: a rise is the only sign used here that the
    // context became current. If it did not rise, nothing is drawn and the view is not marked
    // ready.
    int const before = SetCurrentCGContext::s_success;
    SetCurrentCGContext scope(GetWidget());
    if (SetCurrentCGContext::s_success <= before)
        return;
    SetWindowScale();
    // A brush stroke's newest piece is drawn over the picture as the pointer
    // moves: drawing every stroke again on each move would cost more than a
    // frame in a full drawing.
    if (!m_canvas->TakePictureWhole())
        OnDraw();
    m_ready = true;
}

void CCanvasView::OnDraw()
{
    CGraphicOps& ops = *GetGrOps();
    // Ties the graphic ops to this view's canvas for the length of the scope, so Draw has to run
    // before the method returns.
    GR_GraphicOpsCanvas binding(ops, m_canvas->GetCanvas());
    m_canvas->InvalidateBuffers();
    Draw(ops);
}

// Forwarded edit commands.

#define XRV_FORWARD_EDIT(command, update)                                                                    \
    void CCanvasView::command()                                                                              \
    {                                                                                                        \
        if (DT_ToolManager* manager = GetToolManager())                                                      \
            manager->command();                                                                              \
    }                                                                                                        \
    void CCanvasView::update(GUT_CmdUI* cmd)                                                                 \
    {                                                                                                        \
        if (DT_ToolManager* manager = GetToolManager())                                                      \
            manager->update(cmd);                                                                            \
        else if (cmd)                                                                                        \
            cmd->SetEnabled(false);                                                                          \
    }

// Each line defines a command and its menu update. Without a tool manager the command does nothing
// and the menu item is disabled.
XRV_FORWARD_EDIT(cut, updateCut)
XRV_FORWARD_EDIT(copy, updateCopy)
XRV_FORWARD_EDIT(paste, updatePaste)
XRV_FORWARD_EDIT(OnEditPasteSpecial, OnUpdateEditPasteSpecial)
XRV_FORWARD_EDIT(OnClear, OnUpdateClear)
XRV_FORWARD_EDIT(selectAll, updateSelectAll)
XRV_FORWARD_EDIT(deselect, updateDeselect)

#undef XRV_FORWARD_EDIT

// Del and Edit > Delete remove the selection as Backspace does.
void CCanvasView::OnDelete()
{
    OnClear();
}

void CCanvasView::OnUpdateDelete(GUT_CmdUI* cmd)
{
    OnUpdateClear(cmd);
}

// Grid commands; the menu variants of show/hide and overlay differ only in
// their updates.

#define XRV_FORWARD_GRID(command, target, update, targetUpdate)                                              \
    void CCanvasView::command()                                                                              \
    {                                                                                                        \
        if (m_gridControl)                                                                                   \
            m_gridControl->target();                                                                         \
    }                                                                                                        \
    void CCanvasView::update(GUT_CmdUI* cmd)                                                                 \
    {                                                                                                        \
        if (!cmd)                                                                                            \
            return;                                                                                          \
        if (m_gridControl)                                                                                   \
            m_gridControl->targetUpdate(cmd);                                                                \
        else                                                                                                 \
            cmd->SetEnabled(false);                                                                          \
    }

// The second and fourth arguments name the grid control's methods. OnOverlayGridMenu, for example,
// runs the control's OnOverlayGrid, but takes its menu state from OnUpdateOverlayGridMenu.
XRV_FORWARD_GRID(OnShowHideGrid, OnShowHideGrid, OnUpdateShowHideGrid, OnUpdateShowHideGrid)
XRV_FORWARD_GRID(OnShowHideGridMenu, OnShowHideGrid, OnUpdateShowHideGridMenu, OnUpdateShowHideGridMenu)
XRV_FORWARD_GRID(OnNormalGrid, OnNormalGrid, OnUpdateNormalGrid, OnUpdateNormalGrid)
XRV_FORWARD_GRID(On12FieldGrid, On12FieldGrid, OnUpdate12FieldGrid, OnUpdate12FieldGrid)
XRV_FORWARD_GRID(On16FieldGrid, On16FieldGrid, OnUpdate16FieldGrid, OnUpdate16FieldGrid)
XRV_FORWARD_GRID(OnOverlayGrid, OnOverlayGrid, OnUpdateOverlayGrid, OnUpdateOverlayGrid)
XRV_FORWARD_GRID(OnOverlayGridMenu, OnOverlayGrid, OnUpdateOverlayGridMenu, OnUpdateOverlayGridMenu)
XRV_FORWARD_GRID(OnTVSafety, OnTVSafety, OnUpdateTVSafety, OnUpdateTVSafety)
XRV_FORWARD_GRID(OnRatioField, OnRatioField, OnUpdateRatioField, OnUpdateRatioField)

#undef XRV_FORWARD_GRID

// View commands.

void CCanvasView::AfterViewCommand()
{
    // Every view command ends here, after the geometry has changed, so that the listeners read the
    // new values. They are told directly instead of waiting for the paint to do it.
    InvalidateCanvas();
    NotifyListenersOfZoomChanged();
}

bool CCanvasView::Rotatable() const
{
    // Decides by the window's name identifier. In other windows the two rotate commands return
    // without a refresh, while resetting the rotation works everywhere.
    return m_environment && (m_environment->IsNamed("IDS_WINDOWNAME_DRAWINGVIEW") ||
                             m_environment->IsNamed("IDS_WINDOWNAME_CAMERAVIEW"));
}

void CCanvasView::OnCanvasZoomIn()
{
    if (VL_View* view = GetViewParameters())
        view->ZoomIn();
    AfterViewCommand();
}

void CCanvasView::OnCanvasZoomOut()
{
    if (VL_View* view = GetViewParameters())
        view->ZoomOut();
    AfterViewCommand();
}

void CCanvasView::OnResetCanvasZoom()
{
    if (VL_View* view = GetViewParameters())
        view->ResetZoom();
    AfterViewCommand();
}

void CCanvasView::OnCanvasRotateClockwise()
{
    VL_View* view = GetViewParameters();
    if (!view || !Rotatable())
        return;
    // Clockwise is the negative direction: from 0 the first step asks for -30. The angle is not
    // wrapped here.
    view->SetRotation(view->GetRotation() - kRotationStep);
    AfterViewCommand();
}

void CCanvasView::OnCanvasRotateCounterClockwise()
{
    VL_View* view = GetViewParameters();
    if (!view || !Rotatable())
        return;
    view->SetRotation(view->GetRotation() + kRotationStep);
    AfterViewCommand();
}

void CCanvasView::OnResetCanvasRotation()
{
    if (VL_View* view = GetViewParameters())
        view->SetRotation(0.0);
    AfterViewCommand();
}

void CCanvasView::OnResetCanvasCenter()
{
    if (VL_View* view = GetViewParameters())
        view->SetViewOffset(0.0, 0.0);
    AfterViewCommand();
}

// Resets position, zoom and rotation together, with one refresh at the end rather than one for
// each.
void CCanvasView::OnResetCanvasTransform()
{
    if (VL_View* view = GetViewParameters()) {
        view->ResetViewPosition();
        view->ResetZoom();
        view->SetRotation(0.0);
    }
    AfterViewCommand();
}

void CCanvasView::OnSceneSwitchviews()
{
    if (VL_View* view = GetViewParameters())
        view->SwitchViews();
    AfterViewCommand();
}

void CCanvasView::OnCenterOnMouse()
{
    VL_View* view = GetViewParameters();
    PL_Window window = GetWindow();
    if (!view || !window.GetQWidget())
        return;
    UT_Point const mouse = window.GetMouseLocation();
    UT_Rect client;
    window.GetClientRect(client);
    // The command can come while the pointer is outside the view, where there is no point to
    // centre on.
    if (!client.PtInRect(mouse))
        return;
    CGraphicOps& ops = *GetGrOps();
    // The conversion below uses the transform held by the graphic ops, which are shared by all
    // drawing in this view, so they are first loaded with the current geometry.
    view->SetupGraphicOps(ops, 0);
    GR_Point2d unzoomed;
    ops.DeviceToUnzoomedNormalizedDevice(GR_Point2d(mouse.x, mouse.y), unzoomed);
    // The offset is the negated point: a pointer at 0.3, -0.2 gives an offset of -0.3, 0.2.
    view->SetViewOffset(-unzoomed.x, -unzoomed.y);
    // Loads the new offset, so that the graphic ops do not keep the old transform until the next
    // draw.
    view->SetupGraphicOps(ops, 0);
    AfterViewCommand();
}

namespace {

void RotateByDegrees(double& x, double& y, double degrees)
{
    double const radians = degrees * 3.141592653589793 / 180.0;
    double const c = std::cos(radians);
    double const s = std::sin(radians);
    // Both results are worked out before x and y are overwritten, since each needs both old
    // values. A positive angle turns the x axis towards the y axis: 1, 0 by 90 degrees becomes 0,
    // 1.
    double const rx = x * c - y * s;
    double const ry = x * s + y * c;
    x = rx;
    y = ry;
}

} // namespace

// Gives the longer side of the window the span divided by the zoom, and scales the other by the
// window's proportions. With a span of 2000, a zoom of 2 and a 640 by 480 window, the width is
// 1000 and the height 750. Both stay 0 without a view or while the window coordinates are empty.
void CCanvasView::CanvasDimensionOf(double span, int& width, int& height) const
{
    width = height = 0;
    VL_View const* view = GetViewParameters();
    if (!view)
        return;
    float const d = static_cast<float>(span / view->GetCurrentZoomFactor());
    // The cast is needed because GetGrOps is not const: it may attach palettes on the way.
    UT_Rect const& window = const_cast<CCanvasView*>(this)->GetGrOps()->GetWindowCoord();
    int const w = window.Width();
    int const h = window.Height();
    if (w <= 0 || h <= 0)
        return;
    if (w <= h) {
        height = static_cast<int>(d);
        width = static_cast<int>(d * w / h);
    } else {
        width = static_cast<int>(d);
        height = static_cast<int>(d * h / w);
    }
}

// Turns the view offset into a scroll position by scaling it to world units, rotating it with the
// view and flipping x. Unrotated, an offset of 0.5, 0.25 with a world of 1000 gives x -500 and y
// 250. Fractions are cut towards zero.
void CCanvasView::CanvasPositionOf(double world, int& x, int& y) const
{
    x = y = 0;
    VL_View const* view = GetViewParameters();
    if (!view)
        return;
    GR_Point2d const offset = view->GetViewOffset();
    double px = offset.x * world;
    double py = offset.y * world;
    RotateByDegrees(px, py, view->GetRotation());
    x = static_cast<int>(-px);
    y = static_cast<int>(py);
}

void CCanvasView::SetCanvasPositionOf(double world, int x, int y)
{
    VL_View* view = GetViewParameters();
    if (!view)
        return;
    double px = -x;
    double py = y;
    RotateByDegrees(px, py, -view->GetRotation());
    view->SetViewOffset(px / world, py / world);
}

void CCanvasView::SetVerticalCanvasPosition(int y)
{
    int x = 0;
    int unused = 0;
    // The other coordinate is read and written back because in a rotated view each scroll
    // direction affects both parts of the offset.
    GetCanvasPosition(x, unused);
    SetCanvasPosition(x, y);
}

void CCanvasView::SetHorizontalCanvasPosition(int x)
{
    int unused = 0;
    int y = 0;
    GetCanvasPosition(unused, y);
    SetCanvasPosition(x, y);
}

int CCanvasView::GetHorizontalUnitIncrement() const
{
    VL_View const* view = GetViewParameters();
    // The scroll step shrinks as the zoom grows: 200 at a zoom of 1, 50 at 4. Above 200 the
    // division would be cut to 0 and scrolling would stand still, hence the minimum of 1.
    return view ? std::max(1, static_cast<int>((1.0 / view->GetCurrentZoomFactor()) * 200.0)) : 1;
}

int CCanvasView::GetVerticalUnitIncrement() const
{
    return GetHorizontalUnitIncrement();
}
