#pragma once
// The pen pressure along a stroke being drawn, keyed by the distance
// travelled: the freehand recorder appends a sample per pointer event,
// smooths them when the stroke ends and looks pressures up by position.
// Pressure is a fraction, 1 full pressure. Positions never decrease.

#include <vector>

class CPressureMap
{
public:
    struct CPressureMapElement
    {
        float pressure = 1.0f;
        float position = 0.0f;
    };

    CPressureMap() = default;

    // At the last position the larger pressure stays. A first sample of
    // full pressure takes the second's when that is lower (a tablet's first
    // event often reports none).
    void Append(float pressure, float position);
    // Mean of 2 * radius + 1 neighbours, passes times; the ends repeat.
    void Smooth(int passes, int radius);
    // Linear between the samples around position; the first pressure before
    // them, the last after them, 1 without samples. hint is the segment of
    // the last lookup: lookups in growing order take constant time.
    float GetPressureAt(float position, int& hint) const;
    float GetPressureAt(float position) const;

    std::vector<CPressureMapElement> const& GetSamples() const { return m_samples; }

private:
    std::vector<CPressureMapElement> m_samples;
    float m_lastPosition = 0.0f;
};
