/*
 * Edits a short list of timed left and right levels that shape a clip's volume. Points are
 * appended as given, inserted by interpolation, moved between their neighbours, or replaced as a
 * whole by the fades. Interpolating and moving rely on time order, which the appending AddPoint
 * leaves to its caller.
 */
#include "MMX_EnvelopeDesc.h"

#include <algorithm>
#include <limits>

bool MMX_EnvelopeDesc::AddPoint(const TimeAndLevels& point)
{
    if (m_points.size() >= m_maxPoints)
        return false;
    m_points.push_back(point);
    return true;
}

bool MMX_EnvelopeDesc::AddPoint(float time)
{
    if (m_points.size() >= m_maxPoints || time < 0.0f)
        return false;
    if (m_points.empty()) {
        m_points.push_back({time, 1.0f, 1.0f});
        return true;
    }
    float previousTime = 0.0f;
    float previousLeft = m_points.front().left;
    float previousRight = m_points.front().right;
    // Looks for the first point at or after time. Between level 0 at time 0 and level 1 at time 2,
    // time 0.5 gives f = 0.25 and level 0.25. Ahead of the first point both ends carry that
    // point's levels, so the envelope is flat there.
    for (auto at = m_points.begin(); at != m_points.end(); ++at) {
        if (at->time >= time) {
            // A point at the very time of the first one (both at 0) would
            // divide 0 by 0: it takes that point's levels.
            const float span = at->time - previousTime;
            const float f = span > 0.0f ? (time - previousTime) / span : 0.0f;
            m_points.insert(at, {time, previousLeft + (at->left - previousLeft) * f,
                                 previousRight + (at->right - previousRight) * f});
            return true;
        }
        previousTime = at->time;
        previousLeft = at->left;
        previousRight = at->right;
    }
    m_points.push_back({time, m_points.back().left, m_points.back().right});
    return true;
}

void MMX_EnvelopeDesc::MovePoint(unsigned long index, float time, float level, bool left)
{
    if (index >= m_points.size())
        return;
    const float low = index == 0 ? 0.0f : m_points[index - 1].time;
    const float high =
        index + 1 == m_points.size() ? std::numeric_limits<float>::max() : m_points[index + 1].time;
    TimeAndLevels& point = m_points[index];
    // std::clamp needs low <= high, which unsorted points could break; the max then pins the point
    // to low. With neighbours at 0 and 5, a request for 7 gives 5.
    point.time = std::clamp(time, low, std::max(low, high));
    (left ? point.left : point.right) = std::clamp(level, 0.0f, 1.0f);
}

void MMX_EnvelopeDesc::RemovePoint(unsigned long index)
{
    if (index < m_points.size())
        m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(index));
}

void MMX_EnvelopeDesc::FadeIn(float t)
{
    m_points = {{0.0f, 0.0f, 0.0f}, {t, 1.0f, 1.0f}};
}

void MMX_EnvelopeDesc::FadeOut(float t1, float t2)
{
    m_points = {{t1, 1.0f, 1.0f}, {t2, 0.0f, 0.0f}};
}

void MMX_EnvelopeDesc::FadeInAndFadeOut(float t1, float t2, float t3)
{
    m_points = {{0.0f, 0.0f, 0.0f}, {t1, 1.0f, 1.0f}, {t2, 1.0f, 1.0f}, {t3, 0.0f, 0.0f}};
}
