#pragma once
// Predicate for std::find_if over strokes or stroke data: matches an item
// lying on the given geometry run the other way.

#include "GR_BezierPath2d.h"
#include "GR_StrokeData.h"
#include "GR_VectorStroke.h"

template <class T> class SearchReverseBezier
{
public:
    explicit SearchReverseBezier(GR_BezierPath2d const& path) { path.GetReverse(m_reverse); }

    bool operator()(T const* item) const { return PathOf(*item) == m_reverse; }
    bool operator()(T const& item) const { return PathOf(item) == m_reverse; }

private:
    static GR_BezierPath2d const& PathOf(GR_StrokeData const& data) { return data.m_path; }
    static GR_BezierPath2d const& PathOf(GR_VectorStroke const& stroke) { return stroke.GetPath(); }

    GR_BezierPath2d m_reverse;
};
