/*
 * Turns 16-bit samples into short codes for the difference from a predicted value, and back.
 * Compress and Decompress update predictor and step index by the same arithmetic, so the encoder
 * always works from the value the decoder will have, and rounding errors do not pile up. Both use
 * the same bit buffer, highest bit first, with m_bitCount pending bits, and reset it when they
 * start. Any change to the step or clamp rules has to be made on both sides.
 */
#include "FL_Adpcm.h"

#include <algorithm>
#include <cstdlib>

const int FL_Adpcm::stepsizeTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the code without its sign bit, so n-bit codes need 2^(n-1) entries. Small codes lower
// the step index and large ones raise it, which lets the step follow the signal.
const int FL_Adpcm::indexTable2[2] = {-1, 2};
const int FL_Adpcm::indexTable3[4] = {-1, -1, 2, 4};
const int FL_Adpcm::indexTable4[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
const int FL_Adpcm::indexTable5[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
const int* const FL_Adpcm::indexTables[4] = {indexTable2, indexTable3, indexTable4, indexTable5};

FL_Adpcm::FL_Adpcm(bool stereo, unsigned char codeSize) : m_stereo(stereo), m_codeSize(codeSize) {}

void FL_Adpcm::PutBits(std::uint32_t value, int count)
{
    // At most 7 bits are pending between calls, so even a 16-bit value makes 23 and fits the
    // 32-bit buffer.
    m_bitBuffer = (m_bitBuffer << count) | (value & ((1u << count) - 1));
    m_bitCount += count;
    FlushBuffer();
}

void FL_Adpcm::FlushBuffer()
{
    while (m_bitCount >= 8) {
        m_bitCount -= 8;
        m_output[m_outputPosition++] = static_cast<unsigned char>(m_bitBuffer >> m_bitCount);
    }
    m_bitBuffer &= (1u << m_bitCount) - 1;
}

void FL_Adpcm::OutputPadding()
{
    if (m_bitCount > 0)
        PutBits(0, 8 - m_bitCount);
}

// The code size must be 2 to 5 here, since n - 2 picks the table and is written as the header.
// Stereo at 5 bits with 1837 frames takes 2 + 2 × 22 + 1836 × 2 × 5 = 18406 bits, padded to 2301
// bytes.
unsigned FL_Adpcm::Compress(short const* samples, unsigned char* out, unsigned frames)
{
    const int n = m_codeSize;
    const unsigned channels = m_stereo ? 2 : 1;
    const int signBit = 1 << (n - 1);
    int const* adjust = indexTables[n - 2];
    m_output = out;
    m_outputPosition = 0;
    m_bitBuffer = 0;
    m_bitCount = 0;
    PutBits(static_cast<std::uint32_t>(n - 2), 2);
    for (unsigned i = 0; i < frames; ++i) {
        for (unsigned c = 0; c < channels; ++c) {
            const int x = samples[i * channels + c];
            if (i % kPacketFrames == 0) {
                PutBits(static_cast<std::uint16_t>(x), 16);
                m_predicted[c] = x;
                // The last frame has no neighbour: it counts as unchanged.
                const int next = i + 1 < frames ? samples[(i + 1) * channels + c] : x;
                const int gap = std::abs(next - x);
                int index = 0;
                // Starts at the first step not below the gap to the next sample: a gap of 100
                // gives index 28, step 107. The limit of 63 is what the 6-bit field can hold.
                while (index < 63 && stepsizeTable[index] < gap)
                    ++index;
                m_index[c] = index;
                PutBits(static_cast<std::uint32_t>(index), 6);
                continue;
            }
            int diff = x - m_predicted[c];
            int sign = 0;
            if (diff < 0) {
                sign = signBit;
                diff = -diff;
            }
            int step = stepsizeTable[m_index[c]];
            int mask = 1 << (n - 2);
            int code = 0;
            int vpdiff = 0;
            // Takes off the step, then its halves, setting a bit for each that fits. At 5 bits
            // with step 16 and difference 27, 16, 8 and 2 fit, so the code is 13; the remaining
            // step of 1 is added below and vpdiff becomes 27.
            while (mask != 0) {
                if (diff >= step) {
                    diff -= step;
                    vpdiff += step;
                    code |= mask;
                }
                step >>= 1;
                mask >>= 1;
            }
            vpdiff += step;
            // Moves by the quantised difference, not to x itself, because the decoder knows only
            // the code.
            m_predicted[c] =
                std::clamp(sign ? m_predicted[c] - vpdiff : m_predicted[c] + vpdiff, -32768, 32767);
            m_index[c] = std::clamp(m_index[c] + adjust[code], 0, 88);
            PutBits(static_cast<std::uint32_t>(code | sign), n);
        }
    }
    OutputPadding();
    return static_cast<unsigned>(m_outputPosition);
}

void FL_Adpcm::FillBuffer()
{
    // Stopping at 25 bits or more means a byte is added to 24 at most, so the buffer never passes
    // 32 bits, and one fill covers the largest read of 16.
    while (m_bitCount < 25) {
        const unsigned char byte = m_inputPosition < m_inputSize ? m_input[m_inputPosition] : 0;
        ++m_inputPosition;
        m_bitBuffer = (m_bitBuffer << 8) | byte;
        m_bitCount += 8;
    }
}

std::uint32_t FL_Adpcm::GetBits(int count)
{
    if (m_bitCount < count)
        FillBuffer();
    m_bitCount -= count;
    const std::uint32_t value = (m_bitBuffer >> m_bitCount) & ((1u << count) - 1);
    return value;
}

std::int32_t FL_Adpcm::GetSBits(int count)
{
    const std::uint32_t value = GetBits(count);
    const std::uint32_t sign = 1u << (count - 1);
    // Extends the sign: for 16 bits, 0xFFFF ^ 0x8000 is 32767, and minus 32768 that gives -1.
    return static_cast<std::int32_t>(value ^ sign) - static_cast<std::int32_t>(sign);
}

void FL_Adpcm::Decompress(unsigned char const* data, unsigned long size, short* out, unsigned frames)
{
    m_input = data;
    m_inputSize = data ? size : 0;
    m_inputPosition = 0;
    m_bitBuffer = 0;
    m_bitCount = 0;
    // The size read here is kept, so later calls read no header. With a size given at construction
    // none is read at all, and the data must start at the codes.
    if (m_codeSize == 0)
        m_codeSize = static_cast<unsigned char>(GetBits(2) + 2);
    const int n = m_codeSize;
    const unsigned channels = m_stereo ? 2 : 1;
    const std::uint32_t signBit = 1u << (n - 1);
    int const* adjust = indexTables[n - 2];
    for (unsigned i = 0; i < frames; ++i) {
        ++m_frameCounter;
        // The counter is raised first, so packets begin at counts 1, 4097 and so on, even across
        // calls.
        const bool packetStart = m_frameCounter % kPacketFrames == 1;
        for (unsigned c = 0; c < channels; ++c) {
            if (packetStart) {
                m_predicted[c] = GetSBits(16);
                m_index[c] = static_cast<int>(GetBits(6));
                out[i * channels + c] = static_cast<short>(m_predicted[c]);
                continue;
            }
            const std::uint32_t code = GetBits(n);
            int step = stepsizeTable[m_index[c]];
            std::uint32_t mask = 1u << (n - 2);
            int sum = 0;
            // Rebuilds the encoder's vpdiff: code 13 at step 16 gives 16 + 8 + 2, plus the
            // leftover 1, again 27.
            while (mask != 0) {
                if (code & mask)
                    sum += step;
                step >>= 1;
                mask >>= 1;
            }
            const int vpdiff = sum + step;
            m_predicted[c] = std::clamp((code & signBit) ? m_predicted[c] - vpdiff : m_predicted[c] + vpdiff,
                                        -32768, 32767);
            m_index[c] = std::clamp(m_index[c] + adjust[code & (signBit - 1)], 0, 88);
            out[i * channels + c] = static_cast<short>(m_predicted[c]);
        }
    }
}
