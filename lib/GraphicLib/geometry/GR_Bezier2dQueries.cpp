// The geometric queries of one curve: crossings, gaps, closest point and ray
// crossings, all by the subdivision rule: a large curve is split in halves, a
// small one stands for its chord.

#include "GR_Bezier2d.h"
#include "GR_BezierHalving.h"
#include "GR_SplitAllowance.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include <emmintrin.h>

namespace {

using Intersection = GR_Segment2d::Intersection;

double const Unbounded = std::numeric_limits<double>::infinity();
// Nodes a halving makes room for at its first split: five levels.
constexpr std::size_t kFirstRoom = 31;

// A working curve with the perimeter of its parent. A piece that no longer
// shrinks (huge or non-finite coordinates) is taken as a leaf, so every
// recursion ends.
struct Piece
{
    GR_Bezier2d const& curve;
    double parentPerimeter;
};

struct Halves
{
    GR_Bezier2d left, right;
    double perimeter = 0.0;
};

// A bound on the halvings of one query. Crossings and closest points split
// only near what they look for, but near-coincident curves split everywhere:
// past the bound, pieces stand for their chords.
constexpr int kMaxSplits = 4096;
// The budgets of this thread, in one place: a thread-local costs a call on
// every access from a shared library.
struct SplitState
{
    int splitsLeft = 0;
    int openQueries = 0;
    std::uint64_t allowanceLeft = 0;
    int openAllowances = 0;
};
thread_local SplitState t_split;

// Opened by every query; the outermost one sets the budget that nested
// queries share, within what an open allowance has left, and takes what it
// spent from the allowance.
class SplitBudget
{
public:
    SplitBudget() : m_state(t_split)
    {
        if (m_state.openQueries++ != 0)
            return;
        m_state.splitsLeft = kMaxSplits;
        if (m_state.openAllowances == 0)
            return;
        m_drawn = true;
        m_state.splitsLeft = static_cast<int>(std::min<std::uint64_t>(kMaxSplits, m_state.allowanceLeft));
        m_granted = m_state.splitsLeft;
    }
    ~SplitBudget()
    {
        --m_state.openQueries;
        if (!m_drawn)
            return;
        auto const spent =
            static_cast<std::uint64_t>(m_granted - std::clamp(m_state.splitsLeft, 0, m_granted));
        m_state.allowanceLeft -= std::min(spent, m_state.allowanceLeft);
    }
    SplitBudget(SplitBudget const&) = delete;
    SplitBudget& operator=(SplitBudget const&) = delete;

private:
    SplitState& m_state;
    bool m_drawn = false; // the outermost query, drawing on an open allowance
    int m_granted = 0;
};

bool SplitIfLarge(Piece const& p, Halves& h)
{
    if (!p.curve.IsLarge() || t_split.splitsLeft <= 0)
        return false;
    h.perimeter = p.curve.GetBoxRef().GetPerimeter();
    if (!(h.perimeter < p.parentPerimeter))
        return false;
    --t_split.splitsLeft;
    p.curve.SplitAndRound(0.5, h.left, h.right);
    return true;
}

double MapParameter(GR_Bezier2d const& c, double u)
{
    return (1.0 - u) * c.GetFromParameter() + u * c.GetToParameter();
}

// Calls visit(pieceA, pieceB) for the pairs of halves in the search order, or
// leaf(a, b) when neither is split; ORs or adds the results.
template <class Result, class Visit, class Leaf>
Result VisitPairs(Piece const& a, Piece const& b, Visit visit, Leaf leaf)
{
    Halves ha, hb;
    bool const splitA = SplitIfLarge(a, ha);
    bool const splitB = SplitIfLarge(b, hb);
    if (splitA && splitB) {
        Piece const al{ha.left, ha.perimeter}, ar{ha.right, ha.perimeter};
        Piece const bl{hb.left, hb.perimeter}, br{hb.right, hb.perimeter};
        Result r = visit(al, bl);
        r = r + visit(al, br);
        r = r + visit(ar, bl);
        return r + visit(ar, br);
    }
    if (splitA) {
        Result r = visit(Piece{ha.left, ha.perimeter}, b);
        return r + visit(Piece{ha.right, ha.perimeter}, b);
    }
    if (splitB) {
        Result r = visit(a, Piece{hb.left, hb.perimeter});
        return r + visit(a, Piece{hb.right, hb.perimeter});
    }
    return leaf(a.curve, b.curve);
}

int SegmentCrossings(Piece const& c, GR_Segment2d const& s, GR_Box2d const& sBox,
                     std::vector<Intersection>& out)
{
    if (!c.curve.GetBoxRef().IsIntersecting(sBox))
        return 0;
    Halves h;
    if (SplitIfLarge(c, h))
        return SegmentCrossings({h.left, h.perimeter}, s, sBox, out) +
               SegmentCrossings({h.right, h.perimeter}, s, sBox, out);
    Intersection records[2];
    int const n = c.curve.GetChord().GetIntersection(s, records[0], records[1]);
    for (int i = 0; i < n; ++i) {
        records[i].thisSide.ratio = MapParameter(c.curve, records[i].thisSide.ratio);
        out.push_back(records[i]);
    }
    return n;
}

using Corners = GR_BezierHalving::Corners;

// Two bits set when boxes with these corners reach each other, sides
// possibly equal: when all their sides are closed, whether they meet as
// GR_Box2d::IsIntersecting decides. Neither for a NaN corner.
unsigned Reach(Corners const& a, Corners const& b)
{
    __m128d const aLo = _mm_loadu_pd(a.lo), aHi = _mm_loadu_pd(a.hi);
    __m128d const bLo = _mm_loadu_pd(b.lo), bHi = _mm_loadu_pd(b.hi);
    return static_cast<unsigned>(_mm_movemask_pd(_mm_and_pd(_mm_cmple_pd(aLo, bHi), _mm_cmple_pd(bLo, aHi))));
}

// As above, when they overlap beyond every side.
unsigned Beyond(Corners const& a, Corners const& b)
{
    __m128d const aLo = _mm_loadu_pd(a.lo), aHi = _mm_loadu_pd(a.hi);
    __m128d const bLo = _mm_loadu_pd(b.lo), bHi = _mm_loadu_pd(b.hi);
    return static_cast<unsigned>(_mm_movemask_pd(_mm_and_pd(_mm_cmplt_pd(aLo, bHi), _mm_cmplt_pd(bLo, aHi))));
}

// The parameter range of a piece.
struct Range
{
    double from;
    double to;
};

// The ranges of a piece's halves, as GR_Bezier2d::Split computes them at 0.5.
void HalveRange(Range const& r, Range (&halves)[2])
{
    double const t = 0.5;
    double const m = (1.0 - t) * r.from + t * r.to;
    halves[0] = {r.from, m};
    halves[1] = {m, r.to};
}

// The same search as VisitPairs over pieces kept by the halvings. The
// query's budget is read once and written back at the end: a thread-local
// costs a call on every access from a shared library.
class PairWalk
{
public:
    PairWalk(GR_BezierHalving& a, GR_BezierHalving& b, std::vector<Intersection>& out)
        : m_a(a), m_b(b), m_out(out), m_state(t_split), m_splitsLeft(m_state.splitsLeft)
    {
    }
    ~PairWalk() { m_state.splitsLeft = m_splitsLeft; }
    PairWalk(PairWalk const&) = delete;
    PairWalk& operator=(PairWalk const&) = delete;

