/*
 * Carries traced outlines through a one-bit bitmap and back: CalculateTransformationMatrix picks
 * the scale and builds a matrix pair, GetAppropriatelyScaledGraphicOps draws through the first,
 * and ProcessVectorizedStrokes maps the traced points back through the second. Both matrices must
 * come from the same call, or outlines return displaced. The functions are static and share no
 * state beyond their arguments.
 */
#include "GR_OutlineTracer.h"

#include "GR_BezierPath2dOperator.h"
#include "GR_StrokeData.h"
#include "GR_StrokeFit.h"
#include "VS_CanvasObjBuilder.h"

#include <algorithm>

CGraphicOps GR_OutlineTracer::GetAppropriatelyScaledGraphicOps(VS_Canvas& canvas, CGraphicOps const& ops,
                                                               VS_Matrix const& toBitmap)
{
    CGraphicOps scaled = ops;
    scaled.SetVisualCanvas(&canvas);
    // The projection goes on the copy's own builder after its canvas is set; ops is only read.
    scaled.GetVisualBuilder()->SetProjectionMatrix(ops.GetMatrix() * toBitmap);
    return scaled;
}

namespace {

// Whole-number scale of one extent: down to fit the bitmap, or up to 3 times.
double BitmapScale(long extent)
{
    // Rounds the divisor up: an extent of 5000 gives 7047 / 2048 = 3, so a scale of 1/3 and about
    // 1666 pixels.
    long const side = GR_OutlineTracer::kBitmapSide;
    if (extent > side)
        return 1.0 / static_cast<double>((extent + side - 1) / side);
    // An empty extent would divide by zero below.
    if (extent <= 0)
        return 3.0;
    // An extent of 900 gives 2; one of 100 would give 20 and is held at 3.
    return static_cast<double>(std::min<long>(side / extent, 3));
}

} // namespace

void GR_OutlineTracer::CalculateTransformationMatrix(UT_Rect& rect, VS_Matrix& toBitmap,
                                                     VS_Matrix& fromBitmap)
{
    long const width = static_cast<long>(rect.right) - rect.left;
    long const height = static_cast<long>(rect.bottom) - rect.top;
    double const sx = BitmapScale(width);
    double const sy = BitmapScale(height);
    float const left = static_cast<float>(rect.left);
    float const top = static_cast<float>(rect.top);
    toBitmap = VS_Matrix::CreateTranslate(VS_Vector(-left, -top, 0.0f));
    toBitmap.Scale(static_cast<float>(sx), static_cast<float>(sy), 1.0f);
    // The inverse undoes the steps in reverse order: unscale first, then move back to left, top.
    fromBitmap =
        VS_Matrix::CreateScale(VS_Vector(static_cast<float>(1.0 / sx), static_cast<float>(1.0 / sy), 1.0f));
    fromBitmap.Translate(left, top, 0.0f);
    // Overwritten last, since both matrices need the original corner.
    rect = UT_Rect(0, 0, static_cast<int>(width * sx), static_cast<int>(height * sy));
}

double GR_OutlineTracer::OutlineTolerance(double smoothing)
{
    // So 0.3 gives 0.7, 2 stays 2 and 9 gives 4.
    return smoothing > 0.7 ? std::min(smoothing, 4.0) : 0.7;
}

void GR_OutlineTracer::ProcessVectorizedStrokes(std::vector<GR_StrokeData*>& out,
                                                std::vector<GR_StrokeData*>& in, VS_Matrix const& fromBitmap,
                                                CGraphicOps const& ops, double smoothing)
{
    double const tolerance = OutlineTolerance(smoothing);
    for (GR_StrokeData* stroke : in) {
        GR_BezierPath2d& path = stroke->m_path;
        // Smoothing and fitting come before the mapping because the tolerance is in bitmap pixels.
        GR_BezierPath2dOperator::Smooth(path, 1);
        GR_StrokeFit::Fit(path, path, tolerance);
        for (unsigned i = 0; i < path.GetNumPoints(); ++i) {
            GR_BezierPath2d::Point const& p = path.GetPoints()[i];
            VS_Vector const device = fromBitmap.TransformVector(VS_Vector(p.x, p.y, 0.0f));
            GR_Point2d model;
            ops.DeviceToModel(GR_Point2d(device.x, device.y), model);
            path.SetPoint(i, model);
        }
    }
    // Only whole outlines move: a fit that throws leaves them all with in.
    out.insert(out.end(), in.begin(), in.end());
    in.clear();
}
