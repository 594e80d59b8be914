/*
 * Gives player tests a source whose output reveals its position: a recorded left sample tells
 * which frame was played, up to the modulo. Begin stores the format and rewinds, Seek moves the
 * position, and each fill continues from there.
 */
#pragma once
// A sample source for player tests: count stereo 16-bit frames whose left
// sample is the frame's index (modulo 30000) and whose right one is 0.

#include "MMX_SoundDataIterator.h"

#include <algorithm>
#include <cstdint>

class MMX_CountingSource : public MMX_SoundDataIteratorInterface
{
public:
    explicit MMX_CountingSource(unsigned long count) : m_count(count) {}
    void Begin(unsigned long rate, int bits, int channels) override
    {
        m_outputRate = rate;
        m_outputBits = static_cast<unsigned long>(bits);
        m_outputChannels = static_cast<unsigned long>(channels);
        m_position = 0;
    }
    // Clamping keeps the position at or below the count, so the unsigned subtraction in
    // FillNextBuffer cannot wrap.
    void Seek(unsigned long frame) override { m_position = std::min(frame, m_count); }
    using MMX_SoundDataIteratorInterface::Seek;
    bool FillNextBuffer(void* buffer, unsigned long& frames) override
    {
        // The caller's request is cut to what is left; at the end it becomes 0 and the result is
        // false.
        frames = std::min(frames, m_count - m_position);
        auto* samples = static_cast<std::int16_t*>(buffer);
        for (unsigned long i = 0; i < frames; ++i) {
            samples[2 * i] = static_cast<std::int16_t>((m_position + i) % 30000);
            samples[2 * i + 1] = 0;
        }
        m_position += frames;
        return frames > 0;
    }
    unsigned long GetSampleCount() const override { return m_count; }

private:
    unsigned long m_count;
};
