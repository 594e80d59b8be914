#pragma once
// A key of the motion path: a 3D key with the tension, continuity and bias
// that shape the path through it.

#include "C3DFunctionPoint.h"

class CCatmullPoint : public C3DFunctionPoint
{
public:
    // Tension, continuity and bias from the user's preferences for new keys.
    CCatmullPoint();
    CCatmullPoint(bool lockedInSpace, bool lockedInTime);
    CCatmullPoint(bool lockedInSpace, bool lockedInTime, float tension, float continuity, float bias)
        : C3DFunctionPoint(lockedInSpace, lockedInTime), m_tension(tension), m_continuity(continuity),
          m_bias(bias)
    {
    }
    CCatmullPoint(const CCatmullPoint&) = default;
    CCatmullPoint& operator=(const CCatmullPoint&) = default;

    C3DFunctionPoint* Clone() const override { return new CCatmullPoint(*this); }
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    float GetTension() const { return m_tension; }
    void SetTension(float tension) { m_tension = tension; }
    float GetContinuity() const { return m_continuity; }
    void SetContinuity(float continuity) { m_continuity = continuity; }
    float GetBias() const { return m_bias; }
    void SetBias(float bias) { m_bias = bias; }
    void SetTCB(float tension, float continuity, float bias)
    {
        m_tension = tension;
        m_continuity = continuity;
        m_bias = bias;
    }
    // Tension, continuity and bias from the preferences for new keys.
    void SetPreferenceTCB();

private:
    float m_tension = 0.f;
    float m_continuity = 0.f;
    float m_bias = 0.f;
};
