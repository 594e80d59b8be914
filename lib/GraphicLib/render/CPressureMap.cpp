/*
 * Samples of pressure over distance are collected, averaged and read back by interpolation. Append
 * relies on positions arriving in growing order, and the lookup relies on that order to find the
 * two samples around a position. Smooth rewrites the pressures in place and leaves the positions
 * alone, so a hint from an earlier lookup still fits afterwards.
 */
#include "CPressureMap.h"

#include <algorithm>
#include <cstddef>

void CPressureMap::Append(float pressure, float position)
{
    // The empty test comes first because m_lastPosition starts at 0, and a first sample at 0 would
    // otherwise look like a repeat with no sample to update.
    if (!m_samples.empty() && position == m_lastPosition) {
        m_samples.back().pressure = std::max(m_samples.back().pressure, pressure);
        return;
    }
    m_samples.push_back({pressure, position});
    m_lastPosition = position;
    // Runs just as the second sample arrives: pressures 1.0 then 0.3 become 0.3 and 0.3.
    if (m_samples.size() == 2 && m_samples[1].pressure < 1.0f && m_samples[0].pressure == 1.0f)
        m_samples[0].pressure = m_samples[1].pressure;
}

void CPressureMap::Smooth(int passes, int radius)
{
    std::size_t const count = m_samples.size();
    // These corrections of the first sample come before the test of passes, so they apply even
    // when no averaging is asked for.
    if (count >= 2)
        m_samples[0].pressure = m_samples[1].pressure;
    else if (count == 1 && m_samples[0].pressure == 0.0f)
        m_samples[0].pressure = 1.0f;
    if (count == 0 || passes <= 0)
        return;
    radius = std::max(radius, 0);
    std::vector<float> from(count);
    std::vector<float> to(count);
    for (std::size_t i = 0; i < count; ++i)
        from[i] = m_samples[i].pressure;
    auto const last = static_cast<long long>(count) - 1;
    float const width = static_cast<float>(2 * static_cast<long long>(radius) + 1);
    for (int pass = 0; pass < passes; ++pass) {
        // Each mean reads the previous pass from one buffer and writes to the other, so results do
        // not feed into their neighbours. With radius 1, pressures 0.2, 0.2, 0.8 become 0.2, 0.4,
        // 0.6; the last is (0.2 + 0.8 + 0.8) / 3.
        for (long long i = 0; i <= last; ++i) {
            float sum = 0.0f;
            for (long long j = i - radius; j <= i + radius; ++j)
                sum += from[static_cast<std::size_t>(std::clamp(j, 0LL, last))];
            to[static_cast<std::size_t>(i)] = sum / width;
        }
        from.swap(to);
    }
    for (std::size_t i = 0; i < count; ++i)
        m_samples[i].pressure = from[i];
}

float CPressureMap::GetPressureAt(float position, int& hint) const
{
    // Without samples there is nothing to read: full pressure.
    if (m_samples.empty())
        return 1.0f;
    int const count = static_cast<int>(m_samples.size());
    auto const at = [this](int i) -> CPressureMapElement const& {
        return m_samples[static_cast<std::size_t>(i)];
    };
    int segment = -1;
    // The hint is a guess that is checked against the positions: this segment and the next are
    // tried, and a wrong or negative hint merely leads to the scan below.
    if (hint >= 0 && hint < count - 1) {
        if (position >= at(hint).position && position < at(hint + 1).position) {
            segment = hint;
        } else if (hint + 2 < count && position >= at(hint + 1).position &&
                   position < at(hint + 2).position) {
            segment = hint + 1;
            hint = segment;
        }
    }
    if (segment < 0) {
        if (position < 0.0f)
            return at(0).pressure;
        int k = 0;
        while (k < count - 1 && at(k + 1).position <= position)
            ++k;
        // Past the last sample this stores count - 1, which starts no segment, so the next lookup
        // scans again unless samples have been added.
        hint = k;
        if (k == count - 1)
            return at(k).pressure;
        segment = k;
    }
    CPressureMapElement const& a = at(segment);
    CPressureMapElement const& b = at(segment + 1);
    // Equal positions must leave here, as their difference is the divisor below.
    if (a.position == b.position || a.pressure == b.pressure)
        return a.pressure;
    // Between 0.2 at position 0 and 0.6 at position 10, position 5 gives t = 0.5 and a pressure of
    // 0.4.
    double const t = (double(position) - a.position) / (double(b.position) - a.position);
    return static_cast<float>(a.pressure + (double(b.pressure) - a.pressure) * t);
}

float CPressureMap::GetPressureAt(float position) const
{
    int hint = -1;
    return GetPressureAt(position, hint);
}
