#include "GR_StrokeBoxTree.h"

#include "GR_BezierPath2d.h"
#include "GR_Box2d.h"
#include "GR_VectorStroke.h"

#include <algorithm>

namespace {
constexpr std::uint32_t kStrokeBoxLeafSize = 8;
} // namespace

GR_StrokeBoxTree::GR_StrokeBoxTree(std::vector<GR_VectorStroke*> const& strokes) : m_strokes(strokes)
{
    for (std::size_t s = 0; s < m_strokes.size(); ++s) {
        GR_BezierPath2d const& path = m_strokes[s]->GetPath();
        int const segments = static_cast<int>(path.GetNumSegments());
        for (int i = 0; i < segments; ++i) {
            GR_Box2d box;
            path.GetBox(i, box);
            if (box.IsEmpty())
                continue;
            m_items.push_back({{box.GetMin().x, box.GetMin().y, box.GetMax().x, box.GetMax().y},
                               static_cast<std::uint32_t>(s)});
        }
    }
    m_taken.assign(m_strokes.size(), 0);
    if (m_items.empty())
        return;
    m_nodes.reserve(4 * (m_items.size() / kStrokeBoxLeafSize + 1));
    m_nodes.push_back({});
    Build(0, 0, static_cast<std::uint32_t>(m_items.size()));
}

void GR_StrokeBoxTree::Build(std::uint32_t at, std::uint32_t first, std::uint32_t end)
{
    Box box = m_items[first].box;
    for (std::uint32_t i = first + 1; i < end; ++i) {
        Box const& b = m_items[i].box;
        box = {std::min(box.minX, b.minX), std::min(box.minY, b.minY), std::max(box.maxX, b.maxX),
               std::max(box.maxY, b.maxY)};
    }
    if (end - first <= kStrokeBoxLeafSize) {
        m_nodes[at] = {box, first, end, true};
        return;
    }
    // Halved at the median centre, along the side where centres spread
    // most: long segments side by side (a zigzag) share one extent of their
    // boxes and differ in the other.
    double loX = m_items[first].box.minX + m_items[first].box.maxX, hiX = loX;
    double loY = m_items[first].box.minY + m_items[first].box.maxY, hiY = loY;
    for (std::uint32_t i = first + 1; i < end; ++i) {
        Box const& b = m_items[i].box;
        loX = std::min(loX, b.minX + b.maxX);
        hiX = std::max(hiX, b.minX + b.maxX);
        loY = std::min(loY, b.minY + b.maxY);
        hiY = std::max(hiY, b.minY + b.maxY);
    }
    bool const alongX = hiX - loX >= hiY - loY;
    std::uint32_t const middle = first + (end - first) / 2;
    std::nth_element(m_items.begin() + first, m_items.begin() + middle, m_items.begin() + end,
                     [alongX](Item const& a, Item const& b) {
                         return alongX ? a.box.minX + a.box.maxX < b.box.minX + b.box.maxX
                                       : a.box.minY + a.box.maxY < b.box.minY + b.box.maxY;
                     });
    auto const children = static_cast<std::uint32_t>(m_nodes.size());
    m_nodes[at] = {box, children, children + 1, false};
    m_nodes.push_back({});
    m_nodes.push_back({});
    Build(children, first, middle);
    Build(children + 1, middle, end);
}

void GR_StrokeBoxTree::CollectNear(GR_VectorStroke const& stroke, double margin,
                                   std::vector<GR_VectorStroke*>& out) const
{
    if (m_nodes.empty())
        return;
    ++m_query;
    if (m_query == 0) { // wrapped: no stroke may look taken
        std::fill(m_taken.begin(), m_taken.end(), 0);
        m_query = 1;
    }
    GR_BezierPath2d const& path = stroke.GetPath();
    int const segments = static_cast<int>(path.GetNumSegments());
    // Kept across queries: a query allocates only while it grows.
    std::vector<std::uint32_t>& stack = m_stack;
    for (int i = 0; i < segments; ++i) {
        GR_Box2d segmentBox;
        path.GetBox(i, segmentBox);
        if (segmentBox.IsEmpty())
            continue;
        Box const query{segmentBox.GetMin().x - margin, segmentBox.GetMin().y - margin,
                        segmentBox.GetMax().x + margin, segmentBox.GetMax().y + margin};
        stack.assign(1, 0);
        while (!stack.empty()) {
            Node const& node = m_nodes[stack.back()];
            stack.pop_back();
            ++m_boxTests;
            if (!node.box.Meets(query))
                continue;
            if (!node.leaf) {
                stack.push_back(node.first);
                stack.push_back(node.end);
                continue;
            }
            for (std::uint32_t k = node.first; k < node.end; ++k) {
                Item const& item = m_items[k];
                ++m_boxTests;
                if (m_taken[item.stroke] == m_query || !item.box.Meets(query))
                    continue;
                m_taken[item.stroke] = m_query;
                out.push_back(m_strokes[item.stroke]);
            }
        }
    }
}
