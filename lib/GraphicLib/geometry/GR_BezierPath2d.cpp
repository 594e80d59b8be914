/*
 * Stores and edits chains of Bezier segments as a point list plus a mark of which points lie on
 * the curve, in one of two layouts: uniform, where the degree alone tells, or explicit, with an
 * index list. Edits that may break an even layout first call RecomputeIndices to make it explicit;
 * OptimizeMemory goes back where it can. Splitting and truncating turn a path parameter into a
 * segment and a local parameter with Locate, cut that segment as a GR_Bezier2d and join it to
 * whole segments copied or left in place. Kept boxes describe the current points, so edits drop
 * the cache.
 */
#include "GR_BezierPath2d.h"

#include "GR_PathLimitError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void GR_BezierPath2d::Point::Round(double step)
{
    SetPoint(GetPoint().Round(step));
}

// The on-curve point at the middle belongs to both halves, so no segment is lost: 2 to 7 gives 2
// to 4 and 4 to 7. A single segment, 3 to 4, would give an empty left half and itself on the
// right, so recursion has to stop at IsSingle.
void GR_BezierPath2d::Interval::Halve(Interval& left, Interval& right) const
{
    unsigned int const mid = (static_cast<unsigned int>(first) + last) / 2;
    left = Interval(first, mid, from, GR_Constants::Closed);
    right = Interval(mid, last, GR_Constants::Closed, to);
}

// Cheap keys come first: point count, segment count, coordinates, then degrees. The layout itself
// is no key, so a uniform path and an explicit one with the same on-curve points are equivalent.
bool GR_BezierPath2d::BezierPath2dLessXY::operator()(GR_BezierPath2d const& a, GR_BezierPath2d const& b) const
{
    if (&a == &b)
        return false;
    if (a.m_points.size() != b.m_points.size())
        return a.m_points.size() < b.m_points.size();
    // As many points of one uniform degree make as many segments of it: the
    // registry compares most paths without counting.
    bool const sameLayout = a.m_uniformDegree != 0 && a.m_uniformDegree == b.m_uniformDegree;
    if (!sameLayout && a.GetNumSegments() != b.GetNumSegments())
        return a.GetNumSegments() < b.GetNumSegments();
    for (std::size_t i = 0; i < a.m_points.size(); ++i) {
        Point const& p = a.m_points[i];
        Point const& q = b.m_points[i];
        if (p.x != q.x)
            return p.x < q.x;
        if (p.y != q.y)
            return p.y < q.y;
    }
    if (sameLayout)
        return false;
    // Equal points and equal segment counts can still be cut differently: five points may be a
    // line and a cubic or two quadratics.
    for (unsigned int k = 0; k < a.GetNumSegments(); ++k) {
        unsigned int const da = a.GetDegree(k), db = b.GetDegree(k);
        if (da != db)
            return da < db;
    }
    return false;
}

GR_BezierPath2d::GR_BezierPath2d(GR_BezierPath2d const&) = default;
GR_BezierPath2d& GR_BezierPath2d::operator=(GR_BezierPath2d const&) = default;

// Leaves an explicit layout with no points. The vectors keep their capacity, so a path used again
// as an output need not allocate anew.
void GR_BezierPath2d::Clear()
{
    m_cache.Drop();
    m_points.clear();
    m_indices.clear();
    m_uniformDegree = 0;
}

void GR_BezierPath2d::Reserve(std::size_t points)
{
    m_points.reserve(points);
    m_indices.reserve(points);
}

void GR_BezierPath2d::Swap(GR_BezierPath2d& other) noexcept
{
    m_cache.Drop();
    other.m_cache.Drop();
    m_points.swap(other.m_points);
    m_indices.swap(other.m_indices);
    std::swap(m_uniformDegree, other.m_uniformDegree);
}

void GR_BezierPath2d::Assign(std::vector<Point> points, std::vector<std::uint16_t> onCurve)
{
    // Tested before anything is touched, so a refused list leaves the path as it was. The indexes
    // are taken as given, without a check that they ascend or lie in range.
    if (points.size() > MaxPoints)
        throw GR_PathLimitError();
    m_cache.Drop();
    m_points = std::move(points);
    m_indices = std::move(onCurve);
    m_uniformDegree = 0;
}

void GR_BezierPath2d::AssignUniform(std::vector<Point> points, unsigned int degree)
{
    Assign(std::move(points), {});
    // Has to follow Assign, which resets the degree to 0. The point count less one should be a
    // multiple of the degree, since the last point is taken to be on the curve: degree 2 with 5
    // points puts 0, 2 and 4 there.
    m_uniformDegree = degree;
}

unsigned int GR_BezierPath2d::GetNumSegments() const
{
    unsigned int const n = GetNumPointsOnCurve();
    // Without the test for 0 the unsigned subtraction would wrap to a huge segment count.
    return n == 0 ? 0 : n - 1;
}

bool GR_BezierPath2d::IsOnCurve(unsigned int i) const
{
    if (m_uniformDegree != 0)
        return i % m_uniformDegree == 0;
    // The on-curve indices ascend: a search, not a walk, keeps callers that
    // ask of every point of a long path from going quadratic.
    return std::binary_search(m_indices.begin(), m_indices.end(), i);
}

