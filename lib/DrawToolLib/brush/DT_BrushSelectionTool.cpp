/*
 * Lets the base class record and paint a stroke, then either cuts the traced area out of the
 * drawing or simply repaints the view so that the trace disappears; m_kind decides at each step.
 * For the eraser, activation and reset form a pair that switches the global pen style there and
 * back.
 */
#include "DT_BrushSelectionTool.h"

#include "AS_CellIteratorObservable.h"
#include "CCanvas.h"
#include "CDopeSheetObj.h"
#include "CM_PaletteList.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_UndoRedo.h"
#include "GR_DrawingAccess.h"
#include "GR_PenStyleManager.h"
#include "GR_StrokeData.h"
#include "PR_Preferences.h"
#include "UT_LoadString.h"

DT_BrushSelectionTool::~DT_BrushSelectionTool()
{
    // The base destructor resets the recorder but knows nothing of the pen style, so the switch
    // back to the brush style has to happen here.
    DT_BrushSelectionTool::ResetTool();
}

void DT_BrushSelectionTool::ActivateTool()
{
    if (m_kind == kEraser)
        GR_GlobalPenStyleManager.switchToEraserStyle();
}

void DT_BrushSelectionTool::ResetTool()
{
    DT_BrushTool::ResetTool();
    if (m_kind == kEraser)
        GR_GlobalPenStyleManager.switchToBrushStyle();
}

VS_RGBA DT_BrushSelectionTool::BackgroundColor()
{
    PR_Preferences const& preferences = PR_Preferences::GetInstance();
    if (preferences.m_useSceneBGColor) {
        // Without a current scene the preference colour below is used, even when the scene colour
        // is asked for.
        if (CDopeSheetObj* scene = AS_GlobalCellIteratorObservable.GetDopeSheet())
            return scene->GetBackgroundColor();
    }
    return VS_RGBA(static_cast<unsigned long>(preferences.m_drawingViewBGColor));
}

void DT_BrushSelectionTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure)
{
    // Looked up at each press, so a background changed since the last stroke is matched.
    if (m_kind == kEraser)
        SetColor(BackgroundColor());
    DT_BrushTool::OnLButtonDown(flags, point, pressure);
}

void DT_BrushSelectionTool::OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point)
{
    DT_BrushTool::OnLButtonUp(flags, point);
    // The base release comes first because it records the tip of a plain click, which then erases
    // too.
    if (m_kind == kEraser && GetCurrentToolContext().GetManager().GetCurrentDrawing())
        Erase();
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
}

void DT_BrushSelectionTool::Erase()
{
    // Vectorize takes its colour from m_penStyle, so this must precede it. Tracing also precedes
    // the flush: a failed trace leaves the selection as it was.
    m_penStyle.SetColor(CM_PaletteList::kEraserColorId);
    std::vector<GR_StrokeData*> outlines;
    if (!Vectorize(outlines, 0.0, true))
        return;
    DT_ToolContext& context = GetCurrentToolContext();
    DT_ToolServices& manager = context.GetManager();
    if (!manager.IsSelectionEmpty())
        manager.FlushSelection();
    // The cell has its drawing: loading never creates one here.
    context.LoadDrawingObj(nullptr);
    GR_DrawingAccess& access = GetDrawingAccess();
    manager.GetUndoRedo(access).BeginUndo(UT_LoadString(UT_String("IDS_DT_ERASER_TOOL"), "DT_Strings"));
    access.Erase(outlines);
    manager.GetUndoRedo(access).EndUndo();
    for (GR_StrokeData* stroke : outlines)
        delete stroke;
}
