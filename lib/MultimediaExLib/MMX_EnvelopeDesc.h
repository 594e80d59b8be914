#pragma once
// The volume envelope of a clip: points (time in seconds from the clip's in
// point along the whole looped play, left and right levels from 0 to 1) in
// time order, at most a fixed number of them. No point means full volume.

#include <vector>

class MMX_EnvelopeDesc
{
public:
    struct TimeAndLevels
    {
        float time = 0.0f;
        float left = 1.0f;
        float right = 1.0f;
        friend bool operator==(const TimeAndLevels&, const TimeAndLevels&) = default;
    };

    static constexpr unsigned long kClipMaxPoints = 8;

    explicit MMX_EnvelopeDesc(unsigned long maxPoints = kClipMaxPoints) : m_maxPoints(maxPoints) {}

    const std::vector<TimeAndLevels>& GetPoints() const { return m_points; }
    unsigned long GetMaxPoints() const { return m_maxPoints; }

    // Appends without sorting; false when the envelope is full.
    bool AddPoint(const TimeAndLevels& point);
    // Inserts a point at the time with the levels the envelope has there;
    // false when full or the time is negative.
    bool AddPoint(float time);
    // The time stays between the neighbours' times, the level within 0 to 1.
    void MovePoint(unsigned long index, float time, float level, bool left);
    void RemovePoint(unsigned long index);
    void FadeIn(float t);
    void FadeOut(float t1, float t2);
    void FadeInAndFadeOut(float t1, float t2, float t3);

    friend bool operator==(const MMX_EnvelopeDesc&, const MMX_EnvelopeDesc&) = default;

private:
    std::vector<TimeAndLevels> m_points;
    unsigned long m_maxPoints;
};
