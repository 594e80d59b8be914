/*
 * Distances, grid rounding and weighted means of points; both Round overloads change the point in
 * place and return it.
 */
#include "GR_Point2d.h"

#include <cmath>

double GR_Point2d::GetDistance(GR_Point2d const& p) const
{
    double const dx = p.x - x;
    double const dy = p.y - y;
    return std::sqrt(dx * dx + dy * dy);
}

double GR_Point2d::GetDistance() const
{
    return std::sqrt(x * x + y * y);
}

GR_Point2d& GR_Point2d::Round(double step)
{
    // With step 1, 2.5 becomes 3 and -2.5 becomes -2.
    x = std::floor(x / step + 0.5) * step;
    y = std::floor(y / step + 0.5) * step;
    return *this;
}

// A zero component counts as negative and rounds down: with step 1, 1.2 goes to 2 for a positive
// component, otherwise to 1.
static double RoundTowards(double v, double component, double step)
{
    return component > 0.0 ? std::ceil(v / step) * step : std::floor(v / step) * step;
}

GR_Point2d& GR_Point2d::Round(GR_Vector2d const& direction, double step)
{
    x = RoundTowards(x, direction.x, step);
    y = RoundTowards(y, direction.y, step);
    return *this;
}

GR_Point2d GR_Point2d::Interpolate(GR_Point2d const& p1, double w1, GR_Point2d const& p2, double w2,
                                   GR_Point2d const& p3)
{
    double const w3 = 1.0 - w1 - w2;
    return {w1 * p1.x + w2 * p2.x + w3 * p3.x, w1 * p1.y + w2 * p2.y + w3 * p3.y};
}
