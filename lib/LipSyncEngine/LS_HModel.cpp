/*
 * Reads the model list and its model definitions into engine structures, then scores observation
 * vectors against them. CreateHMMList builds the entries, LoadHMMDefs gives each distinct physical
 * name one HMMDef through HOpen, and HOpen parses a stream of numbers, checks the result and fills
 * in unset constants. The parser looks one symbol ahead in s_hmmSym, and its stream, options and
 * mixture counts are file-wide state, so one definition is read at a time. OutP combines streams,
 * SOutP combines mixtures, and DOutP, FOutP or XOutP evaluates a single density.
 */
#include "LS_HModel.h"

#include "LS_Error.h"
#include "LipSyncConfigAdaptor.h"

#include <cmath>
#include <cstring>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

namespace lipsync {

namespace {

constexpr int kMaxCount = 32767;
constexpr float kLn2PiArgument = 6.2831853f;

// Reader state, reset at the end of every run.
std::istream* s_hmmIn = nullptr;
std::string s_hmmName;
// The symbol already read but not yet consumed. A reading function starts with its own symbol here
// and leaves the one that follows its data.
int s_hmmSym = kSymNone;
short s_hmmParmKind = MFCC;
// One filler density per stream, shared by components and by models until ResetModelGlobals.
MixPDF* s_hmmEmptyMix[kMaxStreams + 1] = {};
int s_hmmMacroCount = 0;

// Option values of the definition being read.
struct Options
{
    short numStates = 5;
    short vecSize = 12;
    // Element 0 is the number of streams and elements 1 onwards are their widths; HOpen copies
    // this layout into the model.
    short swidth[kMaxStreams + 1] = {1, 12};
    short pkind = MFCC;
    short ckind = DIAGC;
    short dkind = NULLD;
};
Options s_hmmOptions;
short s_hmmNumMixes[kMaxStreams + 1] = {};

[[noreturn]] void HMError(char const* message)
{
    std::FILE* err = ReportErr();
    std::string const rule(40, '-');
    std::fprintf(err, "%s\n", rule.c_str());
    std::fprintf(err, "\nHModel Input Error - File %s [CurSym %d]\n\n", s_hmmName.c_str(), s_hmmSym);
    // A failed read leaves flags under which tellg reports -1, so they are cleared first. Up to
    // 120 bytes before the current position are echoed: at byte 500 those are bytes 380 to 499, at
    // byte 50 they are bytes 0 to 49.
    if (s_hmmIn) {
        s_hmmIn->clear();
        std::streampos here = s_hmmIn->tellg();
        if (here >= 0) {
            long long const at = static_cast<long long>(here);
            long long const from = at > 120 ? at - 120 : 0;
            std::string before(static_cast<std::size_t>(at - from), '\0');
            s_hmmIn->seekg(from);
            s_hmmIn->read(before.data(), static_cast<std::streamsize>(before.size()));
            std::fwrite(before.data(), 1, before.size(), err);
        }
    }
    std::fprintf(err, "\n\n%s\n%s\n", message, rule.c_str());
    Error(10, "HMError:");
    // Error has already thrown for code 10, but its declaration does not say so; this throw is
    // what lets the function be noreturn.
    throw LS_EngineError(10, "HMError:");
}

float GetFloat()
{
    float value = 0;
    if (!ReadFloat(*s_hmmIn, value))
        HMError("GetFloat: Float Expected");
    return value;
}

int GetInt()
{
    return TruncToInt(GetFloat());
}

// A count of this format: sizes and indices are 16-bit.
int GetCount(char const* what)
{
    int const value = GetInt();
    if (value < 0 || value > kMaxCount) {
        std::string const message = std::string(what) + ": count " + std::to_string(value) + " out of range";
        HMError(message.c_str());
    }
    return value;
}

// Symbols are stored as numbers, like the data. A failed read, such as at the end of the stream,
// yields kSymNone instead of an error and leaves the decision to the caller's next check, while a
// number outside the known set is fatal.
void GetSym()
{
    float value = 0;
    if (!ReadFloat(*s_hmmIn, value)) {
        s_hmmSym = kSymNone;
        return;
    }
    int const token = TruncToInt(value);
    if (token >= 1 && token <= kLastKeyword) {
        s_hmmSym = token;
        return;
    }
    // The sample kind itself is not read: the symbol stands for kKindMFCC_E_D_A, which GetOption
    // then copies into the options.
    if (token == PARMKIND) {
        s_hmmParmKind = kKindMFCC_E_D_A;
        s_hmmSym = PARMKIND;
        return;
    }
    std::string const text = std::to_string(token);
    Error(1, "Str2SampKind: Unknown Sample Kind %s", text.c_str());
}

void Expect(int symbol, char const* message)
{
    if (s_hmmSym != symbol)
        HMError(message);
}

// A vector of `size` raw floats, read after its size.
SVector* GetVectorData(int size)
{
    Vector::Require(*s_hmmIn, size);
    SVector* v = new SVector(size);
    v->Read(*s_hmmIn);
    return v;
}

// Needs <Mean> as the current symbol, reads a count and that many floats, and leaves the following
// symbol current. The covariance, duration and weight readers keep the same contract.
SVector* GetMean()
{
    Expect(MEAN, "<Mean> symbol expected in GetMean");
    SVector* mean = GetVectorData(GetCount("GetMean"));
    GetSym();
    return mean;
}

SVector* GetVariance()
{
    Expect(VARIANCE, "<Variance> symbol expected in GetVariance");
    SVector* var = GetVectorData(GetCount("GetVariance"));
    GetSym();
    return var;
}

SMatrix* GetInvCovar()
{
    Expect(INVCOVAR, "<InvCovar> symbol expected in GetInvCovar");
    int const n = GetCount("GetInvCovar");
    Matrix::RequireSym(*s_hmmIn, n);
    SMatrix* inv = new SMatrix(n, n);
    inv->ReadSymMatrix(*s_hmmIn);
    GetSym();
    return inv;
}

// Rows and columns are separate counts, so a transform need not be square; CheckMix later ties
// only the columns to the stream width.
SMatrix* GetTransform()
{
    Expect(XFORM, "<XFORMZQV> symbol expected in GetTransform");
    int const rows = GetCount("GetTransform");
    int const cols = GetCount("GetTransform");
    Matrix::Require(*s_hmmIn, rows, cols);
    SMatrix* xform = new SMatrix(rows, cols);
    xform->Read(*s_hmmIn);
    GetSym();
    return xform;
}

SVector* GetDuration()
{
    Expect(DURATION, "<Duration> symbol expected in GetDuration");
    SVector* dur = GetVectorData(GetCount("GetDuration"));
    GetSym();
    return dur;
}

SVector* GetSWeights()
{
    Expect(SWEIGHTS, "<SWeights> symbol expected in GetSWeights");
    int const size = GetCount("GetSWeights");
    if (size != s_hmmOptions.swidth[0])
        HMError("Incorrect number of stream weights");
    SVector* weights = GetVectorData(size);
    GetSym();
    return weights;
}

MixPDF* NewMixPDF()
{
    MixPDF* mp = static_cast<MixPDF*>(LipsyncMemoryManager::calloc(1, sizeof(MixPDF)));
    if (!mp)
        Error(2, "GetMixPDF: Cannot allocate MixPDF");
    // kLogZero marks a constant that is not known yet; FixGConsts looks for it once the definition
    // has been parsed.
    mp->gConst = static_cast<float>(kLogZero);
    return mp;
}

MixPDF* GetMixPDF()
{
    MixPDF* mp = NewMixPDF();
    mp->mean = GetMean();
    // The covariance kind comes from the options, which precede the states. CheckMix and MixOutP
    // choose the member of cov by the model's copy of that kind, so these switches must stay in
    // step.
    switch (s_hmmOptions.ckind) {
    case DIAGC:
        mp->cov.var = GetVariance();
        break;
    case FULLC:
        mp->cov.inv = GetInvCovar();
        break;
    default:
        mp->cov.xform = GetTransform();
        break;
    }
    if (s_hmmSym == GCONST) {
        mp->gConst = GetFloat();
        GetSym();
    }
    return mp;
}

// "<Mixture>", its index and weight, then its density.
void GetMixture(StreamElem& se)
{
    // The index places the component, so components may arrive in any order; a repeated index
    // replaces the earlier weight and density.
    int const m = GetInt();
    if (m < 1 || m > se.nMix)
        HMError("Mixture index out of range");
    float const weight = GetFloat();
    GetSym();
    se.spdf[m].weight = weight;
    se.spdf[m].mpdf = GetMixPDF();
}

// The density of components that the stream leaves without one.
MixPDF* EmptyMixPDF(int stream, int width)
{
    if (s_hmmOptions.ckind == XFORMC)
        Error(1000, "EmptyMixPDF: Empty transform component");
    // A cached filler has the width of the model that first needed it, so a later model with
    // another width for the same stream is an error.
    if (MixPDF* existing = s_hmmEmptyMix[stream]) {
        if (existing->mean->Size() != width)
            Error(999, "EmptyMixPDF: Size mismatch %d vs %d in EmptyMixPDF", width, existing->mean->Size());
        return existing;
    }
    MixPDF* mp = NewMixPDF();
    mp->mean = new SVector(width);
    // Unit variances, or an identity inverse, give the filler a covariance that passes CheckMix
    // and has a finite constant.
    if (s_hmmOptions.ckind == DIAGC) {
        mp->cov.var = new SVector(width);
        for (int i = 1; i <= width; ++i)
            (*mp->cov.var)[i] = 1.0f;
    } else {
        mp->cov.inv = new SMatrix(width, width);
        for (int i = 1; i <= width; ++i)
            (*mp->cov.inv)[i][i] = 1.0f;
    }
    s_hmmEmptyMix[stream] = mp;
    return mp;
}

void GetStream(StateInfo* info)
{
    int const streams = s_hmmOptions.swidth[0];
    int index = 1;
    if (s_hmmSym == STREAM) {
        index = GetInt();
        if (index < 1 || index > streams)
            HMError("Stream index out of range");
        GetSym();
    }
    int const mixes = s_hmmNumMixes[index];
    StreamElem& se = info->pdf[index];
    se.nMix = static_cast<short>(mixes);
    // Elements count from 1, hence the extra slot. calloc leaves mpdf null, which is how the last
    // loop finds the components without a density; their weight stays 0.
    se.spdf = static_cast<MixtureElem*>(
        LipsyncMemoryManager::calloc(static_cast<unsigned long>(mixes) + 1, sizeof(MixtureElem)));
    if (!se.spdf)
        HMError("CreateME: Cannot Allocate Mixture Elem array");
    if (s_hmmSym == TMIX)
        HMError("GetString: String in a binary stream");
    if (s_hmmSym == MIXTURE) {
        while (s_hmmSym == MIXTURE)
            GetMixture(se);
    } else {
        se.spdf[1].weight = 1.0f;
        se.spdf[1].mpdf = GetMixPDF();
    }
    for (int m = 1; m <= mixes; ++m)
        if (!se.spdf[m].mpdf)
            se.spdf[m].mpdf = EmptyMixPDF(index, s_hmmOptions.swidth[index]);
}

StateInfo* GetStateInfo()
{
    if (s_hmmSym == STATENAME || s_hmmSym == MODELNAME)
        HMError("GetString: String in a binary stream");
    int const streams = s_hmmOptions.swidth[0];
    StateInfo* info = static_cast<StateInfo*>(LipsyncMemoryManager::calloc(1, sizeof(StateInfo)));
    if (info)
        info->pdf = static_cast<StreamElem*>(
            LipsyncMemoryManager::calloc(static_cast<unsigned long>(streams) + 1, sizeof(StreamElem)));
    if (!info || !info->pdf)
        Error(2, "GetStateInfo: Cannot allocate state information");
    // s_hmmNumMixes still holds the previous state's counts, so it goes back to one component per
    // stream unless <NumMixes> follows.
    for (int s = 1; s <= streams; ++s)
        s_hmmNumMixes[s] = 1;
    if (s_hmmSym == NUMMIXES) {
        for (int s = 1; s <= streams; ++s) {
            int const mixes = GetCount("GetStateInfo");
            if (mixes < 1)
                HMError("GetStateInfo: count 0 out of range");
            s_hmmNumMixes[s] = static_cast<short>(mixes);
        }
        GetSym();
    }
    if (s_hmmSym == SWEIGHTS)
        info->weights = GetSWeights();
    // Runs at least once, because a state may start straight with its density; GetStream then
    // takes it as stream 1.
    do
        GetStream(info);
    while (s_hmmSym == STREAM);
    if (s_hmmSym == DURATION) {
        if (s_hmmOptions.dkind == NULLD)
            HMError("Duration found when NULLD");
        info->dur = GetDuration();
    }
    // Weights of 1 make OutP a plain sum over the streams, and CheckHMM insists on weights once
    // there are two or more.
    if (streams >= 2 && !info->weights) {
        info->weights = new SVector(streams);
        for (int s = 1; s <= streams; ++s)
            (*info->weights)[s] = 1.0f;
    }
    return info;
}

void GetTransMat(HMMDef* def)
{
    int const n = def->numStates;
    int const size = GetInt();
    if (size != n)
        Error(15, "Trans Mat Dimensions not %d x %d", n, n);
    Matrix::Require(*s_hmmIn, n, n);
    SMatrix* m = new SMatrix(n, n);
    m->Read(*s_hmmIn);
    SMatrix& a = *m;
    if (a[1][n] > 0.0f) {
        double sum = 0.0;
        for (int j = 1; j < n; ++j)
            sum += a[1][j];
        for (int j = 1; j < n; ++j)
            a[1][j] = static_cast<float>(a[1][j] / sum);
    }
    // The sums are tested while the entries are still probabilities. Row n belongs to the exit
    // state and is left out, and the negated comparison also rejects a NaN sum.
    for (int i = 1; i < n; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= n; ++j)
            sum += a[i][j];
        if (!(sum >= 0.99 && sum <= 1.01))
            Error(10, "GetTransMat: Bad Trans Mat Sum in Row %d\n", i);
    }
    // Probabilities become natural logs: 0.5 turns into -0.693, while a zero, negative or NaN
    // entry and the whole of row n turn into kLogZero.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            float const p = a[i][j];
            a[i][j] = (i == n || !(static_cast<double>(p) >= 2.45e-308)) ? static_cast<float>(kLogZero)
                                                                         : std::log(p);
        }
    def->transP = m;
    GetSym();
}

