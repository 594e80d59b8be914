/*
 * Supplies the canvas object that paints the current cell's drawing. The object reads scene, level
 * and frame from the global cell iterator at each draw, so it keeps no drawing of its own; only
 * the tool manager is fixed when it is made.
 */
#include "ZQV_BaseDrawingView.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DT_DrawingToolManager.h"
#include "GR_ColorTransformAutoSetter.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "XRVEditorEnvironment.h"

namespace {
// How pale the current drawing shows under the stroke outline.
constexpr float kShowStrokeWash = 0.85f;
} // namespace

void ZQV_BaseDrawingView::GlobalCellIteratorCanvasAdapter::Draw(CGraphicOps& ops)
{
    GR_GraphicOpsWashColorTransform wash(kShowStrokeWash);
    // Declared after the wash, so it is destroyed first and never outlives the transform it was
    // given.
    GR_ColorTransformAutoSetter scope(ops);
    if (m_manager && m_manager->GetShowStroke())
        scope.Set(&wash);
    if (CDopeSheetObj* scene = AS_GlobalCellIteratorObservable.GetDopeSheet())
        ops.AttachPalettes(scene->GetPalList(), scene->GetDopeSheetId());
    // The tools' version comes first; the level's stored drawing is the fallback when they return
    // false or there is no manager.
    if (m_manager && m_manager->DrawCurrentDrawing(ops))
        return;
    if (AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr())
        level->Draw(ops, AS_GlobalCellIteratorObservable.GetCurrentFrame());
}

ZQV_BaseDrawingView::ZQV_BaseDrawingView(CAnimationSetObj* project, bool useSceneBackground, char const* name)
    : CCanvasView(project, useSceneBackground, name)
{
}

CCanvasObj* ZQV_BaseDrawingView::CreateCellIteratorCanvasAdapter()
{
    DT_DrawingToolManager* manager =
        GetEnvironment() ? GetEnvironment()->m_drawingToolManager.get() : nullptr;
    m_currentDrawing = new GlobalCellIteratorCanvasAdapter(manager);
    return m_currentDrawing;
}

void ZQV_BaseDrawingView::OnUpdateColorEditor(CM_ColorUpdateData const& data)
{
    GetGrOps()->m_drawKind = CGraphicOps::kNormalDrawKind;
    CCanvasView::OnUpdateColorEditor(data);
}
