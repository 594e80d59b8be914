#pragma once
// Shape records keep coordinates in fields of fixed width: a drawing whose
// extent in twips passes 32000 is shrunk about the origin before it is
// written, and enlarged again in its placement matrix.

#include "FL_DrawingOptimizer.h"

class GR_Box2d;

// The twips a drawing of that box spans in a movie frameWidth pixels wide
// (20 twips a pixel, 5000 scene units a frame width), the origin included.
double FL_DrawingExtentInTwips(int frameWidth, GR_Box2d const& box);
// The factor that brings the drawing within 32000 twips; 1 when it fits.
double FL_OversizeScale(int frameWidth, GR_Box2d const& box);
// Paths and line thicknesses of the simplified strokes, scaled about the origin.
void FL_ScaleSimplifiedStrokes(FL_DrawingOptimizer::SimplifiedMap& strokes, double scale);
