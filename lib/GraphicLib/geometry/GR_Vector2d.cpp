/*
 * Computes lengths, angles, rotations, projections and angular order for a pair of doubles. The
 * in-place operations assign the result of their const counterparts, and divisions by a length are
 * guarded by exact comparison with zero. The two angular predicates use only the signs of
 * coordinates, cross products and dot products, so they need no trigonometry and no normalised
 * input.
 */
#include "GR_Vector2d.h"

#include "GR_Point2d.h"
#include "UT_Point.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

double GR_Vector2d::GetLength() const
{
    return std::sqrt(x * x + y * y);
}

// Scales both coordinates by one factor: (3, 4) set to length 10 is multiplied by 2 and becomes
// (6, 8). A negative length also reverses the direction.
void GR_Vector2d::SetLength(double length)
{
    double const current = GetLength();
    if (current == 0.0)
        return;
    double const f = length / current;
    x *= f;
    y *= f;
}

double GR_Vector2d::GetRadian() const
{
    if (IsZero())
        return 0.0;
    // atan2 gives -pi for a negative zero y; the range is (-pi, pi].
    if (y == 0.0 && x < 0.0)
        return std::numbers::pi;
    return std::atan2(y, x);
}

void GR_Vector2d::SetRadian(double angle)
{
    // Read before x and y are overwritten. A zero vector has no length to keep and stays zero.
    double const length = GetLength();
    x = std::cos(angle) * length;
    y = std::sin(angle) * length;
}

GR_Vector2d GR_Vector2d::GetRotatedVector(double angle) const
{
    double const c = std::cos(angle);
    double const s = std::sin(angle);
    return {c * x - s * y, s * x + c * y};
}

GR_Vector2d& GR_Vector2d::Rotate(double angle)
{
    *this = GetRotatedVector(angle);
    return *this;
}

GR_Vector2d GR_Vector2d::GetNormalizedVector() const
{
    double const length = GetLength();
    if (length == 0.0)
        return {};
    return {x / length, y / length};
}

GR_Vector2d& GR_Vector2d::Normalize()
{
    *this = GetNormalizedVector();
    return *this;
}

// The multiple of w that the projection reaches: (3, 4) on (2, 0) gives 6 / 4 = 1.5, and the
// projected vector is (3, 0).
double GR_Vector2d::GetProjectedRatio(GR_Vector2d const& w) const
{
    double const ww = w.Dot(w);
    return ww == 0.0 ? 0.0 : Dot(w) / ww;
}

GR_Vector2d GR_Vector2d::GetProjectedVector(GR_Vector2d const& w) const
{
    double const ww = w.Dot(w);
    if (ww == 0.0)
        return {};
    return w * (Dot(w) / ww);
}

GR_Vector2d& GR_Vector2d::Project(GR_Vector2d const& w)
{
    *this = GetProjectedVector(w);
    return *this;
}

double GR_Vector2d::GetSin(GR_Vector2d const& w) const
{
    // The product of the squared lengths needs one square root instead of two, and is zero when
    // either vector is.
    double const p = Dot(*this) * w.Dot(w);
    return p == 0.0 ? 0.0 : Cross(w) / std::sqrt(p);
}

double GR_Vector2d::GetCos(GR_Vector2d const& w) const
{
    double const p = Dot(*this) * w.Dot(w);
    return p == 0.0 ? 0.0 : Dot(w) / std::sqrt(p);
}

bool GR_Vector2d::IsAligned(GR_Vector2d const& w) const
{
    return Cross(w) == 0.0 && Dot(w) >= 0.0;
}

bool GR_Vector2d::IsAntiAligned(GR_Vector2d const& w) const
{
    return Cross(w) == 0.0 && Dot(w) <= 0.0;
}

GR_Point2d GR_Vector2d::GetPoint() const
{
    return {x, y};
}

bool GR_Vector2d::VectorLessSignedAngle::operator()(GR_Vector2d const& a, GR_Vector2d const& b) const
{
    if (a.y < 0.0) {
        if (b.y >= 0.0)
            return true;
        // Both lie in the same open half-plane, less than half a turn apart, so the sign of the
        // cross product settles the order. Parallel vectors of different lengths are equivalent.
        return b.y < 0.0 && a.Cross(b) > 0.0;
    }
    // When b lies on the x axis, the cross product is positive only for negative b.x, which places
    // that half-axis last.
    if (a.y > 0.0)
        return b.y >= 0.0 && a.Cross(b) > 0.0;
    if (a.y == 0.0) {
        if (b.y < 0.0)
            return false;
        if (b.y > 0.0)
            return a.x > 0.0;
        if (b.y == 0.0)
            return a.x > 0.0 && b.x < 0.0;
    }
    return false; // NaN
}

bool GR_Vector2d::VectorInBetweenAngle(GR_Vector2d const& u, GR_Vector2d const& v, GR_Vector2d const& w)
{
    if (v.IsZero())
        return false;
    // A zero bound sets no limit, so every non-zero v passes.
    if (u.IsZero() || w.IsZero())
        return true;
    // The signs of s and t tell whether v and w lie in the first or second half-turn from u. In
    // different halves the answer is immediate; in the same half v must come before w. For u (1,
    // 0), v (0, 1), w (-1, -1), s is 1 and t is -1, so v is inside.
    double const s = u.Cross(v);
    double const t = u.Cross(w);
    if (s < 0.0)
        return t >= 0.0 ? false : v.Cross(w) > 0.0;
    if (s > 0.0)
        return t < 0.0 ? true : v.Cross(w) > 0.0;
    if (t < 0.0)
        return true;
    if (t > 0.0)
        return v.Cross(w) > 0.0;
    // All three are on one line here. With w along u the range is empty, not a full turn; with w
    // opposite, only a v along u is inside.
    if (w.Dot(u) > 0.0)
        return false;
    return v.Dot(u) > 0.0;
}

// Truncation to 32 bits is undefined outside the range: clamp, and map NaN to 0.
static std::int32_t ToDeviceCoordinate(double v)
{
    // Halves round upwards on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
    double const r = std::floor(v + 0.5);
    if (std::isnan(r))
        return 0;
    double const lo = std::numeric_limits<std::int32_t>::min();
    double const hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r < lo ? lo : (r > hi ? hi : r));
}

void GR_Vector2d::RoundToUTPoint(UT_Point& out) const
{
    out.x = ToDeviceCoordinate(x);
    out.y = ToDeviceCoordinate(y);
}
