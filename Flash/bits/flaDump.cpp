/*
 * Collects bit and byte fields in a growing buffer and writes that buffer to disk as a movie file,
 * compressed or plain. The field writers go through WriteBits, which hands the bits to AppendBits;
 * whole bytes are stored at m_position, over an existing byte or at the end, and this is what lets
 * FixData rewrite a length once it is known. Up to seven bits wait in the current byte, so
 * PadLastByte has to run before the buffer is read or saved. SetFailed marks the writer for good,
 * and WriteFileOnDisk then refuses.
 */
#include "flaDump.h"

#include "DB_Exception.h"
#include "DB_ReplaceFile.h"
#include "PL_FileSpec.h"
#include "UT_String.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

flaDump::SizeCallback::~SizeCallback() = default;

// The observer may be null; it is not owned and must outlive the writer's last write.
flaDump::flaDump(int scale, SizeCallback* observer) : m_scale(scale), m_observer(observer) {}

void flaDump::Report(unsigned int bitCount)
{
    if (m_observer)
        m_observer->ReportBits(m_costCode, bitCount);
}

void flaDump::WriteBits(char const* data, int bitCount, int width, bool bitMode)
{
    if (m_observer)
        m_observer->ReportBits(m_costCode, static_cast<unsigned int>(bitCount));
    // Done before the empty-count return, so a byte-mode write of zero bits still moves to a byte
    // boundary.
    if (!bitMode)
        WriteZeroToAlignBlock();
    if (bitCount <= 0)
        return;
    auto const* bytes = reinterpret_cast<unsigned char const*>(data);
    // Built from single bytes, so the result does not depend on the byte order of the machine.
    std::uint32_t value = 0;
    switch (width) {
    case 8:
        value = bytes[0];
        break;
    case 16:
        value = bytes[0] | std::uint32_t(bytes[1]) << 8;
        break;
    case 32:
        value = bytes[0] | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                std::uint32_t(bytes[3]) << 24;
        break;
    default:
        return;
    }
    if (bitCount > width)
        bitCount = width;
    if (bitMode) {
        // AppendBits ORs the value behind the pending bits, so higher bits must be cleared first:
        // -3 in 14 bits goes in as 0x3FFD. A count of 32 is set apart because shifting a 32-bit 1
        // by 32 is undefined.
        AppendBits(bitCount == 32 ? value : value & ((1u << bitCount) - 1), bitCount);
        return;
    }
    // Byte mode: the shifted value's bytes in memory order, each from bit 7 down.
    const std::uint32_t widthMask = width == 32 ? 0xFFFFFFFFu : ((1u << width) - 1);
    // Moves the field to the top of its width. A full 16-bit 0x1234 is not shifted and goes out as
    // 34 12; 0xABC in 12 bits of 16 becomes 0xABC0 and goes out as the byte C0, then the four bits
    // of A.
    const std::uint32_t shifted =
        static_cast<std::uint32_t>((std::uint64_t(value) << (width - bitCount)) & widthMask);
    int left = bitCount;
    for (int i = 0; i < width / 8 && left > 0; ++i) {
        const int take = left < 8 ? left : 8;
        AppendBits((shifted >> (8 * i)) >> (8 - take) & ((1u << take) - 1), take);
        left -= take;
    }
}

void flaDump::DataU8(unsigned char value)
{
    WriteBits(reinterpret_cast<char const*>(&value), 8, 8, false);
}

void flaDump::DataU16(unsigned short value)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(value),
                                    static_cast<unsigned char>(value >> 8)};
    WriteBits(reinterpret_cast<char const*>(bytes), 16, 16, false);
}

// The low 32 bits are written, also where unsigned long is wider.
void flaDump::DataU32(unsigned long value)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 24)};
    WriteBits(reinterpret_cast<char const*>(bytes), 32, 32, false);
}

// Writes the eight bytes in memory order, each aligned by DataU8; the count and the mode have no
// effect.
void flaDump::DataU64(char const* value, int, bool)
{
    for (int i = 0; i < 8; ++i)
        DataU8(static_cast<unsigned char>(value[i]));
}

void flaDump::Bit(bool value)
{
    const unsigned char bit = value ? 1 : 0;
    WriteBits(reinterpret_cast<char const*>(&bit), 1, 8, true);
}

// Bits of value above count are dropped, a count of 0 writes nothing, and a count above 32 is cut
// to 32.
void flaDump::UBits(unsigned long value, int count)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 24)};
    WriteBits(reinterpret_cast<char const*>(bytes), count, 32, true);
}

// The conversion to unsigned keeps the two's complement pattern, so -3 in 4 bits is written as
// 1101.
void flaDump::SBits(long value, int count)
{
    UBits(static_cast<unsigned long>(value), count);
}

void flaDump::WriteZeroToAlignBlock()
{
    if (m_bitCount == 0)
        return;
    // With 3 bits pending, 5 bits of padding are reported. The current byte already has zeros
    // below its pending bits, so storing it is the whole padding.
    Report(static_cast<unsigned int>(8 - m_bitCount));
    StoreCurrentByte();
}

void flaDump::PadLastByte()
{
    WriteZeroToAlignBlock();
}

void flaDump::ChunkDump(void const* data, unsigned int size)
{
    // Null returns before the alignment, while a block of size 0 with a pointer still aligns.
    if (!data)
        return;
    WriteZeroToAlignBlock();
    const std::size_t end = static_cast<std::size_t>(m_position) + size;
    // Grows the buffer only when the block passes its end; inside, the bytes are overwritten.
    if (end > m_bytes.size())
        m_bytes.resize(end, 0);
    if (size > 0)
        std::memcpy(m_bytes.data() + m_position, data, size);
    m_position = static_cast<int>(end);
    Report(size * 8);
}

