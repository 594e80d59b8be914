#pragma once
// The decoders of a sound's bytes. MMX_QTSoundDataIterator reads any format
// the media libraries know (WAV, AIFF, AIFF-C, AU, MP3, M4A, the sound of a
// movie) from the bytes in memory and converts rate, sample size and
// channels to the output format asked for. MMX_ScratchSoundDataIterator reads
// a raw sample file (22050 Hz, 16 bits, stereo, host order, no header) as it
// is. Made by MMX_SoundDataIterator::CreateSoundIterator; one thread at a time.

#include "MMX_SoundData.h"
#include "MMX_SoundDataIterator.h"

#include <cstdio>
#include <memory>

class MMX_QTSoundDataIterator : public MMX_SoundDataIterator
{
public:
    // Packets decoded before a sought frame of a compressed source.
    static constexpr int kPrerollPackets = 7;

    // Throws QT_Exception: -43 without bytes, the media libraries' code for
    // bytes they cannot read, 'nilp' without a sound track, -8961 without a
    // decoder for it.
    explicit MMX_QTSoundDataIterator(UT_SharedPtr<MMX_SoundData> sound);
    ~MMX_QTSoundDataIterator() override;

    void Begin(unsigned long rate, int bits, int channels) override;
    // Ends the running conversion and starts again from the beginning; a new
    // format opens a new converter at the next fill.
    void Reset(unsigned long rate, int bits, int channels);
    void Seek(unsigned long frame) override;
    using MMX_SoundDataIteratorInterface::Seek;
    // Errors end the fill with false and no frames; nothing is thrown.
    bool FillNextBuffer(void* buffer, unsigned long& frames) override;
    unsigned long GetSampleCount() const override;

    // 7 for a compressed source, 0 for samples stored as they are.
    int GetCompressedPacketCount() const;
    // The source frame the next read of the media starts at.
    long long GetMediaCursor() const;

private:
    struct Decoder;
    std::unique_ptr<Decoder> m_decoder;
};

class MMX_ScratchSoundDataIterator : public MMX_SoundDataIterator
{
public:
    // Throws QT_Exception('nilp') when the scratch file cannot be opened.
    explicit MMX_ScratchSoundDataIterator(UT_SharedPtr<MMX_SoundData> sound);
    ~MMX_ScratchSoundDataIterator() override;

    // The output is always the file's format, whatever is asked.
    void Begin(unsigned long rate, int bits, int channels) override;
    void Seek(unsigned long frame) override;
    using MMX_SoundDataIteratorInterface::Seek;
    bool FillNextBuffer(void* buffer, unsigned long& frames) override;
    unsigned long GetSampleCount() const override { return m_sourceSampleCount; }

private:
    std::FILE* m_file = nullptr;
};

using MMX_SoundFormat = MMX_SoundData::SoundFormat;

// The format and 1500-a-second waveform of bytes decoded whole, in one call
// (checks of untrusted sound files).
class MMX_SoundDecoder
{
public:
    static constexpr int kWaveformPairsPerSecond = 1500;

    // False when the bytes hold no sound that can be decoded.
    static bool Decode(const unsigned char* bytes, std::size_t count, MMX_SoundData::SoundFormat& format,
                       MMX_SoundData::WaveForm& waveform);
};
