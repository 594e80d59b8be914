#pragma once
// Fills closed polygons (outlines and holes, possibly crossing each other) with
// triangles by the non-zero winding rule. Crossings are first resolved by
// inserting vertices; a sweep from top to bottom then cuts the area into
// y-monotone pieces, each triangulated as soon as it is complete.
//
// Use: fill m_points (BeginPath, AddPoint..., EndPath per path), call
// Triangulate, read m_triangles (indices into m_points, which may have grown).

#include "GR_Segment2d.h"
#include "GR_TriangulationPointCollection.h"

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

class GR_QZTriangulation
{
public:
    struct Triangle
    {
        std::int32_t a = 0;
        std::int32_t b = 0;
        std::int32_t c = 0;
    };

    // Observer of every piece triangulated.
    class TriangulationCallback
    {
    public:
        virtual ~TriangulationCallback() = default;
        virtual std::vector<GR_Point2d>& GetPolygonPoints() = 0;
        virtual void OnPolygon() = 0;
    };

    // A crossing found on edge (first, second).
    struct Intersection
    {
        std::int32_t first = 0;
        std::int32_t second = 0;
        double ratio = 0.0;
        GR_Point2d point;
        bool operator<(Intersection const& o) const;
        bool operator==(Intersection const& o) const;
    };

    struct GR_QZTriangulationSegment
    {
        GR_Segment2d segment;
        std::int32_t first = 0;
        std::int32_t second = 0;
    };
    struct GR_QZTriangulationSegmentComp
    {
        bool operator()(GR_QZTriangulationSegment const& a, GR_QZTriangulationSegment const& b) const
        {
            return a.first < b.first || (a.first == b.first && a.second < b.second);
        }
    };

    // One y-monotone piece open at the sweep line: the left chain grows at the
    // front of the queue, the right chain at the back.
    class MonotonePolygon
    {
    public:
        explicit MonotonePolygon(GR_QZTriangulation* owner) : m_owner(owner) {}

        void Init(std::int32_t left, std::int32_t top, std::int32_t right);
        void AppendOnLeftSide(std::int32_t v);
        void AppendOnRightSide(std::int32_t v);
        // The front vertex is at the place of the back vertex.
        bool IsClosed() const;
        bool IsPendingAt(std::int32_t v) const { return m_lastIsMerge && m_lastVertex == v; }
        void Refresh(std::int32_t v)
        {
            m_lastVertex = v;
            m_lastIsMerge = false;
        }
        void SetPending(std::int32_t v)
        {
            m_lastVertex = v;
            m_lastIsMerge = true;
        }

        GR_QZTriangulation* m_owner;
        std::int32_t m_rank = -1;
        std::deque<std::int32_t> m_vertices;
        std::int32_t m_lastVertex = -1;
        bool m_lastIsMerge = false;
        GR_Segment2d m_leftSide;
        GR_Segment2d m_rightSide;
        std::int32_t m_winding = 0;
        bool m_released = false;
    };

    // An edge leaving a cluster of coincident points.
    struct DegeneratedSegment
    {
        GR_Vector2d direction;
        std::int32_t clusterPoint = -1;
        std::int32_t farPoint = -1;
        mutable std::int32_t count = 0;
    };
    // Clockwise from the negative x axis: the walk round a cluster starts in the
    // wedge west of it, the one the piece left of the cluster fills, and each
    // step turns clockwise into the next wedge.
    struct DegeneratedSegmentComp
    {
        bool operator()(DegeneratedSegment const& a, DegeneratedSegment const& b) const
        {
            return GR_Vector2d::VectorLessSignedAngle()(b.direction, a.direction);
        }
    };

    explicit GR_QZTriangulation(TriangulationCallback* callback = nullptr);
    ~GR_QZTriangulation();
    GR_QZTriangulation(GR_QZTriangulation const&) = delete;
    GR_QZTriangulation& operator=(GR_QZTriangulation const&) = delete;

    void Triangulate();

    std::int32_t GetAddedPointCount() const { return m_addedPoints; }

