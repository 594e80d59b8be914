// The part of centre-line extraction that edits the drawing: strokes of the
// centre lines queued through the editing access, and the colour phase that
// cuts them at region borders, colours them and puts them in drawing order.

#include "GR_BezierPath2dFitter.h"
#include "GR_CenterLineExtractor.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_PathLimitError.h"
#include "GR_StrokeData.h"

#include <set>
#include <vector>

namespace {

// The strokes of a layer that is only read; the list has no const view.
GR_Layer::StrokeList& CenterLineStrokesOf(GR_Layer const* layer)
{
    return const_cast<GR_Layer*>(layer)->GetStrokes();
}

// The followed layer, or null when the batch erased it.
GR_Layer* Survivor(GR_DrawingAccess::GR_LayerListener const& listener, GR_Layer* layer)
{
    return listener.m_lastEvent.type == GR_DrawingAccess::Event::Erase ? nullptr : layer;
}

// Closes the batch so that it carries out what is queued, and opens the next.
GR_Layer* CloseAndReopen(GR_DrawingAccess& access, GR_DrawingAccess::GR_LayerListener const& listener,
                         GR_Layer* layer)
{
    access.EndOperations(true);
    layer = Survivor(listener, layer);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    return layer;
}

void SetColourOf(GR_VectorStroke* stroke, CM_ColorId_t const& colour, GR_DrawingAccess& access)
{
    GR_LineStyle style = stroke->GetLineStyle();
    style.SetColorID(colour);
    access.SetLineStyle(stroke, style);
}

// The strokes of the two other ends at the joint of a stroke end.
void TurnsAt(GR_StrokeAccess const& end, std::vector<GR_VectorStroke*>& out)
{
    out.clear();
    for (GR_StrokeAccess const& turn : {end.GetRightTurn(), end.GetLeftTurn()})
        if (!turn.IsEmpty())
            out.push_back(turn.GetStroke());
}

} // namespace

void GR_CenterLineExtractor::ExtractCenterLine(GR_Layer const* colourLayer, GR_Layer const* shapeLayer,
                                               GR_Layer* centerLayer, GR_LineStyle& lineStyle,
                                               GR_DrawingAccess& access, double fitTolerance,
                                               std::int32_t fitMode, GR_Layer* outlineLayer)
{
    m_fitTolerance = fitTolerance;
    m_fitMode = fitMode;
    if (outlineLayer) {
        if (colourLayer)
            for (GR_VectorStroke* stroke : CenterLineStrokesOf(colourLayer))
                access.Copy(stroke, outlineLayer);
        m_outlineFlag = true;
    }
    if (!shapeLayer)
        return;

    // Contours are looked up by index: the shape layer is only read, but the
    // colour phase closes batches on the way.
    for (unsigned int index = 0; index < shapeLayer->GetNumContours(); ++index) {
        GR_Contour const* contour = shapeLayer->GetContourByNdx(index);
        if (!contour || contour->IsOutlineContour() || !contour->GetInsideColor())
            continue;
        if (!centerLayer)
            centerLayer = access.CreateLayerAbove(GR_Layer::CenterLine, nullptr);
        if (!ProcessContour(contour))
            continue;
        lineStyle.SetThickness(static_cast<float>(0.5 * m_meanWidth));
        // The first walk always makes polylines; the fit mode governs the
        // re-insertion of the colour phase.
        m_fitMode = 1;
        FillLayerWithStrokes(nullptr, shapeLayer, centerLayer, lineStyle, access);
        m_fitMode = fitMode;
        if (colourLayer && centerLayer) {
            // Where the centre lines of the layer lie, the new ones included.
            GR_Box2d reach = contour->GetBox();
            reach.Add(centerLayer->GetBox());
            reach.Enlarge(1.0);
            ColourCenterLines(colourLayer, centerLayer, access, reach);
        }
    }

    m_fitMode = fitMode;
    if (m_outlineFlag && outlineLayer) {
        GR_StrokeData data;
        data.m_lineStyle = lineStyle;
        data.m_lineStyle.SetLineType(GR_LineStyle::ZeroWidthLine);
        for (auto const& [at, outline] : m_keptOutlines) {
            data.m_path = outline;
            access.Insert(data, outlineLayer);
        }
    }
}

void GR_CenterLineExtractor::FillLayerWithStrokes(GR_Layer const* /*colourLayer*/,
                                                  GR_Layer const* /*shapeLayer*/, GR_Layer* target,
                                                  GR_LineStyle& lineStyle, GR_DrawingAccess& access)
{
    std::vector<CenterLine> lines;
    CollectCenterLines(lines);
    GR_StrokeData data;
    for (CenterLine& line : lines) {
        lineStyle.SetColorID(line.color);
        data.m_path = std::move(line.path);
        data.m_lineStyle = lineStyle;
        access.Insert(data, target);
    }
}

