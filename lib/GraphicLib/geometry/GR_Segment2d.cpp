/*
 * Computes sides, distances, crossings, overlaps and nearest approaches of directed segments whose
 * ends may be open or closed, and orders the resulting records along a segment. The pair queries
 * start from cross products and postpone division until the range tests are passed. They then
 * store ratios in a record, and the completing step turns these into points and into directions
 * backward and forward. The ordering methods sort those directions by angle around the meeting
 * point and look at which curve comes next, so a record must be completed before it is compared.
 * Comparisons with zero are exact, with no tolerance.
 */
#include "GR_Segment2d.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool IsClosed(GR_Constants::Boundary b)
{
    return b == GR_Constants::Closed;
}

// A parameter numerator against [0, den]: strictly beyond a closed end, at or
// beyond an open one.
bool OutsideStart(double q, GR_Constants::Boundary b)
{
    return IsClosed(b) ? q < 0.0 : q <= 0.0;
}

bool OutsideEnd(double q, double den, GR_Constants::Boundary b)
{
    return IsClosed(b) ? q > den : q >= den;
}

// FillPoint tests the ratio with == 1.0 to pick the stored end point, so equal operands must give
// exactly 1.
double Ratio(double num, double den)
{
    return num == den ? 1.0 : num / den;
}

double Clamp01(double v)
{
    return v <= 0.0 ? 0.0 : (v >= 1.0 ? 1.0 : v);
}

// The common quantities of two segments, with den made positive.
struct Crossing
{
    double den, numA, numB;
    bool negative;

    // Solves a.start + t * dA = b.start + s * dB, with t = numA / den and s = numB / den. For a
    // from (0,0) to (4,0) and b from (2,1) to (2,-1), den is -8 and both numerators are -4; after
    // the sign change they are 8, 4 and 4, so both ratios are 0.5. Flipping all three keeps the
    // ratios and lets the numerators be tested against 0 and den without dividing. A den of zero
    // means parallel directions or a segment without length.
    Crossing(GR_Segment2d const& a, GR_Segment2d const& b)
    {
        GR_Vector2d const dA = a.GetDirection(), dB = b.GetDirection();
        GR_Vector2d const w = a.start - b.start;
        den = dA.Cross(dB);
        numA = dB.Cross(w);
        numB = dA.Cross(w);
        negative = den < 0.0;
        if (negative) {
            den = -den;
            numA = -numA;
            numB = -numB;
        }
    }
};

// Where b's ends lie along a, for two segments on one line: before a's start
// or past its end, strictly only when both ends concerned are closed.
struct ColinearPlacement
{
    GR_Segment2d const& a;
    GR_Segment2d const& b;
    double s0, s1, length;

    // Positions are dot products with a's direction, so a runs from 0 to its squared length. With
    // a from (0,0) to (4,0) and b from (2,0) to (6,0), length is 16, s0 is 8 and s1 is 24. The
    // struct keeps references, so both segments must outlive it.
    ColinearPlacement(GR_Segment2d const& sa, GR_Segment2d const& sb) : a(sa), b(sb)
    {
        GR_Vector2d const dA = a.GetDirection();
        s0 = (b.start - a.start).Dot(dA);
        s1 = (b.end - a.start).Dot(dA);
        length = dA.Dot(dA);
    }
    bool Before(double s, GR_Constants::Boundary other) const
    {
        return IsClosed(a.startBoundary) && IsClosed(other) ? s < 0.0 : s <= 0.0;
    }
    bool Past(double s, GR_Constants::Boundary other) const
    {
        return IsClosed(a.endBoundary) && IsClosed(other) ? s > length : s >= length;
    }
    // Both ends must lie on the same side; a b that starts before a and ends past it is neither
    // wholly before nor wholly past.
    bool WhollyBefore() const { return Before(s0, b.startBoundary) && Before(s1, b.endBoundary); }
    bool WhollyPast() const { return Past(s0, b.startBoundary) && Past(s1, b.endBoundary); }
};

void FillPoint(GR_Segment2d const& s, GR_Segment2d::PointInfo& info)
{
    GR_Vector2d const d = s.GetDirection();
    // The exact end point at ratio 1, so that chained segments meet exactly.
    info.point = info.ratio == 1.0 ? s.end : s.Interpolate(info.ratio);
    // At an end of the segment nothing continues beyond, which is marked by a zero vector;
    // AddDirection later leaves such directions out.
    info.backward = info.ratio == 0.0 ? GR_Vector2d() : -d;
    info.forward = info.ratio == 1.0 ? GR_Vector2d() : d;
}

} // namespace