bool GR_BezierPath2d::IsFirstPointOnCurve() const
{
    if (m_uniformDegree != 0)
        return true;
    return !m_indices.empty() && m_indices.front() == 0;
}

bool GR_BezierPath2d::IsLastPointOnCurve() const
{
    // A uniform path answers true even with no points, so the append methods convert the layout
    // before they ask whether there is a point to join to.
    if (m_uniformDegree != 0)
        return true;
    return !m_indices.empty() && m_indices.back() + 1u == m_points.size();
}

bool GR_BezierPath2d::IsPolyline() const
{
    return m_points.size() == GetNumPointsOnCurve();
}

void GR_BezierPath2d::SetFromPoint(GR_Point2d const& p)
{
    // Moves the first on-curve point, which in an explicit layout need not be point 0.
    if (GetNumPointsOnCurve() != 0)
        SetPoint(GetOnCurveIndex(0), p);
}

void GR_BezierPath2d::SetToPoint(GR_Point2d const& p)
{
    if (GetNumPointsOnCurve() != 0)
        SetPoint(GetBackIndex(), p);
}

GR_Point2d GR_BezierPath2d::GetFromPoint(int segment) const
{
    return GetPoint(GetOnCurveIndex(segment));
}

GR_Point2d GR_BezierPath2d::GetToPoint(int segment) const
{
    return GetPoint(GetOnCurveIndex(segment + 1));
}

// Neighbouring on-curve indexes differ by the degree: indexes 0, 3, 4 describe a cubic followed by
// a line.
unsigned int GR_BezierPath2d::GetDegree(unsigned int segment) const
{
    return GetOnCurveIndex(segment + 1) - GetOnCurveIndex(segment);
}

void GR_BezierPath2d::GetBezier(int segment, GR_Bezier2d& b) const
{
    unsigned int const s = GetOnCurveIndex(segment);
    unsigned int const e = GetOnCurveIndex(segment + 1);
    // Segments above the curve's highest degree are outside the data model; keep
    // their first control points and the end point rather than overrun.
    unsigned int const degree = std::min(e - s, GR_Bezier2d::MaxDegree);
    b.SetDegree(degree);
    for (unsigned int i = 0; i < degree; ++i)
        b.SetPoint(i, GetPoint(s + i));
    b.SetPoint(degree, GetPoint(e));
}

// Just iv.first selects the curve, while iv.to is set on that curve's end, so this suits a run of
// one segment. The range set here makes results on the curve come out as path parameters.
void GR_BezierPath2d::GetBezier(Interval const& iv, GR_Bezier2d& b) const
{
    GetBezier(iv.first, b);
    b.SetFromBoundary(iv.from);
    b.SetToBoundary(iv.to);
    b.SetParameters(iv.first, iv.first + 1.0);
}

// Replaces one segment and makes or removes room when the degree changes. The end points are
// written too, so the neighbouring segments that share them move along.
void GR_BezierPath2d::SetBezier(unsigned int segment, GR_Bezier2d const& b)
{
    unsigned int const s = GetOnCurveIndex(segment);
    unsigned int const e = GetOnCurveIndex(segment + 1);
    int const delta = static_cast<int>(b.GetDegree()) - static_cast<int>(e - s);
    if (delta != 0) {
        if (delta > 0)
            CheckRoom(delta);
        // Segments of unequal degree need the explicit list, and ShiftIndices works on that list
        // alone. For a cubic at points 3 to 6 replaced by a line, delta is -2: index 6 and the
        // later ones drop by 2, points 4 and 5 go, and the loop below writes points 3 and 4.
        RecomputeIndices();
        ShiftIndices(segment + 1, delta);
        ShiftPoints(e, delta);
    }
    for (unsigned int i = 0; i <= b.GetDegree(); ++i)
        SetPoint(s + i, b.GetPoint(i));
}

// Compares the stored floats exactly, without a tolerance. A path with a single on-curve point
// counts as closed.
bool GR_BezierPath2d::IsClosed() const
{
    if (GetNumPointsOnCurve() == 0)
        return false;
    return m_points[GetOnCurveIndex(0)] == m_points[GetBackIndex()];
}

void GR_BezierPath2d::ClosePath()
{
    if (GetNumPointsOnCurve() == 0 || IsClosed())
        return;
    // The new end is a copy of the first on-curve point, so IsClosed holds afterwards. If the path
    // ends in off-curve points, they become control points of the closing segment.
    Append(GetFromPoint(), true);
}

// Writes the uniform layout out as an index list, so that an edit may then make the spacing
// uneven; an explicit path keeps its list. Degree 2 with 5 points gives 0, 2, 4.
void GR_BezierPath2d::RecomputeIndices()
{
    m_cache.Drop();
    if (m_uniformDegree == 0)
        return;
    // The count is derived from the uniform degree, so it is taken before that is reset.
    unsigned int const n = GetNumPointsOnCurve();
    m_indices.clear();
    m_indices.reserve(n);
    for (unsigned int k = 0; k < n; ++k)
        m_indices.push_back(static_cast<std::uint16_t>(k * m_uniformDegree));
    m_uniformDegree = 0;
}

