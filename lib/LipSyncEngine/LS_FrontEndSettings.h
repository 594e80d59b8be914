// Settings of the speech front end, engine globals that every run's end
// puts back to these values.
#pragma once

namespace lipsync {

extern int pOrder;    // filterbank channels
extern int nParms;    // cepstral coefficients
extern float fPeriod; // frame period, ms
extern float fDur;    // window length, ms
extern float preEmp;
extern float escale;

void ResetFrontEndGlobals();

} // namespace lipsync
