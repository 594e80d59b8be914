/*
 * Checks the fitter that turns a sampled polyline into a path of cubic Beziers. Most tests run the
 * whole of Fit and measure how far the samples lie from the result. The others load samples with
 * SetSamples and call single steps: corner search, least squares, window moves, tangents and the
 * linear solver. Those steps read the samples the fitter holds, so the samples must be in place
 * first.
 */
#include "GR_BezierPath2dFitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Fitter = GR_BezierPath2dFitter;

Fitter StandardFitter(double tolerance)
{
    return Fitter(tolerance, 3, Fitter::RecursiveSplitting, Fitter::ChordLength, Fitter::DetectCornersOn,
                  Fitter::ResampleOn, Fitter::KeepTangents, 3, 100.0);
}

// Every point is appended as a point on the path, so the segments are straight; a false flag, as
// in the last test, marks a control point.
GR_BezierPath2d FitterPolyline(std::vector<GR_Point2d> const& points)
{
    GR_BezierPath2d path;
    for (GR_Point2d const& p : points)
        path.Append(p, true);
    return path;
}

// Both end angles are included, so the step is the whole angle over count - 1, and count must be
// at least 2.
std::vector<GR_Point2d> Arc(int count, double radius, double from, double to)
{
    std::vector<GR_Point2d> points;
    for (int i = 0; i < count; ++i) {
        double const a = from + (to - from) * i / (count - 1);
        points.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return points;
}

// Largest distance from the samples to the fitted path (dense evaluation).
double MaxDeviation(GR_BezierPath2d const& path, std::vector<GR_Point2d> const& samples)
{
    // Each segment contributes 401 points. The measure runs one way only: a bulge of the curve
    // between two samples does not show up in it.
    std::vector<GR_Point2d> dense;
    for (unsigned int k = 0; k < path.GetNumSegments(); ++k) {
        GR_Bezier2d b;
        path.GetBezier(static_cast<int>(k), b);
        for (int i = 0; i <= 400; ++i)
            dense.push_back(b.Evaluate(i / 400.0));
    }
    double worst = 0.0;
    for (GR_Point2d const& s : samples) {
        // A path without segments leaves this value in place, so an empty fit fails any bound
        // instead of looking perfect.
        double best = 1e300;
        for (GR_Point2d const& d : dense)
            best = std::min(best, s.GetDistance(d));
        worst = std::max(worst, best);
    }
    return worst;
}

} // namespace

TEST(GR_BezierPath2dFitter, tiny_inputs_give_nothing_or_a_straight_segment)
{
    Fitter fitter = StandardFitter(1.0);
    // The output starts with a point in it, so the empty result shows that Fit clears what was
    // there.
    GR_BezierPath2d out = FitterPolyline({{9, 9}});
    fitter.Fit(FitterPolyline({{1, 1}}), out, false);
    EXPECT_EQ(out.GetNumPoints(), 0u);
    fitter.Fit(FitterPolyline({}), out, false);
    EXPECT_EQ(out.GetNumPoints(), 0u);

    Fitter raw(1.0, 3, Fitter::RecursiveSplitting, Fitter::ChordLength, Fitter::DetectCornersOn,
               Fitter::InputPoints, Fitter::KeepTangents, 3, 100.0);
    // Without resampling three samples are too few for a cubic fit: the middle point (1, 5) is
    // dropped and the ends are joined.
    raw.Fit(FitterPolyline({{0, 0}, {1, 5}, {2, 0}}), out, false);
    EXPECT_EQ(out, FitterPolyline({{0, 0}, {2, 0}}));
    raw.Fit(FitterPolyline({{0, 0}, {2, 0}}), out, false);
    EXPECT_EQ(out, FitterPolyline({{0, 0}, {2, 0}}));
}

TEST(GR_BezierPath2dFitter, a_straight_input_becomes_one_cubic_with_thirds_of_the_chord)
{
    Fitter fitter = StandardFitter(1.0);
    GR_BezierPath2d out;
    fitter.Fit(FitterPolyline({{0, 0}, {30, 0}, {60, 0}}), out, false); // resampled to 21 samples
    ASSERT_EQ(out.GetNumSegments(), 1u);
    EXPECT_EQ(out.GetPoint(0), GR_Point2d(0, 0));
    // The chord is 60 long, so the control points lie 20 from either end, at 20 and 40.
    EXPECT_NEAR(out.GetPoint(1).x, 20.0, 1e-4);
    EXPECT_NEAR(out.GetPoint(2).x, 40.0, 1e-4);
    EXPECT_NEAR(out.GetPoint(1).y, 0.0, 1e-6);
    EXPECT_EQ(out.GetPoint(3), GR_Point2d(60, 0));
}