void GR_BezierPath2d::ShiftIndices(int from, int delta)
{
    m_cache.Drop();
    if (delta == 0)
        return;
    for (std::size_t i = static_cast<std::size_t>(from); i < m_indices.size(); ++i)
        m_indices[i] = static_cast<std::uint16_t>(m_indices[i] + delta);
}

// With a negative delta the points just before at are removed; with a positive one default points
// are put in before it, to be overwritten by the caller. Indexes are left alone, so ShiftIndices
// has to go with it.
void GR_BezierPath2d::ShiftPoints(int at, int delta)
{
    m_cache.Drop();
    if (delta < 0)
        m_points.erase(m_points.begin() + (at + delta), m_points.begin() + at);
    else if (delta > 0)
        m_points.insert(m_points.begin() + at, static_cast<std::size_t>(delta), Point());
}

void GR_BezierPath2d::CheckRoom(std::size_t added) const
{
    // Exactly MaxPoints is allowed: the last index is then 65535, the largest a 16-bit index
    // holds.
    if (m_points.size() + added > MaxPoints)
        throw GR_PathLimitError();
}

void GR_BezierPath2d::Append(GR_Point2d const& p, bool onCurve)
{
    m_cache.Drop();
    CheckRoom(1);
    RecomputeIndices();
    // The index is the size before the point is added, so this comes before emplace_back.
    if (onCurve)
        m_indices.push_back(static_cast<std::uint16_t>(m_points.size()));
    m_points.emplace_back(p);
}

// If the path ends on the curve, that point serves as the start of b and b's own first point is
// dropped without comparing the two. Otherwise b's start is added as an on-curve point and ends a
// segment made of any trailing off-curve points.
void GR_BezierPath2d::Append(GR_Bezier2d const& b)
{
    m_cache.Drop();
    RecomputeIndices();
    // Asked after RecomputeIndices on purpose: an empty uniform path would claim a joint, and the
    // start of b would be lost.
    bool const joint = IsLastPointOnCurve();
    unsigned int const degree = b.GetDegree();
    CheckRoom(joint ? degree : degree + 1);
    if (!joint) {
        m_indices.push_back(static_cast<std::uint16_t>(m_points.size()));
        m_points.emplace_back(b.GetFromPoint());
    }
    for (unsigned int i = 1; i <= degree; ++i)
        m_points.emplace_back(b.GetPoint(i));
    // A curve of degree 0 has no end apart from its start, so a second index for the same point is
    // not added.
    if (degree > 0)
        m_indices.push_back(static_cast<std::uint16_t>(m_points.size() - 1));
}

void GR_BezierPath2d::AppendRange(GR_BezierPath2d const& other, unsigned int begin, unsigned int end,
                                  unsigned int kBegin, unsigned int kEnd, bool skipFirst)
{
    m_cache.Drop();
    unsigned int const skip = skipFirst ? 1 : 0;
    CheckRoom(end - begin - skip);
    RecomputeIndices();
    std::size_t const n = m_points.size();
    // Each index moves from its place in other to its place behind the n points here. With 4
    // points here and two cubics in other, begin 0 and a shared joint, indexes 3 and 6 become 4 +
    // 3 - 1 = 6 and 4 + 6 - 1 = 9, and points 1 to 6 are copied.
    for (unsigned int k = kBegin + skip; k <= kEnd; ++k)
        m_indices.push_back(static_cast<std::uint16_t>(n + other.GetOnCurveIndex(k) - begin - skip));
    m_points.insert(m_points.end(), other.m_points.begin() + begin + skip, other.m_points.begin() + end);
}

void GR_BezierPath2d::Append(GR_BezierPath2d const& other)
{
    m_cache.Drop();
    // Inserting a vector's own range into itself is not allowed, so appending a path to itself
    // goes through a copy. AppendTo, AppendFrom and AppendReverse do likewise.
    if (&other == this) {
        GR_BezierPath2d const copy(other);
        Append(copy);
        return;
    }
    RecomputeIndices();
    unsigned int const count = other.GetNumPointsOnCurve();
    bool const skip = IsLastPointOnCurve() && other.IsFirstPointOnCurve();
    // With no on-curve point, count - 1 would wrap. The points come in as bare control points, for
    // a later on-curve point to complete.
    if (count == 0) {
        CheckRoom(other.m_points.size());
        m_points.insert(m_points.end(), other.m_points.begin(), other.m_points.end());
        return;
    }
    AppendRange(other, 0, static_cast<unsigned int>(other.m_points.size()), 0, count - 1, skip);
}

// Takes other from its first point up to and including on-curve point k. With k = 0 and a shared
// joint nothing is added.
void GR_BezierPath2d::AppendTo(GR_BezierPath2d const& other, int k)
{
    if (&other == this) {
        GR_BezierPath2d const copy(other);
        AppendTo(copy, k);
        return;
    }
    RecomputeIndices();
    bool const skip = IsLastPointOnCurve() && other.IsFirstPointOnCurve();
    AppendRange(other, 0, other.GetOnCurveIndex(k) + 1, 0, k, skip);
}