void GetOption()
{
    switch (s_hmmSym) {
    case NUMSTATES: {
        int const n = GetCount("GetOption");
        if (n < 1)
            HMError("GetOption: count 0 out of range");
        s_hmmOptions.numStates = static_cast<short>(n);
        break;
    }
    case STREAMINFO: {
        int const streams = GetInt();
        if (streams < 1 || streams > kMaxStreams)
            HMError("Stream limit exceeded");
        s_hmmOptions.swidth[0] = static_cast<short>(streams);
        for (int s = 1; s <= streams; ++s) {
            int const width = GetCount("GetOption");
            if (width < 1)
                HMError("GetOption: count 0 out of range");
            s_hmmOptions.swidth[s] = static_cast<short>(width);
        }
        break;
    }
    case VECSIZE: {
        int const size = GetCount("GetOption");
        if (size < 1)
            HMError("GetOption: count 0 out of range");
        s_hmmOptions.vecSize = static_cast<short>(size);
        // With one stream the width follows the vector size, so a <VecSize> of 27 alone also sets
        // swidth[1] to 27 and passes the width check in HOpen.
        if (s_hmmOptions.swidth[0] == 1)
            s_hmmOptions.swidth[1] = static_cast<short>(size);
        break;
    }
    case NDUR:
    case PDUR:
    case GDUR:
    case GENDUR:
        // Relies on the duration symbols being numbered in the same order as the duration kinds,
        // so a symbol inserted between them would shift the result. The covariance kinds below
        // depend on their symbols in the same way.
        s_hmmOptions.dkind = static_cast<short>(s_hmmSym - NDUR);
        break;
    case DIAGCSYM:
    case FULLCSYM:
    case XFORMCSYM:
        s_hmmOptions.ckind = static_cast<short>(s_hmmSym - DIAGCSYM);
        break;
    case PARMKIND:
        s_hmmOptions.pkind = s_hmmParmKind;
        break;
    case MODELNAME:
    case STATENAME:
        HMError("GetString: String in a binary stream");
    default:
        HMError("GetOption: Ilegal Option Symbol");
    }
    GetSym();
}

