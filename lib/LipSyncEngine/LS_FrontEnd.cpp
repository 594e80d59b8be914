/*
 * Turns one chunk of PCM samples into feature frames. LipSyncEnc wraps the samples in a DataFile,
 * has CvtInit derive the frame and FFT sizes, runs MFconvert over the overlapping windows and
 * finally rescales the energies. The derived sizes are globals that the helpers read, so CvtInit
 * must run before the centre, bin and weight tables are built. The window table stays in hamWin
 * between chunks, while the other work vectors live for one MFconvert call.
 */
#include "LS_FrontEnd.h"

#include "LS_Error.h"
#include "LS_FrontEndSettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lipsync {

int frameSize = 0;
int frameRate = 0;
int numComps = 0;
int sampSize = 0;
int totalFrames = 0;
int fftN = 0;
float fres = 0.0f;
Vector* hamWin = nullptr;
int hamWinSize = 0;

namespace {

// The period of 8000 Hz samples in 100 ns units.
constexpr int kFrontEndInputPeriod = 1250;
constexpr int kFrontEndMaxWindow = 2048;
constexpr double kFrontEndPi = 3.14159265358979323846;

// Mel position of an FFT bin, where bin * fres is the bin's frequency over 700 Hz. At 8000 Hz and
// 256 points, bin 2 is 62.5 Hz, about 96.4 mel.
double Mel(int bin)
{
    return 1127.0 * std::log(1.0 + bin * static_cast<double>(fres));
}

// Frees a chunk's vectors however the chunk ends.
struct FrontEndBuffers
{
    Vector* cf = nullptr;
    int* loBin = nullptr;
    Vector* loWt = nullptr;
    Vector* frame = nullptr;
    Vector* fv = nullptr;
    Vector* fft = nullptr;
    Vector* fb = nullptr;
    // The pointers start null, so a throw halfway through MFconvert's allocations releases just
    // what was built by then.
    ~FrontEndBuffers()
    {
        delete cf;
        LipsyncMemoryManager::free(loBin);
        delete loWt;
        delete frame;
        delete fv;
        delete fft;
        delete fb;
    }
};

} // namespace

void CvtInit(DataFile const* in)
{
    // With a sample period of 1250, 25 ms gives 200 samples and 10 ms gives 80. A chunk of 8000
    // samples then holds (8000 - 200) / 80 + 1 = 98 whole windows, and a chunk shorter than one
    // window holds none. fftN doubles from 2 to 256, the first power of two not below 200.
    frameSize = static_cast<int>(fDur * 10000.0f / in->sampPeriod);
    frameRate = static_cast<int>(fPeriod * 10000.0f / in->sampPeriod);
    numComps = nParms + 1;
    sampSize = numComps * 4;
    totalFrames = in->nSamples >= frameSize && frameRate > 0 ? (in->nSamples - frameSize) / frameRate + 1 : 0;
    fftN = 2;
    for (int i = 0; i < 12 && fftN < frameSize; ++i)
        fftN *= 2;
    fres = static_cast<float>(1.0e7 / (static_cast<double>(fftN) * in->sampPeriod * 700.0));
}

void LipSyncEnc(short* samples, int byteCount, DataFile* out)
{
    DataFile in;
    in.nSamples = byteCount > 0 ? byteCount / 2 : 0;
    in.sampPeriod = kFrontEndInputPeriod;
    in.sampSize = 2;
    in.kind = WAVEFORM;
    in.data = reinterpret_cast<char*>(samples);
    CvtInit(&in);
    // The frame period is passed in 100 ns units: 10 * 125 * 80 = 100000, which is 10 ms.
    SpCreate(static_cast<int>(fPeriod) * 125 * 80, sampSize, kKindMFCC_E, out);
    MFconvert(&in, out);
    if (out->nSamples == 0)
        return;
    // The maximum needs a full pass before any energy is rewritten. The loudest frame ends at 1
    // and, with escale at 1, the others lie below it by their difference in log energy.
    int const energy = numComps;
    float emax = -1.0e30f;
    for (int t = 0; t < out->nSamples; ++t) {
        float const* f =
            reinterpret_cast<float const*>(out->data + static_cast<std::size_t>(t) * out->sampSize);
        emax = std::max(emax, f[energy - 1]);
    }
    for (int t = 0; t < out->nSamples; ++t) {
        float* f = reinterpret_cast<float*>(out->data + static_cast<std::size_t>(t) * out->sampSize);
        f[energy - 1] = (f[energy - 1] - emax) * escale + 1.0f;
    }
}

Vector* CreateCentreF()
{
    Vector* cf = new Vector(pOrder + 1);
    double const mhi = 1127.0 * std::log(1.0 + (fftN / 2) * static_cast<double>(fres));
    for (int i = 1; i <= pOrder + 1; ++i)
        (*cf)[i] = static_cast<float>(static_cast<double>(i) / (pOrder + 1) * mhi);
    return cf;
}