    int Visit(int ia, int ib)
    {
        if (Meeting<1, 1>(ia, ib, m_a.IsClosed(ia) && m_b.IsClosed(ib)) == 0)
            return 0;
        return Meet(ia, ib, {m_a.GetFromParameter(), m_a.GetToParameter()},
                    {m_b.GetFromParameter(), m_b.GetToParameter()});
    }

private:
    // Pieces whose boxes meet. All pairs of their halves are tested before
    // the first is searched: boxes never change, so the search takes the
    // same pairs in the same order, and a pair that does not meet costs
    // neither a call nor a branch of its own. The pieces' parameter ranges
    // come along, so that a leaf reads no more than its corners.
    int Meet(int ia, int ib, Range const& ra, Range const& rb)
    {
        bool const splitA = TakeSplit(m_a.IsSplittable(ia));
        bool const splitB = TakeSplit(m_b.IsSplittable(ib));
        if (splitA && splitB) {
            int const ha = m_a.GetHalves(ia);
            int const hb = m_b.GetHalves(ib);
            bool const closed = m_a.AreHalvesClosed(ia) && m_b.AreHalvesClosed(ib);
            return MeetEach<2, 2>(ha, hb, Meeting<2, 2>(ha, hb, closed), ra, rb);
        }
        if (splitA) {
            int const ha = m_a.GetHalves(ia);
            bool const closed = m_a.AreHalvesClosed(ia) && m_b.IsClosed(ib);
            return MeetEach<2, 1>(ha, ib, Meeting<2, 1>(ha, ib, closed), ra, rb);
        }
        if (splitB) {
            int const hb = m_b.GetHalves(ib);
            bool const closed = m_a.IsClosed(ia) && m_b.AreHalvesClosed(ib);
            return MeetEach<1, 2>(ia, hb, Meeting<1, 2>(ia, hb, closed), ra, rb);
        }
        return Leaf(ia, ib, ra, rb);
    }

