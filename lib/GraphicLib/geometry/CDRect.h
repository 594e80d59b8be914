/*
 * Stores the four edges exactly as given and computes sizes and centre from them on each call, so
 * direct writes to the edges need no follow-up.
 */
#pragma once
// A plain rectangle of four doubles (left, top, right, bottom), in no enforced order.

#include <utility>

class CDRect
{
public:
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    CDRect() = default;
    CDRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}

    void SetRect(double l, double t, double r, double b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { SetRect(0.0, 0.0, 0.0, 0.0); }

    // Negative when right is less than left: left 10 and right 4 give -6.
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    std::pair<double, double> Size() const { return {Width(), Height()}; }
    std::pair<double, double> CenterPoint() const { return {(left + right) / 2.0, (top + bottom) / 2.0}; }
    bool operator==(CDRect const&) const = default;
};
