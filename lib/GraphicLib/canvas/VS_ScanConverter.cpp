/*
 * Keeps the edge tables behind FillTriangle, which clears them, inserts three edges, then
 * alternates between activating the edges that start on a row, emitting the span and advancing.
 * InsertEdge relies on that order, since it appends without checking for a full table.
 */
#include "VS_ScanConverter.h"

#include <algorithm>
#include <climits>
#include <cmath>

void VS_ScanConverter::Clear()
{
    for (Edge& edge : m_edges)
        edge.dy = kFree;
    m_edgeCount = 0;
    // With only horizontal edges these extremes remain, and the negative bottom makes FillTriangle
    // return.
    m_minTop = INT_MAX;
    m_maxBottom = INT_MIN;
}

void VS_ScanConverter::InsertEdge(Pixel a, Pixel b)
{
    if (a.y == b.y)
        return;
    if (b.y < a.y)
        std::swap(a, b);
    if (m_cutAtRowZero) {
        if (b.y < 0)
            return;
        if (a.y < 0) {
            // From (0, -2) to (10, 2), t is 0.5 and the edge restarts at (5, 0).
            float const t = static_cast<float>(a.y) / static_cast<float>(a.y - b.y);
            a.x += static_cast<int>(std::floor(t * static_cast<float>(b.x - a.x) + 0.5f));
            a.y = 0;
            if (a.y == b.y)
                return;
        }
    }
    Edge& edge = m_edges[m_edgeCount++];
    edge = Edge{b.y, a.x, a.y, b.x - a.x, b.y - a.y};
    m_minTop = std::min(m_minTop, a.y);
    m_maxBottom = std::max(m_maxBottom, b.y);
}

void VS_ScanConverter::Activate(Edge const& edge)
{
    ActiveEdge& slot = m_active[0].live ? m_active[1] : m_active[0];
    // The error starts at dy, so a slanted edge moves on its first step: dx 1, dy 4 gives 5 > 4,
    // one column, error 1.
    slot = ActiveEdge{edge.bottom, edge.xTop, edge.dy, edge.dx, edge.dy, true};
}

void VS_ScanConverter::Advance(int y)
{
    ActiveEdge& first = m_active[0];
    ActiveEdge& second = m_active[1];
    if (first.live && y == first.bottom) {
        if (second.live && second.bottom == y) {
            first.live = second.live = false;
        } else if (second.live) {
            // The survivor moves to slot 0, which FillTriangle tests before emitting a span.
            first = second;
            second.live = false;
        } else {
            first.live = false;
        }
    } else if (second.live && y == second.bottom) {
        second.live = false;
    }
    for (ActiveEdge& edge : m_active) {
        if (!edge.live)
            continue;
        edge.error += std::abs(edge.dx);
        if (edge.error > edge.dy) {
            int const move = edge.error / edge.dy;
            edge.x += edge.dx < 0 ? -move : move;
            edge.error %= edge.dy;
        }
    }
}
