#pragma once
// A sound character (DefineSound), or the description of a stream read from
// a SoundStreamHead. The export fills its format and data.

#include "flaBuffer.h"

class flaDump;

class flaSound
{
public:
    enum CompressFormat_e { eUncompressed = 0, eADPCM = 1, eMP3 = 2 };

    flaSound() = default;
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

    // DefineSound, written once (the written flag).
    void DumpSoundInFile(flaDump& writer);

private:
    unsigned int m_costCode = 0;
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
