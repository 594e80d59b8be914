// The sweep that cuts the area into y-monotone pieces.

#include "GR_QZTriangulation.h"

#include <algorithm>
#include <vector>

using MonotonePolygon = GR_QZTriangulation::MonotonePolygon;

void Sg_SafeErasePolygon(std::list<MonotonePolygon*>& list, MonotonePolygon* piece)
{
    auto const it = std::find(list.begin(), list.end(), piece);
    if (it != list.end())
        list.erase(it);
}

// --- pieces ---------------------------------------------------------------

std::int32_t GR_QZTriangulation::ClusterHead(std::int32_t v) const
{
    // Steps against the sweep direction while the place stays the same, which ends at the point of
    // the cluster the sweep meets first. Pieces built through Init and the append methods thus
    // hold one index for the whole cluster.
    if (v < 0 || !m_points[v].m_isCoincident)
        return v;
    GR_Point2d const& at = P(v);
    for (std::int32_t up = m_points[v].m_nextInOrder; up >= 0 && P(up) == at; up = m_points[up].m_nextInOrder)
        v = up;
    return v;
}

// Both sides start as zero-length segments at the top, so that the first append on each side
// begins its edge there. With top 5, left 2 and right 8 the queue becomes 2, 5, 8.
void MonotonePolygon::Init(std::int32_t left, std::int32_t top, std::int32_t right)
{
    m_vertices.clear();
    top = m_owner->ClusterHead(top);
    m_vertices.push_back(top);
    m_lastVertex = top;
    m_leftSide = m_rightSide = GR_Segment2d(m_owner->P(top), m_owner->P(top));
    AppendOnLeftSide(left);
    AppendOnRightSide(right);
}

void MonotonePolygon::AppendOnLeftSide(std::int32_t v)
{
    v = m_owner->ClusterHead(v);
    // The side slides down by one edge: it is the lowest edge of the chain, the one the searches
    // compare points with.
    m_leftSide.start = m_leftSide.end;
    m_leftSide.end = m_owner->P(v);
    m_vertices.push_front(v);
}

void MonotonePolygon::AppendOnRightSide(std::int32_t v)
{
    v = m_owner->ClusterHead(v);
    m_rightSide.start = m_rightSide.end;
    m_rightSide.end = m_owner->P(v);
    m_vertices.push_back(v);
}

// Compares places rather than indices, since two points of different paths may close a piece. A
// queue with a single vertex counts as closed as well.
bool MonotonePolygon::IsClosed() const
{
    return !m_vertices.empty() && m_owner->P(m_vertices.front()) == m_owner->P(m_vertices.back());
}

// Hands out a released piece if there is one. The piece comes back fully reset, with no vertices,
// rank -1 and winding 0, and belongs to no container yet; the caller has to fill it and list it.
MonotonePolygon* GR_QZTriangulation::CreatePolygon()
{
    MonotonePolygon* piece = nullptr;
    if (!m_freePolygons.empty()) {
        piece = m_freePolygons.back();
        m_freePolygons.pop_back();
    } else {
        // Pieces are allocated one by one, so the borrowed pointers stay valid when this vector
        // grows.
        m_allPolygons.push_back(std::make_unique<MonotonePolygon>(this));
        piece = m_allPolygons.back().get();
    }
    *piece = MonotonePolygon(this);
    return piece;
}

void GR_QZTriangulation::ReleasePolygon(MonotonePolygon* piece)
{
    // A second release must do nothing: a piece entered twice in the free list would later be
    // handed out as two different pieces.
    if (!piece || piece->m_released)
        return;
    Sg_SafeErasePolygon(m_openPolygons, piece);
    RemoveFromWaiting(piece);
    piece->m_vertices.clear();
    piece->m_released = true;
    m_freePolygons.push_back(piece);
}

void GR_QZTriangulation::RemoveFromWaiting(MonotonePolygon* piece)
{
    // A piece waits under one vertex at most; clearing every entry keeps a
    // released piece from being reached through a stale one.
    for (auto it = m_mergeWaiting.begin(); it != m_mergeWaiting.end();)
        it = it->second == piece ? m_mergeWaiting.erase(it) : std::next(it);
}

void GR_QZTriangulation::Wait(MonotonePolygon* piece, std::int32_t v)
{
    // A piece is either open or waiting; it leaves the open list before it is filed under the
    // merge vertex v.
    Sg_SafeErasePolygon(m_openPolygons, piece);
    RemoveFromWaiting(piece);
    piece->SetPending(v);
    m_mergeWaiting[v] = piece;
}

