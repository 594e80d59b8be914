/*
 * Turns a path into a chain of cubic Bezier pieces that follow it within a tolerance. Fit flattens
 * the input into m_samples, gives the samples running positions in m_cumulative, cuts them into
 * runs at corners, and covers a run with cubics by splitting or by growing. Pieces collect in
 * m_segments in path order, get an optional joint tangent pass per run, and become the output
 * path. The steps share m_samples, m_cumulative, m_u and m_errors by sample index, so samples must
 * be set and parametrised before corners, tangents or fits are computed.
 */
#include "GR_BezierPath2dFitter.h"

#include "GR_BezierPath2dOperator.h"
#include "GR_BezierPathDiscretizer.h"
#include "GR_PathLimitError.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;

GR_Vector2d AsVector(GR_Point2d const& p)
{
    return {p.x, p.y};
}

// Direction of travel at the ends, from the first control point that differs
// from the end point (exact, unlike the rounded narrowing of the curve class).
GR_Vector2d FromDirection(GR_Bezier2d const& q)
{
    for (unsigned int i = 1; i <= q.GetDegree(); ++i)
        if (q.GetPoint(i) != q.GetFromPoint())
            return q.GetPoint(i) - q.GetFromPoint();
    return {};
}

// The result points along the direction of travel, towards the end point, not back into the curve.
// Cubic end tangents inherit this sense, which is why alpha2 is negative elsewhere.
GR_Vector2d ToDirection(GR_Bezier2d const& q)
{
    // A signed index lets the countdown end below zero; an unsigned one would wrap. Degree 0
    // starts at -1 and skips the loop.
    for (int i = static_cast<int>(q.GetDegree()) - 1; i >= 0; --i)
        if (q.GetPoint(static_cast<unsigned int>(i)) != q.GetToPoint())
            return q.GetToPoint() - q.GetPoint(static_cast<unsigned int>(i));
    return {};
}

GR_Vector2d Normalized(GR_Vector2d v)
{
    return v.Normalize();
}

// A damaged sample adds no length, so the parametrisation keeps growing.
double FiniteDistance(GR_Point2d const& a, GR_Point2d const& b)
{
    double const d = a.GetDistance(b);
    return std::isfinite(d) ? d : 0.0;
}

void MakeLine(GR_Point2d const& a, GR_Point2d const& b, GR_Bezier2d& q)
{
    q.SetDegree(1);
    q.SetPoint(0, a);
    q.SetPoint(1, b);
}

} // namespace

// The derived members are computed from the parameter, not from m_tolerance, so they do not depend
// on member declaration order. Errors are compared squared against m_toleranceSq, which saves
// square roots.
GR_BezierPath2dFitter::GR_BezierPath2dFitter(double tolerance, int reserved, Method method,
                                             Parametrization parametrization, CornerDetection cornerDetection,
                                             LinearInterpolation linearInterpolation,
                                             TangentOptimization tangentOptimization, int maxIterations,
                                             double cornerAngle)
    : m_tolerance(tolerance), m_reserved(reserved), m_method(method), m_parametrization(parametrization),
      m_cornerDetection(cornerDetection), m_linearInterpolation(linearInterpolation),
      m_tangentOptimization(tangentOptimization), m_maxIterations(maxIterations), m_cornerAngle(cornerAngle),
      m_toleranceSq(tolerance * tolerance), m_curvatureWindow(3.0 * tolerance)
{
}

GR_BezierPath2dFitter::~GR_BezierPath2dFitter() = default;

// Replaces m_samples and m_numSamples together; the index searches clamp to m_numSamples, so the
// two must agree. The parametrisation is stale until ComputeParametrization() runs.
void GR_BezierPath2dFitter::PrepareSamples(GR_BezierPath2d const& in)
{
    std::vector<GR_Point2d> points;
    // A polyline's own points serve directly as samples, while curved input is first flattened
    // with the fitting tolerance.
    if (in.IsPolyline()) {
        points.reserve(in.GetNumPoints());
        for (GR_BezierPath2d::Point const& p : in.GetPoints())
            points.push_back(p.GetPoint());
    } else {
        GR_BezierPathDiscretizer(m_tolerance).Discretize(in, points);
    }
    if (m_linearInterpolation == ResampleOn)
        GR_BezierPath2dOperator::Interpolate(3.0 * m_tolerance, points, m_samples);
    else
        m_samples = std::move(points);
    m_numSamples = static_cast<int>(m_samples.size());
}