TEST(GR_BezierPath2dFitter, a_right_angle_far_from_the_ends_is_a_corner_with_a_kink)
{
    std::vector<GR_Point2d> points;
    for (int i = 0; i <= 20; ++i)
        points.emplace_back(i * 3.0, 0.0);
    // Starting at 1 keeps the corner point (60, 0) from appearing twice. The 41 points have 40
    // gaps, and with a midpoint in each the samples run from 0 to 80, the corner at 40.
    for (int i = 1; i <= 20; ++i)
        points.emplace_back(60.0, i * 3.0);
    Fitter fitter = StandardFitter(1.0);
    GR_BezierPath2d samples;
    std::vector<int> corners;
    // FindCorners also leaves its samples in the fitter, which the calls to Curvature below refer
    // to by index.
    fitter.FindCorners(FitterPolyline(points), samples, corners);
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_EQ(corners[0], 0);
    EXPECT_EQ(samples.GetPoint(static_cast<unsigned int>(corners[1])), GR_Point2d(60, 0));
    // Resampled at a step of 3 tolerances: every pair 3 apart gets a midpoint.
    EXPECT_EQ(corners[2], 80);
    EXPECT_TRUE(samples.IsPolyline());
    // Chord (55.5, 0)-(60, 3) over the arc 7.5, below sin 50 degrees.
    EXPECT_NEAR(fitter.Curvature(corners[1]), std::sqrt(4.5 * 4.5 + 9.0) / 7.5, 1e-9);
    // The value is chord over arc: 1 on a straight run, as here, and smaller the sharper the turn.
    // At the corner it is about 0.72.
    EXPECT_NEAR(fitter.Curvature(20), 1.0, 1e-12);

    GR_BezierPath2d out;
    fitter.Fit(FitterPolyline(points), out, false);
    ASSERT_EQ(out.GetNumSegments(), 2u);
    // Two cubics share point 3, so points 2 and 4 are the handles on either side of the joint. A
    // cosine of 0 means that the right angle was kept and not smoothed.
    GR_Vector2d const in = out.GetPoint(3) - out.GetPoint(2);
    GR_Vector2d const outgoing = out.GetPoint(4) - out.GetPoint(3);
    EXPECT_NEAR(in.GetCos(outgoing), 0.0, 1e-6);
    EXPECT_LT(MaxDeviation(out, points), 1e-3);
}

TEST(GR_BezierPath2dFitter, freehand_arcs_fit_within_the_tolerance_with_every_setting)
{
    std::vector<GR_Point2d> const points = Arc(200, 100.0, 0.0, 4.5);
    struct Case
    {
        Fitter::Method method;
        Fitter::Parametrization parametrization;
        Fitter::TangentOptimization tangents;
    } const cases[] = {
        {Fitter::RecursiveSplitting, Fitter::ChordLength, Fitter::KeepTangents},
        {Fitter::RecursiveSplitting, Fitter::Centripetal, Fitter::KeepTangents},
        {Fitter::RecursiveSplitting, Fitter::IndexParametrization, Fitter::KeepTangents},
        {Fitter::IncrementalGrowing, Fitter::ChordLength, Fitter::KeepTangents},
        {Fitter::RecursiveSplitting, Fitter::ChordLength, Fitter::OptimizeTangentsOn},
    };
    for (Case const& c : cases) {
        // A new fitter is built for each pair of setting and tolerance, so no samples or corners
        // carry over.
        for (double tolerance : {0.5, 2.0}) {
            Fitter fitter(tolerance, 3, c.method, c.parametrization, Fitter::DetectCornersOn,
                          Fitter::ResampleOn, c.tangents, 3, 100.0);
            GR_BezierPath2d out;
            fitter.Fit(FitterPolyline(points), out, false);
            SCOPED_TRACE(testing::Message() << "method " << c.method << " param " << c.parametrization
                                            << " tangents " << c.tangents << " tolerance " << tolerance);
            ASSERT_GE(out.GetNumSegments(), 1u);
            EXPECT_EQ(out.GetFromPoint(), points.front());
            // The comparison is exact, so the expected end first goes through the path's own point
            // type to pick up any change that storing it makes.
            EXPECT_EQ(out.GetToPoint(), GR_BezierPath2d::Point(points.back()).GetPoint());
            // Tangent optimisation trades accuracy for smooth joints.
            double const allowed =
                c.tangents == Fitter::OptimizeTangentsOn ? 4.0 * tolerance : 1.5 * tolerance;
            EXPECT_LT(MaxDeviation(out, points), allowed);
            // A smooth arc has no inner corner; the two entries are its first and last sample.
            EXPECT_EQ(fitter.GetCorners().size(), 2u);
        }
    }
    // A smaller tolerance needs more segments.
    GR_BezierPath2d loose, tight;
    StandardFitter(2.0).Fit(FitterPolyline(points), loose, false);
    StandardFitter(0.05).Fit(FitterPolyline(points), tight, false);
    EXPECT_GT(tight.GetNumSegments(), loose.GetNumSegments());
}

