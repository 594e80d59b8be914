#pragma once
// Three values ordered by the first, then the second, then the third; points
// order by x, then y.

#include "GR_Point2d.h"

template <class A, class B, class C> struct Triplet
{
    A first{};
    B second{};
    C third{};

    Triplet() = default;
    Triplet(A const& a, B const& b, C const& c) : first(a), second(b), third(c) {}

    bool operator<(Triplet const& o) const
    {
        if (Less(first, o.first))
            return true;
        if (Less(o.first, first))
            return false;
        if (second < o.second)
            return true;
        if (o.second < second)
            return false;
        return third < o.third;
    }

private:
    static bool Less(GR_Point2d const& a, GR_Point2d const& b) { return GR_Point2d::PointLessXY()(a, b); }
    template <class T> static bool Less(T const& a, T const& b) { return a < b; }
};
