// The geometric queries of a path: intervals of segments are halved until one
// segment remains on each side, which the curve's own searches then answer.

#include "GR_BezierPath2d.h"

#include "GR_BezierHalving.h"
#include "GR_PathHalvings.h"
#include "GR_SplitAllowance.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

namespace {

using Intersection = GR_Segment2d::Intersection;
using Interval = GR_BezierPath2d::Interval;

// Min looks for the lowest parameter on this path beyond the limit, Max for the highest one before
// it.
enum class PathSearch { Min, Max };

GR_Bezier2d::GapTest const& AcceptAllPathGaps()
{
    // Static, so the returned reference outlives the search that is given it. The plain
    // intersection searches pass it only to fill the parameter and never take the gap branch.
    static GR_Bezier2d::GapTest const test;
    return test;
}

Interval Whole(GR_BezierPath2d const& path)
{
    // Needs at least one on-curve point, or the subtraction wraps; the callers check for two
    // first. Five on-curve points give the interval 0 to 4.
    return Interval(0, path.GetNumPointsOnCurve() - 1);
}

bool IsJoint(double t)
{
    // Segment k covers the parameters k to k + 1, so a whole number is an on-curve point.
    return t == std::floor(t);
}

// Searches a pair of intervals for a hit better than info.best and returns whether it was
// replaced. The best hit found so far is shared by the whole recursion, so each improvement prunes
// the branches visited after it.
bool PathExtreme(Interval const& a, Interval const& b, GR_BezierPath2d::IntersectionInfo& info,
                 PathSearch search, bool gap)
{
    double const limit = info.limit.thisSide.ratio, best = info.best.thisSide.ratio;
    // Drops intervals of this path that cannot improve the result. In a Min search with limit 1.5
    // and best 3.2, the interval 0 to 1 ends before the limit and 4 to 6 starts after the best
    // hit, so both are skipped.
    if (search == PathSearch::Max ? (a.first >= limit || best > a.last) : (limit >= a.last || a.first > best))
        return false;
    GR_Box2d boxA = info.pathA.GetBox(a);
    // Growing one of the two boxes by the gap is enough to make boxes meet that lie within that
    // distance of each other.
    if (gap)
        boxA.Enlarge(info.gap);
    if (!boxA.IsIntersecting(info.pathB.GetBox(b)))
        return false;
    if (a.IsSingle() && b.IsSingle()) {
        // A path never closes a gap with its own neighbourhood.
        if (gap && info.selfMode && info.minDistance >= GR_BezierPath2d::GetIntervalDistance(a, b, info))
            return false;
        GR_Bezier2d curveA, curveB;
        info.pathA.GetBezier(a, curveA);
        info.pathB.GetBezier(b, curveB);
        // The curve search works on a copy, so info.best changes only once the candidate has
        // passed the final comparison.
        Intersection result = info.best;
        bool const found =
            gap ? (search == PathSearch::Max
                       ? curveA.GetMaxGap(curveB, info.limit, info.gap, info.gapTest, result)
                       : curveA.GetMinGap(curveB, info.limit, info.gap, info.gapTest, result))
                : (search == PathSearch::Max ? curveA.GetMaxIntersection(curveB, info.limit, result)
                                             : curveA.GetMinIntersection(curveB, info.limit, result));
        if (!found)
            return false;
        // At a joint the path sees both segments around the point.
        if (IsJoint(result.thisSide.ratio))
            info.pathA.EvaluateAndRound(result.thisSide.ratio, result.thisSide);
        // When a real gap was found, the other side stays as the curve search set it; only a true
        // contact is evaluated again at the joint.
        if (IsJoint(result.otherSide.ratio) && !(gap && result.gap > 0.0))
            info.pathB.EvaluateAndRound(result.otherSide.ratio, result.otherSide);
        // Compared here, after the joint evaluation, because that step may have altered the sides
        // the comparison looks at.
        if (!(search == PathSearch::Max ? result.IsGreater(info.best) : result.IsLess(info.best)))
            return false;
        info.best = result;
        return true;
    }
    Interval al, ar, bl, br;
    if (!a.IsSingle() && !b.IsSingle()) {
        a.Halve(al, ar);
        b.Halve(bl, br);
        // In these lines the recursive call stands before || found, so it runs even after a hit.
        // The other order would short-circuit and miss a better hit in a later half.
        bool found = PathExtreme(al, bl, info, search, gap);
        found = PathExtreme(al, br, info, search, gap) || found;
        found = PathExtreme(ar, bl, info, search, gap) || found;
        return PathExtreme(ar, br, info, search, gap) || found;
    }
    if (!a.IsSingle()) {
        a.Halve(al, ar);
        bool const found = PathExtreme(al, b, info, search, gap);
        return PathExtreme(ar, b, info, search, gap) || found;
    }
    // Here a is a single segment and only b is left to divide.
    b.Halve(bl, br);
    bool const found = PathExtreme(a, bl, info, search, gap);
    return PathExtreme(a, br, info, search, gap) || found;
}

// A null gap asks for intersections, otherwise for gaps. The value of result on entry is the hit
// to beat, so callers must set it beforehand; it is written only when a better one is found.
bool RunPathExtreme(GR_BezierPath2d const& self, GR_BezierPath2d const& other, Intersection const& limit,
                    Intersection& result, PathSearch search, GR_Bezier2d::GapTest const& test,
                    double const* gap)
{
    if (self.GetNumPointsOnCurve() < 2 || other.GetNumPointsOnCurve() < 2)
        return false;
    GR_BezierPath2d::IntersectionInfo info(self, other, test);
    info.limit = limit;
    info.best = result;
    if (gap) {
        info.gap = *gap;
        // For a path searched against itself, segment pairs no farther apart along it than twice
        // the gap are rejected: with gap 2, a distance of 4 or less.
        info.minDistance = 2.0 * *gap;
        info.selfMode = self == other;
    }
    if (!PathExtreme(Whole(self), Whole(other), info, search, gap != nullptr))
        return false;
    result = info.best;
    return true;
}

// Whether every point of segment k (those its curve is built from) lies
// strictly on one side of the box: then no part of the curve, nor its box,
// can meet the box, and the segment is passed over without building it.
bool SegmentMissesBox(GR_BezierPath2d const& path, unsigned int k, GR_Box2d const& box)
{
    unsigned int const s = path.GetOnCurveIndex(k);
    unsigned int const e = path.GetOnCurveIndex(k + 1);
    // The loop below takes the first degree points and the end point is added on its own. With s =
    // 3 and e = 6 it reads points 3, 4, 5 and then 6.
    unsigned int const degree = std::min(e - s, GR_Bezier2d::MaxDegree);
    GR_Point2d const& lo = box.GetMin();
    GR_Point2d const& hi = box.GetMax();
    // Each flag falls at the first point not strictly on its side. A point on the box's edge
    // therefore keeps the segment in play, and so does a NaN coordinate.
    bool left = true, right = true, below = true, above = true;
    auto const add = [&](GR_Point2d const& p) {
        left = left && p.x < lo.x;
        right = right && p.x > hi.x;
        below = below && p.y < lo.y;
        above = above && p.y > hi.y;
    };
    for (unsigned int i = 0; i < degree; ++i)
        add(path.GetPoint(s + i));
    add(path.GetPoint(e));
    return left || right || below || above;
}

// Intervals whose boxes meet. The boxes of the halves are looked up once
// for all the pairs they make.
int PathsMeet(GR_PathHalvings& pa, Interval const& a, GR_PathHalvings& pb, Interval const& b,
              std::vector<Intersection>& out)
{
    // Both intervals are down to one segment, so the curves decide. The caller must already know
    // that the boxes of a and b meet, since only the halves are tested here.
    if (a.IsSingle() && b.IsSingle())
        return pa.Get(a).GetIntersections(pb.Get(b), out);
    // A side that is not divided stays whole in slot 0 with a count of 1, so the loops below cover
    // one, two or four pairs alike.
    Interval as[2] = {a, a}, bs[2] = {b, b};
    int na = 1, nb = 1;
    if (!a.IsSingle()) {
        a.Halve(as[0], as[1]);
        na = 2;
    }
    if (!b.IsSingle()) {
        b.Halve(bs[0], bs[1]);
        nb = 2;
    }
    // These pointers are still used after recursive calls that look up further boxes, so
    // GR_PathHalvings must not move a box it has handed out.
    GR_Box2d const* boxA[2] = {&pa.GetBox(as[0]), na == 2 ? &pa.GetBox(as[1]) : nullptr};
    GR_Box2d const* boxB[2] = {&pb.GetBox(bs[0]), nb == 2 ? &pb.GetBox(bs[1]) : nullptr};
    int count = 0;
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j)
            if (boxA[i]->IsIntersecting(*boxB[j]))
                count += PathsMeet(pa, as[i], pb, bs[j], out);
    return count;
}

