/*
 * Triangulate runs two phases over the linked points: ResolveIntersections inserts vertices until
 * a pass finds no more crossings or the pass limit is hit, then Sweep cuts the area into pieces.
 * For each finished piece the sweep leaves its point indices in m_polygon and the positions of its
 * extremes in m_top and m_bottom, then calls TriangulateMonotonePolygon. MergeMonotoneChains,
 * MonotoneComp, m_order, m_chainOf and m_stack work with positions in m_polygon, not with point
 * indices; only StoreTriangle receives the latter.
 */
#include "GR_QZTriangulation.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace {
// Rounding crossings to the grid can create new ones; resolution gives up here.
constexpr int kMaxResolutionPasses = 21;
} // namespace

// Groups the crossings of one edge and orders them from its first end to its second, the order in
// which ResolveIntersections breaks the edge.
bool GR_QZTriangulation::Intersection::operator<(Intersection const& o) const
{
    if (first != o.first)
        return first < o.first;
    if (second != o.second)
        return second < o.second;
    if (ratio != o.ratio)
        return ratio < o.ratio;
    return GR_Point2d::PointLessXY()(point, o.point);
}

bool GR_QZTriangulation::Intersection::operator==(Intersection const& o) const
{
    return first == o.first && second == o.second && ratio == o.ratio && point == o.point;
}

GR_QZTriangulation::GR_QZTriangulation(TriangulationCallback* callback) : m_callback(callback) {}

GR_QZTriangulation::~GR_QZTriangulation() = default;

void GR_QZTriangulation::Triangulate()
{
    m_addedPoints = 0;
    m_triangles.clear();
    std::int32_t const n = m_points.GetSize();
    m_triangles.reserve(static_cast<std::size_t>(n) * 2);
    if (n < 3)
        return;
    // A lone triangle has nothing to resolve or sweep, so it is stored as given, whatever its
    // orientation.
    if (n == 3) {
        if (m_callback) {
            std::vector<GR_Point2d>& out = m_callback->GetPolygonPoints();
            out.clear();
            for (std::int32_t i = 0; i < 3; ++i)
                out.push_back(P(i));
            m_callback->OnPolygon();
        }
        StoreTriangle(0, 1, 2);
        return;
    }
    ResolveIntersections();
    Sweep();
}

void GR_QZTriangulation::StoreTriangle(std::int32_t a, std::int32_t b, std::int32_t c)
{
    m_triangles.push_back({a, b, c});
}

// Each pass walks the points in sweep order and keeps the edges that the walk has entered but not
// yet left. Breaks are made only after the walk, because the recorded crossings name edges by
// their end points and a break in mid-walk would change those edges. Another pass is needed after
// any crossing, since the new, rounded edges may cross others.
void GR_QZTriangulation::ResolveIntersections()
{
    for (int pass = 1;; ++pass) {
        m_activeSegments.clear();
        m_intersections.clear();
        m_cursor = m_points.m_highest;
        std::int32_t const steps = m_points.GetSize();
        for (std::int32_t step = 0; step < steps && m_cursor >= 0; ++step) {
            std::int32_t const v = m_cursor;
            // Edges ending here leave before the edges starting here are tested, so neighbours
            // that merely meet at this place are not compared.
            for (auto it = m_activeSegments.begin(); it != m_activeSegments.end();) {
                if (it->segment.end == P(v))
                    it = m_activeSegments.erase(it);
                else
                    ++it;
            }
            for (std::int32_t n : {m_points[v].m_prevOnPath, m_points[v].m_nextOnPath}) {
                if (n >= 0 && !(m_points[n] > m_points[v]))
                    InsertInSetAndTestIntersections(v, n);
            }
            m_cursor = m_points[v].m_prevInOrder;
        }

        bool const changed = !m_intersections.empty();
        if (changed) {
            std::sort(m_intersections.begin(), m_intersections.end());
            Intersection const* previous = nullptr;
            std::int32_t previousBreak = -1;
            for (Intersection const& crossing : m_intersections) {
                bool const sameEdge =
                    previous && previous->first == crossing.first && previous->second == crossing.second;
                // Example: edge (4, 9) has crossings at ratios 0.2 and 0.7. The first break
                // inserts point 20, after which 4 and 9 are no longer neighbours, so the second
                // break must split (20, 9).
                std::int32_t const start = sameEdge && previousBreak >= 0 ? previousBreak : crossing.first;
                previousBreak = BreakSegment(start, crossing.second, crossing.point);
                previous = &crossing;
            }
        }
        if (pass >= kMaxResolutionPasses) {
            std::cout << "Warning.... infinite loop detected in triangulation." << std::flush;
            break;
        }
        if (!changed)
            break;
    }
    m_activeSegments.clear();
    m_intersections.clear();
}

