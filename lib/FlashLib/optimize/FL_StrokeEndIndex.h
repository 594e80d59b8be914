#pragma once
// The ends of a layer's strokes not drawn yet, in a grid over their places in
// twips, so that the traversal looks for the cheapest next move among the ends
// near the pen instead of trying every end of the layer at every step.

#include "GR_StrokeAccess.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class GR_VectorStroke;

class FL_StrokeEndIndex
{
public:
    struct End
    {
        GR_VectorStroke* stroke = nullptr;
        GR_StrokeAccess::StrokeExtremity extremity = GR_StrokeAccess::Tail;
        double x = 0;
        double y = 0;
        // Where the whole-layer search meets this end: the stroke's place in
        // the layer, its tail before its head.
        std::size_t order = 0;
    };

    // The ends of the strokes, in layer order; places scaled to twips.
    void Build(std::vector<GR_VectorStroke*> const& strokes, double scaleX, double scaleY);
    void Clear();
    // Both ends of the stroke are drawn.
    void Remove(GR_VectorStroke* stroke);
    bool IsEmpty() const { return m_alive == 0; }

    // Visits every remaining end within the square of that half side around
    // (x, y), and every end whose place is no number, in no particular order.
    template <class Visit> void ForEachNear(double x, double y, double half, Visit&& visit) const
    {
        auto near = [&](End const& end) {
            return end.x - x <= half && x - end.x <= half && end.y - y <= half && y - end.y <= half;
        };
        for (std::size_t i : m_unplaced)
            if (m_live[i])
                visit(m_ends[i]);
        const long long x0 = CellX(x - half), x1 = CellX(x + half);
        const long long y0 = CellY(y - half), y1 = CellY(y + half);
        // Past as many cells as ends remain, a pass over the ends is cheaper.
        const double cells = (double(x1) - double(x0) + 1) * (double(y1) - double(y0) + 1);
        if (cells > double(m_alive)) {
            for (std::size_t i = 0; i < m_ends.size(); ++i)
                if (m_live[i] && m_placed[i] && near(m_ends[i]))
                    visit(m_ends[i]);
            return;
        }
        for (long long cy = y0; cy <= y1; ++cy)
            for (long long cx = x0; cx <= x1; ++cx) {
                const auto found = m_cells.find(Key(cx, cy));
                if (found == m_cells.end())
                    continue;
                for (std::size_t i : found->second)
                    if (m_live[i] && near(m_ends[i]))
                        visit(m_ends[i]);
            }
    }
    // Whether that square holds every placed end.
    bool Covers(double x, double y, double half) const;

private:
    // The cell column and row of a place, held to the ends' box.
    long long CellX(double x) const;
    long long CellY(double y) const;
    static std::uint64_t Key(long long cx, long long cy);

    std::vector<End> m_ends;
    std::vector<bool> m_live;
    std::vector<bool> m_placed;
    std::vector<std::size_t> m_unplaced;
    std::unordered_map<GR_VectorStroke*, std::size_t> m_strokes;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_cells;
    std::size_t m_alive = 0;
    double m_cell = 1;
    double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
};
