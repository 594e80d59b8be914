#pragma once
// Conversions between packed colours and HSV or HLS, blending and contrast
// greys. A packed colour is 0x00BBGGRR: red in the lowest byte.

#include "CM_Rgba.h"

struct HSV
{
    float hue = 0.0f; // degrees, [0, 360)
    float saturation = 0.0f;
    float value = 0.0f;
};

struct HLS
{
    float hue = 0.0f; // degrees, [0, 360)
    float saturation = 0.0f;
    float lightness = 0.0f;
};

void RGBtoHSV(unsigned long rgb, HSV& hsv);
// A hue whose sector (hue / 60, truncated) is outside 0-6 gives black.
void HSVtoRGB(const HSV& hsv, unsigned long& rgb);
void RGBtoHLS(unsigned long rgb, HLS& hls);
// The colour over the packed colour by its alpha; the result's top byte is 0.
void BlendColor(const unsigned long& under, const CM_Rgba& over, unsigned long& result);
// Two greys that stand out on the colour, for markers drawn over it.
void ExtractTwoGrayIntensity(unsigned long colour, unsigned long& first, unsigned long& second);
