#pragma once
// What the manipulators' frames, lattices and handles share: their blue
// outline and white fill, and the small point helpers they draw with.

#include "GR_Point2d.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"

namespace DT_HandleStyle {

inline const VS_RGBA kOutline(64, 128, 255, 255);
inline const VS_RGBA kFill(255, 255, 255, 255);

inline GR_Point2d Middle(GR_Point2d const& a, GR_Point2d const& b)
{
    return GR_Point2d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
}

inline VS_Vector Vertex(GR_Point2d const& p)
{
    return VS_Vector(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
}

} // namespace DT_HandleStyle
