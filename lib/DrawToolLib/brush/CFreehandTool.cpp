/*
 * Turns a finished brush stroke into filled outlines and stores them as a new layer of the current
 * cell's drawing. The base class records and paints the stroke; at the release it is traced, and
 * the outlines go to Commit, which brackets flushing, loading and inserting in the undo manager's
 * mark. The outlines stay owned by OnLButtonUp, which deletes them whichever way Commit returns.
 */
#include "CFreehandTool.h"

#include "CCanvas.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_UndoRedo.h"
#include "GR_DrawingAccess.h"
#include "GR_StrokeData.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

void CFreehandTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure)
{
    if (CGraphicOps* ops = GetCurrentGrOps())
        SetColor(ops->ApplyColor(m_penStyle.GetColor()));
    DT_BrushTool::OnLButtonDown(flags, point, pressure);
}

void CFreehandTool::OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point)
{
    DT_BrushTool::OnLButtonUp(flags, point);
    std::vector<GR_StrokeData*> outlines;
    if (!Vectorize(outlines, static_cast<double>(m_penStyle.GetSmoothing()), true) || outlines.empty()) {
        RedrawView();
        return;
    }
    Commit(outlines);
    for (GR_StrokeData* stroke : outlines)
        delete stroke;
}

void CFreehandTool::Commit(std::vector<GR_StrokeData*>& outlines)
{
    DT_ToolContext& context = GetCurrentToolContext();
    DT_ToolServices& manager = context.GetManager();
    UT_UndoRedoManager* undo = context.GetUndoRedoManager();
    // Remembered before the flush, since afterwards the selection is empty and the last test could
    // not tell that the view needs repainting.
    bool const flushed = !manager.IsSelectionEmpty();
    if (flushed)
        manager.FlushSelection();
    if (undo)
        undo->OpenUndoMark();
    bool existed = false;
    if (!context.LoadDrawingObj(&existed)) {
        if (undo)
            undo->CancelUndoMark();
        RedrawView();
        return;
    }
    UT_String const label = UT_LoadString(UT_String("IDS_DT_BRUSH_TOOL"), "DT_Strings");
    GR_DrawingAccess& access = GetDrawingAccess();
    // A drawing created here needs no record for its layer, because undoing the creation removes
    // both.
    if (existed)
        manager.GetUndoRedo(access).BeginUndo(label);
    GR_Layer* layer = access.CreateLayerAbove(outlines, GR_Layer::Brush, nullptr);
    if (layer)
        UpdateAndDrawLayerObject(layer);
    if (existed)
        manager.GetUndoRedo(access).EndUndo();
    // Handled after EndUndo, so the inner record is closed before the mark around it is cancelled.
    // A drawing created just for this stroke is unloaded again.
    if (!layer) {
        if (undo)
            undo->CancelUndoMark();
        if (!existed)
            manager.UnloadDrawingObj(false);
        RedrawView();
        return;
    }
    if (undo)
        undo->CloseUndoMark(existed ? label
                                    : UT_LoadString(UT_String("IDS_DT_CREATE_DRAWING"), "DT_Strings"));
    if (flushed)
        RedrawView();
}

void CFreehandTool::RedrawView()
{
    CCanvas* canvas = GetCurrentToolContext().GetCanvas();
    CGraphicOps* ops = GetCurrentGrOps();
    if (canvas && ops)
        canvas->Draw(*ops);
}
