/*
 * Regroups the strokes of the current drawing into one new layer per level, where layers that may
 * share a place in the stacking order get the same level. Merge compares the layers pairwise by
 * their boxes, stores what must stay above what as a weighted graph, and turns the graph into
 * levels counted from the bottom. It then fills the new layers level by level inside a single
 * batch. The graph and the levels hold plain pointers to layers and are emptied once the batch is
 * closed.
 */
#include "GR_Merge.h"

#include "CGraphicOps.h"
#include "GR_Box2d.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"

#include <algorithm>

namespace {

// What of a layer can overlap what of another.
struct LayerExtent
{
    CM_ColorId_t lineColour;
    GR_Box2d lines;
    GR_Box2d coloured;
    GR_Box2d semiTransparent;
    GR_Box2d total;
};

// Measured once per layer, so that the pairwise comparison handles boxes only. Boxes can overlap
// where the shapes do not; that may add a constraint but does not lose one.
LayerExtent ExtentOf(GR_Layer& layer, CGraphicOps const& ops)
{
    LayerExtent extent;
    extent.lineColour = layer.GetLineStyleColor();
    extent.lines = layer.GetLineStyleBox();
    extent.coloured = layer.GetColoredContourBox();
    extent.semiTransparent = layer.GetSemiTransparentContourBox(ops);
    extent.total = extent.lines;
    extent.total.Add(extent.coloured);
    return extent;
}

} // namespace

// Stores the edge on both nodes, which must agree: levels are passed on through m_above and
// counted off against m_below. A repeated connection keeps the larger weight and is not counted
// twice.
void GR_Merge::Node::Connect(Node* lower, int weight)
{
    int& down = m_below.emplace(lower, 0).first->second;
    down = std::max(down, weight);
    int& up = lower->m_above.emplace(this, 0).first->second;
    up = std::max(up, weight);
}

void GR_Merge::Graph::Insert(GR_Layer* layer)
{
    if (m_nodeOfLayer.count(layer))
        return;
    auto node = std::make_unique<Node>();
    node->m_layers.insert(layer);
    // The raw pointer is taken before the node is moved into m_nodes, which owns it. It stays
    // valid as that vector grows.
    m_nodeOfLayer.emplace(layer, node.get());
    m_nodes.push_back(std::move(node));
}

void GR_Merge::Graph::Connect(GR_Layer* upper, GR_Layer* lower, int weight)
{
    Node* up = GetNode(upper);
    Node* down = GetNode(lower);
    // A layer that was not inserted has no node, and its constraint is dropped.
    if (up && down)
        up->Connect(down, weight);
}

void GR_Merge::Graph::Clear()
{
    m_nodeOfLayer.clear();
    m_nodes.clear();
}

GR_Merge::Node* GR_Merge::Graph::GetNode(GR_Layer* layer) const
{
    auto const found = m_nodeOfLayer.find(layer);
    return found == m_nodeOfLayer.end() ? nullptr : found->second;
}

std::vector<GR_Layer*> GR_Merge::LayersUpwards() const
{
    std::vector<GR_Layer*> layers;
    if (GR_VectorDrawingObj* drawing = m_access.GetCurrentDrawing())
        for (GR_LayerNode* node = drawing->LayerBegin(); node; node = node->GetNextLayerNode())
            if (node->GetLayer())
                layers.push_back(node->GetLayer());
    return layers;
}

// Nodes are inserted from the bottom up, and FindMinimalGeometry relies on that order for the
// heights of the layers.
void GR_Merge::InitializeConstraintGraph()
{
    m_graph.Clear();
    for (GR_Layer* layer : LayersUpwards())
        m_graph.Insert(layer);
}