TEST(GR_BezierPath2dFitter, unknown_method_fits_nothing_and_the_output_may_be_the_input)
{
    // A method value that matches neither of the two methods used above must give an empty path,
    // not a partial one.
    Fitter none(1.0, 3, static_cast<Fitter::Method>(7), Fitter::ChordLength, Fitter::DetectCornersOn,
                Fitter::ResampleOn, Fitter::KeepTangents, 3, 100.0);
    GR_BezierPath2d out;
    none.Fit(FitterPolyline(Arc(50, 40.0, 0.0, 2.0)), out, false);
    EXPECT_EQ(out.GetNumPoints(), 0u);

    GR_BezierPath2d path = FitterPolyline(Arc(50, 40.0, 0.0, 2.0));
    // Input and output are the same object, so the samples must be read before the output is
    // cleared. The bound of 0.75 below is again 1.5 times the tolerance.
    StandardFitter(0.5).Fit(path, path, false);
    EXPECT_FALSE(path.IsPolyline());
    EXPECT_LT(MaxDeviation(path, Arc(50, 40.0, 0.0, 2.0)), 0.75);
}

TEST(GR_BezierPath2dFitter, least_squares_falls_back_to_thirds_when_the_samples_double_back)
{
    Fitter fitter(1.0, 3, Fitter::RecursiveSplitting, Fitter::ChordLength, Fitter::EndsOnly,
                  Fitter::InputPoints, Fitter::KeepTangents, 3, 100.0);
    // Samples that run backwards past the start: alpha1 would be negative.
    fitter.SetSamples({{0, 0}, {-4, 0}, {-8, 0}, {-4, 0}, {0, 0}, {6, 0}});
    Fitter::CubicBezierInfo info(0, 5, GR_Vector2d(1, 0), GR_Vector2d(1, 0));
    // The steps depend on each other: the parametrization gives each sample its parameter, the
    // sums are built from those, and OptimizeCubic solves for the two handle lengths.
    fitter.ComputeParametrization(info);
    fitter.ComputeCubicSums(info);
    fitter.OptimizeCubic(info);
    // A third of the chord from (0, 0) to (6, 0) is 2. Both tangents point along the travel, so
    // the end handle is negative and reaches back to (4, 0).
    EXPECT_DOUBLE_EQ(info.alpha1, 2.0);
    EXPECT_DOUBLE_EQ(info.alpha2, -2.0);
}

TEST(GR_BezierPath2dFitter, a_run_of_fewer_than_seven_samples_is_never_split)
{
    Fitter fitter(0.01, 3, Fitter::RecursiveSplitting, Fitter::ChordLength, Fitter::EndsOnly,
                  Fitter::InputPoints, Fitter::KeepTangents, 3, 100.0);
    GR_BezierPath2d out;
    // Six zigzag samples stay one segment although the error is far over the tolerance. The error
    // is stored squared, so it is compared with the squared tolerance.
    fitter.Fit(FitterPolyline({{0, 0}, {1, 5}, {2, -5}, {3, 5}, {4, -5}, {5, 0}}), out, false);
    EXPECT_EQ(out.GetNumSegments(), 1u);
    EXPECT_GT(fitter.GetSegments().front().maxSqError, 0.01 * 0.01);
}

