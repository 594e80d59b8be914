/*
 * Shows and edits one drawing on a flat canvas. OnInitialUpdate hands the canvas to the controls
 * and fills it once with the ordered objects that Draw then paints; OnDisconnect takes the canvas
 * back from the controls. Input goes to the drawing tool manager of the environment, which is
 * looked up at each use and may be null. The last mouse position is kept so that key releases and
 * zoom commands can refresh the coordinates in the status bar.
 */
#include "CDrawingView.h"

#include "AS_DopeSheetUpdateData.h"
#include "CAutoLightTableControl.h"
#include "CCanvas.h"
#include "CCanvasObjAdapter.h"
#include "CCanvasObjFunctionAdapter.h"
#include "CGraphicOps.h"
#include "CGridControl.h"
#include "COnionSkinControl.h"
#include "DS_StaticLightTableControl.h"
#include "DT_DrawingToolManager.h"
#include "GR_Point2d.h"
#include "PR_Preferences.h"
#include "UT_Coordinate.h"
#include "UT_FormatMessage.h"
#include "VL_DrawingView.h"
#include "VS_Canvas.h"
#include "XRVApplicationLink.h"
#include "XRVEditorEnvironment.h"
#include "XRV_CanvasPopupMenus.h"
#include "XRV_SceneBackgroundCommand.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace {
// Where a drawing tool redrawing its layer live starts again: the light
// table overlay, the grid overlay and the tool feedback.
constexpr int kDrawingOverlayStart = 6;
constexpr double kStatusRounding = 0.0009765625;

} // namespace

CDrawingView::CDrawingView(CAnimationSetObj* project, char const* name)
    : ZQV_BaseDrawingView(project, true, name),
      m_staticLightTable(std::make_unique<DS_StaticLightTableControl>())
{
    GetGrOps()->SetRenderMode(true);
    GetGrOps()->m_drawKind = CGraphicOps::kElementDrawKind;
    InitGridControl();
    InitOnionSkinControl();
    InitAutoLightTableControl();
    std::map<std::string, QMenu*> menus = XRV_LoadCanvasPopupMenus();
    // operator[] adds a null entry when there is no such menu, so m_contextMenu may be null;
    // contextMenuEvent checks for that.
    m_contextMenu = menus["drawing"];
    // The map holds plain pointers, so the menus the view doesn't keep must be freed here or they
    // would leak. Deleting a null entry does nothing.
    for (auto const& [menuName, menu] : menus) {
        if (menu != m_contextMenu)
            delete menu;
    }
}

CDrawingView::~CDrawingView()
{
    delete m_contextMenu;
    m_staticLightTable.reset();
}

DT_DrawingToolManager* CDrawingView::DrawingTools() const
{
    return GetEnvironment() ? GetEnvironment()->m_drawingToolManager.get() : nullptr;
}

DT_ToolManager* CDrawingView::GetToolManager()
{
    return DrawingTools();
}

double CDrawingView::GetTargetAspectRatio() const
{
    return GetGridControl() ? GetGridControl()->GetAspectRatio() : 1.0;
}

void CDrawingView::OnInitialUpdate()
{
    CCanvasView::OnInitialUpdate();
    CCanvas* canvas = GetCanvas();
    if (GetAutoLightTableControl())
        GetAutoLightTableControl()->SetCanvas(canvas);
    if (GetOnionSkinControl())
        GetOnionSkinControl()->SetCanvas(canvas);
    if (GetGridControl())
        GetGridControl()->SetCanvas(canvas);
    m_staticLightTable->SetCanvas(canvas);
    SetupVisualCanvas();
    // Should this run again after OnDisconnect, the flag is still set, so the canvas pointers are
    // renewed without the objects being added twice.
    if (!m_attached) {
        AttachCanvasObj();
        m_attached = true;
    }
}