MonotonePolygon* GR_QZTriangulation::WaitingUnder(std::int32_t v, MonotonePolygon const* except) const
{
    auto const it = m_mergeWaiting.find(v);
    return it == m_mergeWaiting.end() || it->second == except ? nullptr : it->second;
}

// Cuts a finished piece into triangles if it lies inside the area, and releases it in either case.
// Winding 0 marks area outside the fill, and two vertices or fewer enclose none.
void GR_QZTriangulation::TriangulateAndReleasePolygon(MonotonePolygon* piece)
{
    if (!piece || piece->m_released)
        return;
    std::deque<std::int32_t> const& queue = piece->m_vertices;
    if (piece->m_winding != 0 && queue.size() > 2) {
        // Read from back to front, the queue climbs the right chain to the top and descends the
        // left one, the counterclockwise order MergeMonotoneChains demands.
        m_polygon.assign(queue.rbegin(), queue.rend());
        // A closed piece has its bottom place at both ends of the queue; one copy is dropped so
        // that the polygon has no zero-length edge.
        if (P(queue.front()) == P(queue.back()))
            m_polygon.pop_back();
        m_top = m_bottom = 0;
        for (std::int32_t k = 1; k < static_cast<std::int32_t>(m_polygon.size()); ++k) {
            GR_Point2d const& p = P(m_polygon[static_cast<std::size_t>(k)]);
            GR_Point2d const& top = P(m_polygon[static_cast<std::size_t>(m_top)]);
            GR_Point2d const& bottom = P(m_polygon[static_cast<std::size_t>(m_bottom)]);
            // Ties go to the left for the top and to the right for the bottom, as in MonotoneComp,
            // so that the top comes first and the bottom last in the merged order.
            if (p.y > top.y || (p.y == top.y && p.x < top.x))
                m_top = k;
            if (p.y < bottom.y || (p.y == bottom.y && p.x > bottom.x))
                m_bottom = k;
        }
        if (m_callback) {
            std::vector<GR_Point2d>& out = m_callback->GetPolygonPoints();
            out.clear();
            for (std::int32_t i : m_polygon)
                out.push_back(P(i));
            m_callback->OnPolygon();
        }
        TriangulateMonotonePolygon();
    }
    ReleasePolygon(piece);
}

// Ranks number the open pieces from left to right. Inserting after rank 0 among ranks 0, 1, 2
// gives the new piece 1 and moves the later ones to 2 and 3; rank -1 inserts at the very front.
// Releases may leave gaps, which do no harm because ranks are only compared. A piece already in
// the list keeps its place and just gets the new rank.
void GR_QZTriangulation::InsertPolygonInSetAfter(MonotonePolygon* piece, std::int32_t rank)
{
    auto firstGreater = std::find_if(m_openPolygons.begin(), m_openPolygons.end(),
                                     [rank](MonotonePolygon const* p) { return p->m_rank > rank; });
    for (MonotonePolygon* p : m_openPolygons) {
        if (p->m_rank > rank)
            ++p->m_rank;
    }
    piece->m_rank = rank + 1;
    if (std::find(m_openPolygons.begin(), m_openPolygons.end(), piece) == m_openPolygons.end())
        m_openPolygons.insert(rank < 0 ? m_openPolygons.begin() : firstGreater, piece);
}

// --- searches ---------------------------------------------------------------

MonotonePolygon* GR_QZTriangulation::FindEdgeDirectlyLeftOf(std::int32_t v, std::int32_t& rank)
{
    // Walks the open pieces from left to right up to the first whose left side does not have v on
    // side 1. The result is the piece v lies in, or null if v lies between pieces. The rank is
    // that of the last piece passed even when null is returned, which tells where a new piece
    // belongs; it stays -1 if v is left of them all.
    rank = -1;
    MonotonePolygon* found = nullptr;
    GR_Point2d const& p = P(v);
    for (MonotonePolygon* piece : m_openPolygons) {
        if (piece->m_leftSide.GetSide(p) != 1)
            break;
        rank = piece->m_rank;
        GR_Segment2d const* right = &piece->m_rightSide;
        // A piece pending at a merge vertex is bounded on the right by its partner waiting under
        // the same vertex, so the partner's right side decides. Without a partner the piece only
        // counts for the rank.
        if (piece->m_lastIsMerge) {
            MonotonePolygon const* waiting = WaitingUnder(piece->m_lastVertex, piece);
            if (!waiting)
                continue;
            right = &waiting->m_rightSide;
        }
        if (right->GetSide(p) < 1)
            found = piece;
    }
    return found;
}

