// The speech front end: a chunk of 8000 Hz 16-bit mono samples becomes one
// MFCC_E frame per 10 ms (8 cepstra and the log energy of a 25 ms Hamming
// window of pre-emphasised samples), the energy normalised over the chunk.
#pragma once

#include "LS_Numerics.h"
#include "LS_ParamData.h"

namespace lipsync {

// Derived per chunk (CvtInit); 0 between runs.
extern int frameSize;   // samples per window
extern int frameRate;   // samples between windows
extern int numComps;    // components per frame
extern int sampSize;    // bytes per frame
extern int totalFrames; // frames of the chunk
extern int fftN;        // FFT points
extern float fres;      // bin width over 700 Hz, for the mel scale

// The Hamming window table and its length.
extern Vector* hamWin;
extern int hamWinSize;

void LipSyncEnc(short* samples, int byteCount, DataFile* out);
// Sets the derived values from the input's sample count and period.
void CvtInit(DataFile const* in);
void MFconvert(DataFile* in, DataFile* out);

Vector* CreateCentreF();
int* CreateLoBin(int n, Vector& cf);
Vector* CreateLoWt(int n, Vector& cf, int* loBin);

void GetFrame(DataFile* in, int first, int last, Vector& frame);
void PreEmphasise(Vector& s, float k);
void GenHamWindow(int n);
void Ham(Vector& s);
// In-place complex FFT of s.Size() / 2 interleaved points; invert != 0 runs
// the inverse (unscaled).
void FFT(Vector& s, int invert);
// Real FFT of s in place: element 1 the DC and Nyquist terms summed, 2 zero,
// 2j+1 and 2j+2 the real and imaginary part of bin j.
void Realft(Vector& s);

void ResetDerivedFrontEndGlobals();

} // namespace lipsync
