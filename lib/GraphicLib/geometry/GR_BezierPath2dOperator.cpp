/*
 * Rebuilds paths and point lists in another density or degree: curves of too high a degree are cut
 * and lowered, points are averaged with their neighbours, and straight runs are subdivided. The
 * Interpolate overloads all lead to Resample and differ in where the points go and in which limit
 * and exception apply. SmoothAndFit chains the steps: it flattens and resamples anything that is
 * not yet a polyline, smooths the points, then hands them to the fitter. Interpolate clears its
 * output first, while the degree reducer appends to what is there.
 */
#include "GR_BezierPath2dOperator.h"

#include "GR_BezierPath2dFitter.h"
#include "GR_BezierPathDiscretizer.h"
#include "GR_PathLimitError.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace {

[[noreturn]] void TooManyPoints(bool intoPath)
{
    // A resampling overflow in SmoothAndFit thus surfaces as the same type that Fit throws when a
    // path cannot hold the result.
    if (intoPath)
        throw GR_PathLimitError();
    throw std::length_error("GR_BezierPath2dOperator: resampling step too small for the input");
}

// Points a + (b - a)·j/k for every pair, then the closing point; the count is
// known and checked before anything is emitted.
template <typename Emit>
void Resample(double step, std::vector<GR_Point2d> const& points, GR_Point2d const& last, bool intoPath,
              Emit put)
{
    std::size_t const limit =
        intoPath ? GR_BezierPath2d::MaxPoints : GR_BezierPath2dOperator::MaxResampledPoints;
    if (points.empty())
        return;
    // Written as a negation so that a NaN step also lands here. The points pass unchanged, and
    // last is not put because the list already ends with it.
    if (!(step > 0.0)) {
        if (points.size() > limit)
            TooManyPoints(intoPath);
        for (GR_Point2d const& p : points)
            put(p);
        return;
    }
    // A single point gives no pairs and no counts, so only last is emitted.
    std::vector<std::size_t> counts(points.size() - 1);
    double total = 1.0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        GR_Vector2d const d = points[i + 1] - points[i];
        // With step 1 and d = (2.5, 1) the floors are 2 and 1, so k = 3 pieces. An exact multiple
        // still gets one extra piece, and two equal points give k = 1, which keeps the duplicate.
        double k = std::max(std::floor(std::fabs(d.x) / step), std::floor(std::fabs(d.y) / step)) + 1.0;
        if (std::isnan(d.x) || std::isnan(d.y))
            k = 1.0; // nothing to interpolate between; the points pass as they are
        total += k;
        // Tested before the cast below, since converting a double too large for size_t is
        // undefined. An infinite difference is caught here as well.
        if (!std::isfinite(total) || total > static_cast<double>(limit))
            TooManyPoints(intoPath);
        counts[i] = static_cast<std::size_t>(k);
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        GR_Point2d const& a = points[i];
        GR_Vector2d const d = points[i + 1] - a;
        double const k = static_cast<double>(counts[i]);
        // j stops short of k, so b is not put here but as the start of the next pair; shared
        // points therefore appear once.
        for (std::size_t j = 0; j < counts[i]; ++j)
            put(a + d * (static_cast<double>(j) / k));
    }
    put(last);
}

// Whatever a point carries besides its position is dropped, so control points of a curved path
// become plain vertices of its control polygon.
std::vector<GR_Point2d> PathPoints(GR_BezierPath2d const& path)
{
    std::vector<GR_Point2d> points;
    points.reserve(path.GetNumPoints());
    for (GR_BezierPath2d::Point const& p : path.GetPoints())
        points.push_back(p.GetPoint());
    return points;
}

} // namespace

int GR_BezierPath2dOperator::GetBinomialCoefficient(int n, int k)
{
    static std::vector<std::vector<int>> rows;
    if (n < 0 || n > MaxBinomialRow || k < 0 || k > n)
        return 0;
    // Each row needs the one before it, so rows are added in order and kept for later calls. From
    // 1 3 3 1 comes 1 4 6 4 1.
    while (static_cast<int>(rows.size()) <= n) {
        std::size_t const r = rows.size();
        std::vector<int> row(r + 1, 1);
        for (std::size_t i = 1; i < r; ++i)
            row[i] = rows[r - 1][i - 1] + rows[r - 1][i];
        rows.push_back(std::move(row));
    }
    return rows[n][k];
}

int GR_BezierPath2dOperator::DegreeReducer::GetNumDivisions(GR_Bezier2d const& b) const
{
    int const n = static_cast<int>(b.GetDegree());
    if (n == 0)
        return 0;
    // v is, up to sign, the n-th difference of the control points, the curve's leading
    // coefficient. A piece of length h has it scaled by h^n, hence the n-th root. For (0,0),
    // (1,2), (2,0), v = (0,-4); with maximum degree 1 and tolerance 0.25, 4 · 1 / 0.25 = 16 and
    // the square root gives 4 cuts, so 5 pieces.
    GR_Vector2d v;
    for (int i = 0; i <= n; ++i) {
        double const c = GetBinomialCoefficient(n, i) * ((i % 2) ? -1.0 : 1.0);
        v += GR_Vector2d(b.GetPoint(i).x, b.GetPoint(i).y) * c;
    }
    double const cuts = std::pow(v.GetLength() * (n - m_maxDegree) / m_tolerance, 1.0 / n);
    // A zero or negative tolerance, or a wild curve, must not make a cut count
    // beyond what a path can hold.
    if (std::isnan(cuts) || cuts < 0.0)
        return 0;
    // Compared before the cast, because a zero tolerance can make cuts infinite.
    return cuts >= MaxDivisions ? MaxDivisions : static_cast<int>(cuts);
}