bool GR_Segment2d::operator==(GR_Segment2d const& o) const
{
    return start == o.start && end == o.end && startBoundary == o.startBoundary &&
           endBoundary == o.endBoundary;
}

GR_Box2d GR_Segment2d::GetBox() const
{
    GR_Box2d box;
    box.Add(start, startBoundary);
    box.Add(end, endBoundary);
    return box;
}

GR_Point2d GR_Segment2d::Interpolate(double t) const
{
    return {start.x + t * (end.x - start.x), start.y + t * (end.y - start.y)};
}

// The direction turned by a quarter, not scaled to unit length: (4,0) gives (0,4). It points to
// the side for which GetSide returns 1.
GR_Vector2d GR_Segment2d::GetNormal() const
{
    GR_Vector2d const d = GetDirection();
    return {-d.y, d.x};
}

int GR_Segment2d::GetSide(GR_Point2d const& p) const
{
    double const c = GetDirection().Cross(p - start);
    return c > 0.0 ? 1 : (c < 0.0 ? -1 : 0);
}

double GR_Segment2d::GetProjectedRatio(GR_Point2d const& p) const
{
    return (p - start).GetProjectedRatio(GetDirection());
}

// A segment without length has q = 0 and takes the start branch, so dd is never zero at the
// divisions. For (0,0) to (4,0) and p at (1,3), q is 4 and dd is 16, which gives ratio 0.25 and a
// squared distance of 144 / 16 = 9. Open ends count like closed ones here.
double GR_Segment2d::GetDistanceSq(GR_Point2d const& p, double& ratio) const
{
    GR_Vector2d const d = GetDirection();
    GR_Vector2d const v = p - start;
    double const q = v.Dot(d);
    double const dd = d.Dot(d);
    if (q <= 0.0) {
        ratio = 0.0;
        return v.Dot(v);
    }
    if (q >= dd) {
        ratio = 1.0;
        GR_Vector2d const e = p - end;
        return e.Dot(e);
    }
    ratio = q / dd;
    double const c = v.Cross(d);
    return c * c / dd;
}

double GR_Segment2d::GetDistance(GR_Point2d const& p) const
{
    double ratio;
    return std::sqrt(GetDistanceSq(p, ratio));
}

bool GR_Segment2d::IsIntersecting(GR_Segment2d const& b) const
{
    Crossing const c(*this, b);
    if (c.den != 0.0)
        return !(OutsideStart(c.numA, startBoundary) || OutsideEnd(c.numA, c.den, endBoundary) ||
                 OutsideStart(c.numB, b.startBoundary) || OutsideEnd(c.numB, c.den, b.endBoundary));
    // With den at zero, a nonzero numerator means parallel lines apart from each other. Segments
    // without length never intersect.
    if (GetDirection().IsZero() || b.GetDirection().IsZero() || c.numA != 0.0 || c.numB != 0.0)
        return false;
    ColinearPlacement const place(*this, b);
    if (place.WhollyBefore())
        return false;
    // b isn't wholly before at this point, so one end that isn't past is enough for an overlap.
    // The second end matters when b runs backwards, for example s0 = 24 and s1 = 8 against a
    // length of 16.
    if (!place.Past(place.s0, b.startBoundary))
        return true;
    return !place.Past(place.s1, b.endBoundary);
}

// Answers only for segments that aren't parallel. On a false return the rest of out is untouched,
// but atEndOfThis may already be true when b's range is what failed.
bool GR_Segment2d::GetNonColinearIntersection(GR_Segment2d const& b, IntersectionType& out) const
{
    out.atEndOfOther = false;
    out.atEndOfThis = false;
    Crossing const c(*this, b);
    if (c.den == 0.0)
        return false;
    int count = 0;
    // Inside adds 2, a closed end 1; an open end or beyond refuses.
    auto place = [&](double num, GR_Constants::Boundary startB, GR_Constants::Boundary endB, bool& atEnd) {
        if (num > 0.0 && num < c.den) {
            count += 2;
            return true;
        }
        if (num == 0.0 || num == c.den) {
            if (!IsClosed(num == 0.0 ? startB : endB))
                return false;
            count += 1;
            atEnd = true;
            return true;
        }
        return false;
    };
    if (!place(c.numA, startBoundary, endBoundary, out.atEndOfThis) ||
        !place(c.numB, b.startBoundary, b.endBoundary, out.atEndOfOther))
        return false;
    // Two inner points count 4 and give kind 4, an end on an inner point counts 3 and gives 2, and
    // two ends count 2 and give 1. The sign tells which way b's direction turns from this one's.
    out.kind = count == 2 ? 1 : (count == 3 ? 2 : 4);
    if (c.negative)
        out.kind = -out.kind;
    out.ratioThis = Ratio(c.numA, c.den);
    out.ratioOther = Ratio(c.numB, c.den);
    out.point = Interpolate(out.ratioThis);
    return true;
}

