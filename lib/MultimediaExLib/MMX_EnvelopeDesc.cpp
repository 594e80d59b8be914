#include "MMX_EnvelopeDesc.h"

#include "CPersistentStore.h"

#include <algorithm>

void MMX_EnvelopeDesc::AddPoint(float time, float level)
{
    const Point point{time, level};
    const auto at = std::upper_bound(m_points.begin(), m_points.end(), point,
                                     [](const Point& a, const Point& b) { return a.time < b.time; });
    m_points.insert(at, point);
}

void MMX_EnvelopeDesc::Store(CPersistentStore& store) const
{
    store.WriteCount(m_points.size());
    for (const Point& point : m_points)
        store << point.time << point.level;
}

void MMX_EnvelopeDesc::Load(CPersistentStore& store)
{
    const std::size_t count = store.ReadCount();
    std::vector<Point> points(count);
    for (Point& point : points)
        store >> point.time >> point.level;
    m_points = std::move(points);
}
