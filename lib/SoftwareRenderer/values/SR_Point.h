#pragma once
// A pixel-space point or vector: x to the right, y downwards; row r covers y
// from r to r + 1, column j covers x from j to j + 1.

#include <cmath>

struct SR_Point
{
    float x = 0.0f;
    float y = 0.0f;

    SR_Point() = default;
    SR_Point(float px, float py) : x(px), y(py) {}
    SR_Point operator+(SR_Point const& o) const { return {x + o.x, y + o.y}; }
    SR_Point operator-(SR_Point const& o) const { return {x - o.x, y - o.y}; }
    SR_Point operator*(float s) const { return {x * s, y * s}; }
    bool operator==(SR_Point const& o) const { return x == o.x && y == o.y; }
};

struct SR_Vector : SR_Point
{
    using SR_Point::SR_Point;
    SR_Vector(SR_Point const& p) : SR_Point(p) {}
    float Length() const { return std::sqrt(x * x + y * y); }
    void Normalize()
    {
        float const length = Length();
        if (length != 0.0f) {
            x /= length;
            y /= length;
        }
    }
};
