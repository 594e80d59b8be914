// The vertex handlers of the sweep: how each kind of vertex opens, extends,
// divides, joins and closes the monotone pieces.

#include "GR_QZTriangulation.h"

#include <vector>

using MonotonePolygon = GR_QZTriangulation::MonotonePolygon;

// The pieces on both sides of the diagonal keep the winding w of the piece that v falls in. The
// wedge between the edges to a and b has winding direction + w and gets a piece of its own only
// when that isn't zero. With no piece to the left, w stays 0, so direction 1 opens a piece of
// winding 1; inside a piece of winding 1, direction -1 gives 0 and the wedge stays empty.
void GR_QZTriangulation::HandleSplitOrStartVertex(std::int32_t v, std::int32_t a, std::int32_t b,
                                                  std::int32_t direction)
{
    std::int32_t rank = -1;
    std::int32_t w = 0;
    if (MonotonePolygon* q = FindEdgeDirectlyLeftOf(v, rank)) {
        MonotonePolygon* n = InsertDiagonal(q, v);
        w = q->m_winding;
        q->Refresh(v);
        q->AppendOnRightSide(a);
        // Without a piece beyond the diagonal there is nothing to extend there.
        if (n) {
            n->m_winding = w;
            n->Refresh(v);
            n->AppendOnLeftSide(b);
            InsertPolygonInSetAfter(n, rank);
        }
    }
    if (direction + w != 0) {
        MonotonePolygon* piece = CreatePolygon();
        piece->m_winding = direction + w;
        piece->Init(a, v, b);
        InsertPolygonInSetAfter(piece, rank);
    }
}

// The piece left of v, when pending at an earlier merge, is joined to the piece
// waiting there; then it becomes pending at v (when asked, only if it was).
void GR_QZTriangulation::CloseOffAtEnd(std::int32_t v, bool onlyWhenPending)
{
    std::int32_t rank = -1;
    MonotonePolygon* r = FindEdgeDirectlyLeftOf(v, rank);
    if (!r || (onlyWhenPending && !r->m_lastIsMerge))
        return;
    if (r->m_lastIsMerge) {
        // Copied before the append, because the search for the waiting piece needs the merge that
        // r was pending at, whatever the append does to r.
        std::int32_t const h = r->m_lastVertex;
        r->AppendOnRightSide(v);
        if (MonotonePolygon* waiting = WaitingUnder(h, r)) {
            waiting->AppendOnLeftSide(v);
            TriangulateAndReleasePolygon(waiting);
        }
    }
    r->SetPending(v);
}

// At most two pieces with their left side at v are dealt with, one in each round. A piece that
// isn't pending is triangulated when closed and otherwise waits at v, unless v is already its last
// vertex. A pending piece is finished, and the piece waiting at its merge is carried down to v
// instead.
void GR_QZTriangulation::HandleMergeOrEndVertex(std::int32_t v, std::int32_t, std::int32_t)
{
    for (int round = 0; round < 2; ++round) {
        MonotonePolygon* q = FindPolygonWithLeftSide(v);
        if (!q)
            break;
        if (q->m_lastVertex == v || !q->m_lastIsMerge) {
            if (q->IsClosed())
                TriangulateAndReleasePolygon(q);
            else if (q->m_lastVertex != v)
                Wait(q, v);
            continue;
        }
        // Looked up before q is released, since the search reads q's last vertex.
        MonotonePolygon* w = WaitingUnder(q->m_lastVertex, q);
        if (!w)
            break;
        TriangulateAndReleasePolygon(q);
        RemoveFromWaiting(w);
        w->AppendOnLeftSide(v);
        if (w->IsClosed())
            TriangulateAndReleasePolygon(w);
        else
            Wait(w, v);
    }
    CloseOffAtEnd(v, false);
}

// The two sides are tested one after the other, not as alternatives, because v can lie on the left
// side of one piece and on the right side of another. Each side found is carried on from v to
// down.
void GR_QZTriangulation::HandleRegularVertex(std::int32_t v, std::int32_t, std::int32_t down)
{
    if (MonotonePolygon* q = FindPolygonWithLeftSide(v)) {
        if (!q->m_lastIsMerge) {
            q->AppendOnLeftSide(down);
            q->Refresh(v);
        } else if (MonotonePolygon* w = WaitingUnder(q->m_lastVertex, q)) {
            // The rank has to outlive q: w enters the set at the place q held.
            std::int32_t const rank = q->m_rank;
            TriangulateAndReleasePolygon(q);
            RemoveFromWaiting(w);
            w->AppendOnLeftSide(v);
            w->AppendOnLeftSide(down);
            w->Refresh(v);
            InsertPolygonInSetAfter(w, rank);
        }
    }
    if (MonotonePolygon* r = FindPolygonWithRightSide(v)) {
        if (!r->m_lastIsMerge) {
            r->AppendOnRightSide(down);
            r->Refresh(v);
        } else {
            // h is needed after r is gone, to find the piece that has the merge vertex on its
            // right side. That piece gets v first and then down, so its side runs on without a
            // jump.
            std::int32_t const h = r->m_lastVertex;
            TriangulateAndReleasePolygon(r);
            if (MonotonePolygon* s = FindPolygonWithRightSide(h)) {
                s->AppendOnRightSide(v);
                s->AppendOnRightSide(down);
                s->Refresh(v);
            }
        }
    }
}

