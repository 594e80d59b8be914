#pragma once
// The lip-sync engine as the scene model sees it. It lives in the sound
// editing library above, which installs it (UT_Link<AS_LipSyncEngine>);
// without it no mouths are computed and a cell's lip-sync stays invalid.

#include "UT_Link.h"

class AS_DopeSheetSoundCell;

class AS_LipSyncEngine
{
public:
    virtual ~AS_LipSyncEngine() { UT_Link<AS_LipSyncEngine>::Withdraw(this); }

    // Fills the cell's mouths from its start frame, one code per frame.
    virtual void ComputeLipSync(AS_DopeSheetSoundCell* cell, double framesPerSecond) = 0;
};