void CheckMix(char const* name, HMMDef const* def, MixPDF const* mp, int s, int j, int m)
{
    int const width = def->swidth[s];
    if (!mp->mean)
        Error(15, "CheckMix: %s: pdf for stream %d state %d mix %d has NULL mean", name, s, j, m);
    if (mp->mean->Size() != width)
        Error(15, "CheckMix: %s: mean for stream %d state %d mix %d has bad vecSize", name, s, j, m);
    if (!mp->cov.var)
        Error(15, "CheckMix: %s: pdf for stream %d state %d mix %d has NULL covariance", name, s, j, m);
    switch (def->ckind) {
    case DIAGC:
        if (mp->cov.var->Size() != width)
            Error(15, "CheckMix: %s: var for stream %d state %d mix %d has bad vecSize", name, s, j, m);
        break;
    case FULLC:
        if (mp->cov.inv->Rows() != width || mp->cov.inv->Cols() != width)
            Error(15, "CheckMix: %s: inv for stream %d state %d mix %d has bad dimensions", name, s, j, m);
        break;
    default:
        if (mp->cov.xform->Cols() != width)
            Error(15, "CheckMix: %s: xform for stream %d state %d mix %d has bad dimensions", name, s, j, m);
        break;
    }
}

void CheckStream(char const* name, HMMDef const* def, StreamElem const& se, int s, int j)
{
    double sum = 0.0;
    for (int m = 1; m <= se.nMix; ++m) {
        MixtureElem const& me = se.spdf[m];
        sum += me.weight;
        // Components at or below the floor are not checked, because SOutP skips them in a mixture.
        // With a single component the sum test below forces its weight to about 1, which is what
        // lets SOutP ignore that weight.
        if (me.weight > kMixWeightFloor) {
            if (!me.mpdf)
                Error(15, "CheckStream: %s: MixDef %d missing in stream %d of state %d", name, m, s, j);
            CheckMix(name, def, me.mpdf, s, j, m);
        }
    }
    if (!(sum >= 0.99 && sum <= 1.01))
        Error(15, "CheckStream: %s: Mix weights sum %e in stream %d state %d", name, sum, s, j);
}

