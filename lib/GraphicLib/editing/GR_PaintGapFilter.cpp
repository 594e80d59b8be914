// Which gaps the paint bucket may close: the test of every candidate gap
// during a walk, and after the walk the pockets behind closed gaps, which join
// the region when they are too small or too thin to count on their own.

#include "GR_Paint.h"

#include "GR_BezierPathDiscretizer.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_VectorStroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Intersection = GR_Segment2d::Intersection;

constexpr double kFlatteningTolerance = 0.2;
// The search for a shorter chord looks this far along the outline each way.
constexpr std::size_t kMaxChordPoints = 20;
// Measured in chord lengths, as it is compared with a projected ratio.
constexpr double kChordReach = 1.5;
// As FollowContour counts, 20 lets a walk step onto other gap strokes 21 times before it gives up.
constexpr std::int32_t kChordWalkGapStrokes = 20;

// The path runs straight through the point when the two tangents are exact opposites; a corner
// fails.
bool IsSmooth(GR_Segment2d::PointInfo const& info)
{
    return info.backward.x == -info.forward.x && info.backward.y == -info.forward.y;
}

// As a path, the segment can be run against strokes with the curve routines. Its own parameter
// goes from 0 to 1.
GR_BezierPath2d Segment(GR_Point2d const& a, GR_Point2d const& b)
{
    GR_BezierPath2d path;
    path.Append(a, true);
    path.Append(b, true);
    return path;
}

std::vector<GR_Point2d> Flatten(GR_BezierPath2d const& path)
{
    std::vector<GR_Point2d> points;
    GR_BezierPathDiscretizer(kFlatteningTolerance).Discretize(path, points);
    return points;
}

double LengthSq(GR_Segment2d const& s)
{
    GR_Vector2d const d = s.GetDirection();
    return d.x * d.x + d.y * d.y;
}

// The walk that the gap stroke of a step leads into, from its far end back.
GR_Paint::PaintOutline PocketStart(GR_Paint::Step const& atGap, GR_Paint::Step const& afterGap)
{
    // The start record comes from the step that leaves the gap stroke, swapped so that its other
    // side lies on that stroke, as a stored step requires. The access is turned round to walk the
    // gap stroke back.
    GR_Paint::PaintOutline pocket;
    pocket.m_start.record = afterGap.record;
    pocket.m_start.record.Swap();
    pocket.m_start.access = atGap.access.GetOtherEnd();
    return pocket;
}

} // namespace

GR_Paint::PaintGapTest::PaintGapTest(GR_Paint const& paint, WalkedRanges const& walkedRanges,
                                     GR_BezierPath2d const* leadIn, GR_BezierPath2d const* fromPath,
                                     GR_BezierPath2d const* toPath)
    : m_paint(&paint), m_walkedRanges(&walkedRanges), m_leadIn(leadIn), m_fromPath(fromPath), m_toPath(toPath)
{
}

// The result stays in m_sortedIntersections until the next call overwrites it, so IsValid copies
// what it needs in between. Crossings at the same parameter on b collapse into one, the last
// reported.
int GR_Paint::PaintGapTest::GetIntersections(GR_BezierPath2d const& a, GR_BezierPath2d const& b) const
{
    m_rawIntersections.clear();
    m_sortedIntersections.clear();
    a.GetIntersections(b, true, m_rawIntersections);
    std::map<double, Intersection> byParameterOnB;
    for (Intersection const& record : m_rawIntersections)
        byParameterOnB[record.otherSide.ratio] = record;
    for (auto& [ratio, record] : byParameterOnB) {
        if (!IsSmooth(record.otherSide))
            b.EvaluateAndRound(ratio, record.otherSide);
        m_sortedIntersections.push_back(record);
    }
    return static_cast<int>(m_sortedIntersections.size());
}

