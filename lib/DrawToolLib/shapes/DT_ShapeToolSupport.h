#pragma once
// What the line, rectangle and ellipse tools share: showing their rubber
// band over the view's frame, and adding the finished shape to the drawing
// as one stroke in a new layer on top, in one undo step.

#include "GR_Layer.h"
#include "UT_String.h"

class CCanvasObj;
class CDrawTool;
class GR_BezierPath2d;
class GR_LineStyle;

class DT_ShapeToolSupport
{
public:
    DT_ShapeToolSupport() = delete;

    // Draws the object over the frame of the tool's view, the visual
    // canvas's graphic state kept around it.
    static void DrawFeedback(CDrawTool const& tool, CCanvasObj& object);
    // The path as one stroke of the line style in a new layer of that kind
    // on top; the step is labelled when the drawing existed, otherwise the
    // drawing's creation is the step. True when the selection was flushed.
    static bool AddShape(CDrawTool& tool, GR_BezierPath2d const& path, GR_LineStyle const& style,
                         GR_Layer::LayerType kind, UT_String const& label);
};
