/*
 * Grows, measures and clips a box whose sides are each open or closed. Points enter through
 * AddClosed or AddOpen, which both let StartAt turn an empty box into a single point before any
 * comparison with the corners. Growing keeps each boundary flag in step with the coordinate it
 * describes, while the measuring methods read only the corners.
 */
#include "GR_Box2d.h"

#include "UT_Rect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

bool GR_Box2d::StartAt(GR_Point2d const& p, GR_Constants::Boundary b)
{
    if (!m_empty)
        return false;
    m_empty = false;
    m_min = m_max = p;
    std::fill(std::begin(m_boundary), std::end(m_boundary), b);
    return true;
}

void GR_Box2d::AddClosed(GR_Point2d const& p)
{
    if (StartAt(p, GR_Constants::Closed))
        return;
    // With >= a closed point lying exactly on a side closes it: a box open at min x 2 that gets a
    // point at x 2 keeps the 2 and becomes closed there. Both ends are tested for each axis
    // because a box of zero width has the point on both sides at once.
    if (m_min.x >= p.x) {
        m_min.x = p.x;
        m_boundary[MinX] = GR_Constants::Closed;
    }
    if (m_min.y >= p.y) {
        m_min.y = p.y;
        m_boundary[MinY] = GR_Constants::Closed;
    }
    if (p.x >= m_max.x) {
        m_max.x = p.x;
        m_boundary[MaxX] = GR_Constants::Closed;
    }
    if (p.y >= m_max.y) {
        m_max.y = p.y;
        m_boundary[MaxY] = GR_Constants::Closed;
    }
}

void GR_Box2d::AddOpen(GR_Point2d const& p)
{
    if (StartAt(p, GR_Constants::Open))
        return;
    // Strict comparison, so an open point on an existing side leaves its flag alone: a side closed
    // at 2 stays closed when an open point at 2 arrives. As min does not exceed max, a point can
    // lie beyond only one of the two, which permits the else.
    if (m_min.x > p.x) {
        m_min.x = p.x;
        m_boundary[MinX] = GR_Constants::Open;
    } else if (p.x > m_max.x) {
        m_max.x = p.x;
        m_boundary[MaxX] = GR_Constants::Open;
    }
    if (m_min.y > p.y) {
        m_min.y = p.y;
        m_boundary[MinY] = GR_Constants::Open;
    } else if (p.y > m_max.y) {
        m_max.y = p.y;
        m_boundary[MaxY] = GR_Constants::Open;
    }
}

void GR_Box2d::Add(GR_Point2d const& p, GR_Constants::Boundary b)
{
    if (b == GR_Constants::Closed)
        AddClosed(p);
    else
        AddOpen(p);
}

void GR_Box2d::Add(GR_Box2d const& other)
{
    if (other.m_empty)
        return;
    // The corners of an empty box are no real extent, so merging side by side would mix them into
    // the result; other is copied whole, flags included.
    if (m_empty) {
        *this = other;
        return;
    }
    // A side of other replaces ours when it lies beyond, or on it and closed.
    auto takeMin = [&](double& mine, double theirs, Side side) {
        if (theirs < mine || (theirs == mine && other.Closed(side))) {
            mine = theirs;
            m_boundary[side] = other.m_boundary[side];
        }
    };
    auto takeMax = [&](double& mine, double theirs, Side side) {
        if (theirs > mine || (theirs == mine && other.Closed(side))) {
            mine = theirs;
            m_boundary[side] = other.m_boundary[side];
        }
    };
    takeMin(m_min.x, other.m_min.x, MinX);
    takeMin(m_min.y, other.m_min.y, MinY);
    takeMax(m_max.x, other.m_max.x, MaxX);
    takeMax(m_max.y, other.m_max.y, MaxY);
}

void GR_Box2d::SetPoints(GR_Point2d const& min, GR_Point2d const& max)
{
    m_empty = false;
    m_min = min;
    m_max = max;
}