    // Searches the pairs of a's nodes ia.. and b's nodes ib.. whose bits
    // (as Meeting sets them) are set, in order; ra and rb are the ranges of
    // the pieces halved (or not) into them.
    template <int NA, int NB> int MeetEach(int ia, int ib, unsigned pairs, Range const& ra, Range const& rb)
    {
        Range rangeA[2] = {ra, ra}, rangeB[2] = {rb, rb};
        if (NA == 2)
            HalveRange(ra, rangeA);
        if (NB == 2)
            HalveRange(rb, rangeB);
        // What the pairs read next is fetched while the first is searched.
        for (unsigned rest = pairs; rest != 0; rest &= rest - 1) {
            int const k = std::countr_zero(rest) / 2;
            m_a.Prefetch(ia + k / NB);
            m_b.Prefetch(ib + k % NB);
        }
        int r = 0;
        while (pairs != 0) {
            int const k = std::countr_zero(pairs) / 2;
            pairs &= pairs - 1;
            int const i = k / NB, j = k % NB;
            r += Meet(ia + i, ib + j, rangeA[i], rangeB[j]);
        }
        return r;
    }

    // Bit 2 * (i * NB + j) set when a's node ia + i meets b's node ib + j;
    // closed when every side of all their boxes is.
    template <int NA, int NB> unsigned Meeting(int ia, int ib, bool closed) const
    {
        unsigned reach = 0;
        for (int i = 0; i < NA; ++i)
            for (int j = 0; j < NB; ++j)
                reach |= Reach(m_a.GetCorners(ia + i), m_b.GetCorners(ib + j)) << 2 * (i * NB + j);
        unsigned const meet = reach & reach >> 1 & 0x55u;
        return closed ? meet : MeetingOpen<NA, NB>(ia, ib, meet);
    }

    // Pairs that reach each other where some side is open: those touching
    // at a side meet as their boxes decide.
    template <int NA, int NB> unsigned MeetingOpen(int ia, int ib, unsigned reach) const
    {
        unsigned meet = 0;
        for (int i = 0; i < NA; ++i)
            for (int j = 0; j < NB; ++j) {
                int const bit = 2 * (i * NB + j);
                if ((reach >> bit & 1u) == 0)
                    continue;
                if (Beyond(m_a.GetCorners(ia + i), m_b.GetCorners(ib + j)) == 3 ||
                    m_a.GetBox(ia + i).IsIntersecting(m_b.GetBox(ib + j)))
                    meet |= 1u << bit;
            }
        return meet;
    }

    // Takes one halving from the budget when the rule would halve.
    bool TakeSplit(bool splittable)
    {
        if (!splittable || m_splitsLeft <= 0)
            return false;
        --m_splitsLeft;
        return true;
    }

