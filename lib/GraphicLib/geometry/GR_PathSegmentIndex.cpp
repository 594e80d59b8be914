/*
 * Builds, in the constructor, one list of segments per horizontal band and answers height queries
 * from it. A segment is listed in every band its span touches, and all lists lie end to end in one
 * shared array. GetBand serves both the building and the query, so a query that stays within one
 * band needs only that band's slice. With no segments, or a height range that is not finite, the
 * band count stays 0 and GetCandidates answers false.
 */
#include "GR_PathSegmentIndex.h"

#include "GR_BezierPath2d.h"

#include <algorithm>
#include <cmath>

namespace {

struct Span
{
    double lo;
    double hi;
};

} // namespace

GR_PathSegmentIndex::GR_PathSegmentIndex(GR_BezierPath2d const& path)
{
    unsigned int const segments = path.GetNumSegments();
    if (segments == 0)
        return;
    // The heights a segment reaches: those of all its points, a superset of
    // the ones any query of the segment looks at.
    std::vector<Span> spans(segments);
    for (unsigned int k = 0; k < segments; ++k) {
        unsigned int const s = path.GetOnCurveIndex(k), e = path.GetOnCurveIndex(k + 1);
        double lo = path.GetPoint(s).y, hi = lo;
        for (unsigned int i = s + 1; i <= e; ++i) {
            double const y = path.GetPoint(i).y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        spans[k] = {lo, hi};
    }
    m_minY = spans[0].lo;
    m_maxY = spans[0].hi;
    for (Span const& s : spans) {
        m_minY = std::min(m_minY, s.lo);
        m_maxY = std::max(m_maxY, s.hi);
    }
    if (!std::isfinite(m_minY) || !std::isfinite(m_maxY) || !std::isfinite(m_maxY - m_minY))
        return;
    // One band per segment, fewer while tall segments would fill too many.
    std::size_t const limit = 8u * segments;
    // Example: 100 segments that all span the full height would fill 10000 entries with 100 bands,
    // over the limit of 800; halving goes through 50, 25 and 12 to 6 bands, whose 600 entries fit.
    for (int bands = static_cast<int>(std::min(segments, 4096u));; bands = std::max(1, bands / 2)) {
        m_bandCount = bands;
        // A flat path gets scale 0, which avoids dividing by zero and puts everything in band 0.
        m_scale = m_maxY > m_minY ? bands / (m_maxY - m_minY) : 0.0;
        std::size_t total = 0;
        for (Span const& s : spans)
            total += static_cast<std::size_t>(GetBand(s.hi) - GetBand(s.lo) + 1);
        if (total <= limit || bands == 1)
            break;
    }
    // Counts go one slot up, so that the running sum turns m_starts[b] into the start of band b.
    m_starts.assign(static_cast<std::size_t>(m_bandCount) + 1, 0);
    for (Span const& s : spans)
        for (int b = GetBand(s.lo); b <= GetBand(s.hi); ++b)
            ++m_starts[b + 1];
    for (int b = 0; b < m_bandCount; ++b)
        m_starts[b + 1] += m_starts[b];
    m_segments.resize(m_starts.back());
    // Write positions, one per band; filling in rising k keeps each slice in increasing order.
    std::vector<std::uint32_t> next(m_starts.begin(), m_starts.end() - 1);
    for (unsigned int k = 0; k < segments; ++k)
        for (int b = GetBand(spans[k].lo); b <= GetBand(spans[k].hi); ++b)
            m_segments[next[b]++] = static_cast<std::uint16_t>(k);
}

int GR_PathSegmentIndex::GetBand(double y) const
{
    // Monotone in y, so a segment reaching y lies in y's band.
    double const t = (y - m_minY) * m_scale;
    if (!(t > 0.0))
        return 0;
    // The highest point can give t equal to the band count, one past the last band.
    if (t >= m_bandCount)
        return m_bandCount - 1;
    return static_cast<int>(t);
}

bool GR_PathSegmentIndex::GetCandidates(double lo, double hi, std::span<std::uint16_t const>& out) const
{
    if (m_bandCount == 0 || std::isnan(lo) || std::isnan(hi))
        return false;
    out = {};
    if (hi < m_minY || lo > m_maxY)
        return true;
    int const band = GetBand(lo);
    if (GetBand(hi) != band)
        return false;
    out = std::span<std::uint16_t const>(m_segments.data() + m_starts[band],
                                         m_starts[band + 1] - m_starts[band]);
    return true;
}
