#pragma once
// Asks which parts of a copied motion-path point a special paste takes. The
// scene user interface installs its dialog through UT_Link; without one a
// special paste of a point takes nothing.

#include "UT_Link.h"

class AS_PegLevelBase;
struct SP_SplinePointPasteSpec;

class SP_PointPasteSpecialAsker
{
public:
    virtual ~SP_PointPasteSpecialAsker() { UT_Link<SP_PointPasteSpecialAsker>::Withdraw(this); }
    // False when the user refused; spec holds the choice otherwise. keyPoint:
    // the target point is locked in time.
    virtual bool AskPointPasteSpecial(SP_SplinePointPasteSpec& spec, AS_PegLevelBase* peg, bool keyPoint) = 0;
};