// Expects both segments to have length and to lie on one line, as GetIntersection checks first.
// Records are sorted along this segment, whichever way b runs. For (0,0) to (4,0) and b from (2,0)
// to (6,0), the first has ratios 0.5 and 0, the second 1 and 0.5. Closed segments touching in one
// point also return 2, with both records at that point.
int GR_Segment2d::GetColinearOverlap(GR_Segment2d const& b, Intersection& first, Intersection& second) const
{
    ColinearPlacement const place(*this, b);
    if (place.WhollyBefore() || place.WhollyPast())
        return 0;
    GR_Vector2d const dB = b.GetDirection();
    double const s0 = place.s0, s1 = place.s1, L = place.length;
    double const lo = std::min(s0, s1), hi = std::max(s0, s1), dd = dB.Dot(dB);
    first = Intersection();
    second = Intersection();
    first.thisSide.ratio = Clamp01(lo / L);
    second.thisSide.ratio = Clamp01(hi / L);
    first.otherSide.ratio = Clamp01((start - b.start).Dot(dB) / dd);
    second.otherSide.ratio = Clamp01((end - b.start).Dot(dB) / dd);
    Complete(b, first);
    Complete(b, second);
    return 2;
}

// Returns how many records were filled; those beyond that number are left as they were.
int GR_Segment2d::GetIntersection(GR_Segment2d const& b, Intersection& first, Intersection& second) const
{
    Crossing const c(*this, b);
    if (c.den == 0.0) {
        if (GetDirection().IsZero() || b.GetDirection().IsZero() || c.numA != 0.0 || c.numB != 0.0)
            return 0;
        return GetColinearOverlap(b, first, second);
    }
    if (OutsideStart(c.numA, startBoundary) || OutsideEnd(c.numA, c.den, endBoundary) ||
        OutsideStart(c.numB, b.startBoundary) || OutsideEnd(c.numB, c.den, b.endBoundary))
        return 0;
    first = Intersection();
    first.thisSide.ratio = Ratio(c.numA, c.den);
    first.otherSide.ratio = Ratio(c.numB, c.den);
    Complete(b, first);
    return 1;
}

void GR_Segment2d::Complete(GR_Segment2d const& b, Intersection& record) const
{
    FillPoint(*this, record.thisSide);
    FillPoint(b, record.otherSide);
    record.gap = 0.0;
    record.gapVector = GR_Vector2d();
}

// The gap is a squared distance and keeps its value from before the rounding, while gapVector is
// taken from the rounded points. End points of a segment are never moved.
void GR_Segment2d::CompleteGap(GR_Segment2d const& b, Intersection& record) const
{
    FillPoint(*this, record.thisSide);
    FillPoint(b, record.otherSide);
    record.gapVector = GR_Vector2d();
    if (!(record.gap > 0.0))
        return;
    // Each inner end moves onto the grid away from the other side, so the gap never closes.
    GR_Vector2d const dA = GetDirection(), dB = b.GetDirection();
    if (record.thisSide.ratio > 0.0 && record.thisSide.ratio < 1.0) {
        GR_Vector2d const away =
            GetSide(record.otherSide.point) != -1 ? GR_Vector2d(dA.y, -dA.x) : GR_Vector2d(-dA.y, dA.x);
        record.thisSide.point.Round(away, GR_GridStep);
    }
    // This side is rounded first, so b's side test sees the point already moved.
    if (record.otherSide.ratio > 0.0 && record.otherSide.ratio < 1.0) {
        GR_Vector2d const away =
            b.GetSide(record.thisSide.point) == -1 ? GR_Vector2d(-dB.y, dB.x) : GR_Vector2d(dB.y, -dB.x);
        record.otherSide.point.Round(away, GR_GridStep);
    }
    record.gapVector = record.otherSide.point - record.thisSide.point;
}

