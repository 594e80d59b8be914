/*
 * Moves, resizes, tests and combines rectangles by plain arithmetic on their edges. Crossed edges
 * are put in order only by NormalizeRect, so a width or height may be negative elsewhere.
 */
#include "UT_Rect.h"

#include <algorithm>
#include <utility>

void UT_Rect::SetRectEmpty()
{
    right = left;
    bottom = top;
}

void UT_Rect::SetPosition(int x, int y)
{
    OffsetRect(x - left, y - top);
}

void UT_Rect::OffsetRect(int dx, int dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void UT_Rect::InflateRect(int dx, int dy)
{
    left -= dx;
    top -= dy;
    right += dx;
    bottom += dy;
}

void UT_Rect::DeflateRect(int dx, int dy)
{
    // Deflating by more than half the width or height crosses the edges.
    InflateRect(-dx, -dy);
}

void UT_Rect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

bool UT_Rect::PtInRect(const UT_Point& p) const
{
    return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
}

UT_Point UT_Rect::CenterPoint() const
{
    // Summed in 64 bits: two far-apart edges must not overflow.
    const auto middle = [](std::int64_t a, std::int64_t b) { return static_cast<int>((a + b) / 2); };
    // The division truncates toward zero: edges -3 and 0 give -1.
    return UT_Point(middle(left, right), middle(top, bottom));
}

UT_Rect UT_Rect::Intersect(const UT_Rect& other) const
{
    UT_Rect common;
    return common.IntersectRect(*this, other) ? common : UT_Rect();
}

bool UT_Rect::IntersectRect(const UT_Rect& a, const UT_Rect& b)
{
    *this = UT_Rect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom));
    // Strict tests refuse touching as well as crossed edges: (0, 0, 10, 10) with (10, 0, 20, 10)
    // leaves left = right = 10, so false.
    return right > left && bottom > top;
}

UT_Rect UT_Rect::Union(const UT_Rect& other) const
{
    // Only this rectangle is tested; an empty other still stretches the box to its corners.
    if (IsEmpty())
        return other;
    return UT_Rect(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                   std::max(bottom, other.bottom));
}

UT_Rect UT_RectWithSize(int x, int y, int width, int height)
{
    return UT_Rect(x, y, x + width, y + height);
}
