/*
 * Indexes the boxes of stroke segments so that strokes near a given one are found without
 * comparing all pairs. The constructor gathers the boxes, tries a uniform grid and falls back to a
 * binary tree when the grid is refused. CollectNear widens the boxes of the query stroke's
 * segments by the margin and sends them through whichever index was built; a stamp per stroke
 * keeps the results unique. Queries are const yet write shared mutable state (stamps, stack,
 * counters), so two of them must not run on one object at the same time.
 */
#include "GR_StrokeBoxTree.h"

#include "GR_BezierPath2d.h"
#include "GR_Box2d.h"
#include "GR_VectorStroke.h"

#include <algorithm>
#include <cmath>

namespace {
// Nine items are the fewest that split, into 4 and 5, so a split never leaves a leaf with fewer
// than 4.
constexpr std::uint32_t kStrokeBoxLeafSize = 8;
// Cells pay only for many items; a crowded cell would be searched whole by
// every query meeting it (a column of zigzag segments), and items covering
// many cells each would make filling them cost more than the tree.
constexpr std::size_t kStrokeCellsMinItems = 256;
// The 33rd entry in a single cell makes BuildCells give up the grid.
constexpr std::uint32_t kStrokeCellMaxItems = 32;
// An average over all items: 256 items may fill at most 1024 entries.
constexpr std::size_t kStrokeCellEntriesPerItem = 4;
} // namespace

// Boxes are copied but strokes are kept by pointer: a path changed later is still searched by its
// old boxes, and the strokes must outlive the use of the results.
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
    // Zero means never taken; the first query has number 1.
    m_taken.assign(m_strokes.size(), 0);
    if (m_items.empty() || BuildCells())
        return;
    // Leaves of a split tree hold at least 4 items, so there are fewer than n / 2 nodes and this
    // covers them: 300 items reserve 152.
    m_nodes.reserve(4 * (m_items.size() / kStrokeBoxLeafSize + 1));
    // Build writes to a node that already exists, so the root is added first.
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
    // The sums of both ends are twice the centres, which changes neither the comparison nor the
    // order. Spreads of 40 in x and 3 in y split along x; a tie also goes to x.
    bool const alongX = hiX - loX >= hiY - loY;
    std::uint32_t const middle = first + (end - first) / 2;
    // Partitions around the middle without a full sort. The cut is by count, so even items with
    // identical boxes are halved and the recursion ends.
    std::nth_element(m_items.begin() + first, m_items.begin() + middle, m_items.begin() + end,
                     [alongX](Item const& a, Item const& b) {
                         return alongX ? a.box.minX + a.box.maxX < b.box.minX + b.box.maxX
                                       : a.box.minY + a.box.maxY < b.box.minY + b.box.maxY;
                     });
    // Both children are added before either is built, because the second is found at the index
    // after the first. Nodes are addressed by index, as growing the array may move them.
    auto const children = static_cast<std::uint32_t>(m_nodes.size());
    m_nodes[at] = {box, children, children + 1, false};
    m_nodes.push_back({});
    m_nodes.push_back({});
    Build(children, first, middle);
    Build(children + 1, middle, end);
}

inline std::uint32_t GR_StrokeBoxTree::CellAt(double v, double origin, std::uint32_t count) const
{
    // Rounded subtraction, division and floor never reverse an order; the
    // clamps keep it.
    double const t = std::floor((v - origin) / m_cellSize);
    // Written so that NaN also ends in cell 0, and both clamps come before the cast, which is
    // undefined for values out of range. With origin 10, cell size 5 and 4 cells, 22 gives cell 2,
    // 3 gives 0 and 99 gives 3.
    if (!(t > 0.0))
        return 0;
    if (t >= static_cast<double>(count - 1))
        return count - 1;
    return static_cast<std::uint32_t>(t);
}

