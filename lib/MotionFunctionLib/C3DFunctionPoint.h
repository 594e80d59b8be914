#pragma once
// One key of a 3D path: a position at a frame, with the locks the user set.

#include "C3DPoint.h"

class C3DFunctionPoint : public C3DPoint
{
public:
    C3DFunctionPoint() = default;
    C3DFunctionPoint(bool lockedInSpace, bool lockedInTime)
        : m_lockedInTime(lockedInTime), m_lockedInSpace(lockedInSpace)
    {
    }
    C3DFunctionPoint(const C3DFunctionPoint&) = default;
    C3DFunctionPoint& operator=(const C3DFunctionPoint&) = default;
    virtual ~C3DFunctionPoint() = default;

    virtual C3DFunctionPoint* Clone() const { return new C3DFunctionPoint(*this); }
    virtual void Load(CPersistentStore& store);
    virtual void Store(CPersistentStore& store) const;

    C3DPoint GetPosition() const { return *this; }
    void SetPosition(const C3DPoint& p) { SetPoint(p); }
    short GetPointNumber() const { return m_number; }
    void SetPointNumber(short number) { m_number = number; }
    double GetFrame() const { return m_frame; }
    void SetFrame(double frame) { m_frame = frame; }
    bool GetLockedInTime() const { return m_lockedInTime; }
    void SetLockInTime(bool lock) { m_lockedInTime = lock; }
    bool GetLockedInSpace() const { return m_lockedInSpace; }
    void SetLockInSpace(bool lock) { m_lockedInSpace = lock; }
    bool GetConstantInterval() const { return m_constantInterval; }
    void SetConstantInterval(bool constant) { m_constantInterval = constant; }

    // Position, number, frame and the three flags of another key.
    void CopyKeyFields(const C3DFunctionPoint& other) { C3DFunctionPoint::operator=(other); }

    // Fewest bytes the key body takes in a stream of that version.
    static unsigned long long MinStoredSize(int version) { return version >= 53 ? 25 : 24; }

private:
    short m_number = 0;
    double m_frame = 0.0;
    bool m_lockedInTime = false;
    bool m_constantInterval = false;
    bool m_lockedInSpace = false;
};