// Relies on the order of each pair: (0.5, 2) was walked forward and (2, 0.5) backward, and both
// contain 1.25. The direction wanted on the path flips with the walk, and flips once more for the
// inverse test.
bool GR_Paint::PaintGapTest::RangeTest(GR_BezierPath2d const* path, Intersection const& x, bool inverse) const
{
    auto const found = m_walkedRanges->find(path);
    if (found == m_walkedRanges->end())
        return false;
    double const t = x.otherSide.ratio;
    Intersection::Direction const dir = x.GetNextNonAlignedDirection(Intersection::ThisBackward);
    Intersection::Direction const along = inverse ? Intersection::OtherBackward : Intersection::OtherForward;
    Intersection::Direction const against =
        inverse ? Intersection::OtherForward : Intersection::OtherBackward;
    for (auto const& [a, b] : found->second) {
        if (a <= t && t <= b && dir == along)
            return true;
        if (b <= t && t <= a && dir == against)
            return true;
    }
    return false;
}

bool GR_Paint::PaintGapTest::RangeTest(GR_BezierPath2d const* path, Intersection const& x) const
{
    return RangeTest(path, x, false);
}

bool GR_Paint::PaintGapTest::InverseRangeTest(GR_BezierPath2d const* path, Intersection const& x) const
{
    return RangeTest(path, x, true);
}

// Besides judging the gap it may rewrite it: on success the other side and the gap vector describe
// the end finally chosen. On failure g is untouched.
bool GR_Paint::PaintGapTest::IsValid(Intersection& g) const
{
    // A record without a gap is a real crossing and needs no closing segment.
    if (!(g.gap > 0.0))
        return true;
    GR_BezierPath2d const s = Segment(g.thisSide.point, g.otherSide.point);

    // The walked stroke may be met only where the gap starts (and ends, for
    // a gap between two parts of it).
    bool const samePath = m_fromPath == m_toPath;
    if (GetIntersections(s, *m_fromPath) != (samePath ? 2 : 1))
        return false;
    Intersection nearRecord, far;
    if (samePath) {
        Intersection const& a = m_sortedIntersections[0];
        Intersection const& b = m_sortedIntersections[1];
        // The crossings are sorted by parameter on the stroke, so the order along the segment has
        // to be found separately.
        bool const aFirst = a.thisSide.ratio < b.thisSide.ratio;
        nearRecord = aFirst ? a : b;
        far = aFirst ? b : a;
    } else {
        nearRecord = m_sortedIntersections[0];
        if (GetIntersections(s, *m_toPath) != 1)
            return false;
        far = m_sortedIntersections[0];
    }

    // The far end moves to the first walked boundary the segment meets.
    m_crossings.clear();
    // From here on m_crossings holds the boundaries met at the current far end. A nearer one
    // clears the map, and one at an equal place is added to it.
    m_crossings[m_toPath] = far;
    unsigned int const onCurve = s.GetNumPointsOnCurve();
    for (auto const& [path, ranges] : *m_walkedRanges) {
        if (path == m_fromPath || path == m_toPath || path == m_leadIn)
            continue;
        Intersection x;
        // A bound beyond the end of the segment: two points on the curve give 2, while real
        // crossings lie between 0 and 1.
        x.thisSide.ratio = onCurve > 0 ? onCurve : 1.0;
        if (!s.GetMinIntersection(*path, nearRecord, x) || far.IsLess(x))
            continue;
        if (x.IsLess(far)) {
            m_crossings.clear();
            far = x;
        }
        m_crossings[path] = x;
    }

    // The lead-in may be crossed on the way only as often as it is left.
    int const k = m_leadIn ? GetIntersections(s, *m_leadIn) : 0;
    if (k > 2)
        return false;
    std::vector<Intersection> const leadInCrossings = m_sortedIntersections;
    // Counts crossings of the lead-in before the far end: plus one when met from the walked side,
    // minus one when met from the other.
    int balance = 0;
    for (Intersection const& r : leadInCrossings) {
        if (r.thisSide.ratio == far.thisSide.ratio) {
            if (r.IsLess(far)) {
                m_crossings.clear();
                far = r;
                m_crossings[m_leadIn] = r;
            }
        } else if (r.thisSide.ratio < far.thisSide.ratio) {
            if (RangeTest(m_leadIn, r))
                ++balance;
            if (InverseRangeTest(m_leadIn, r))
                --balance;
        }
    }
    if (balance != -1 && balance != 0)
        return false;
    // Each boundary at the far end that is met from the walked side adds one. From a balance of 0
    // the first such boundary rejects the gap; from -1 one is tolerated and the second rejects it.
    for (auto const& [path, x] : m_crossings)
        if (RangeTest(path, x) && ++balance > 0)
            return false;

    g.otherSide = far.otherSide;
    // A far end at a corner stays where it is. Elsewhere it is rounded to the grid along a normal
    // picked by the side the near end lies on: a tangent of (3, 1) gives (-1, 3) or (1, -3).
    if (IsSmooth(g.otherSide)) {
        GR_Vector2d const f = g.otherSide.forward;
        GR_Segment2d const tangent(g.otherSide.point, g.otherSide.point + f);
        GR_Vector2d const away =
            tangent.GetSide(g.thisSide.point) == -1 ? GR_Vector2d(-f.y, f.x) : GR_Vector2d(f.y, -f.x);
        g.otherSide.point.Round(away, GR_GridStep);
    }
    // The far end may have moved to another boundary or onto the grid, so the vector is taken
    // anew.
    g.gapVector = g.otherSide.point - g.thisSide.point;
    return true;
}