bool GR_StrokeBoxTree::BuildCells()
{
    std::size_t const n = m_items.size();
    if (n < kStrokeCellsMinItems)
        return false;
    // Cells about as wide as most boxes are long.
    std::vector<double> sides(n);
    Box extent = m_items[0].box;
    for (std::size_t i = 0; i < n; ++i) {
        Box const& b = m_items[i].box;
        // An infinite or NaN edge would spoil the extent and the cell count, so one such box sends
        // everything to the tree.
        if (!std::isfinite(b.minX) || !std::isfinite(b.minY) || !std::isfinite(b.maxX) ||
            !std::isfinite(b.maxY))
            return false;
        sides[i] = std::max(b.maxX - b.minX, b.maxY - b.minY);
        extent = {std::min(extent.minX, b.minX), std::min(extent.minY, b.minY), std::max(extent.maxX, b.maxX),
                  std::max(extent.maxY, b.maxY)};
    }
    // The median keeps a few very long segments from inflating the cells. Reordering sides is
    // harmless, as it is a separate copy.
    std::nth_element(sides.begin(), sides.begin() + n / 2, sides.end());
    double const side = sides[n / 2];
    // The median is zero when more than half of the boxes are single points; it could not serve as
    // a divisor.
    if (!(side > 0.0))
        return false;
    double const columns = std::floor((extent.maxX - extent.minX) / side) + 1.0;
    double const rows = std::floor((extent.maxY - extent.minY) / side) + 1.0;
    // Compared as doubles, so a huge grid is refused before the casts, and NaN with it. 256 items
    // allow 576 cells: 24 by 24 passes, 25 by 24 does not.
    if (!(columns * rows <= 2.0 * static_cast<double>(n) + 64.0))
        return false;
    m_originX = extent.minX;
    m_originY = extent.minY;
    m_cellSize = side;
    m_columns = static_cast<std::uint32_t>(columns);
    m_rows = static_cast<std::uint32_t>(rows);

    // Counted first, then filled: one array for all cells.
    std::size_t const cells = std::size_t{m_columns} * m_rows;
    // Counts go one slot past their cell, so that the running sum below turns them into start
    // offsets.
    m_cellStart.assign(cells + 1, 0);
    std::size_t entries = 0;
    bool crowded = false;
    for (Item const& item : m_items) {
        std::uint32_t const x0 = CellAt(item.box.minX, m_originX, m_columns);
        std::uint32_t const x1 = CellAt(item.box.maxX, m_originX, m_columns);
        std::uint32_t const y0 = CellAt(item.box.minY, m_originY, m_rows);
        std::uint32_t const y1 = CellAt(item.box.maxY, m_originY, m_rows);
        // Columns 2 to 4 and rows 1 to 2 add 6 entries. The total is checked before the cells are
        // walked, so a box covering a vast number of them costs nothing.
        entries += std::size_t{x1 - x0 + 1} * (y1 - y0 + 1);
        if (entries > kStrokeCellEntriesPerItem * n) {
            crowded = true;
            break;
        }
        for (std::uint32_t y = y0; y <= y1 && !crowded; ++y)
            for (std::uint32_t x = x0; x <= x1; ++x)
                if (++m_cellStart[std::size_t{y} * m_columns + x + 1] > kStrokeCellMaxItems) {
                    crowded = true;
                    break;
                }
        if (crowded)
            break;
    }
    if (crowded) {
        m_cellStart.clear();
        m_cellStart.shrink_to_fit();
        // Zero columns is what sends queries to the tree, so a refused grid has to reset them.
        m_columns = m_rows = 0;
        return false;
    }
    // Counts of 2, 0 and 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5: the middle cell starts
    // and ends at 2 and is empty.
    for (std::size_t c = 0; c < cells; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    m_cellItems.resize(entries);
    // A write position per cell, advanced while m_cellStart stays intact. The ranges must be
    // computed exactly as in the counting loop, or one cell would run into the next.
    std::vector<std::uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(n); ++k) {
        Box const& b = m_items[k].box;
        std::uint32_t const x0 = CellAt(b.minX, m_originX, m_columns);
        std::uint32_t const x1 = CellAt(b.maxX, m_originX, m_columns);
        std::uint32_t const y0 = CellAt(b.minY, m_originY, m_rows);
        std::uint32_t const y1 = CellAt(b.maxY, m_originY, m_rows);
        for (std::uint32_t y = y0; y <= y1; ++y)
            for (std::uint32_t x = x0; x <= x1; ++x)
                m_cellItems[fill[std::size_t{y} * m_columns + x]++] = k;
    }
    return true;
}

// An item covering several cells is offered several times; take has to filter repeats and items
// that merely share a cell. A query outside the grid is clamped to its border cells.
template <typename Take> void GR_StrokeBoxTree::VisitCells(Box const& query, Take&& take) const
{
    std::uint32_t const x0 = CellAt(query.minX, m_originX, m_columns);
    std::uint32_t const x1 = CellAt(query.maxX, m_originX, m_columns);
    std::uint32_t const y0 = CellAt(query.minY, m_originY, m_rows);
    std::uint32_t const y1 = CellAt(query.maxY, m_originY, m_rows);
    for (std::uint32_t y = y0; y <= y1; ++y)
        for (std::uint32_t x = x0; x <= x1; ++x) {
            std::size_t const cell = std::size_t{y} * m_columns + x;
            ++m_boxTests;
            for (std::uint32_t e = m_cellStart[cell]; e < m_cellStart[cell + 1]; ++e)
                take(m_cellItems[e]);
        }
}

template <typename Take> void GR_StrokeBoxTree::VisitTree(Box const& query, Take&& take) const
{
    // Kept across queries: a query allocates only while it grows.
    std::vector<std::uint32_t>& stack = m_stack;
    stack.assign(1, 0);
    while (!stack.empty()) {
        // The reference points into m_nodes, not into the stack, so it survives the pop and the
        // pushes.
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
        for (std::uint32_t k = node.first; k < node.end; ++k)
            take(k);
    }
}

// The query stroke is not excluded: if it was indexed itself, it is found too.
void GR_StrokeBoxTree::CollectNear(GR_VectorStroke const& stroke, double margin,
                                   std::vector<GR_VectorStroke*>& out) const
{
    // Without items there is no root node for VisitTree to read.
    if (m_items.empty())
        return;
    // A new number makes all older stamps stale without clearing them.
    ++m_query;
    if (m_query == 0) { // wrapped: no stroke may look taken
        std::fill(m_taken.begin(), m_taken.end(), 0);
        m_query = 1;
    }
    GR_BezierPath2d const& path = stroke.GetPath();
    int const segments = static_cast<int>(path.GetNumSegments());
    bool const inCells = m_columns != 0;
    for (int i = 0; i < segments; ++i) {
        GR_Box2d segmentBox;
        path.GetBox(i, segmentBox);
        if (segmentBox.IsEmpty())
            continue;
        // Edges count as meeting: a segment ending at x = 20 with margin 5 finds a box starting at
        // 25.
        Box const query{segmentBox.GetMin().x - margin, segmentBox.GetMin().y - margin,
                        segmentBox.GetMax().x + margin, segmentBox.GetMax().y + margin};
        auto take = [&](std::uint32_t k) {
            Item const& item = m_items[k];
            ++m_boxTests;
            // The stamp is checked first, so further segments of a stroke already taken skip the
            // box comparison.
            if (m_taken[item.stroke] == m_query || !item.box.Meets(query))
                return;
            m_taken[item.stroke] = m_query;
            out.push_back(m_strokes[item.stroke]);
        };
        if (inCells)
            VisitCells(query, take);
        else
            VisitTree(query, take);
    }
}
