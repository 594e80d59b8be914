// Speech-like test signals at 8000 Hz: voiced stretches (a 120 Hz pulse
// train shaped by two formants) between pauses of faint noise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace lipsync {

// Builds a signal part by part: LS_SynthesiseSpeech turns each LS_TestVowel into seconds times
// 8000 samples, appended in the order given. Noise runs under voiced parts and pauses alike, and
// comes from a generator seeded by the caller, so equal parts and seed repeat the signal.
struct LS_TestVowel
{
    double f1;      // first formant, Hz
    double f2;      // second formant, Hz
    double seconds; // 0 amplitude: a pause
    double amplitude;
};

inline std::vector<short> LS_SynthesiseSpeech(std::vector<LS_TestVowel> const& parts, unsigned seed = 7)
{
    constexpr double kRate = 8000.0;
    constexpr double kPi = 3.14159265358979323846;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    std::vector<short> samples;
    double phase = 0.0;
    for (LS_TestVowel const& part : parts) {
        auto const count = static_cast<std::size_t>(part.seconds * kRate);
        for (std::size_t i = 0; i < count; ++i) {
            double value = 30.0 * noise(random);
            if (part.amplitude > 0) {
                double voiced = 0.0;
                double const f0 = 120.0 + 10.0 * std::sin(2 * kPi * 3.0 * i / kRate);
                // Harmonics stop short of 4000 Hz, half the sample rate, beyond which they would
                // fold back. At f0 = 120 the last is h = 31, 3720 Hz.
                for (int h = 1; h * f0 < 3800.0; ++h) {
                    double const f = h * f0;
                    auto peak = [&](double centre) {
                        double const d = (f - centre) / 90.0;
                        return 1.0 / (1.0 + d * d);
                    };
                    voiced += (peak(part.f1) + 0.6 * peak(part.f2)) * std::sin(h * phase);
                }
                value += part.amplitude * voiced;
            }
            // Summed step by step, through pauses too, so the wobbling pitch makes no jump in the
            // waveform.
            phase += 2 * kPi * (120.0 + 10.0 * std::sin(2 * kPi * 3.0 * i / kRate)) / kRate;
            samples.push_back(static_cast<short>(std::clamp(value, -32768.0, 32767.0)));
        }
    }
    return samples;
}

} // namespace lipsync
