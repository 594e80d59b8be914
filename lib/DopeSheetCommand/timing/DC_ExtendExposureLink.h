#pragma once
// How the extension of exposures asks for the frame to extend to: the dope
// sheet installs its extend-exposure dialog (UT_Link<DC_ExtendExposureLink>).
// Without one nothing is asked and nothing extended.

#include "UT_Link.h"

class DC_ExtendExposureLink
{
public:
    virtual ~DC_ExtendExposureLink() { UT_Link<DC_ExtendExposureLink>::Withdraw(this); }

    // The dialog made for the exposure starting at start (a frame from 0),
    // showing shown (a frame from 1), run modally: true with the frame the
    // user chose (from 1) when accepted.
    virtual bool AskExtendExposure(int start, int shown, int& chosen) = 0;
};