void GR_BezierPath2d::AppendFrom(GR_BezierPath2d const& other, int k)
{
    if (&other == this) {
        GR_BezierPath2d const copy(other);
        AppendFrom(copy, k);
        return;
    }
    RecomputeIndices();
    // The range begins at an on-curve point of other, so only this path's end decides whether the
    // joint is shared.
    bool const skip = IsLastPointOnCurve();
    AppendRange(other, other.GetOnCurveIndex(k), static_cast<unsigned int>(other.m_points.size()), k,
                other.GetNumPointsOnCurve() - 1, skip);
}

// Appends other from back to front; with a shared joint other's last point is left out.
void GR_BezierPath2d::AppendReverse(GR_BezierPath2d const& other)
{
    m_cache.Drop();
    if (&other == this) {
        GR_BezierPath2d const copy(other);
        AppendReverse(copy);
        return;
    }
    RecomputeIndices();
    bool const skip = IsLastPointOnCurve() && other.IsLastPointOnCurve();
    std::size_t const m = other.m_points.size();
    unsigned int const s = skip ? 1 : 0;
    CheckRoom(m - s);
    std::size_t const n = m_points.size();
    unsigned int const count = other.GetNumPointsOnCurve();
    for (unsigned int k = count; k-- > 0;) {
        if (skip && k == count - 1)
            continue;
        unsigned int const j = other.GetOnCurveIndex(k);
        // Point j of other lands at n + (m - 1 - s) - j. With 4 points here, a cubic in other and
        // a shared joint, its index 0 becomes 4 + 3 - 1 - 0 = 6. Walking k downwards keeps the
        // list ascending, which IsOnCurve's search needs.
        m_indices.push_back(static_cast<std::uint16_t>(m - j + n - s - 1));
    }
    for (std::size_t i = m - s; i-- > 0;)
        m_points.push_back(other.m_points[i]);
}

// Removes points first up to but not including last and renumbers the on-curve points that remain,
// so neighbouring segments merge. Two cubics with indexes 0, 3, 6 and Erase(2, 5) keep points 0,
// 1, 5, 6 and indexes 0, 3: one cubic.
void GR_BezierPath2d::Erase(unsigned int first, unsigned int last)
{
    m_cache.Drop();
    std::vector<Point> points;
    std::vector<std::uint16_t> indices;
    unsigned int const onCurveCount = GetNumPointsOnCurve();
    unsigned int k = 0;
    for (unsigned int i = 0; i < m_points.size(); ++i) {
        bool const onCurve = k < onCurveCount && GetOnCurveIndex(k) == i;
        // Moves on for a removed on-curve point too; otherwise k would stick there and later
        // on-curve points would go unnoticed.
        if (onCurve)
            ++k;
        if (i >= first && i < last)
            continue;
        if (onCurve)
            indices.push_back(static_cast<std::uint16_t>(points.size()));
        points.push_back(m_points[i]);
    }
    m_points.swap(points);
    m_indices.swap(indices);
    m_uniformDegree = 0;
}

GR_BezierPath2d& GR_BezierPath2d::operator*=(GR_Matrix2x3 const& m)
{
    m_cache.Drop();
    // Only the points change: a Bezier curve follows its control points under an affine map, so
    // degrees and indexes stay valid.
    for (Point& p : m_points)
        p.SetPoint(m.Transform(p.GetPoint()));
    return *this;
}

namespace {
// Paths of one straight segment make their boxes when asked.
constexpr std::size_t kUncachedBoxPoints = 2;
// std::floor without the library call, for every double: beyond 2^52 every
// double is whole already, and a zero keeps its sign.
double Floor(double v)
{
    // Written as a negation so that a NaN is returned here as well. What passes on is small enough
    // for the conversion to a 64-bit integer.
    if (!(std::abs(v) < 4503599627370496.0))
        return v;
    double const t = static_cast<double>(static_cast<std::int64_t>(v));
    // The conversion cuts towards zero, which is one too high for negative fractions: -2.5 gives
    // -2 and then -3.
    return t > v ? t - 1.0 : std::copysign(t, v);
}

// GR_Point2d::Round on one coordinate; scale is 1 / step when that is
// exact, so that the division is a product.
float RoundCoordinate(float value, double step, double scale)
{
    // A scale of 0 means that the step has no exact inverse. Halves go upwards for both signs:
    // with step 0.25, 0.375 scales to 1.5 and gives 0.5, while -0.375 scales to -1.5 and gives
    // -0.25.
    double const scaled = scale != 0.0 ? value * scale : value / step;
    return static_cast<float>(Floor(scaled + 0.5) * step);
}
} // namespace

