#pragma once
// A flat nib at the angle: the tip is a segment, so a stroke segment sweeps
// a quadrilateral; ratio plays no part.

#include "GR_AbstractShapeBuilder.h"

class GR_LineShapeBuilder : public GR_AbstractShapeBuilder
{
public:
    VS_CanvasObj* getCanvasObj(CGraphicOps& ops, GR_Point2d const& p0, GR_Point2d const& p1, double s0,
                               double s1, double angle, double ratio) override;
    void drawPreview(QPainter& painter, UT_Rect& rect, unsigned long outerColour, unsigned long innerColour,
                     float innerInset, float outerInset, double angle, double ratio) override;

    static std::vector<GR_Point2d> Outline(GR_Point2d const& p0, GR_Point2d const& p1, double s0, double s1,
                                           double angle);
};
