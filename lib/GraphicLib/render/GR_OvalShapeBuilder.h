#pragma once
// An oval tip: an ellipse with half axes 1 along the angle and 1 / ratio
// across. All oval shapes share one table of outline directions, rebuilt
// only when the angle or the ratio changes from the previous call.

#include "GR_AbstractShapeBuilder.h"

class GR_OvalShapeBuilder : public GR_AbstractShapeBuilder
{
public:
    VS_CanvasObj* getCanvasObj(CGraphicOps& ops, GR_Point2d const& p0, GR_Point2d const& p1, double s0,
                               double s1, double angle, double ratio) override;
    void drawPreview(QPainter& painter, UT_Rect& rect, unsigned long outerColour, unsigned long innerColour,
                     float innerInset, float outerInset, double angle, double ratio) override;

    static std::vector<GR_Point2d> Outline(GR_Point2d const& p0, GR_Point2d const& p1, double s0, double s1,
                                           double angle, double ratio);
    // How often the shared table was built.
    static unsigned TableBuildCount();
};
