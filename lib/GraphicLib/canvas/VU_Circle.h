#pragma once
// Circles built into a canvas object builder for tool handles and markers.
// A circle lies about a centre in the plane given by an axis: the point at
// angle t is centre + r * (nz cos t + ny sin t, nx cos t + nz sin t,
// ny cos t + nx sin t), so the axis (0, 0, 1) gives the xy plane. The axis is
// not normalised.

#include "VS_RGBA.h"
#include "VS_Vector.h"

class VS_CanvasObjBuilder;

class VU_Circle
{
public:
    // The outline as one closed polyline in the current colour: 16 points up
    // to level 2, 2^(level + 2) up to level 8, 1024 beyond.
    void Build(VS_CanvasObjBuilder* builder, VS_Vector const& centre, VS_Vector const& axis, double radius,
               int level);
    // A fan of 4 * 2^level rim points in the fill colour, then the closed rim
    // in the outline colour.
    void BuildFilledOutline(VS_CanvasObjBuilder* builder, VS_Vector const& centre, VS_Vector const& axis,
                            double radius, int level, VS_RGBA const& fillColour,
                            VS_RGBA const& outlineColour);
    // The disc as a fan in the current colour.
    void BuildFilled(VS_CanvasObjBuilder* builder, VS_Vector const& centre, VS_Vector const& axis,
                     double radius, int level);
    // A ring of the thickness centred on the radius, as one strip. The inner
    // radius is not clamped: a ring thicker than the diameter folds over.
    void BuildThick(VS_CanvasObjBuilder* builder, VS_Vector const& centre, VS_Vector const& axis,
                    double radius, int level, float thickness);
};