void GR_BezierPath2d::Round(double step)
{
    m_cache.Drop();
    // Every stroke entering a drawing comes here: the rounding is spelled
    // out so that the loop makes no calls. Dividing by a power of two scales
    // exactly, as does multiplying by its inverse.
    int exponent = 0;
    // frexp returns exactly 0.5 for a positive power of two, 0.125 being 0.5 times 2^-2. The
    // exponent limits keep the inverse finite and free of lost digits.
    bool const powerOfTwo = std::frexp(step, &exponent) == 0.5 && exponent > -800 && exponent < 800;
    double const scale = powerOfTwo ? 1.0 / step : 0.0;
    static_assert(sizeof(Point) == 2 * sizeof(float));
    // Treats the points as one flat run of coordinates, which the assertion on the size of Point
    // backs: no padding, x and y alternating.
    auto* values = reinterpret_cast<float*>(m_points.data());
    std::size_t const count = 2 * m_points.size();
    std::size_t done = 0;
#if defined(__SSE2__)
    // Paths read from a file are on the grid already, and a coordinate on
    // the grid rounds to itself (a negative zero to a positive one). On a
    // grid of 1 or finer the product by the scale is exact in single
    // precision, so four coordinates are checked at once: their products
    // are whole (truncation gives them back) or they go the long way.
    if (scale >= 1.0 && scale <= 1.0e18) {
        __m128 const factor = _mm_set1_ps(static_cast<float>(scale));
        __m128 const zero = _mm_setzero_ps();
        for (; done + 4 <= count; done += 4) {
            __m128 const v = _mm_loadu_ps(values + done);
            __m128 const scaled = _mm_mul_ps(v, factor);
            // With step 0.25 the coordinate 1.5 becomes 6 and comes back as 6; 1.3 becomes 5.2,
            // comes back as 5 and fails. A product too big for 32 bits converts to -2^31 and so
            // fails as well, and a NaN never compares equal. One failure sends all four
            // coordinates through RoundCoordinate.
            __m128 const whole = _mm_cvtepi32_ps(_mm_cvttps_epi32(scaled));
            if (_mm_movemask_ps(_mm_cmpeq_ps(whole, scaled)) == 0xF) {
                _mm_storeu_ps(values + done, _mm_add_ps(v, zero));
                continue;
            }
            for (std::size_t k = done; k < done + 4; ++k)
                values[k] = RoundCoordinate(values[k], step, scale);
        }
    }
#endif
    // Takes the two coordinates the blocks of four may leave over, or all of them when the fast
    // pass did not run.
    for (; done < count; ++done)
        values[done] = RoundCoordinate(values[done], step, scale);
}

void GR_BezierPath2d::Reverse()
{
    m_cache.Drop();
    std::reverse(m_points.begin(), m_points.end());
    // Each index is mirrored, and turning the list round first keeps it ascending: 0, 3, 4 of five
    // points becomes 4, 3, 0 and then 0, 1, 4. A uniform path has no list and needs none, as its
    // layout reads the same from both ends.
    std::reverse(m_indices.begin(), m_indices.end());
    unsigned int const last = static_cast<unsigned int>(m_points.size()) - 1;
    for (std::uint16_t& j : m_indices)
        j = static_cast<std::uint16_t>(last - j);
}

void GR_BezierPath2d::GetReverse(GR_BezierPath2d& out) const
{
    out = *this;
    out.Reverse();
}

void GR_BezierPath2d::Straighten()
{
    // A line has nothing to straighten, and most stroke paths are polylines:
    // degrees are read straight from the layout.
    if (m_uniformDegree != 0 && m_uniformDegree < 2)
        return;
    unsigned int const segments = GetNumSegments();
    for (unsigned int k = 0; k < segments; ++k) {
        // The layout is looked at afresh for each segment, because SetBezier below may have turned
        // a uniform path into an explicit one. The number of segments stays the same, as each is
        // replaced in place.
        if (m_uniformDegree == 0 && static_cast<unsigned int>(m_indices[k + 1]) - m_indices[k] < 2u)
            continue;
        GR_Bezier2d b = GetSegmentCurve(k);
        if (b.Straighten())
            SetBezier(k, b);
    }
}

// Spans all points, control points included, so it contains the curve but may be larger than it.
GR_Box2d GR_BezierPath2d::GetBox() const
{
    GR_Box2d box;
    if (m_points.empty())
        return box;
    // The box of a single line costs less to make again than to keep: a
    // merge makes hundreds of thousands of such pieces.
    bool const small = m_points.size() <= kUncachedBoxPoints;
    if (GR_Box2d const* kept = small ? nullptr : m_cache.GetBox())
        return *kept;
    // Every inside test takes this box: one tight pass in floats, with the
    // comparisons of GR_Box2d::AddClosed (a later equal value, a zero's sign
    // included, replaces an earlier one), so the box is the same.
    float minX = m_points[0].x, minY = m_points[0].y;
    float maxX = minX, maxY = minY;
    for (Point const& p : m_points) {
        minX = minX >= p.x ? p.x : minX;
        minY = minY >= p.y ? p.y : minY;
        maxX = p.x >= maxX ? p.x : maxX;
        maxY = p.y >= maxY ? p.y : maxY;
    }
    box.SetPoints(GR_Point2d(minX, minY), GR_Point2d(maxX, maxY));
    return small ? box : m_cache.KeepBox(box);
}

// Spans the on-curve points alone, and the curve may leave it: the quadratic (0,0), (1,2), (2,0)
// has an inner box of height 0, rises to 1 and has a GetBox of height 2.
GR_Box2d GR_BezierPath2d::GetInnerBox() const
{
    bool const small = m_points.size() <= kUncachedBoxPoints;
    if (GR_Box2d const* kept = small ? nullptr : m_cache.GetInnerBox())
        return *kept;
    GR_Box2d box;
    unsigned int const count = GetNumPointsOnCurve();
    for (unsigned int k = 0; k < count; ++k)
        box.AddClosed(GetPoint(GetOnCurveIndex(k)));
    if (box.IsEmpty() || small)
        return box;
    return m_cache.KeepInnerBox(box);
}

