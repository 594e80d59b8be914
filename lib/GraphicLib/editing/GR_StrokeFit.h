#pragma once
// The cubic fit every drawing tool applies to a drawn line or a traced
// outline: degree 3, recursive splitting, chord-length parameters, corners
// kept above 100 degrees, at most 3 reparametrisations.

class CGraphicOps;
class GR_BezierPath2d;

namespace GR_StrokeFit {

// In and out may be the same path; tolerance in the path's units.
void Fit(GR_BezierPath2d const& in, GR_BezierPath2d& out, double tolerance);
// A tolerance in view pixels as drawing units at the context's resolution.
double DrawingTolerance(CGraphicOps const& ops, double viewPixels);

} // namespace GR_StrokeFit
