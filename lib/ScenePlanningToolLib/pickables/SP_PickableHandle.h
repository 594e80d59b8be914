#pragma once
// A handle of a scene object: a camera's field-of-view handle is 0 with 0.0.

#include "SP_PickableObject.h"

class SP_PickableHandle : public SP_PickableObject
{
public:
    SP_PickableHandle(int handle, double parameter)
        : SP_PickableObject(nullptr), m_handle(handle), m_parameter(parameter)
    {
    }
    int GetHandle() const { return m_handle; }
    double GetParameter() const { return m_parameter; }

private:
    int m_handle;
    double m_parameter;
};
