// Mouth models: the model list, the reader of model definitions (a stream
// of little-endian float32 tokens) with its checks and derived constants,
// and the output probability of an observation in an emitting state.
#pragma once

#include "LS_Labels.h"
#include "LS_Numerics.h"
#include "LS_ParamData.h"

#include <iosfwd>

namespace lipsync {

class LipSyncConfigAdaptor;

// Keyword tokens: a float whose value truncated to an integer names the
// keyword. The values are part of the model format (README).
enum LS_Keyword : int {
    kSymNone = 0, // end of the data
    BEGINHMM = 1,
    NUMSTATES = 2,
    STREAMINFO = 3,
    VECSIZE = 4,
    NDUR = 5,
    PDUR = 6,
    GDUR = 7,
    GENDUR = 8,
    DIAGCSYM = 9,
    FULLCSYM = 10,
    XFORMCSYM = 11,
    NUMMIXES = 12,
    STATE = 13,
    MIXTURE = 14,
    STREAM = 15,
    SWEIGHTS = 16,
    MEAN = 17,
    VARIANCE = 18,
    INVCOVAR = 19,
    XFORM = 20,
    GCONST = 21,
    DURATION = 22,
    TRANSP = 23,
    ENDHMM = 24,
    EODATA = 25,
    MODELNAME = 26,
    STATENAME = 27,
    TMIX = 28,
    kLastKeyword = 28,
    // The one parameter-kind token: MFCC_E_D_A.
    PARMKIND = 838,
};

enum : short { DIAGC = 0, FULLC = 1, XFORMC = 2 };
enum : short { NULLD = 0, POISSOND = 1, GAMMAD = 2, GEND = 3 };

constexpr float kMixWeightFloor = 1.0e-5f;

struct MixPDF
{
    int nUse;
    int tag;
    SVector* mean;
    union {
        SVector* var;   // diagonal: variances
        SMatrix* inv;   // full: inverse covariance
        SMatrix* xform; // transform
    } cov;
    float gConst;
};

struct MixtureElem
{
    float weight;
    MixPDF* mpdf;
};

struct StreamElem
{
    void* hook;
    short nMix;
    MixtureElem* spdf; // 1-based
};

struct StateInfo
{
    void* hook;
    int nUse;
    SVector* weights;
    StreamElem* pdf; // 1-based
    SVector* dur;
};

struct StateElem
{
    StateInfo* info;
    LabId name;
};

struct HMMDef
{
    short numStates;
    short vecSize;
    short swidth[kMaxStreams + 1]; // swidth[0]: the stream count
    short pkind;
    short ckind;
    short dkind;
    StateElem* svec; // 2..numStates-1
    SMatrix* transP; // natural logarithms
    int nUse;
    void* hook; // the decoder's per-frame cache
};

struct HMMEntry
{
    LabId logical;
    LabId physical;
    HMMDef* def;
};

struct HMMList
{
    short numLogical;
    short numPhysical;
    HMMEntry* entries; // 1-based
    HMMDef** physical; // 1-based
};

HMMList* CreateHMMList(char const* name, LipSyncConfigAdaptor& config);
void LoadHMMDefs(HMMList* list, LipSyncConfigAdaptor& config, char* ext);
void HOpen(char const* name, LipSyncConfigAdaptor& config, HMMDef* def, bool noMacros);
int GetHSKind(HMMList const* list);

float OutP(Streams& o, HMMDef* hmm, int state);
float SOutP(Vector& x, HMMDef* hmm, StreamElem* se);
float DOutP(Vector& x, int n, MixPDF* mp);
float FOutP(Vector& x, int n, MixPDF* mp);
float XOutP(Vector& x, int n, MixPDF* mp);

void ResetModelGlobals();

} // namespace lipsync
