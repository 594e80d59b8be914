#pragma once
// A straight (not premultiplied) colour of the software renderer: blue,
// green, red on a 0 to 255 scale, alpha on 0 to 1.

#include "VS_RGBA.h"

struct SR_ColourNonPreMul
{
    float blue = 0.0f;
    float green = 0.0f;
    float red = 0.0f;
    float alpha = 0.0f;

    SR_ColourNonPreMul() = default;
    SR_ColourNonPreMul(float b, float g, float r, float a) : blue(b), green(g), red(r), alpha(a) {}
    explicit SR_ColourNonPreMul(VS_RGBA const& c) : blue(c.b), green(c.g), red(c.r), alpha(c.a / 255.0f) {}
};

// a + (b - a) * t on all four components, for either colour kind.
template <class Colour> inline void Mix(Colour const& a, Colour const& b, float t, Colour& out)
{
    out.blue = a.blue + (b.blue - a.blue) * t;
    out.green = a.green + (b.green - a.green) * t;
    out.red = a.red + (b.red - a.red) * t;
    out.alpha = a.alpha + (b.alpha - a.alpha) * t;
}

// out + c x weight on all four components, for either colour kind.
template <class Colour> inline void AddScaled(Colour& out, Colour const& c, float weight)
{
    out.blue += c.blue * weight;
    out.green += c.green * weight;
    out.red += c.red * weight;
    out.alpha += c.alpha * weight;
}
