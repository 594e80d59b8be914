/*
 * Draws the scene through the camera and finds the object under the mouse. AttachCanvasObj puts
 * the scene object on the canvas first, then callbacks into this view, which draw the grid, the
 * current drawing and the tools only in a valid drawing context and under the matrix of the
 * current level. Picking draws the same canvas objects into a separate image, which is reused
 * until its draw count or the visual canvas no longer matches. Notices from the dope sheet, the
 * cell iterator and the settings end in a repaint, apart from a few kinds that are filtered out.
 */
#include "CSceneView.h"

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_PegLevelBase.h"
#include "AS_VectorGraphicLevelObj.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CCanvas.h"
#include "CCanvasObjFunctionAdapter.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "CGridControl.h"
#include "COnionSkinControl.h"
#include "DT_DrawingToolManager.h"
#include "DT_ToolsSettings.h"
#include "GR_PickingCanvas.h"
#include "PR_Preferences.h"
#include "SPO_SettingsMgr.h"
#include "SPO_SettingsUpdateData.h"
#include "SP_PickableObject.h"
#include "SP_SceneCanvasAdapter.h"
#include "SP_ScenePlanningToolManager.h"
#include "VL_View.h"
#include "VL_ViewType.h"
#include "VS_Canvas.h"
#include "XRVEditorEnvironment.h"

#include <algorithm>
#include <cmath>

namespace {
// The side of the scene views' world: (4/3)^14 x 40.
double const kSceneZoomRange = std::pow(1.3333333333333333, 14.0);
// About 56.123 x 40 = 2244.93. Both constants are initialised in the order they stand here, so
// this one must follow kSceneZoomRange.
double const kSceneWorld = kSceneZoomRange * 40.0;
// The 24 neighbours of the 5 by 5 square, nearest first.
constexpr int kPickingOffsets[24][2] = {{0, -1},  {1, 0},  {0, 1},  {-1, 0},  {1, 1},  {-1, 1},
                                        {-1, -1}, {1, -1}, {2, 0},  {0, -2},  {-2, 0}, {0, 2},
                                        {2, 1},   {2, -1}, {-2, 1}, {-2, -1}, {1, -2}, {-1, -2},
                                        {1, 2},   {-1, 2}, {2, 2},  {2, -2},  {-2, 2}, {-2, -2}};

SP_PickableObject* AsScenePickable(GR_PickableObj* object)
{
    return dynamic_cast<SP_PickableObject*>(object);
}
} // namespace

CSceneView::CSceneView(CAnimationSetObj* project, SPO_SettingsMgr* settings, bool useSceneBackground,
                       char const* name)
    : ZQV_BaseDrawingView(project, useSceneBackground, name), m_settings(settings),
      m_pickingCanvas(std::make_unique<GR_PickingCanvas>())
{
    GetGrOps()->SetRenderMode(false);
    if (m_settings)
        m_settings->AddObserver(this);
}

CSceneView::~CSceneView()
{
    m_pickingCanvas.reset();
    if (m_settings)
        m_settings->RemoveObserver(this);
    delete m_currentDrawing;
    m_currentDrawing = nullptr;
}

DT_DrawingToolManager* CSceneView::DrawingTools() const
{
    return GetEnvironment() ? GetEnvironment()->m_drawingToolManager.get() : nullptr;
}

SP_ScenePlanningToolManager* CSceneView::ScenePlanningTools() const
{
    return GetEnvironment() ? GetEnvironment()->m_scenePlanningToolManager.get() : nullptr;
}

void CSceneView::GetDelegate(QObject** delegate)
{
    if (delegate)
        *delegate = ScenePlanningTools();
}

DT_ToolManager* CSceneView::GetToolManager()
{
    DT_DrawingToolManager* drawing = DrawingTools();
    VL_View const* view = GetViewParameters();
    // The drawing tools get the input only while they are current, have a tool chosen and this is
    // a camera view. Unlike IsValidDrawingContext, the test doesn't ask for a vector level.
    if (drawing && drawing->IsCurrentToolManager() && drawing->GetDrawingToolID() != DT_ToolEnum::kNone &&
        view && view->GetViewType() == VL_ViewType::CameraView)
        return drawing;
    SP_ScenePlanningToolManager* scenePlanning = ScenePlanningTools();
    // Asking for the tool manager has a side effect: the scene planning tools, shared through the
    // environment, are pointed at the view that asked last.
    if (scenePlanning)
        scenePlanning->SetCurrentView(this);
    return scenePlanning;
}

