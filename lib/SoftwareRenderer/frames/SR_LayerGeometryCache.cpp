/*
 * Keeps flattened layer geometries and layer colours in two tables under the same kind of key:
 * canvas id, change count, drawing stamp and scale. Get returns a kept geometry or builds one,
 * adds its bytes to the total and trims once that total passes the budget. Its clock ranks
 * geometries by last use; Find and GetColours leave that ranking as it is. Colours are outside the
 * byte total and are limited by number instead.
 */
#include "SR_LayerGeometryCache.h"

#include "GR_Layer.h"
#include "GR_VectorDrawingObj.h"

#include <algorithm>
#include <bit>

std::size_t SR_LayerGeometryCache::Hash::operator()(SR_FrameRecording::LayerKey const& key) const noexcept
{
    std::uint64_t h = key.stamp * 0x9E3779B97F4A7C15ull;
    h ^= (std::uint64_t(key.layer) << 32 | key.changes) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    // The scale goes in by its bit pattern, since a conversion to an integer would make 0.25 and
    // 0.5 both 0.
    h ^= std::bit_cast<std::uint32_t>(key.scale) + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
}

SR_FrameRecording::LayerKey SR_LayerGeometryCache::KeyOf(GR_Layer const& layer, float scale)
{
    SR_FrameRecording::LayerKey key;
    key.layer = layer.GetCanvasObjId();
    key.changes = layer.GetChangeCount();
    // A layer without a drawing gets stamp 0, so its key then varies with the id, change count and
    // scale alone.
    key.stamp = layer.GetDrawing() ? layer.GetDrawing()->GetModificationStamp().GetValue() : 0;
    key.scale = scale;
    return key;
}

std::shared_ptr<SR_LayerGeometry const> SR_LayerGeometryCache::Get(SR_FrameRecording::LayerKey const& key,
                                                                   GR_Layer const& layer)
{
    // Advances on hits and misses alike, and a call stamps a single entry, so no two entries share
    // a use.
    ++m_clock;
    if (auto found = m_entries.find(key); found != m_entries.end()) {
        found->second.used = m_clock;
        return found->second.geometry;
    }
    auto geometry = std::make_shared<SR_LayerGeometry>();
    geometry->Build(layer, key.scale);
    geometry->ReleaseScratch();
    ++m_built;
    Entry entry;
    entry.bytes = geometry->Bytes();
    entry.used = m_clock;
    entry.geometry = geometry;
    m_bytes += entry.bytes;
    m_entries.emplace(key, std::move(entry));
    // The new entry has the latest use and so is the last to go, but one larger than the trim
    // target is dropped as well. The caller's pointer still keeps that geometry alive.
    if (m_bytes > m_budget)
        Trim();
    return geometry;
}

std::shared_ptr<SR_LayerGeometry const>
SR_LayerGeometryCache::Find(SR_FrameRecording::LayerKey const& key) const
{
    auto const found = m_entries.find(key);
    return found != m_entries.end() ? found->second.geometry : nullptr;
}

// The reference stays good until Clear, or until a later miss finds the table full and empties it.
SR_LayerGeometry::Colours const& SR_LayerGeometryCache::GetColours(SR_FrameRecording::LayerKey const& key,
                                                                   GR_Layer const& layer)
{
    if (auto found = m_colours.find(key); found != m_colours.end())
        return found->second;
    if (m_colours.size() >= kMaxColours)
        m_colours.clear();
    if (auto geometry = m_entries.find(key); geometry != m_entries.end())
        return m_colours.emplace(key, geometry->second.geometry->GetColours()).first->second;
    SR_LayerGeometry::Colours colours;
    SR_LayerGeometry::ColoursOf(layer, colours);
    return m_colours.emplace(key, std::move(colours)).first->second;
}

void SR_LayerGeometryCache::SetBudget(std::size_t bytes)
{
    m_budget = bytes;
    if (m_bytes > m_budget)
        Trim();
}

void SR_LayerGeometryCache::Trim()
{
    std::vector<std::pair<std::uint64_t, SR_FrameRecording::LayerKey>> order;
    order.reserve(m_entries.size());
    for (auto const& [key, entry] : m_entries)
        order.emplace_back(entry.used, key);
    // Uses are distinct, so the order is that of the uses alone.
    std::sort(order.begin(), order.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    // Stopping below the budget leaves room for further misses before the next sort: a budget of
    // 256 MiB trims to 192 MiB.
    std::size_t const target = m_budget / 4 * 3;
    for (auto const& [used, key] : order) {
        if (m_bytes <= target)
            break;
        auto const found = m_entries.find(key);
        m_bytes -= std::min(m_bytes, found->second.bytes);
        m_entries.erase(found);
    }
}

void SR_LayerGeometryCache::Clear()
{
    m_entries.clear();
    m_colours.clear();
    m_bytes = 0;
}
