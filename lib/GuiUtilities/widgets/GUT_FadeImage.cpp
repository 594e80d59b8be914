/*
 * Splits each pixel into a grey part, its smallest channel, and a coloured rest, then maps the
 * grey through the two shades and adds the rest back in proportion.
 */
#include "GUT_FadeImage.h"

#include "GUT_Image32.h"

#include <algorithm>
#include <cmath>

namespace {

// The grey level m of a pixel on the ramp black (0) - dark (64) - light (191)
// - white (255), for one channel of the two shades.
float RampChannel(float m, float dark, float light)
{
    // The three pieces meet at the shades: with dark = 32 and light = 200, m = 64 gives 32, m =
    // 191 gives 200 and m = 255 gives 255.
    if (m <= 64.0f)
        return std::floor(dark * m / 64.0f + 0.5f);
    if (m < 191.0f)
        return std::floor((light - dark) / 127.0f * m + (dark * 191.0f - light * 64.0f) / 127.0f + 0.5f);
    return std::floor((255.0f - light) / 64.0f * m + (light - 191.0f) * 255.0f / 64.0f + 0.5f);
}

int FadeChannel(int channel, int m, float dark, float light)
{
    const float c = RampChannel(float(m), dark, light);
    float e = float(channel - m);
    // A positive rest means m is below 255, so the divisor is not zero. Channel 200 with m = 100
    // and c = 150 gives 68, together 218.
    if (e > 0.0f)
        e = std::floor(e * (255.0f - c) / (255.0f - float(m)) + 0.5f);
    return int(c + e) & 0xff;
}

} // namespace

void GUT_FadeImage(QImage& image, unsigned int const& dark, unsigned int const& light)
{
    const float darkRgb[3] = {float((dark >> 16) & 0xff), float((dark >> 8) & 0xff), float(dark & 0xff)};
    const float lightRgb[3] = {float((light >> 16) & 0xff), float((light >> 8) & 0xff), float(light & 0xff)};
    GUT_ForEachPixel32(image, [&](int, int, QRgb& pixel) {
        const int rgb[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
        const int m = std::min({rgb[0], rgb[1], rgb[2]});
        pixel = qRgba(FadeChannel(rgb[0], m, darkRgb[0], lightRgb[0]),
                      FadeChannel(rgb[1], m, darkRgb[1], lightRgb[1]),
                      FadeChannel(rgb[2], m, darkRgb[2], lightRgb[2]), qAlpha(pixel));
    });
}