bool CSceneView::IsValidDrawingContext() const
{
    DT_DrawingToolManager* drawing = DrawingTools();
    VL_View const* view = GetViewParameters();
    return dynamic_cast<AS_VectorGraphicLevelObj*>(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr()) &&
           view && view->GetViewType() == VL_ViewType::CameraView && drawing &&
           drawing->IsCurrentToolManager() && drawing->GetDrawingToolID() != DT_ToolEnum::kNone;
}

double CSceneView::GetTargetAspectRatio() const
{
    VL_View const* view = GetViewParameters();
    AS_CameraLevelObj const* camera = view ? view->GetCamera() : nullptr;
    // No camera or a height of zero gives a square, which also avoids dividing by zero; 16 by 9
    // gives about 1.78.
    if (!camera || camera->GetHeight() == 0.0)
        return 1.0;
    return camera->GetWidth() / camera->GetHeight();
}

void CSceneView::AttachProjectPalettes(CGraphicOps& ops) const
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (m_project && scene)
        ops.AttachPalettes(m_project->GetCurrentPaletteList(), scene->GetDopeSheetId());
}

void CSceneView::OnInitialUpdate()
{
    if (GetOnionSkinControl())
        GetOnionSkinControl()->SetCanvas(GetCanvas());
    if (GetGridControl())
        GetGridControl()->SetCanvas(GetCanvas());
    CCanvasView::OnInitialUpdate();
    SetupVisualCanvas();
    AttachCanvasObj();
}

void CSceneView::OnDisconnect()
{
    CCanvasView::OnDisconnect();
    if (GetGridControl())
        GetGridControl()->SetCanvas(nullptr);
    if (GetOnionSkinControl())
        GetOnionSkinControl()->SetCanvas(nullptr);
}

void CSceneView::AttachCanvasObj()
{
    if (m_attached)
        return;
    m_attached = true;
    CCanvas* canvas = GetCanvas();
    using Callback = CCanvasObjFunctionAdapter<CSceneView>;
    m_sceneObject = new SP_SceneCanvasAdapter(ScenePlanningTools(), DrawingTools(), m_settings,
                                              GetViewParameters(), GetOnionSkinControl());
    canvas->AddCanvasObj(m_sceneObject);
    if (GetGridControl())
        canvas->AddCanvasObj(new Callback(this, &CSceneView::DrawGridUnderlay));
    if (GetOnionSkinControl())
        canvas->AddCanvasObj(new Callback(this, &CSceneView::DrawOnionSkin));
    // Unlike in the drawing view, the adapter isn't added to the canvas here. DrawCurrentDrawing
    // draws m_currentDrawing instead, once the matrix of the level is set, and the view deletes
    // it.
    delete m_currentDrawing;
    CreateCellIteratorCanvasAdapter();
    canvas->AddCanvasObj(new Callback(this, &CSceneView::DrawCurrentDrawing));
    canvas->AddCanvasObj(new Callback(this, &CSceneView::DrawToolManagerOverlay));
    if (GetGridControl())
        canvas->AddCanvasObj(new Callback(this, &CSceneView::DrawGridOverlay));
    canvas->AddCanvasObj(new Callback(this, &CSceneView::DrawToolManager));
    // Points at the last object, DrawToolManager. The count depends on the controls: on an empty
    // canvas, seven objects with grid and onion skin give 6, four without them give 3. An object
    // added after the tools would move the start off them.
    canvas->SetOverlayStartIndex(static_cast<int>(canvas->GetObjects().size()) - 1);
}

bool CSceneView::BeginDrawingCallback(CGraphicOps& ops) const
{
    // The stored flag and the present state must both agree. On false the matrix in ops stays
    // untouched and the callers draw nothing.
    if (!m_validDrawingContext || !IsValidDrawingContext())
        return false;
    // Each callback sets the matrix itself, since an overlay redraw can start at the tools without
    // the objects before them.
    ops.SetModelMatrix(m_sceneObject ? m_sceneObject->GetCurrentLevelMatrix() : VS_Matrix());
    return true;
}

void CSceneView::DrawGridUnderlay(CGraphicOps& ops)
{
    if (BeginDrawingCallback(ops) && GetGridControl())
        GetGridControl()->DrawUnderlay(ops);
}

void CSceneView::DrawOnionSkin(CGraphicOps&)
{
    // The scene object draws the onion skin of the camera view.
}

void CSceneView::DrawCurrentDrawing(CGraphicOps& ops)
{
    if (BeginDrawingCallback(ops) && m_currentDrawing)
        m_currentDrawing->Draw(ops);
}

