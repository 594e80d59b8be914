/*
 * Holds the front end's adjustable settings and a reset that restores the values they start with.
 */
#include "LS_FrontEndSettings.h"

namespace lipsync {

int pOrder = 30;
int nParms = 8;
float fPeriod = 10.0f;
float fDur = 25.0f;
float preEmp = 0.9375f;
float escale = 1.0f;

void ResetFrontEndGlobals()
{
    pOrder = 30;
    nParms = 8;
    fPeriod = 10.0f;
    fDur = 25.0f;
    preEmp = 0.9375f;
    escale = 1.0f;
}

} // namespace lipsync