int PathCrossings(GR_PathHalvings& pa, Interval const& a, GR_PathHalvings& pb, Interval const& b,
                  std::vector<Intersection>& out)
{
    // Supplies the box test of the outermost pair that PathsMeet relies on.
    if (!pa.GetBox(a).IsIntersecting(pb.GetBox(b)))
        return 0;
    return PathsMeet(pa, a, pb, b, out);
}

int PathSelfCrossings(GR_PathHalvings& pieces, Interval const& iv, std::vector<Intersection>& out)
{
    // A single segment can still cross itself, which the curve answers alone.
    if (iv.IsSingle()) {
        GR_Bezier2d curve;
        pieces.GetPath().GetBezier(iv, curve);
        return curve.GetIntersections(out);
    }
    Interval left, right;
    iv.Halve(left, right);
    // The shared on-curve point is not a crossing.
    right.from = GR_Constants::Open;
    // Crossings within each half, then those between the halves: for 0 to 4 that is 0 to 2, 2 to
    // 4, and one against the other, so each pair of segments is compared once. Hits are therefore
    // gathered in this order and not by parameter.
    int count = PathSelfCrossings(pieces, left, out);
    count += PathSelfCrossings(pieces, right, out);
    return count + PathCrossings(pieces, left, pieces, right, out);
}

} // namespace

