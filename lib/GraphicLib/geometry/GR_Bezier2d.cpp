/*
 * Cuts, evaluates and reshapes one curve by repeated linear interpolation between its control
 * points. Split does the cutting and the Truncate methods keep one half; the tangent and rounding
 * queries go on halving until a chord can stand for the piece. Changes to points, degree or
 * boundaries must reset the cached box, which GetBoxRef refills on demand and IsLarge reads.
 */
#include "GR_Bezier2d.h"

#include <algorithm>
#include <limits>

namespace {

GR_Point2d Lerp(GR_Point2d const& a, GR_Point2d const& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

GR_Point2d Scaled(GR_Point2d const& a, double f)
{
    return {a.x * f, a.y * f};
}

GR_Point2d Sum(GR_Point2d const& a, GR_Point2d const& b)
{
    return {a.x + b.x, a.y + b.y};
}

// Narrowing loops stop when a piece no longer shrinks: huge or non-finite
// coordinates cannot be halved below the threshold. A piece halved this often
// spans less than a double can tell apart, so the count caps loops whose
// perimeters shrink by rounding noise only.
constexpr int kMaxHalvings = 128;

// Guard for one narrowing loop. Keeps records the perimeter and counts, so each loop needs a fresh
// instance and one call per round.
struct Narrowing
{
    double lastPerimeter = std::numeric_limits<double>::infinity();
    int halvings = 0;

    bool Keeps(GR_Bezier2d const& c)
    {
        if (!c.IsLarge() || halvings >= kMaxHalvings)
            return false;
        double const perimeter = c.GetBoxRef().GetPerimeter();
        // Negated so that a NaN perimeter stops the loop too; an infinite one already fails
        // against the initial infinity.
        if (!(perimeter < lastPerimeter))
            return false;
        lastPerimeter = perimeter;
        ++halvings;
        return true;
    }
};

} // namespace

GR_Bezier2d::GR_Bezier2d(unsigned int degree, GR_Constants::Boundary from, GR_Constants::Boundary to)
    : m_degree(std::min(degree, MaxDegree)), m_fromBoundary(from), m_toBoundary(to)
{
}

void GR_Bezier2d::SetDegree(unsigned int degree)
{
    m_degree = std::min(degree, MaxDegree);
    MarkStale();
}

void GR_Bezier2d::SetPoint(unsigned int i, GR_Point2d const& p)
{
    m_points[i] = p;
    MarkStale();
}

void GR_Bezier2d::SetFromPoint(GR_Point2d const& p)
{
    SetPoint(0, p);
}

void GR_Bezier2d::SetToPoint(GR_Point2d const& p)
{
    SetPoint(m_degree, p);
}

void GR_Bezier2d::SetParameters(double from, double to)
{
    // The range only labels the curve and does not enter the box, so the box stays valid.
    m_from = from;
    m_to = to;
}

void GR_Bezier2d::SetFromBoundary(GR_Constants::Boundary b)
{
    m_fromBoundary = b;
    MarkStale();
}

void GR_Bezier2d::SetToBoundary(GR_Constants::Boundary b)
{
    m_toBoundary = b;
    MarkStale();
}

GR_Box2d const& GR_Bezier2d::GetBoxRef() const
{
    if (m_box.IsEmpty()) {
        m_box.Add(m_points[0], m_fromBoundary);
        for (unsigned int i = 1; i < m_degree; ++i)
            m_box.AddClosed(m_points[i]);
        m_box.Add(m_points[m_degree], m_toBoundary);
    }
    return m_box;
}

bool GR_Bezier2d::IsLarge() const
{
    return m_degree > 1 && GetBoxRef().GetPerimeter() >= LargePerimeter;
}

// t runs from 0 to 1 whatever parameter range the curve carries, unlike in EvaluateAndRound.
GR_Point2d GR_Bezier2d::Evaluate(double t) const
{
    if (m_degree == 0)
        return m_points[0];
    if (m_degree == 1)
        return m_points[0] + (m_points[1] - m_points[0]) * t;
    GR_Point2d work[MaxDegree + 1];
    std::copy(m_points, m_points + m_degree + 1, work);
    for (unsigned int level = 1; level <= m_degree; ++level)
        for (unsigned int i = 0; i + level <= m_degree; ++i)
            work[i] = Lerp(work[i], work[i + 1], t);
    return work[0];
}

void GR_Bezier2d::Split(double t, GR_Bezier2d& left, GR_Bezier2d& right) const
{
    GR_Point2d work[MaxDegree + 1];
    GR_Point2d l[MaxDegree + 1];
    GR_Point2d r[MaxDegree + 1];
    std::copy(m_points, m_points + m_degree + 1, work);
    l[0] = work[0];
    r[m_degree] = work[m_degree];
    for (unsigned int level = 1; level <= m_degree; ++level) {
        for (unsigned int i = 0; i + level <= m_degree; ++i)
            work[i] = Lerp(work[i], work[i + 1], t);
        // Each level's first value is the left half's next control point, its last the right
        // half's, filled from the end. x values 0, 8, 8, 0 at 0.5 give left 0, 4, 6, 6 and right
        // 6, 6, 4, 0.
        l[level] = work[0];
        r[m_degree - level] = work[m_degree - level];
    }
    double const m = (1.0 - t) * m_from + t * m_to;
    // Copied before the outputs are written, so that left or right may be this curve itself.
    double const from = m_from, to = m_to;
    GR_Constants::Boundary const fromBoundary = m_fromBoundary, toBoundary = m_toBoundary;
    unsigned int const degree = m_degree;

    left = GR_Bezier2d(degree, fromBoundary, GR_Constants::Closed);
    right = GR_Bezier2d(degree, GR_Constants::Closed, toBoundary);
    std::copy(l, l + degree + 1, left.m_points);
    std::copy(r, r + degree + 1, right.m_points);
    left.SetParameters(from, m);
    right.SetParameters(m, to);
}

void GR_Bezier2d::SplitAndRound(double t, GR_Bezier2d& left, GR_Bezier2d& right) const
{
    Split(t, left, right);
    GR_Point2d p = right.GetFromPoint();
    p.Round(GR_GridStep);
    right.SetFromPoint(p);
    left.SetToPoint(p);
}

void GR_Bezier2d::TruncateFrom(double t)
{
    GR_Bezier2d left, right;
    Split(t, left, right);
    *this = left;
}

void GR_Bezier2d::TruncateTo(double t)
{
    GR_Bezier2d left, right;
    Split(t, left, right);
    *this = right;
}

void GR_Bezier2d::Truncate(double a, double b)
{
    double const lo = std::min(a, b);
    double const hi = std::max(a, b);
    TruncateTo(lo);
    // hi must be rescaled to the remaining piece: 0.25 to 0.75 keeps 0.5 / 0.75 = 2/3 of it. With
    // lo at 1 the divisor would be 0.
    if (lo != 1.0)
        TruncateFrom((hi - lo) / (1.0 - lo));
}

void GR_Bezier2d::TruncateFromAndRound(double t)
{
    TruncateFrom(t);
    SetToPoint(GR_Point2d(GetToPoint()).Round(GR_GridStep));
}

void GR_Bezier2d::TruncateToAndRound(double t)
{
    TruncateTo(t);
    SetFromPoint(GR_Point2d(GetFromPoint()).Round(GR_GridStep));
}

void GR_Bezier2d::IncrementDegree(unsigned int k)
{
    for (; k > 0 && m_degree < MaxDegree; --k) {
        unsigned int const n = m_degree + 1;
        m_points[n] = m_points[n - 1];
        // Runs downwards because each point needs the old value of the one before it. x values 0,
        // 6, 0 become 0, 4, 4, 0.
        for (unsigned int i = n - 1; i >= 1; --i) {
            double const a = static_cast<double>(i) / n;
            m_points[i] = Sum(Scaled(m_points[i - 1], a), Scaled(m_points[i], 1.0 - a));
        }
        m_degree = n;
    }
    MarkStale();
}

// Undoes the elevation twice, in q from the start and in r from the end, and averages the inner
// points; the ends stay. 0, 4, 4, 0 gives 6 both ways, hence 0, 6, 0. From degree 2 no inner point
// remains.
void GR_Bezier2d::DecrementDegree(int k)
{
    for (; k > 0 && m_degree >= 2; --k) {
        int const n = static_cast<int>(m_degree);
        GR_Point2d const* p = m_points;
        GR_Point2d q[MaxDegree + 1];
        GR_Point2d r[MaxDegree + 1];
        q[0] = p[0];
        for (int i = 1; i <= n - 2; ++i)
            q[i] = q[i - 1] + (p[i] - q[i - 1]) * (static_cast<double>(n) / (n - i));
        r[n] = p[n];
        for (int j = 1; j <= n - 2; ++j)
            r[n - j] = r[n - j + 1] + (p[n - j] - r[n - j + 1]) * (static_cast<double>(n) / (n - j));
        GR_Point2d reduced[MaxDegree + 1];
        reduced[0] = p[0];
        for (int i = 1; i <= n - 2; ++i)
            reduced[i] = Scaled(Sum(q[i], r[i + 1]), 0.5);
        reduced[n - 1] = p[n];
        std::copy(reduced, reduced + n, m_points);
        m_degree = static_cast<unsigned int>(n - 1);
    }
    MarkStale();
}

// Differentiates by the local 0 to 1 parameter. out must be another curve, since its degree is
// written before the loop reads m_degree.
void GR_Bezier2d::GetDerivative(GR_Bezier2d& out) const
{
    if (m_degree == 0) {
        out.m_degree = 0;
        out.m_points[0] = GR_Point2d();
    } else {
        out.m_degree = m_degree - 1;
        for (unsigned int i = 0; i < m_degree; ++i)
            out.m_points[i] = ((m_points[i + 1] - m_points[i]) * static_cast<double>(m_degree)).GetPoint();
    }
    out.MarkStale();
}

bool GR_Bezier2d::IsSegment() const
{
    if (m_degree <= 1)
        return true;
    GR_Point2d const& p0 = m_points[0];
    GR_Point2d const& pn = m_points[m_degree];
    if (pn == p0)
        return false;
    GR_Vector2d const chord = pn - p0;
    double const chordSq = chord.Dot(chord);
    for (unsigned int i = 1; i < m_degree; ++i) {
        GR_Vector2d const v = m_points[i] - p0;
        if (v.Cross(chord) != 0.0)
            return false;
        // A zero cross product only puts the point on the endless line; this keeps it between the
        // ends.
        double const along = v.Dot(chord);
        if (along < 0.0 || along > chordSq)
            return false;
    }
    return true;
}

// Keeps the shape but not the pace: x values 0, 1, 10 reach 3 at t 0.5, the segment 5.
bool GR_Bezier2d::Straighten()
{
    if (m_degree < 2 || !IsSegment())
        return false;
    m_points[1] = m_points[m_degree];
    m_degree = 1;
    MarkStale();
    return true;
}

// Halves towards the start and returns the chord of what is left, so its length means nothing, and
// a small closed curve gives a zero vector.
GR_Vector2d GR_Bezier2d::GetFromTangent() const
{
    GR_Bezier2d piece(*this);
    Narrowing narrowing;
    while (narrowing.Keeps(piece))
        piece.TruncateFromAndRound(0.5);
    return piece.GetToPoint() - piece.GetFromPoint();
}

GR_Vector2d GR_Bezier2d::GetToTangent() const
{
    GR_Bezier2d piece(*this);
    Narrowing narrowing;
    while (narrowing.Keeps(piece))
        piece.TruncateToAndRound(0.5);
    return piece.GetToPoint() - piece.GetFromPoint();
}

void GR_Bezier2d::EvaluateAndRound(double t, GR_Segment2d::PointInfo& info) const
{
    info.ratio = t;
    GR_Bezier2d piece(*this);
    Narrowing narrowing;
    while (narrowing.Keeps(piece)) {
        double const m = (piece.m_from + piece.m_to) / 2.0;
        if (m > t) {
            piece.TruncateFromAndRound(0.5);
        } else if (t > m) {
            piece.TruncateToAndRound(0.5);
        } else {
            // t is the split point itself: each half supplies the direction on its side, backward
            // negated to point away from it.
            GR_Bezier2d left, right;
            piece.SplitAndRound(0.5, left, right);
            info.point = right.GetFromPoint();
            info.backward = -left.GetToTangent();
            info.forward = right.GetFromTangent();
            return;
        }
    }
    double const f = piece.m_from, g = piece.m_to;
    GR_Point2d const& p0 = piece.GetFromPoint();
    GR_Point2d const& pn = piece.GetToPoint();
    GR_Point2d point = g != f ? p0 + (pn - p0) * ((t - f) / (g - f)) : p0;
    info.point = point.Round(GR_GridStep);
    // For t in range, t meets f or g only at the curve's own ends, as a split at t has returned
    // above; no direction exists beyond them.
    info.backward = t > f ? p0 - pn : GR_Vector2d();
    info.forward = g > t ? pn - p0 : GR_Vector2d();
}

int GR_Bezier2d::GetCurveCharacteristic() const
{
    if (m_degree != 3)
        return 0;
    GR_Point2d const* p = m_points;
    double const d1 = (p[1] - p[0]).Cross(p[2] - p[3]);
    double const d2 = (p[2] - p[3]).Cross(p[0] - p[3]);
    double const d3 = (p[1] - p[0]).Cross(p[0] - p[3]);
    // Parallel end tangents land here, for example; the test also keeps zero divisors out of the
    // ratios below.
    if (d1 == 0.0 || d2 == 0.0 || d3 == 0.0)
        return 0;
    double const a = d1 / d2;
    double const b = d1 / d3;
    auto grade = [](double v) { return v < 0.0 ? 0 : (v <= 1.0 ? 1 : 2); };
    // Two base-3 digits. Points (0,0), (12,12), (-8,12), (4,0) give a = b = 6, code 8 and w about
    // 21.8, so 4, the one value SelfCrossings searches further.
    int const code = grade(a) + 3 * grade(b);
    double const third = 4.0 / 3.0;
    double const ninth = 4.0 / 9.0;
    double const w = (a - third) * (b - third);
    switch (code) {
    case 1:
    case 3:
    case 5:
    case 7:
        return 1;
    case 2:
    case 6: {
        double const v = code == 2 ? 3.0 * a * (a - 1.0) + b : 3.0 * b * (b - 1.0) + a;
        if (v >= 0.0)
            return 0;
        return w > ninth ? 2 : (w < ninth ? 4 : 3);
    }
    case 8:
        // The sides of 4/9 count the other way round than for codes 2 and 6.
        return w < ninth ? 2 : (w > ninth ? 4 : 3);
    default:
        return 0;
    }
}

// Ratios along the chord run from 0 to 1, so callers map them back to this curve's range.
GR_Segment2d GR_Bezier2d::GetChord() const
{
    return GR_Segment2d(m_points[0], m_fromBoundary, m_points[m_degree], m_toBoundary);
}
