#pragma once
// Turns the filled regions of a layer into centre lines: each region is
// triangulated, every triangle adds one to three pieces of centre line by its
// number of neighbours, short hairs at the free ends are cut, and the graph of
// pieces is walked into polylines that become strokes.
//
// One extractor serves one extraction.

#include "CM_ColorId_t.h"
#include "GR_BezierPath2d.h"
#include "GR_Box2d.h"
#include "GR_Point2d.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

class GR_Contour;
class GR_DrawingAccess;
class GR_Layer;
class GR_LineStyle;
class GR_VectorStroke;

class GR_CenterLineExtractor
{
public:
    struct VertexInfo
    {
        VertexInfo(GR_Point2d const& p, double w) : position(p), width(w) {}
        GR_Point2d position;
        double width = 0.0; // the full width of the shape across the centre line
        CM_ColorId_t color = CM_ColorId_t(-1);
    };

    struct ConstraintGraphNode
    {
        std::set<GR_VectorStroke*> successors;
        std::set<GR_VectorStroke*> predecessors;
        // When the node joined the graph: ties between nodes go by it, so the
        // order of the lines never follows their addresses.
        std::size_t order = 0;
    };

    // One polyline of centre line and the colour its stroke takes.
    struct CenterLine
    {
        GR_BezierPath2d path;
        CM_ColorId_t color = CM_ColorId_t(-1);
    };

    using Edge = std::pair<std::int32_t, std::int32_t>;

    GR_CenterLineExtractor() = default;

    // Centre lines of every filled region of the shape layer, made inside an
    // open batch of the access (which it closes and reopens when colouring).
    // Without a centre-line layer one of kind CenterLine is made on first
    // need. The line style's thickness becomes half the mean width of each
    // region's centre lines (at least 0.5) and its colour that of the last
    // line made. With a colour layer the lines are cut at its region borders,
    // coloured after the region holding their middle and moved, fitted when
    // the fit mode is 2 or more, into a new layer on top. The outline layer
    // (may be null) receives copies of the colour layer's strokes and the
    // outlines kept around junctions.
    void ExtractCenterLine(GR_Layer const* colourLayer, GR_Layer const* shapeLayer, GR_Layer* centerLayer,
                           GR_LineStyle& lineStyle, GR_DrawingAccess& access, double fitTolerance,
                           std::int32_t fitMode, GR_Layer* outlineLayer);

    // Triangulates one filled region and builds its centre-line graph, hairs
    // removed. False, with nothing built, for the outline contour, an unfilled
    // region or one of fewer than 3 distinct points.
    bool ProcessContour(GR_Contour const* contour);
    // Walks the graph into polylines, emptying it.
    void CollectCenterLines(std::vector<CenterLine>& out);
    // Queues the polylines of the graph as strokes of the target with the line
    // style, coloured after their vertices.
    void FillLayerWithStrokes(GR_Layer const* colourLayer, GR_Layer const* shapeLayer, GR_Layer* target,
                              GR_LineStyle& lineStyle, GR_DrawingAccess& access);

    void InitMaps();
    void Process1NeighbourTriangle(std::int32_t a, std::int32_t b, std::int32_t c);
    void Process2NeighbourTriangle(std::int32_t a, std::int32_t b, std::int32_t c);
    void Process3NeighbourTriangle(std::int32_t a, std::int32_t b, std::int32_t c, bool isolated);
    static bool IsSkinnyTriangle(GR_Point2d const& p, GR_Point2d const& q, GR_Point2d const& r);
    void AddCenterLineStroke(GR_Point2d& from, GR_Point2d& to, double width);
    void HairRemoval();
    bool GetNextEdge(Edge const& edge, Edge& next) const;
    void SplitPathAtColorBreaks(std::deque<std::int32_t> const& chain,
                                std::vector<std::pair<std::int32_t, CM_ColorId_t>>& breaks) const;
    void Tag3NeighbourTriangleIfNecessary(std::int32_t vertex);
    // Adds the stroke to the graph (once) and returns its node.
    ConstraintGraphNode& AddNode(GR_VectorStroke* stroke);
    void ConnectNodes(GR_VectorStroke* before, GR_VectorStroke* after);
    GR_VectorStroke* FindSinkingNode();

    std::map<GR_VectorStroke*, ConstraintGraphNode> m_graph;
    std::size_t m_nodesAdded = 0;
    std::vector<GR_Point2d> m_points;
    std::map<GR_Point2d, std::int32_t, GR_Point2d::PointLessXY> m_vertexIndex;
    std::vector<VertexInfo> m_vertices;
    std::set<Edge> m_edges;
    std::vector<std::int32_t> m_endVertices;
    std::set<std::int32_t> m_junctions;
    double m_meanWidth = 5.0;
    double m_fitTolerance = 10.0;
    std::int32_t m_fitMode = 3;
    std::map<GR_Point2d, GR_BezierPath2d, GR_Point2d::PointLessXY> m_pendingOutlines;
    std::map<GR_Point2d, GR_BezierPath2d, GR_Point2d::PointLessXY> m_keptOutlines;
    bool m_outlineFlag = false;

private:
    // The colour phase of one region: cuts the centre lines at the colour
    // layer's borders, colours them and moves them, in drawing order, into a
    // new layer. The centre-line layer becomes null when the batch erased it.
    // Reach is the box of the centre lines: borders outside it are left out.
    void ColourCenterLines(GR_Layer const* colourLayer, GR_Layer*& centerLayer, GR_DrawingAccess& access,
                           GR_Box2d const& reach);
    void ColourByRegion(GR_Layer const* colourLayer, GR_Layer* centerLayer, GR_DrawingAccess& access);
    void ConstrainShortStrokes(GR_Layer* centerLayer, GR_DrawingAccess& access);
    void ReinsertInOrder(GR_DrawingAccess& access);

    std::int32_t VertexOf(GR_Point2d const& p) const;
    double MeanWidth() const;
    void RemoveEdge(Edge const& edge);
    // Follows the chain from start while its vertices have two edges.
    void WalkChain(Edge start, Edge const& loopEdge, std::deque<std::int32_t>& chain,
                   std::vector<Edge>& edges, bool forward, bool& closed) const;
};
