#pragma once
// The ADPCM codec of SWF sound: IMA ADPCM with 2- to 5-bit codes, a 2-bit
// code-size header, and packets of 4096 sample frames that each start with
// a raw 16-bit sample and a 6-bit step index per channel.

#include <cstdint>

class FL_Adpcm
{
public:
    static constexpr unsigned kPacketFrames = 4096;
    static const int stepsizeTable[89];
    static const int indexTable2[2];
    static const int indexTable3[4];
    static const int indexTable4[8];
    static const int indexTable5[16];
    static const int* const indexTables[4];

    // codeSize 2 to 5 for encoding; 0 makes the decoder read it from its data.
    FL_Adpcm(bool stereo, unsigned char codeSize);

    // Encodes frames sample frames (interleaved when stereo) as a whole stream
    // and answers the bytes written; out holds at least channels × frames + 6.
    unsigned Compress(short const* samples, unsigned char* out, unsigned frames);
    // Decodes frames sample frames into out; the channel state and the frame
    // counter carry over between calls, reading restarts at data. Past its
    // end the data reads as zero bits.
    void Decompress(unsigned char const* data, unsigned long size, short* out, unsigned frames);

    unsigned char GetCodeSize() const { return m_codeSize; }

private:
    void PutBits(std::uint32_t value, int count);
    void FlushBuffer();
    void OutputPadding();
    void FillBuffer();
    std::uint32_t GetBits(int count);
    std::int32_t GetSBits(int count);

    bool m_stereo;
    unsigned char m_codeSize;
    int m_predicted[2] = {0, 0};
    int m_index[2] = {0, 0};
    unsigned m_frameCounter = 0;
    unsigned char const* m_input = nullptr;
    unsigned long m_inputSize = 0;
    unsigned long m_inputPosition = 0;
    unsigned char* m_output = nullptr;
    unsigned long m_outputPosition = 0;
    std::uint32_t m_bitBuffer = 0;
    int m_bitCount = 0;
};