void GR_Box2d::Enlarge(double margin)
{
    // Written as a negation so that a NaN margin is refused together with zero and negative ones;
    // the box therefore never shrinks here.
    if (m_empty || !(margin > 0.0))
        return;
    m_min.x -= margin;
    m_min.y -= margin;
    m_max.x += margin;
    m_max.y += margin;
}

double GR_Box2d::GetWidth() const
{
    return m_empty ? 0.0 : m_max.x - m_min.x;
}

double GR_Box2d::GetHeight() const
{
    return m_empty ? 0.0 : m_max.y - m_min.y;
}

double GR_Box2d::GetPerimeter() const
{
    return m_empty ? 0.0 : 2.0 * (GetWidth() + GetHeight());
}

double GR_Box2d::GetArea() const
{
    return m_empty ? 0.0 : GetWidth() * GetHeight();
}

GR_Point2d GR_Box2d::GetCenter() const
{
    return {(m_min.x + m_max.x) / 2.0, (m_min.y + m_max.y) / 2.0};
}

double GR_Box2d::GetDistanceSq(GR_Point2d const& p) const
{
    if (m_empty)
        return 0.0;
    // The gap to the nearer side on this axis, 0 when the coordinate lies between the sides.
    double const dx = p.x < m_min.x ? m_min.x - p.x : (p.x > m_max.x ? p.x - m_max.x : 0.0);
    double const dy = p.y < m_min.y ? m_min.y - p.y : (p.y > m_max.y ? p.y - m_max.y : 0.0);
    return dx * dx + dy * dy;
}

double GR_Box2d::GetDistance(GR_Point2d const& p) const
{
    if (m_empty)
        return 0.0;
    double const dx = p.x < m_min.x ? m_min.x - p.x : (p.x > m_max.x ? p.x - m_max.x : 0.0);
    double const dy = p.y < m_min.y ? m_min.y - p.y : (p.y > m_max.y ? p.y - m_max.y : 0.0);
    // With a gap on one axis only, that gap is the distance, and neither squaring nor a root is
    // needed. For a box from 0,0 to 4,4 the point 7,2 gives 3 directly, while 7,8 has gaps 3 and 4
    // and gives 5.
    if (dy == 0.0)
        return dx;
    if (dx == 0.0)
        return dy;
    return std::sqrt(dx * dx + dy * dy);
}

GR_Point2d GR_Box2d::GetClip(GR_Point2d const& p) const
{
    if (m_empty)
        return p;
    // std::clamp requires its low bound not to exceed the high one, and SetPoints accepts corners
    // in any order; the inner max keeps that rule, so an inverted axis yields its min.
    return {std::clamp(p.x, m_min.x, std::max(m_min.x, m_max.x)),
            std::clamp(p.y, m_min.y, std::max(m_min.y, m_max.y))};
}

GR_Rect2d GR_Box2d::GetRect() const
{
    return GR_Rect2d(static_cast<float>(m_min.x), static_cast<float>(m_min.y), static_cast<float>(m_max.x),
                     static_cast<float>(m_max.y));
}

namespace {

std::int32_t ClampToInt(double v)
{
    // Converting a NaN or an out-of-range double to an integer is undefined in C++, so NaN becomes
    // 0 and the rest is limited first. Both int32 limits are exact in a double.
    if (std::isnan(v))
        return 0;
    double const lo = std::numeric_limits<std::int32_t>::min();
    double const hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

} // namespace

UT_Rect GR_Box2d::GetIntegerRect() const
{
    // Min rounds down and max rounds up: -1.5 to 2.1 becomes -2 to 3.
    return UT_Rect(UT_Point(ClampToInt(std::floor(m_min.x)), ClampToInt(std::floor(m_min.y))),
                   UT_Point(ClampToInt(std::ceil(m_max.x)), ClampToInt(std::ceil(m_max.y))));
}
