#pragma once
// One Bezier curve of degree 0 to 3 in doubles: the working unit of the
// geometry. It remembers the parameter range it covers in the curve or path it
// was taken from, and whether each end point belongs to it.

#include "GR_Box2d.h"
#include "GR_Constants.h"
#include "GR_Point2d.h"
#include "GR_Segment2d.h"

#include <vector>

class GR_Bezier2d
{
public:
    // Decides whether a gap candidate found between two curves counts; the base accepts all.
    class GapTest
    {
    public:
        virtual ~GapTest() = default;
        virtual bool IsValid(GR_Segment2d::Intersection& candidate) const;
    };

    // State of one minimum or maximum search between two whole curves.
    struct IntersectionInfo
    {
        IntersectionInfo(GR_Bezier2d const& a, GR_Bezier2d const& b, GapTest const& test)
            : curveA(a), curveB(b), gapTest(test)
        {
        }
        GR_Bezier2d const& curveA;
        GR_Bezier2d const& curveB;
        GapTest const& gapTest;
        double gap = 0.0;
        double gapSq = 0.0;
        GR_Segment2d::Intersection limit;
        GR_Segment2d::Intersection best;
    };

    static constexpr unsigned int MaxDegree = 3;
    // Curves whose box perimeter reaches this are split before they are treated as segments.
    static constexpr double LargePerimeter = 32.0;

    GR_Bezier2d(unsigned int degree = 3, GR_Constants::Boundary from = GR_Constants::Closed,
                GR_Constants::Boundary to = GR_Constants::Closed);

    unsigned int GetDegree() const { return m_degree; }
    // Points beyond the new degree keep their values; the box becomes stale.
    void SetDegree(unsigned int degree);
    GR_Point2d const& GetPoint(unsigned int i) const { return m_points[i]; }
    void SetPoint(unsigned int i, GR_Point2d const& p);
    GR_Point2d const& GetFromPoint() const { return m_points[0]; }
    GR_Point2d const& GetToPoint() const { return m_points[m_degree]; }
    void SetFromPoint(GR_Point2d const& p);
    void SetToPoint(GR_Point2d const& p);

    double GetFromParameter() const { return m_from; }
    double GetToParameter() const { return m_to; }
    void SetParameters(double from, double to);
    GR_Constants::Boundary GetFromBoundary() const { return m_fromBoundary; }
    GR_Constants::Boundary GetToBoundary() const { return m_toBoundary; }
    void SetFromBoundary(GR_Constants::Boundary b);
    void SetToBoundary(GR_Constants::Boundary b);

    // The box of the control points, end points added with their boundaries.
    GR_Box2d const& GetBoxRef() const;
    GR_Box2d GetBox() const { return GetBoxRef(); }
    // Degree above 1 and box perimeter at least LargePerimeter: split before use as a segment.
    bool IsLarge() const;

    GR_Point2d Evaluate(double t) const;
    void Split(double t, GR_Bezier2d& left, GR_Bezier2d& right) const;
    // Split, with the split point on the 1/1024 grid and shared by both halves.
    void SplitAndRound(double t, GR_Bezier2d& left, GR_Bezier2d& right) const;
    void TruncateFrom(double t); // keeps [0, t]
    void TruncateTo(double t);   // keeps [t, 1]
    void Truncate(double a, double b);
    void TruncateFromAndRound(double t);
    void TruncateToAndRound(double t);
    // Exact elevation; stops at the highest degree the storage holds.
    void IncrementDegree(unsigned int k);
    // Approximate reduction by averaging a forward and a backward recursion.
    void DecrementDegree(int k);
    void GetDerivative(GR_Bezier2d& out) const;
    // Degree 0 or 1, or every inner point exactly on the chord between distinct ends.
    bool IsSegment() const;
    bool Straighten();
    // Directions of travel at the ends, not normalised, taken from small end pieces.
    GR_Vector2d GetFromTangent() const;
    GR_Vector2d GetToTangent() const;
    // t in this curve's parameter range; the point on the 1/1024 grid with the directions around it.
    void EvaluateAndRound(double t, GR_Segment2d::PointInfo& info) const;
    // 0 to 4 for a cubic; 4 means it can loop. 0 below degree 3.
    int GetCurveCharacteristic() const;

    // The segment from the first to the last point with this curve's boundaries.
    GR_Segment2d GetChord() const;

    // Queries. Large curves are split in halves, small ones stand for their
    // chord; results carry parameters in this curve's range.
    int GetIntersections(GR_Segment2d const& s, std::vector<GR_Segment2d::Intersection>& out) const;
    int GetIntersections(GR_Bezier2d const& b, std::vector<GR_Segment2d::Intersection>& out) const;
    // Self-crossings of a looping cubic.
    int GetIntersections(std::vector<GR_Segment2d::Intersection>& out) const;
    // The first crossing after the limit (or the last before it) along this curve;
    // result holds the bound on the other side on entry.
    bool GetMinIntersection(GR_Bezier2d const& b, GR_Segment2d::Intersection const& limit,
                            GR_Segment2d::Intersection& result) const;
    bool GetMaxIntersection(GR_Bezier2d const& b, GR_Segment2d::Intersection const& limit,
                            GR_Segment2d::Intersection& result) const;
    bool GetMinGap(GR_Bezier2d const& b, GR_Segment2d::Intersection const& limit, double const& gap,
                   GapTest const& test, GR_Segment2d::Intersection& result) const;
    bool GetMaxGap(GR_Bezier2d const& b, GR_Segment2d::Intersection const& limit, double const& gap,
                   GapTest const& test, GR_Segment2d::Intersection& result) const;
    static bool GetMinIntersection(GR_Bezier2d const& a, GR_Bezier2d const& b, IntersectionInfo& info);
    static bool GetMaxIntersection(GR_Bezier2d const& a, GR_Bezier2d const& b, IntersectionInfo& info);
    static bool GetMinGap(GR_Bezier2d const& a, GR_Bezier2d const& b, IntersectionInfo& info);
    static bool GetMaxGap(GR_Bezier2d const& a, GR_Bezier2d const& b, IntersectionInfo& info);
    // Lowers bestDistSq and sets t when some point is nearer than sqrt(bestDistSq).
    bool GetClosestPoint(GR_Point2d const& p, double& bestDistSq, double& t) const;
    // Signed crossing count of a ray (4 a proper crossing, 2 or 1 through ends).
    int RecursiveCountDirectedIntersections(GR_Segment2d const& ray, bool& touched, double& nearest) const;

private:
    void MarkStale() { m_box = GR_Box2d(); }

    double m_from = 0.0;
    double m_to = 1.0;
    GR_Point2d m_points[MaxDegree + 1];
    unsigned int m_degree = 3;
    GR_Constants::Boundary m_fromBoundary = GR_Constants::Closed;
    GR_Constants::Boundary m_toBoundary = GR_Constants::Closed;
    mutable GR_Box2d m_box; // empty means stale
};
