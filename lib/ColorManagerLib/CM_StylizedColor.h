#pragma once
// A palette entry as seen in one palette style.

#include "CM_StyleId.h"

class CM_BaseColorObj;

struct CM_StylizedColor
{
    CM_StylizedColor(CM_BaseColorObj* color, const CM_StyleId& style) : m_color(color), m_style(style) {}

    CM_BaseColorObj* m_color;
    CM_StyleId m_style;
};
