/*
 * Builds a 16-bit PCM WAV image byte by byte in a string, and hands such bytes with a name to a
 * new sound object's import. The name goes along separately because the bytes do not carry one.
 */
#pragma once
// Small PCM WAV files made in memory for tests: a sine of the given length.

#include "MMX_SoundData.h"
#include "UT_SharedPtr.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

inline std::string MMX_MakeWave(double seconds, int sampleRate = 8000, int channels = 1,
                                double frequency = 440.0, double amplitude = 0.5)
{
    // Rounds to whole frames: 0.1 s at 8000 Hz is 800 frames, which in mono makes 1600 data bytes.
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * sampleRate));
    const std::uint32_t dataSize = frames * channels * 2;
    std::string bytes;
    // Writes little-endian, as RIFF wants: 8000 in 4 bytes becomes 40 1F 00 00.
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    bytes += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    put(36 + dataSize, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(sampleRate), 4);
    put(static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    bytes += "data";
    put(dataSize, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate);
        const auto sample = static_cast<std::int16_t>(std::lround(value * 32767.0));
        for (int c = 0; c < channels; ++c)
            put(static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

// A sound imported from the bytes under the name.
inline UT_SharedPtr<MMX_SoundData> MMX_SoundOf(const std::string& bytes, const char* name = "tone.wav")
{
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    sound->ImportFile_priv(bytes.data(), static_cast<unsigned long>(bytes.size()), UT_String(name));
    return sound;
}
