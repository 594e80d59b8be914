/*
 * Turns painted zones into centre lines in one pass: collect the painted strokes, flatten copies
 * of them into two temporary layers, run the library's extractor on those, then empty them and
 * select what was made. The edits go through one drawing access in two batches, because the
 * extractor may only run once the first batch has ended and both temporary layers are known to
 * have survived it. An undo step encloses both batches and is cancelled when no line results.
 * Listeners on the access report what happened to the layers, and each is detached before it is
 * destroyed.
 */
#include "DT_CenterLineExtractor.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DT_DrawingSelection.h"
#include "DT_Selection.h"
#include "DT_SelectionManipulator.h"
#include "DT_VectorToolContext.h"
#include "GR_BezierPathDiscretizer.h"
#include "GR_CenterLineExtractor.h"
#include "GR_Color.h"
#include "GR_DrawingAccess.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One painted side is enough: a stroke with a colour on Side0 and none on Side1 still bounds a
// zone.
bool IsPainted(GR_VectorStroke const& stroke)
{
    return stroke.GetColor(GR_VectorStroke::Side0) || stroke.GetColor(GR_VectorStroke::Side1);
}

// The painted strokes in layer order: of the selected zones, or of every
// zone when none is selected.
std::vector<GR_VectorStroke*> SourceStrokes(GR_VectorDrawingObj& drawing, DT_DrawingSelection const& zones)
{
    // The pointers are borrowed from the drawing's layers, so they must be used before any of
    // those strokes is deleted.
    std::vector<GR_VectorStroke*> strokes;
    for (GR_LayerNode* node = drawing.LayerBegin(); node; node = node->GetNextLayerNode()) {
        GR_Layer* layer = node->GetLayer();
        if (!layer)
            continue;
        for (GR_VectorStroke* stroke : layer->GetStrokes())
            if (IsPainted(*stroke) && (zones.IsEmpty() || zones.IsInSelection(stroke)))
                strokes.push_back(stroke);
    }
    return strokes;
}

// The flattened copy of a stroke: its attributes, its path as a polyline.
GR_StrokeData Flattened(GR_VectorStroke const& stroke, GR_BezierPathDiscretizer const& discretizer)
{
    GR_StrokeData data;
    // The attributes are copied first and the path is then cleared and refilled, so the curves of
    // the source cannot remain in the copy.
    stroke.CopyAttributes(data);
    std::vector<GR_Point2d> points;
    discretizer.Discretize(stroke.GetPath(), points);
    data.m_path.Clear();
    for (GR_Point2d const& point : points)
        data.m_path.Append(point, true);
    return data;
}

// A null layer counts as empty, which lets this serve as the predicate over the list of new
// layers.
bool HasStrokes(GR_Layer const* layer)
{
    return layer && layer->GetStrokeCount() > 0;
}

} // namespace

