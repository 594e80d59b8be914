/*
 * Keeps every input point in one vector and links the entries by index twice: into a ring per path
 * and into one list sorted in sweep order. A path is fed as BeginPath, its AddPoint calls, then
 * EndPath, which joins the two ends of the ring. The sorted list runs across all paths, so each
 * insertion walks it from a known point close by instead of sorting at the end.
 */
#include "GR_TriangulationPointCollection.h"

#include <cmath>

namespace {
constexpr std::size_t kInitialCapacity = 4096;
}

GR_TriangulationPointCollection::GR_TriangulationPointCollection()
{
    Reserve();
}

// The vector keeps its capacity, so a collection that is refilled does not allocate again until it
// outgrows its earlier size.
void GR_TriangulationPointCollection::Clear()
{
    points.clear();
    m_lastAdded = m_lowest = m_highest = -1;
    m_pathStart = 0;
}

void GR_TriangulationPointCollection::Reserve()
{
    if (points.empty())
        points.reserve(kInitialCapacity);
    else if (points.size() == points.capacity())
        points.reserve(points.capacity() * 2);
}

void GR_TriangulationPointCollection::BeginPath()
{
    m_pathStart = GetSize();
}

// Needs at least one point. The last added point lies between the lowest and the highest in y, so
// at most one of the two tests can hold; a tie keeps the last added. With the lowest at 0, the
// last at 10 and the highest at 50, a point at 45 starts from the highest, as 35 > 5.
std::int32_t GR_TriangulationPointCollection::FindSearchStart(GR_Point2d const& p) const
{
    // Paths fed in sweep-like order land next to the point added before, so
    // the search starts from whichever known point is nearest in y.
    double const last = std::fabs((*this)[m_lastAdded].point.y - p.y);
    if (last > std::fabs((*this)[m_highest].point.y - p.y))
        return m_highest;
    if (last > std::fabs((*this)[m_lowest].point.y - p.y))
        return m_lowest;
    return m_lastAdded;
}

std::int32_t GR_TriangulationPointCollection::AddPoint(GR_Point2d p)
{
    // A point off every grid would poison the sweep order; such input is dropped.
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return 0;
    p.Round(GR_GridStep);
    GR_TriangulationPoint added(p);
    if (m_lastAdded >= 0 && m_lastAdded > m_pathStart && (*this)[m_lastAdded].point == p)
        return 0;
    Reserve();
    std::int32_t const index = GetSize();
    if (points.empty()) {
        points.push_back(added);
        m_lastAdded = m_lowest = m_highest = 0;
        return 0;
    }

    // For the first point of a later path this names the end of the path before; EndPath
    // overwrites it.
    added.m_prevOnPath = m_lastAdded;
    std::int32_t q = FindSearchStart(p);
    // With points ordered 1, 2, 4 and a new 3, the climb from 1 stops at 4 and the descent from 4
    // stops at 2. The comparison after the walk then picks the side of q to insert on.
    if ((*this)[q] < added) {
        while ((*this)[q] < added && (*this)[q].m_nextInOrder >= 0)
            q = (*this)[q].m_nextInOrder;
    } else {
        while (!((*this)[q] <= added) && (*this)[q].m_prevInOrder >= 0)
            q = (*this)[q].m_prevInOrder;
    }

    if ((*this)[q] > added) {
        added.m_nextInOrder = q;
        added.m_prevInOrder = (*this)[q].m_prevInOrder;
        if (added.m_prevInOrder >= 0)
            (*this)[added.m_prevInOrder].m_nextInOrder = index;
        (*this)[q].m_prevInOrder = index;
    } else {
        added.m_prevInOrder = q;
        added.m_nextInOrder = (*this)[q].m_nextInOrder;
        if (added.m_nextInOrder >= 0)
            (*this)[added.m_nextInOrder].m_prevInOrder = index;
        (*this)[q].m_nextInOrder = index;
        // Equal points go in directly after the one found, so they stay adjacent in the list and
        // both carry the flag.
        if ((*this)[q] == added) {
            (*this)[q].m_isCoincident = true;
            added.m_isCoincident = true;
        }
    }

    if (index > m_pathStart)
        (*this)[m_lastAdded].m_nextOnPath = index;
    if (added.m_prevInOrder < 0)
        m_lowest = index;
    if (added.m_nextInOrder < 0)
        m_highest = index;
    m_lastAdded = index;
    // The links set above already name this index, so the entry must land exactly here.
    points.push_back(added);
    return index;
}

void GR_TriangulationPointCollection::EndPath()
{
    std::int32_t const last = GetSize() - 1;
    // An empty path has its start one past the last point and is left alone; a path of one point
    // becomes its own neighbour.
    if (m_pathStart < 0 || m_pathStart > last)
        return;
    (*this)[last].m_nextOnPath = m_pathStart;
    (*this)[m_pathStart].m_prevOnPath = last;
}
