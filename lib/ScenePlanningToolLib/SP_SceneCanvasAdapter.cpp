#include "SP_SceneCanvasAdapter.h"

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCompositor.h"
#include "AS_DopeSheetRenderData.h"
#include "AS_DopeSheetRenderer.h"
#include "AS_SPCompositionOrder.h"
#include "CCanvas.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DT_CanvasView.h"
#include "DT_DrawingToolManager.h"
#include "PR_Preferences.h"
#include "SPO_SettingsMgr.h"
#include "SP_Cube.h"
#include "SP_ScenePlanningToolManager.h"
#include "VL_View.h"
#include "VL_ViewType.h"

namespace {
AS_DopeSheetLevelObj* CameraLevel(VL_View const* view)
{
    return view->GetCamera();
}
} // namespace

SP_SceneCanvasAdapter::SP_SceneCanvasAdapter(SP_ScenePlanningToolManager* scenePlanning,
                                             DT_DrawingToolManager* drawing, SPO_SettingsMgr* settings,
                                             VL_View* view, COnionSkinControl* onionSkin)
    : m_scenePlanning(scenePlanning), m_drawing(drawing), m_settings(settings), m_view(view),
      m_onionSkin(onionSkin)
{
}

int SP_SceneCanvasAdapter::CurrentDrawingMode() const
{
    bool const drawingTools = m_view && m_view->GetViewType() == VL_ViewType::CameraView && m_drawing &&
                              m_drawing->IsCurrentToolManager() &&
                              m_drawing->GetDrawingToolID() != DT_ToolEnum::kNone;
    if (!drawingTools)
        return 1;
    return m_currentDrawingOnTop ? 0 : 2;
}

void SP_SceneCanvasAdapter::MatrixSetup(CGraphicOps& ops, int frame, AS_DopeSheetRenderData& data)
{
    UT_Rect const& window = ops.GetWindowCoord();
    if (window.Width() > 0 && window.Height() > 0)
        m_view->SetAspectRatio(float(window.Width()) / float(window.Height()));
    ops.SetModelMatrix(VS_Matrix());
    AS_SPCompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    SP_Cube box;
    if (order) {
        AS_DopeSheetCompositor compositor;
        bool const allPegs = m_settings && m_settings->DisplayAllPegs();
        bool const noEffects = m_settings && m_settings->DisableAllEffects();
        compositor.Compose(&data, order, frame, AS_GlobalCellIteratorObservable.GetCurrentLevelId(),
                           CameraLevel(m_view), true, allPegs, noEffects, false, m_view->GetViewType());
        data.GetBoundingCube(box);
    }
    m_view->SetSceneBox(box);
    m_view->SetCompositionOrder(order);
    m_view->SetupGraphicOps(ops, frame);
}

void SP_SceneCanvasAdapter::Draw(CGraphicOps& ops)
{
    m_currentLevelMatrix = VS_Matrix();
    if (!m_view)
        return;
    int const frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    AS_DopeSheetRenderData data;
    if (CDopeSheetObj* scene = AS_GlobalCellIteratorObservable.GetDopeSheet()) {
        data.SetPaletteList(scene->GetPalList());
        data.SetDopeSheetId(scene->GetDopeSheetId());
    }
    data.SetFrame(frame);
    MatrixSetup(ops, frame, data);

    PR_Preferences const& prefs = PR_Preferences::GetInstance();
    AS_DopeSheetRenderer renderer;
    renderer.m_activeCamera = CameraLevel(m_view);
    if (CDopeSheetObj* scene = AS_GlobalCellIteratorObservable.GetDopeSheet())
        renderer.m_defaultCamera = scene->GetCurrentCamera();
    if (m_settings) {
        renderer.m_showPivotPath = m_settings->DisplayPivotPath();
        renderer.m_showGhosts = m_settings->DisplayPegGhosts();
        renderer.m_showFrameTicks = m_settings->DisplayPegTicks();
    }
    renderer.m_drawMotionPoints = false;
    renderer.m_smoothElements = prefs.m_smoothDrawings;
    renderer.m_currentLevel = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    renderer.m_currentDrawingMode = CurrentDrawingMode();
    if (renderer.m_currentDrawingMode != 1 && m_drawing && m_drawing->GetDrawingView())
        renderer.m_editingCanvas = m_drawing->GetDrawingView()->GetCanvas();
    renderer.Draw(ops, data, &m_currentLevelMatrix);
}