int GR_BezierPath2d::GetIntersections(GR_Segment2d const& s, std::vector<Intersection>& out) const
{
    int count = 0;
    unsigned int const segments = GetNumSegments();
    for (unsigned int k = 0; k < segments; ++k) {
        GR_Bezier2d curve = GetSegmentCurve(k);
        // Makes the curve report path parameters instead of its own: a hit halfway along segment 2
        // comes out as 2.5.
        curve.SetParameters(k, k + 1.0);
        count += curve.GetIntersections(s, out);
    }
    return count;
}

// Adds up the signed counts of the segments along the ray. nearest is both input and output: it
// passes from segment to segment, so the caller must set it first, while touched is reset here.
int GR_BezierPath2d::CountDirectedIntersections(GR_Segment2d const& ray, bool& touched, double& nearest) const
{
    touched = false;
    int sum = 0;
    GR_Box2d const rayBox = ray.GetBox();
    auto const count = [&](unsigned int k) {
        // Most segments of a long path lie off the ray.
        if (SegmentMissesBox(*this, k, rayBox))
            return;
        GR_Bezier2d curve = GetSegmentCurve(k);
        // Kept apart per segment and merged afterwards, so that a later segment cannot undo an
        // earlier touch.
        bool touchedHere = false;
        sum += curve.RecursiveCountDirectedIntersections(ray, touchedHere, nearest);
        touched = touched || touchedHere;
    };
    std::span<std::uint16_t const> candidates;
    GR_PathSegmentIndex const* index = GetSegmentIndex();
    // The index is asked by y range only, so count still checks each candidate's box in x. If it
    // gives no answer, all segments are scanned below.
    if (index && index->GetCandidates(rayBox.GetMin().y, rayBox.GetMax().y, candidates)) {
        for (std::uint16_t k : candidates)
            count(k);
        return sum;
    }
    unsigned int const segments = GetNumSegments();
    for (unsigned int k = 0; k < segments; ++k)
        count(k);
    return sum;
}

// Returns null when the caller should scan all segments. The index is built on demand and handed
// to the path's cache, which keeps it for later queries.
GR_PathSegmentIndex const* GR_BezierPath2d::GetSegmentIndex() const
{
    if (GR_PathSegmentIndex const* kept = m_cache.GetIndex())
        return kept;
    // Short paths are as quick to scan whole.
    if (GetNumSegments() < 16 || !m_cache.WantsIndex())
        return nullptr;
    return &m_cache.KeepIndex(std::make_unique<GR_PathSegmentIndex>(*this));
}

bool GR_BezierPath2d::IsContaining(GR_Point2d const& p, GR_Constants::FillType fill) const
{
    if (m_points.empty())
        return false;
    GR_Box2d const box = GetBox();
    if (!box.IsContaining(p))
        return false;
    // The ray runs in the +x direction and is longer than the box is wide, so it ends outside the
    // path wherever p lies. In a box from x = 0 to 10, a point at x = 4 gets a ray to x = 15.
    GR_Segment2d const ray(p, GR_Vector2d(box.GetWidth() + 1.0, 0.0));
    bool touched = false;
    // Starts at the full ray length because the count needs a set value; neither nearest nor
    // touched affects the answer here.
    double nearest = ray.GetDirection().GetLength();
    // Under the even-odd rule, sums of 4 or 12 are inside and 8 is outside. The remainder keeps
    // its sign in C++, so -4 needs a test of its own.
    int const s = CountDirectedIntersections(ray, touched, nearest);
    // A proper crossing counts 4, a crossing through a joint 2 on each side.
    if (fill == GR_Constants::EvenOdd)
        return s % 8 == 4 || s % 8 == -4;
    // Any other fill type uses the nonzero rule: opposite crossings, 4 and -4, cancel to outside,
    // and a sum that is no multiple of 4 does not count as inside.
    return s != 0 && s % 4 == 0;
}

