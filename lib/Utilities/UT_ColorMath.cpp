/*
 * Converts by unpacking a colour into floats in [0, 1], working on those and packing the results
 * back into bytes. Both conversions from packed colours share Hue(), and the contrast greys go
 * through HSV and back. Components are not clamped: one above 1 wraps when it is masked to a byte,
 * so callers must keep saturation and value within [0, 1].
 */
#include "UT_ColorMath.h"

#include <algorithm>
#include <cmath>

namespace {

struct Channels
{
    float r, g, b;
};

Channels Unpack(unsigned long rgb)
{
    return {static_cast<float>(rgb & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 16) & 0xFF) / 255.0f};
}

unsigned long Pack(unsigned long r, unsigned long g, unsigned long b)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

// A component in [0, 1] as a byte: scaled, truncated and masked. Values that
// no integer can hold give 0 rather than an undefined conversion.
unsigned long ToByte(float component)
{
    // The factor lies just under 256, so 1.0 gives 255 without reaching 256, and a byte n unpacked
    // as n / 255 truncates back to n.
    const double scaled = static_cast<double>(component) * 255.99609375;
    // Negated so that NaN, which fails the comparison, also gives 0.
    if (!(std::fabs(scaled) < 2147483648.0))
        return 0;
    return static_cast<unsigned long>(static_cast<long long>(scaled)) & 0xFF;
}

// The hue in degrees of a colour whose largest and smallest channels differ;
// `isMax` decides which channel counts as the largest.
template <class IsMax> float Hue(const Channels& c, float max, float delta, IsMax isMax)
{
    float hue;
    if (isMax(c.r, max))
        hue = (c.g - c.b) / delta;
    else if (isMax(c.g, max))
        hue = (c.b - c.r) / delta + 2.0f;
    else
        hue = (c.r - c.g) / delta + 4.0f;
    hue *= 60.0f;
    // Red's sector straddles 0: for r 1, g 0, b 0.5 the hue is -0.5 * 60 = -30, which becomes 330.
    if (hue < 0.0f)
        hue += 360.0f;
    return hue;
}

unsigned long Grey(float value)
{
    unsigned long rgb = 0;
    HSVtoRGB(HSV{0.0f, 0.0f, value}, rgb);
    return rgb;
}

} // namespace

void RGBtoHSV(unsigned long rgb, HSV& hsv)
{
    const Channels c = Unpack(rgb);
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    hsv.value = max;
    hsv.saturation = max != 0.0f ? (max - min) / max : 0.0f;
    hsv.hue = hsv.saturation == 0.0f
                  ? 0.0f
                  : Hue(c, max, max - min, [](float channel, float m) { return channel >= m; });
}

void RGBtoHLS(unsigned long rgb, HLS& hls)
{
    const Channels c = Unpack(rgb);
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    hls.lightness = (max + min) / 2.0f;
    // Greys leave early because the saturation formulas below would divide 0 by 0 for black and
    // for white.
    if (max == min) {
        hls.saturation = 0.0f;
        hls.hue = 0.0f;
        return;
    }
    const float delta = max - min;
    hls.saturation = hls.lightness <= 0.5f ? delta / (max + min) : delta / (2.0f - max - min);
    hls.hue = Hue(c, max, delta, [](float channel, float m) { return channel == m; });
}

void HSVtoRGB(const HSV& hsv, unsigned long& rgb)
{
    const float h = hsv.hue / 60.0f;
    // Sectors 0-6 (6 is 360 degrees); anything else, NaN included, is black.
    if (!(h > -1.0f && h < 7.0f)) {
        rgb = 0;
        return;
    }
    // Hue 90 at full saturation and value: h is 1.5, so the sector is 1 and f 0.5; q is 0.5 and p
    // 0, giving red 127, green 255, blue 0.
    const int i = static_cast<int>(h);
    const float f = h - static_cast<float>(i);
    const float s = hsv.saturation;
    const float v = hsv.value;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    Channels c{0.0f, 0.0f, 0.0f};
    switch (i) {
    case 0:
    case 6:
        c = {v, t, p};
        break;
    case 1:
        c = {q, v, p};
        break;
    case 2:
        c = {p, v, t};
        break;
    case 3:
        c = {p, q, v};
        break;
    case 4:
        c = {t, p, v};
        break;
    case 5:
        c = {v, p, q};
        break;
    }
    rgb = Pack(ToByte(c.r), ToByte(c.g), ToByte(c.b));
}

void BlendColor(const unsigned long& under, const CM_Rgba& over, unsigned long& result)
{
    const float keep = static_cast<float>(255 - over.a) / 255.0f;
    const float cover = static_cast<float>(over.a) / 255.0f;
    // Each product is truncated on its own, so a mix can fall a little short: 100 under 200 at
    // alpha 128 gives 49 + 100 = 149, not 150. Alpha 0 and 255 return one colour unchanged.
    const auto channel = [&](unsigned long underChannel, std::uint8_t overChannel) {
        return static_cast<unsigned long>(static_cast<float>(underChannel & 0xFF) * keep) +
               static_cast<unsigned long>(static_cast<float>(overChannel) * cover);
    };
    result = Pack(channel(under, over.r), channel(under >> 8, over.g), channel(under >> 16, over.b));
}

void ExtractTwoGrayIntensity(unsigned long colour, unsigned long& first, unsigned long& second)
{
    HSV hsv;
    RGBtoHSV(colour, hsv);
    if (hsv.value >= 0.4f && hsv.value <= 0.6f) {
        first = 0x000000;
        second = 0xFFFFFF;
        return;
    }
    // Value is outside the middle band here, so inverse is below 0.4 or above 0.6 and the second
    // grey stays within [0, 1]. White gives 0 and 102; value 0.2 gives 204 and 102.
    const float inverse = 1.0f - hsv.value;
    first = Grey(inverse);
    second = Grey(inverse >= 0.4f ? inverse - 0.4f : inverse + 0.4f);
}