// Takes samples as given, without flattening or resampling, and parametrises them at once so that
// corner, tangent and fitting steps can follow. Corners and segments of an earlier fit stay in
// place.
void GR_BezierPath2dFitter::SetSamples(std::vector<GR_Point2d> const& samples)
{
    m_samples = samples;
    m_numSamples = static_cast<int>(m_samples.size());
    ComputeParametrization();
}

// Sizes the per-sample arrays and fills m_cumulative, the global position along the samples. The
// values in m_u are local to one run and are set later by the overload taking a CubicBezierInfo.
void GR_BezierPath2dFitter::ComputeParametrization()
{
    m_u.assign(m_samples.size(), 0.0);
    m_errors.assign(m_samples.size(), GR_Vector2d());
    if (m_parametrization == ChordLength) {
        ComputeChordLength();
    } else if (m_parametrization == Centripetal) {
        ComputeCentripetalLength();
    } else {
        // Here a sample's position is its index, so window distances measured on m_cumulative
        // count samples instead of length.
        m_cumulative.resize(m_samples.size());
        for (std::size_t i = 0; i < m_samples.size(); ++i)
            m_cumulative[i] = static_cast<double>(i);
    }
}

// Results of an earlier call are dropped first, so one fitter can serve several paths. Fewer than
// two samples give an empty path.
void GR_BezierPath2dFitter::Fit(GR_BezierPath2d const& in, GR_BezierPath2d& out, bool flag)
{
    m_flag = flag;
    m_segments.clear();
    m_corners.clear();
    PrepareSamples(in);
    int const n = m_numSamples;
    if (n < 2) {
        out.Clear();
        return;
    }
    // Too few samples for a cubic run: the output is the straight line from the first sample to
    // the last.
    if (n <= m_minRun) {
        out.Clear();
        out.Append(m_samples.front(), true);
        out.Append(m_samples.back(), true);
        return;
    }
    ComputeParametrization();
    if (m_cornerDetection == DetectCornersOn)
        DetectCorners();
    else
        m_corners = {0, n - 1};
    // Neighbouring runs share the corner sample, so the pieces meet there, but each run computes
    // its own end tangent, so the corner stays sharp.
    for (std::size_t c = 0; c + 1 < m_corners.size(); ++c) {
        int const before = static_cast<int>(m_segments.size());
        if (m_method == RecursiveSplitting)
            RecursiveFitCubic(m_corners[c], m_corners[c + 1]);
        else if (m_method == IncrementalGrowing)
            IncrementalFitCubic(m_corners[c], m_corners[c + 1]);
        int const after = static_cast<int>(m_segments.size());
        // The range before to after - 1 holds just this run's pieces, which keeps tangents from
        // being blended across a corner. The handle lengths are solved again afterwards because
        // the joint solve changes both direction and length of the tangents.
        if (m_tangentOptimization == OptimizeTangentsOn && after > before) {
            OptimizeTangents(before, after - 1);
            for (int k = before; k < after; ++k)
                OptimizeCubic(m_segments[k]);
        }
    }
    ComputeOutputPath(out);
}

// Returns corner indices that refer to the points written to samples, not to those of the input
// path. With fewer than two samples, corners comes back empty. If the point limit is exceeded, the
// exception leaves samples empty while corners is already filled.
void GR_BezierPath2dFitter::FindCorners(GR_BezierPath2d const& in, GR_BezierPath2d& samples,
                                        std::vector<int>& corners)
{
    m_corners.clear();
    PrepareSamples(in);
    ComputeParametrization();
    if (m_numSamples >= 2)
        DetectCorners();
    corners = m_corners;
    samples.Clear();
    if (m_samples.size() > GR_BezierPath2d::MaxPoints)
        throw GR_PathLimitError();
    for (GR_Point2d const& p : m_samples)
        samples.Append(p, true);
}

