#pragma once
// The segments of a path sorted into horizontal bands by the heights of
// their points, so that a query along a thin horizontal strip (the ray of an
// inside test) visits the few segments that reach its height rather than all.

#include <cstdint>
#include <span>
#include <vector>

class GR_BezierPath2d;

class GR_PathSegmentIndex
{
public:
    explicit GR_PathSegmentIndex(GR_BezierPath2d const& path);

    // The segments, in increasing order, that may have a point with a height
    // from lo to hi: every segment that has one is among them. False when
    // the band index cannot answer (the heights span several bands, or a
    // height is not a number); then every segment is a candidate.
    bool GetCandidates(double lo, double hi, std::span<std::uint16_t const>& out) const;

private:
    int GetBand(double y) const;

    double m_minY = 0.0;
    double m_maxY = 0.0;
    double m_scale = 0.0;
    int m_bandCount = 0;
    // Band b holds m_segments[m_starts[b]] to m_segments[m_starts[b + 1]].
    std::vector<std::uint32_t> m_starts;
    std::vector<std::uint16_t> m_segments;
};
