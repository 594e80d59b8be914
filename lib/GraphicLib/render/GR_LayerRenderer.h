#pragma once
// Turns a layer of a vector drawing into canvas primitives: its filled regions
// as triangles, its visible lines as polylines; and draws the outlines that
// tools and the outline mode show (stroke centre lines, text layer frames).
//
// Everything is drawn at once into the context's canvas; nothing is cached.
// Not reentrant: the point buffers are scratch space shared by all calls.

#include "GR_BezierPathDiscretizer.h"
#include "GR_Point2d.h"
#include "VS_RGBA.h"

#include <vector>

class CGraphicOps;
class GR_Contour;
class GR_Layer;
class GR_LineStyle;
class GR_QZTriangulation;
class GR_TextLayer;
class GR_VectorStroke;

class GR_LayerRenderer
{
public:
    GR_LayerRenderer();
    GR_LayerRenderer(GR_LayerRenderer const&) = delete;
    GR_LayerRenderer& operator=(GR_LayerRenderer const&) = delete;
    virtual ~GR_LayerRenderer();

    // The context's flattening scale (times 0.8 outside drawing mode) rounded
    // down to a power of two, so that nearby zooms share one scale.
    float GetDiscretizationScale(CGraphicOps& ops) const;

    // The layer's filled regions in order of their colour ids, then its
    // hairlines and thick lines. Nothing when the layer lies outside the
    // visible depth, or for a pen layer while a clip effect draws its matte.
    void Draw(CGraphicOps& ops, GR_Layer const* layer);
    // The stroke's flattened path as one polyline, one pixel wide, in the
    // colour given (not transformed).
    void DrawVectorStrokeCenterLine(CGraphicOps& ops, GR_VectorStroke const* stroke, VS_RGBA colour);
    // The outline of the text layer's glyphs placed by its transform, then the
    // frame of its transformed box.
    void DrawTextLayerOutline(CGraphicOps& ops, GR_TextLayer const* textLayer, VS_RGBA colour);

    // Colour, hairline and half width in model units of a line style; false
    // for styles that are not shown (no line, cutter, zero-width line).
    bool GetStrokeRenderingParameter(CGraphicOps& ops, GR_LineStyle const& style, VS_RGBA& colour,
                                     bool& hairline, float& width) const;
    // Whether a contour is worth filling: inner regions of top-level
    // components always, any other contour above minArea square pixels.
    bool ContourIsInteresting(CGraphicOps& ops, GR_Contour const* contour, double minArea) const;

private:
    void Flatten(GR_VectorStroke const* stroke, double scale);
    // Feeds the contour's ring as one closed path; false when it is no region.
    bool FeedContour(GR_QZTriangulation& triangulation, GR_Contour const* contour, double scale);
    void DrawContour(CGraphicOps& ops, GR_Contour const* contour, double scale, double minArea);
    void DrawStroke(CGraphicOps& ops, GR_VectorStroke const* stroke, double scale);
    void DrawPolyline(CGraphicOps& ops, VS_RGBA colour);

    GR_BezierPathDiscretizer m_discretizer;
    std::vector<GR_Point2d> m_points; // the flattened path being drawn or fed
};