bool GR_BezierPath2d::IsOutside(GR_BezierPath2d const& other, GR_Constants::FillType fill) const
{
    if (m_points.empty() || other.m_points.empty())
        return false;
    if (!GetBox().IsIntersecting(other.GetBox()))
        return true;
    // One point is enough: if the outlines do not meet, the whole path lies on the same side as
    // its start. A path that surrounds other without meeting it therefore counts as outside too.
    if (other.IsContaining(GetFromPoint(), fill))
        return false;
    // End points are included, so a path that merely touches other is not outside it.
    return !IsIntersecting(other, true);
}

bool GR_BezierPath2d::IsInside(GR_BezierPath2d const& other, GR_Constants::FillType fill) const
{
    if (m_points.empty() || other.m_points.empty())
        return false;
    // A cheap rejection before the ray count and the full intersection search.
    if (!other.GetBox().IsContaining(GetInnerBox()))
        return false;
    if (!other.IsContaining(GetFromPoint(), fill))
        return false;
    return !IsIntersecting(other, true);
}

bool GR_BezierPath2d::IsIntersecting(GR_BezierPath2d const& other, bool withEnds) const
{
    std::vector<Intersection> list;
    return GetIntersections(other, withEnds, list) > 0;
}

int GR_BezierPath2d::GetIntersections(GR_BezierPath2d const& other, bool withEnds,
                                      std::vector<Intersection>& out) const
{
    // The halvings last for this call only. Callers that test the same path repeatedly can keep
    // theirs and use the overload below.
    GR_PathHalvings mine(*this), others(other);
    return GetIntersections(mine, others, withEnds, out);
}

int GR_BezierPath2d::GetIntersections(GR_PathHalvings& mine, GR_PathHalvings& others, bool withEnds,
                                      std::vector<Intersection>& out)
{
    GR_BezierPath2d const& self = mine.GetPath();
    GR_BezierPath2d const& other = others.GetPath();
    if (self.GetNumPointsOnCurve() < 2 || other.GetNumPointsOnCurve() < 2)
        return 0;
    Interval a = Whole(self);
    // Only ends that coincide exactly with an end of the other path are opened, and opening them
    // on this side alone is enough. For a path from A to B against one from B to C, a.to is opened
    // and the shared B is left out; crossings elsewhere still count.
    if (!withEnds) {
        GR_Point2d const from = self.GetFromPoint(), to = self.GetToPoint();
        GR_Point2d const otherFrom = other.GetFromPoint(), otherTo = other.GetToPoint();
        if (from == otherFrom || from == otherTo)
            a.from = GR_Constants::Open;
        if (to == otherFrom || to == otherTo)
            a.to = GR_Constants::Open;
    }
    // Not read again, but it must stay a named local: a temporary would be destroyed before the
    // search below runs.
    GR_SplitAllowance const allowance(self.GetNumSegments() + other.GetNumSegments());
    return PathCrossings(mine, a, others, Whole(other), out);
}

int GR_BezierPath2d::GetIntersections(bool withEnds, std::vector<Intersection>& out) const
{
    if (GetNumPointsOnCurve() < 2)
        return 0;
    Interval iv = Whole(*this);
    // The start and end of a closed path are the same point, which would otherwise show up as a
    // crossing.
    if (!withEnds && IsClosed())
        iv.to = GR_Constants::Open;
    return GetIntersections(iv, out);
}

int GR_BezierPath2d::GetIntersections(GR_BezierPath2d const& other, Interval const& a, Interval const& b,
                                      std::vector<Intersection>& out) const
{
    // Unlike the whole-path overloads, this one does not check for a segment, so the intervals
    // must already lie within their paths.
    GR_PathHalvings mine(*this), others(other);
    GR_SplitAllowance const allowance(GetNumSegments() + other.GetNumSegments());
    return PathCrossings(mine, a, others, b, out);
}

int GR_BezierPath2d::GetIntersections(Interval const& iv, std::vector<Intersection>& out) const
{
    GR_PathHalvings pieces(*this);
    GR_SplitAllowance const allowance(GetNumSegments());
    // Out is appended to and not cleared first.
    return PathSelfCrossings(pieces, iv, out);
}