int* CreateLoBin(int n, Vector& cf)
{
    int const bins = n / 2;
    int* loBin =
        static_cast<int*>(LipsyncMemoryManager::calloc(static_cast<unsigned long>(bins) + 1, sizeof(int)));
    if (!loBin)
        Error(2, "CreateLoBin: Cannot allocate %d bins", bins);
    int index = 1;
    // Mel rises with k, so index only moves forward. loBin[k] is the last centre below bin k, or 0
    // before the first: with 30 channels the centres lie 69.2 mel apart, so bin 1 (49.2) gets 0
    // and bin 2 (96.4) gets 1.
    for (int k = 0; k < bins; ++k) {
        double const melk = Mel(k);
        while (index <= pOrder + 1 && melk > cf[index])
            ++index;
        loBin[k] = index - 1;
    }
    return loBin;
}

Vector* CreateLoWt(int n, Vector& cf, int* loBin)
{
    int const bins = n / 2;
    // Bins are 0-based here: element k + 1 holds bin k.
    Vector* loWt = new Vector(bins);
    // The weight is the share of a bin given to its lower channel; MFconvert gives the rest to the
    // next one. Bin 2 at 96.4 mel lies between centres 69.2 and 138.5, so (138.5 - 96.4) / 69.2 =
    // 0.61 goes to channel 1.
    for (int k = 0; k < bins; ++k) {
        double const melk = Mel(k);
        int const ch = loBin[k];
        double w;
        if (ch < 1)
            w = (cf[1] - melk) / cf[1];
        else if (ch >= pOrder + 1)
            w = 0.0;
        else
            w = (cf[ch + 1] - melk) / (cf[ch + 1] - cf[ch]);
        (*loWt)[k + 1] = static_cast<float>(w);
    }
    return loWt;
}

void GetFrame(DataFile* in, int first, int last, Vector& frame)
{
    short const* samples = reinterpret_cast<short const*>(in->data);
    for (int i = first, j = 1; i <= last && j <= frame.Size(); ++i, ++j)
        frame[j] = static_cast<float>(samples[i]);
}

void PreEmphasise(Vector& s, float k)
{
    // Runs from the end so that s[i - 1] is still the unfiltered sample. The first sample has no
    // predecessor and stands in for its own.
    for (int i = s.Size(); i >= 2; --i)
        s[i] -= k * s[i - 1];
    if (s.Size() >= 1)
        s[1] *= 1.0f - k;
}

void GenHamWindow(int n)
{
    if (n > kFrontEndMaxWindow)
        Error(2, "GenHamWindow: Cannot create window of %d samples", n);
    if (!hamWin)
        hamWin = new Vector(kFrontEndMaxWindow);
    // A window of one sample would divide by n - 1 = 0, so its step is 0.
    double const step = n > 1 ? 2.0 * kFrontEndPi / (n - 1) : 0.0;
    for (int i = 1; i <= n; ++i)
        (*hamWin)[i] = static_cast<float>(0.54 - 0.46 * std::cos(step * (i - 1)));
    hamWinSize = n;
}

void Ham(Vector& s)
{
    int const n = s.Size();
    if (hamWinSize != n)
        GenHamWindow(n);
    for (int i = 1; i <= n; ++i)
        s[i] *= (*hamWin)[i];
}

// Needs a power-of-two size, as CvtInit's doubling yields, with point p held in elements 2p + 1
// and 2p + 2.
void FFT(Vector& s, int invert)
{
    int const n = s.Size();
    // Bit reversal of the complex points.
    for (int i = 1, j = 1; i < n; i += 2) {
        if (j > i) {
            std::swap(s[j], s[i]);
            std::swap(s[j + 1], s[i + 1]);
        }
        int m = n / 2;
        while (m >= 2 && j > m) {
            j -= m;
            m /= 2;
        }
        j += m;
    }
    // Butterflies, the twiddles by recurrence.
    double const sign = invert ? 1.0 : -1.0;
    // span counts floats, so a butterfly joins points span / 2 apart. wpr is cos(theta) - 1
    // written as -2 sin^2(theta / 2), which keeps precision for small angles; t saves the old wr
    // because the update of wi needs it.
    for (int span = 2; span < n; span *= 2) {
        int const step = span * 2;
        double const theta = sign * 2.0 * kFrontEndPi / span;
        double const half = std::sin(0.5 * theta);
        double const wpr = -2.0 * half * half;
        double const wpi = std::sin(theta);
        double wr = 1.0;
        double wi = 0.0;
        for (int m = 1; m < span; m += 2) {
            for (int i = m; i <= n; i += step) {
                int const j = i + span;
                float const tr = static_cast<float>(wr * s[j] - wi * s[j + 1]);
                float const ti = static_cast<float>(wr * s[j + 1] + wi * s[j]);
                s[j] = s[i] - tr;
                s[j + 1] = s[i + 1] - ti;
                s[i] += tr;
                s[i + 1] += ti;
            }
            double const t = wr;
            wr = wr * wpr - wi * wpi + wr;
            wi = wi * wpr + t * wpi + wi;
        }
    }
}