TEST(GR_BezierPath2dFitter, window_moves_and_the_constrained_quadratic)
{
    // Index parametrisation: the parabola is exactly quadratic in it.
    Fitter fitter(1.0, 3, Fitter::RecursiveSplitting, Fitter::IndexParametrization, Fitter::EndsOnly,
                  Fitter::InputPoints, Fitter::KeepTangents, 3, 100.0);
    std::vector<GR_Point2d> parabola;
    for (int i = 0; i <= 10; ++i)
        parabola.emplace_back(i, 0.1 * i * i);
    fitter.SetSamples(parabola);
    // With index parametrisation the distance counts sample steps, not length: 2.5 steps from 0
    // stop at 3, and from 10 at 7. By length the second would stop at 8, since two steps there
    // already cover about 4.1. A distance past the ends stops at the first or last sample.
    EXPECT_EQ(fitter.GetRightMove(0, 2.5), 3);
    EXPECT_EQ(fitter.GetRightMove(9, 100.0), 10);
    EXPECT_EQ(fitter.GetLeftMove(10, 2.5), 7);
    EXPECT_EQ(fitter.GetLeftMove(1, 100.0), 0);

    GR_Bezier2d q;
    // The quadratic joins samples 0 and 10 and is made to pass through sample 5; the return value
    // is the parameter where it does so.
    double const u = fitter.ComputeQuadratic(0, 10, 5, q);
    EXPECT_GT(u, 0.0);
    EXPECT_LT(u, 1.0);
    EXPECT_NEAR(q.Evaluate(u).GetDistance(parabola[5]), 0.0, 1e-9); // passes through the middle sample
    // If the middle sample is one of the ends, the parameter is exactly 0 or 1. Two neighbouring
    // samples leave no middle at all, and the result is a line.
    EXPECT_EQ(fitter.ComputeQuadratic(0, 10, 0, q), 0.0);
    EXPECT_EQ(q.GetFromPoint(), parabola[0]);
    EXPECT_EQ(fitter.ComputeQuadratic(0, 10, 10, q), 1.0);
    EXPECT_EQ(q.GetToPoint(), parabola[10]);
    EXPECT_EQ(fitter.ComputeQuadratic(3, 4, 3, q), 0.0);
    EXPECT_EQ(q.GetDegree(), 1u);

    // Tangents follow the parabola's direction of travel.
    GR_Vector2d const left = fitter.ComputeLeftTangent(0);
    GR_Vector2d const right = fitter.ComputeRightTangent(10);
    EXPECT_NEAR(left.GetLength(), 1.0, 1e-12);
    EXPECT_GT(left.x, 0.9);
    // The slope at the last sample is 0.2 * 10 = 2, so the unit tangent has y = 2 / sqrt(5), about
    // 0.89.
    EXPECT_GT(right.y, 0.8);
    GR_Vector2d const middle = fitter.ComputeMiddleTangent(5);
    EXPECT_NEAR(middle.y / middle.x, 1.0, 1e-9); // slope 0.2·5
}

TEST(GR_BezierPath2dFitter, tridiagonal_solver_solves_and_fails_at_a_zero_pivot)
{
    std::vector<GR_Vector2d> solution;
    // [2 1 0; 1 2 1; 0 1 2] x = b with x = (1, 2, 3) and (0, -1, 1)
    std::vector<double> const sub{0, 1, 1}, diagonal{2, 2, 2}, super{1, 1, 0};
    // Each right-hand side is a vector, so x and y are solved in one pass. Row one gives 2 * 1 + 2
    // = 4 and 2 * 0 - 1 = -1.
    std::vector<GR_Vector2d> const right{{4, -1}, {8, -1}, {8, 1}};
    ASSERT_TRUE(Fitter::SolveTridiagonal(sub, diagonal, super, right, solution));
    EXPECT_NEAR(solution[0].x, 1.0, 1e-12);
    EXPECT_NEAR(solution[1].x, 2.0, 1e-12);
    EXPECT_NEAR(solution[2].x, 3.0, 1e-12);
    EXPECT_NEAR(solution[1].y, -1.0, 1e-12);
    // This matrix could be solved by swapping rows, but the solver does not reorder and reports
    // failure at the zero pivot.
    EXPECT_FALSE(Fitter::SolveTridiagonal(sub, {0, 2, 2}, super, right, solution));
    // Here the zero only appears during elimination: 1 - 1 * 1 = 0 in the second row.
    EXPECT_FALSE(Fitter::SolveTridiagonal({0, 1}, {1, 1}, {1, 0}, {{1, 1}, {1, 1}}, solution));
}

TEST(GR_BezierPath2dFitter, wild_tolerances_and_points_finish_without_fault)
{
    std::vector<GR_Point2d> points = Arc(60, 50.0, 0.0, 3.0);
    GR_BezierPath2d curve;
    curve.Append(GR_Point2d(0, 0), true);
    curve.Append(GR_Point2d(0, 50), false);
    curve.Append(GR_Point2d(50, 50), false);
    curve.Append(GR_Point2d(50, 0), true);
    // No accuracy can be asked of such tolerances; the checks are that fitting ends and that the
    // path keeps its end points.
    for (double tolerance : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(tolerance);
        GR_BezierPath2d out;
        StandardFitter(tolerance).Fit(FitterPolyline(points), out, false);
        EXPECT_EQ(out.GetFromPoint(), points.front());
        StandardFitter(tolerance).Fit(curve, out, false);
        EXPECT_EQ(out.GetToPoint(), GR_Point2d(50, 0));
    }
    // One NaN in the middle spoils every distance measured through it, yet the fit must finish and
    // still begin at the first sample.
    points[30] = GR_Point2d(std::nan(""), 0.0);
    GR_BezierPath2d out;
    StandardFitter(1.0).Fit(FitterPolyline(points), out, false);
    EXPECT_EQ(out.GetFromPoint(), points.front());
}