// Tests the new edge against every active one, then makes it active itself; inserting it last
// keeps it from being tested against itself.
void GR_QZTriangulation::InsertInSetAndTestIntersections(std::int32_t i, std::int32_t j)
{
    GR_QZTriangulationSegment s{GR_Segment2d(P(i), P(j)), i, j};
    auto addCrossing = [this](std::int32_t a, std::int32_t b, double ratio, GR_Point2d const& point) {
        // Only a crossing strictly inside an edge splits it. When an end of one edge touches the
        // middle of another, the ratios are, say, 0 and 0.5, and just the second edge gets a
        // vertex. A ratio that is not a number is dropped too.
        if (!(ratio > 0.0 && ratio < 1.0))
            return;
        Intersection const crossing{a, b, ratio, point};
        if (std::find(m_intersections.begin(), m_intersections.end(), crossing) == m_intersections.end())
            m_intersections.push_back(crossing);
    };
    for (GR_QZTriangulationSegment const& t : m_activeSegments) {
        GR_Segment2d::Intersection records[2];
        int const k = t.segment.GetIntersection(s.segment, records[0], records[1]);
        for (int r = 0; r < k && r < 2; ++r) {
            GR_Segment2d::Intersection& record = records[r];
            record.thisSide.point.Round(GR_GridStep);
            record.otherSide.point.Round(GR_GridStep);
            addCrossing(t.first, t.second, record.thisSide.ratio, record.thisSide.point);
            addCrossing(i, j, record.otherSide.ratio, record.otherSide.point);
        }
    }
    m_activeSegments.insert(s);
}

// Inserts a vertex between two neighbours on a path and returns its index, or -1 with nothing
// changed when the point falls on an end or the two are no longer neighbours.
std::int32_t GR_QZTriangulation::BreakSegment(std::int32_t i, std::int32_t j, GR_Point2d const& point)
{
    if (point == P(i) || point == P(j))
        return -1;
    bool const jIsNext = m_points[i].m_nextOnPath == j;
    if (!jIsNext && m_points[i].m_prevOnPath != j)
        return -1;

    m_points.BeginPath();
    std::int32_t const added = m_points.AddPoint(point);
    if (added != m_points.GetSize() - 1 || added <= 0) {
        std::cout << "QZTriangulation::BreakSegment error" << std::endl;
        return -1;
    }
    // The path keeps its direction, on which the winding depends: if j comes before i on the path,
    // the result runs j, added, i.
    std::int32_t const before = jIsNext ? i : j;
    std::int32_t const after = jIsNext ? j : i;
    m_points[added].m_prevOnPath = before;
    m_points[added].m_nextOnPath = after;
    m_points[before].m_nextOnPath = added;
    m_points[after].m_prevOnPath = added;
    ++m_addedPoints;
    return added;
}

// True when a comes before b from top to bottom; at equal heights the left one comes first.
bool GR_QZTriangulation::MonotoneComp(std::int32_t a, std::int32_t b) const
{
    GR_Point2d const& pa = P(m_polygon[static_cast<std::size_t>(a)]);
    GR_Point2d const& pb = P(m_polygon[static_cast<std::size_t>(b)]);
    return pa.y > pb.y || (pa.y == pb.y && pa.x < pb.x);
}