// Rebuilds m_strokes, leaving steps and outline as they are. Every gap stroke is walked back on
// its far side to trace the pocket behind it. Either the gap stroke is kept, or the pocket's
// strokes take its place. The pocket walks run without gaps, so they do not come back into this
// method.
void GR_Paint::FilterGaps(PaintOutline& outline)
{
    // Without an epsilon or line thickness no gap can have been closed, and the strokes already
    // collected stand.
    if (!m_useLineThickness && !(m_epsilon > 0.0))
        return;
    outline.m_strokes.clear();
    std::size_t const n = outline.m_steps.size();
    for (std::size_t i = 0; i < n; ++i) {
        Step const& step = outline.m_steps[i];
        GR_VectorStroke* g = step.access.GetStroke();
        if (!g->HasPaintMark(GR_VectorStroke::GapMark)) {
            outline.m_strokes.insert(g);
            continue;
        }
        PaintOutline const start = PocketStart(step, outline.m_steps[(i + 1) % n]);
        // The distance between the strokes on either side of the gap stroke, that is, the width of
        // the gap.
        double const crossing = step.record.thisSide.point.GetDistance(start.m_start.record.thisSide.point);
        PaintOutline pocket = start;
        if (!FollowContour(pocket, false)) {
            pocket = start;
            // True here means more than a finished walk: the pocket, cut by an extra stroke, is
            // not useful and may be merged.
            if (!FollowContourAfterInsertingStroke(pocket)) {
                outline.m_strokes.insert(g);
                continue;
            }
        }
        double area = 0.0;
        if (IsOutlineUseful(pocket, crossing, area)) {
            // A useful pocket gets a second chance from a fresh start, since it may be large only
            // beyond a narrower place near the gap.
            pocket = start;
            if (!FollowContourAfterInsertingStroke(pocket)) {
                outline.m_strokes.insert(g);
                continue;
            }
        }
        // The pocket joins the region; the gap stroke goes.
        for (GR_VectorStroke* stroke : pocket.m_strokes)
            if (stroke != g && !stroke->HasPaintMark(GR_VectorStroke::GapMark))
                outline.m_strokes.insert(stroke);
    }
}

