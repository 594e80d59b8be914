/*
 * Shades a span with one Shade call per pixel. A subclass whose Shade calls ShadeSpan must
 * override ShadeSpan, or the two call each other endlessly.
 */
#include "SR_Shader.h"

SR_Shader::~SR_Shader() = default;

void SR_Shader::ShadeSpan(double x, double y, int count, SR_Colour* out) const
{
    for (int i = 0; i < count; ++i)
        Shade(GR_Point2d(x + i, y), out[i]);
}
