#pragma once
// The SWF bit writer: a growable byte buffer with bit and byte fields on top,
// which every record writer of the library goes through. Bits are charged to
// the current cost code of an optional size observer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PL_FileSpec;

class flaDump
{
public:
    // Told of every bit written, charged to the cost code current at the time.
    class SizeCallback
    {
    public:
        virtual ~SizeCallback();
        virtual void ReportBits(unsigned int costCode, unsigned int bitCount) = 0;
    };

    flaDump(int scale, SizeCallback* observer);

    // The one primitive: bitCount bits of the width-bit value at data (least
    // significant byte first). bitMode false aligns first and writes bytes.
    void WriteBits(char const* data, int bitCount, int width, bool bitMode);

    void DataU8(unsigned char value);
    void DataU16(unsigned short value);
    void DataU32(unsigned long value);
    void DataU8(char const* value, int bitCount, bool bitMode) { WriteBits(value, bitCount, 8, bitMode); }
    void DataU16(char const* value, int bitCount, bool bitMode) { WriteBits(value, bitCount, 16, bitMode); }
    void DataU32(char const* value, int bitCount, bool bitMode) { WriteBits(value, bitCount, 32, bitMode); }
    void DataU64(char const* value, int bitCount, bool bitMode);
    void Bit(bool value);
    // Bit fields of count bits, the signed one as two's complement.
    void UBits(unsigned long value, int count);
    void SBits(long value, int count);

    void PadLastByte();
    void WriteZeroToAlignBlock();
    void ChunkDump(void const* data, unsigned int size);
    void StringPrint(std::string const& text);

    int GetCurrentPosition() const { return m_position; }
    void FixData(int position, char const* value, int width, int bitCount, bool bitMode);
    // Rewrites the U32 (or U16) at position with value, on a byte boundary.
    void FixU32(int position, unsigned long value);
    void FixU16(int position, unsigned long value);

    static int GetBitNumber(int value);
    void TransformCoordFromPegSide(int& x, int& y) const {}

    // Writes the buffer to path through a temporary beside it, compressed
    // when compress is true and that makes the file smaller (compress comes
    // back false otherwise). False leaves an earlier file as it was.
    bool WriteFileOnDisk(PL_FileSpec const& path, bool& compress);

    int GetScale() const { return m_scale; }
    SizeCallback* GetObserver() const { return m_observer; }
    unsigned int GetCostCode() const { return m_costCode; }
    void SetCostCode(unsigned int costCode) { m_costCode = costCode; }
    std::vector<unsigned char> const& GetBytes() const { return m_bytes; }

    // A record that cannot be encoded (a length past its field) marks the
    // writer; a marked writer writes no file.
    void SetFailed(char const* reason);
    bool HasFailed() const { return m_failed; }

    // The body compressed as a "CWS" file carries it; empty when zlib fails
    // or gains nothing.
    static std::vector<unsigned char> CompressBody(unsigned char const* body, std::size_t size);

private:
    void Report(unsigned int bitCount);
    // Inline, so that the bit fields of the hot paths make no call per byte.
    void StoreCurrentByte()
    {
        if (static_cast<std::size_t>(m_position) == m_bytes.size())
            m_bytes.push_back(m_currentByte);
        else
            m_bytes[static_cast<std::size_t>(m_position)] = m_currentByte;
        ++m_position;
        m_currentByte = 0;
        m_bitCount = 0;
    }
    // The low count bits of value (at most 32), most significant first, after
    // the pending bits of the current byte; whole bytes are stored as they fill.
    void AppendBits(std::uint32_t value, int count)
    {
        const std::uint64_t bits = (std::uint64_t(m_currentByte) >> (8 - m_bitCount) << count) | value;
        int total = m_bitCount + count;
        while (total >= 8) {
            total -= 8;
            m_currentByte = static_cast<unsigned char>(bits >> total);
            StoreCurrentByte();
        }
        m_bitCount = total;
        m_currentByte = static_cast<unsigned char>((bits & ((1u << total) - 1)) << (8 - total));
    }

    std::vector<unsigned char> m_bytes;
    unsigned char m_currentByte = 0;
    int m_bitCount = 0;
    int m_position = 0;
    int m_scale;
    SizeCallback* m_observer;
    unsigned int m_costCode = 0;
    bool m_failed = false;
};
