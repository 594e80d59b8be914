#pragma once
// Tint by offsets: every marker's colour is moved by red-green-blue offsets
// or by hue-saturation-value offsets, scaled by an amount.

#include "CM_Rgba.h"
#include "CM_StylizedColor.h"

struct CM_TintRgbParam
{
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct CM_TintHsvParam
{
    float hue = 0.0f;        // degrees
    float saturation = 0.0f; // saturation runs from 0 to 1
    float value = 0.0f;      // value runs from 0 to 1
};

// What the tint offset dialog produces.
struct CM_TintOffsetParam
{
    enum Mode : int { kRgb = 0, kHsv = 1 };

    int alphaOffset = 0;
    float amount = 1.0f;
    int mode = kRgb; // 0 red-green-blue, any other value hue-saturation-value
    CM_TintRgbParam rgb;
    CM_TintHsvParam hsv;
};

class CM_TintOffsetFunc
{
public:
    CM_TintOffsetFunc(const CM_TintOffsetParam& param, bool final) : m_param(param), m_final(final) {}

    // Both entries must be colours with as many markers in the style;
    // anything else is left alone.
    void operator()(const CM_StylizedColor& source, const CM_StylizedColor& destination) const;

    CM_Rgba GetRgbaColor(const CM_Rgba& colour) const;

private:
    CM_TintOffsetParam m_param;
    bool m_final;
};
