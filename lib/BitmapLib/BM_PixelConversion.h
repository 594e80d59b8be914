#pragma once
// Per-pixel conversion rules between the pixel types. Every pair not handled
// specially goes through an 8-bit colour (red, green, blue, alpha). Depths
// change by shifts only: no rounding when bits are dropped, no replication
// when they are added. Integer arithmetic throughout.

#include "BM_PixelTypes.h"

#include <algorithm>
#include <type_traits>

struct Sg_Colour
{
    unsigned red, green, blue, alpha;
};

template <class T>
concept Sg_RgbPixel = std::is_same_v<T, BM_PixelRgb24> || std::is_same_v<T, BM_PixelBgr24>;
template <class T>
concept Sg_RgbaPixel = std::is_same_v<T, BM_PixelArgb32> || std::is_same_v<T, BM_PixelBgra32> ||
    std::is_same_v<T, BM_PixelRgba32> || std::is_same_v<T, BM_PixelGbar32>;
template <class T>
concept Sg_ColourPixel = Sg_RgbPixel<T> || Sg_RgbaPixel<T>;
template <class T>
concept Sg_Pixel16 = std::is_same_v<T, BM_PixelArgb16> || std::is_same_v<T, BM_PixelBgra16>;
template <class T>
concept Sg_HsvPixel = std::is_same_v<T, BM_PixelHsv24> || std::is_same_v<T, BM_PixelHsva32>;

// Hue on a circle of 256 steps (red 0, green 85, blue 170); writes red, green
// and blue of out and leaves its alpha alone.
template <Sg_HsvPixel H, Sg_ColourPixel P> void Sg_FastHsvToRgb(P& out, const H& in)
{
    const unsigned h = in.hue, s = in.saturation, v = in.value;
    if (s == 0) {
        out.red = out.green = out.blue = static_cast<unsigned char>(v);
        return;
    }
    const unsigned h3 = 3 * h;
    const unsigned sector = h3 / 128;
    const unsigned f = (h3 % 128) * 2;
    const unsigned p = ((255 - s) * v) / 255;
    const unsigned q = ((255 - (f * s) / 255) * v) / 255;
    const unsigned t = (v * (255 - (s * (255 - f)) / 255)) / 255;
    unsigned r = v, g = p, b = q;
    switch (sector) {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    default:
        break; // 5: (v, p, q)
    }
    out.red = static_cast<unsigned char>(r);
    out.green = static_cast<unsigned char>(g);
    out.blue = static_cast<unsigned char>(b);
}

inline void Sg_RgbToHsvValues(unsigned r, unsigned g, unsigned b, unsigned& hue, unsigned& saturation,
                              unsigned& value)
{
    const unsigned max = std::max({r, g, b});
    const unsigned min = std::min({r, g, b});
    value = max;
    hue = saturation = 0;
    if (max == 0)
        return;
    const int range = static_cast<int>(max - min);
    saturation = static_cast<unsigned>(range * 255) / max;
    if (range == 0)
        return;
    int offset = 170, difference = int(r) - int(g);
    if (r == max)
        offset = 0, difference = int(g) - int(b);
    else if (g == max)
        offset = 85, difference = int(b) - int(r);
    // Truncates toward zero; a negative hue wraps round the circle.
    hue = static_cast<unsigned>(offset + (difference * 128) / (3 * range)) & 0xFFu;
}

// Writes hue, saturation and value of out and leaves its alpha alone.
template <Sg_HsvPixel H, Sg_ColourPixel P> void Sg_FastRgbToHsv(H& out, const P& in)
{
    unsigned h, s, v;
    Sg_RgbToHsvValues(in.red, in.green, in.blue, h, s, v);
    out.hue = static_cast<unsigned char>(h);
    out.saturation = static_cast<unsigned char>(s);
    out.value = static_cast<unsigned char>(v);
}

template <class S> Sg_Colour Sg_ReadColour(const S& in)
{
    if constexpr (Sg_RgbPixel<S>) {
        return {in.red, in.green, in.blue, 255};
    } else if constexpr (Sg_RgbaPixel<S>) {
        return {in.red, in.green, in.blue, in.alpha};
    } else if constexpr (std::is_same_v<S, BM_PixelGray8>) {
        return {in.value, in.value, in.value, 255};
    } else if constexpr (std::is_same_v<S, BM_Pixel8>) {
        // Packed colour: blue in bits 7-5, green in bits 4-2, red in bits 1-0.
        return {unsigned(in.value & 0x03) << 6, unsigned(in.value & 0x1C) << 3, unsigned(in.value & 0xE0),
                255};
    } else if constexpr (Sg_Pixel16<S>) {
        return {in.red() << 3, in.green() << 3, in.blue() << 3, in.alpha() ? 255u : 0u};
    } else if constexpr (Sg_HsvPixel<S>) {
        BM_PixelRgb24 rgb{};
        Sg_FastHsvToRgb(rgb, in);
        unsigned alpha = 255;
        if constexpr (std::is_same_v<S, BM_PixelHsva32>)
            alpha = in.alpha;
        return {rgb.red, rgb.green, rgb.blue, alpha};
    } else {
        static_assert(sizeof(S) == 0, "no colour rule for this source type");
    }
}

