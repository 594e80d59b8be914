#pragma once
// The round tip: a disc; angle and ratio play no part.

#include "GR_AbstractShapeBuilder.h"

class GR_DefaultShapeBuilder : public GR_AbstractShapeBuilder
{
public:
    VS_CanvasObj* getCanvasObj(CGraphicOps& ops, GR_Point2d const& p0, GR_Point2d const& p1, double s0,
                               double s1, double angle, double ratio) override;
    void drawPreview(QPainter& painter, UT_Rect& rect, unsigned long outerColour, unsigned long innerColour,
                     float innerInset, float outerInset, double angle, double ratio) override;

    // The swept outline: the bigger disc alone when one covers the other,
    // else both discs joined by their outer common tangents.
    static std::vector<GR_Point2d> Outline(GR_Point2d const& p0, GR_Point2d const& p1, double s0, double s1);
};