namespace {
// Open pieces are tried first, from left to right, then the waiting ones; the first match wins.
template <class Match>
MonotonePolygon* FindPiece(std::list<MonotonePolygon*> const& open,
                           std::map<std::int32_t, MonotonePolygon*> const& waiting, Match match)
{
    for (MonotonePolygon* piece : open) {
        if (match(*piece))
            return piece;
    }
    for (auto const& entry : waiting) {
        if (match(*entry.second))
            return entry.second;
    }
    return nullptr;
}
} // namespace

MonotonePolygon* GR_QZTriangulation::FindPolygonWithLeftSide(std::int32_t v)
{
    auto front = [](MonotonePolygon const& p) { return p.m_vertices.empty() ? -1 : p.m_vertices.front(); };
    MonotonePolygon* found =
        FindPiece(m_openPolygons, m_mergeWaiting, [&](MonotonePolygon const& p) { return front(p) == v; });
    // A piece may hold another index of the same cluster than v, so a failed search by index is
    // repeated by place.
    if (!found && m_points[v].m_isCoincident) {
        found = FindPiece(m_openPolygons, m_mergeWaiting,
                          [&](MonotonePolygon const& p) { return front(p) >= 0 && P(front(p)) == P(v); });
    }
    return found;
}

MonotonePolygon* GR_QZTriangulation::FindPolygonWithRightSide(std::int32_t v)
{
    auto back = [](MonotonePolygon const& p) { return p.m_vertices.empty() ? -1 : p.m_vertices.back(); };
    MonotonePolygon* found =
        FindPiece(m_openPolygons, m_mergeWaiting, [&](MonotonePolygon const& p) { return back(p) == v; });
    if (!found && m_points[v].m_isCoincident) {
        found = FindPiece(m_openPolygons, m_mergeWaiting,
                          [&](MonotonePolygon const& p) { return back(p) >= 0 && P(back(p)) == P(v); });
    }
    return found;
}

MonotonePolygon* GR_QZTriangulation::FindPolygonWithLeftSide(GR_Segment2d const& side)
{
    return FindPiece(m_openPolygons, m_mergeWaiting,
                     [&](MonotonePolygon const& p) { return p.m_leftSide == side; });
}

MonotonePolygon* GR_QZTriangulation::FindPolygonWithRightSide(GR_Segment2d const& side)
{
    return FindPiece(m_openPolygons, m_mergeWaiting,
                     [&](MonotonePolygon const& p) { return p.m_rightSide == side; });
}

// Finds a piece with both chains arrived at the end of the side; the start of the side plays no
// part.
MonotonePolygon* GR_QZTriangulation::FindCompletePolygonWithLeftSide(GR_Segment2d const& side)
{
    GR_Point2d const& e = side.end;
    auto at = [this, &e](std::int32_t v) { return v >= 0 && P(v) == e; };
    for (MonotonePolygon* piece : m_openPolygons) {
        if (piece->m_vertices.empty())
            continue;
        bool const frontAtE = at(piece->m_vertices.front());
        if (frontAtE && at(piece->m_vertices.back()))
            return piece;
        // A pending piece and its waiting partner are complete together when the left chain of the
        // one and the right chain of the other arrive at the same place.
        if (frontAtE && piece->m_lastIsMerge) {
            MonotonePolygon const* waiting = WaitingUnder(piece->m_lastVertex, piece);
            if (waiting && !waiting->m_vertices.empty() && at(waiting->m_vertices.back()))
                return piece;
        }
    }
    for (auto const& entry : m_mergeWaiting) {
        MonotonePolygon* piece = entry.second;
        if (!piece->m_vertices.empty() && at(piece->m_vertices.front()) && at(piece->m_vertices.back()))
            return piece;
    }
    return nullptr;
}

