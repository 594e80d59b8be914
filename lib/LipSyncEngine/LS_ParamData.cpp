/*
 * Holds feature frames as floats stored back to back in one growable block and reshapes them into
 * the kind the recogniser wants. SpCreate and PutSample fill a DataFile, SpOp checks and re-homes
 * it, and ConvertHMMData strips, transforms and appends components until the kind matches the
 * global hcoerce. GetStreams then copies one frame and V2Streams cuts it into the observation
 * streams. The kind bits and sampSize together describe the layout of a frame, so whatever changes
 * the width must be followed by the matching change of kind before the layout is computed again.
 */
#include "LS_ParamData.h"

#include "LS_Error.h"
#include "LS_FrontEndSettings.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

namespace lipsync {

// SpOp copies this over the file's own format field, so this global and not the DataFile decides
// whether the format is accepted.
short format = kFormatEngine;
// The kind ConvertHMMData aims for; ANON means leave the file's kind alone. SpOp overwrites it on
// each call, so a value set beforehand counts only when ConvertHMMData is called directly.
short hcoerce = ANON;
bool formatSet = false;

namespace {

// Indexed by base kind code, so the order must follow the enum in the header, and kParmKindCount
// must grow with the table.
char const* const kParmKindNames[] = {"WAVEFORM", "LPC",  "LPREFC", "LPCEPSTRA", "LPDELCEP",
                                      "IREFC",    "MFCC", "FBANK",  "MELSPEC",   "ANON"};
constexpr int kParmKindCount = 10;

// Number of static components (energy included, counting the one "_N"
// leaves out) and where each block of a frame starts.
struct FrameLayout
{
    int base;  // static components, energy included
    int stat;  // static components present (base - 1 with _N)
    int delta; // first delta component, or -1
    int accs;  // first acceleration component, or -1
};

// Blocks lie as static, deltas, accelerations, with the energy term last in each. _N removes one
// float from the static block only: 38 floats of MFCC_E_N_D_A give base 13, stat 12, delta 12 and
// accs 25. The result holds only until the width or kind changes, so callers compute it again
// after a deletion.
FrameLayout LayoutOf(DataFile const* f)
{
    FrameLayout layout{};
    layout.base = SampBComp(f);
    bool const nullE = (f->kind & HASNULLE) != 0;
    layout.stat = layout.base - (nullE ? 1 : 0);
    layout.delta = (f->kind & HASDELTA) ? layout.stat : -1;
    layout.accs = (f->kind & HASACCS) ? layout.stat + layout.base : -1;
    return layout;
}

// Grows only, and may move the block, so a pointer into f->data taken before the call is stale
// after it.
void EnsureRoom(DataFile* f, unsigned long bytes)
{
    if (bytes <= f->allocSize)
        return;
    void* grown = LipsyncMemoryManager::realloc(f->data, bytes);
    if (!grown)
        Error(2, "PutSample: Unable to grow data file to %ld bytes", static_cast<long>(bytes));
    f->data = static_cast<char*>(grown);
    f->allocSize = static_cast<unsigned int>(bytes);
}

float* Frame(DataFile* f, int t)
{
    return reinterpret_cast<float*>(f->data + static_cast<std::size_t>(t) * f->sampSize);
}

// Rewrites every frame through `convert` (input floats, count) into frames
// of `width` floats.
template <typename Convert> void RewriteFrames(DataFile* f, int width, Convert convert)
{
    int const oldWidth = f->sampSize / 4;
    unsigned long const bytes = static_cast<unsigned long>(f->nSamples) * width * 4;
    // An empty file still gets four bytes, so a null result can only mean failure.
    char* fresh = static_cast<char*>(LipsyncMemoryManager::calloc(bytes ? bytes : 4, 1));
    if (!fresh)
        Error(2, "PutSample: Unable to grow data file to %ld bytes", static_cast<long>(bytes));
    std::vector<float> in(static_cast<std::size_t>(oldWidth) + 1);
    std::vector<float> out(static_cast<std::size_t>(width) + 1);
    for (int t = 0; t < f->nSamples; ++t) {
        // Both buffers are 1-based like Vector; element 0 is padding that the conversions do not
        // use.
        std::memcpy(in.data() + 1, Frame(f, t), static_cast<std::size_t>(oldWidth) * 4);
        std::fill(out.begin(), out.end(), 0.0f);
        convert(in.data(), oldWidth, out.data());
        std::memcpy(fresh + static_cast<std::size_t>(t) * width * 4, out.data() + 1,
                    static_cast<std::size_t>(width) * 4);
    }
    // The old block and the old sampSize must last until the loop is done, because Frame uses both
    // to find each input frame.
    LipsyncMemoryManager::free(f->data);
    f->data = fresh;
    f->allocSize = static_cast<unsigned int>(bytes ? bytes : 4);
    f->sampSize = width * 4;
}

// Reflection coefficients from predictor coefficients (step-down) and back
// (step-up); a[1..p], k[1..p].
void LPC2RefC(float const* a, float* k, int p)
{
    std::vector<double> cur(a, a + p + 1);
    for (int m = p; m >= 1; --m) {
        double const km = cur[m];
        k[m] = static_cast<float>(km);
        double const denominator = 1.0 - km * km;
        // Each step reads cur[i] and cur[m - i], so updating in place would mix old and new
        // values.
        std::vector<double> next(cur);
        for (int i = 1; i < m; ++i)
            next[i] = denominator != 0.0 ? (cur[i] - km * cur[m - i]) / denominator : 0.0;
        cur = next;
    }
}

// Inverse of the step-down, raising the order by one each pass. k = (0.4167, 0.2) gives a[1] =
// 0.4167 + 0.2 * 0.4167 = 0.5 and a[2] = 0.2.
void RefC2LPC(float const* k, float* a, int p)
{
    std::vector<double> cur(static_cast<std::size_t>(p) + 1, 0.0);
    for (int m = 1; m <= p; ++m) {
        std::vector<double> next(cur);
        next[m] = k[m];
        for (int i = 1; i < m; ++i)
            next[i] = cur[i] + k[m] * cur[m - i];
        cur = next;
    }
    for (int i = 1; i <= p; ++i)
        a[i] = static_cast<float>(cur[i]);
}

// Recursion in which each c[i] needs the earlier cepstra, so i must ascend. n may exceed p, as
// predictor terms beyond p count as zero: a[1] = 0.5 with p = 1 gives c[1] = -0.5 and c[2] = -(0 +
// 1 * 0.5 * -0.5 / 2) = 0.125.
void LPC2Cepstrum(float const* a, int p, float* c, int n)
{
    for (int i = 1; i <= n; ++i) {
        double sum = 0.0;
        for (int k = 1; k < i; ++k)
            if (i - k <= p)
                sum += (i - k) * static_cast<double>(a[i - k]) * c[k];
        double const ai = i <= p ? a[i] : 0.0;
        c[i] = static_cast<float>(-(ai + sum / i));
    }
}

// The same recursion solved for a[i]; c = (-0.5, 0.125) leads back to a = (0.5, 0). It reads
// c[1..p], so the order cannot exceed the number of cepstra.
void Cepstrum2LPC(float const* c, float* a, int p)
{
    for (int i = 1; i <= p; ++i) {
        double sum = 0.0;
        for (int k = 1; k < i; ++k)
            sum += (i - k) * static_cast<double>(a[i - k]) * c[k];
        a[i] = static_cast<float>(-(c[i] + sum / i));
    }
}

// The cepstra of log filterbank channels fb[1..channels].
void FBank2MFCC(float const* fb, int channels, float* c, int n)
{
    float const mfnorm = std::sqrt(2.0f / static_cast<float>(channels));
    float const pi_factor = static_cast<float>(M_PI) / static_cast<float>(channels);
    for (int j = 1; j <= n; ++j) {
        float sum = 0.0f;
        for (int k = 1; k <= channels; ++k)
            sum += fb[k] * std::cos(j * pi_factor * (k - 0.5f));
        c[j] = mfnorm * sum;
    }
}

// Lists the pairs that the switch in XformBase implements; a pair added here needs a branch there
// too.
bool ConversionAllowed(int from, int to)
{
    switch (from) {
    case LPC:
        return to == LPREFC || to == LPCEPSTRA;
    case LPREFC:
        return to == LPC || to == LPCEPSTRA;
    case LPCEPSTRA:
        return to == LPC || to == LPREFC;
    case FBANK:
        return to == MFCC;
    case MELSPEC:
        return to == FBANK || to == MFCC;
    default:
        return false;
    }
}

// Converts the static part of every frame (energy kept behind it).
void XformBase(DataFile* f, short target)
{
    int const from = f->kind & BASEMASK;
    int const to = target & BASEMASK;
    if (!ConversionAllowed(from, to)) {
        std::string const a = SampKind2Str(f->kind);
        std::string const b = SampKind2Str(target);
        Error(20, "XformParms: Auto Transform from %s to %s not possible", a.c_str(), b.c_str());
    }
    bool const energy = (f->kind & HASENERGY) != 0;
    // p counts the input components and q the output ones, both without energy. q differs from p
    // only when cepstra are made from another base, where nParms sets the number.
    int const p = SampNComp(f) - (energy ? 1 : 0);
    int q = p;
    if ((from == LPC || from == LPREFC) && to == LPCEPSTRA)
        q = nParms;
    if (to == MFCC)
        q = nParms;
    RewriteFrames(f, q + (energy ? 1 : 0), [&](float const* in, int, float* out) {
        std::vector<float> lpc(static_cast<std::size_t>(std::max(p, q)) + 1, 0.0f);
        std::vector<float> work(in, in + p + 1);
        switch (from) {
        case LPC:
            if (to == LPREFC)
                LPC2RefC(in, out, p);
            else
                LPC2Cepstrum(in, p, out, q);
            break;
        case LPREFC:
            RefC2LPC(in, lpc.data(), p);
            if (to == LPC)
                std::copy(lpc.begin() + 1, lpc.begin() + p + 1, out + 1);
            else
                LPC2Cepstrum(lpc.data(), p, out, q);
            break;
        case LPCEPSTRA:
            Cepstrum2LPC(in, lpc.data(), p);
            if (to == LPC)
                std::copy(lpc.begin() + 1, lpc.begin() + p + 1, out + 1);
            else
                LPC2RefC(lpc.data(), out, p);
            break;
        case MELSPEC:
            // The floor of 1 keeps the logarithm defined and never negative: a channel of 0.2 or
            // of 0 becomes 0.
            for (int i = 1; i <= p; ++i)
                work[i] = std::log(std::max(work[i], 1.0f));
            if (to == FBANK)
                std::copy(work.begin() + 1, work.end(), out + 1);
            else
                FBank2MFCC(work.data(), p, out, q);
            break;
        case FBANK:
            FBank2MFCC(in, p, out, q);
            break;
        default:
            break;
        }
        // Energy passes through unconverted but moves with the width: going from 24 channels to 12
        // cepstra, it goes from position 25 to 13.
        if (energy)
            out[q + 1] = in[p + 1];
    });
    // Only the base code is replaced, so the energy qualifier survives.
    f->kind = static_cast<short>((f->kind & ~BASEMASK) | to);
}

} // namespace

// Strips two-character qualifiers from the end until a bare base name is left, so their order does
// not matter. "MFCC_E_D_A" yields 6 + 64 + 256 + 512 = 838. A null name is treated as an empty
// one.
short Str2SampKind(char const* name)
{
    std::string base = name ? name : "";
    short qualifiers = 0;
    while (base.size() > 2 && base[base.size() - 2] == '_' &&
           std::isalpha(static_cast<unsigned char>(base.back()))) {
        switch (base.back()) {
        case 'E':
            qualifiers |= HASENERGY;
            break;
        case 'N':
            qualifiers |= HASNULLE;
            break;
        case 'D':
            qualifiers |= HASDELTA;
            break;
        case 'A':
            qualifiers |= HASACCS;
            break;
        default:
            Error(18, "Str2SampKind: unknown sampkind qualifier %s", base.c_str() + base.size() - 2);
        }
        base.resize(base.size() - 2);
    }
    for (int i = 0; i < kParmKindCount; ++i)
        if (base == kParmKindNames[i]) {
            // LPDELCEP is an alias for cepstra with deltas and is not kept as a base of its own,
            // giving 3 + 256 = 259.
            if (i == LPDELCEP)
                return static_cast<short>(LPCEPSTRA | HASDELTA | qualifiers);
            return static_cast<short>(i | qualifiers);
        }
    Error(1, "Str2SampKind: Unknown Sample Kind %s", name ? name : "");
    return ANON;
}

// Qualifiers come out in the fixed order E, N, D, A, whatever order they were parsed in. Base
// codes without a name are written as decimal numbers.
std::string SampKind2Str(short kind)
{
    int const base = kind & BASEMASK;
    std::string name = base < kParmKindCount ? kParmKindNames[base] : std::to_string(base);
    if (kind & HASENERGY)
        name += "_E";
    if (kind & HASNULLE)
        name += "_N";
    if (kind & HASDELTA)
        name += "_D";
    if (kind & HASACCS)
        name += "_A";
    return name;
}

// IREFC stores 16-bit integers; the other kinds are counted as 4-byte floats.
int SampNComp(DataFile const* f)
{
    return (f->kind & BASEMASK) == IREFC ? f->sampSize / 2 : f->sampSize / 4;
}

// Static components per frame, energy included. The float that _N leaves out is added back first
// so that the blocks divide evenly: (38 + 1) / 3 = 13. Accelerations are tested before deltas
// because such a frame has three blocks, not two.
int SampBComp(DataFile const* f)
{
    int n = SampNComp(f);
    if (f->kind & HASNULLE)
        ++n;
    if (f->kind & HASACCS)
        return n / 3;
    if (f->kind & HASDELTA)
        return n / 2;
    return n;
}

int SampDimen(DataFile const* f)
{
    return SampBComp(f) - ((f->kind & HASENERGY) ? 1 : 0);
}

// Allocates from the current memory manager, so one must be alive. The file starts with room but
// no frames; the data is released by SpClose, or at the latest when that manager goes.
void SpCreate(int sampPeriod, int sampSize, short kind, DataFile* f)
{
    f->nSamples = 0;
    f->sampPeriod = sampPeriod;
    f->sampSize = sampSize;
    f->hdrSize = 12;
    f->format = kFormatEngine;
    f->kind = kind;
    f->allocSize = 10000;
    f->data = static_cast<char*>(LipsyncMemoryManager::malloc(f->allocSize));
    if (!f->data)
        Error(2, "SpCreate: Cannot allocate memory for file data");
}

// Overwrites frame i or extends the file to i + 1 frames; a negative index is ignored. The block
// grows by at least 10000 bytes, so appending does not reallocate each time: 192 frames of 52
// bytes fit in the first 10000, and the next one needs 10036 and raises the block to 20000.
void PutSample(DataFile* f, int i, void const* frame)
{
    if (i < 0)
        return;
    if (i >= f->nSamples) {
        unsigned long const needed = static_cast<unsigned long>(i + 1) * f->sampSize;
        if (needed > f->allocSize) {
            unsigned long const grown = std::max<unsigned long>(f->allocSize + 10000ul, needed);
            void* p = LipsyncMemoryManager::realloc(f->data, grown);
            if (!p)
                Error(2, "PutSample: Unable to grow data file to %ld bytes", static_cast<long>(grown));
            f->data = static_cast<char*>(p);
            f->allocSize = static_cast<unsigned int>(grown);
        }
        f->nSamples = i + 1;
    }
    std::memcpy(f->data + static_cast<std::size_t>(i) * f->sampSize, frame,
                static_cast<std::size_t>(f->sampSize));
}

// An index outside the file leaves the caller's buffer as it was. The buffer must hold sampSize
// bytes.
void GetSample(DataFile const* f, int i, void* frame)
{
    if (i < 0 || i >= f->nSamples)
        return;
    std::memcpy(frame, f->data + static_cast<std::size_t>(i) * f->sampSize,
                static_cast<std::size_t>(f->sampSize));
}

// Closing twice does no harm because the pointer is cleared and free ignores null.
void SpClose(DataFile* f)
{
    LipsyncMemoryManager::free(f->data);
    f->data = nullptr;
    f->allocSize = 0;
}

// Prepares a filled file for recognition: validates the header numbers, moves the data into a
// block sized for the finished frames, then converts to MFCC_E_D_A. The former f->data is freed
// here, so it must come from the memory manager and no one may keep a pointer to it.
void SpOp(DataFile* f)
{
    f->format = format;
    hcoerce = kKindMFCC_E_D_A;
    if (f->sampSize <= 0 || f->nSamples < 0 || f->kind < 0 || (f->kind & BASEMASK) >= 9 ||
        f->sampPeriod < 1 || f->sampPeriod > 1000000)
        Error(19, "GetHMMHeaderInfo: Bad Numbers in HMM format header");
    if ((f->kind & BASEMASK) != WAVEFORM) {
        if ((f->kind & BASEMASK) == LPDELCEP)
            f->kind = static_cast<short>((f->kind & ~BASEMASK) | LPCEPSTRA | HASDELTA);
        // Sized up front for the widest stage, so the regressions need not move the data again:
        // 100 frames of 13 floats take 5200 bytes, and three blocks take 15600.
        unsigned long room = static_cast<unsigned long>(f->nSamples) * SampBComp(f) * 4;
        if ((f->kind | hcoerce) & HASDELTA)
            room *= ((f->kind | hcoerce) & HASACCS) ? 3 : 2;
        unsigned long const held = static_cast<unsigned long>(f->nSamples) * f->sampSize;
        // Never less than what is already there, since all held bytes are copied below.
        room = std::max(room, held);
        char* fresh = static_cast<char*>(LipsyncMemoryManager::malloc(room ? room : 4));
        if (!fresh)
            Error(2, "PutSample: Unable to grow data file to %ld bytes", static_cast<long>(room));
        if (held)
            std::memcpy(fresh, f->data, held);
        LipsyncMemoryManager::free(f->data);
        f->data = fresh;
        f->allocSize = static_cast<unsigned int>(room ? room : 4);
    }
    if (f->format != kFormatEngine) {
        std::string const name = std::to_string(f->format);
        Error(999, "SpOpen: No Convertor for format %s", name.c_str());
    }
    ConvertHMMData(f);
}

// Works in a fixed order: drop unwanted accelerations, deltas and energy, convert the base, then
// append deltas and accelerations, and last drop the absolute energy for _N. Derivatives go before
// a base change because they belong to the old base, and they are computed afresh from the
// converted values. Impossible targets are reported before the layout is touched, but integer
// reflection coefficients have already become floats by then.
void ConvertHMMData(DataFile* f)
{
    short target = hcoerce;
    if ((f->kind & BASEMASK) == IREFC) {
        int const n = f->sampSize / 2;
        EnsureRoom(f, static_cast<unsigned long>(f->nSamples) * n * 4);
        // Backwards, since each float is wider than the short it replaces.
        for (long long i = static_cast<long long>(f->nSamples) * n - 1; i >= 0; --i) {
            short value = 0;
            std::memcpy(&value, f->data + i * 2, 2);
            float const converted = static_cast<float>(value) / 32767.0f;
            std::memcpy(f->data + i * 4, &converted, 4);
        }
        f->sampSize = n * 4;
        f->kind = static_cast<short>((f->kind & ~BASEMASK) | LPREFC);
    }
    if ((target & BASEMASK) == ANON || (f->kind & BASEMASK) == WAVEFORM)
        return;
    if ((target & BASEMASK) == LPDELCEP)
        target = static_cast<short>((target & ~BASEMASK) | LPCEPSTRA | HASDELTA);
    if ((target & HASNULLE) && !((target & HASENERGY) && (target & HASDELTA)))
        Error(18, "ConvertHMMData: Null E only possible when _E_D set");
    if ((target & HASACCS) && !(target & HASDELTA))
        Error(18, "ConvertHMMData: Accs _A only possible when _D set");
    if ((target & HASENERGY) && !(f->kind & HASENERGY))
        Error(18, "ConvertHMMData: Cannot create energy data");
    // Must follow the LPDELCEP rewrite above, or a file already in the equivalent form would not
    // compare equal.
    if (f->kind == target)
        return;
    bool const sameBase = (f->kind & BASEMASK) == (target & BASEMASK);
    // The absolute energy "_N" left out cannot be made again.
    if ((f->kind & HASNULLE) && (!sameBase || !(target & HASNULLE)))
        Error(20, "XformParms: Auto Transform with _N not implemented");
    FrameLayout layout = LayoutOf(f);
    // Accelerations go first, and kind is updated at once: SampBComp divides by 3 while HASACCS is
    // set, which would be wrong for the 26 floats left of 39.
    if ((f->kind & HASACCS) && (!(target & HASACCS) || !sameBase)) {
        DeleteComponents(f, layout.accs, layout.accs + layout.base - 1);
        f->kind = static_cast<short>(f->kind & ~HASACCS);
    }
    layout = LayoutOf(f);
    if ((f->kind & HASDELTA) && (!(target & HASDELTA) || !sameBase)) {
        DeleteComponents(f, layout.delta, layout.delta + layout.base - 1);
        f->kind = static_cast<short>(f->kind & ~HASDELTA);
    }
    if ((f->kind & HASENERGY) && !(target & HASENERGY)) {
        // The energy and its derivative terms, highest first.
        layout = LayoutOf(f);
        // One layout serves all three deletions because removing the highest index leaves the
        // lower ones in place. For 39 floats with base 13 these are 38, 25 and 12.
        if (layout.accs >= 0)
            DeleteComponents(f, layout.accs + layout.base - 1, layout.accs + layout.base - 1);
        if (layout.delta >= 0)
            DeleteComponents(f, layout.delta + layout.base - 1, layout.delta + layout.base - 1);
        if (!(f->kind & HASNULLE))
            DeleteComponents(f, layout.base - 1, layout.base - 1);
        f->kind = static_cast<short>(f->kind & ~(HASENERGY | HASNULLE));
    }
    if (!sameBase)
        XformBase(f, target);
    int const base = SampBComp(f);
    // Deltas cover the whole static block with its energy, and accelerations are the same
    // regression run over the deltas. An MFCC_E frame of 13 floats gains deltas at 13 to 25, then
    // accelerations at 26 to 38.
    if ((target & HASDELTA) && !(f->kind & HASDELTA)) {
        DoRegression(f, 0, base - 1, 2);
        f->kind = static_cast<short>(f->kind | HASDELTA);
    }
    if ((target & HASACCS) && !(f->kind & HASACCS)) {
        DoRegression(f, base, 2 * base - 1, 2);
        f->kind = static_cast<short>(f->kind | HASACCS);
    }
    // Comes last because the energy delta is computed from the absolute energy being removed here.
    if ((target & HASNULLE) && !(f->kind & HASNULLE)) {
        DeleteComponents(f, base - 1, base - 1);
        f->kind = static_cast<short>(f->kind | HASNULLE);
    }
}

// Appends the time derivatives of components lo..hi (0-based, inclusive) to each frame, widening
// it by hi - lo + 1 floats. It updates sampSize but not kind, which is left to the caller. A range
// outside the frame changes nothing.
void DoRegression(DataFile* f, int lo, int hi, int window)
{
    int const oldWidth = f->sampSize / 4;
    int const k = hi - lo + 1;
    if (k <= 0 || lo < 0 || hi >= oldWidth)
        return;
    int const width = oldWidth + k;
    int const frames = f->nSamples;
    EnsureRoom(f, static_cast<unsigned long>(frames) * width * 4);
    float* data = reinterpret_cast<float*>(f->data);
    // Spreads the frames to the new width from the last to the first, so none is overwritten
    // before it has moved. Frame 0 already sits where it belongs.
    for (int t = frames - 1; t >= 1; --t)
        std::memmove(data + static_cast<std::size_t>(t) * width,
                     data + static_cast<std::size_t>(t) * oldWidth, static_cast<std::size_t>(oldWidth) * 4);
    f->sampSize = width * 4;
    auto x = [&](int t, int j) { return data[static_cast<std::size_t>(t) * width + lo + j]; };
    auto d = [&](int t, int j) -> float& { return data[static_cast<std::size_t>(t) * width + oldWidth + j]; };
    float sigma = 0.0f;
    for (int i = 1; i <= window; ++i)
        sigma += static_cast<float>(i * i);
    // For a window of 2 the divisor is 2 * (1 + 4) = 10. On the ramp 0, 1, 2, 3, 4 the middle
    // frame gets (1 * (3 - 1) + 2 * (4 - 0)) / 10 = 1, the slope per frame.
    sigma *= 2.0f;
    // Applied in this order, later rules overwriting; a difference that
    // would read outside the frames is left out (chunks of one or two frames).
    for (int t = 0; t < frames; ++t)
        for (int j = 0; j < k; ++j)
            d(t, j) = 0.0f;
    for (int t = 0; t < window && t < frames; ++t)
        if (t + 1 < frames)
            for (int j = 0; j < k; ++j)
                d(t, j) = x(t + 1, j) - x(t, j);
    for (int t = window; t < frames - window; ++t)
        for (int j = 0; j < k; ++j) {
            float sum = 0.0f;
            for (int i = 1; i <= window; ++i)
                sum += static_cast<float>(i) * (x(t + i, j) - x(t - i, j));
            d(t, j) = sum / sigma;
        }
    // The trailing frames have too few successors and use the backward difference. With three
    // frames and a window of 2, frame 1 first gets x2 - x1 and ends up with x1 - x0; a single
    // frame keeps 0.
    for (int t = std::max(frames - window, 0); t < frames; ++t)
        if (t >= 1)
            for (int j = 0; j < k; ++j)
                d(t, j) = x(t, j) - x(t - 1, j);
}

// Removes components lo..hi (0-based, inclusive) by closing up the frames in place. Going forward
// is what makes this work, since a frame's new position never lies beyond its old one. The block
// keeps its size, and the caller adjusts kind.
void DeleteComponents(DataFile* f, int lo, int hi)
{
    int const width = f->sampSize / 4;
    if (lo < 0 || hi < lo || hi >= width)
        return;
    int const gone = hi - lo + 1;
    int const kept = width - gone;
    float* data = reinterpret_cast<float*>(f->data);
    for (int t = 0; t < f->nSamples; ++t) {
        float* from = data + static_cast<std::size_t>(t) * width;
        float* to = data + static_cast<std::size_t>(t) * kept;
        std::memmove(to, from, static_cast<std::size_t>(lo) * 4);
        std::memmove(to + lo, from + hi + 1, static_cast<std::size_t>(width - hi - 1) * 4);
    }
    f->sampSize = kept * 4;
}

// A negative count is taken as no streams. The vectors are allocated here, and V2Streams relies on
// their sizes to split a frame.
void MakeStreams(Streams* o, short const* widths)
{
    int const count = widths[0];
    if (count > kMaxStreams)
        Error(1000, "MakeStreams: %d streams requested (Max is %d)", count, kMaxStreams);
    o->numStreams = static_cast<short>(count < 0 ? 0 : count);
    for (int s = 1; s <= o->numStreams; ++s)
        o->fv[s] = new Vector(widths[s]);
}

void GetStreams(DataFile const* f, int t, Streams& o)
{
    int const n = f->sampSize / 4;
    // V2Streams reorders its input, so it works on a copy and the file's frame stays intact. The
    // copy is freed on both paths before the exception travels on.
    Vector* v = new Vector(n);
    GetSample(f, t, v->Data() + 1);
    try {
        V2Streams(*v, o, f->kind);
    } catch (...) {
        delete v;
        throw;
    }
    delete v;
}

// Cuts v into consecutive slices, one per stream. When the stream count calls for a separate
// energy stream, the energy terms are first gathered at the end of v. With 39 floats and four
// streams, the first shift takes the delta energy from 26 to 38 and the second takes the static
// energy from 13 to 37, leaving three blocks of 12 and then the three energies. Under _N only the
// first shift applies.
void V2Streams(Vector& v, Streams& o, short kind)
{
    int const n = v.Size();
    int const streams = o.numStreams;
    if ((kind & HASENERGY) && (streams == 4 || (streams == 3 && !(kind & HASACCS)))) {
        int const counted = n + ((kind & HASNULLE) ? 1 : 0);
        if (kind & HASACCS)
            EShift(v, n - counted / 3, n - 1);
        if (!(kind & HASNULLE)) {
            int const base = counted / ((kind & HASACCS) ? 3 : (kind & HASDELTA) ? 2 : 1);
            EShift(v, base, (kind & HASACCS) ? n - 2 : n - 1);
        }
    }
    int total = 0;
    for (int s = 1; s <= streams; ++s)
        total += o.fv[s]->Size();
    // The widths must use up the frame exactly; otherwise the slices would run past v or leave
    // components out.
    if (total != n)
        Error(999, "Vec2Streams: vec size=%d, total stream size=%d", n, total);
    int at = 1;
    for (int s = 1; s <= streams; ++s) {
        Vector& slice = *o.fv[s];
        for (int i = 1; i <= slice.Size(); ++i)
            slice[i] = v[at++];
    }
}

// Rotates v[lo..hi] left by one, so (1, 2, 3, 4) with lo 2 and hi 4 becomes (1, 3, 4, 2). An empty
// or outlying range is ignored.
void EShift(Vector& v, int lo, int hi)
{
    if (lo < 1 || hi > v.Size() || hi <= lo)
        return;
    float const kept = v[lo];
    for (int i = lo; i < hi; ++i)
        v[i] = v[i + 1];
    v[hi] = kept;
}

// Restores the same values as the initialisers at the top, which have to be kept in step with
// these.
void ResetParamGlobals()
{
    format = kFormatEngine;
    hcoerce = ANON;
    formatSet = false;
}

} // namespace lipsync