// Looks for one piece only and lets it wait at v before asking whether it is closed. When no piece
// has its left side at v it returns at once, and CloseOffAtEnd is not reached.
void GR_QZTriangulation::HandleDegeneratedEndVertex(std::int32_t v, std::int32_t, std::int32_t)
{
    MonotonePolygon* q = FindPolygonWithLeftSide(v);
    if (!q)
        return;
    if (!q->m_lastIsMerge) {
        Wait(q, v);
    } else if (MonotonePolygon* w = WaitingUnder(q->m_lastVertex, q)) {
        TriangulateAndReleasePolygon(q);
        RemoveFromWaiting(w);
        w->AppendOnLeftSide(v);
        Wait(w, v);
        // The piece q pointed to has been released, so q must move on to w before the test for
        // closure below.
        q = w;
    }
    if (q->IsClosed())
        TriangulateAndReleasePolygon(q);
    CloseOffAtEnd(v, false);
}

// When a found piece is pending at a merge with a piece waiting there, the found
// piece is complete: it is triangulated and the waiting piece, carried down to v,
// takes its place.
namespace {
struct Replacement
{
    MonotonePolygon* piece;
    std::int32_t rank;
};
} // namespace

// Takes all consecutive points at v's position as one cluster and returns the first index in the
// order that lies elsewhere, or a negative one when the order is used up. The edges around the
// cluster are collected in a sorted set and then handled as neighbouring pairs, each standing for
// the wedge between two edges.
std::int32_t GR_QZTriangulation::HandleDegeneratedVextex(std::int32_t v)
{
    GR_Point2d const at = P(v);
    std::vector<std::int32_t> cluster;
    std::int32_t next = v;
    while (next >= 0 && P(next) == at) {
        cluster.push_back(next);
        next = m_points[next].m_prevInOrder;
    }

    std::int32_t rank = -1;
    MonotonePolygon* left = FindEdgeDirectlyLeftOf(v, rank);
    std::int32_t w = left ? left->m_winding : 0;

    std::set<DegeneratedSegment, DegeneratedSegmentComp> edges;
    auto offer = [&](std::int32_t u, std::int32_t far, std::int32_t count) {
        // Edges to the same far position share one entry and add up their counts: two paths
        // arriving from there give 2, while one arriving and one leaving give 0 and the entry
        // still stays.
        for (DegeneratedSegment const& e : edges) {
            if (P(e.farPoint) == P(far)) {
                e.count += count;
                return;
            }
        }
        GR_Vector2d const direction = P(far) - P(u);
        if (direction.IsZero())
            return;
        GR_Segment2d const reversed(P(far), at);
        // An edge that doesn't go down is kept only when some piece already has it as a side; the
        // lookup takes it from the far point towards v.
        if (IsBelow(direction) || FindPolygonWithRightSide(reversed) || FindPolygonWithLeftSide(reversed))
            edges.insert(DegeneratedSegment{direction, u, far, count});
    };
    for (std::int32_t u : cluster) {
        std::int32_t const p = m_points[u].m_prevOnPath;
        std::int32_t const n = m_points[u].m_nextOnPath;
        if (p < 0 || n < 0)
            continue;
        // Both neighbours lie at one position, so the path only runs out and back here. Linking p
        // and n to each other cuts u out of the path, and neither edge is offered.
        if (P(p) == P(n)) {
            m_points[n].m_prevOnPath = p;
            m_points[p].m_nextOnPath = n;
            continue;
        }
        offer(u, n, -1);
        offer(u, p, +1);
    }

    // One edge forms no pair. If it doesn't go down, the pieces along it end here; if it does,
    // nothing is opened.
    if (edges.size() == 1) {
        DegeneratedSegment const& e = *edges.begin();
        if (!IsBelow(e.direction))
            HandleDegeneratedEndVertex(e.clusterPoint, e.farPoint, e.farPoint);
        return next;
    }
    if (edges.empty())
        return next;

    // The piece pending at a merge h with a piece waiting under h is finished;
    // the waiting piece continues through v in its place.
    auto replaceWhenPending = [&](MonotonePolygon* piece) -> MonotonePolygon* {
        if (!piece || !piece->m_lastIsMerge)
            return piece;
        MonotonePolygon* waiting = WaitingUnder(piece->m_lastVertex, piece);
        if (!waiting)
            return piece;
        // The argument is released below, so callers have to go on with the returned pointer, and
        // the rank must be saved first.
        std::int32_t const oldRank = piece->m_rank;
        TriangulateAndReleasePolygon(piece);
        RemoveFromWaiting(waiting);
        waiting->AppendOnLeftSide(v);
        waiting->Refresh(v);
        InsertPolygonInSetAfter(waiting, oldRank);
        return waiting;
    };

    // Starting from the last edge makes the pairs go full circle: edges A, B, C are handled as
    // C-A, A-B and B-C.
    DegeneratedSegment const* prev = &*edges.rbegin();
    bool first = true;
    for (DegeneratedSegment const& e : edges) {
        bool const prevBelow = IsBelow(prev->direction);
        bool const eBelow = IsBelow(e.direction);
        GR_Segment2d const prevReversed(P(prev->farPoint), at);
        GR_Segment2d const eReversed(P(e.farPoint), at);
        if (prevBelow && eBelow) {
            // Directions (1, -1) and then (-1, -1) give k = 1 + 1 = 2; in the reverse order k is
            // -2. A positive k can open a new piece between the two edges. Otherwise the piece
            // left of v is split, and w is read afresh from it.
            double const k = prev->direction.y * e.direction.x - prev->direction.x * e.direction.y;
            if (k <= 0.0) {
                std::int32_t splitRank = -1;
                if (MonotonePolygon* q = FindEdgeDirectlyLeftOf(v, splitRank)) {
                    MonotonePolygon* n = InsertDiagonal(q, v);
                    w = q->m_winding;
                    q->Refresh(v);
                    q->AppendOnRightSide(prev->farPoint);
                    if (n) {
                        n->m_winding = w;
                        n->Refresh(v);
                        n->AppendOnLeftSide(e.farPoint);
                        InsertPolygonInSetAfter(n, splitRank);
                    }
                } else {
                    w = 0;
                }
            } else if (w != 0) {
                MonotonePolygon* piece = CreatePolygon();
                piece->Init(e.farPoint, v, prev->farPoint);
                piece->m_winding = w;
                // The new piece goes after one that already has the edge from v to prev's far
                // point as its right side, or else after the piece directly left of v.
                std::int32_t startRank = -1;
                if (MonotonePolygon const* s = FindPolygonWithRightSide(GR_Segment2d(at, P(prev->farPoint))))
                    startRank = s->m_rank;
                else
                    FindEdgeDirectlyLeftOf(v, startRank);
                InsertPolygonInSetAfter(piece, startRank);
            }
        } else if (prevBelow) {
            // The piece that came in along e goes on along prev. If it was pending it is finished,
            // and the piece with h on its right side takes over, receiving v before the next far
            // point.
            MonotonePolygon* r = FindPolygonWithRightSide(eReversed);
            if (r && r->m_lastIsMerge) {
                std::int32_t const h = r->m_lastVertex;
                TriangulateAndReleasePolygon(r);
                r = FindPolygonWithRightSide(h);
                if (r)
                    r->AppendOnRightSide(v);
            }
            if (r) {
                r->AppendOnRightSide(prev->farPoint);
                r->Refresh(v);
            }
        } else if (eBelow) {
            MonotonePolygon* q = FindPolygonWithLeftSide(prevReversed);
            if (q && !q->m_lastIsMerge) {
                q->AppendOnLeftSide(e.farPoint);
                q->Refresh(v);
            } else if (q) {
                // Pending at a merge with nothing waiting there: the piece is
                // finished all the same.
                MonotonePolygon* waiting = replaceWhenPending(q);
                if (waiting != q)
                    waiting->AppendOnLeftSide(e.farPoint);
                else
                    TriangulateAndReleasePolygon(q);
            }
        } else {
            if (first)
                CloseOffAtEnd(v, true);
            if (MonotonePolygon* complete = FindCompletePolygonWithLeftSide(prevReversed))
                TriangulateAndReleasePolygon(replaceWhenPending(complete));
            // Only the pair that wraps from the last edge to the first can leave pieces open at v,
            // to wait or to be pending there.
            if (first) {
                if (MonotonePolygon* l = replaceWhenPending(FindPolygonWithLeftSide(prevReversed)))
                    Wait(l, v);
                if (MonotonePolygon* r = FindPolygonWithRightSide(eReversed))
                    r->SetPending(v);
            }
        }
        // Added after the pair is handled, so the branches above see the winding before e is
        // crossed. A count of 1 on w = 0 lets the next pair open a piece of winding 1, and a later
        // -1 brings w back to 0.
        w += e.count;
        prev = &e;
        first = false;
    }
    return next;
}
