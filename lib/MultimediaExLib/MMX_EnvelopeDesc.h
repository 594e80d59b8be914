#pragma once
// The volume envelope of a clip: points (time in seconds from the clip's in
// point, level from 0 to 1) in time order. No point means full volume.

#include <vector>

class CPersistentStore;

class MMX_EnvelopeDesc
{
public:
    struct Point
    {
        float time = 0.0f;
        float level = 1.0f;
        friend bool operator==(const Point&, const Point&) = default;
    };

    const std::vector<Point>& GetPoints() const { return m_points; }
    void AddPoint(float time, float level);

    // A count, then each point's time and level.
    void Store(CPersistentStore& store) const;
    void Load(CPersistentStore& store);

    friend bool operator==(const MMX_EnvelopeDesc&, const MMX_EnvelopeDesc&) = default;

private:
    std::vector<Point> m_points;
};