// Returns 0 when the nearest approach is farther than the limit, otherwise 1, or 2 for parallel
// segments that face each other over a stretch. Open ends are treated like closed ones.
int GR_Segment2d::GetGap(GR_Segment2d const& b, double const& maxDistanceSq, Intersection& first,
                         Intersection& second) const
{
    Crossing const c(*this, b);
    // The nearest approach from one of this segment's ends (ratio 0 or 1) to b,
    // or from b's end to this segment when that is where it lands.
    auto fromOwnEnd = [&](Intersection& r, double ratioThis) {
        r.thisSide.ratio = ratioThis;
        r.gap = b.GetDistanceSq(ratioThis == 0.0 ? start : end, r.otherSide.ratio);
        if (r.otherSide.ratio == 1.0)
            r.gap = GetDistanceSq(b.end, r.thisSide.ratio);
        else if (r.otherSide.ratio == 0.0)
            r.gap = GetDistanceSq(b.start, r.thisSide.ratio);
    };
    if (c.den == 0.0) {
        if (GetDirection().IsZero() || b.GetDirection().IsZero())
            return 0;
        first = Intersection();
        fromOwnEnd(first, 0.0);
        if (first.gap > maxDistanceSq)
            return 0;
        CompleteGap(b, first);
        Intersection candidate;
        fromOwnEnd(candidate, 1.0);
        // Parallel segments without a common stretch lead to the same end twice. For (0,0) to
        // (4,0) and b from (6,1) to (8,1), both tries land on ratio 1 with gap 5, so one record is
        // enough. With b from (2,1) to (6,1), the ratios are 0.5 and 1 and both are kept.
        if (candidate.thisSide.ratio == first.thisSide.ratio)
            return 1;
        second = candidate;
        CompleteGap(b, second);
        return 2;
    }
    // This segment contributes 1 before its start or 2 past its end, b contributes 4 or 8, so each
    // sum names one combination. When only one range is missed, the end concerned is part of the
    // nearest pair. When both are, fromOwnEnd also has to try b's end.
    int const code =
        (c.numA < 0.0 ? 1 : (c.numA > c.den ? 2 : 0)) + (c.numB < 0.0 ? 4 : (c.numB > c.den ? 8 : 0));
    Intersection r;
    switch (code) {
    case 0:
        r.thisSide.ratio = Ratio(c.numA, c.den);
        r.otherSide.ratio = Ratio(c.numB, c.den);
        r.gap = 0.0;
        break;
    case 1:
        r.thisSide.ratio = 0.0;
        r.gap = b.GetDistanceSq(start, r.otherSide.ratio);
        break;
    case 2:
        r.thisSide.ratio = 1.0;
        r.gap = b.GetDistanceSq(end, r.otherSide.ratio);
        break;
    case 4:
        r.otherSide.ratio = 0.0;
        r.gap = GetDistanceSq(b.start, r.thisSide.ratio);
        break;
    case 8:
        r.otherSide.ratio = 1.0;
        r.gap = GetDistanceSq(b.end, r.thisSide.ratio);
        break;
    case 5:
    case 9:
        fromOwnEnd(r, 0.0);
        break;
    default: // 6 and 10
        fromOwnEnd(r, 1.0);
        break;
    }
    if (r.gap > maxDistanceSq)
        return 0;
    first = r;
    CompleteGap(b, first);
    return 1;
}

void GR_Segment2d::Intersection::Swap()
{
    std::swap(thisSide, otherSide);
    // The vector runs from this side to the other, so it turns round with the exchange.
    gapVector = -gapVector;
}

GR_Vector2d GR_Segment2d::Intersection::GetVector(Direction d) const
{
    switch (d) {
    case ThisForward:
        return thisSide.forward;
    case OtherBackward:
        return otherSide.backward;
    case OtherForward:
        return otherSide.forward;
    case GapVector:
        return gapVector;
    default:
        return thisSide.backward;
    }
}