void CheckHMM(char const* name, HMMDef const* def)
{
    int const streams = def->swidth[0];
    // States 1 and numStates are the entry and exit states and carry no info. Passing these checks
    // is what allows FixGConsts and the scoring functions to follow info, pdf and mean without
    // null tests.
    for (int j = 2; j < def->numStates; ++j) {
        StateInfo const* info = def->svec[j].info;
        if (!info)
            Error(15, "CheckHMM: %s: state %d has NULL info", name, j);
        if (!info->pdf)
            Error(15, "CheckState: %s: state %d has no pdf", name, j);
        for (int s = 1; s <= streams; ++s) {
            if (!info->pdf[s].spdf)
                Error(15, "CheckState: %s: Stream %d missing in state %d", name, s, j);
            CheckStream(name, def, info->pdf[s], s, j);
        }
        if (streams > 1 && !info->weights)
            Error(15, "CheckState: %s: Stream weights missing in state %d", name, j);
        if (def->dkind != NULLD && !info->dur)
            Error(15, "CheckState: %s: duration vector missing in state %d", name, j);
    }
    if (streams > 1) {
        int sum = 0;
        for (int s = 1; s <= streams; ++s)
            sum += def->swidth[s];
        if (sum != def->vecSize)
            Error(15, "CheckHMM: %s: hmm swidth sum %d != vecSize %d", name, sum, def->vecSize);
    }
}