// Tells whether a pocket counts as a region of its own, by area, then spread, then the area left
// beside thick lines. The signed area is handed back in every case.
bool GR_Paint::IsOutlineUseful(PaintOutline const& outline, double gapLength, double& area) const
{
    // With an epsilon of 3, a gap of 5 and a minimum area of 10 the threshold is 18 + 25 + 10 =
    // 53.
    double const threshold = 2.0 * m_epsilon * m_epsilon + gapLength * gapLength + m_minGapArea;
    std::vector<GR_Point2d> const points = Flatten(outline.m_outline);
    GR_BezierPath2d polygon;
    for (GR_Point2d const& p : points)
        polygon.Append(p, true);
    // The sign is turned so that a pocket's own winding counts as positive. An outline wound the
    // other way is useful at once, whatever its size.
    area = -polygon.GetPolygonArea();
    if (area < 0.0)
        return true;
    if (area < threshold)
        return false;

    if (points.empty())
        return false;
    // Thinner than twice the gap along a principal axis of its vertices.
    double mx = 0.0, my = 0.0, mxx = 0.0, myy = 0.0, mxy = 0.0;
    for (GR_Point2d const& p : points) {
        mx += p.x;
        my += p.y;
        mxx += p.x * p.x;
        myy += p.y * p.y;
        mxy += p.x * p.y;
    }
    double const count = static_cast<double>(points.size());
    mx /= count;
    my /= count;
    // Variances and covariance of the vertices. The roots taken below are the eigenvalues of that
    // matrix, and their square roots are the standard deviations along the principal axes.
    double const sxx = mxx / count - mx * mx;
    double const syy = myy / count - my * my;
    double const sxy = mxy / count - mx * my;
    double const tr = sxx + syy;
    // Rounding could push the discriminant slightly below zero, which would make the square root
    // NaN.
    double const disc = std::max(0.0, tr * tr - 4.0 * (sxx * syy - sxy * sxy));
    // With an epsilon of 3 the limit is 6: vertices at (±5, ±5) spread by 5 and fail, those at
    // (±6, ±6) pass.
    double const minSpread = 2.0 * m_epsilon;
    if (std::sqrt(std::fabs((tr + std::sqrt(disc)) / 2.0)) < minSpread ||
        std::sqrt(std::fabs((tr - std::sqrt(disc)) / 2.0)) < minSpread)
        return false;

    // The strip covered by thick lines does not count, scaled down for
    // outlines longer than the circle of the same area.
    double covered = 0.0, length = 0.0;
    for (std::size_t i = 0; i < outline.m_steps.size() && i < outline.m_pieceLengths.size(); ++i) {
        double thick = 0.0;
        GetRepresentative(outline.m_steps[i].access.GetStroke(), &thick);
        covered += thick * outline.m_pieceLengths[i];
        length += outline.m_pieceLengths[i];
    }
    // The circumference of the circle with this area. For an area of 100 it is about 35.4, so an
    // outline 70.9 long has its covered strip halved.
    double const circle = 2.0 * std::sqrt(area * std::numbers::pi);
    if (length > 0.0 && length > circle)
        covered *= circle / length;
    return area - covered >= threshold;
}