void GR_BezierPath2dFitter::ComputeChordLength()
{
    m_cumulative.assign(m_samples.size(), 0.0);
    for (std::size_t i = 1; i < m_samples.size(); ++i)
        m_cumulative[i] = m_cumulative[i - 1] + FiniteDistance(m_samples[i], m_samples[i - 1]);
}

// The square root damps uneven spacing: steps of 4 and 9 give positions 0, 2, 5, where chord
// length gives 0, 4, 13.
void GR_BezierPath2dFitter::ComputeCentripetalLength()
{
    m_cumulative.assign(m_samples.size(), 0.0);
    for (std::size_t i = 1; i < m_samples.size(); ++i)
        m_cumulative[i] = m_cumulative[i - 1] + std::sqrt(FiniteDistance(m_samples[i], m_samples[i - 1]));
}

int GR_BezierPath2dFitter::GetRightMove(int i, double distance) const
{
    // The parametrisation never decreases, so the windows are binary searches.
    double const target = m_cumulative[i] + distance;
    // Finds the first sample after i at or beyond the target, or the last sample if there is none.
    // With positions 0, 1, 2, 3, 4, i = 1 and distance 1.5, the target 2.5 gives index 3.
    auto const found = std::lower_bound(m_cumulative.begin() + i + 1, m_cumulative.end(), target);
    return found == m_cumulative.end() ? m_numSamples - 1 : static_cast<int>(found - m_cumulative.begin());
}

int GR_BezierPath2dFitter::GetLeftMove(int i, double distance) const
{
    double const target = m_cumulative[i] - distance;
    // Finds the last sample strictly before the target, or 0. With positions 0, 1, 2, 3, 4, i = 3
    // and distance 1.5, the target 1.5 gives index 1. A sample exactly on the target is passed
    // over, unlike in GetRightMove.
    auto const found = std::lower_bound(m_cumulative.begin(), m_cumulative.begin() + i, target);
    return found == m_cumulative.begin() ? 0 : static_cast<int>(found - m_cumulative.begin()) - 1;
}

// Returns chord divided by arc over a window around i, so a large value means straight. With
// chord-length positions, a straight stretch gives 1, and two equal legs meeting at angle A give
// sin(A / 2), about 0.707 for a right angle.
double GR_BezierPath2dFitter::Curvature(int i) const
{
    int const j = GetRightMove(i, m_curvatureWindow);
    int const k = GetLeftMove(i, m_curvatureWindow);
    double const arc = m_cumulative[j] - m_cumulative[k];
    // Coinciding samples can leave no arc to divide by.
    return arc == 0.0 ? 0.0 : m_samples[k].GetDistance(m_samples[j]) / arc;
}

void GR_BezierPath2dFitter::DetectCorners()
{
    // The thresholds are the chord to arc ratios of corners with interior angles m_cornerAngle and
    // 20 degrees more. For 90 degrees, lo is sin 45 = 0.707 and hi is sin 55 = 0.819. The gap
    // between them keeps small wobbles around one threshold from reporting the same bend
    // repeatedly.
    double const lo = std::sin(m_cornerAngle / 2.0 * DegreesToRadians);
    double const hi = std::sin((m_cornerAngle + 20.0) / 2.0 * DegreesToRadians);
    // The list starts with sample 0 and ends with the last sample, so consecutive entries cover
    // the whole path as runs.
    m_corners.assign(1, 0);
    double minimum = 1.0;
    int candidate = 0;
    for (int i = m_minRun; i < m_numSamples - 3; ++i) {
        double const r = Curvature(i);
        // The candidate follows the sharpest sample of the current dip. It becomes a corner once
        // the ratio recovers, so a dip still open when the loop ends adds none.
        if (r < minimum) {
            candidate = i;
            minimum = r;
        }
        if (r > hi && minimum < lo) {
            // The ratio dipped below lo and rose above hi again.
            if (candidate != 0) {
                m_corners.push_back(candidate);
                // Moves the scan at least three samples past the corner, which keeps the next
                // corner from crowding it.
                i = std::max(i, candidate + 3);
            }
            // Restarts the search for a minimum, otherwise the finished dip would trigger again at
            // the next straight sample.
            minimum = r;
        }
    }
    m_corners.push_back(m_numSamples - 1);
}