void GR_BezierPath2d::GetBox(int segment, GR_Box2d& box) const
{
    box = GR_Box2d();
    unsigned int const e = GetOnCurveIndex(segment + 1);
    for (unsigned int i = GetOnCurveIndex(segment); i <= e; ++i)
        box.AddClosed(GetPoint(i));
}

GR_Box2d GR_BezierPath2d::GetBox(Interval const& iv) const
{
    GR_Box2d box;
    if (iv.first >= iv.last)
        return box;
    unsigned int const s = GetOnCurveIndex(iv.first);
    unsigned int const e = GetOnCurveIndex(iv.last);
    // Just the two outer ends take the interval's boundaries; on-curve points inside the run count
    // as closed. A run without segments has returned an empty box above.
    box.Add(GetPoint(s), iv.from);
    for (unsigned int i = s + 1; i < e; ++i)
        box.AddClosed(GetPoint(i));
    box.Add(GetPoint(e), iv.to);
    return box;
}

// Sums the chords between neighbouring points, control points included, so it is never less than
// the length of the curves. The closing chord of an open path is not added.
double GR_BezierPath2d::GetPolygonLength() const
{
    double length = 0.0;
    for (std::size_t i = 1; i < m_points.size(); ++i)
        length += m_points[i - 1].GetPoint().GetDistance(m_points[i].GetPoint());
    return length;
}

double GR_BezierPath2d::GetPolygonArea() const
{
    if (m_points.size() < 3)
        return 0.0;
    GR_Point2d const p0 = GetPoint(0);
    double sum = 0.0;
    // Adds up a fan of triangles from the first point, which closes the polygon by itself. The sum
    // is signed: reversing the points flips it. A unit square gives two crosses of size 1 and so
    // an area of size 1.
    for (std::size_t i = 1; i + 1 < m_points.size(); ++i)
        sum += (m_points[i].GetPoint() - p0).Cross(m_points[i + 1].GetPoint() - p0);
    return sum / 2.0;
}

GR_Vector2d GR_BezierPath2d::GetFromTangent() const
{
    // A polyline's tangent is its first chord that is not a point.
    if (m_uniformDegree == 1) {
        for (std::size_t i = 1; i < m_points.size(); ++i) {
            GR_Vector2d const t = m_points[i].GetPoint() - m_points[i - 1].GetPoint();
            if (!t.IsZero())
                return t;
        }
        return {};
    }
    unsigned int const segments = GetNumSegments();
    for (unsigned int k = 0; k < segments; ++k) {
        // A line is never narrowed: its tangent is its chord.
        unsigned int const from = GetOnCurveIndex(k), to = GetOnCurveIndex(k + 1);
        GR_Vector2d const t =
            to - from == 1 ? GetPoint(to) - GetPoint(from) : GetSegmentCurve(k).GetFromTangent();
        if (!t.IsZero())
            return t;
    }
    return {};
}

// Mirrors GetFromTangent from the end backwards, skipping pieces without extent. The vector still
// points along the path, not back into it, and is zero when no piece has a direction.
GR_Vector2d GR_BezierPath2d::GetToTangent() const
{
    if (m_uniformDegree == 1) {
        for (std::size_t i = m_points.size(); i-- > 1;) {
            GR_Vector2d const t = m_points[i].GetPoint() - m_points[i - 1].GetPoint();
            if (!t.IsZero())
                return t;
        }
        return {};
    }
    for (unsigned int k = GetNumSegments(); k-- > 0;) {
        unsigned int const from = GetOnCurveIndex(k), to = GetOnCurveIndex(k + 1);
        GR_Vector2d const t =
            to - from == 1 ? GetPoint(to) - GetPoint(from) : GetSegmentCurve(k).GetToTangent();
        if (!t.IsZero())
            return t;
    }
    return {};
}

// Undoes RecomputeIndices where the on-curve points are evenly spaced from the first point to the
// last: indexes 0, 3, 6 of seven points become degree 3. Returns the uniform degree, or 0 when the
// list has to stay.
unsigned int GR_BezierPath2d::OptimizeMemory()
{
    m_cache.Drop();
    if (m_uniformDegree != 0)
        return m_uniformDegree;
    if (m_indices.size() < 2 || !IsFirstPointOnCurve() || !IsLastPointOnCurve())
        return 0;
    unsigned int const d = m_indices[1] - m_indices[0];
    if (d == 0)
        return 0;
    for (std::size_t i = 1; i < m_indices.size(); ++i)
        if (static_cast<unsigned int>(m_indices[i] - m_indices[i - 1]) != d)
            return 0;
    m_uniformDegree = d;
    // Swapping with an empty temporary releases the storage, which clear() would keep.
    std::vector<std::uint16_t>().swap(m_indices);
    return m_uniformDegree;
}

// Compares what the layouts mean rather than how they are stored: a uniform path equals an
// explicit one with the same points and the same on-curve indexes.
bool GR_BezierPath2d::operator==(GR_BezierPath2d const& other) const
{
    if (this == &other)
        return true;
    if (m_points != other.m_points)
        return false;
    if (m_uniformDegree != 0 && other.m_uniformDegree != 0 && m_uniformDegree != other.m_uniformDegree)
        return false;
    unsigned int const count = GetNumPointsOnCurve();
    if (count != other.GetNumPointsOnCurve())
        return false;
    for (unsigned int k = 0; k < count; ++k)
        if (GetOnCurveIndex(k) != other.GetOnCurveIndex(k))
            return false;
    return true;
}

