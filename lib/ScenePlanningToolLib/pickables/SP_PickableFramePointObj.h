#pragma once
// A frame tick of a motion path, or with AS_CellIterator::CURRENT_FRAME the
// current-frame ring; keeps the level seen as a peg.

#include "SP_PickableObject.h"

class AS_BaseLevelElement;

class SP_PickableFramePointObj : public SP_PickableObject
{
public:
    SP_PickableFramePointObj(AS_DopeSheetLevelObj* level, int frame, AS_BaseLevelElement* peg)
        : SP_PickableObject(level), m_frame(frame), m_peg(peg)
    {
    }
    int GetFrame() const { return m_frame; }
    AS_BaseLevelElement* GetPeg() const { return m_peg; }

    int GetPickingPriority() const override { return 3; }

private:
    int m_frame;
    AS_BaseLevelElement* m_peg; // not owned
};
