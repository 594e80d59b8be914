#pragma once
// Paints palette colours as swatches into a painter: a solid colour shows its
// opaque value in the upper half and its value over a checkerboard in the
// lower half, a gradient is sampled per pixel over the checkerboard, a
// texture shows its small thumbnail.

#include "CM_Rgba.h"
#include "CM_StylizedColor.h"

class QPainter;
class QRect;

class CUI_DrawHelperQt
{
public:
    // Checker cells are 4 by 4 pixels from the rectangle's top-left pixel,
    // which is light.
    static constexpr unsigned long kDarkChecker = 0xD2D2D2;
    static constexpr unsigned long kLightChecker = 0xFFFFFF;

    static void DrawSolidColorRect(const QRect& rect, QPainter& painter, CM_Rgba colour);
    // forceLinear draws a circular gradient as its linear profile.
    static void DrawColorRect(const QRect& rect, QPainter& painter, const CM_StylizedColor& colour,
                              bool forceLinear);

    // The packed checker colour under pixel (x, y) of a swatch.
    static unsigned long CheckerAt(int x, int y);
};
