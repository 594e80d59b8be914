#include "DT_PencilToBrush.h"

#include "BM_PixelMap.h"
#include "CCanvas.h"
#include "CColorList.h"
#include "CGraphicOps.h"
#include "CPenStyle.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DT_BrushTool.h"
#include "DT_DrawingSelection.h"
#include "DT_Selection.h"
#include "DT_VectorToolContext.h"
#include "GR_Bitmap2Vector.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LayerRenderer.h"
#include "GR_LineStyle.h"
#include "GR_PathLimitError.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_LoadString.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_VectorizationCanvas.h"

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// A line to convert with half its drawn width, in drawing units.
struct Line
{
    GR_VectorStroke* stroke = nullptr;
    double halfWidth = 0.0;
};
// The lines of one pass: one layer, one colour, in the layer's order.
using Lines = std::vector<Line>;
struct LayerLines
{
    GR_Layer* layer = nullptr;
    std::map<CM_ColorId_t, Lines> colours;
};

// What a conversion works on: the layers bottom to top and the box of every
// line with three times its width around it.
struct Gathered
{
    std::vector<LayerLines> layers;
    GR_Box2d box;
};

// The strokes a selection holds in one layer: its lines and the boundaries
// of its zones.
GR_StrokeSet SelectedStrokes(DT_DrawingSelection::Sets const& sets)
{
    GR_StrokeSet strokes = sets.second;
    for (GR_Contour* zone : sets.first)
        zone->GetContourAndChildrenStrokes(strokes);
    return strokes;
}

// The pencil lines of the drawing, only those of the selection when one is given.
Gathered Gather(GR_VectorDrawingObj& drawing, DT_DrawingSelection const* selection, CGraphicOps const& ops)
{
    Gathered gathered;
    for (GR_LayerNode* node = drawing.GetBottomLayerNode(); node; node = node->GetNextLayerNode()) {
        GR_Layer* layer = node->GetLayer();
        if (!layer)
            continue;
        GR_StrokeSet selected;
        if (selection) {
            auto const found = selection->GetLayers().find(layer);
            if (found == selection->GetLayers().end())
                continue;
            selected = SelectedStrokes(found->second);
        }
        LayerLines lines{layer, {}};
        for (GR_VectorStroke* stroke : layer->GetStrokes()) {
            if (!DT_PencilToBrush::IsPencilLine(stroke->GetLineStyle()) ||
                (selection && !selected.count(stroke)))
                continue;
            double const halfWidth = DT_PencilToBrush::HalfWidth(*stroke, ops);
            lines.colours[stroke->GetLineStyle().GetColorID()].push_back({stroke, halfWidth});
            GR_Box2d box = stroke->GetBox();
            box.Enlarge(3.0 * halfWidth);
            gathered.box.Add(box);
        }
        if (!lines.colours.empty())
            gathered.layers.push_back(std::move(lines));
    }
    return gathered;
}

// Rasterises, traces and fits every pass into a new brush layer above its
// layer, inside the caller's batch. The lines of a pass become invisible
// only once their outlines exist; nothing is lost when tracing fails.
void ConvertPasses(Gathered const& gathered, GR_DrawingAccess& access, CGraphicOps const& ops,
                   VS_VectorizationCanvas& canvas, BM_PixelMap<BM_Pixel2>* marks, double smoothing)
{
    UT_Rect rect = gathered.box.GetIntegerRect();
    VS_Matrix toBitmap, fromBitmap;
    DT_BrushTool::CalculateTransformationMatrix(rect, toBitmap, fromBitmap);
    CGraphicOps scaled = DT_BrushTool::GetAppropriatelyScaledGraphicOps(canvas, ops, toBitmap);
    GR_GraphicOpsColorTransform* const transform = scaled.GetColorTransform();
    GR_LayerRenderer renderer;
    for (LayerLines const& layerLines : gathered.layers) {
        for (auto const& [colour, lines] : layerLines.colours) {
            GR_Layer* brush = access.CreateLayerAbove(GR_Layer::Brush, layerLines.layer->GetLayerNode());
            CColorList colours;
            scaled.SetColorTransform(&colours);
            canvas.SetBackground(VS_RGBA(0, 0, 0, 0));
            VS_RGBA const shown = scaled.ApplyColor(colour);
            scaled.GetVisualBuilder()->AddColor(shown);
            if (canvas.BeginDraw(false, true, false)) {
                for (Line const& line : lines)
                    renderer.DrawBezierPath(scaled, line.stroke->GetPath(), shown, false,
                                            static_cast<float>(line.halfWidth), 1.0f);
                canvas.EndDraw(false);
            }
            scaled.SetColorTransform(transform);
            BM_PixelMap<BM_Pixel1>& bitmap = canvas.GetBitmap();
            if (bitmap.GetWidth() == 0)
                continue;
            std::vector<GR_StrokeData*> traced, outlines;
            try {
                if (marks)
                    GR_Bitmap2Vector<BM_Pixel1>(bitmap, *marks, rect).Vectorize(traced, colours);
                else
                    GR_Bitmap2Vector<BM_Pixel1>(bitmap).Vectorize(traced, colours);
                DT_BrushTool::ProcessVectorizedStrokes(outlines, traced, fromBitmap, scaled, smoothing);
            } catch (GR_PathLimitError const&) {
                // An outline too long for a path: these lines stay as they are.
                for (GR_StrokeData* stroke : traced)
                    delete stroke;
                continue;
            }
            for (GR_StrokeData* outline : outlines) {
                access.Insert(*outline, brush);
                delete outline;
            }
            for (Line const& line : lines)
                access.SetLineStyle(line.stroke, GR_LineStyle());
        }
    }
}

