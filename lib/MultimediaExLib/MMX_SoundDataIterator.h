#pragma once
// The pull interface of sampled sound: every producer of PCM frames (the
// decoders, clips, mixers) delivers through it and every consumer pulls.
// Frames are interleaved, left first; 16-bit samples signed in host order,
// 8-bit unsigned with 128 as silence. Counts and positions are in frames of
// the output format asked for with Begin, never bytes.

#include "UT_SharedPtr.h"
#include "UT_String.h"

class MMX_SoundData;

class MMX_SoundDataIteratorInterface
{
public:
    MMX_SoundDataIteratorInterface() = default;
    virtual ~MMX_SoundDataIteratorInterface() = default;
    MMX_SoundDataIteratorInterface(const MMX_SoundDataIteratorInterface&) = delete;
    MMX_SoundDataIteratorInterface& operator=(const MMX_SoundDataIteratorInterface&) = delete;

    // Sets the output format and starts from the beginning.
    virtual void Begin(unsigned long rate, int bits, int channels) = 0;
    virtual void Seek(unsigned long frame) = 0;
    // frames: the room of buffer on entry, the frames written on return;
    // false when the source has nothing more.
    virtual bool FillNextBuffer(void* buffer, unsigned long& frames) = 0;
    // The length in output frames.
    virtual unsigned long GetSampleCount() const = 0;

    // Seconds of the whole output.
    float GetPlayTime() const;
    // Negative seconds give frame 0, too many the last representable frame.
    void Seek(float seconds);

    unsigned long GetOutputRate() const { return m_outputRate; }
    unsigned long GetOutputChannels() const { return m_outputChannels; }
    unsigned long GetOutputBits() const { return m_outputBits; }
    unsigned long GetPosition() const { return m_position; }

protected:
    unsigned long m_outputRate = 0;
    unsigned long m_outputChannels = 0;
    unsigned long m_outputBits = 0;
    unsigned long m_position = 0;
};

// The base of the decoders of a sound's bytes.
class MMX_SoundDataIterator : public MMX_SoundDataIteratorInterface
{
public:
    // A decoder for the sound (owned by the caller), or null when its
    // extension is not a supported one; throws QT_Exception when the media
    // libraries cannot start or the bytes cannot be decoded.
    static MMX_SoundDataIterator* CreateSoundIterator(UT_SharedPtr<MMX_SoundData> sound);

    const UT_String& GetName() const { return m_name; }
    unsigned long GetSourceRate() const { return m_sourceRate; }
    unsigned long GetSourceBits() const { return m_sourceBits; }
    unsigned long GetSourceChannels() const { return m_sourceChannels; }
    // In source frames.
    unsigned long GetSourceSampleCount() const { return m_sourceSampleCount; }

protected:
    UT_String m_name;
    unsigned long m_sourceRate = 0;
    unsigned long m_sourceBits = 0;
    unsigned long m_sourceChannels = 0;
    unsigned long m_sourceSampleCount = 0;
};
