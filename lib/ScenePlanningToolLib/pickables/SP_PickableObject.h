#pragma once
// What a click in the camera, top or side view finds: a level of the scene,
// or a piece of one (a path, a key point, a frame tick, a ghost, a handle),
// registered with the picking transform while it is drawn.

#include "GR_PickableObj.h"

class AS_DopeSheetLevelObj;

class SP_PickableObject : public GR_PickableObj
{
public:
    explicit SP_PickableObject(AS_DopeSheetLevelObj* level) : m_level(level) {}
    AS_DopeSheetLevelObj* GetLevel() const { return m_level; }
    // Among targets near the pointer the highest wins: points (3) over pegs
    // (2) over everything else (1).
    virtual int GetPickingPriority() const { return 1; }

private:
    AS_DopeSheetLevelObj* m_level; // not owned
};