void GR_BezierPath2dOperator::DegreeReducer::SetMaxDegree(GR_Bezier2d const& b, GR_BezierPath2d& out) const
{
    int const degree = static_cast<int>(b.GetDegree());
    if (degree <= m_maxDegree) {
        out.Append(b);
        return;
    }
    int const pieces = GetNumDivisions(b) + 1;
    for (int i = 0; i < pieces; ++i) {
        // Every piece starts from a fresh copy, as the truncation bounds are fractions of the
        // whole curve: piece 2 of 5 covers 0.4 to 0.6.
        GR_Bezier2d piece(b);
        piece.Truncate(static_cast<double>(i) / pieces, static_cast<double>(i + 1) / pieces);
        piece.DecrementDegree(degree - m_maxDegree);
        if (i > 0)
            piece.SetFromPoint(out.GetToPoint()); // the pieces meet exactly
        out.Append(piece);
    }
}

void GR_BezierPath2dOperator::DegreeReducer::ComputeApproximation(GR_BezierPath2d const& in,
                                                                  GR_BezierPath2d& out) const
{
    unsigned int const segments = in.GetNumSegments();
    GR_Bezier2d b;
    for (unsigned int k = 0; k < segments; ++k) {
        in.GetBezier(static_cast<int>(k), b);
        SetMaxDegree(b, out);
    }
}

void GR_BezierPath2dOperator::Smooth(GR_BezierPath2d& path, int iterations)
{
    std::size_t const count = path.GetNumPoints();
    if (count == 0)
        return;
    for (int round = 0; round < iterations; ++round) {
        // Holds the neighbour's value from before this round, since the path already contains its
        // smoothed one. The first and last points stay fixed.
        GR_Point2d previous = path.GetFromPoint();
        for (std::size_t i = 1; i + 1 < count; ++i) {
            auto const k = static_cast<unsigned int>(i);
            GR_Point2d const old = path.GetPoint(k);
            path.SetPoint(k, GR_Point2d::Interpolate(previous, 0.25, old, 0.5, path.GetPoint(k + 1)));
            previous = old;
        }
    }
}

void GR_BezierPath2dOperator::Interpolate(double step, std::vector<GR_Point2d> const& in,
                                          GR_BezierPath2d& out)
{
    out.Clear();
    if (in.empty())
        return;
    Resample(step, in, in.back(), true, [&out](GR_Point2d const& p) { out.Append(p, true); });
}

void GR_BezierPath2dOperator::Interpolate(double step, GR_BezierPath2d const& in,
                                          std::vector<GR_Point2d>& out)
{
    out.clear();
    Resample(step, PathPoints(in), in.GetToPoint(), false, [&out](GR_Point2d const& p) { out.push_back(p); });
}

void GR_BezierPath2dOperator::Interpolate(double step, std::vector<GR_Point2d> const& in,
                                          std::vector<GR_Point2d>& out)
{
    // Clearing out would empty the input too, so the source is copied first.
    if (&in == &out) {
        std::vector<GR_Point2d> const copy(in);
        Interpolate(step, copy, out);
        return;
    }
    out.clear();
    if (in.empty())
        return;
    Resample(step, in, in.back(), false, [&out](GR_Point2d const& p) { out.push_back(p); });
}

void GR_BezierPath2dOperator::SmoothAndFit(GR_BezierPath2d& out, GR_BezierPath2d const& in,
                                           unsigned int iterations, double tolerance)
{
    GR_BezierPath2d polyline;
    if (in.IsPolyline()) {
        polyline = in;
    } else {
        std::vector<GR_Point2d> flat;
        GR_BezierPathDiscretizer(tolerance).Discretize(in, flat);
        Interpolate(3.0 * tolerance, flat, polyline);
    }
    // A count above INT_MAX could turn negative in the cast, and Smooth would then do no rounds.
    Smooth(polyline, static_cast<int>(std::min(iterations, static_cast<unsigned int>(INT_MAX))));
    GR_BezierPath2dFitter fitter(tolerance, 3, GR_BezierPath2dFitter::RecursiveSplitting,
                                 GR_BezierPath2dFitter::ChordLength, GR_BezierPath2dFitter::DetectCornersOn,
                                 GR_BezierPath2dFitter::ResampleOn, GR_BezierPath2dFitter::KeepTangents, 3,
                                 100.0);
    fitter.Fit(polyline, out, false);
}
