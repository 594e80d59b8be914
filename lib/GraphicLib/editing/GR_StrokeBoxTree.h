#pragma once
// The segments of a batch's queued strokes for the crossing search, in a
// tree of boxes built once per round: a stroke finds the queued strokes
// near it in time following what it finds, however crowded the cells of the
// drawing's grid index are where they lie (two zigzags packed into one
// column of cells met every segment of the other in every cell).

#include <cstdint>
#include <vector>

class GR_VectorStroke;

class GR_StrokeBoxTree
{
public:
    // Indexes every segment of every stroke given.
    explicit GR_StrokeBoxTree(std::vector<GR_VectorStroke*> const& strokes);
    GR_StrokeBoxTree(GR_StrokeBoxTree const&) = delete;
    GR_StrokeBoxTree& operator=(GR_StrokeBoxTree const&) = delete;

    // Appends, each once, the strokes with a segment whose box comes within
    // `margin` of the box of a segment of the stroke's path. `out` keeps what
    // it held; strokes already in it may repeat.
    void CollectNear(GR_VectorStroke const& stroke, double margin, std::vector<GR_VectorStroke*>& out) const;

    std::size_t GetSegmentCount() const { return m_items.size(); }
    // Boxes tested by the queries so far: the work they did.
    std::uint64_t GetBoxTests() const { return m_boxTests; }

private:
    struct Box
    {
        double minX, minY, maxX, maxY;
        bool Meets(Box const& other) const
        {
            return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
        }
    };
    struct Item
    {
        Box box;
        std::uint32_t stroke; // index into m_strokes
    };
    struct Node
    {
        Box box;
        std::uint32_t first; // leaves: items [first, end); inner nodes: children first, first + 1
        std::uint32_t end;
        bool leaf;
    };

    // Fills node `at` with the items [first, end), halving them down to leaves.
    void Build(std::uint32_t at, std::uint32_t first, std::uint32_t end);

    std::vector<GR_VectorStroke*> m_strokes;
    std::vector<Item> m_items;
    std::vector<Node> m_nodes;
    // Per stroke: the query that last took it, so that each query takes it once.
    mutable std::vector<std::uint32_t> m_taken;
    mutable std::vector<std::uint32_t> m_stack; // of CollectNear
    mutable std::uint32_t m_query = 0;
    mutable std::uint64_t m_boxTests = 0;
};