// Rescales global positions to 0..1 within the run: positions 2, 3, 6 become 0, 0.25, 1. A sample
// shared by two runs is 1 in one and 0 in the other, so this must run again before a run is
// fitted.
void GR_BezierPath2dFitter::ComputeParametrization(CubicBezierInfo& info)
{
    double const length = m_cumulative[info.last] - m_cumulative[info.first];
    // Written as a negation so that NaN also returns here; m_u then keeps its former values.
    if (!(length > 0.0))
        return;
    m_u[info.first] = 0.0;
    m_u[info.last] = 1.0;
    for (int i = info.first + 1; i < info.last; ++i)
        m_u[i] = (m_cumulative[i] - m_cumulative[info.first]) / length;
}

// Gathers the least-squares sums for the two inner control points: sums[0..2] hold the products of
// the weights b1 and b2, sums[3..6] the weights times the remainder d. The tangents do not enter,
// so the sums stay valid when OptimizeTangents replaces them.
void GR_BezierPath2dFitter::ComputeCubicSums(CubicBezierInfo& info) const
{
    std::fill(std::begin(info.sums), std::end(info.sums), 0.0);
    GR_Point2d const& p0 = m_samples[info.first];
    GR_Point2d const& p3 = m_samples[info.last];
    double* s = info.sums;
    for (int i = info.first + 1; i < info.last; ++i) {
        double const u = m_u[i], v = 1.0 - u;
        double const b0 = v * v * v, b1 = 3.0 * u * v * v, b2 = 3.0 * u * u * v, b3 = u * u * u;
        // The remainder is the sample minus the curve whose inner control points sit on the end
        // points; the handles have to make up for it.
        GR_Vector2d const d = m_samples[i] - GR_Point2d::Interpolate(p0, b0 + b1, p3, b2 + b3, p3);
        s[0] += b1 * b1;
        s[1] += b1 * b2;
        s[2] += b2 * b2;
        s[3] += b1 * d.x;
        s[4] += b1 * d.y;
        s[5] += b2 * d.x;
        s[6] += b2 * d.y;
    }
}

// With both tangent directions fixed, solves a 2 by 2 system for the handle lengths that minimise
// the squared error. The factors t1.Dot(t1) and t2.Dot(t2) are needed because tangents from
// OptimizeTangents need not have unit length.
void GR_BezierPath2dFitter::OptimizeCubic(CubicBezierInfo& info) const
{
    GR_Vector2d const& t1 = info.startTangent;
    GR_Vector2d const& t2 = info.endTangent;
    double const* s = info.sums;
    double const c00 = t1.Dot(t1) * s[0], c01 = t1.Dot(t2) * s[1], c11 = t2.Dot(t2) * s[2];
    double const x0 = s[3] * t1.x + s[4] * t1.y, x1 = s[5] * t2.x + s[6] * t2.y;
    double const det = c00 * c11 - c01 * c01;
    if (info.last - info.first >= m_minRun && det != 0.0) {
        double const a1 = (c11 * x0 - c01 * x1) / det;
        double const a2 = (c00 * x1 - c01 * x0) / det;
        // Handles must point into the piece: forwards from the start, backwards from the end.
        // Other signs would fold the curve back, and NaN fails the comparisons too, so both cases
        // take the default handles.
        if (a1 >= 0.0 && a2 <= 0.0) {
            info.alpha1 = a1;
            info.alpha2 = a2;
            return;
        }
    }
    SetDefaultCubic(info);
}

// Places the handles at a third of the chord. On a straight piece of length 9 with unit tangents,
// the inner control points lie at 3 and 6.
void GR_BezierPath2dFitter::SetDefaultCubic(CubicBezierInfo& info) const
{
    double const d = m_samples[info.first].GetDistance(m_samples[info.last]);
    info.alpha1 = d / 3.0;
    info.alpha2 = -d / 3.0;
}

