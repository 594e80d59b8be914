#pragma once
// Clips for the sound editor's tests: sounds with a known format and a
// waveform in memory (nothing is decoded), placed on frames, and a recorder
// of the model's notifications.

#include "AS_DopeSheetSoundCell.h"
#include "MMX_SoundBuffer.h"
#include "MMX_SoundData.h"
#include "MMX_TestWave.h"
#include "SE_SoundLevelDlgData.h"
#include "UT_SharedPtr.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The bytes of a silent 8000 Hz 16-bit PCM WAV file of the duration, so that
// players and mixers can decode the sound.
inline std::string SE_TestWaveBytes(float seconds, short channels)
{
    return MMX_MakeWave(seconds, 8000, channels, 440.0, 0.0);
}

// A sound of the duration whose waveform (1500 entries a second) holds the
// given left and right bytes.
inline UT_SharedPtr<MMX_SoundData> SE_TestSound(float seconds, short channels = 1, char left = 64,
                                                char right = -64)
{
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    const std::string bytes = SE_TestWaveBytes(seconds, channels);
    sound->ImportFile_priv(bytes.data(), static_cast<unsigned long>(bytes.size()), UT_String("test.wav"));
    MMX_SoundData::SoundFormat format;
    format.sampleRate = 8000;
    format.sampleSize = 16;
    format.channels = channels;
    format.duration = seconds;
    format.sampleCount = static_cast<unsigned int>(std::lround(seconds * 8000));
    sound->SetSoundFormat(format);
    const auto entries = static_cast<std::size_t>(std::lround(seconds * 1500));
    sound->SetWFFData(new MMX_SoundData::WaveForm(entries, {left, right}));
    return sound;
}

struct SE_TestClips
{
    std::vector<AS_DopeSheetSoundCell> cells;
    bool streamed = false;

    SE_TestClips() = default;
    SE_TestClips(const SE_TestClips&) = delete;
    SE_TestClips& operator=(const SE_TestClips&) = delete;
    ~SE_TestClips()
    {
        for (AS_DopeSheetSoundCell& cell : cells)
            delete cell.GetSoundBuffer();
    }

    // A clip of a sound of the duration at frames start to stop, playing
    // the sound from in to out (out < 0: to its end).
    MMX_SoundBuffer* Add(long start, long stop, float duration = 10.0f, float in = 0.0f, float out = -1.0f,
                         short channels = 1)
    {
        MMX_SoundBufferDesc desc;
        desc.start = static_cast<std::uint32_t>(start);
        desc.stop = static_cast<std::uint32_t>(stop);
        desc.in = in;
        desc.out = out < 0.0f ? duration : out;
        MMX_SoundBuffer* clip = MMX_SoundBuffer::Create(SE_TestSound(duration, channels), desc);
        cells.emplace_back(clip);
        return clip;
    }
};

struct SE_TestSpy : SE_DataObserverInterface
{
    std::vector<std::uint32_t> bits;
    void OnUpdateSoundData(const SE_UpdateData& data) override { bits.push_back(data.bits); }
};
