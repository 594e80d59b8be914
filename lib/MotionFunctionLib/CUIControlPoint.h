#pragma once
// A Bezier handle: a position in frame and value with the identifier that
// handle editing finds it by (2i left, 2i + 1 right of key i).

#include "C2DPoint.h"

class CUIControlPoint : public C2DPoint
{
public:
    CUIControlPoint() = default;
    CUIControlPoint(double frame, double value, short id = 0) : C2DPoint(frame, value), m_id(id) {}
    virtual ~CUIControlPoint() = default;

    short GetControlPointID() const { return m_id; }
    void SetControlPointID(short id) { m_id = id; }

    virtual void Load(CPersistentStore& store);
    virtual void Store(CPersistentStore& store) const;

private:
    short m_id = 0;
};

// Setters for a handle a key may lack (null: nothing happens).
inline void SetHandle(CUIControlPoint* handle, double frame, double value)
{
    if (handle)
        handle->SetPoint(frame, value);
}
inline void SetHandleValue(CUIControlPoint* handle, double value)
{
    if (handle)
        handle->SetNS(value);
}
