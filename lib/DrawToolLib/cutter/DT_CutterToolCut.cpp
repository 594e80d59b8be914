// Cutting a drawing along a closed path: a deep copy of the drawing is cut,
// never the drawing itself. The cutting stroke goes into a temporary layer
// on top and, as a copy sharing its path, into every layer it may cross, so
// that the batch splits both where the line meets that layer's strokes. Its
// inside side carries a marker colour, which makes the region the path
// encloses a filled zone of the cut layer: each stroke of a touched layer
// then goes inside or stays outside by where its first segment's middle
// lies, and each piece of the cutting line is kept on both sides, one copy
// with the outside fill only, the other with the inside fill only.

#include "AS_DopeSheetId.h"
#include "DB_CopyObject.h"
#include "DT_CutterTool.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"

namespace {

// No palette entry has this id: it only tells the inside of the cut.
UT_SharedPtr<GR_Color> MarkerColor()
{
    return GR_Color::CreateWith(CM_ColorId_t(-1));
}

std::vector<GR_Layer*> LayersMeeting(GR_VectorDrawingObj const& drawing, GR_Box2d const& box,
                                     GR_Layer const* except)
{
    std::vector<GR_Layer*> layers;
    for (GR_LayerNode* node = drawing.LayerBegin(); node; node = node->GetNextLayerNode())
        if (GR_Layer* layer = node->GetLayer();
            layer && layer != except && layer->GetBox().IsIntersecting(box))
            layers.push_back(layer);
    return layers;
}

} // namespace

void DT_CutterTool::CutCurrentDrawing(std::unique_ptr<GR_VectorDrawingObj>& piece, PieceLayers& layers)
{
    piece.reset();
    layers.clear();
    GR_VectorDrawingObj const* drawing = CurrentVectorDrawing();
    if (!drawing)
        return;
    GR_VectorDrawingObj* copy = nullptr;
    DB_CopyObject(drawing, copy, nullptr, AS_DopeSheetId());
    piece.reset(copy);
    if (!copy)
        return;
    GR_DrawingAccess access(GetCurrentGrOps());
    access.SetCurrentDrawing(copy);
    GR_DrawingAccess::GR_ChangeListener listener;
    access.AddListener(&listener);
    CutDrawingWithRecordedPath(access);
    // The cut layer is gone again, so the new layers are the inside ones.
    listener.GetAllNewLayerPosition(layers);
    access.RemoveListener(&listener);
    access.SetCurrentDrawing(nullptr);
}

void DT_CutterTool::CutDrawingWithRecordedPath(GR_DrawingAccess& access)
{
    m_cutLines.clear();
    GR_StrokeData stroke;
    stroke.m_path = m_cuttingPath;
    // The marker goes on side 0, which faces the inside of a clockwise path
    // whichever way the user drew it.
    if (stroke.m_path.GetPolygonArea() > 0.0)
        stroke.m_path.Reverse();
    stroke.m_lineStyle = GR_LineStyle(GR_LineStyle::Cutter, CM_ColorId_t(0), 1.0f);
    GR_Layer* cutLayer = CutLayersWithStroke(access, stroke);
    if (!cutLayer)
        return;
    SplitDrawingIn2WithCuttingLayer(access, *cutLayer);
    for (GR_VectorStroke const* piece : cutLayer->GetStrokes())
        m_cutLines.push_back(piece->GetPath());
    access.Erase(cutLayer);
}

GR_Layer* DT_CutterTool::CutLayersWithStroke(GR_DrawingAccess& access, GR_StrokeData const& data)
{
    GR_VectorDrawingObj* drawing = access.GetCurrentDrawing();
    if (!drawing)
        return nullptr;
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_Layer* cutLayer = access.CreateLayerAbove(static_cast<GR_Layer::LayerType>(0), nullptr);
    if (!cutLayer) {
        access.EndOperations(true);
        return nullptr;
    }
    GR_DrawingAccess::GR_LayerListener follow(*cutLayer);
    access.AddListener(&follow);
    GR_VectorStroke* stroke = access.Insert(data, cutLayer);
    GR_Box2d box = data.m_path.GetBox();
    box.Enlarge(1.0);
    for (GR_Layer* layer : LayersMeeting(*drawing, box, cutLayer))
        access.Copy(stroke, layer);
    access.SetColor(stroke, MarkerColor(), GR_VectorStroke::Side0);
    access.SetLineStyle(stroke, GR_LineStyle());
    access.EndOperations(true);
    access.RemoveListener(&follow);
    return follow.m_lastEvent.type == GR_DrawingAccess::Event::Erase ? nullptr : cutLayer;
}

void DT_CutterTool::SplitDrawingIn2WithCuttingLayer(GR_DrawingAccess& access, GR_Layer const& cutLayer)
{
    GR_VectorDrawingObj* drawing = access.GetCurrentDrawing();
    if (!drawing)
        return;
    const std::vector<GR_Layer*> touched = LayersMeeting(*drawing, cutLayer.GetBox(), &cutLayer);
    const UT_SharedPtr<GR_Color> none;
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_Layer* layer : touched) {
        GR_Layer* inside = access.CreateLayerAbove(layer->GetLayerType(), layer->GetLayerNode());
        if (!inside)
            continue;
        std::vector<GR_VectorStroke*> strokes;
        for (GR_VectorStroke* stroke : layer->GetStrokes())
            strokes.push_back(stroke);
        for (GR_VectorStroke* stroke : strokes) {
            if (GR_VectorStroke const* line = cutLayer.FindStroke(stroke)) {
                // A piece of the cutting line: the layer keeps the outside
                // fill along it, the new layer the inside fill.
                GR_VectorStroke* copy = access.Copy(stroke, inside);
                for (GR_VectorStroke::StrokeSide side : {GR_VectorStroke::Side0, GR_VectorStroke::Side1})
                    access.SetColor(line->GetColor(side) ? stroke : copy, none, side);
                continue;
            }
            GR_Contour const* zone = cutLayer.FindContainingContour(stroke->GetPath().Evaluate(0.5));
            if (zone && zone->GetInsideColor())
                access.Move(stroke, inside);
        }
    }
    access.EndOperations(true);
}
