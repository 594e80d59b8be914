#pragma once
// A square tip with its corners on the diagonals (size is half the
// diagonal). A segment sweeps the hexagon of the start square's three
// corners facing away from the motion and the end square's three facing it.
// Angle and ratio play no part.

#include "GR_AbstractShapeBuilder.h"

class GR_SquareShapeBuilder : public GR_AbstractShapeBuilder
{
public:
    VS_CanvasObj* getCanvasObj(CGraphicOps& ops, GR_Point2d const& p0, GR_Point2d const& p1, double s0,
                               double s1, double angle, double ratio) override;
    void drawPreview(QPainter& painter, UT_Rect& rect, unsigned long outerColour, unsigned long innerColour,
                     float innerInset, float outerInset, double angle, double ratio) override;

    static std::vector<GR_Point2d> Outline(GR_Point2d const& p0, GR_Point2d const& p1, double s0, double s1);
};