    int Leaf(int ia, int ib, Range const& ra, Range const& rb)
    {
        // Out of halvings, a piece the rule would halve stands for its chord.
        int const n = m_a.GetChord(ia).GetIntersection(m_b.GetChord(ib), m_records[0], m_records[1]);
        if (n == 0)
            return 0;
        for (int i = 0; i < n; ++i) {
            Intersection& r = m_records[i];
            r.thisSide.ratio = (1.0 - r.thisSide.ratio) * ra.from + r.thisSide.ratio * ra.to;
            r.otherSide.ratio = (1.0 - r.otherSide.ratio) * rb.from + r.otherSide.ratio * rb.to;
            m_out.push_back(r);
        }
        return n;
    }

    GR_BezierHalving& m_a;
    GR_BezierHalving& m_b;
    std::vector<Intersection>& m_out;
    SplitState& m_state;
    int m_splitsLeft;
    // Filled whole by the chords' test for each record it returns.
    Intersection m_records[2];
};

int CurveCrossings(GR_BezierHalving& a, GR_BezierHalving& b, std::vector<Intersection>& out)
{
    PairWalk walk(a, b, out);
    return walk.Visit(0, 0);
}

int SelfCrossings(Piece const& c, std::vector<Intersection>& out)
{
    if (c.curve.GetCurveCharacteristic() != 4)
        return 0;
    Halves h;
    if (!SplitIfLarge(c, h))
        return 0;
    // The shared split point never counts.
    h.left.SetToBoundary(GR_Constants::Closed);
    h.right.SetFromBoundary(GR_Constants::Open);
    Piece const left{h.left, h.perimeter}, right{h.right, h.perimeter};
    if (int const n = SelfCrossings(left, out))
        return n;
    if (int const n = SelfCrossings(right, out))
        return n;
    GR_BezierHalving leftPieces(h.left, h.perimeter), rightPieces(h.right, h.perimeter);
    return CurveCrossings(leftPieces, rightPieces, out);
}

enum class Search { Min, Max };

struct Bool
{
    bool value;
    Bool operator+(Bool other) const { return {value || other.value}; }
};

Bool Extreme(Piece const& a, Piece const& b, GR_Bezier2d::IntersectionInfo& info, Search search, bool gap)
{
    double const from = a.curve.GetFromParameter(), to = a.curve.GetToParameter();
    double const limit = info.limit.thisSide.ratio, best = info.best.thisSide.ratio;
    if (search == Search::Max ? (from >= limit || best > to) : (limit >= to || from > best))
        return {false};
    GR_Box2d boxA = a.curve.GetBoxRef();
    if (gap)
        boxA.Enlarge(info.gap);
    if (!boxA.IsIntersecting(b.curve.GetBoxRef()))
        return {false};
    return VisitPairs<Bool>(
        a, b, [&](Piece const& x, Piece const& y) { return Extreme(x, y, info, search, gap); },
        [&](GR_Bezier2d const& x, GR_Bezier2d const& y) {
            Intersection records[2];
            int const n = gap ? x.GetChord().GetGap(y.GetChord(), info.gapSq, records[0], records[1])
                              : x.GetChord().GetIntersection(y.GetChord(), records[0], records[1]);
            bool improved = false;
            for (int i = 0; i < n; ++i) {
                Intersection& r = records[i];
                double const uA = r.thisSide.ratio, uB = r.otherSide.ratio;
                double const tA = MapParameter(x, uA);
                r.thisSide.ratio = tA;
                r.otherSide.ratio = MapParameter(y, uB);
                double const bound = info.best.thisSide.ratio;
                if (search == Search::Max ? !(tA < limit && tA >= bound) : !(tA > limit && tA <= bound))
                    continue;
                // At a leaf's end the whole curve knows the directions on both sides.
                if (uA == 0.0 || uA == 1.0)
                    info.curveA.EvaluateAndRound(tA, r.thisSide);
                if (uB == 0.0 || uB == 1.0)
                    info.curveB.EvaluateAndRound(r.otherSide.ratio, r.otherSide);
                bool const better = search == Search::Max ? r.IsGreater(info.best) : r.IsLess(info.best);
                if (better && (!gap || info.gapTest.IsValid(r))) {
                    info.best = r;
                    improved = true;
                }
            }
            return Bool{improved};
        });
}

bool RunExtreme(GR_Bezier2d const& self, GR_Bezier2d const& b, Intersection const& limit,
                Intersection& result, Search search, GR_Bezier2d::GapTest const& test, double const* gap)
{
    double const from = self.GetFromParameter(), to = self.GetToParameter();
    if (search == Search::Max ? (from >= limit.thisSide.ratio || result.thisSide.ratio > to)
                              : (limit.thisSide.ratio >= to || from > result.thisSide.ratio))
        return false;
    GR_Box2d boxA = self.GetBoxRef();
    if (gap)
        boxA.Enlarge(*gap);
    if (!boxA.IsIntersecting(b.GetBoxRef()))
        return false;
    GR_Bezier2d::IntersectionInfo info(self, b, test);
    info.limit = limit;
    info.best = result;
    if (gap) {
        info.gap = *gap;
        info.gapSq = *gap * *gap;
    }
    double& l = info.limit.thisSide.ratio;
    if (search == Search::Max && l > to)
        l = to;
    if (search == Search::Min && l < from)
        l = from;
    if (!Extreme({self, Unbounded}, {b, Unbounded}, info, search, gap != nullptr).value)
        return false;
    result = info.best;
    return true;
}

GR_Bezier2d::GapTest const& AcceptAll()
{
    static GR_Bezier2d::GapTest const test;
    return test;
}

bool Closest(Piece const& c, GR_Point2d const& p, double& bestDistSq, double& t)
{
    if (c.curve.GetBoxRef().GetDistanceSq(p) >= bestDistSq)
        return false;
    Halves h;
    if (SplitIfLarge(c, h)) {
        bool const left = Closest({h.left, h.perimeter}, p, bestDistSq, t);
        bool const right = Closest({h.right, h.perimeter}, p, bestDistSq, t);
        return left || right;
    }
    double ratio;
    double const d = c.curve.GetChord().GetDistanceSq(p, ratio);
    if (d >= bestDistSq)
        return false;
    t = ratio <= 0.0 ? c.curve.GetFromParameter()
                     : (ratio >= 1.0 ? c.curve.GetToParameter() : MapParameter(c.curve, ratio));
    bestDistSq = d;
    return true;
}

int RayCrossings(Piece const& c, GR_Segment2d const& ray, GR_Box2d const& rayBox, bool& touched,
                 double& nearest)
{
    if (!c.curve.GetBoxRef().IsIntersecting(rayBox))
        return 0;
    Halves h;
    if (SplitIfLarge(c, h))
        return RayCrossings({h.left, h.perimeter}, ray, rayBox, touched, nearest) +
               RayCrossings({h.right, h.perimeter}, ray, rayBox, touched, nearest);
    GR_Segment2d::IntersectionType crossing;
    if (!ray.GetNonColinearIntersection(c.curve.GetChord(), crossing))
        return 0;
    if (crossing.atEndOfThis)
        touched = true;
    nearest = std::min(nearest, crossing.ratioThis);
    return crossing.kind;
}

} // namespace

