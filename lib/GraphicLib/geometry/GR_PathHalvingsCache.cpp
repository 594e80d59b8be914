/*
 * Keeps the halvings of each path searched, so later crossing searches reuse them, and drops them
 * all once their estimated size passes the limit.
 */
#include "GR_PathHalvingsCache.h"

#include "GR_BezierPath2d.h"
#include "GR_PathHalvings.h"

GR_PathHalvingsCache::GR_PathHalvingsCache(std::size_t maxBytes) : m_maxBytes(maxBytes) {}

GR_PathHalvingsCache::~GR_PathHalvingsCache() = default;

int GR_PathHalvingsCache::GetIntersections(GR_BezierPath2d const& a, GR_BezierPath2d const& b, bool withEnds,
                                           std::vector<GR_Segment2d::Intersection>& out)
{
    // Dropped between searches only: a search holds both halvings.
    if (m_bytes > m_maxBytes) {
        m_kept.clear();
        m_bytes = 0;
    }
    GR_PathHalvings& mine = Get(a);
    GR_PathHalvings& others = Get(b);
    bool const same = &mine == &others;
    std::size_t const before = mine.GetBytes() + (same ? 0 : others.GetBytes());
    int const n = GR_BezierPath2d::GetIntersections(mine, others, withEnds, out);
    // The search may add to the halvings, so only the growth is charged; a path crossed with
    // itself counts once.
    m_bytes += mine.GetBytes() + (same ? 0 : others.GetBytes()) - before;
    return n;
}

GR_PathHalvings& GR_PathHalvingsCache::Get(GR_BezierPath2d const& path)
{
    // Keyed by address: a path must stay in place and unchanged while its entry is kept.
    auto [it, made] = m_kept.try_emplace(&path);
    if (made) {
        it->second = std::make_unique<GR_PathHalvings>(path);
        m_bytes += it->second->GetBytes();
    }
    return *it->second;
}