// Merges the two sides of the piece into m_order, from top to bottom. Chain 0 is the side met
// walking backwards from m_top, chain 1 the side met walking forwards. On false the caller stores
// no triangles.
bool GR_QZTriangulation::MergeMonotoneChains()
{
    std::int32_t const m = static_cast<std::int32_t>(m_polygon.size());
    m_chainOf.assign(static_cast<std::size_t>(m), 0);
    m_order.assign(static_cast<std::size_t>(m), 0);
    auto previous = [m](std::int32_t k) { return k == 0 ? m - 1 : k - 1; };
    auto next = [m](std::int32_t k) { return k == m - 1 ? 0 : k + 1; };
    m_order[0] = m_top;
    std::int32_t a = previous(m_top);
    std::int32_t b = next(m_top);

    GR_Point2d const& t = P(m_polygon[static_cast<std::size_t>(m_top)]);
    GR_Vector2d const ta = P(m_polygon[static_cast<std::size_t>(a)]) - t;
    GR_Vector2d const tb = P(m_polygon[static_cast<std::size_t>(b)]) - t;
    // The piece must run counterclockwise with y upwards. Top (0, 2) with previous (1, 0) and next
    // (-1, 0) gives 1 * -2 - -2 * -1 = -4 and passes; swapping the two gives 4 and is refused.
    if (ta.x * tb.y - ta.y * tb.x > 0.0) {
        m_chainOf[static_cast<std::size_t>(m_top)] = 1;
        return false;
    }

    std::int32_t k = 1;
    for (std::int32_t guard = 0;;) {
        while (k < m - 1 && a != m_bottom && MonotoneComp(a, b)) {
            m_order[static_cast<std::size_t>(k++)] = a;
            m_chainOf[static_cast<std::size_t>(a)] = 0;
            a = previous(a);
        }
        while (k < m - 1 && b != m_bottom && MonotoneComp(b, a)) {
            m_order[static_cast<std::size_t>(k++)] = b;
            m_chainOf[static_cast<std::size_t>(b)] = 1;
            b = next(b);
        }
        if (k >= m - 1) {
            m_order[static_cast<std::size_t>(m - 1)] = m_bottom;
            m_chainOf[static_cast<std::size_t>(m_bottom)] = 1;
            return true;
        }
        // Two points at the same place precede each other in neither order, so k can stall; the
        // guard ends the loop.
        if (++guard >= m)
            return false;
    }
}

void GR_QZTriangulation::TriangulateMonotonePolygon()
{
    std::size_t const m = m_polygon.size();
    if (m <= 2)
        return;
    if (m == 3) {
        StoreTriangle(m_polygon[0], m_polygon[1], m_polygon[2]);
        return;
    }
    if (!MergeMonotoneChains())
        return;

    auto vertex = [this](std::int32_t position) { return m_polygon[static_cast<std::size_t>(position)]; };
    auto chain = [this](std::int32_t position) { return m_chainOf[static_cast<std::size_t>(position)]; };
    // The stack holds the vertices still bordering the uncut area, the latest on top.
    m_stack.assign({m_order[0], m_order[1]});
    for (std::size_t j = 2; j + 1 < m; ++j) {
        std::int32_t const u = m_order[j];
        GR_Point2d const& pu = P(vertex(u));
        if (chain(u) == chain(m_stack.back())) {
            std::int32_t last = m_stack.back();
            std::size_t lastAt = m_stack.size() - 1;
            GR_Vector2d d = P(vertex(last)) - pu;
            for (std::size_t s = m_stack.size() - 1; s-- > 0;) {
                GR_Vector2d const e = P(vertex(m_stack[s])) - pu;
                double const k = d.x * e.y - d.y * e.x;
                // The diagonal to an earlier vertex of the same chain lies inside only if the
                // chain bulges outwards at the vertex between, which has opposite signs on the two
                // chains. On chain 0, u (0.5, 0), last (1, 1) and earlier (0, 2) give k = 0.5 * 2
                // - 1 * -0.5 = 1.5, so the triangle is cut off.
                if (chain(u) == 0 ? !(k > 0.0) : k > 0.0)
                    break;
                StoreTriangle(vertex(u), vertex(last), vertex(m_stack[s]));
                last = m_stack[s];
                lastAt = s;
                d = e;
            }
            // The last vertex reached still borders the uncut area and stays: if both triangles of
            // a stack [a, b, c] are cut, [a, u] remains.
            m_stack.resize(lastAt + 1);
            m_stack.push_back(u);
        } else {
            // A vertex on the other chain sees the whole stack, so a fan uses it up; only the edge
            // from the previous vertex to u stays open.
            for (std::size_t i = 1; i < m_stack.size(); ++i)
                StoreTriangle(vertex(u), vertex(m_stack[i - 1]), vertex(m_stack[i]));
            m_stack.assign({m_order[j - 1], u});
        }
    }
    // The bottom vertex closes whatever is left with a last fan.
    std::int32_t const u = m_order[m - 1];
    for (std::size_t i = 1; i < m_stack.size(); ++i)
        StoreTriangle(vertex(u), vertex(m_stack[i - 1]), vertex(m_stack[i]));
}
