#pragma once
// An integer rectangle of the device: left-top and right-bottom corners. All
// four edges belong to it (PtInRect); it is empty when it has no width or no
// height.

#include "UT_Point.h"

#include <cstdint>

class UT_Rect
{
public:
    UT_Rect() = default;
    UT_Rect(int left_, int top_, int right_, int bottom_)
        : left(left_), top(top_), right(right_), bottom(bottom_)
    {
    }
    UT_Rect(const UT_Point& topLeft, const UT_Point& bottomRight)
        : UT_Rect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y)
    {
    }

    void SetRect(int l, int t, int r, int b) { *this = UT_Rect(l, t, r, b); }
    // Collapses onto the left-top corner.
    void SetRectEmpty();
    // Moves the left-top corner to (x, y), keeping the size.
    void SetPosition(int x, int y);
    void OffsetRect(int dx, int dy);
    // Left and top move out by (dx, dy), right and bottom likewise.
    void InflateRect(int dx, int dy);
    void DeflateRect(int dx, int dy);
    // Swaps edges so that left <= right and top <= bottom.
    void NormalizeRect();

    bool IsEmpty() const { return right == left || bottom == top; }
    bool PtInRect(const UT_Point& p) const;
    UT_Point CenterPoint() const;

    // The common part, or (0, 0, 0, 0) when there is none (touching is none).
    UT_Rect Intersect(const UT_Rect& other) const;
    // Sets this rectangle to the common part of a and b; false when that is
    // empty, in which case the rectangle keeps the crossed edges.
    bool IntersectRect(const UT_Rect& a, const UT_Rect& b);
    // The other rectangle when this one is empty, else the box of both.
    UT_Rect Union(const UT_Rect& other) const;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    UT_Point TopLeft() const { return UT_Point(left, top); }
    UT_Point BottomRight() const { return UT_Point(right, bottom); }

    friend bool operator==(const UT_Rect&, const UT_Rect&) = default;

    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// (x, y, x + width, y + height).
UT_Rect UT_RectWithSize(int x, int y, int width, int height);