bool GR_BezierPath2d::GetMinIntersection(GR_BezierPath2d const& other, Intersection const& limit,
                                         Intersection& result) const
{
    // Result must hold a starting hit on entry, since only something lower than it is accepted.
    return RunPathExtreme(*this, other, limit, result, PathSearch::Min, AcceptAllPathGaps(), nullptr);
}

bool GR_BezierPath2d::GetMaxIntersection(GR_BezierPath2d const& other, Intersection const& limit,
                                         Intersection& result) const
{
    return RunPathExtreme(*this, other, limit, result, PathSearch::Max, AcceptAllPathGaps(), nullptr);
}

bool GR_BezierPath2d::GetMinGap(GR_BezierPath2d const& other, Intersection const& limit, double const& gap,
                                GR_Bezier2d::GapTest const& test, Intersection& result) const
{
    // The address of gap is read only during the call, and being non-null it is what selects the
    // gap search, even for a gap of 0.
    return RunPathExtreme(*this, other, limit, result, PathSearch::Min, test, &gap);
}

bool GR_BezierPath2d::GetMaxGap(GR_BezierPath2d const& other, Intersection const& limit, double const& gap,
                                GR_Bezier2d::GapTest const& test, Intersection& result) const
{
    return RunPathExtreme(*this, other, limit, result, PathSearch::Max, test, &gap);
}

bool GR_BezierPath2d::GetMinIntersection(Interval const& a, Interval const& b, IntersectionInfo& info)
{
    // The interval forms leave the preparation to the caller: info needs its limit and best set,
    // and the hit is left in info.best.
    return PathExtreme(a, b, info, PathSearch::Min, false);
}

bool GR_BezierPath2d::GetMaxIntersection(Interval const& a, Interval const& b, IntersectionInfo& info)
{
    return PathExtreme(a, b, info, PathSearch::Max, false);
}

bool GR_BezierPath2d::GetMinGap(Interval const& a, Interval const& b, IntersectionInfo& info)
{
    // Besides limit and best, the gap searches read gap, minDistance and selfMode from info, so
    // those must be set as well.
    return PathExtreme(a, b, info, PathSearch::Min, true);
}

bool GR_BezierPath2d::GetMaxGap(Interval const& a, Interval const& b, IntersectionInfo& info)
{
    return PathExtreme(a, b, info, PathSearch::Max, true);
}

// Distance along pathA between two of its intervals, measured over the control polygon and so
// never shorter than the curve. Both intervals are indices into pathA, which is why PathExtreme
// asks only in self mode.
double GR_BezierPath2d::GetIntervalDistance(Interval const& a, Interval const& b, IntersectionInfo& info)
{
    std::vector<double>& lengths = info.cumulativeLengths;
    GR_BezierPath2d const& path = info.pathA;
    // Built once and kept in info, so info must not be reused for another path. The polyline
    // (0,0), (3,4), (3,10) gives 0, 5, 11.
    if (lengths.empty()) {
        double sum = 0.0;
        unsigned int k = 0;
        unsigned int const onCurve = path.GetNumPointsOnCurve();
        lengths.reserve(onCurve);
        for (unsigned int i = 0; i < path.GetNumPoints(); ++i) {
            if (i > 0)
                sum += path.GetPoint(i - 1).GetDistance(path.GetPoint(i));
            if (k < onCurve && path.GetOnCurveIndex(k) == i) {
                lengths.push_back(sum);
                ++k;
            }
        }
    }
    // The strict comparison leaves neighbours that share an on-curve point to the final return,
    // with distance 0.
    if (a.last < b.first)
        return lengths[b.first] - lengths[a.last];
    if (b.last < a.first)
        return lengths[a.first] - lengths[b.last];
    return 0.0;
}

bool GR_BezierPath2d::GetClosestPoint(GR_Point2d const& p, double& bestDistSq, double& t) const
{
    // bestDistSq is the distance to beat, so a path whose box is no nearer is skipped whole. It
    // shrinks as segments improve on it.
    if (GetNumPointsOnCurve() < 2 || GetBox().GetDistanceSq(p) >= bestDistSq)
        return false;
    bool found = false;
    unsigned int const segments = GetNumSegments();
    for (unsigned int k = 0; k < segments; ++k) {
        GR_Bezier2d curve = GetSegmentCurve(k);
        double local;
        if (curve.GetClosestPoint(p, bestDistSq, local)) {
            // The curve keeps its own 0 to 1 range here, so the segment number is added: 0.25 on
            // segment 3 becomes 3.25. t is left alone when nothing nearer is found.
            t = local + k;
            found = true;
        }
    }
    return found;
}