double GR_BezierPath2d::ClampParameter(double t) const
{
    double const segments = GetNumSegments();
    // The negated test sends a NaN to the start as well.
    if (!(t > 0.0))
        return 0.0;
    return t > segments ? segments : t;
}

GR_Point2d GR_BezierPath2d::Evaluate(double t) const
{
    unsigned int segment;
    double local;
    if (GetNumPointsOnCurve() == 0)
        return {};
    // At an on-curve point the stored point is returned without evaluation. This also covers the
    // end of the path, where segment equals the number of segments and no such curve exists.
    if (!Locate(t, segment, local))
        return GetPoint(GetOnCurveIndex(segment));
    return GetSegmentCurve(segment).Evaluate(local);
}

GR_Point2d GR_BezierPath2d::EvaluateAndRound(double t) const
{
    return Evaluate(t).Round(GR_GridStep);
}

void GR_BezierPath2d::EvaluateAndRound(double t, GR_Segment2d::PointInfo& info) const
{
    info = GR_Segment2d::PointInfo();
    unsigned int segment;
    double local;
    if (GetNumPointsOnCurve() != 0) {
        if (Locate(t, segment, local)) {
            GetSegmentCurve(segment).EvaluateAndRound(local, info);
        } else {
            info.point = GetPoint(GetOnCurveIndex(segment)).Round(GR_GridStep);
            // At an on-curve point the two directions come from different segments: backward from
            // the one before, turned round, and forward from the one after. The start of the path
            // thus has no backward direction and the end no forward one.
            if (segment >= 1)
                info.backward = -GetSegmentCurve(segment - 1).GetToTangent();
            if (segment < GetNumSegments())
                info.forward = GetSegmentCurve(segment).GetFromTangent();
        }
    }
    // Set last, so that the caller's path parameter replaces any local one from the segment; it is
    // the value as passed in, not clamped.
    info.ratio = t;
}

void GR_BezierPath2d::Split(double t, GR_BezierPath2d& left, GR_BezierPath2d& right) const
{
    left.Clear();
    right.Clear();
    if (GetNumPointsOnCurve() == 0)
        return;
    unsigned int segment;
    double local;
    // A cut at an on-curve point copies whole segments, and both parts receive that point.
    if (!Locate(t, segment, local)) {
        left.AppendTo(*this, segment);
        right.AppendFrom(*this, segment);
        return;
    }
    GR_Bezier2d l, r;
    GetSegmentCurve(segment).Split(local, l, r);
    // Each append shares its joint with the one before, so the order matters. For t = 2.25 in four
    // segments, left gets segments 0 and 1 and the first quarter of segment 2; right gets the
    // remainder of segment 2 and then segment 3.
    left.AppendTo(*this, segment);
    left.Append(l);
    right.Append(r);
    right.AppendFrom(*this, segment + 1);
}

void GR_BezierPath2d::SplitAndRound(double t, GR_BezierPath2d& left, GR_BezierPath2d& right) const
{
    Split(t, left, right);
    // The points are rounded directly below, past SetPoint and its drop of the cache.
    left.m_cache.Drop();
    right.m_cache.Drop();
    if (!left.m_points.empty())
        left.m_points.back().Round(GR_GridStep);
    if (!right.m_points.empty())
        right.m_points.front().Round(GR_GridStep);
}

void GR_BezierPath2d::RemoveBefore(unsigned int k)
{
    m_cache.Drop();
    RecomputeIndices();
    // Read before the points go, because the remaining indexes are lowered by it: keeping from k =
    // 1 turns 0, 3, 6 into 0, 3. Off-curve points ahead of point k go too.
    unsigned int const first = m_indices[k];
    m_points.erase(m_points.begin(), m_points.begin() + first);
    m_indices.erase(m_indices.begin(), m_indices.begin() + k);
    for (std::uint16_t& j : m_indices)
        j = static_cast<std::uint16_t>(j - first);
}

void GR_BezierPath2d::RemoveAfter(unsigned int k)
{
    m_cache.Drop();
    RecomputeIndices();
    m_points.erase(m_points.begin() + m_indices[k] + 1, m_points.end());
    m_indices.erase(m_indices.begin() + k + 1, m_indices.end());
}

// At the end of the path segment equals the number of segments, so a caller may ask for the curve
// only after a true result: 2.25 gives segment 2 and local 0.25, while 4 in four segments gives 4,
// 0 and false.
bool GR_BezierPath2d::Locate(double t, unsigned int& segment, double& local) const
{
    t = ClampParameter(t);
    double const k = std::floor(t);
    segment = static_cast<unsigned int>(k);
    local = t - k;
    return t != k;
}

GR_Bezier2d GR_BezierPath2d::GetSegmentCurve(unsigned int segment) const
{
    GR_Bezier2d b(3, GR_Constants::Closed, GR_Constants::Closed);
    GetBezier(segment, b);
    return b;
}

