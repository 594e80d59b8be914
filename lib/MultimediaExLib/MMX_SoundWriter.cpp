/*
 * Samples pile up behind a gap left for the header, and the header is written into that gap only
 * when the file is asked for, since its size fields depend on how much has arrived. AddSamples
 * turns 16-bit samples into the byte order of the file as it appends, so GetData has no samples to
 * touch. More samples may follow a GetData call; the next call writes a fresh header.
 */
#include "MMX_SoundWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

void PutBig(unsigned char* p, std::uint32_t value, int size)
{
    // The highest byte goes first: 0x1234 with size 2 is shifted by 8, then by 0, giving 12 34.
    for (int i = 0; i < size; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * (size - 1 - i)));
}
void PutLittle(unsigned char* p, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The rate as the big-endian 80-bit IEEE 754 extended number of AIFF: sign
// and 15-bit exponent (bias 16383), then a 64-bit mantissa with its integer
// bit explicit.
void PutExtended(unsigned char* p, unsigned long rate)
{
    std::memset(p, 0, 10);
    if (rate == 0)
        return;
    const std::uint64_t value = rate;
    // Moving the top set bit to bit 63 normalises the mantissa. For 44100 the shift is 48, so the
    // exponent is 16383 + 15 = 16398 (0x400E) and the mantissa starts with AC 44.
    const int shift = std::countl_zero(value);
    const std::uint64_t mantissa = value << shift;
    const int exponent = 16383 + 63 - shift;
    PutBig(p, static_cast<std::uint32_t>(exponent), 2);
    PutBig(p + 2, static_cast<std::uint32_t>(mantissa >> 32), 4);
    PutBig(p + 6, static_cast<std::uint32_t>(mantissa), 4);
}

} // namespace

MMX_SoundWriter::MMX_SoundWriter(bool aiff, unsigned long rate, int bits, int channels)
    : m_rate(rate), m_bits(bits), m_channels(channels), m_aiff(aiff)
{
}

void MMX_SoundWriter::AddSamples(const unsigned char* frames, unsigned long count)
{
    const std::uint64_t bytes64 = static_cast<std::uint64_t>(count) * m_channels * (m_bits / 8);
    // The 80 bytes held back keep the size fields and the 32-bit sums below from wrapping once the
    // header is added. A block that would pass the limit is dropped whole.
    if (!frames || bytes64 == 0 || m_dataSize + bytes64 > 0xFFFFFFFFu - 80)
        return;
    const auto bytes = static_cast<std::uint32_t>(bytes64);
    // Capacity counts sample bytes without the header. Doubling keeps repeated small appends
    // cheap: 1000 bytes, then 500 more, give a capacity of 2000.
    if (m_dataSize + bytes > m_capacity) {
        m_capacity = static_cast<std::uint32_t>(std::max<std::uint64_t>(
            m_dataSize + bytes, std::min<std::uint64_t>(2ull * m_capacity, 0xFFFFFFFFu - 80)));
        m_block.resize(m_capacity + GetHeaderSize());
    }
    unsigned char* out = m_block.data() + GetHeaderSize() + m_dataSize;
    if (m_aiff && m_bits == 16 && std::endian::native == std::endian::little) {
        for (std::uint32_t i = 0; i + 1 < bytes; i += 2) {
            out[i] = frames[i + 1];
            out[i + 1] = frames[i];
        }
    } else if (!m_aiff && m_bits == 16 && std::endian::native == std::endian::big) {
        for (std::uint32_t i = 0; i + 1 < bytes; i += 2) {
            out[i] = frames[i + 1];
            out[i + 1] = frames[i];
        }
    } else {
        std::memcpy(out, frames, bytes);
    }
    m_dataSize += bytes;
}

// The pointer leads into m_block, so an AddSamples call that grows the block can invalidate it.
const unsigned char* MMX_SoundWriter::GetData(unsigned long& size) const
{
    if (m_dataSize == 0) {
        size = 0;
        return nullptr;
    }
    SoundFileHeader header;
    BuildHeader(&header, m_dataSize);
    std::memcpy(m_block.data(), header.bytes, GetHeaderSize());
    size = GetHeaderSize() + m_dataSize;
    return m_block.data();
}

void MMX_SoundWriter::BuildHeader(SoundFileHeader* header, unsigned long dataSize) const
{
    unsigned char* h = header->bytes;
    std::memset(h, 0, sizeof header->bytes);
    const auto size = static_cast<std::uint32_t>(dataSize);
    const int frameBytes = m_bits / 8 * m_channels;
    if (m_aiff) {
        std::memcpy(h, "FORM", 4);
        PutBig(h + 4, size + 64, 4);
        std::memcpy(h + 8, "AIFCFVER", 8);
        PutBig(h + 16, 4, 4);
        PutBig(h + 20, 0xA2805140u, 4);
        std::memcpy(h + 24, "COMM", 4);
        // The 24 bytes are channel count 2, frame count 4, sample bits 2, rate 10, compression
        // type 4 and name 2.
        PutBig(h + 28, 24, 4);
        PutBig(h + 32, static_cast<std::uint32_t>(m_channels), 2);
        PutBig(h + 34, frameBytes > 0 ? size / static_cast<std::uint32_t>(frameBytes) : 0, 4);
        PutBig(h + 38, static_cast<std::uint32_t>(m_bits), 2);
        PutExtended(h + 40, m_rate);
        std::memcpy(h + 50, m_bits == 8 ? "raw " : "twos", 4);
        h[54] = 1;
        h[55] = 32;
        std::memcpy(h + 56, "SSND", 4);
        // The extra 8 are the offset and block size fields, left zero by the memset.
        PutBig(h + 60, size + 8, 4);
        return;
    }
    std::memcpy(h, "RIFF", 4);
    PutLittle(h + 4, size + 36, 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutLittle(h + 16, 16, 4);
    PutLittle(h + 20, 1, 2);
    PutLittle(h + 22, static_cast<std::uint32_t>(m_channels), 2);
    PutLittle(h + 24, static_cast<std::uint32_t>(m_rate), 4);
    PutLittle(h + 28, static_cast<std::uint32_t>(m_rate * m_channels * m_bits / 8), 4);
    PutLittle(h + 32, static_cast<std::uint32_t>(frameBytes), 2);
    PutLittle(h + 34, static_cast<std::uint32_t>(m_bits), 2);
    std::memcpy(h + 36, "data", 4);
    PutLittle(h + 40, size, 4);
}
