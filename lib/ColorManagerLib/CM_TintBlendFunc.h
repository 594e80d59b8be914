#pragma once
// Tint by blending: each marker becomes the tint colour mixed over the
// source marker by a percentage.

#include "CM_Rgba.h"
#include "CM_StylizedColor.h"

class CM_TintBlendFunc
{
public:
    CM_TintBlendFunc(const CM_Rgba& tint, int percentage, bool final)
        : m_tint(tint), m_percentage(percentage), m_final(final)
    {
    }

    // Both entries must be colours with as many markers in the style;
    // anything else is left alone.
    void operator()(const CM_StylizedColor& source, const CM_StylizedColor& destination) const;

    // One channel: min(255, trunc(tint x p / 100) + trunc(source x (100 - p) / 100)).
    CM_Rgba Blend(const CM_Rgba& source) const;

private:
    CM_Rgba m_tint;
    int m_percentage;
    bool m_final;
};