void CDrawingView::OnDisconnect()
{
    // The controls let go of the canvas before the base class disconnects, in the reverse order of
    // OnInitialUpdate.
    m_staticLightTable->SetCanvas(nullptr);
    if (GetGridControl())
        GetGridControl()->SetCanvas(nullptr);
    if (GetOnionSkinControl())
        GetOnionSkinControl()->SetCanvas(nullptr);
    if (GetAutoLightTableControl())
        GetAutoLightTableControl()->SetCanvas(nullptr);
    CCanvasView::OnDisconnect();
}

void CDrawingView::AttachCanvasObj()
{
    CCanvas* canvas = GetCanvas();
    CGridControl* grid = GetGridControl();
    DT_DrawingToolManager* tools = DrawingTools();
    // The order of these calls fixes the index of each object on an empty canvas: 0 grid underlay,
    // 1 static light table underlay, 2 automatic light table, 3 onion skin, 4 current cell, 5 the
    // empty place, 6 static light table overlay, 7 grid overlay, 8 tools. Adding or removing one
    // before index 6 means changing kDrawingOverlayStart as well.
    canvas->AddCanvasObj(new CCanvasObjFunctionAdapter<CGridControl>(grid, &CGridControl::DrawUnderlay));
    canvas->AddCanvasObj(new CCanvasObjFunctionAdapter<DS_StaticLightTableControl>(
        m_staticLightTable.get(), &DS_StaticLightTableControl::DrawUnderlay));
    canvas->AddCanvasObj(new CCanvasObjAdapter<CAutoLightTableControl>(GetAutoLightTableControl()));
    canvas->AddCanvasObj(new CCanvasObjAdapter<COnionSkinControl>(GetOnionSkinControl()));
    canvas->AddCanvasObj(CreateCellIteratorCanvasAdapter());
    // The outline of the current drawing: the drawing tools offer none, so
    // the place stays empty and the overlay start keeps its position.
    canvas->AddCanvasObj(nullptr);
    canvas->AddCanvasObj(new CCanvasObjFunctionAdapter<DS_StaticLightTableControl>(
        m_staticLightTable.get(), &DS_StaticLightTableControl::DrawOverlay));
    canvas->AddCanvasObj(new CCanvasObjFunctionAdapter<CGridControl>(grid, &CGridControl::DrawOverlay));
    canvas->AddCanvasObj(new CCanvasObjAdapter<DT_DrawingToolManager>(tools));
    canvas->SetOverlayStartIndex(kDrawingOverlayStart);
}

void CDrawingView::Draw(CGraphicOps& ops)
{
    if (VS_Canvas* canvas = GetCanvas()->GetCanvas()) {
        canvas->GetBuilder().SetSmoothing(PR_Preferences::GetInstance().m_smoothDrawings);
        canvas->GetBuilder().SetTransparency(true);
    }
    if (VL_View* view = GetViewParameters())
        view->SetupGraphicOps(ops, 0);
    // Set after SetupGraphicOps, so that a model matrix left in the context by earlier drawing
    // doesn't displace this one.
    ops.SetModelMatrix(VS_Matrix());
    GetCanvas()->Draw(ops);
}

double CDrawingView::WorldSize() const
{
    // The cast gives null both without view parameters and for another kind of view; the fixed
    // world size is used then.
    auto const* drawing = dynamic_cast<VL_DrawingView const*>(GetViewParameters());
    return drawing ? drawing->GetWorldSize() : static_cast<int>(UT_COORDINATE_WORLD_SIZE);
}

void CDrawingView::GetWorldHorizontalMinMaxRange(int& min, int& max) const
{
    max = static_cast<int>(WorldSize());
    min = -max;
}

void CDrawingView::GetWorldVerticalMinMaxRange(int& min, int& max) const
{
    GetWorldHorizontalMinMaxRange(min, max);
}

void CDrawingView::GetCanvasDimension(int& width, int& height) const
{
    CanvasDimensionOf(WorldSize(), width, height);
}

void CDrawingView::GetCanvasPosition(int& x, int& y) const
{
    CanvasPositionOf(WorldSize(), x, y);
}