bool GR_Bezier2d::GapTest::IsValid(GR_Segment2d::Intersection&) const
{
    return true;
}

int GR_Bezier2d::GetIntersections(GR_Segment2d const& s, std::vector<Intersection>& out) const
{
    SplitBudget const budget;
    return SegmentCrossings({*this, Unbounded}, s, s.GetBox(), out);
}

int GR_Bezier2d::GetIntersections(GR_Bezier2d const& b, std::vector<Intersection>& out) const
{
    GR_BezierHalving a(*this), other(b);
    return a.GetIntersections(other, out);
}

GR_BezierHalving::GR_BezierHalving(GR_Bezier2d const& curve, double parentPerimeter)
    : m_from(curve.GetFromParameter()), m_to(curve.GetToParameter())
{
    Add(curve, parentPerimeter);
}

GR_BezierHalving::GR_BezierHalving(GR_Bezier2d const& curve, std::size_t& nodeTally)
    : m_tally(&nodeTally), m_from(curve.GetFromParameter()), m_to(curve.GetToParameter())
{
    Add(curve, Unbounded);
}

namespace {

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The bits of GR_BezierHalving's corner chord for this chord and box, or 0
// when its ends are not (to the bit) two opposite corners.
unsigned char CornerChord(GR_Segment2d const& chord, GR_BezierHalving::Corners const& k)
{
    for (unsigned sx = 0; sx < 2; ++sx)
        for (unsigned sy = 0; sy < 2; ++sy) {
            double const x0 = sx ? k.hi[0] : k.lo[0], x1 = sx ? k.lo[0] : k.hi[0];
            double const y0 = sy ? k.hi[1] : k.lo[1], y1 = sy ? k.lo[1] : k.hi[1];
            if (SameBits(chord.start.x, x0) && SameBits(chord.start.y, y0) && SameBits(chord.end.x, x1) &&
                SameBits(chord.end.y, y1))
                return static_cast<unsigned char>(1u | sx << 1 | sy << 2 |
                                                  (chord.startBoundary == GR_Constants::Closed) << 3 |
                                                  (chord.endBoundary == GR_Constants::Closed) << 4);
        }
    return 0;
}

} // namespace

