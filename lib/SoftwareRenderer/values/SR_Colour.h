#pragma once
// A premultiplied colour of the software renderer: blue, green, red on a 0 to
// 255 scale, each already multiplied by alpha; alpha on 0 to 1.

#include "SR_ColourNonPreMul.h"

struct SR_Colour
{
    float blue = 0.0f;
    float green = 0.0f;
    float red = 0.0f;
    float alpha = 0.0f;

    SR_Colour() = default;
    SR_Colour(float b, float g, float r, float a) : blue(b), green(g), red(r), alpha(a) {}
    explicit SR_Colour(SR_ColourNonPreMul const& c)
        : blue(c.blue * c.alpha), green(c.green * c.alpha), red(c.red * c.alpha), alpha(c.alpha)
    {
    }
    explicit SR_Colour(VS_RGBA const& c) : SR_Colour(SR_ColourNonPreMul(c)) {}
};