bool DT_CenterLineExtractor::ExtractCenterLine(DT_ToolContext& toolContext)
{
    // The checks down to the empty-sources test come before the listener and the undo step, so
    // these early returns have nothing to take back.
    auto* context = dynamic_cast<DT_VectorToolContext*>(&toolContext);
    DT_DrawingSelection* selection = SafeSelectionForDrawing(toolContext);
    CGraphicOps* ops = toolContext.GetGrOps();
    if (!context || !selection || !ops)
        return false;
    GR_DrawingAccess& access = context->GetCurrentDrawingAccess();
    GR_VectorDrawingObj* drawing = access.GetCurrentDrawing();
    if (!drawing || !drawing->LayerBegin())
        return false;
    const std::vector<GR_VectorStroke*> sources = SourceStrokes(*drawing, *selection);
    if (sources.empty())
        return false;

    // Attached before any layer is created, because the list of new layers is later read from it.
    // It lives on the stack, so both exits below remove it from the access.
    DT_DrawingSelection::ChangeListener changes;
    access.AddListener(&changes);
    // The selected lines stay selected: they are stored by position now and
    // restored once the layers have moved.
    DT_DrawingSelection zones = *selection;
    // Only the copy loses its styled strokes, so the deletion further down spares the selected
    // lines. With nothing selected the copy is empty and no fill is removed.
    zones.RemoveStyledStrokeFromSelection();
    DB_MemFile lines;
    bool storedLines = false;
    if (selection->HasLineStyle()) {
        GR_StrokeSet lineStrokes;
        for (auto const& [layer, sets] : selection->GetLayers())
            lineStrokes.insert(sets.second.begin(), sets.second.end());
        DT_DrawingSelection lineSelection;
        lineSelection.AddStrokesToSelection(access, lineStrokes);
        CPersistentStore store(&lines, true);
        storedLines = lineSelection.Store(toolContext, store);
        lines.Reset();
    }

    const CPenStyle pen = toolContext.GetPenStyle();
    context->BeginUndo(UT_LoadString(UT_String("IDS_DT_EXTRACT_CENTER_LINE"), "DT_Strings"));
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_Layer* colourLayer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
    auto colourListener = std::make_unique<GR_DrawingAccess::GR_LayerListener>(*colourLayer);
    access.AddListener(colourListener.get());
    GR_Layer* regionLayer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
    auto regionListener = std::make_unique<GR_DrawingAccess::GR_LayerListener>(*regionLayer);
    access.AddListener(regionListener.get());
    // One colour object is shared by the painted sides of all region strokes.
    const UT_SharedPtr<GR_Color> regionColour(new GR_Color(pen.GetColor()));

    const GR_BezierPathDiscretizer discretizer(ops->GetDiscretizationScale() / 1.5);
    for (GR_VectorStroke* source : sources) {
        GR_Layer* own = source->GetLayer();
        // The flat copy enters the source's own layer first, then moves to the colour layer, and
        // the region stroke is copied from there. A stroke that cannot be inserted or copied is
        // passed over without stopping the others.
        GR_VectorStroke* flat = access.Insert(Flattened(*source, discretizer), own);
        if (!flat)
            continue;
        access.Move(flat, colourLayer);
        GR_VectorStroke* region = access.Copy(flat, regionLayer);
        if (!region)
            continue;
        // Only sides that already carry a colour are repainted. A stroke with red on Side0 and
        // nothing on Side1 gets the pen's colour on Side0 of its region copy, and Side1 stays
        // unpainted.
        for (auto side : {GR_VectorStroke::Side0, GR_VectorStroke::Side1})
            if (flat->GetColor(side))
                access.SetColor(region, regionColour, side);
    }
    // This must follow the loop, which still reads the source strokes.
    DT_SelectionManipulator::DeleteSelection(access, zones);
    access.EndOperations(true);

    // A layer the batch emptied is gone: its listener saw it erased.
    auto erased = [](GR_DrawingAccess::GR_LayerListener const& listener) {
        return listener.m_lastEvent.type == GR_DrawingAccess::Event::Erase;
    };
    const bool layersKept = !erased(*colourListener) && !erased(*regionListener);
    bool extracted = false;
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    if (layersKept) {
        GR_Layer* target = access.CreateLayerAbove(GR_Layer::CenterLine, nullptr);
        GR_LineStyle style(GR_LineStyle::NoLine, CM_ColorId_t(0), 1.0f);
        style.SetThickness(static_cast<float>(pen.GetMaximumSize()));
        style.SetColorID(pen.GetColor());
        style.SetLineType(GR_LineStyle::ThickLine);
        // Smoothing below 1 counts as 1, so the tolerance never becomes zero. At a discretization
        // scale of 2, smoothing 0 gives 0.5 and smoothing 4 gives 2.
        const double tolerance =
            std::max(static_cast<double>(pen.GetSmoothing()), 1.0) / ops->GetDiscretizationScale();
        GR_CenterLineExtractor().ExtractCenterLine(colourLayer, regionLayer, target, style, access, tolerance,
                                                   3, nullptr);
        for (GR_Layer* layer : {colourLayer, regionLayer}) {
            // The pointers are copied out first because erasing a stroke changes the container the
            // loop would be walking.
            std::vector<GR_VectorStroke*> strokes(layer->GetStrokes().begin(), layer->GetStrokes().end());
            for (GR_VectorStroke* stroke : strokes)
                access.Erase(stroke);
        }
    }
    access.EndOperations(true);
    // The extractor may move its lines into a layer of its own and drop the
    // target: what counts is whether any layer made here holds a stroke.
    std::vector<GR_Layer*> created;
    changes.GetAllNewLayers(*drawing, created);
    // Without the layersKept test, a temporary layer that survived the loss of the other could
    // still hold strokes and pass for a result.
    extracted = layersKept && std::any_of(created.begin(), created.end(), HasStrokes);
    access.RemoveListener(colourListener.get());
    access.RemoveListener(regionListener.get());
    // Removing the fills without a line to show for them would only lose
    // the user's painting: the whole step is taken back.
    if (!extracted)
        context->CancelUndo();
    else
        context->EndUndo();

    if (!extracted) {
        access.RemoveListener(&changes);
        return false;
    }
    // The old selection is dropped only after success. The stored lines come back first and the
    // new layers are added to them, so the restore cannot replace the new layers.
    selection->Clear();
    if (storedLines) {
        try {
            CPersistentStore store(&lines, true);
            // The listener is passed in with the layer changes it recorded, so it has to stay
            // alive until this call is done.
            selection->Restore(toolContext, store, &changes);
        } catch (DB_Exception const&) {
            // Lines that cannot be found again are only left unselected.
            selection->Clear();
        }
    }
    for (GR_Layer* layer : created)
        selection->AddToSelection(*layer);
    context->GetSelection().Backup(toolContext);
    if (CCanvas* canvas = toolContext.GetCanvas())
        canvas->Invalidate();
    access.RemoveListener(&changes);
    return true;
}