void CDrawingView::SetCanvasPosition(int x, int y)
{
    SetCanvasPositionOf(WorldSize(), x, y);
    InvalidateCanvas();
}

GR_Point2d CDrawingView::GetCenter() const
{
    VL_View const* view = GetViewParameters();
    return view ? view->GetViewOffset() : GR_Point2d();
}

void CDrawingView::UpdateStatusBar(UT_Point const& point)
{
    if (!IsReady())
        return;
    GR_Point2d world;
    GetGrOps()->DeviceToWorld(point, world);
    // The casts below cut towards zero, so a value just under a whole number, such as 2.99999 from
    // the conversion, would show as 2. Rounding first to steps of 1/1024 gives 3.
    world.Round(kStatusRounding);
    XRVApplicationLink::ShowStatusShortMessages(UT_FormatMessage(u"X = %d", static_cast<int>(world.x)),
                                                UT_FormatMessage(u"Y = %d", static_cast<int>(world.y)));
}

void CDrawingView::mouseMoveEvent(QMouseEvent* event)
{
    CCanvasView::mouseMoveEvent(event);
    // Kept in view coordinates, not world units, because zooming changes the world point under a
    // mouse that stands still.
    m_lastPoint = UT_Point(event->position().toPoint().x(), event->position().toPoint().y());
    UpdateStatusBar(m_lastPoint);
}

void CDrawingView::keyReleaseEvent(QKeyEvent* event)
{
    CCanvasView::keyReleaseEvent(event);
    UpdateStatusBar(m_lastPoint);
}

void CDrawingView::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event keeps Qt from passing it on to the parent widget, even when there is no
    // menu to show.
    event->accept();
    if (m_contextMenu)
        m_contextMenu->popup(event->globalPos());
}

void CDrawingView::OnResetCanvasZoom()
{
    CCanvasView::OnResetCanvasZoom();
    UpdateStatusBar(m_lastPoint);
}

void CDrawingView::OnCanvasZoomIn()
{
    CCanvasView::OnCanvasZoomIn();
    UpdateStatusBar(m_lastPoint);
}

void CDrawingView::OnCanvasZoomOut()
{
    CCanvasView::OnCanvasZoomOut();
    UpdateStatusBar(m_lastPoint);
}

void CDrawingView::OnCenterOnMouse()
{
    DT_DrawingToolManager* tools = DrawingTools();
    // Moving the view while a tool is at work would shift the drawing under it, so the command is
    // ignored until the tool is done. Without a tool manager the view may still be centred.
    if (tools && tools->ToolInUse())
        return;
    CCanvasView::OnCenterOnMouse();
}

void CDrawingView::OnShowSceneBGColor()
{
    XRV_ToggleSceneBackground(m_project, PR_Preferences::GetInstance().m_useSceneBGColor);
}

void CDrawingView::OnUpdateShowSceneBGColor(GUT_CmdUI* cmd)
{
    XRV_UpdateSceneBackground(cmd, PR_Preferences::GetInstance().m_useSceneBGColor);
}

void CDrawingView::OnUpdateDopeSheetObj(AS_DopeSheetUpdateData const& data)
{
    // Preference notices count whatever their kind, except the one sent before the current dope
    // sheet changes. Scene notices count only for changed properties or another current dope
    // sheet. The rest, such as a changed motion point, leave this view alone.
    bool const preferences = data.kind != AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged &&
                             data.subject == AS_DopeSheetUpdateData::ePreferencesSubject;
    bool const scene = data.subject == AS_DopeSheetUpdateData::eSceneSubject &&
                       (data.kind == AS_DopeSheetUpdateData::eDopeSheetPropertiesChanged ||
                        data.kind == AS_DopeSheetUpdateData::eCurrentDopeSheetChanged);
    if (!preferences && !scene)
        return;
    UpdateCanvasBackgroundColor();
    InvalidateCanvas();
}

void CDrawingView::OnUpdateCellIterator(AS_CellIteratorObserverData const&)
{
    InvalidateCanvas();
}
