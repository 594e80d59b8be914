/*
 * Turns a path into a polyline by running one curve discretizer over its segments in order and
 * giving each joint once. Discretize works on locals and appends everything in one call; Init and
 * GetNextPoint keep the current segment and curve as state between calls, so Init must come first.
 */
#include "GR_BezierPathDiscretizer.h"

#include <algorithm>

GR_BezierPathDiscretizer::GR_BezierPathDiscretizer(double scale, double const* tuning) : m_scale(scale)
{
    double const* source = tuning ? tuning : GR_BezierDiscretizer::DefaultTuning;
    std::copy(source, source + 3, m_tuning);
}

GR_BezierPathDiscretizer::~GR_BezierPathDiscretizer() = default;

int GR_BezierPathDiscretizer::Discretize(GR_BezierPath2d const& path, std::vector<GR_Point2d>& out) const
{
    if (path.GetNumPointsOnCurve() < 2)
        return 0;
    std::size_t const start = out.size();
    GR_BezierDiscretizer curve(m_scale, m_tuning);
    unsigned int const segments = path.GetNumSegments();
    for (unsigned int k = 0; k < segments; ++k) {
        GR_Bezier2d b(3, GR_Constants::Closed, GR_Constants::Closed);
        path.GetBezier(k, b);
        // Dropping each segment's last point leaves none for the path's end, hence the push after
        // the loop.
        if (curve.Discretize(b, out) > 0)
            out.pop_back(); // the joint comes again as the next segment's start
    }
    out.push_back(path.GetToPoint());
    return static_cast<int>(out.size() - start);
}

void GR_BezierPathDiscretizer::InitSegment(int segment)
{
    GR_Bezier2d b(3, GR_Constants::Closed, GR_Constants::Closed);
    m_path->GetBezier(segment, b);
    m_curve->Init(b);
}

void GR_BezierPathDiscretizer::Init(GR_BezierPath2d const& path)
{
    m_path = &path;
    // A kept curve discretizer still has the scale of its previous run, so both settings are
    // handed over again.
    if (m_curve) {
        m_curve->SetScale(m_scale);
        m_curve->SetTuning(m_tuning);
    } else {
        m_curve = std::make_unique<GR_BezierDiscretizer>(m_scale, m_tuning);
    }
    m_segment = 0;
    m_numSegments = static_cast<int>(path.GetNumSegments());
    m_finished = m_numSegments == 0;
    if (!m_finished)
        InitSegment(0);
}

bool GR_BezierPathDiscretizer::GetNextPoint(GR_Point2d& p)
{
    if (m_finished || !m_curve)
        return false;
    if (m_curve->GetNextPoint(p))
        return true;
    while (++m_segment < m_numSegments) {
        InitSegment(m_segment);
        GR_Point2d joint;
        // The first point of a later segment repeats the end already returned, so it is read and
        // discarded; a segment giving no second point is skipped.
        if (m_curve->GetNextPoint(joint) && m_curve->GetNextPoint(p))
            return true;
    }
    m_finished = true;
    return false;
}