void GR_BezierPath2d::TruncateTo(double t)
{
    unsigned int segment;
    double local;
    if (GetNumPointsOnCurve() == 0)
        return;
    if (!Locate(t, segment, local))
        return RemoveBefore(segment);
    // Copied before RemoveBefore, which renumbers the segments: the cut one is segment 0
    // afterwards.
    GR_Bezier2d b = GetSegmentCurve(segment);
    b.TruncateTo(local);
    RemoveBefore(segment);
    SetBezier(0, b);
}

void GR_BezierPath2d::TruncateFrom(double t)
{
    unsigned int segment;
    double local;
    if (GetNumPointsOnCurve() == 0)
        return;
    if (!Locate(t, segment, local))
        return RemoveAfter(segment);
    GR_Bezier2d b = GetSegmentCurve(segment);
    b.TruncateFrom(local);
    // Leaves the start of the cut segment as the last on-curve point, so Append adds only the
    // other points of b.
    RemoveAfter(segment);
    Append(b);
}

void GR_BezierPath2d::Truncate(double a, double b)
{
    if (GetNumPointsOnCurve() == 0)
        return;
    double const lo = ClampParameter(std::min(a, b));
    double const hi = ClampParameter(std::max(a, b));
    double const floorLo = std::floor(lo);
    // The end is cut first because cutting the front renumbers the parameters. That does not work
    // for two cuts inside one segment: after cutting at 2.75 the old 2.25 would lie at 2 + 0.25 /
    // 0.75, about 2.33. Such a piece is cut in one go below.
    if (floorLo != std::floor(hi) || lo == floorLo) {
        TruncateFrom(hi);
        TruncateTo(lo);
        return;
    }
    GR_Bezier2d piece = GetSegmentCurve(static_cast<int>(floorLo));
    piece.Truncate(lo - floorLo, hi - floorLo);
    Clear();
    Append(piece);
}

// out has to be another path, since it is cleared before this one is read.
void GR_BezierPath2d::GetTruncated(double a, double b, GR_BezierPath2d& out) const
{
    out.Clear();
    if (GetNumPointsOnCurve() == 0)
        return;
    double const lo = ClampParameter(std::min(a, b));
    double const hi = ClampParameter(std::max(a, b));
    // Parameters less a whole number keep their fractions exactly.
    auto const k0 = static_cast<unsigned int>(std::floor(lo));
    auto const k1 = static_cast<unsigned int>(std::ceil(hi));
    // For 5.25 to 7.5 this copies segments 5 to 7, and the truncation then runs from 0.25 to 2.5
    // in the copy.
    out.AppendRange(*this, GetOnCurveIndex(k0), GetOnCurveIndex(k1) + 1, k0, k1, false);
    out.Truncate(lo - k0, hi - k0);
}

void GR_BezierPath2d::TruncateToAndRound(double t)
{
    m_cache.Drop();
    TruncateTo(t);
    if (!m_points.empty())
        m_points.front().Round(GR_GridStep);
}

void GR_BezierPath2d::TruncateFromAndRound(double t)
{
    m_cache.Drop();
    TruncateFrom(t);
    if (!m_points.empty())
        m_points.back().Round(GR_GridStep);
}

void GR_BezierPath2d::TruncateAndRound(double a, double b)
{
    m_cache.Drop();
    Truncate(a, b);
    if (!m_points.empty()) {
        m_points.back().Round(GR_GridStep);
        m_points.front().Round(GR_GridStep);
    }
}

bool GR_BezierPath2d::InsertPoint(double t)
{
    // Refuses the two ends, existing on-curve points and a NaN, so an accepted t lies strictly
    // inside a segment.
    if (GetNumSegments() == 0 || !(t > 0.0) || !(t < GetNumSegments()) || t == std::floor(t))
        return false;
    // Splitting a segment of degree d turns d + 1 points into 2d + 1, hence room for d more. Asked
    // first, so that a refusal leaves the path unchanged.
    CheckRoom(GetDegree(static_cast<unsigned int>(std::floor(t))));
    GR_BezierPath2d left, right;
    SplitAndRound(t, left, right);
    left.Append(right);
    *this = std::move(left);
    return true;
}

// The values may come in any order. They are rewritten on the way, so that ts ends up holding
// parameters of the path with the new points.
bool GR_BezierPath2d::InsertPoints(std::vector<double>& ts)
{
    // Refuse the whole batch up front rather than stop half way.
    std::size_t added = 0;
    for (double t : ts)
        if (t > 0.0 && t < GetNumSegments() && t != std::floor(t))
            added += GetDegree(static_cast<unsigned int>(std::floor(t)));
    CheckRoom(added);

    bool inserted = false;
    for (std::size_t i = 0; i < ts.size(); ++i) {
        // A copy, because the loop below rewrites ts[i] along with the others.
        double const t = ts[i];
        if (!InsertPoint(t))
            continue;
        inserted = true;
        double const k = std::floor(t);
        for (double& other : ts) {
            double const otherK = std::floor(other);
            if (otherK == k)
                other = other < t ? k + (other - k) / (t - k) : (k + 1.0) + (other - t) / ((k + 1.0) - t);
            else if (otherK > k)
                other += 1.0;
        }
    }
    return inserted;
}
