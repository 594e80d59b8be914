#pragma once
// An owned block of bytes, the data of a sound or of one stream block, with
// the sample fields that MP3 blocks carry.

#include <memory>

class flaRead;

class flaBuffer
{
public:
    flaBuffer() = default;
    flaBuffer(flaBuffer const&) = delete;
    flaBuffer& operator=(flaBuffer const&) = delete;

    // Takes ownership of data (allocated with new[]), freeing the previous.
    void SetData(unsigned char* data, unsigned int size);
    // The rest of the reader's current tag, whatever size is asked.
    void Read(flaRead& reader, unsigned int size);

    unsigned char const* GetData() const { return m_data.get(); }
    unsigned char* GetData() { return m_data.get(); }
    unsigned int GetSize() const { return m_size; }
    unsigned int GetSampleCount() const { return m_sampleCount; }
    void SetSampleCount(unsigned int count) { m_sampleCount = count; }
    unsigned int GetSeekSamples() const { return m_seekSamples; }
    void SetSeekSamples(unsigned int count) { m_seekSamples = count; }

private:
    std::unique_ptr<unsigned char[]> m_data;
    unsigned int m_size = 0;
    unsigned int m_sampleCount = 0;
    unsigned int m_seekSamples = 0;
};