void FixDiagGConst(MixPDF* mp)
{
    Vector const& var = *mp->cov.var;
    // The constant is n * ln(2 pi) plus the sum of ln(var): variances 1 and 4 give 2 * 1.838 + 0 +
    // 1.386 = 5.062. A zero, negative or NaN variance is fatal, since it has no finite log.
    float z = static_cast<float>(var.Size()) * std::log(kLn2PiArgument);
    for (int i = 1; i <= var.Size(); ++i) {
        if (!(var[i] > 0.0f))
            Error(9, "FixDiagGConst: Numeric Error in log op");
        z += std::log(var[i]);
    }
    mp->gConst = z;
}

void FixFullGConst(MixPDF* mp)
{
    int const n = mp->cov.inv->Rows();
    // The stored matrix is the inverse, whose log determinant is the negative of the covariance's,
    // hence the minus before CovDet.
    mp->gConst = static_cast<float>(n) * std::log(kLn2PiArgument) - CovDet(*mp->cov.inv);
}

void FixGConsts(HMMDef* def)
{
    float const unset = static_cast<float>(kLogZero);
    for (int j = 2; j < def->numStates; ++j)
        for (int s = 1; s <= def->swidth[0]; ++s) {
            StreamElem const& se = def->svec[j].info->pdf[s];
            for (int m = 1; m <= se.nMix; ++m) {
                MixtureElem const& me = se.spdf[m];
                // Skips constants that were read from the stream and those already worked out
                // through a shared filler density.
                if (me.weight <= kMixWeightFloor || me.mpdf->gConst != unset)
                    continue;
                switch (def->ckind) {
                case DIAGC:
                    FixDiagGConst(me.mpdf);
                    break;
                case FULLC:
                    FixFullGConst(me.mpdf);
                    break;
                default:
                    Error(15, "CheckMix: No GConst set for xformc covariance matrix");
                }
            }
        }
}

} // namespace

