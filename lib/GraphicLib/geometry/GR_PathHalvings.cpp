/*
 * Makes halvings and interval boxes on first request and finds them again by a number packed from
 * the interval's segments and open ends. Halvings sit in a vector indexed by that number, boxes in
 * a short array that spills into a map.
 */
#include "GR_PathHalvings.h"

GR_BezierHalving& GR_PathHalvings::Get(GR_BezierPath2d::Interval const& iv)
{
    // Four slots per segment, one for each pair of boundaries: segment 3 open at from and closed
    // at to gets 4*3 + 2 = 14.
    std::size_t const slot =
        4u * iv.first + 2u * (iv.from == GR_Constants::Open) + (iv.to == GR_Constants::Open);
    // Growing moves only the owning pointers, so halvings returned earlier stay where they are.
    if (slot >= m_halvings.size())
        m_halvings.resize(slot + 1);
    if (!m_halvings[slot]) {
        GR_Bezier2d curve;
        m_path.GetBezier(iv, curve);
        m_halvings[slot] = std::make_unique<GR_BezierHalving>(curve, m_nodes);
        ++m_made;
    }
    return *m_halvings[slot];
}

GR_Box2d const& GR_PathHalvings::GetBox(GR_BezierPath2d::Interval const& iv)
{
    // The two low bits hold the open ends, last starts at bit 2 and first at bit 18: first 1, last
    // 2, open at from gives 262144 + 8 + 2.
    std::uint64_t const key = (std::uint64_t{iv.first} << 18) | (std::uint64_t{iv.last} << 2) |
                              (iv.from == GR_Constants::Open ? 2u : 0u) |
                              (iv.to == GR_Constants::Open ? 1u : 0u);
    for (std::size_t i = 0; i < m_fewCount; ++i)
        if (m_few[i].key == key)
            return m_few[i].box;
    if (m_fewCount < kInlineBoxes) {
        KeptBox& kept = m_few[m_fewCount++];
        kept.key = key;
        kept.box = m_path.GetBox(iv);
        return kept.box;
    }
    auto [it, made] = m_boxes.try_emplace(key);
    if (made)
        it->second = m_path.GetBox(iv);
    return it->second;
}

std::size_t GR_PathHalvings::GetBytes() const
{
    // A hash map entry holds its pair and a link, its bucket a pointer.
    std::size_t const boxEntry = sizeof(std::uint64_t) + sizeof(GR_Box2d) + 3 * sizeof(void*);
    return sizeof(*this) + m_halvings.capacity() * sizeof(void*) + m_made * sizeof(GR_BezierHalving) +
           m_nodes * GR_BezierHalving::NodeBytes + m_boxes.size() * boxEntry;
}
