/*
 * Lets a test check which pick target a drawing object asked for. Each Make method allocates a new
 * target that carries a kind string and, where they apply, the level and a number; the test finds
 * it by its picking code, casts it and compares the fields.
 */
#pragma once
// A pick-target maker for the drawing tests: every target records what it
// names. Installed for its lifetime.

#include "GR_PickableObj.h"
#include "SP_PickableMaker.h"

#include <string>

struct SP_TestPickable : GR_PickableObj
{
    // The number stays 0 for kinds that pass none, so 0 alone does not tell a missing number from
    // point or frame 0.
    SP_TestPickable(std::string kind, AS_DopeSheetLevelObj* level, int number = 0)
        : kind(std::move(kind)), level(level), number(number)
    {
    }
    std::string kind;
    AS_DopeSheetLevelObj* level;
    int number;
};

class SP_TestPickableMaker : public SP_PickableMaker
{
public:
    SP_TestPickableMaker() : m_link(this) {}

    GR_PickableObj* MakeLevel(AS_DopeSheetLevelObj* level) const override
    {
        return new SP_TestPickable("level", level);
    }
    GR_PickableObj* MakePegPath(AS_DopeSheetLevelObj* level, bool pivotPath) const override
    {
        return new SP_TestPickable(pivotPath ? "pivot path" : "motion path", level);
    }
    GR_PickableObj* MakeSplinePoint(AS_DopeSheetLevelObj* level, int point) const override
    {
        return new SP_TestPickable("key", level, point);
    }
    GR_PickableObj* MakeFramePoint(AS_DopeSheetLevelObj* level, int frame,
                                   AS_BaseLevelElement*) const override
    {
        return new SP_TestPickable("frame", level, frame);
    }
    GR_PickableObj* MakeGhostSpline(AS_DopeSheetLevelObj* level, AS_BaseLevelElement*) const override
    {
        return new SP_TestPickable("ghost", level);
    }
    // A handle belongs to no level here, so its target has a null level.
    GR_PickableObj* MakeHandle(int handle, double) const override
    {
        return new SP_TestPickable("handle", nullptr, handle);
    }

private:
    // Tied to the maker's own lifetime, so a maker declared in an inner block stops serving at the
    // end of that block.
    UT_Link<SP_PickableMaker>::Scope m_link;
};
