#pragma once
// Axis-aligned boxes built into a canvas object builder, in the plane of the
// centre's depth, in the current colour.

#include "VS_Vector.h"

class VS_CanvasObjBuilder;

class VU_Rectangle
{
public:
    // The filled box as one strip.
    void BuildFilledBoxZ(VS_CanvasObjBuilder* builder, VS_Vector const& centre, float width, float height);
    // A frame whose border of the thickness is centred on the box outline;
    // when the border is wider than half a side the frame has no hole and the
    // whole outer box is filled.
    void BuildThickZ(VS_CanvasObjBuilder* builder, VS_Vector const& centre, float width, float height,
                     float thickness);
};
