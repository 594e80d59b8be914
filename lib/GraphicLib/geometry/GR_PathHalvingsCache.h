#pragma once
// Keeps the halvings of the paths a batch of crossing searches meets, so that
// a path met by many others (a merge crosses each new stroke with every
// stroke near it) is split once for the batch rather than once per meeting.
// Bounded in bytes: past the bound it starts afresh, which costs splitting
// again but changes no result. A kept path must stay alive and unchanged
// while the cache lives.

#include "GR_Segment2d.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class GR_BezierPath2d;
class GR_PathHalvings;

class GR_PathHalvingsCache
{
public:
    static constexpr std::size_t DefaultMaxBytes = std::size_t{64} << 20;

    explicit GR_PathHalvingsCache(std::size_t maxBytes = DefaultMaxBytes);
    ~GR_PathHalvingsCache();
    GR_PathHalvingsCache(GR_PathHalvingsCache const&) = delete;
    GR_PathHalvingsCache& operator=(GR_PathHalvingsCache const&) = delete;

    // The records of GR_BezierPath2d::GetIntersections(b, withEnds, out) on a,
    // in the same order.
    int GetIntersections(GR_BezierPath2d const& a, GR_BezierPath2d const& b, bool withEnds,
                         std::vector<GR_Segment2d::Intersection>& out);

    // About the bytes held after the last search.
    std::size_t GetBytes() const { return m_bytes; }

private:
    GR_PathHalvings& Get(GR_BezierPath2d const& path);

    std::size_t m_maxBytes;
    std::size_t m_bytes = 0;
    // Looked up only, never walked: no result follows the addresses.
    std::unordered_map<GR_BezierPath2d const*, std::unique_ptr<GR_PathHalvings>> m_kept;
};