void CSceneView::DrawToolManagerOverlay(CGraphicOps& ops)
{
    // The drawing tools draw no outline overlay of their own.
    BeginDrawingCallback(ops);
}

void CSceneView::DrawGridOverlay(CGraphicOps& ops)
{
    if (BeginDrawingCallback(ops) && GetGridControl())
        GetGridControl()->DrawOverlay(ops);
}

void CSceneView::DrawToolManager(CGraphicOps& ops)
{
    // DrawingTools() needs no null check here, because IsValidDrawingContext has already required
    // a drawing tool manager.
    if (BeginDrawingCallback(ops))
        DrawingTools()->Draw(ops);
}

void CSceneView::Draw(CGraphicOps& ops)
{
    // Copied at each draw, so a switch made in the tool settings reaches the scene object with the
    // next repaint.
    if (DT_DrawingToolManager* drawing = DrawingTools(); drawing && m_sceneObject)
        m_sceneObject->SetCurrentDrawingOnTop(drawing->GrabToolSettings().GetDrawOnTop());
    if (VS_Canvas* canvas = GetCanvas()->GetCanvas()) {
        canvas->GetBuilder().SetSmoothing(PR_Preferences::GetInstance().m_smoothDrawings);
        canvas->GetBuilder().SetTransparency(true);
    }
    AttachProjectPalettes(ops);
    int const drawKind = ops.m_drawKind;
    ops.m_drawKind = CGraphicOps::kElementDrawKind;
    SP_ScenePlanningToolManager* scenePlanning = ScenePlanningTools();
    if (scenePlanning && scenePlanning->GetCameraView())
        GetCanvas()->Draw(ops);
    ops.m_drawKind = drawKind;
}

bool CSceneView::PickingImageIsCurrent() const
{
    // The editor window's picking canvas is shared with the drawing tools'
    // passes: the image is ours only while nobody drew into it since.
    VS_Canvas const* picking = GetPickingCanvas();
    // If the image was finished at count 12 and another pass has since brought the canvas to 13,
    // the counts differ and BuildPickingCanvas draws the image anew.
    return m_pickingCanvas->IsValid(GetVisualCanvas()) && picking &&
           picking->GetDrawCount() == m_pickingImageDrawCount;
}

bool CSceneView::BuildPickingCanvas()
{
    if (PickingImageIsCurrent())
        return true;
    VS_Canvas* visual = GetVisualCanvas();
    VS_Canvas* picking = GetPickingCanvas();
    CGraphicOps& ops = *GetGrOps();
    if (!picking || !m_pickingCanvas->BeginDrawForPicking(picking, ops))
        return false;
    AttachProjectPalettes(ops);
    // Set before the objects draw, so that they draw for picking, and cleared below because the
    // same context serves ordinary drawing.
    ops.m_pickingMode = CGraphicOps::kScenePicking;
    GetCanvas()->DrawAllCanvasObj(ops, 0);
    // The image belongs to the picture the visual canvas shows.
    if (visual)
        picking->SetDrawCount(visual->GetDrawCount());
    m_pickingCanvas->EndDraw();
    // Read after SetDrawCount and EndDraw, so the stored number is the final one; an earlier
    // reading could make the new image look outdated at once.
    m_pickingImageDrawCount = picking->GetDrawCount();
    ops.m_pickingMode = CGraphicOps::kNoPicking;
    m_pickingCanvas->EndPicking();
    return true;
}

SP_PickableObject* CSceneView::PerformPicking(UT_Point const& point, bool extended)
{
    if (!BuildPickingCanvas() || !PickingImageIsCurrent())
        return nullptr;
    if (!m_pickingCanvas->BeginPicking(GetPickingCanvas(), *GetGrOps()))
        return nullptr;
    SP_PickableObject* candidate = AsScenePickable(m_pickingCanvas->PickAt(point.x, point.y, 0));
    if (extended) {
        // Nothing under the mouse counts as priority 0, so a neighbour needs more than 0 to be
        // picked.
        int best = candidate ? candidate->GetPickingPriority() : 0;
        for (auto const& offset : kPickingOffsets) {
            SP_PickableObject* found =
                AsScenePickable(m_pickingCanvas->PickAt(point.x + offset[0], point.y + offset[1], 0));
            // Only a strictly higher priority replaces the candidate, so among equals the centre
            // wins, then the earlier offset. With 2 at the centre, 3 at (1, 1) and 3 at (2, 0),
            // the object at (1, 1) is returned.
            if (found && found->GetPickingPriority() > best) {
                candidate = found;
                best = found->GetPickingPriority();
            }
        }
    }
    m_pickingCanvas->EndPicking();
    return candidate;
}