// Edges only run from a later layer to an earlier one, so the graph has no cycle and each node can
// be placed.
void GR_Merge::BuildConstraintGraph()
{
    std::vector<GR_Layer*> const layers = LayersUpwards();
    CGraphicOps fallback(nullptr);
    CGraphicOps const& ops = m_access.GetGrOps() ? *m_access.GetGrOps() : fallback;
    std::vector<LayerExtent> extents;
    extents.reserve(layers.size());
    for (GR_Layer* layer : layers)
        extents.push_back(ExtentOf(*layer, ops));
    // Two layers that both report this value do not count as sharing a colour.
    CM_ColorId_t const noColour(-1);
    for (std::size_t j = 0; j < layers.size(); ++j)
        for (std::size_t i = 0; i < j; ++i) {
            LayerExtent const& upper = extents[j];
            LayerExtent const& lower = extents[i];
            // Lines of one single shared colour may change order among themselves.
            bool const sameLines = upper.lineColour != noColour && upper.lineColour == lower.lineColour;
            // Red lines over blue lines must stay strictly above. Red over red falls through to
            // the weaker constraint, as does an opaque fill over another fill. Layers whose boxes
            // do not meet get no constraint.
            if (upper.semiTransparent.IsIntersecting(lower.coloured) ||
                upper.coloured.IsIntersecting(lower.lines) ||
                (!sameLines && upper.lines.IsIntersecting(lower.lines)))
                m_graph.Connect(layers[j], layers[i], kStrictlyAbove);
            else if (upper.total.IsIntersecting(lower.total))
                m_graph.Connect(layers[j], layers[i], kNotBelow);
        }
}

// Places a node once all nodes below it are placed, so its level is final by then. Take A at the
// bottom, B above A with weight 1, and C above B with weight 1 and above A with weight 0: A gets
// level 0, B 1 and C 2.
void GR_Merge::FindMinimalGeometry()
{
    m_levels.clear();
    std::map<Node*, std::size_t> remaining; // nodes below not placed yet
    std::map<Node*, std::size_t> level;
    std::map<GR_Layer*, std::size_t> height; // for the order inside a level
    std::vector<Node*> stack;
    for (auto const& node : m_graph.GetNodes()) {
        node->m_visited = false;
        remaining[node.get()] = node->m_below.size();
        level[node.get()] = 0;
        for (GR_Layer* layer : node->m_layers)
            height.emplace(layer, height.size());
        if (node->m_below.empty())
            stack.push_back(node.get());
    }
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        node->m_visited = true;
        std::size_t const at = level[node];
        if (m_levels.size() <= at)
            m_levels.resize(at + 1);
        m_levels[at].insert(m_levels[at].end(), node->m_layers.begin(), node->m_layers.end());
        for (auto const& [above, weight] : node->m_above) {
            // The highest demand from below wins. Weights must not be negative, as they are added
            // as unsigned numbers.
            level[above] = std::max(level[above], at + static_cast<std::size_t>(weight));
            if (--remaining[above] == 0)
                stack.push_back(above);
        }
    }
    // Layers of a level go from the bottom up, whatever the placing order.
    for (std::vector<GR_Layer*>& layers : m_levels)
        std::sort(layers.begin(), layers.end(),
                  [&](GR_Layer* a, GR_Layer* b) { return height[a] < height[b]; });
}

void GR_Merge::Merge(StrokeMap* map)
{
    if (!m_access.GetCurrentDrawing() || m_access.IsBatchOpen())
        return;
    // The whole plan is made before the batch opens, so the extents describe the drawing before
    // anything moves.
    InitializeConstraintGraph();
    BuildConstraintGraph();
    FindMinimalGeometry();
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // Each level on top of the previous ones: level 0 ends lowest.
    for (std::vector<GR_Layer*> const& layers : m_levels) {
        std::set<GR_Layer*> kinds(layers.begin(), layers.end());
        GR_Layer* merged = m_access.CreateLayerAbove(m_access.GetLayerType(kinds), nullptr);
        // Without a new layer, the strokes of this level stay where they are.
        if (!merged)
            continue;
        for (GR_Layer* layer : layers) {
            // A copy, because moving and erasing change the layer's own strokes during the walk.
            // It also keeps converted strokes, inserted into the same layer, from being converted
            // again.
            std::vector<GR_VectorStroke*> const strokes(layer->GetStrokes().begin(),
                                                        layer->GetStrokes().end());
            for (GR_VectorStroke* stroke : strokes) {
                if (!map) {
                    m_access.Move(stroke, merged);
                    continue;
                }
                GR_VectorStroke* converted = m_access.Insert(map->Convert(stroke), layer);
                if (converted)
                    m_access.Move(converted, merged);
                // The original goes last, since the conversion reads it.
                m_access.Erase(stroke);
            }
        }
    }
    m_access.EndOperations(true);
    m_graph.Clear();
    m_levels.clear();
}
