#pragma once
// Reduces the layers of the current drawing of an editing access to as few
// layers as possible without changing what the drawing looks like. Layers are
// nodes of a constraint graph whose edges say which layer must stay above
// which (where fills, semi-transparent fills and lines overlap); a
// longest-path layering from the bottom cuts it into levels, and each level
// becomes one new layer holding the strokes of all its layers.

#include "GR_StrokeData.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class GR_DrawingAccess;
class GR_Layer;
class GR_VectorStroke;

class GR_Merge
{
public:
    // Replaces each stroke by converted stroke data on the way.
    class StrokeMap
    {
    public:
        virtual ~StrokeMap() = default;
        virtual GR_StrokeData Convert(GR_VectorStroke* stroke) = 0;
    };

    // Edge weights between nodes.
    static constexpr int kStrictlyAbove = 1; // the upper node on a higher level
    static constexpr int kNotBelow = 0;      // the same level allowed

    class Node
    {
    public:
        // In this node's below map, lower takes the larger of its weight and
        // the given one; likewise this node in lower's above map.
        void Connect(Node* lower, int weight);

        std::set<GR_Layer*> m_layers;
        std::map<Node*, int> m_above; // nodes that must stay above this one
        std::map<Node*, int> m_below; // nodes this one must stay above
        bool m_visited = false;
    };

    class Graph
    {
    public:
        Graph() = default;
        Graph(Graph const&) = delete;
        Graph& operator=(Graph const&) = delete;
        virtual ~Graph() = default;

        // A node for the layer, unless it has one.
        void Insert(GR_Layer* layer);
        void Connect(GR_Layer* upper, GR_Layer* lower, int weight);
        void Clear();

        // In insertion order: the layers from the bottom up.
        std::vector<std::unique_ptr<Node>> const& GetNodes() const { return m_nodes; }
        Node* GetNode(GR_Layer* layer) const;

    private:
        std::vector<std::unique_ptr<Node>> m_nodes;
        std::map<GR_Layer*, Node*> m_nodeOfLayer;
    };

    explicit GR_Merge(GR_DrawingAccess& access) : m_access(access) {}
    GR_Merge(GR_Merge const&) = delete;
    GR_Merge& operator=(GR_Merge const&) = delete;
    virtual ~GR_Merge() = default;

    // Merges the layers of the current drawing in one batch; map may be null.
    // Nothing happens without a drawing or while a batch is open.
    virtual void Merge(StrokeMap* map);

    // The steps of Merge, public for the tools that inspect the levels.
    void InitializeConstraintGraph();
    void BuildConstraintGraph();
    void FindMinimalGeometry();

    Graph const& GetGraph() const { return m_graph; }
    // The layers of level 0, level 1 and so on, each from the bottom up.
    std::vector<std::vector<GR_Layer*>> const& GetLevels() const { return m_levels; }

private:
    // The layers of the current drawing from the bottom up.
    std::vector<GR_Layer*> LayersUpwards() const;

    GR_DrawingAccess& m_access;
    Graph m_graph;
    std::vector<std::vector<GR_Layer*>> m_levels;
};