GR_Box2d GR_BezierHalving::GetBox(int node) const
{
    Corners const& c = GetCorners(node);
    GR_Box2d box;
    box.SetPoints(GR_Point2d(c.lo[0], c.lo[1]), GR_Point2d(c.hi[0], c.hi[1]));
    for (int side = GR_Box2d::MinX; side <= GR_Box2d::MaxY; ++side)
        box.SetBoundary(GR_Box2d::Side(side),
                        m_links[node].closedSides >> side & 1u ? GR_Constants::Closed : GR_Constants::Open);
    return box;
}

GR_Segment2d GR_BezierHalving::GetKeptChord(int node) const
{
    Link const& link = m_links[node];
    return link.splittable ? GetCurve(link.item).GetChord() : m_chords[static_cast<std::size_t>(link.item)];
}

void GR_BezierHalving::Add(GR_Bezier2d const& curve, double parentPerimeter)
{
    GR_Box2d const& box = curve.GetBoxRef();
    std::size_t const node = m_links.size();
    while (m_corners.size() < node + 2)
        m_corners.emplace_back();
    Corners& corners = m_corners[node + 1];
    if (box.IsEmpty()) {
        double const none = std::numeric_limits<double>::quiet_NaN();
        corners = {{none, none}, {none, none}};
    } else {
        corners = {{box.GetMin().x, box.GetMin().y}, {box.GetMax().x, box.GetMax().y}};
    }
    Link link;
    link.splittable = curve.IsLarge() && box.GetPerimeter() < parentPerimeter;
    for (int side = GR_Box2d::MinX; side <= GR_Box2d::MaxY; ++side)
        if (box.GetBoundary(GR_Box2d::Side(side)) == GR_Constants::Closed)
            link.closedSides |= static_cast<unsigned char>(1u << side);
    if (link.splittable) {
        link.item = m_curveCount++;
        if (static_cast<std::size_t>(link.item / PieceBlock) == m_curves.size())
            m_curves.push_back(std::make_unique<GR_Bezier2d[]>(PieceBlock));
        m_curves[link.item / PieceBlock][link.item % PieceBlock] = curve;
    } else {
        GR_Segment2d const chord = curve.GetChord();
        link.cornerChord = CornerChord(chord, corners);
        if (link.cornerChord == 0) {
            link.item = static_cast<int>(m_chords.size());
            m_chords.push_back(chord);
        }
    }
    m_links.push_back(link);
    if (m_tally)
        ++*m_tally;
}

int GR_BezierHalving::MakeHalves(int node)
{
    GR_Bezier2d const& curve = GetCurve(m_links[node].item);
    GR_Bezier2d left, right;
    curve.SplitAndRound(0.5, left, right);
    double const perimeter = curve.GetBoxRef().GetPerimeter();
    int const first = static_cast<int>(m_links.size());
    // A curve halved once is mostly halved again: room for a few levels at
    // once instead of growing by copies.
    if (first == 1) {
        m_links.reserve(kFirstRoom);
        m_corners.reserve(kFirstRoom + 1);
    }
    m_links[node].halves = first;
    Add(left, perimeter);
    Add(right, perimeter);
    m_links[node].halvesClosed = IsClosed(first) && IsClosed(first + 1);
    return first;
}

