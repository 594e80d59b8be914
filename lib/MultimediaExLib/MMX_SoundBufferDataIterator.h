#pragma once
// Plays one clip: the stretch of its sound between the in and out points,
// repeated, cut to the clip's scene frames and shaped by its volume and
// envelope. Built and begun on the GUI thread, then filled by one thread.

#include "MMX_SoundBufferDesc.h"
#include "MMX_SoundDataIterator.h"

#include <memory>

class MMX_SoundBuffer;

class MMX_SoundBufferDataIterator : public MMX_SoundDataIteratorInterface
{
public:
    // frameRate: the scene's frames per second; 0 or less leaves the length
    // to the in and out points and the loops. Throws std::runtime_error
    // ("nil pointer") when the sound cannot be decoded.
    MMX_SoundBufferDataIterator(const MMX_SoundBuffer* clip, int frameRate);
    MMX_SoundBufferDataIterator(UT_SharedPtr<MMX_SoundData> sound, const MMX_SoundBufferDesc& desc,
                                int frameRate);
    ~MMX_SoundBufferDataIterator() override;

    void Begin(unsigned long rate, int bits, int channels) override;
    void Seek(unsigned long frame) override;
    using MMX_SoundDataIteratorInterface::Seek;
    bool FillNextBuffer(void* buffer, unsigned long& frames) override;
    unsigned long GetSampleCount() const override;

    bool IsFinished() const { return m_finished; }

    // Shapes the frames of buffer, clip positions from to to (exclusive),
    // with the envelope and volume as linear ramps.
    void ApplyEnvelope(void* buffer, unsigned long from, unsigned long to) const;
    // Scales count samples, one every stride, by a level that grows by step
    // after each; results saturate.
    void ApplyRamp16(short* samples, unsigned long count, double step, double level, int stride) const;
    void ApplyRamp8(unsigned char* samples, unsigned long count, double step, double level, int stride) const;

private:
    unsigned long StartFrame() const;
    unsigned long StopFrame() const;

    MMX_SoundBufferDesc m_desc;
    unsigned long m_loopIndex = 0;
    bool m_finished = false;
    int m_frameRate = 0;
    std::unique_ptr<MMX_SoundDataIterator> m_source;
};
