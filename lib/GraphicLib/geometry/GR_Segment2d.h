#pragma once
// A straight piece of line whose two ends each belong to it (closed) or not
// (open): the unit every curve test ends in. Chains of segments that share end
// points can thus avoid reporting the same crossing twice.

#include "GR_Box2d.h"
#include "GR_Constants.h"
#include "GR_Point2d.h"

#include <cstdint>

class GR_Segment2d
{
public:
    // One meeting point seen from one segment or curve.
    struct PointInfo
    {
        GR_Point2d point;
        GR_Vector2d backward; // zero when nothing lies behind the point
        GR_Vector2d forward;  // zero when nothing lies ahead of the point
        double ratio = 0.0;   // the parameter of the point
    };

    // A meeting of two segments (or curves), or their nearest approach (a gap),
    // seen from this side.
    struct Intersection
    {
        enum Direction : std::uint32_t {
            ThisBackward = 0,
            ThisForward = 1,
            OtherBackward = 2,
            OtherForward = 3,
            GapVector = 4,
            None = 5
        };

        PointInfo thisSide;
        PointInfo otherSide;
        double gap = 0.0; // squared distance; 0 for a true intersection
        GR_Vector2d gapVector;

        // The same meeting seen from the other side.
        void Swap();
        // The non-zero directions leaving the point, sorted by angle. A cache
        // rebuilt by the queries that need it.
        void AddDirection(Direction d) const;
        void ComputeDirections() const;
        Direction GetNextNonAlignedDirection(Direction d) const;
        GR_Vector2d GetVector(Direction d) const;
        std::uint32_t GetDirectionCount() const { return m_directionCount; }
        Direction GetDirection(std::uint32_t i) const { return m_directions[i].direction; }
        bool IsAlignedWithNext(std::uint32_t i) const { return m_directions[i].alignedWithNext; }

        // Orders along this side by ratio, and at equal ratios by the angle at
        // which the other curve leaves the point.
        bool IsLess(Intersection const& other) const;
        bool IsGreater(Intersection const& other) const;
        bool IsLessFrom() const;
        bool IsGreaterFrom() const;

    private:
        struct Entry
        {
            Direction direction = None;
            bool alignedWithNext = false;
        };
        bool IsOrdered(Intersection const& other, Direction start, bool less) const;

        mutable std::uint32_t m_directionCount = 0;
        mutable Entry m_directions[4];
    };

    struct IntersectionLess
    {
        bool operator()(Intersection const& a, Intersection const& b) const { return a.IsLess(b); }
    };
    struct IntersectionGreater
    {
        bool operator()(Intersection const& a, Intersection const& b) const { return a.IsGreater(b); }
    };

    // Result of the non-colinear test. kind: 4 a proper crossing, 2 one end on
    // the other's inside, 1 two ends; negative when cross(this, other) < 0.
    struct IntersectionType
    {
        std::int32_t kind = 0;
        GR_Point2d point;
        double ratioThis = 0.0;
        double ratioOther = 0.0;
        bool atEndOfOther = false;
        bool atEndOfThis = false;
    };

    GR_Point2d start;
    GR_Point2d end;
    GR_Constants::Boundary startBoundary = GR_Constants::Closed;
    GR_Constants::Boundary endBoundary = GR_Constants::Closed;

    GR_Segment2d() = default;
    GR_Segment2d(GR_Point2d const& a, GR_Point2d const& b) : start(a), end(b) {}
    GR_Segment2d(GR_Point2d const& a, GR_Constants::Boundary ba, GR_Point2d const& b,
                 GR_Constants::Boundary bb)
        : start(a), end(b), startBoundary(ba), endBoundary(bb)
    {
    }
    GR_Segment2d(GR_Point2d const& a, GR_Vector2d const& v) : start(a), end(a + v) {}

    bool operator==(GR_Segment2d const& o) const;
    GR_Vector2d GetDirection() const { return end - start; }
    GR_Box2d GetBox() const;
    GR_Point2d Interpolate(double t) const;
    // The left normal, not normalised.
    GR_Vector2d GetNormal() const;
    // 1 left of the segment, -1 right, 0 on its line.
    int GetSide(GR_Point2d const& p) const;
    double GetProjectedRatio(GR_Point2d const& p) const;
    // End flags are not used by the distances and GetGap.
    double GetDistanceSq(GR_Point2d const& p, double& ratio) const;
    double GetDistance(GR_Point2d const& p) const;
    bool IsIntersecting(GR_Segment2d const& other) const;
    bool GetNonColinearIntersection(GR_Segment2d const& other, IntersectionType& out) const;
    // 0, 1 (a crossing or touching point) or 2 (the ends of a colinear overlap).
    int GetIntersection(GR_Segment2d const& other, Intersection& first, Intersection& second) const;
    // 0 when farther apart than sqrt(maxDistanceSq), else 1, or 2 for parallel segments.
    int GetGap(GR_Segment2d const& other, double const& maxDistanceSq, Intersection& first,
               Intersection& second) const;

private:
    void Complete(GR_Segment2d const& other, Intersection& record) const;
    void CompleteGap(GR_Segment2d const& other, Intersection& record) const;
    int GetColinearOverlap(GR_Segment2d const& other, Intersection& first, Intersection& second) const;
};
