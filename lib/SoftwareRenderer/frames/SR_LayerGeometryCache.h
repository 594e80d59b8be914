#pragma once
// The geometries of the layers recent frames drew, by what they were made
// from, so that a drawing shown on many frames is flattened once. Bounded in
// bytes; the least recently used go first (a recording still holding one
// keeps it alive). GUI thread only.

#include "SR_FrameRecording.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

class GR_Layer;

class SR_LayerGeometryCache
{
public:
    static constexpr std::size_t kDefaultBudget = std::size_t(256) << 20;

    explicit SR_LayerGeometryCache(std::size_t budget = kDefaultBudget) : m_budget(budget) {}

    // The layer's geometry at the scale, made when the cache has none.
    std::shared_ptr<SR_LayerGeometry const> Get(SR_FrameRecording::LayerKey const& key,
                                                GR_Layer const& layer);
    // The geometry kept, or none.
    std::shared_ptr<SR_LayerGeometry const> Find(SR_FrameRecording::LayerKey const& key) const;
    // The layer's colours, kept apart from its geometry and far longer
    // (they are small): enough to tell a frame from another.
    SR_LayerGeometry::Colours const& GetColours(SR_FrameRecording::LayerKey const& key,
                                                GR_Layer const& layer);
    // The key of a layer drawn at a scale (which takes the layer's cache id).
    static SR_FrameRecording::LayerKey KeyOf(GR_Layer const& layer, float scale);

    std::size_t GetBytes() const { return m_bytes; }
    std::size_t GetBudget() const { return m_budget; }
    void SetBudget(std::size_t bytes);
    std::size_t GetCount() const { return m_entries.size(); }
    // Geometries made so far.
    long GetBuilt() const { return m_built; }
    void Clear();

private:
    struct Entry
    {
        std::shared_ptr<SR_LayerGeometry const> geometry;
        std::size_t bytes = 0;
        std::uint64_t used = 0;
    };
    struct Hash
    {
        std::size_t operator()(SR_FrameRecording::LayerKey const& key) const noexcept;
    };
    // Down to three quarters of the budget, the least recently used first.
    void Trim();

    std::unordered_map<SR_FrameRecording::LayerKey, Entry, Hash> m_entries; // lookup only, never ordered
    // Dropped whole past kMaxColours.
    std::unordered_map<SR_FrameRecording::LayerKey, SR_LayerGeometry::Colours, Hash> m_colours;
    static constexpr std::size_t kMaxColours = 1 << 16;
    std::size_t m_bytes = 0;
    std::size_t m_budget;
    std::uint64_t m_clock = 0;
    long m_built = 0;
};