// Inserts into a list kept sorted by signed angle. Among equal angles the new entry goes in front
// of those already there, so its own flag is the only one to set.
void GR_Segment2d::Intersection::AddDirection(Direction d) const
{
    GR_Vector2d const v = GetVector(d);
    if (v.IsZero() || m_directionCount >= 4)
        return;
    GR_Vector2d::VectorLessSignedAngle less;
    std::uint32_t i = m_directionCount;
    while (i > 0 && !less(GetVector(m_directions[i - 1].direction), v)) {
        m_directions[i] = m_directions[i - 1];
        --i;
    }
    ++m_directionCount;
    m_directions[i].direction = d;
    m_directions[i].alignedWithNext =
        i + 1 < m_directionCount && GetVector(m_directions[i + 1].direction).IsAligned(v);
}

// Rebuilds the list from scratch, so it may be called again after a swap. Over a gap the vector to
// the other side replaces the other curve's two directions, which keeps the list within its four
// places.
void GR_Segment2d::Intersection::ComputeDirections() const
{
    m_directionCount = 0;
    if (gap > 0.0) {
        AddDirection(GapVector);
    } else {
        AddDirection(OtherForward);
        AddDirection(OtherBackward);
    }
    AddDirection(ThisForward);
    AddDirection(ThisBackward);
}

// Gives None when d isn't in the list, as at a segment's end, or when all directions are aligned.
// Otherwise the search skips the entries aligned with d and wraps round: from index 3 of four it
// goes on to index 0.
GR_Segment2d::Intersection::Direction
GR_Segment2d::Intersection::GetNextNonAlignedDirection(Direction d) const
{
    ComputeDirections();
    std::uint32_t i = 0;
    while (i < m_directionCount && m_directions[i].direction != d)
        ++i;
    if (i == m_directionCount)
        return None;
    std::uint32_t j = i;
    while (j + 1 < m_directionCount && m_directions[j].alignedWithNext)
        ++j;
    if (j + 1 == m_directionCount) {
        bool allBeforeAligned = true;
        for (std::uint32_t k = 0; k < i; ++k)
            allBeforeAligned = allBeforeAligned && m_directions[k].alignedWithNext;
        if (allBeforeAligned)
            return None;
    }
    return m_directions[(j + 1) % m_directionCount].direction;
}

namespace {

// The gap vector counts as the other curve because it leads there.
bool IsOtherCurve(GR_Segment2d::Intersection::Direction d)
{
    return d == GR_Segment2d::Intersection::OtherBackward || d == GR_Segment2d::Intersection::OtherForward ||
           d == GR_Segment2d::Intersection::GapVector;
}

} // namespace

// A smaller or larger ratio alone doesn't settle the order: the first direction round from
// startDirection must also lead to the other curve, or the answer is false. Only equal ratios go
// on to compare the angles of both records, measured from this record's start vector.
bool GR_Segment2d::Intersection::IsOrdered(Intersection const& other, Direction startDirection,
                                           bool less) const
{
    double const mine = thisSide.ratio, theirs = other.thisSide.ratio;
    if (less ? mine > theirs : mine < theirs)
        return false;
    Direction const d1 = GetNextNonAlignedDirection(startDirection);
    if (!IsOtherCurve(d1))
        return false;
    if (less ? theirs > mine : theirs < mine)
        return true;
    Direction const d2 = other.GetNextNonAlignedDirection(startDirection);
    if (!IsOtherCurve(d2))
        return true;
    return GR_Vector2d::VectorInBetweenAngle(GetVector(startDirection), GetVector(d1), other.GetVector(d2));
}

bool GR_Segment2d::Intersection::IsLess(Intersection const& other) const
{
    return IsOrdered(other, ThisBackward, true);
}

bool GR_Segment2d::Intersection::IsGreater(Intersection const& other) const
{
    return IsOrdered(other, ThisForward, false);
}

// Over a gap the record's own list lacks the other curve's directions. A swapped copy makes that
// curve the first side, and the question becomes whether its backward direction comes next after
// the gap vector.
bool GR_Segment2d::Intersection::IsLessFrom() const
{
    if (gap > 0.0) {
        Intersection swapped(*this);
        swapped.Swap();
        return swapped.GetNextNonAlignedDirection(GapVector) == ThisBackward;
    }
    return GetNextNonAlignedDirection(ThisBackward) == OtherBackward;
}

// Differs from IsLessFrom only for touching segments, where the turn starts at the forward
// direction.
bool GR_Segment2d::Intersection::IsGreaterFrom() const
{
    if (gap > 0.0) {
        Intersection swapped(*this);
        swapped.Swap();
        return swapped.GetNextNonAlignedDirection(GapVector) == ThisBackward;
    }
    return GetNextNonAlignedDirection(ThisForward) == OtherBackward;
}
