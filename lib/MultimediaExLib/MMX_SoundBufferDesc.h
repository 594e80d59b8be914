#pragma once
// Where a clip lies in its sound (in and out points, seconds) and on the
// frames of a scene (start, and stop: the frame after the last), how often it
// plays, and its volume envelope.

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
    float speed = 1.0f;
    MMX_EnvelopeDesc envelope;

    void Store(CPersistentStore& store) const;
    // The body of files above version 31.
    void Load(CPersistentStore& store);
    // The body of files up to version 31, whose fades (in samples) became the
    // envelope once the sound's rate is known (FixForOldFormat).
    void LoadOldFormat(CPersistentStore& store, std::uint32_t& fadeIn, std::uint32_t& fadeOut);
    void FixForOldFormat(std::uint32_t fadeIn, std::uint32_t fadeOut, int sampleRate);

    friend bool operator==(const MMX_SoundBufferDesc&, const MMX_SoundBufferDesc&) = default;
};
