/*
 * Turns the pencil lines of a selection, or of a whole drawing, into brush strokes by driving
 * GR_PencilToBrush. Both functions that work on a selection pass the same gates: a vector context,
 * a current vector drawing and a selection with a line style. The conversion runs as one access
 * batch inside one undo step, while a listener notes what happens to the layers. The selection is
 * stored before the batch and restored after it through that listener, then the new layers join
 * it.
 */
#include "DT_PencilToBrush.h"

#include "CCanvas.h"
#include "CPenStyle.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DT_DrawingSelection.h"
#include "DT_Selection.h"
#include "DT_VectorToolContext.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_OutlineTracer.h"
#include "GR_PencilToBrush.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_LoadString.h"

#include <memory>
#include <vector>

namespace {

// The strokes a selection holds in one layer: its lines and the boundaries
// of its zones.
GR_StrokeSet SelectedStrokes(DT_DrawingSelection::Sets const& sets)
{
    // A copy, so that adding zone boundaries leaves the selection's own set unchanged.
    GR_StrokeSet strokes = sets.second;
    for (GR_Contour* zone : sets.first)
        zone->GetContourAndChildrenStrokes(strokes);
    return strokes;
}

// The selected strokes of each of the drawing's layers in the selection.
GR_PencilToBrush::Choice SelectedStrokes(DT_DrawingSelection const& selection,
                                         GR_VectorDrawingObj const& drawing)
{
    // A layer without pencil lines gets an entry too, so a filled map does not mean there is work;
    // the caller asks IsEmpty of the converter instead.
    GR_PencilToBrush::Choice choice;
    for (auto const& [layer, sets] : selection.GetLayers())
        if (layer->GetDrawing() == &drawing)
            choice.emplace(layer, SelectedStrokes(sets));
    return choice;
}

GR_VectorDrawingObj* CurrentDrawing(DT_ToolContext& context)
{
    return dynamic_cast<GR_VectorDrawingObj*>(context.GetDrawingObj());
}

} // namespace

bool DT_PencilToBrush::WouldPerformWork(DT_ToolContext& context)
{
    auto* vector = dynamic_cast<DT_VectorToolContext*>(&context);
    if (!vector)
        return false;
    DT_DrawingSelection const& selection = vector->GetSelection().GetPaintedZoneSelection();
    GR_VectorDrawingObj* drawing = CurrentDrawing(context);
    if (!drawing || !selection.HasLineStyle())
        return false;
    for (auto const& [layer, sets] : selection.GetLayers()) {
        if (layer->GetDrawing() != drawing)
            continue;
        // Lines first: boundaries of zones are gathered only when needed.
        for (GR_VectorStroke* stroke : sets.second)
            if (GR_PencilToBrush::IsPencilLine(stroke->GetLineStyle()))
                return true;
        // Without zones SelectedStrokes would return just the lines already tested above.
        if (sets.first.empty())
            continue;
        GR_StrokeSet const strokes = SelectedStrokes(sets);
        for (GR_VectorStroke* stroke : strokes)
            if (GR_PencilToBrush::IsPencilLine(stroke->GetLineStyle()))
                return true;
    }
    return false;
}

void DT_PencilToBrush::ConvertPencilToBrush(DT_ToolContext& context, CPenStyle const& pen)
{
    auto* vector = dynamic_cast<DT_VectorToolContext*>(&context);
    if (!vector || !context.GetGrOps())
        return;
    DT_Selection& shared = vector->GetSelection();
    DT_DrawingSelection& selection = shared.GetPaintedZoneSelection();
    GR_VectorDrawingObj* drawing = CurrentDrawing(context);
    if (!drawing || !selection.HasLineStyle())
        return;
    CGraphicOps const& view = *context.GetGrOps();
    GR_PencilToBrush::Choice const choice = SelectedStrokes(selection, *drawing);
    GR_PencilToBrush const lines(*drawing, view, &choice);
    // Leaving here, before BeginUndo, keeps an empty step out of the undo list.
    if (lines.IsEmpty())
        return;

    // The selection as it was, read back through the layer moves of the batch.
    DB_MemFile backup;
    {
        // The inner scope ends the store before the drawing changes and before backup is reset for
        // reading.
        CPersistentStore store(&backup, true);
        selection.Store(context, store);
    }
    CGraphicOps const units = GR_PencilToBrush::DrawingUnitOps(view);
    auto marks = std::make_unique<BM_PixelMap<BM_Pixel2>>(GR_OutlineTracer::kBitmapSide,
                                                          GR_OutlineTracer::kBitmapSide);

    vector->BeginUndo(UT_LoadString(UT_String("IDS_DT_PENCIL_TO_BRUSH"), "DT_Strings"));
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
    DT_DrawingSelection::ChangeListener listener;
    // The listener has to be attached before the batch opens to hear of its layers, and detached
    // before this function returns, because it is a local object.
    access.AddListener(&listener);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    lines.Convert(access, units, vector->GetVectCanvas(), marks.get(),
                  static_cast<double>(pen.GetSmoothing()));
    access.EndOperations(true);
    std::vector<GR_Layer*> created;
    listener.GetAllNewLayers(*drawing, created);
    access.RemoveListener(&listener);
    vector->EndUndo();
    marks.reset();

    selection.Clear();
    backup.Reset();
    {
        CPersistentStore store(&backup, true);
        selection.Restore(context, store, &listener);
    }
    // Added after Restore, because the stored selection was written before these layers existed.
    for (GR_Layer* layer : created)
        selection.AddToSelection(*layer);
    // The backup is taken last so that it holds the restored selection together with the new
    // layers.
    shared.Backup(context);
    if (CCanvas* canvas = context.GetCanvas())
        canvas->Invalidate();
}

void DT_PencilToBrush::ConvertAllPencilsToBrushNoUndo(GR_VectorDrawingObj* drawing, CGraphicOps* ops,
                                                      GR_DrawingAccess* access)
{
    GR_PencilToBrush::ConvertAllPencilsToBrushNoUndo(drawing, ops, access);
}