void Realft(Vector& s)
{
    int const n = s.Size();
    int const half = n / 2; // complex points
    FFT(s, 0);
    // Splits the transform of the interleaved even and odd samples into the
    // bins of the real sequence: X[k] = E[k] + w^k O[k], w = e^(-2 pi i / n).
    for (int k = 1; k <= half / 2; ++k) {
        // At k = half / 2 both indices meet. The four values are read before any is written, and
        // the two results then agree.
        int const ia = 2 * k + 1;
        int const ib = 2 * (half - k) + 1;
        double const ar = s[ia], ai = s[ia + 1];
        double const br = s[ib], bi = s[ib + 1];
        double const angle = -2.0 * kFrontEndPi * k / n;
        double const wr = std::cos(angle), wi = std::sin(angle);
        // E = (a + conj b) / 2, O = (a - conj b) / 2i.
        double const er = 0.5 * (ar + br), ei = 0.5 * (ai - bi);
        double const orr = 0.5 * (ai + bi), oi = -0.5 * (ar - br);
        double const xr = er + wr * orr - wi * oi;
        double const xi = ei + wr * oi + wi * orr;
        // Bin half - k: E' = conj E, O' = conj O and w' = -conj w, so
        // X' = conj E - conj(w O).
        double const yr = er - (wr * orr - wi * oi);
        double const yi = -ei + (wr * oi + wi * orr);
        s[ia] = static_cast<float>(xr);
        s[ia + 1] = static_cast<float>(xi);
        s[ib] = static_cast<float>(yr);
        s[ib + 1] = static_cast<float>(yi);
    }
    s[1] = s[1] + s[2];
    s[2] = 0.0f;
}

void MFconvert(DataFile* in, DataFile* out)
{
    if (totalFrames <= 0)
        return;
    FrontEndBuffers b;
    b.cf = CreateCentreF();
    b.loBin = CreateLoBin(fftN, *b.cf);
    b.loWt = CreateLoWt(fftN, *b.cf, b.loBin);
    b.frame = new Vector(frameSize);
    b.fv = new Vector(numComps);
    b.fft = new Vector(fftN);
    b.fb = new Vector(pOrder);
    Vector& s = *b.frame;
    Vector& x = *b.fft;
    Vector& fb = *b.fb;
    Vector& fv = *b.fv;
    double const cepScale = std::sqrt(2.0 / pOrder);
    for (int t = 0; t < totalFrames; ++t) {
        int const first = t * frameRate;
        GetFrame(in, first, first + frameSize - 1, s);
        // Energy is taken from the raw samples, before pre-emphasis and the window change them. An
        // all-zero frame gets 3.0 in place of the log of 0.
        float energy = 0.0f;
        for (int i = 1; i <= frameSize; ++i)
            energy += s[i] * s[i];
        float const logE = energy >= 2.45e-308 ? std::log(energy) : 3.0f;
        if (preEmp > 0.0f)
            PreEmphasise(s, preEmp);
        // Ham refuses windows above 2048 samples while fftN can grow to 8192, so a frame that gets
        // past this call fits into x, and the elements after it stay zero.
        Ham(s);
        x.Zero();
        for (int i = 1; i <= frameSize; ++i)
            x[i] = s[i];
        Realft(x);
        fb.Zero();
        for (int j = 1; j < fftN / 2; ++j) {
            float const re = x[2 * j + 1], im = x[2 * j + 2];
            float const a = std::sqrt(re * re + im * im);
            // A bin below the first centre feeds only channel 1, and one above the last channel's
            // centre feeds only channel pOrder.
            int const ch = b.loBin[j];
            float const w = (*b.loWt)[j + 1];
            if (ch > 0)
                fb[ch] += w * a;
            if (ch < pOrder)
                fb[ch + 1] += a - w * a;
        }
        // The floor of 1 keeps the log finite and not negative for channels with little or no
        // energy.
        for (int i = 1; i <= pOrder; ++i)
            fb[i] = std::log(std::max(fb[i], 1.0f));
        for (int j = 1; j <= nParms; ++j) {
            float sum = 0.0f;
            double const pj = j * kFrontEndPi / pOrder;
            for (int i = 1; i <= pOrder; ++i)
                sum += fb[i] * static_cast<float>(std::cos(pj * (i - 0.5)));
            fv[j] = static_cast<float>(cepScale * sum);
        }
        fv[numComps] = logE;
        PutSample(out, out->nSamples, fv.Data() + 1);
    }
}

void ResetDerivedFrontEndGlobals()
{
    frameSize = 0;
    frameRate = 0;
    numComps = 0;
    sampSize = 0;
    totalFrames = 0;
    fftN = 0;
    fres = 0.0f;
    hamWin = nullptr;
    hamWinSize = 0;
}

} // namespace lipsync