void HOpen(char const* name, LipSyncConfigAdaptor& config, HMMDef* def, bool noMacros)
{
    std::istringstream stream;
    config.get_stream(name, stream);
    if (stream.str().empty())
        Error(3, "HOpen: Cannot open HMM def %s", name);
    s_hmmName = name;
    s_hmmIn = &stream;
    // s_hmmIn points at a local stream, so it must be cleared on every exit, including the throws
    // of HMError and Error.
    struct StreamGuard
    {
        ~StreamGuard() { s_hmmIn = nullptr; }
    } guard;
    s_hmmSym = kSymNone;
    GetSym();
    if (s_hmmSym == MODELNAME)
        HMError("GetString: String in a binary stream");
    Expect(BEGINHMM, "<BeginHMM> symbol expected");
    GetSym();
    if (s_hmmSym == MODELNAME)
        HMError("GetString: String in a binary stream");
    // Defaults come back for each definition, otherwise an option left out would inherit the
    // previous model's value. The loop ends normally only at the first <State>; a symbol that is
    // not an option is fatal.
    s_hmmOptions = Options{};
    while (s_hmmSym != STATE)
        GetOption();
    Options const& options = s_hmmOptions;
    int widthSum = 0;
    for (int s = 1; s <= options.swidth[0]; ++s)
        widthSum += options.swidth[s];
    if (widthSum != options.vecSize)
        Error(10, "LoadOptions: Sum of Stream widths %d != vecSize %d", widthSum, options.vecSize);
    def->numStates = options.numStates;
    def->vecSize = options.vecSize;
    std::memcpy(def->swidth, options.swidth, sizeof(def->swidth));
    def->pkind = options.pkind;
    def->ckind = options.ckind;
    def->dkind = options.dkind;
    def->nUse = 0;
    def->svec = static_cast<StateElem*>(
        LipsyncMemoryManager::calloc(static_cast<unsigned long>(options.numStates) + 1, sizeof(StateElem)));
    if (!def->svec)
        Error(2, "HOpen: Cannot allocate the states of %s", name);
    // States may come in any order; one left out keeps the null info that calloc gave it and is
    // caught by CheckHMM.
    while (s_hmmSym == STATE) {
        int const j = GetInt();
        if (j < 2 || j >= def->numStates)
            HMError("State number out of range");
        GetSym();
        def->svec[j].info = GetStateInfo();
    }
    Expect(TRANSP, "Transition Matrix Missing");
    GetTransMat(def);
    Expect(ENDHMM, "<EndHMM> symbol expected");
    GetSym();
    Expect(EODATA, "Garbage at end of macro file");
    // This order matters: FixGConsts dereferences info, pdf and the densities without testing
    // them.
    CheckHMM(name, def);
    FixGConsts(def);
    (void)noMacros;
}

