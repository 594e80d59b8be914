#pragma once
// Builds a whole WAV or AIFF-C file in memory from PCM frames in the host's
// layout (16-bit signed in host order, 8-bit unsigned).

#include <cstdint>
#include <vector>

class MMX_SoundWriter
{
public:
    struct SoundFileHeader
    {
        unsigned char bytes[72];
    };

    MMX_SoundWriter(bool aiff, unsigned long rate, int bits, int channels);
    ~MMX_SoundWriter() = default;
    MMX_SoundWriter(const MMX_SoundWriter&) = delete;
    MMX_SoundWriter& operator=(const MMX_SoundWriter&) = delete;

    void AddSamples(const unsigned char* frames, unsigned long count);
    // The file image, owned by the writer; null and 0 without samples.
    const unsigned char* GetData(unsigned long& size) const;
    // The header for that many bytes of samples: 72 bytes of AIFF-C, 44 of WAV.
    void BuildHeader(SoundFileHeader* header, unsigned long dataSize) const;
    unsigned long GetHeaderSize() const { return m_aiff ? 72 : 44; }

private:
    unsigned long m_rate;
    int m_bits;
    int m_channels;
    mutable std::vector<unsigned char> m_block;
    std::uint32_t m_dataSize = 0;
    std::uint32_t m_capacity = 0;
    bool m_aiff;
};