// The outer control points are the samples themselves, so pieces that share a sample index join
// without a gap.
void GR_BezierPath2dFitter::GetCubicBezier(CubicBezierInfo const& info, GR_Bezier2d& q) const
{
    GR_Point2d const& p0 = m_samples[info.first];
    GR_Point2d const& p3 = m_samples[info.last];
    q.SetDegree(3);
    q.SetParameters(0.0, 1.0);
    q.SetPoint(0, p0);
    q.SetPoint(1, p0 + info.startTangent * info.alpha1);
    q.SetPoint(2, p3 + info.endTangent * info.alpha2);
    q.SetPoint(3, p3);
}

// Measures the curve against the samples at their current m_u. The vectors left in m_errors, curve
// minus sample, are the input of the next Reparametrize, so the two must work on the same curve.
void GR_BezierPath2dFitter::ComputeError(CubicBezierInfo& info)
{
    GR_Bezier2d q;
    GetCubicBezier(info, q);
    info.sumSqError = 0.0;
    info.maxSqError = 0.0;
    // Stays at first if no inner sample has an error, which makes the splitting code choose the
    // midpoint.
    info.maxErrorIndex = info.first;
    info.numOverTolerance = 0;
    for (int i = info.first + 1; i < info.last; ++i) {
        GR_Vector2d const e = q.Evaluate(m_u[i]) - m_samples[i];
        m_errors[i] = e;
        double const sq = e.Dot(e);
        info.sumSqError += sq;
        if (sq > info.maxSqError) {
            info.maxSqError = sq;
            info.maxErrorIndex = i;
        }
        if (sq >= m_toleranceSq)
            ++info.numOverTolerance;
    }
}

// Takes one Newton step per sample towards the parameter where the error is perpendicular to the
// curve, which is where e.Dot(q') becomes zero. With e = (1, 0), q' = (4, 0) and q'' = 0, the step
// is 4 / 16, so u = 0.5 becomes 0.25.
void GR_BezierPath2dFitter::Reparametrize(CubicBezierInfo& info)
{
    GR_Bezier2d q, d1, d2;
    GetCubicBezier(info, q);
    q.GetDerivative(d1);
    d1.GetDerivative(d2);
    for (int i = info.first + 1; i < info.last; ++i) {
        double const u = m_u[i];
        GR_Vector2d const& e = m_errors[i];
        GR_Vector2d const v1 = AsVector(d1.Evaluate(u));
        GR_Vector2d const v2 = AsVector(d2.Evaluate(u));
        double const denominator = v1.Dot(v1) + e.Dot(v2);
        if (denominator != 0.0)
            m_u[i] = u - e.Dot(v1) / denominator;
    }
}

// Fits once, then alternates between moving parameters and solving handles, keeping the best
// result in info. The rounds overwrite the shared m_u even when their result is rejected; later
// steps therefore rely on the sums stored in info.
void GR_BezierPath2dFitter::FitSingleCubic(CubicBezierInfo& info)
{
    ComputeParametrization(info);
    ComputeCubicSums(info);
    OptimizeCubic(info);
    ComputeError(info);
    CubicBezierInfo work = info;
    for (int round = 0; round < m_maxIterations; ++round) {
        // The factors are squares of 1.5 and 3. For a tolerance of 0.3, refinement stops once the
        // largest error is below 0.2, and gives up above 0.9 in the first round or above 0.45
        // later.
        if (work.maxSqError < m_toleranceSq / 2.25)
            break;
        // Too far off for Newton steps to help.
        if (work.maxSqError > (round == 0 ? 9.0 : 2.25) * m_toleranceSq)
            break;
        Reparametrize(work);
        ComputeCubicSums(work);
        OptimizeCubic(work);
        ComputeError(work);
        if (info.maxSqError >= work.maxSqError)
            info = work;
    }
}