template <class D> void Sg_WriteColour(D& out, const Sg_Colour& c)
{
    if constexpr (Sg_ColourPixel<D>) {
        out.red = static_cast<unsigned char>(c.red);
        out.green = static_cast<unsigned char>(c.green);
        out.blue = static_cast<unsigned char>(c.blue);
        if constexpr (Sg_RgbaPixel<D>)
            out.alpha = static_cast<unsigned char>(c.alpha);
    } else if constexpr (std::is_same_v<D, BM_PixelGray8>) {
        out.value = static_cast<unsigned char>(std::max({c.red, c.green, c.blue}));
    } else if constexpr (std::is_same_v<D, BM_Pixel8>) {
        out.value = static_cast<unsigned char>((c.red >> 6) + ((c.green >> 5) << 2) + (c.blue & 0xE0));
    } else if constexpr (Sg_Pixel16<D>) {
        out.set(c.red >> 3, c.green >> 3, c.blue >> 3, c.alpha >= 16 ? 1u : 0u);
    } else if constexpr (Sg_HsvPixel<D>) {
        unsigned h, s, v;
        Sg_RgbToHsvValues(c.red, c.green, c.blue, h, s, v);
        out.hue = static_cast<unsigned char>(h);
        out.saturation = static_cast<unsigned char>(s);
        out.value = static_cast<unsigned char>(v);
        if constexpr (std::is_same_v<D, BM_PixelHsva32>)
            out.alpha = static_cast<unsigned char>(c.alpha);
    } else {
        static_assert(sizeof(D) == 0, "no colour rule for this destination type");
    }
}

// A grey level read from a sub-byte pixel, made into a destination pixel.
template <class D> void Sg_WriteGrey(D& out, unsigned grey)
{
    if constexpr (std::is_same_v<D, BM_Pixel8> || std::is_same_v<D, BM_PixelGray8>) {
        out.value = static_cast<unsigned char>(grey);
    } else if constexpr (Sg_HsvPixel<D>) {
        out.hue = out.saturation = 0;
        out.value = static_cast<unsigned char>(grey);
        if constexpr (std::is_same_v<D, BM_PixelHsva32>)
            out.alpha = 255;
    } else {
        Sg_WriteColour(out, Sg_Colour{grey, grey, grey, 255});
    }
}

// One pixel converted by the rules of the conversion kernels, special pairs
// first, everything else through the 8-bit colour.
template <class D, class S> void Sg_ConvertPixel(D& out, const S& in)
{
    if constexpr (std::is_same_v<D, S>) {
        out = in;
    } else if constexpr ((std::is_same_v<D, BM_Pixel8> && std::is_same_v<S, BM_PixelGray8>) ||
                         (std::is_same_v<D, BM_PixelGray8> && std::is_same_v<S, BM_Pixel8>)) {
        out.value = in.value;
    } else if constexpr (Sg_Pixel16<D> && Sg_Pixel16<S>) {
        out.set(in.red(), in.green(), in.blue(), in.alpha());
    } else if constexpr (Sg_HsvPixel<D> && Sg_HsvPixel<S>) {
        out.hue = in.hue;
        out.saturation = in.saturation;
        out.value = in.value;
        if constexpr (std::is_same_v<D, BM_PixelHsva32>) {
            if constexpr (std::is_same_v<S, BM_PixelHsva32>)
                out.alpha = in.alpha;
            else
                out.alpha = 255;
        }
    } else if constexpr (Sg_HsvPixel<D> && std::is_same_v<S, BM_PixelGray8>) {
        Sg_WriteGrey(out, in.value);
    } else if constexpr (std::is_same_v<D, BM_PixelGray8> && Sg_HsvPixel<S>) {
        out.value = in.value;
    } else {
        Sg_WriteColour(out, Sg_ReadColour(in));
    }
}

// The grey level of a 1-, 2- or 4-bit value: 1-bit gives 0 or 255, the others
// shift the value to the top of the byte.
template <class S> constexpr unsigned Sg_SubbyteGrey(unsigned value)
{
    if constexpr (S::kBits == 1)
        return value ? 255u : 0u;
    else
        return value << (8 - S::kBits);
}