HMMList* CreateHMMList(char const* name, LipSyncConfigAdaptor& config)
{
    std::istringstream stream;
    config.get_stream(name, stream);
    std::string const text = stream.str();
    if (text.empty())
        Error(3, "CreateHMMList: Cannot open HMM List file %s", name);
    // Entries are counted by their newlines, so two terminated lines give 2, and characters after
    // the last newline form no entry.
    long long lines = 0;
    for (char c : text)
        lines += c == '\n';
    if (lines > kMaxCount)
        Error(16, "CreateHMMList: Unable to find the %d'th HMM logical name", kMaxCount + 1);
    HMMList* list = static_cast<HMMList*>(LipsyncMemoryManager::calloc(1, sizeof(HMMList)));
    if (list)
        list->entries = static_cast<HMMEntry*>(
            LipsyncMemoryManager::calloc(static_cast<unsigned long>(lines) + 1, sizeof(HMMEntry)));
    if (!list || !list->entries)
        Error(2, "CreateHMMList: Cannot allocate HMM list %s", name);
    list->numLogical = static_cast<short>(lines);
    std::istringstream in(text);
    constexpr auto eof = std::char_traits<char>::eof();
    for (int i = 1; i <= lines; ++i) {
        std::string logical;
        int c = in.get();
        // Blanks do not end a logical name; only a newline or the length limit does, so a shorter
        // line names the logical and the physical model at once. The name is then cut at an
        // embedded null character, and an empty one is fatal.
        while (c != eof && c != '\n' && logical.size() < kMaxLabelLength) {
            logical += static_cast<char>(c);
            c = in.get();
        }
        logical.resize(std::strlen(logical.c_str()));
        if (logical.empty())
            Error(16, "CreateHMMList: Unable to find the %d'th HMM logical name", i);
        std::string physical;
        if (c != '\n') {
            // A name of 99 characters: the rest of the line is the physical name.
            c = in.get();
            while (c == ' ' || c == '\t')
                c = in.get();
            if (c == eof)
                Error(16, "CreateHMMList: Expected a physical name for %d'th HMM", i);
            while (c != eof && c != '\n') {
                if (physical.size() < kMaxLabelLength)
                    physical += static_cast<char>(c);
                c = in.get();
            }
            physical.resize(std::strlen(physical.c_str()));
        }
        if (physical.empty())
            physical = logical;
        list->entries[i].logical = GetLabId(logical.c_str(), true);
        list->entries[i].physical = GetLabId(physical.c_str(), true);
    }
    int physicalCount = 0;
    for (int i = 1; i <= lines; ++i) {
        bool seen = false;
        // Labels are compared by pointer, which relies on GetLabId returning one entry per name.
        // Physical names A, B, A count as 2.
        for (int k = 1; k < i && !seen; ++k)
            seen = list->entries[k].physical == list->entries[i].physical;
        physicalCount += seen ? 0 : 1;
    }
    list->numPhysical = static_cast<short>(physicalCount);
    return list;
}

void LoadHMMDefs(HMMList* list, LipSyncConfigAdaptor& config, char* ext)
{
    HMMDef const* first = nullptr;
    std::vector<HMMDef*> physical;
    for (int i = 1; i <= list->numLogical; ++i) {
        HMMEntry& entry = list->entries[i];
        HMMDef* shared = nullptr;
        // An earlier entry with the same physical label already holds the loaded definition, so
        // its stream is parsed once. nUse stays 0 for a single user; the second user takes it to 1
        // and then 2, the third to 3.
        for (int k = 1; k < i && !shared; ++k)
            if (list->entries[k].physical == entry.physical)
                shared = list->entries[k].def;
        if (shared) {
            if (shared->nUse == 0)
                shared->nUse = 1;
            ++shared->nUse;
            entry.def = shared;
            continue;
        }
        HMMDef* def = static_cast<HMMDef*>(LipsyncMemoryManager::calloc(1, sizeof(HMMDef)));
        if (!def)
            Error(2, "LoadHMMDefs: Cannot allocate HMM %s", entry.physical->name);
        // The stream of a model is its physical name, with ext when given.
        std::string file = entry.physical->name;
        if (ext)
            file += std::string(".") + ext;
        HOpen(file.c_str(), config, def, true);
        // The first definition sets the vector size, covariance kind and sample kind that the
        // later ones must match.
        if (!first) {
            first = def;
        } else {
            if (def->vecSize != first->vecSize)
                Error(17, "LoadHMM: HMMs have incompatible vecSizes");
            if (def->ckind != first->ckind)
                Error(17, "LoadHMM: HMMs have different covariance kinds");
            if (def->pkind != first->pkind)
                Error(17, "LoadHMM: HMMs have different sample kinds");
        }
        entry.def = def;
        physical.push_back(def);
    }
    if (static_cast<int>(physical.size()) != list->numPhysical)
        Error(999, "LoadHMMDefs: physical model count wrong");
    // The extra slot keeps the array 1-based like the entries: slot 0 stays null and the models
    // follow in load order.
    list->physical =
        static_cast<HMMDef**>(LipsyncMemoryManager::calloc(physical.size() + 1, sizeof(HMMDef*)));
    if (!list->physical)
        Error(2, "LoadHMMDefs: Cannot allocate HMM %s", "list");
    for (std::size_t i = 0; i < physical.size(); ++i)
        list->physical[i + 1] = physical[i];
}

int GetHSKind(HMMList const*)
{
    // No macro can be defined in a token stream: every set is plain.
    return s_hmmMacroCount > 0 ? 1 : 0;
}

