/*
 * Supplies both the input and the yardstick for geometry tests. GeometryRandom draws points,
 * curves and paths from one seeded engine, so the results depend on the seed and on the order of
 * the calls. BernsteinPoint evaluates a curve from its control points alone, DenseSamples strings
 * such points into a polyline, and DistanceToPolyline measures how far a point lies from it.
 */
#pragma once
// Random curves and paths and brute-force references shared by the geometry tests.

#include "GR_Bezier2d.h"
#include "GR_BezierPath2d.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

class GeometryRandom
{
public:
    explicit GeometryRandom(unsigned int seed) : m_engine(seed) {}

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_engine); }
    int Integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_engine); }
    // Coordinates representable as floats, so path round trips are exact.
    GR_Point2d Point(double extent = 200.0)
    {
        // Braces evaluate from left to right, so x takes the first draw and y the second. The
        // casts round to float before the point widens the values again.
        return {static_cast<float>(Uniform(-extent, extent)), static_cast<float>(Uniform(-extent, extent))};
    }
    GR_Bezier2d Curve(unsigned int degree, double extent = 200.0)
    {
        GR_Bezier2d b(degree, GR_Constants::Closed, GR_Constants::Closed);
        for (unsigned int i = 0; i <= degree; ++i)
            b.SetPoint(i, Point(extent));
        return b;
    }
    // Segments of degree 1 to 3 (or all of one degree when given).
    GR_BezierPath2d Path(int segments, unsigned int degree = 0, double extent = 200.0)
    {
        GR_BezierPath2d path;
        path.Append(Point(extent), true);
        for (int k = 0; k < segments; ++k) {
            // Degree 0 means a fresh choice for each segment, which also uses up one more draw of
            // the engine.
            unsigned int const d = degree ? degree : static_cast<unsigned int>(Integer(1, 3));
            // The flag is true for the last point of a segment alone. A cubic adds two points with
            // false and its end with true, and that end starts the next segment, so four cubics
            // make 1 + 4 * 3 = 13 points.
            for (unsigned int i = 1; i <= d; ++i)
                path.Append(Point(extent), i == d);
        }
        return path;
    }
    std::mt19937& Engine() { return m_engine; }

private:
    std::mt19937 m_engine;
};

inline GR_Bezier2d MakeCubic(GR_Point2d a, GR_Point2d b, GR_Point2d c, GR_Point2d d,
                             GR_Constants::Boundary from = GR_Constants::Closed,
                             GR_Constants::Boundary to = GR_Constants::Closed)
{
    GR_Bezier2d curve(3, from, to);
    curve.SetPoint(0, a);
    curve.SetPoint(1, b);
    curve.SetPoint(2, c);
    curve.SetPoint(3, d);
    return curve;
}

// Bernstein form, independent of de Casteljau.
inline GR_Point2d BernsteinPoint(GR_Bezier2d const& b, double t)
{
    unsigned int const n = b.GetDegree();
    // Row n, column i holds n over i. The table stops at degree 3, so a curve of higher degree
    // must not be passed.
    static int const binomial[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    double x = 0.0, y = 0.0;
    for (unsigned int i = 0; i <= n; ++i) {
        // The weight is binomial * t^i * (1 - t)^(n - i). For n = 2, i = 1 and t = 0.5 that is 2 *
        // 0.5 * 0.5 = 0.5.
        double w = binomial[n][i];
        for (unsigned int j = 0; j < i; ++j)
            w *= t;
        for (unsigned int j = 0; j < n - i; ++j)
            w *= 1.0 - t;
        x += w * b.GetPoint(i).x;
        y += w * b.GetPoint(i).y;
    }
    return {x, y};
}

inline double DistanceToSegment(GR_Point2d const& p, GR_Point2d const& a, GR_Point2d const& b)
{
    GR_Vector2d const d = b - a;
    double const dd = d.Dot(d);
    // r is the foot of the perpendicular as a fraction of the segment, clamped below to its ends.
    // For p = (5, 3) and the segment (0, 0) to (2, 0) it is 10 / 4 = 2.5, cut to 1, so the
    // distance is taken to (2, 0). A segment of no length is measured as the point a.
    double r = dd == 0.0 ? 0.0 : (p - a).Dot(d) / dd;
    r = r < 0.0 ? 0.0 : (r > 1.0 ? 1.0 : r);
    return p.GetDistance(a + d * r);
}

inline double DistanceToPolyline(GR_Point2d const& p, std::vector<GR_Point2d> const& line)
{
    // A single point has no segment for the loop to visit. An empty line falls through and returns
    // 1e300.
    if (line.size() == 1)
        return p.GetDistance(line[0]);
    double best = 1e300;
    for (std::size_t i = 1; i < line.size(); ++i)
        best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
    return best;
}

inline std::vector<GR_Point2d> DenseSamples(GR_Bezier2d const& b, int count)
{
    std::vector<GR_Point2d> samples;
    // Both ends are included, so count = 4 gives five points at t = 0, 0.25, 0.5, 0.75 and 1. The
    // count must be at least 1, as 0 would divide zero by zero.
    for (int i = 0; i <= count; ++i)
        samples.push_back(BernsteinPoint(b, static_cast<double>(i) / count));
    return samples;
}

inline double DistanceToLine(GR_Point2d const& p, GR_Point2d const& a, GR_Point2d const& b)
{
    GR_Vector2d const line = b - a;
    double const length = line.GetLength();
    // The cross product is the area of the parallelogram over a to b, and dividing by that base
    // leaves the height. Nothing is clamped, so the line runs on beyond both points.
    return length == 0.0 ? p.GetDistance(a) : std::abs(line.Cross(p - a)) / length;
}
