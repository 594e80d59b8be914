/*
 * Feeds polygons to a triangulation and checks its triangles against answers worked out from the
 * polygons alone. FeedPaths hands over the points, WindingNumber tells how often the paths wind
 * round a point, and CoverCount and TriangleArea read the resulting triangles. Cross is the
 * orientation test behind the last two.
 */
#pragma once
// Polygons and references shared by the triangulation tests: the winding number
// of a point, and how many triangles of a result cover it.

#include "GR_Point2d.h"
#include "GR_QZTriangulation.h"

#include <cmath>
#include <random>
#include <vector>

using TestPath = std::vector<GR_Point2d>;

inline void FeedPaths(GR_QZTriangulation& t, std::vector<TestPath> const& paths)
{
    for (TestPath const& path : paths) {
        t.m_points.BeginPath();
        for (GR_Point2d const& p : path)
            t.m_points.AddPoint(p);
        t.m_points.EndPath();
    }
}

inline int WindingNumber(std::vector<TestPath> const& paths, GR_Point2d const& p)
{
    int w = 0;
    for (TestPath const& path : paths) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            GR_Point2d const& a = path[i];
            // The modulo closes the path: with four points the last edge runs from point 3 to
            // point 0, so the start need not be repeated.
            GR_Point2d const& b = path[(i + 1) % path.size()];
            double const side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            // Only edges that cross the height of p with p to their left going up, or to their
            // right going down, count. An edge includes its lower end and excludes its upper one,
            // so a vertex level with p is not counted twice and horizontal edges drop out. For the
            // counter-clockwise square (0, 0) to (2, 2) and p = (1, 1), the right edge adds 1 and
            // the left edge nothing.
            if (a.y <= p.y && b.y > p.y && side > 0)
                ++w;
            else if (a.y > p.y && b.y <= p.y && side < 0)
                --w;
        }
    }
    return w;
}

inline double Cross(GR_Point2d const& a, GR_Point2d const& b, GR_Point2d const& c)
{
    // Twice the signed area of the triangle, positive when a, b, c run counter-clockwise: (0, 0),
    // (1, 0), (0, 1) gives 1.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

inline int CoverCount(GR_QZTriangulation const& t, GR_Point2d const& p)
{
    int count = 0;
    for (GR_QZTriangulation::Triangle const& tri : t.m_triangles) {
        GR_Point2d const& a = t.m_points[tri.a].point;
        GR_Point2d const& b = t.m_points[tri.b].point;
        GR_Point2d const& c = t.m_points[tri.c].point;
        double const s1 = Cross(a, b, p), s2 = Cross(b, c, p), s3 = Cross(c, a, p);
        // Either orientation is accepted, but the tests are strict. A point on an edge shared by
        // two triangles is counted by neither, so probe points should keep off the edges.
        if ((s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0))
            ++count;
    }
    return count;
}

inline double TriangleArea(GR_QZTriangulation const& t)
{
    double area = 0.0;
    // Absolute values keep triangles of opposite orientation from cancelling. Overlapping
    // triangles add up, so an overlap shows as too large a sum.
    for (GR_QZTriangulation::Triangle const& tri : t.m_triangles)
        area +=
            std::fabs(Cross(t.m_points[tri.a].point, t.m_points[tri.b].point, t.m_points[tri.c].point)) * 0.5;
    return area;
}

// A star-shaped simple polygon around centre: no crossings, any direction.
inline TestPath StarPolygon(std::mt19937& engine, GR_Point2d centre, double rMin, double rMax, int n,
                            bool clockwise)
{
    std::uniform_real_distribution<double> radius(rMin, rMax);
    TestPath path;
    for (int i = 0; i < n; ++i) {
        // Clockwise counts down from n to 1, so n = 4 gives 360, 270, 180 and 90 degrees. Both
        // directions start at the same angle.
        double const angle = 2.0 * M_PI * (clockwise ? n - i : i) / n;
        double const r = radius(engine);
        GR_Point2d p(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
        path.push_back(p.Round(GR_GridStep));
    }
    return path;
}
