#pragma once
// An open or closed chain of Bezier segments of degree 1 to 3, stored as one
// list of single-precision points and a mark of which points lie on the curve:
// either every uniform-degree-th point, or the points of an explicit list of
// 16-bit indexes. Every operation works in doubles.
//
// A path holds at most MaxPoints points so that every index fits in 16 bits;
// an edit that would go beyond throws GR_PathLimitError and changes nothing.

#include "GR_Bezier2d.h"
#include "GR_BezierPathCache.h"
#include "GR_Box2d.h"
#include "GR_Matrix2x3.h"
#include "GR_Point2d.h"
#include "GR_Segment2d.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GR_PathHalvings;

class GR_BezierPath2d
{
public:
    static constexpr std::size_t MaxPoints = 65536;

    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;

        Point() = default;
        Point(GR_Point2d const& p) : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)) {}
        void SetPoint(GR_Point2d const& p) { *this = Point(p); }
        GR_Point2d GetPoint() const { return {x, y}; }
        void Round(double step);
        bool operator==(Point const& o) const { return x == o.x && y == o.y; }
    };

    // A run of consecutive segments: on-curve indexes first to last.
    struct Interval
    {
        std::uint16_t first = 0;
        std::uint16_t last = 0;
        GR_Constants::Boundary from = GR_Constants::Closed;
        GR_Constants::Boundary to = GR_Constants::Closed;

        Interval() = default;
        Interval(unsigned int f, unsigned int l, GR_Constants::Boundary fb = GR_Constants::Closed,
                 GR_Constants::Boundary tb = GR_Constants::Closed)
            : first(static_cast<std::uint16_t>(f)), last(static_cast<std::uint16_t>(l)), from(fb), to(tb)
        {
        }
        bool IsSingle() const { return last - first < 2; }
        // Halves at the middle index; the inner ends are closed.
        void Halve(Interval& left, Interval& right) const;
    };

    // State of one minimum or maximum search between two whole paths.
    struct IntersectionInfo
    {
        IntersectionInfo(GR_BezierPath2d const& a, GR_BezierPath2d const& b, GR_Bezier2d::GapTest const& test)
            : pathA(a), pathB(b), gapTest(test)
        {
        }
        GR_BezierPath2d const& pathA;
        GR_BezierPath2d const& pathB;
        GR_Segment2d::Intersection limit;
        GR_Segment2d::Intersection best;
        GR_Bezier2d::GapTest const& gapTest;
        double gap = 0.0;
        // Self mode skips pairs of intervals closer than this along path A.
        double minDistance = 0.0;
        bool selfMode = false;
        // Control-polygon length from the start at each on-curve point of path A, filled on first use.
        std::vector<double> cumulativeLengths;
    };

    // Strict order of paths for maps that share equal paths.
    struct BezierPath2dLessXY
    {
        bool operator()(GR_BezierPath2d const& a, GR_BezierPath2d const& b) const;
    };

    GR_BezierPath2d() = default;
    // Out of line, so that copies made by other libraries and programs run
    // this library's code rather than copies of it compiled with theirs.
    GR_BezierPath2d(GR_BezierPath2d const&);
    GR_BezierPath2d& operator=(GR_BezierPath2d const&);
    virtual ~GR_BezierPath2d() = default;

    void Clear();
    // Room for this many points (and as many on-curve ones) without moving.
    void Reserve(std::size_t points);
    // Exchanges the contents of two paths; neither keeps what queries kept.
    void Swap(GR_BezierPath2d& other) noexcept;
    // Replaces the contents by these points (at most MaxPoints) and the
    // increasing indexes of those on the curve.
    void Assign(std::vector<Point> points, std::vector<std::uint16_t> onCurve);
    // As above for points of which every degree-th, from the first to the
    // last, lies on the curve: the uniform layout, with no index list.
    void AssignUniform(std::vector<Point> points, unsigned int degree);
    std::size_t GetNumPoints() const { return m_points.size(); }
    unsigned int GetNumPointsOnCurve() const
    {
        // Polylines, most paths, need no division.
        if (m_uniformDegree == 1)
            return static_cast<unsigned int>(m_points.size());
        if (m_uniformDegree != 0)
            return m_points.empty() ? 0
                                    : static_cast<unsigned int>((m_points.size() - 1) / m_uniformDegree + 1);
        return static_cast<unsigned int>(m_indices.size());
    }
    // Number of segments: on-curve points less one, 0 for none.
    unsigned int GetNumSegments() const;
    unsigned int GetUniformDegree() const { return m_uniformDegree; }
    std::vector<Point> const& GetPoints() const { return m_points; }
    // The explicit index list (empty while the path is uniform).
    std::vector<std::uint16_t> const& GetIndices() const { return m_indices; }
    // Point index of on-curve point k.
    unsigned int GetOnCurveIndex(unsigned int k) const
    {
        return m_uniformDegree != 0 ? k * m_uniformDegree : m_indices[k];
    }
    unsigned int GetBackIndex() const
    {
        return m_uniformDegree != 0 ? static_cast<unsigned int>(m_points.size() - 1) : m_indices.back();
    }
    bool IsOnCurve(unsigned int i) const;
    bool IsFirstPointOnCurve() const;
    bool IsLastPointOnCurve() const;
    bool IsPolyline() const;

    GR_Point2d GetPoint(unsigned int i) const { return m_points[i].GetPoint(); }
    void SetPoint(unsigned int i, GR_Point2d const& p)
    {
        m_cache.Drop();
        m_points[i].SetPoint(p);
    }
    // The origin for a path with no point on the curve.
    GR_Point2d GetFromPoint() const
    {
        if (m_uniformDegree != 0)
            return m_points.empty() ? GR_Point2d() : GetPoint(0);
        return m_indices.empty() ? GR_Point2d() : GetPoint(m_indices.front());
    }
    GR_Point2d GetToPoint() const
    {
        if (m_uniformDegree != 0)
            return m_points.empty() ? GR_Point2d() : GetPoint(static_cast<unsigned int>(m_points.size() - 1));
        return m_indices.empty() ? GR_Point2d() : GetPoint(m_indices.back());
    }
    void SetFromPoint(GR_Point2d const& p);
    void SetToPoint(GR_Point2d const& p);
    GR_Point2d GetFromPoint(int segment) const;
    GR_Point2d GetToPoint(int segment) const;
    unsigned int GetDegree(unsigned int segment) const;
    // The points and degree of a segment; b's range and boundaries stay as they were.
    void GetBezier(int segment, GR_Bezier2d& b) const;
    // The interval's first segment with the interval's boundaries and the range first to first + 1.
    void GetBezier(Interval const& iv, GR_Bezier2d& b) const;
    void SetBezier(unsigned int segment, GR_Bezier2d const& b);
    bool IsClosed() const;
    void ClosePath();

    void RecomputeIndices();
    void ShiftIndices(int from, int delta);
    void ShiftPoints(int at, int delta);

    void Append(GR_Point2d const& p, bool onCurve);
    void Append(GR_Bezier2d const& b);
    void Append(GR_BezierPath2d const& other);
    void AppendReverse(GR_BezierPath2d const& other);
    void AppendFrom(GR_BezierPath2d const& other, int k);
    void AppendTo(GR_BezierPath2d const& other, int k);
    void Erase(unsigned int first, unsigned int last);

    GR_BezierPath2d& operator*=(GR_Matrix2x3 const& m);
    void Round(double step);
    void Reverse();
    void GetReverse(GR_BezierPath2d& out) const;
    void Straighten();

    GR_Box2d GetBox() const;
    GR_Box2d GetInnerBox() const;
    void GetBox(int segment, GR_Box2d& box) const;
    GR_Box2d GetBox(Interval const& iv) const;
    double GetPolygonLength() const;
    double GetPolygonArea() const;
    GR_Vector2d GetFromTangent() const;
    GR_Vector2d GetToTangent() const;
    unsigned int OptimizeMemory();
    bool operator==(GR_BezierPath2d const& other) const;
    bool operator!=(GR_BezierPath2d const& other) const { return !(*this == other); }

    // t is a path parameter: segment index plus local parameter.
    GR_Point2d Evaluate(double t) const;
    GR_Point2d EvaluateAndRound(double t) const;
    void EvaluateAndRound(double t, GR_Segment2d::PointInfo& info) const;
    // left and right must be other paths than this one.
    void Split(double t, GR_BezierPath2d& left, GR_BezierPath2d& right) const;
    void SplitAndRound(double t, GR_BezierPath2d& left, GR_BezierPath2d& right) const;
    void TruncateTo(double t);   // keeps t to the end
    void TruncateFrom(double t); // keeps the start to t
    void Truncate(double a, double b);
    // The path truncated to [a, b] into out, copying only the segments the
    // range covers: the same points as a copy truncated.
    void GetTruncated(double a, double b, GR_BezierPath2d& out) const;
    void TruncateToAndRound(double t);
    void TruncateFromAndRound(double t);
    void TruncateAndRound(double a, double b);
    bool InsertPoint(double t);
    bool InsertPoints(std::vector<double>& ts);

    // Queries, by halving intervals of segments down to single curves; results
    // are in path parameters.
    int GetIntersections(GR_Segment2d const& s, std::vector<GR_Segment2d::Intersection>& out) const;
    int CountDirectedIntersections(GR_Segment2d const& ray, bool& touched, double& nearest) const;
    bool IsContaining(GR_Point2d const& p, GR_Constants::FillType fill) const;
    bool IsOutside(GR_BezierPath2d const& other, GR_Constants::FillType fill) const;
    bool IsInside(GR_BezierPath2d const& other, GR_Constants::FillType fill) const;
    bool IsIntersecting(GR_BezierPath2d const& other, bool withEnds) const;
    // Without ends, end points shared with other's ends are not crossings.
    int GetIntersections(GR_BezierPath2d const& other, bool withEnds,
                         std::vector<GR_Segment2d::Intersection>& out) const;
    // The same between the paths of two halvings, which keep what the search
    // splits for the next search of the same paths.
    static int GetIntersections(GR_PathHalvings& mine, GR_PathHalvings& others, bool withEnds,
                                std::vector<GR_Segment2d::Intersection>& out);
    // Self-crossings; without ends, the closing point of a closed path is not one.
    int GetIntersections(bool withEnds, std::vector<GR_Segment2d::Intersection>& out) const;
    int GetIntersections(GR_BezierPath2d const& other, Interval const& a, Interval const& b,
                         std::vector<GR_Segment2d::Intersection>& out) const;
    int GetIntersections(Interval const& iv, std::vector<GR_Segment2d::Intersection>& out) const;
    bool GetMinIntersection(GR_BezierPath2d const& other, GR_Segment2d::Intersection const& limit,
                            GR_Segment2d::Intersection& result) const;
    bool GetMaxIntersection(GR_BezierPath2d const& other, GR_Segment2d::Intersection const& limit,
                            GR_Segment2d::Intersection& result) const;
    bool GetMinGap(GR_BezierPath2d const& other, GR_Segment2d::Intersection const& limit, double const& gap,
                   GR_Bezier2d::GapTest const& test, GR_Segment2d::Intersection& result) const;
    bool GetMaxGap(GR_BezierPath2d const& other, GR_Segment2d::Intersection const& limit, double const& gap,
                   GR_Bezier2d::GapTest const& test, GR_Segment2d::Intersection& result) const;
    static bool GetMinIntersection(Interval const& a, Interval const& b, IntersectionInfo& info);
    static bool GetMaxIntersection(Interval const& a, Interval const& b, IntersectionInfo& info);
    static bool GetMinGap(Interval const& a, Interval const& b, IntersectionInfo& info);
    static bool GetMaxGap(Interval const& a, Interval const& b, IntersectionInfo& info);
    // Distance along path A's control polygon between two intervals; 0 when they touch.
    static double GetIntervalDistance(Interval const& a, Interval const& b, IntersectionInfo& info);
    bool GetClosestPoint(GR_Point2d const& p, double& bestDistSq, double& t) const;

private:
    void CheckRoom(std::size_t added) const;
    // Appends other's points [begin, end) and its on-curve points kBegin to kEnd;
    // with skipFirst the first of them (on curve) is shared with this path's last point.
    void AppendRange(GR_BezierPath2d const& other, unsigned int begin, unsigned int end, unsigned int kBegin,
                     unsigned int kEnd, bool skipFirst);
    void RemoveBefore(unsigned int k);
    void RemoveAfter(unsigned int k);
    double ClampParameter(double t) const;
    // The segment of a parameter and the local parameter in it; false at an on-curve point.
    bool Locate(double t, unsigned int& segment, double& local) const;
    // Segment as a working curve with closed ends and the range 0 to 1.
    GR_Bezier2d GetSegmentCurve(unsigned int segment) const;
    // Kept from the second ray query after an edit on; null before, and for short paths.
    GR_PathSegmentIndex const* GetSegmentIndex() const;

    std::vector<Point> m_points;
    std::vector<std::uint16_t> m_indices;
    std::uint32_t m_uniformDegree = 0;
    // Dropped by every edit.
    GR_BezierPathCache m_cache;
};