void flaDump::StringPrint(std::string const& text)
{
    for (char c : text)
        DataU8(static_cast<unsigned char>(c));
    DataU8(0);
}

// Overwrites bytes already written, then goes back to the old position. Call it with no bits
// pending: WriteBits aligns first and would store the pending byte at position.
void flaDump::FixData(int position, char const* value, int width, int bitCount, bool bitMode)
{
    if (bitMode) {
        std::printf("Error: Can't fix a not align byte\n");
        return;
    }
    // The whole width must lie in the buffer, so a fix-up cannot lengthen it: a U32 at position 6
    // needs at least 10 bytes.
    if (position < 0 ||
        static_cast<std::size_t>(position) + static_cast<std::size_t>(width / 8) > m_bytes.size()) {
        SetFailed("a fix-up outside the written bytes");
        return;
    }
    SizeCallback* observer = m_observer;
    const int saved = m_position;
    // The observer is taken off because these bits were charged when first written.
    m_observer = nullptr;
    m_position = position;
    WriteBits(value, bitCount, width, false);
    m_position = saved;
    m_observer = observer;
}

void flaDump::FixU32(int position, unsigned long value)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 24)};
    FixData(position, reinterpret_cast<char const*>(bytes), 32, 32, false);
}

void flaDump::FixU16(int position, unsigned long value)
{
    // Without this test 65536 would be stored as 0; the writer is marked as failed instead.
    if (value > 0xFFFF) {
        SetFailed("a length past 65535 bytes");
        return;
    }
    const unsigned char bytes[2] = {static_cast<unsigned char>(value),
                                    static_cast<unsigned char>(value >> 8)};
    FixData(position, reinterpret_cast<char const*>(bytes), 16, 16, false);
}

// Counts the bits of the magnitude: 5 gives 3, 0 gives 1 and a negative value gives 0. A signed
// field needs one bit more for the sign.
int flaDump::GetBitNumber(int value)
{
    if (value == 0)
        return 1;
    int bits = 0;
    while (value > 0) {
        value >>= 1;
        ++bits;
    }
    return bits;
}

void flaDump::SetFailed(char const* reason)
{
    // Prints the first reason alone; later failures leave the mark as it is.
    if (!m_failed)
        std::printf("Error: cannot write the movie: %s\n", reason);
    m_failed = true;
}

std::vector<unsigned char> flaDump::CompressBody(unsigned char const* body, std::size_t size)
{
    uLongf room = compressBound(static_cast<uLong>(size));
    std::vector<unsigned char> out(room);
    // compress sets room to the packed size. A result as large as the input is refused, and the
    // empty vector tells the caller to write the plain form.
    if (compress(out.data(), &room, body, static_cast<uLong>(size)) != Z_OK || room >= size)
        return {};
    out.resize(room);
    return out;
}

namespace {

bool WriteAll(std::FILE* file, void const* data, std::size_t size)
{
    return size == 0 || std::fwrite(data, 1, size, file) == size;
}

} // namespace

bool flaDump::WriteFileOnDisk(PL_FileSpec const& path, bool& compress)
{
    // Resets the write position but leaves m_bytes, so the same movie can be saved again; pending
    // bits are lost, and later fields would overwrite from the start.
    m_currentByte = 0;
    m_bitCount = 0;
    m_position = 0;
    if (m_failed) {
        compress = false;
        return false;
    }
    std::string narrow;
    UT_W2S(path.GetFilePath(), narrow);
    try {
        DB_ReplaceFile replacement(path);
        std::FILE* file = replacement.GetTemporary().get_fs("wb");
        if (!file) {
            std::printf("Cannot open file for write: %s\n", narrow.c_str());
            compress = false;
            return false;
        }
        bool written = false;
        std::vector<unsigned char> packed;
        if (compress && m_bytes.size() > 8)
            packed = CompressBody(m_bytes.data() + 8, m_bytes.size() - 8);
        if (!packed.empty()) {
            unsigned char header[8];
            // Works on a copy, so the buffer keeps its plain signature. The length in bytes 4 to 7
            // stays that of the uncompressed file, and a version below 6 is raised to 6.
            std::memcpy(header, m_bytes.data(), 8);
            header[0] = 'C';
            header[1] = 'W';
            header[2] = 'S';
            if (header[3] < 6)
                header[3] = 6;
            written = WriteAll(file, header, 8) && WriteAll(file, packed.data(), packed.size());
        } else {
            compress = false;
            written = WriteAll(file, m_bytes.data(), m_bytes.size());
        }
        // Closed even after a failed write, and before Commit: buffered data may reach the disk
        // here, so an error in closing counts as a failed write.
        const bool closed = std::fclose(file) == 0;
        if (!written || !closed) {
            std::printf("Cannot write file: %s\n", narrow.c_str());
            return false;
        }
        // A failed Commit is caught here and not below, so compress keeps its value and the
        // message speaks of writing, not opening.
        try {
            replacement.Commit();
        } catch (DB_Exception const&) {
            // The temporary could not be synced or renamed: the earlier file stays.
            std::printf("Cannot write file: %s\n", narrow.c_str());
            return false;
        }
        return true;
    } catch (DB_Exception const&) {
        std::printf("Cannot open file for write: %s\n", narrow.c_str());
        compress = false;
        return false;
    }
}