void GR_CenterLineExtractor::ColourCenterLines(GR_Layer const* colourLayer, GR_Layer*& centerLayer,
                                               GR_DrawingAccess& access, GR_Box2d const& reach)
{
    // Cutter lines along the region borders: the batch cuts the centre lines
    // where they cross and then removes them, having no fill on either side.
    // They run backwards so that the drawing does not share their paths with
    // the colour layer's strokes: cutting a shared path would cut (and
    // recolour) the colour layer as well. Borders away from every centre
    // line would cut nothing and are left out.
    GR_StrokeData cutter;
    cutter.m_lineStyle.SetLineType(GR_LineStyle::Cutter);
    for (GR_VectorStroke* stroke : CenterLineStrokesOf(colourLayer)) {
        if (!reach.IsIntersecting(stroke->GetBox()))
            continue;
        stroke->GetPath().GetReverse(cutter.m_path);
        access.Insert(cutter, centerLayer);
    }
    GR_DrawingAccess::GR_LayerListener listener(*centerLayer);
    access.AddListener(&listener);
    centerLayer = CloseAndReopen(access, listener, centerLayer);
    m_graph.clear();

    if (centerLayer) {
        ColourByRegion(colourLayer, centerLayer, access);
        ConstrainShortStrokes(centerLayer, access);
        ReinsertInOrder(access);
        centerLayer = CloseAndReopen(access, listener, centerLayer);
    }
    access.RemoveListener(&listener);
}

void GR_CenterLineExtractor::ColourByRegion(GR_Layer const* colourLayer, GR_Layer* centerLayer,
                                            GR_DrawingAccess& access)
{
    for (GR_VectorStroke* stroke : centerLayer->GetStrokes()) {
        GR_BezierPath2d const& path = stroke->GetPath();
        unsigned int const n = path.GetNumPointsOnCurve();
        GR_Point2d const middle = path.Evaluate(n == 0 ? 0.0 : (n - 1) * 0.5);
        GR_Contour const* region = colourLayer->FindContainingContour(middle);
        GR_LineStyle style = stroke->GetLineStyle();
        if (region && region->GetInsideColor())
            style.SetColorID(region->GetInsideColor()->GetColorID());
        else
            style.SetLineType(GR_LineStyle::ZeroWidthLine);
        access.SetLineStyle(stroke, style);
        AddNode(stroke);
    }
}

void GR_CenterLineExtractor::ConstrainShortStrokes(GR_Layer* centerLayer, GR_DrawingAccess& access)
{
    std::vector<GR_VectorStroke*> after;
    for (GR_VectorStroke* stroke : centerLayer->GetStrokes()) {
        float const length = static_cast<float>(stroke->GetPath().GetPolygonLength());
        if (!(length < 2.0f * stroke->GetLineStyle().GetThickness()))
            continue;
        // A short piece between a plain joint and a branching one continues
        // the stroke at its plain end: it takes that stroke's colour and both
        // are drawn before the branches.
        GR_StrokeAccess const head(stroke, GR_StrokeAccess::Head);
        GR_StrokeAccess const tail(stroke, GR_StrokeAccess::Tail);
        GR_StrokeAccess plain;
        GR_StrokeAccess branching;
        if (head.GetJointDegree() == 2 && tail.GetJointDegree() >= 3) {
            plain = head;
            branching = tail;
        } else if (tail.GetJointDegree() == 2 && head.GetJointDegree() >= 3) {
            plain = tail;
            branching = head;
        } else {
            continue;
        }
        GR_VectorStroke* const continued = plain.GetRightTurn().GetStroke();
        if (!continued)
            continue;
        SetColourOf(stroke, continued->GetLineStyle().GetColorID(), access);
        TurnsAt(branching, after);
        for (GR_VectorStroke* branch : after) {
            ConnectNodes(stroke, branch);
            ConnectNodes(continued, branch);
        }
    }
}

void GR_CenterLineExtractor::ReinsertInOrder(GR_DrawingAccess& access)
{
    GR_Layer* const ordered = access.CreateLayerAbove(GR_Layer::Default, nullptr);
    if (!ordered) {
        m_graph.clear();
        return;
    }
    GR_BezierPath2dFitter fitter(m_fitTolerance, 3, GR_BezierPath2dFitter::RecursiveSplitting,
                                 GR_BezierPath2dFitter::ChordLength, GR_BezierPath2dFitter::DetectCornersOn,
                                 GR_BezierPath2dFitter::ResampleOn, GR_BezierPath2dFitter::KeepTangents, 3,
                                 100.0);
    std::set<GR_VectorStroke*> handled;
    while (!m_graph.empty()) {
        GR_VectorStroke* const stroke = FindSinkingNode();
        if (!stroke)
            break;
        auto const node = m_graph.find(stroke);
        if (handled.insert(stroke).second) {
            for (GR_VectorStroke* successor : node->second.successors)
                if (auto const next = m_graph.find(successor); next != m_graph.end())
                    next->second.predecessors.erase(stroke);
            node->second.successors.clear();

            GR_StrokeData data;
            stroke->GetStrokeData(data);
            if (m_fitMode >= 2) {
                // A fit too long for one path keeps the polyline.
                try {
                    GR_BezierPath2d fitted;
                    fitter.Fit(stroke->GetPath(), fitted, false);
                    data.m_path = std::move(fitted);
                } catch (GR_PathLimitError const&) {
                }
            }
            access.Insert(data, ordered);
            access.Erase(stroke);
        }
        m_graph.erase(node);
    }
}
