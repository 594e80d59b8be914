#pragma once
// What the drawing context asks of the view geometry that set its matrices.
// The view geometries (camera, drawing, top, side) live in a library above
// this one and derive from it; the context keeps a pointer to the current one.

#include "VS_Matrix.h"

class GR_ViewGeometry
{
public:
    GR_ViewGeometry() = default;
    GR_ViewGeometry(GR_ViewGeometry const&) = default;
    GR_ViewGeometry& operator=(GR_ViewGeometry const&) = default;
    virtual ~GR_ViewGeometry() = default;

    // 1 camera, 2 side, 3 top, 4 drawing.
    virtual int GetViewType() const = 0;
    // The user's pan, zoom and rotation, in normalised device space.
    virtual VS_Matrix GetGrabberMatrix() const = 0;
};
