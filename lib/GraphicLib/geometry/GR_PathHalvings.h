#pragma once
// The halvings of a path's segments and the boxes of its intervals, made on
// first use, so that a segment crossed with many others is split once and an
// interval met many times is bounded once. Serves any number of crossing
// searches while the path stays unchanged.

#include "GR_BezierHalving.h"
#include "GR_BezierPath2d.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class GR_PathHalvings
{
public:
    explicit GR_PathHalvings(GR_BezierPath2d const& path) : m_path(path) {}
    GR_PathHalvings(GR_PathHalvings const&) = delete;
    GR_PathHalvings& operator=(GR_PathHalvings const&) = delete;

    GR_BezierPath2d const& GetPath() const { return m_path; }

    // The halving of a single-segment interval, taken with the interval's
    // boundaries.
    GR_BezierHalving& Get(GR_BezierPath2d::Interval const& iv);
    GR_Box2d const& GetBox(GR_BezierPath2d::Interval const& iv);

    // About the bytes held, without visiting what is held.
    std::size_t GetBytes() const;

private:
    GR_BezierPath2d const& m_path;
    std::vector<std::unique_ptr<GR_BezierHalving>> m_halvings;
    // The first few boxes lie here, the rest in the map: most paths met are
    // pieces of one segment, bounded a few times each, and a map would
    // allocate for each. Neither ever moves a box handed out.
    struct KeptBox
    {
        std::uint64_t key;
        GR_Box2d box;
    };
    static constexpr std::size_t kInlineBoxes = 4;
    KeptBox m_few[kInlineBoxes];
    std::size_t m_fewCount = 0;
    std::unordered_map<std::uint64_t, GR_Box2d> m_boxes;
    std::size_t m_made = 0;
    std::size_t m_nodes = 0;
};