// Joins the last vertex h of the piece to v, which separates what lies left of the diagonal from
// what lies right of it. The given piece keeps the left part and the right part is returned. The
// caller must still list the returned piece, because it is in neither container.
MonotonePolygon* GR_QZTriangulation::InsertDiagonal(MonotonePolygon* piece, std::int32_t v)
{
    std::int32_t const h = piece->m_lastVertex;
    if (!piece->m_lastIsMerge) {
        MonotonePolygon* n = CreatePolygon();
        n->m_rightSide = piece->m_rightSide;
        GR_Segment2d const diagonal(P(h), P(v));
        n->m_leftSide = diagonal;
        piece->m_rightSide = diagonal;
        std::deque<std::int32_t>& queue = piece->m_vertices;
        auto const atH = std::find(queue.begin(), queue.end(), h);
        // Example: queue 2, 5, 8 with h = 5 and v = 9 leaves 2, 5, 9 in the old piece and puts 9,
        // 5, 8 in the new one. The tail has to be copied before it is erased below.
        n->m_vertices.assign(atH == queue.end() ? queue.begin() : atH, queue.end());
        n->m_vertices.push_front(v);
        if (atH != queue.end())
            queue.erase(std::next(atH), queue.end());
        queue.push_back(v);
        return n;
    }
    // At a merge vertex the two parts already exist as separate pieces, so none is created: v
    // extends the right chain of this one and the left chain of its partner. Null means that no
    // partner was waiting.
    piece->AppendOnRightSide(v);
    MonotonePolygon* waiting = WaitingUnder(h, piece);
    if (!waiting)
        return nullptr;
    RemoveFromWaiting(waiting);
    waiting->AppendOnLeftSide(v);
    return waiting;
}

// --- the sweep --------------------------------------------------------------

void GR_QZTriangulation::Sweep()
{
    m_cursor = m_points.m_highest;
    std::int32_t const steps = m_points.GetSize();
    for (std::int32_t step = 0; step < steps && m_cursor >= 0; ++step) {
        std::int32_t const v = m_cursor;
        GR_TriangulationPoint& point = m_points[v];
        if (point.m_isCoincident) {
            // The cluster is handled as a whole, and the handler tells where the sweep goes on.
            m_cursor = HandleDegeneratedVextex(v);
            continue;
        }
        m_cursor = point.m_prevInOrder;
        std::int32_t const p = point.m_prevOnPath;
        std::int32_t const q = point.m_nextOnPath;
        if (p < 0 || q < 0)
            continue; // a path left open has no area
        GR_Vector2d const dp = P(p) - point.point;
        GR_Vector2d const dq = P(q) - point.point;
        // A neighbour at the same height counts as below if it lies to the right, so level edges
        // are swept from left to right.
        bool const pBelow = IsBelow(dp);
        bool const qBelow = IsBelow(dq);
        // One neighbour above and one below: the chain passes through v. The upper neighbour is
        // passed first, whichever way the path runs.
        if (!pBelow && qBelow) {
            HandleRegularVertex(v, p, q);
        } else if (pBelow && !qBelow) {
            HandleRegularVertex(v, q, p);
        } else if (dp != dq) {
            // The sign tells which neighbour is on the left, and that one is passed first. Below
            // v, dp = (-1, -1) and dq = (1, -1) give k = 2, so p is the left one. Direction -1
            // then says that the path comes up on the left and goes down on the right; +1 says the
            // reverse.
            double const k = dp.x * dq.y - dp.y * dq.x;
            if (!pBelow)
                k > 0.0 ? HandleMergeOrEndVertex(v, q, p) : HandleMergeOrEndVertex(v, p, q);
            else
                k > 0.0 ? HandleSplitOrStartVertex(v, p, q, -1) : HandleSplitOrStartVertex(v, q, p, +1);
        } else if (pBelow) {
            // Both edges run down to the same place and enclose nothing, so v is taken out of the
            // path before any piece starts at it.
            m_points[p].m_nextOnPath = q;
            m_points[q].m_prevOnPath = p;
        } else {
            HandleDegeneratedEndVertex(v, p, q);
        }
    }

    // Pieces still open or waiting are incomplete: released untriangulated.
    std::vector<MonotonePolygon*> left(m_openPolygons.begin(), m_openPolygons.end());
    // The pieces are gathered in a vector first, because ReleasePolygon erases from both
    // containers.
    for (auto const& entry : m_mergeWaiting)
        left.push_back(entry.second);
    for (MonotonePolygon* piece : left)
        ReleasePolygon(piece);
    m_mergeWaiting.clear();
    m_openPolygons.clear();
    m_cursor = m_points.m_highest;
}
