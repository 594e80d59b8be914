#pragma once
// Builds small drawings in code for the vector model tests.

#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_NodePosition.h"

#include <initializer_list>

namespace vectortest {

// A polyline through the points.
inline GR_BezierPath2d Polyline(std::initializer_list<GR_Point2d> points)
{
    GR_BezierPath2d path;
    for (GR_Point2d const& p : points)
        path.Append(p, true);
    return path;
}

inline GR_StrokeData Data(GR_BezierPath2d const& path)
{
    GR_StrokeData data;
    data.m_path = path;
    return data;
}

// A stroke of the layer, inserted (null when refused and deleted).
inline GR_VectorStroke* AddStroke(GR_Layer& layer, GR_BezierPath2d const& path)
{
    auto* stroke = new GR_VectorStroke(Data(path), &layer);
    if (layer.Insert(stroke))
        return stroke;
    delete stroke;
    return nullptr;
}

inline UT_NodePosition Position(std::initializer_list<unsigned> levels)
{
    UT_NodePosition position;
    for (unsigned level : levels)
        position.Append(level);
    return position;
}

// A new layer on top of the drawing's layer graph.
inline GR_Layer& AddLayer(GR_VectorDrawingObj& drawing)
{
    auto* layer = new GR_Layer(&drawing, GR_Layer::Default);
    auto* node = new GR_LayerNode(layer);
    unsigned const count = drawing.GetRootnode() ? drawing.GetRootnode()->CountImmediateChildren() : 0;
    drawing.InsertNodeAt(Position({0, count}), *node);
    return *layer;
}

// The closed square with corners (x, y) and (x + size, y + size), drawn
// counter-clockwise from its lower left corner.
inline GR_BezierPath2d Square(double x, double y, double size)
{
    return Polyline({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}});
}

} // namespace vectortest
