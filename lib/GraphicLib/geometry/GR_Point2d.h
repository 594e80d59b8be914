#pragma once
// A position in model coordinates (doubles).

#include "GR_Vector2d.h"

class GR_Point2d
{
public:
    double x = 0.0;
    double y = 0.0;

    GR_Point2d() = default;
    GR_Point2d(double ax, double ay) : x(ax), y(ay) {}

    GR_Point2d operator+(GR_Vector2d const& v) const { return {x + v.x, y + v.y}; }
    GR_Point2d operator-(GR_Vector2d const& v) const { return {x - v.x, y - v.y}; }
    GR_Vector2d operator-(GR_Point2d const& p) const { return {x - p.x, y - p.y}; }
    GR_Point2d& operator+=(GR_Vector2d const& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    GR_Point2d& operator-=(GR_Vector2d const& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    bool operator==(GR_Point2d const& p) const { return x == p.x && y == p.y; }
    bool operator!=(GR_Point2d const& p) const { return !(*this == p); }

    double GetDistance(GR_Point2d const& p) const;
    double GetDistance() const;

    // To the nearest multiple of step; halves round towards +infinity.
    GR_Point2d& Round(double step);
    // Onto the grid towards the side the direction points to, per coordinate.
    GR_Point2d& Round(GR_Vector2d const& direction, double step);

    // w1*p1 + w2*p2 + (1 - w1 - w2)*p3.
    static GR_Point2d Interpolate(GR_Point2d const& p1, double w1, GR_Point2d const& p2, double w2,
                                  GR_Point2d const& p3);

    struct PointLessXY
    {
        bool operator()(GR_Point2d const& a, GR_Point2d const& b) const
        {
            return a.x < b.x || (a.x == b.x && a.y < b.y);
        }
    };
    struct PointLessYX
    {
        bool operator()(GR_Point2d const& a, GR_Point2d const& b) const
        {
            return a.y < b.y || (a.y == b.y && a.x < b.x);
        }
    };
};

// The grid on which cut points, split points and gap ends are placed.
inline constexpr double GR_GridStep = 0.0009765625;
