#pragma once
// Predicate for std::find_if over strokes: matches a stroke lying on exactly
// the given path (which must outlive the predicate).

#include "GR_BezierPath2d.h"
#include "GR_VectorStroke.h"

class CompareStrokePts
{
public:
    explicit CompareStrokePts(GR_BezierPath2d const* path) : m_path(path) {}

    bool operator()(GR_VectorStroke const* stroke) const { return stroke->GetPath() == *m_path; }

private:
    GR_BezierPath2d const* m_path;
};
