#pragma once
// The segments of a batch's queued strokes for the crossing search, in a
// tree of boxes built once per round: a stroke finds the queued strokes
// near it in time following what it finds, however crowded the cells of the
// drawing's grid index are where they lie (two zigzags packed into one
// column of cells met every segment of the other in every cell).
//
// Many short segments spread evenly (the pieces a grid of lines is cut
// into) go into cells of about their own size instead, which cost far less
// to fill and to search than the tree; the cells are used only while none
// is crowded. Either way a query takes the same strokes: those with a
// segment box meeting a query box.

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
    // Whether the segments went into cells rather than the tree.
    bool IsInCells() const { return m_columns != 0; }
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
    // Puts the items into cells when they spread evenly enough; false
    // leaves the cells unused.
    bool BuildCells();
    // The cells a box covers along one side: monotone in the box's ends, so
    // boxes that meet cover a cell in common.
    std::uint32_t CellAt(double v, double origin, std::uint32_t count) const;
    template <typename Take> void VisitCells(Box const& query, Take&& take) const;
    template <typename Take> void VisitTree(Box const& query, Take&& take) const;

    std::vector<GR_VectorStroke*> m_strokes;
    std::vector<Item> m_items;
    std::vector<Node> m_nodes;
    // The cells, when used: row by row from (m_originX, m_originY), each
    // listing its items in m_cellItems from m_cellStart[cell].
    double m_originX = 0.0, m_originY = 0.0, m_cellSize = 0.0;
    std::uint32_t m_columns = 0, m_rows = 0;
    std::vector<std::uint32_t> m_cellStart;
    std::vector<std::uint32_t> m_cellItems;
    // Per stroke: the query that last took it, so that each query takes it once.
    mutable std::vector<std::uint32_t> m_taken;
    mutable std::vector<std::uint32_t> m_stack; // of CollectNear
    mutable std::uint32_t m_query = 0;
    mutable std::uint64_t m_boxTests = 0;
};
