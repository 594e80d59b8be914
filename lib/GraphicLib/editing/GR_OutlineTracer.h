#pragma once
// The rasterise-and-trace pipeline that turns drawn shapes into filled
// outlines: a rectangle of view pixels is fitted at a whole-number scale into
// the one-bit vectorisation bitmap, drawn there through a copy of the view's
// context, traced, and the traced outlines fitted and carried back to
// drawing units. The brush tools, the pencil conversion and edge softening
// share it.

#include "CGraphicOps.h"
#include "UT_Rect.h"
#include "VS_Matrix.h"

#include <vector>

class GR_StrokeData;
class VS_Canvas;

class GR_OutlineTracer
{
public:
    // Side of the vectorisation bitmap and of the tracer's mark map.
    static constexpr int kBitmapSide = 2048;

    // A copy of ops drawing into canvas, through toBitmap after ops' matrix.
    static CGraphicOps GetAppropriatelyScaledGraphicOps(VS_Canvas& canvas, CGraphicOps const& ops,
                                                        VS_Matrix const& toBitmap);
    // Whole-number bitmap scales of a rectangle of view pixels, at most 3 times
    // up and as much down as it takes to fit the bitmap; rect becomes the
    // bitmap rectangle.
    static void CalculateTransformationMatrix(UT_Rect& rect, VS_Matrix& toBitmap, VS_Matrix& fromBitmap);
    // Smooths, fits and maps traced outlines (bitmap pixels) to drawing
    // units; in's stroke data move to out.
    static void ProcessVectorizedStrokes(std::vector<GR_StrokeData*>& out, std::vector<GR_StrokeData*>& in,
                                         VS_Matrix const& fromBitmap, CGraphicOps const& ops,
                                         double smoothing);
    // The fit tolerance of traced outlines, in bitmap pixels.
    static double OutlineTolerance(double smoothing);
};