int GR_BezierPath2dFitter::RecursiveFitCubic(CubicBezierInfo& info)
{
    // Depth-first, left part first, on an explicit stack: a long run that
    // splits near one end each time would otherwise recurse once per split.
    std::vector<CubicBezierInfo> pending{info};
    int count = 0;
    while (!pending.empty()) {
        CubicBezierInfo part = pending.back();
        pending.pop_back();
        FitSingleCubic(part);
        // A run shorter than 2 * m_minRun is accepted even if it misses the tolerance, which
        // bounds the splitting.
        if (part.maxSqError <= m_toleranceSq || part.last - part.first < 2 * m_minRun) {
            m_segments.push_back(part);
            ++count;
            continue;
        }
        int const worst = part.maxErrorIndex;
        // Splits at the worst sample unless it lies within two samples of an end. In a part from
        // 10 to 30 with its worst sample at 12, the split moves to 20.
        int const split =
            (worst - part.first >= 3 && part.last - worst >= 3) ? worst : (part.first + part.last) / 2;
        // Both halves receive this same tangent, which makes the joint smooth.
        GR_Vector2d const tangent = ComputeMiddleTangent(split);
        // The right half goes on the stack first so that the left is popped first. m_segments thus
        // stays in path order, which OptimizeTangents and ComputeOutputPath depend on.
        pending.emplace_back(split, part.last, tangent, part.endTangent);
        pending.emplace_back(part.first, split, part.startTangent, tangent);
    }
    return count;
}

int GR_BezierPath2dFitter::RecursiveFitCubic(int first, int last)
{
    CubicBezierInfo info(first, last, ComputeLeftTangent(first), ComputeRightTangent(last));
    return RecursiveFitCubic(info);
}

// Lengthens a piece in steps of m_minRun while it fits, stores the longest trial that fitted, and
// starts the next piece where it ends. Returns the number of pieces added.
int GR_BezierPath2dFitter::IncrementalFitCubic(int first, int last)
{
    GR_Vector2d start = ComputeLeftTangent(first);
    int s = first;
    int count = 0;
    while (s < last) {
        int e = s;
        int failures = 0;
        bool firstTrial = true;
        CubicBezierInfo best;
        for (;;) {
            // Jumps to the end when a further step would leave a remainder shorter than m_minRun.
            // If m_minRun were 5, a run from 0 to 12 would try 5 and then 12, since 12 < 15.
            e = last < e + 2 * m_minRun ? last : e + m_minRun;
            GR_Vector2d const end = e == last ? ComputeRightTangent(last) : ComputeMiddleTangent(e);
            CubicBezierInfo trial(s, e, start, end);
            FitSingleCubic(trial);
            bool const fits = trial.maxSqError <= m_toleranceSq;
            // The first trial is kept even if it misses the tolerance, so s advances in each pass
            // of the outer loop.
            if (fits || firstTrial) {
                best = trial;
                failures = 0;
            } else {
                ++failures;
            }
            firstTrial = false;
            // One failed trial does not end the growth, because a longer piece may fit again; two
            // failures in a row do.
            if (!((fits || failures < 2) && e != last))
                break;
        }
        m_segments.push_back(best);
        ++count;
        s = best.last;
        // Reusing the end tangent keeps the joint with the next piece smooth.
        start = best.endTangent;
    }
    return count;
}

// Looks only at samples from i onwards, so the far side of a corner has no influence. The window
// spans at least three samples where available, which steadies the direction when samples lie far
// apart.
GR_Vector2d GR_BezierPath2dFitter::ComputeLeftTangent(int i) const
{
    int const j =
        std::min(std::max(i + 3, GetRightMove(i, m_tangentWindowFactor * m_tolerance)), m_numSamples - 1);
    GR_Bezier2d q(2);
    ComputeQuadratic(i, j, i, q);
    return Normalized(FromDirection(q));
}

// Mirrors ComputeLeftTangent with samples up to i; the result still points forwards along the
// path.
GR_Vector2d GR_BezierPath2dFitter::ComputeRightTangent(int i) const
{
    int const j = std::max(std::min(i - 3, GetLeftMove(i, m_tangentWindowFactor * m_tolerance)), 0);
    GR_Bezier2d q(2);
    ComputeQuadratic(j, i, i, q);
    return Normalized(ToDirection(q));
}

