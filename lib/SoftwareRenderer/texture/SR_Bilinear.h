#pragma once
// Bilinear sampling shared by the interpolated and filtered textures.

#include "SR_ColourNonPreMul.h"

#include <cmath>
#include <cstdint>

struct SR_Bilinear
{
    std::uint32_t x0, y0, x1, y1;
    float wx, wy; // weights of x0 and y0

    // The four texels around (u, v) of a W x H image and their weights;
    // tiled images wrap at the borders, others clamp.
    SR_Bilinear(float u, float v, std::uint32_t width, std::uint32_t height, bool tiled)
    {
        float const fx = float(width) * u - 0.5f;
        float const fy = float(height) * v - 0.5f;
        float const flx = std::floor(fx), fly = std::floor(fy);
        wx = 1.0f - (fx - flx);
        wy = 1.0f - (fy - fly);
        x0 = Place(static_cast<long>(flx), width, tiled);
        x1 = Place(static_cast<long>(flx) + 1, width, tiled);
        y0 = Place(static_cast<long>(fly), height, tiled);
        y1 = Place(static_cast<long>(fly) + 1, height, tiled);
    }

    static std::uint32_t Place(long i, std::uint32_t size, bool tiled)
    {
        long const n = static_cast<long>(size);
        if (tiled) {
            i %= n;
            return static_cast<std::uint32_t>(i < 0 ? i + n : i);
        }
        return static_cast<std::uint32_t>(i < 0 ? 0 : (i >= n ? n - 1 : i));
    }

    // lower + (upper - lower) * wy, upper = (a - b) * wx + b on row y0 and
    // lower = (c - d) * wx + d on row y1.
    static float BiLinear(float wx, float wy, float a, float b, float c, float d)
    {
        float const upper = (a - b) * wx + b;
        float const lower = (c - d) * wx + d;
        return lower + (upper - lower) * wy;
    }

    // Reads the four texels through reader(x, y, out) and interpolates.
    template <class Reader> void Sample(Reader const& reader, SR_ColourNonPreMul& out) const
    {
        SR_ColourNonPreMul a, b, c, d;
        reader(x0, y0, a);
        reader(x1, y0, b);
        reader(x0, y1, c);
        reader(x1, y1, d);
        out.blue = BiLinear(wx, wy, a.blue, b.blue, c.blue, d.blue);
        out.green = BiLinear(wx, wy, a.green, b.green, c.green, d.green);
        out.red = BiLinear(wx, wy, a.red, b.red, c.red, d.red);
        out.alpha = BiLinear(wx, wy, a.alpha, b.alpha, c.alpha, d.alpha);
    }
};
