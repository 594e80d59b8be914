#include "LS_FrontEnd.h"
#include "LS_FrontEndSettings.h"
#include "LS_TestSpeech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace lipsync {
namespace {

constexpr double kFrontEndTestPi = 3.14159265358979323846;

std::vector<float> FrontEndFrame(DataFile const& f, int t)
{
    float const* p = reinterpret_cast<float const*>(f.data + static_cast<std::size_t>(t) * f.sampSize);
    return std::vector<float>(p, p + f.sampSize / 4);
}

// The same features computed directly in double: a plain DFT, the
// filterbank from its definition, the cosine transform.
std::vector<std::vector<double>> DirectMfcc(std::vector<short> const& x)
{
    int const size = 200, step = 80, n = 256, channels = 30, ceps = 8;
    double const res = 1.0e7 / (256.0 * 1250.0 * 700.0);
    auto mel = [&](double k) { return 1127.0 * std::log(1.0 + k * res); };
    double const mhi = mel(n / 2);
    std::vector<double> cf(channels + 2);
    for (int i = 1; i <= channels + 1; ++i)
        cf[i] = static_cast<double>(i) / (channels + 1) * mhi;
    std::vector<std::vector<double>> frames;
    for (std::size_t start = 0; start + size <= x.size(); start += step) {
        std::vector<double> s(size + 1);
        double energy = 0.0;
        for (int i = 1; i <= size; ++i) {
            s[i] = x[start + i - 1];
            energy += s[i] * s[i];
        }
        for (int i = size; i >= 2; --i)
            s[i] -= 0.9375 * s[i - 1];
        s[1] *= 1.0 - 0.9375;
        for (int i = 1; i <= size; ++i)
            s[i] *= 0.54 - 0.46 * std::cos(2.0 * kFrontEndTestPi * (i - 1) / (size - 1));
        std::vector<double> fb(channels + 2, 0.0);
        for (int k = 1; k < n / 2; ++k) {
            std::complex<double> sum = 0.0;
            for (int i = 1; i <= size; ++i)
                sum += s[i] * std::polar(1.0, -2.0 * kFrontEndTestPi * k * (i - 1) / n);
            double const a = std::abs(sum);
            double const m = mel(k);
            int ch = 0;
            while (ch + 1 <= channels + 1 && m > cf[ch + 1])
                ++ch;
            double const w = ch < 1 ? (cf[1] - m) / cf[1] : (cf[ch + 1] - m) / (cf[ch + 1] - cf[ch]);
            if (ch > 0)
                fb[ch] += w * a;
            if (ch < channels)
                fb[ch + 1] += (1.0 - w) * a;
        }
        std::vector<double> frame;
        for (int j = 1; j <= ceps; ++j) {
            double c = 0.0;
            for (int i = 1; i <= channels; ++i)
                c += std::log(std::max(fb[i], 1.0)) * std::cos(j * kFrontEndTestPi / channels * (i - 0.5));
            frame.push_back(std::sqrt(2.0 / channels) * c);
        }
        frame.push_back(energy > 0 ? std::log(energy) : 3.0);
        frames.push_back(frame);
    }
    double emax = -1e300;
    for (auto const& f : frames)
        emax = std::max(emax, f.back());
    for (auto& f : frames)
        f.back() = f.back() - emax + 1.0;
    return frames;
}

TEST(LipsyncFrontEnd, frames_are_counted_from_25_ms_windows_every_10_ms)
{
    struct Case
    {
        int samples;
        int frames;
    } const cases[] = {{8000, 98}, {200, 1}, {199, 0}, {279, 1}, {280, 2}, {360, 3}, {0, 0}, {128000, 1598}};
    for (Case const& c : cases) {
        LipsyncMemoryManager scope;
        std::vector<short> samples(static_cast<std::size_t>(c.samples) + 1, 100);
        DataFile out;
        LipSyncEnc(samples.data(), c.samples * 2, &out);
        EXPECT_EQ(out.nSamples, c.frames) << c.samples;
        EXPECT_EQ(out.sampPeriod, 100000);
        EXPECT_EQ(out.sampSize, 36);
        EXPECT_EQ(out.kind, kKindMFCC_E);
        EXPECT_EQ(frameSize, 200);
        EXPECT_EQ(frameRate, 80);
        EXPECT_EQ(fftN, 256);
        EXPECT_FLOAT_EQ(fres, static_cast<float>(1.0e7 / (256.0 * 1250.0 * 700.0)));
    }
    EXPECT_EQ(frameSize, 0) << "the end of the scope resets the derived values";
    EXPECT_EQ(hamWin, nullptr);
}

TEST(LipsyncFrontEnd, digital_silence_gives_energy_3_normalised_to_1_and_zero_cepstra)
{
    LipsyncMemoryManager scope;
    std::vector<short> silence(1000, 0);
    DataFile out;
    LipSyncEnc(silence.data(), 2000, &out);
    ASSERT_EQ(out.nSamples, 11);
    for (int t = 0; t < out.nSamples; ++t) {
        std::vector<float> const f = FrontEndFrame(out, t);
        EXPECT_FLOAT_EQ(f[8], 1.0f);
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(f[j], 0.0f);
    }
}

TEST(LipsyncFrontEnd, speech_like_features_match_a_direct_dft_in_double)
{
    LipsyncMemoryManager scope;
    std::vector<short> speech = LS_SynthesiseSpeech(
        {{700, 1200, 0.15, 60}, {0, 0, 0.05, 0}, {300, 2300, 0.15, 90}, {500, 900, 0.1, 200}});
    DataFile out;
    LipSyncEnc(speech.data(), static_cast<int>(speech.size() * 2), &out);
    std::vector<std::vector<double>> const expected = DirectMfcc(speech);
    ASSERT_EQ(out.nSamples, static_cast<int>(expected.size()));
    double worst = 0.0;
    for (int t = 0; t < out.nSamples; ++t) {
        std::vector<float> const f = FrontEndFrame(out, t);
        for (int j = 0; j < 9; ++j)
            worst =
                std::max(worst, std::fabs(f[j] - expected[t][j]) / std::max(1.0, std::fabs(expected[t][j])));
    }
    EXPECT_LT(worst, 2e-4);
    // The loudest frame has energy 1, quieter ones less.
    float top = -1e9f;
    for (int t = 0; t < out.nSamples; ++t)
        top = std::max(top, FrontEndFrame(out, t)[8]);
    EXPECT_FLOAT_EQ(top, 1.0f);
}

TEST(LipsyncFrontEnd, the_real_fft_gives_the_bins_of_a_direct_dft)
{
    LipsyncMemoryManager scope;
    for (int n : {4, 16, 256, 1024}) {
        Vector s(n);
        std::vector<double> x(n);
        for (int i = 0; i < n; ++i) {
            x[i] = std::sin(0.37 * i * i) * 100.0 + (i % 7) - 3.0;
            s[i + 1] = static_cast<float>(x[i]);
        }
        Realft(s);
        EXPECT_EQ(s[2], 0.0f);
        // Element 1: the sums of the even and the odd samples together.
        double dc = 0.0;
        for (int i = 0; i < n; ++i)
            dc += x[i];
        EXPECT_NEAR(s[1], dc, 1e-3 * n);
        for (int k = 1; k < n / 2; ++k) {
            std::complex<double> sum = 0.0;
            for (int i = 0; i < n; ++i)
                sum += x[i] * std::polar(1.0, -2.0 * kFrontEndTestPi * k * i / n);
            EXPECT_NEAR(std::hypot(s[2 * k + 1], s[2 * k + 2]), std::abs(sum), 1e-3 * n) << n << " bin " << k;
        }
    }
}

TEST(LipsyncFrontEnd, the_window_and_pre_emphasis_follow_their_formulas)
{
    LipsyncMemoryManager scope;
    Vector s(5);
    for (int i = 1; i <= 5; ++i)
        s[i] = static_cast<float>(i);
    PreEmphasise(s, 0.5f);
    float const emphasised[] = {0.5f, 1.5f, 2.0f, 2.5f, 3.0f};
    for (int i = 1; i <= 5; ++i)
        EXPECT_FLOAT_EQ(s[i], emphasised[i - 1]);
    Vector w(5);
    for (int i = 1; i <= 5; ++i)
        w[i] = 1.0f;
    Ham(w);
    EXPECT_EQ(hamWinSize, 5);
    float const hamming[] = {0.08f, 0.54f, 1.0f, 0.54f, 0.08f};
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(w[i], hamming[i - 1], 1e-6);
    Vector longer(7);
    Ham(longer);
    EXPECT_EQ(hamWinSize, 7) << "another length rebuilds the table";
}

TEST(LipsyncFrontEnd, a_1_khz_tone_peaks_in_the_channels_nearest_1000_hz)
{
    LipsyncMemoryManager scope;
    std::vector<short> tone(400);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<short>(32767.0 * std::sin(2.0 * kFrontEndTestPi * 1000.0 * i / 8000.0));
    DataFile out;
    LipSyncEnc(tone.data(), 800, &out);
    ASSERT_EQ(out.nSamples, 3);
    // The tone's bin falls to the channels around the centre nearest its mel.
    DataFile in;
    in.nSamples = 400;
    in.sampPeriod = 1250;
    CvtInit(&in);
    Vector* cf = CreateCentreF();
    double const toneMel = 1127.0 * std::log(1.0 + 1000.0 / 700.0);
    int nearest = 1;
    for (int i = 1; i <= pOrder; ++i)
        if (std::fabs((*cf)[i] - toneMel) < std::fabs((*cf)[nearest] - toneMel))
            nearest = i;
    int* loBin = CreateLoBin(fftN, *cf);
    // Bin 32 is 1000 Hz; its channel pair surrounds the nearest centre.
    EXPECT_TRUE(loBin[32] == nearest || loBin[32] + 1 == nearest) << loBin[32] << " " << nearest;
    std::vector<float> const f = FrontEndFrame(out, 1);
    EXPECT_NE(f[0], 0.0f);
    delete cf;
    LipsyncMemoryManager::free(loBin);
}

} // namespace
} // namespace lipsync