    std::set<GR_QZTriangulationSegment, GR_QZTriangulationSegmentComp> m_activeSegments;
    std::vector<Intersection> m_intersections;
    std::list<MonotonePolygon*> m_openPolygons;
    std::map<std::int32_t, MonotonePolygon*> m_mergeWaiting;
    std::vector<MonotonePolygon*> m_freePolygons;
    GR_TriangulationPointCollection m_points;
    std::vector<Triangle> m_triangles;
    std::vector<std::int32_t> m_polygon;
    std::vector<std::int32_t> m_chainOf;
    std::vector<std::int32_t> m_order;
    std::vector<std::int32_t> m_stack;
    std::int32_t m_top = 0;
    std::int32_t m_bottom = 0;
    std::int32_t m_cursor = -1;
    std::int32_t m_addedPoints = 0;
    TriangulationCallback* m_callback = nullptr;

    // Resolution of crossings.
    void ResolveIntersections();
    void InsertInSetAndTestIntersections(std::int32_t i, std::int32_t j);
    std::int32_t BreakSegment(std::int32_t i, std::int32_t j, GR_Point2d const& point);

    // Triangulation of the piece in m_polygon.
    bool MonotoneComp(std::int32_t a, std::int32_t b) const;
    bool MergeMonotoneChains();
    void TriangulateMonotonePolygon();

    // The sweep.
    void Sweep();
    void HandleSplitOrStartVertex(std::int32_t v, std::int32_t a, std::int32_t b, std::int32_t direction);
    void HandleMergeOrEndVertex(std::int32_t v, std::int32_t a, std::int32_t b);
    void HandleRegularVertex(std::int32_t v, std::int32_t up, std::int32_t down);
    void HandleDegeneratedEndVertex(std::int32_t v, std::int32_t a, std::int32_t b);
    std::int32_t HandleDegeneratedVextex(std::int32_t v);
    MonotonePolygon* FindEdgeDirectlyLeftOf(std::int32_t v, std::int32_t& rank);
    MonotonePolygon* InsertDiagonal(MonotonePolygon* piece, std::int32_t v);
    void InsertPolygonInSetAfter(MonotonePolygon* piece, std::int32_t rank);
    MonotonePolygon* FindPolygonWithLeftSide(std::int32_t v);
    MonotonePolygon* FindPolygonWithRightSide(std::int32_t v);
    MonotonePolygon* FindPolygonWithLeftSide(GR_Segment2d const& side);
    MonotonePolygon* FindPolygonWithRightSide(GR_Segment2d const& side);
    MonotonePolygon* FindCompletePolygonWithLeftSide(GR_Segment2d const& side);
    MonotonePolygon* CreatePolygon();
    void ReleasePolygon(MonotonePolygon* piece);
    void TriangulateAndReleasePolygon(MonotonePolygon* piece);

private:
    GR_Point2d const& P(std::int32_t i) const { return m_points[i].point; }
    // The sweep's representative of a cluster of coincident points: its first.
    std::int32_t ClusterHead(std::int32_t v) const;
    bool IsBelow(GR_Vector2d const& d) const { return d.y < 0.0 || (d.y == 0.0 && d.x > 0.0); }
    // The piece waiting under v, never the piece itself.
    MonotonePolygon* WaitingUnder(std::int32_t v, MonotonePolygon const* except) const;
    void RemoveFromWaiting(MonotonePolygon* piece);
    void Wait(MonotonePolygon* piece, std::int32_t v);
    void CloseOffAtEnd(std::int32_t v, bool onlyWhenPending);
    void StoreTriangle(std::int32_t a, std::int32_t b, std::int32_t c);

    // Every piece ever made; the containers above only borrow them.
    std::vector<std::unique_ptr<MonotonePolygon>> m_allPolygons;

    friend class MonotonePolygon;
};

// Removes the first occurrence of the piece from the list, if any.
void Sg_SafeErasePolygon(std::list<GR_QZTriangulation::MonotonePolygon*>& list,
                         GR_QZTriangulation::MonotonePolygon* piece);