// Uses samples on both sides of i, for joints inside a run where the path should pass smoothly.
GR_Vector2d GR_BezierPath2dFitter::ComputeMiddleTangent(int i) const
{
    double const window = m_tangentWindowFactor * m_tolerance;
    int const k = std::max(std::min(i - 3, GetLeftMove(i, window)), 0);
    int const j = std::min(std::max(i + 3, GetRightMove(i, window)), m_numSamples - 1);
    GR_Bezier2d q(2);
    double const u = ComputeQuadratic(k, j, i, q);
    // The longer side of the quadratic decides.
    if (u < 0.5) {
        q.TruncateTo(u);
        return Normalized(FromDirection(q));
    }
    q.TruncateFrom(u);
    return Normalized(ToDirection(q));
}

// Fits a quadratic by least squares to the samples first..last while holding sample mid on the
// curve. Returns the parameter of mid on it, or 0 when a straight line from first to last has to
// stand in.
double GR_BezierPath2dFitter::ComputeQuadratic(int first, int last, int mid, GR_Bezier2d& q) const
{
    GR_Point2d const& pf = m_samples[first];
    GR_Point2d const& pl = m_samples[last];
    double const total = m_cumulative[last] - m_cumulative[first];
    if (last - first + 1 < 3 || !(total > 0.0)) {
        MakeLine(pf, pl, q);
        return 0.0;
    }
    auto parameter = [&](int i) { return (m_cumulative[i] - m_cumulative[first]) / total; };
    double const um = mid == first ? 0.0 : mid == last ? 1.0 : parameter(mid);
    // An inner sample can coincide in position with an end of the window. Treating it as that end
    // avoids dividing by um or 1 - um, which the Middle case does below.
    enum {
        StartFixed,
        EndFixed,
        Middle
    } const mode = (mid == first || um == 0.0)  ? StartFixed
                   : (mid == last || um == 1.0) ? EndFixed
                                                : Middle;
    GR_Point2d const& m = m_samples[mid];
    double a = 0.0, b = 0.0, c = 0.0;
    GR_Vector2d r, s;
    for (int i = first; i <= last; ++i) {
        double const u = parameter(i), v = 1.0 - u;
        double const b0 = v * v, b1 = 2.0 * u * v, b2 = u * u;
        double f = b1, g = b2, h = b0; // basis pair and the fixed point's weight
        if (mode == EndFixed) {
            f = b0;
            g = b1;
            h = b2;
        } else if (mode == Middle) {
            f = b0;
            g = b2;
            h = b1;
        }
        // The fixed point's share is subtracted, leaving two unknown control points, x and y,
        // weighted by f and g. In the Middle case the sample acts as the middle control point
        // during this solve.
        GR_Vector2d const residual = AsVector(m_samples[i]) - AsVector(m) * h;
        a += f * f;
        b += f * g;
        c += g * g;
        r += residual * f;
        s += residual * g;
    }
    // A zero determinant means the samples cannot settle two control points, so the line is used.
    double const det = a * c - b * b;
    if (det == 0.0) {
        MakeLine(pf, pl, q);
        return 0.0;
    }
    GR_Point2d const x = ((r * c - s * b) / det).GetPoint();
    GR_Point2d const y = ((s * a - r * b) / det).GetPoint();
    q.SetDegree(2);
    q.SetParameters(0.0, 1.0);
    switch (mode) {
    case StartFixed:
        q.SetPoint(0, m);
        q.SetPoint(1, x);
        q.SetPoint(2, y);
        return 0.0;
    case EndFixed:
        q.SetPoint(0, x);
        q.SetPoint(1, y);
        q.SetPoint(2, m);
        return 1.0;
    case Middle:
        break;
    }
    // The middle control point that puts the curve through m at um exactly.
    GR_Vector2d const mv = AsVector(m) / (2.0 * um * (1.0 - um));
    GR_Vector2d const middle =
        mv - AsVector(x) * ((1.0 - um) / (2.0 * um)) - AsVector(y) * (um / (2.0 * (1.0 - um)));
    q.SetPoint(0, x);
    q.SetPoint(1, middle.GetPoint());
    q.SetPoint(2, y);
    return um;
}

