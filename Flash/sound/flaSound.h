#pragma once
// A sound character (DefineSound), or the description of a stream read from
// a SoundStreamHead. The export fills its format and data.

#include "MMX_SoundData.h"
#include "UT_SharedPtr.h"
#include "flaBuffer.h"

#include <iosfwd>

class flaDump;
class flaRead;

class flaSound
{
public:
    enum CompressFormat_e { eUncompressed = 0, eADPCM = 1, eMP3 = 2 };

    flaSound() = default;
    // For export: keeps a reference to the project sound.
    explicit flaSound(UT_SharedPtr<MMX_SoundData> soundData);
    ~flaSound();
    flaSound(flaSound const&) = delete;
    flaSound& operator=(flaSound const&) = delete;

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    CompressFormat_e GetCompressFormat() const { return m_format; }
    void SetCompressFormat(CompressFormat_e format) { m_format = format; }
    unsigned short GetChannels() const { return m_channels; }
    void SetChannels(unsigned short channels) { m_channels = channels; }
    unsigned int GetSampleRate() const { return m_sampleRate; }
    void SetSampleRate(unsigned int rate) { m_sampleRate = rate; }
    unsigned short GetSampleSize() const { return m_sampleSize; }
    void SetSampleSize(unsigned short size) { m_sampleSize = size; }
    unsigned int GetSampleCount() const { return m_sampleCount; }
    void SetSampleCount(unsigned int count) { m_sampleCount = count; }
    bool IsSupported() const { return m_supported; }
    unsigned int GetSize() const { return m_data.GetSize(); }
    unsigned char const* GetSamplePtr() const { return m_data.GetData(); }
    flaBuffer& GetData() { return m_data; }
    void SetCostCode(unsigned int costCode) { m_costCode = costCode; }
    bool IsWritten() const { return m_written; }
    bool IsStream() const { return m_stream; }
    unsigned char GetPlayback() const { return m_playback; }

    // The SWF rate code of the band a rate falls in: 5.5, 11, 22 or 44 kHz.
    static unsigned int RateCode(unsigned int rate);
    // The rate in Hz of a rate code.
    static unsigned int CodeRate(unsigned int code);

    // Export: true when the sound data is an MP3 stream, then taken over
    // whole (format MP3; not supported when its rate is no SWF rate).
    bool RipInfo();

    // Reading: a DefineSound body, a SoundStreamHead (either form) and one
    // SoundStreamBlock of this stream, returned new.
    void ReadSoundFromFile(flaRead& reader);
    void ReadSoundStreamFromFile(bool secondForm, flaRead& reader);
    flaBuffer* ReadSoundStreamBlockFromFile(flaRead& reader) const;

    static bool IsWAV(std::istream& stream);
    static bool IsAIFF(std::istream& stream);
    static bool IsMP3(std::istream& stream);
    static bool IsValidMP3FrameHeader(unsigned long header);
    bool MP3RipInfo(std::istream& stream);
    void SetMP3SampleCount(std::istream& stream, unsigned long header);
    void SetMP3SampleRate(unsigned long header);
    bool WAVRipInfo(std::istream& stream) { return false; }
    bool AIFFRipInfo(std::istream& stream) { return false; }
    // Four bytes in the given byte order.
    static unsigned long ULong(char const* bytes, bool littleEndian);

    // DefineSound, written once (the written flag).
    void DumpSoundInFile(flaDump& writer);

private:
    void ReadSoundNotCompress(flaRead& reader);
    void ReadSoundADPCM(flaRead& reader);
    void ReadSoundMP3(flaRead& reader);
    void DumpSoundNotCompress(flaDump& writer) const;
    void DumpSoundADPCM(flaDump& writer) const;
    void DumpSoundMP3(flaDump& writer) const;

    unsigned int m_costCode = 0;
    UT_SharedPtr<MMX_SoundData> m_soundData;
    bool m_supported = false;
    bool m_written = false;
    CompressFormat_e m_format = eUncompressed;
    unsigned short m_channels = 0;
    unsigned int m_sampleRate = 5500;
    unsigned short m_sampleSize = 0;
    unsigned int m_sampleCount = 0;
    flaBuffer m_data;
    int m_id = -1;
    bool m_stream = false;
    unsigned char m_playback = 0;
};