// Looks for a shorter chord across the pocket near its gap stroke, inserts it as a stroke and
// walks again, so that the outline may turn off there. Returns true when the pocket traced then is
// not useful, and false when any stage fails. The inserted stroke is not taken out here.
bool GR_Paint::FollowContourAfterInsertingStroke(PaintOutline& outline)
{
    // The first walk fills the outline, and the second must begin from the same bare start.
    PaintOutline const backup = outline;
    GR_BezierPath2d const& gapPath = outline.m_start.access.GetStroke()->GetPath();
    GR_Segment2d const chord(gapPath.GetFromPoint(), gapPath.GetToPoint());

    m_gapStrokeLimit = kChordWalkGapStrokes;
    bool const walked = FollowContour(outline, false);
    m_gapStrokeLimit = 0;
    if (!walked)
        return false;

    std::vector<GR_Point2d> const p = Flatten(outline.m_outline);
    std::size_t const n = p.size();
    if (n == 0)
        return false;
    auto isChordEnd = [&chord](GR_Point2d const& q) { return q == chord.start || q == chord.end; };
    // k equal to n means not found. The whole chord is looked for as an edge of the outline first,
    // then just one of its ends.
    std::size_t k = n;
    for (std::size_t i = 0; i < n && k == n; ++i) {
        GR_Point2d const& a = p[i];
        GR_Point2d const& b = p[(i + 1) % n];
        if ((a == chord.start && b == chord.end) || (a == chord.end && b == chord.start))
            k = i;
    }
    for (std::size_t i = 0; i < n && k == n; ++i)
        if (isChordEnd(p[i]))
            k = i;
    if (k == n)
        return false;

    // The outline's points on each side of the chord, as long as they stay near it.
    std::vector<GR_Point2d> forwardPoints, backwardPoints;
    auto isNear = [&chord](GR_Point2d const& q) {
        double const ratio = chord.GetProjectedRatio(q);
        return ratio <= kChordReach && ratio >= -kChordReach;
    };
    // At most half of the points each way, so that the two runs do not pass each other.
    std::size_t const m = std::min(n / 2, kMaxChordPoints);
    for (std::size_t q = 0; q < m; ++q) {
        GR_Point2d const& a = p[(k + 1 + q) % n];
        if (!isNear(a))
            break;
        forwardPoints.push_back(a);
        // Adding 2 * n keeps the unsigned index from wrapping below zero: with n = 10, k = 0 and q
        // = 2 it is 17, which gives point 7.
        GR_Point2d const& b = p[(k + 2 * n - 1 - q) % n];
        if (!isNear(b))
            break;
        backwardPoints.push_back(b);
    }
    if (forwardPoints.empty() || backwardPoints.empty())
        return false;

    GR_Segment2d best = chord;
    // Accepts strictly shorter chords that do not touch the present one, so best shrinks with each
    // success.
    auto consider = [&best, &chord](GR_Segment2d const& e) {
        if (LengthSq(e) < LengthSq(best) && !(e == chord) && !e.IsIntersecting(chord))
            best = e;
    };
    // A single point on one side forms no edge, so the points themselves are paired.
    if (forwardPoints.size() == 1 || backwardPoints.size() == 1) {
        for (GR_Point2d const& a : forwardPoints)
            for (GR_Point2d const& b : backwardPoints)
                consider(GR_Segment2d(a, b));
    } else {
        // Moves an end that falls on a vertex a thousandth into its edge, so that the new stroke
        // meets the edge and not a joint.
        auto inside = [](GR_Segment2d const& edge, GR_Segment2d::PointInfo const& info) {
            if (info.ratio == 0.0)
                return edge.Interpolate(0.001);
            if (info.ratio == 1.0)
                return edge.Interpolate(0.999);
            return info.point;
        };
        for (std::size_t i = 1; i < forwardPoints.size(); ++i) {
            GR_Segment2d const edgeA(forwardPoints[i - 1], forwardPoints[i]);
            for (std::size_t j = 1; j < backwardPoints.size(); ++j) {
                GR_Segment2d const edgeB(backwardPoints[j - 1], backwardPoints[j]);
                Intersection r[2];
                // The squared length of the best chord so far limits the search, so later edge
                // pairs have to beat it.
                int const count = edgeA.GetGap(edgeB, LengthSq(best), r[0], r[1]);
                for (int c = 0; c < count && c < 2; ++c)
                    consider(GR_Segment2d(inside(edgeA, r[c].thisSide), inside(edgeB, r[c].otherSide)));
            }
        }
    }
    // Lengthened by an eighth at each end, a chord of 8 becoming 10, so that it crosses the
    // boundary instead of just touching it.
    if (!(best == chord) && best.start != best.end)
        best = GR_Segment2d(best.Interpolate(-0.125), best.Interpolate(1.125));
    // The intersection is tested again because the lengthened chord may now reach the gap stroke.
    if (best == chord || best.IsIntersecting(chord) || best.start == best.end)
        return false;

    // An ordinary stroke, not a gap stroke: the walks follow it like any other.
    InsertGapStroke(best.start, best.end);

    outline = backup;
    m_gapStrokeLimit = kChordWalkGapStrokes;
    bool const rewalked = FollowContour(outline, false);
    m_gapStrokeLimit = 0;
    if (!rewalked)
        return false;
    double area = 0.0;
    // The original gap's length sets the threshold here, not that of the new chord.
    return !IsOutlineUseful(outline, std::sqrt(LengthSq(chord)), area);
}