void CSceneView::GetWorldHorizontalMinMaxRange(int& min, int& max) const
{
    // The cast comes before the product: 2244 x 25 = 56100, so the range is -56100 to 56100.
    max = static_cast<int>(kSceneWorld) * 25;
    min = -max;
}

void CSceneView::GetWorldVerticalMinMaxRange(int& min, int& max) const
{
    GetWorldHorizontalMinMaxRange(min, max);
}

void CSceneView::GetCanvasDimension(int& width, int& height) const
{
    CanvasDimensionOf(kSceneZoomRange, width, height);
}

void CSceneView::GetCanvasPosition(int& x, int& y) const
{
    CanvasPositionOf(kSceneWorld, x, y);
}

void CSceneView::SetCanvasPosition(int x, int y)
{
    SetCanvasPositionOf(kSceneWorld, x, y);
}

void CSceneView::ValidatePosition()
{
    int x = 0;
    int y = 0;
    GetCanvasPosition(x, y);
    int width = 0;
    int height = 0;
    GetCanvasDimension(width, height);
    int hMin = 0;
    int hMax = 0;
    int vMin = 0;
    int vMax = 0;
    GetWorldHorizontalMinMaxRange(hMin, hMax);
    GetWorldVerticalMinMaxRange(vMin, vMax);
    // The upper limit leaves room for the canvas width: with hMax 56100 and width 800, x = 56000
    // becomes 55300. A canvas wider than the world pushes that limit below hMin, and the outer max
    // then settles on hMin.
    int const newX = std::max(hMin, std::min(x, hMax - width));
    int const newY = std::max(vMin, std::min(y, vMax - height));
    if (newX != x || newY != y)
        SetCanvasPosition(newX, newY);
}

void CSceneView::OnUpdateDopeSheetObj(AS_DopeSheetUpdateData const& data)
{
    if (data.kind == AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged)
        return;
    VL_View* view = GetViewParameters();
    switch (data.subject) {
    case AS_DopeSheetUpdateData::eScenePlanningSubject:
        if (data.kind == AS_DopeSheetUpdateData::eMotionPointChanged) {
            if (auto* peg = dynamic_cast<AS_PegLevelBase*>(data.level)) {
                // The motion path is marked dirty so that it doesn't go on with values from before
                // the point changed.
                if (C3DFunction* path = peg->GetPegMotionPath())
                    path->MakeDirty();
            }
        }
        break;
    case AS_DopeSheetUpdateData::ePreferencesSubject:
        UpdateCanvasBackgroundColor();
        break;
    case AS_DopeSheetUpdateData::eSceneSubject:
        // The current camera comes from the dope sheet, so the view drops its pointer before the
        // sheet goes. The notice after the deletion sets the camera of whichever dope sheet is
        // current then, or null.
        if (data.kind == AS_DopeSheetUpdateData::eDopeSheetAboutToBeDeleted) {
            if (view)
                view->SetCamera(nullptr);
        } else if (data.kind == AS_DopeSheetUpdateData::eDopeSheetDeleted ||
                   data.kind == AS_DopeSheetUpdateData::eCurrentDopeSheetChanged) {
            CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
            if (view)
                view->SetCamera(scene ? dynamic_cast<AS_CameraLevelObj*>(scene->GetCurrentCamera())
                                      : nullptr);
            UpdateCanvasBackgroundColor();
        } else if (data.kind == AS_DopeSheetUpdateData::eDopeSheetPropertiesChanged) {
            UpdateCanvasBackgroundColor();
        }
        break;
    default:
        break;
    }
    InvalidateCanvas();
}

void CSceneView::OnUpdateCellIterator(AS_CellIteratorObserverData const& data)
{
    if (data.kind >= 0 && data.kind <= 5)
        InvalidateCanvas();
}

void CSceneView::OnUpdateSPSettings(SPO_SettingsUpdateData const& data)
{
    // Changes to the playback range return without a repaint; any other setting may alter the
    // picture and repaints.
    if (data.code == SPO_SettingsUpdateData::kPlaybackStartFrame ||
        data.code == SPO_SettingsUpdateData::kPlaybackEndFrame ||
        data.code == SPO_SettingsUpdateData::kPlaybackFreeRange)
        return;
    InvalidateCanvas();
}

void CSceneView::OnCenterOnMouse()
{
    DT_DrawingToolManager* drawing = DrawingTools();
    // Centres only with a drawing tool manager present and idle; without one nothing happens,
    // unlike in the drawing view.
    if (drawing && !drawing->ToolInUse())
        CCanvasView::OnCenterOnMouse();
}
