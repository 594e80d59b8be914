#pragma once
// Where a clip lies in its sound (in and out points, seconds) and on the
// frames of a scene (start, and stop: the frame after the last), how often it
// plays, its volume and its volume envelope.

#include "MMX_EnvelopeDesc.h"

#include <cstdint>

class CPersistentStore;

struct MMX_SoundBufferDesc
{
    float in = 0.0f;
    float out = 0.0f;
    std::uint32_t start = 0;
    std::uint32_t stop = 0;
    std::uint32_t loopCount = 1;
    float volume = 1.0f;
    MMX_EnvelopeDesc envelope{MMX_EnvelopeDesc::kClipMaxPoints};

    // The body of files above version 31.
    void Store(CPersistentStore& store) const;
    void Load(CPersistentStore& store);
    // The 112-byte record of files up to version 31. Its fades (in frames of
    // the sound, -1 for none) become the envelope once the sound's rate is
    // known (FixForOldFormat).
    void LoadOldFormat(CPersistentStore& store, long& fadeIn, long& fadeOut);
    void FixForOldFormat(long fadeIn, long fadeOut, unsigned long sampleRate);

    friend bool operator==(const MMX_SoundBufferDesc&, const MMX_SoundBufferDesc&) = default;
};

CPersistentStore& operator<<(CPersistentStore& store, const MMX_SoundBufferDesc& desc);
// The old record for files up to version 31, its fades dropped.
CPersistentStore& operator>>(CPersistentStore& store, MMX_SoundBufferDesc& desc);
