#pragma once
// Axis-aligned box in doubles whose four sides each belong to it (closed) or
// not (open), so that curves touching only at excluded end points do not
// overlap. An empty box contains nothing; its other fields are meaningless.

#include "GR_Constants.h"
#include "GR_Point2d.h"
#include "GR_Rect2d.h"

class UT_Rect;

class GR_Box2d
{
public:
    enum Side { MinX = 0, MinY = 1, MaxX = 2, MaxY = 3 };

    GR_Box2d() = default;

    bool IsEmpty() const { return m_empty; }
    GR_Point2d const& GetMin() const { return m_min; }
    GR_Point2d const& GetMax() const { return m_max; }
    GR_Constants::Boundary GetBoundary(Side side) const { return m_boundary[side]; }
    void SetBoundary(Side side, GR_Constants::Boundary b) { m_boundary[side] = b; }

    void AddClosed(GR_Point2d const& p);
    void AddOpen(GR_Point2d const& p);
    void Add(GR_Point2d const& p, GR_Constants::Boundary b);
    // Adding an empty box changes nothing.
    void Add(GR_Box2d const& other);
    // Not empty afterwards; the corners are taken as given and the sides keep their boundaries.
    void SetPoints(GR_Point2d const& min, GR_Point2d const& max);
    void Enlarge(double margin);

    // Inline, as IsIntersecting: the nesting of a layer's components tests
    // every component's box.
    bool IsContaining(GR_Point2d const& p) const
    {
        if (m_empty)
            return false;
        auto notBelow = [](double lo, double v, bool closed) { return closed ? lo <= v : lo < v; };
        return notBelow(m_min.x, p.x, Closed(MinX)) && notBelow(m_min.y, p.y, Closed(MinY)) &&
               notBelow(p.x, m_max.x, Closed(MaxX)) && notBelow(p.y, m_max.y, Closed(MaxY));
    }
    bool IsContaining(GR_Box2d const& other) const
    {
        if (m_empty || other.m_empty)
            return false;
        // other's side may touch ours unless it is closed while ours is open.
        auto inside = [&](double lo, double hi, Side side) {
            bool const strict = other.Closed(side) && !Closed(side);
            return strict ? lo < hi : lo <= hi;
        };
        return inside(m_min.x, other.m_min.x, MinX) && inside(m_min.y, other.m_min.y, MinY) &&
               inside(other.m_max.x, m_max.x, MaxX) && inside(other.m_max.y, m_max.y, MaxY);
    }
    // Inline: the crossing searches test boxes millions of times.
    bool IsIntersecting(GR_Box2d const& other) const
    {
        if (m_empty || other.m_empty)
            return false;
        auto overlap = [](double lo, bool loClosed, double hi, bool hiClosed) {
            return lo < hi || (lo == hi && loClosed && hiClosed);
        };
        return overlap(m_min.x, Closed(MinX), other.m_max.x, other.Closed(MaxX)) &&
               overlap(other.m_min.x, other.Closed(MinX), m_max.x, Closed(MaxX)) &&
               overlap(m_min.y, Closed(MinY), other.m_max.y, other.Closed(MaxY)) &&
               overlap(other.m_min.y, other.Closed(MinY), m_max.y, Closed(MaxY));
    }

    double GetWidth() const;
    double GetHeight() const;
    double GetPerimeter() const;
    double GetArea() const;
    GR_Point2d GetCenter() const;
    // Boundaries are ignored; 0 inside and for an empty box.
    double GetDistance(GR_Point2d const& p) const;
    double GetDistanceSq(GR_Point2d const& p) const;
    GR_Point2d GetClip(GR_Point2d const& p) const;
    GR_Rect2d GetRect() const;
    // The smallest integer rectangle covering the box.
    UT_Rect GetIntegerRect() const;

private:
    // An empty box becomes the point with all sides of the boundary; false when not empty.
    bool StartAt(GR_Point2d const& p, GR_Constants::Boundary b);
    bool Closed(Side side) const { return m_boundary[side] == GR_Constants::Closed; }

    bool m_empty = true;
    GR_Point2d m_min;
    GR_Point2d m_max;
    GR_Constants::Boundary m_boundary[4] = {GR_Constants::Closed, GR_Constants::Closed, GR_Constants::Closed,
                                            GR_Constants::Closed};
};
