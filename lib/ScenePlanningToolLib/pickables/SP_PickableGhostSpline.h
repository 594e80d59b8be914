#pragma once
// The ghost of a peg's motion path drawn for one of its elements.

#include "SP_PickableObject.h"

class AS_BaseLevelElement;

class SP_PickableGhostSpline : public SP_PickableObject
{
public:
    SP_PickableGhostSpline(AS_DopeSheetLevelObj* level, AS_BaseLevelElement* element)
        : SP_PickableObject(level), m_element(element)
    {
    }
    AS_BaseLevelElement* GetElement() const { return m_element; }

private:
    AS_BaseLevelElement* m_element; // not owned
};