GR_VectorDrawingObj* CurrentDrawing(DT_ToolContext& context)
{
    return dynamic_cast<GR_VectorDrawingObj*>(context.GetDrawingObj());
}

} // namespace

CGraphicOps DT_PencilToBrush::DrawingUnitOps(CGraphicOps const& ops)
{
    CGraphicOps units = ops;
    units.SetModelMatrix(VS_Matrix());
    units.SetViewMatrix(VS_Matrix());
    // The window's viewport is undone too, so that nothing but the bitmap
    // scale stands between drawing units and bitmap pixels.
    units.SetProjectionMatrix(units.GetInvViewportMatrix());
    return units;
}

bool DT_PencilToBrush::IsPencilLine(GR_LineStyle const& style)
{
    return style.GetLineType() == GR_LineStyle::DeviceWidthLine ||
           style.GetLineType() == GR_LineStyle::ThickLine;
}

double DT_PencilToBrush::HalfWidth(GR_VectorStroke const& stroke, CGraphicOps const& ops)
{
    GR_LineStyle const& style = stroke.GetLineStyle();
    // A hairline has no thickness of its own: it shows one view pixel wide.
    if (style.GetLineType() == GR_LineStyle::DeviceWidthLine)
        return ops.DeviceToModel(0.5);
    return style.GetThickness();
}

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
            if (IsPencilLine(stroke->GetLineStyle()))
                return true;
        if (sets.first.empty())
            continue;
        GR_StrokeSet const strokes = SelectedStrokes(sets);
        for (GR_VectorStroke* stroke : strokes)
            if (IsPencilLine(stroke->GetLineStyle()))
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
    Gathered const gathered = Gather(*drawing, &selection, view);
    if (gathered.layers.empty())
        return;

    // The selection as it was, read back through the layer moves of the batch.
    DB_MemFile backup;
    {
        CPersistentStore store(&backup, true);
        selection.Store(context, store);
    }
    CGraphicOps const units = DT_PencilToBrush::DrawingUnitOps(view);
    auto marks =
        std::make_unique<BM_PixelMap<BM_Pixel2>>(DT_BrushTool::kBitmapSide, DT_BrushTool::kBitmapSide);

    vector->BeginUndo(UT_LoadString(UT_String("IDS_DT_PENCIL_TO_BRUSH"), "DT_Strings"));
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
    DT_DrawingSelection::ChangeListener listener;
    access.AddListener(&listener);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    ConvertPasses(gathered, access, units, vector->GetVectCanvas(), marks.get(),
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
    for (GR_Layer* layer : created)
        selection.AddToSelection(*layer);
    shared.Backup(context);
    if (CCanvas* canvas = context.GetCanvas())
        canvas->Invalidate();
}

void DT_PencilToBrush::ConvertAllPencilsToBrushNoUndo(GR_VectorDrawingObj* drawing, CGraphicOps* ops,
                                                      GR_DrawingAccess* access)
{
    if (!drawing || !ops || !access)
        return;
    Gathered const gathered = Gather(*drawing, nullptr, *ops);
    if (gathered.layers.empty())
        return;
    CGraphicOps const units = DT_PencilToBrush::DrawingUnitOps(*ops);
    VS_VectorizationCanvas canvas(DT_BrushTool::kBitmapSide, DT_BrushTool::kBitmapSide);
    access->BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    ConvertPasses(gathered, *access, units, canvas, nullptr, 0.0);
    access->EndOperations(true);
}
