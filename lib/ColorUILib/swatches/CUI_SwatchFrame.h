#pragma once
// The frames of the colour panel's swatch and gradient ramp: a black frame
// with a dark-grey one inside it around a colour; a half-transparent
// disabled fill with a light-grey frame when there is no gradient to show.

#include <QPalette>

class QPainter;
class QRect;

namespace CUI_SwatchFrame {
void DrawEnabled(const QRect& rect, QPainter& painter);
void DrawDisabled(const QRect& rect, QPainter& painter, const QPalette& palette);
} // namespace CUI_SwatchFrame