// Improves the tangents at all joints of a run together, holding the handle factors alpha1 and
// alpha2 fixed. Three pieces give four unknown tangents, and a joint's tangent affects just the
// two pieces meeting there, hence a tridiagonal system. A single piece is left unchanged.
void GR_BezierPath2dFitter::OptimizeTangents(int firstSegment, int lastSegment)
{
    int const n = lastSegment - firstSegment + 1;
    if (n < 2)
        return;
    std::size_t const rows = static_cast<std::size_t>(n) + 1;
    std::vector<double> diagonal(rows, 0.0), coupling(rows, 0.0);
    std::vector<GR_Vector2d> right(rows), solution;
    for (int k = 0; k < n; ++k) {
        CubicBezierInfo const& seg = m_segments[firstSegment + k];
        double const a1 = seg.alpha1, a2 = seg.alpha2;
        double const* s = seg.sums;
        // Piece k adds to row k through its start handle and to row k + 1 through its end handle,
        // so an inner row sums the equations of two pieces.
        diagonal[k] += a1 * a1 * s[0];
        diagonal[k + 1] += a2 * a2 * s[2];
        coupling[k] += s[1] * a1 * a2;
        right[k] += GR_Vector2d(s[3], s[4]) * a1;
        right[k + 1] += GR_Vector2d(s[5], s[6]) * a2;
    }
    // Row k couples to k + 1 through coupling[k] on both sides.
    std::vector<double> sub(rows, 0.0);
    for (std::size_t k = 1; k < rows; ++k)
        sub[k] = coupling[k - 1];
    // Without a solution, the tangents from the fitting stage stay in use.
    if (!SolveTridiagonal(sub, diagonal, coupling, right, solution))
        return;
    for (int k = 0; k < n; ++k) {
        // Neighbouring pieces receive the same vector at their joint, which preserves smoothness.
        // The vectors are not normalised.
        m_segments[firstSegment + k].startTangent = solution[k];
        m_segments[firstSegment + k].endTangent = solution[k + 1];
    }
}

// Eliminates forwards, then substitutes backwards, handling x and y together as vectors. Diagonal
// 2, 2 with coupling 1 and right side 3, 3 gives c[0] = 0.5, d[0] = 1.5, then d[1] = 1, and so the
// solution 1, 1. Rows are not exchanged, so a zero pivot returns false, with solution untouched.
bool GR_BezierPath2dFitter::SolveTridiagonal(std::vector<double> const& sub,
                                             std::vector<double> const& diagonal,
                                             std::vector<double> const& super,
                                             std::vector<GR_Vector2d> const& right,
                                             std::vector<GR_Vector2d>& solution)
{
    std::size_t const n = diagonal.size();
    if (n == 0 || sub.size() < n || super.size() < n || right.size() < n)
        return false;
    std::vector<double> c(n, 0.0);
    std::vector<GR_Vector2d> d(n);
    double pivot = diagonal[0];
    if (pivot == 0.0)
        return false;
    c[0] = super[0] / pivot;
    d[0] = right[0] / pivot;
    for (std::size_t i = 1; i < n; ++i) {
        pivot = diagonal[i] - sub[i] * c[i - 1];
        if (pivot == 0.0)
            return false;
        c[i] = super[i] / pivot;
        d[i] = (right[i] - d[i - 1] * sub[i]) / pivot;
    }
    solution.assign(n, GR_Vector2d());
    solution[n - 1] = d[n - 1];
    // The test decrements i before the body runs, so the unsigned index covers n - 2 down to 0 and
    // a single row skips the loop.
    for (std::size_t i = n - 1; i-- > 0;)
        solution[i] = d[i] - solution[i + 1] * c[i];
    return true;
}

void GR_BezierPath2dFitter::ComputeOutputPath(GR_BezierPath2d& out) const
{
    // The first cubic needs four points and each further one three, since the joint is shared: two
    // pieces make 7. Checking before Clear leaves out unchanged when the limit is exceeded.
    if (1 + 3 * m_segments.size() > GR_BezierPath2d::MaxPoints)
        throw GR_PathLimitError();
    out.Clear();
    GR_Bezier2d q;
    for (CubicBezierInfo const& info : m_segments) {
        GetCubicBezier(info, q);
        out.Append(q);
    }
}