// Log density of a diagonal Gaussian, -0.5 * (gConst + sum of d^2 / var). With one component, d =
// 1 and var = 1 it is -0.5 * (1.838 + 1) = -1.419. gConst must have been read or computed before
// this runs.
float DOutP(Vector& x, int n, MixPDF* mp)
{
    Vector const& mean = *mp->mean;
    Vector const& var = *mp->cov.var;
    float sum = mp->gConst;
    for (int i = 1; i <= n; ++i) {
        float const d = x[i] - mean[i];
        sum += d * d / var[i];
    }
    return -0.5f * sum;
}

// The inverse covariance is taken as symmetric: only the diagonal and the upper triangle are read,
// and the off-diagonal products are counted twice.
float FOutP(Vector& x, int n, MixPDF* mp)
{
    Vector const& mean = *mp->mean;
    Matrix const& inv = *mp->cov.inv;
    std::vector<float> d(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i)
        d[i] = x[i] - mean[i];
    float sum = 0.0f;
    for (int i = 1; i <= n; ++i) {
        sum += d[i] * d[i] * inv[i][i];
        float cross = 0.0f;
        for (int j = i + 1; j <= n; ++j)
            cross += d[i] * inv[i][j] * d[j];
        sum += 2.0f * cross;
    }
    return -0.5f * (mp->gConst + sum);
}

// Applies the transform to x - mean and sums the squares of the resulting rows, so the number of
// rows may differ from n.
float XOutP(Vector& x, int n, MixPDF* mp)
{
    Vector const& mean = *mp->mean;
    Matrix const& t = *mp->cov.xform;
    float sum = 0.0f;
    for (int k = 1; k <= t.Rows(); ++k) {
        float y = 0.0f;
        for (int i = 1; i <= n && i <= t.Cols(); ++i)
            y += t[k][i] * (x[i] - mean[i]);
        sum += y * y;
    }
    return -0.5f * (mp->gConst + sum);
}

namespace {

float MixOutP(Vector& x, HMMDef* hmm, MixPDF* mp)
{
    int const n = mp->mean->Size();
    switch (hmm->ckind) {
    case DIAGC:
        return DOutP(x, n, mp);
    case FULLC:
        return FOutP(x, n, mp);
    case XFORMC:
        return XOutP(x, n, mp);
    default:
        return static_cast<float>(kLogZero);
    }
}

} // namespace

float SOutP(Vector& x, HMMDef* hmm, StreamElem* se)
{
    if (se->nMix == 1)
        return MixOutP(x, hmm, se->spdf[1].mpdf);
    // Components are combined in the log domain, with kLogZero as the empty sum. The
    // single-component path above leaves out the weight, whose log is about 0.
    double bx = kLogZero;
    for (int m = 1; m <= se->nMix; ++m) {
        MixtureElem const& me = se->spdf[m];
        if (me.weight > kMixWeightFloor)
            bx = LAdd(bx, std::log(me.weight) + MixOutP(x, hmm, me.mpdf));
    }
    return static_cast<float>(bx);
}

// state must lie in 2 to numStates - 1, since the entry and exit states have no info. Stream
// weights multiply log scores, so they act as exponents on the stream likelihoods.
float OutP(Streams& o, HMMDef* hmm, int state)
{
    StateInfo* info = hmm->svec[state].info;
    int const streams = hmm->swidth[0];
    if (streams == 1 && !info->weights)
        return SOutP(*o.fv[1], hmm, &info->pdf[1]);
    float sum = 0.0f;
    for (int s = 1; s <= streams; ++s) {
        float const w = info->weights ? (*info->weights)[s] : 1.0f;
        sum += w * SOutP(*o.fv[s], hmm, &info->pdf[s]);
    }
    return sum;
}

void ResetModelGlobals()
{
    s_hmmIn = nullptr;
    s_hmmName.clear();
    s_hmmSym = kSymNone;
    s_hmmParmKind = MFCC;
    // The fillers live in the recogniser's memory, which ResetEngineGlobals disposes of before
    // calling this. A pointer kept here would be handed out again by EmptyMixPDF in the next run.
    for (MixPDF*& mp : s_hmmEmptyMix)
        mp = nullptr;
    s_hmmMacroCount = 0;
    s_hmmOptions = Options{};
    for (short& m : s_hmmNumMixes)
        m = 0;
}

} // namespace lipsync