int GR_BezierHalving::GetIntersections(GR_BezierHalving& other, std::vector<Intersection>& out)
{
    SplitBudget const budget;
    return CurveCrossings(*this, other, out);
}

int GR_Bezier2d::GetIntersections(std::vector<Intersection>& out) const
{
    SplitBudget const budget;
    return SelfCrossings({*this, Unbounded}, out);
}

bool GR_Bezier2d::GetMinIntersection(GR_Bezier2d const& b, Intersection const& limit,
                                     Intersection& result) const
{
    SplitBudget const budget;
    return RunExtreme(*this, b, limit, result, Search::Min, AcceptAll(), nullptr);
}

bool GR_Bezier2d::GetMaxIntersection(GR_Bezier2d const& b, Intersection const& limit,
                                     Intersection& result) const
{
    SplitBudget const budget;
    return RunExtreme(*this, b, limit, result, Search::Max, AcceptAll(), nullptr);
}

bool GR_Bezier2d::GetMinGap(GR_Bezier2d const& b, Intersection const& limit, double const& gap,
                            GapTest const& test, Intersection& result) const
{
    SplitBudget const budget;
    return RunExtreme(*this, b, limit, result, Search::Min, test, &gap);
}

bool GR_Bezier2d::GetMaxGap(GR_Bezier2d const& b, Intersection const& limit, double const& gap,
                            GapTest const& test, Intersection& result) const
{
    SplitBudget const budget;
    return RunExtreme(*this, b, limit, result, Search::Max, test, &gap);
}

bool GR_Bezier2d::GetMinIntersection(GR_Bezier2d const& a, GR_Bezier2d const& b, IntersectionInfo& info)
{
    SplitBudget const budget;
    return Extreme({a, Unbounded}, {b, Unbounded}, info, Search::Min, false).value;
}

bool GR_Bezier2d::GetMaxIntersection(GR_Bezier2d const& a, GR_Bezier2d const& b, IntersectionInfo& info)
{
    SplitBudget const budget;
    return Extreme({a, Unbounded}, {b, Unbounded}, info, Search::Max, false).value;
}

bool GR_Bezier2d::GetMinGap(GR_Bezier2d const& a, GR_Bezier2d const& b, IntersectionInfo& info)
{
    SplitBudget const budget;
    return Extreme({a, Unbounded}, {b, Unbounded}, info, Search::Min, true).value;
}

bool GR_Bezier2d::GetMaxGap(GR_Bezier2d const& a, GR_Bezier2d const& b, IntersectionInfo& info)
{
    SplitBudget const budget;
    return Extreme({a, Unbounded}, {b, Unbounded}, info, Search::Max, true).value;
}

bool GR_Bezier2d::GetClosestPoint(GR_Point2d const& p, double& bestDistSq, double& t) const
{
    SplitBudget const budget;
    return Closest({*this, Unbounded}, p, bestDistSq, t);
}

int GR_Bezier2d::RecursiveCountDirectedIntersections(GR_Segment2d const& ray, bool& touched,
                                                     double& nearest) const
{
    SplitBudget const budget;
    return RayCrossings({*this, Unbounded}, ray, ray.GetBox(), touched, nearest);
}

GR_SplitAllowance::GR_SplitAllowance(std::uint64_t curves)
{
    SplitState& state = t_split;
    if (state.openAllowances++ == 0)
        state.allowanceLeft = curves > std::numeric_limits<std::uint64_t>::max() / kMaxSplits
                                  ? std::numeric_limits<std::uint64_t>::max()
                                  : curves * kMaxSplits;
}

GR_SplitAllowance::~GR_SplitAllowance()
{
    --t_split.openAllowances;
}

std::uint64_t GR_SplitAllowance::Left()
{
    SplitState const& state = t_split;
    return state.openAllowances > 0 ? state.allowanceLeft : std::numeric_limits<std::uint64_t>::max();
}
