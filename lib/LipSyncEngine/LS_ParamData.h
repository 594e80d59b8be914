// Parameter data: the in-memory parameter file that feature frames travel
// in, the kind codes and their names, opening a file for recognition (which
// appends deltas and accelerations by regression) and the split of a frame
// into the observation streams.
#pragma once

#include "LS_Numerics.h"

#include <string>

namespace lipsync {

// Base kinds (low 6 bits) and qualifier bits.
enum : short {
    WAVEFORM = 0,
    LPC = 1,
    LPREFC = 2,
    LPCEPSTRA = 3,
    LPDELCEP = 4,
    IREFC = 5,
    MFCC = 6,
    FBANK = 7,
    MELSPEC = 8,
    ANON = 9,
    BASEMASK = 63,
    HASENERGY = 64,
    HASNULLE = 128,
    HASDELTA = 256,
    HASACCS = 512,
};
constexpr short kKindMFCC_E = MFCC | HASENERGY;
constexpr short kKindMFCC_E_D_A = MFCC | HASENERGY | HASDELTA | HASACCS;
// The engine's own container format, the only one converted.
constexpr short kFormatEngine = 2;

struct DataFile
{
    int nSamples = 0;
    int sampPeriod = 0; // 100 ns units
    int sampSize = 0;   // bytes
    int hdrSize = 12;
    short format = kFormatEngine;
    short kind = 0;
    unsigned int allocSize = 0;
    char* data = nullptr; // frames back to back
};

constexpr int kMaxStreams = 4;

struct Streams
{
    short numStreams = 0;
    Vector* fv[kMaxStreams + 1] = {}; // 1-based
};

short Str2SampKind(char const* name);
std::string SampKind2Str(short kind);
int SampNComp(DataFile const* f);
int SampBComp(DataFile const* f);
int SampDimen(DataFile const* f);

void SpCreate(int sampPeriod, int sampSize, short kind, DataFile* f);
void PutSample(DataFile* f, int i, void const* frame);
void GetSample(DataFile const* f, int i, void* frame);
void SpClose(DataFile* f);
void SpOp(DataFile* f);
void ConvertHMMData(DataFile* f);
void DoRegression(DataFile* f, int lo, int hi, int window);
void DeleteComponents(DataFile* f, int lo, int hi);

// widths[0] is the stream count, widths[1..] the widths.
void MakeStreams(Streams* o, short const* widths);
void GetStreams(DataFile const* f, int t, Streams& o);
void V2Streams(Vector& v, Streams& o, short kind);
void EShift(Vector& v, int lo, int hi);

// Module globals.
extern short format;
extern short hcoerce;
extern bool formatSet;
void ResetParamGlobals();

} // namespace lipsync
