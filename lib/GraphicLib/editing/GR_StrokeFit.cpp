/*
 * Runs the shared curve fit with its fixed settings and converts tolerances from view pixels to
 * drawing units.
 */
#include "GR_StrokeFit.h"

#include "CGraphicOps.h"
#include "GR_BezierPath2dFitter.h"

void GR_StrokeFit::Fit(GR_BezierPath2d const& in, GR_BezierPath2d& out, double tolerance)
{
    GR_BezierPath2dFitter fitter(tolerance, 3, GR_BezierPath2dFitter::RecursiveSplitting,
                                 GR_BezierPath2dFitter::ChordLength, GR_BezierPath2dFitter::DetectCornersOn,
                                 GR_BezierPath2dFitter::ResampleOn, GR_BezierPath2dFitter::KeepTangents, 3,
                                 100.0);
    fitter.Fit(in, out, false);
}

double GR_StrokeFit::DrawingTolerance(CGraphicOps const& ops, double viewPixels)
{
    // A context that maps everything to one point has no scale to divide by.
    double const scale = ops.GetDiscretizationScale();
    // At a scale of 4, 2 view pixels become 0.5 drawing units; at scale 0 the tolerance stays 2.
    return scale > 0.0 ? viewPixels / scale : viewPixels;
}
