#pragma once
// The SWF bit reader: the whole bytes of a file (or of one tag) in memory,
// read field by field. A compressed file ("CWS") is inflated as soon as its
// bytes arrive. Every read is bounded by the bytes held: reading past them
// throws readError, so damaged input never reads outside the buffer.

#include <cstdint>
#include <exception>
#include <iosfwd>
#include <map>
#include <vector>

// Records as the SWF format stores them (twips, 16.16 and 8.8 fixed point).
struct SRECT
{
    std::int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

struct MATRIX
{
    std::int32_t scaleX = 65536, rotateSkew0 = 0, rotateSkew1 = 0, scaleY = 65536;
    std::int32_t translateX = 0, translateY = 0;
};

struct CXFORM
{
    std::int16_t aMul = 256, aAdd = 0, rMul = 256, rAdd = 0, gMul = 256, gAdd = 0, bMul = 256, bAdd = 0;
};

class flaRead
{
public:
    // A compressed file that does not inflate to its declared length, or
    // declares a length below 8 bytes or above kMaxFileSize.
    class dekompressError : public std::exception
    {
    public:
        char const* what() const noexcept override;
    };
    // Data that ends before what it announces.
    class readError : public std::exception
    {
    public:
        char const* what() const noexcept override;
    };

    // The largest file, plain or inflated, that is read.
    static constexpr std::uint32_t kMaxFileSize = 256u << 20;

    // With data: copies and inflates. Without: size zero bytes for the
    // caller to fill (ReadRestOfTagData of a parent reader).
    flaRead(int size, void const* data);
    explicit flaRead(std::istream& stream);

    flaRead(flaRead const&) = delete;
    flaRead& operator=(flaRead const&) = delete;

    unsigned short GetVersion() const { return m_version; }
    void SetVersion(unsigned short version) { m_version = version; }
    float GetUnitFactor() const { return m_unitFactor; }
    void SetUnitFactor(float factor) { m_unitFactor = factor; }

    std::uint32_t GetSize() const { return static_cast<std::uint32_t>(m_data.size()); }
    unsigned char const* GetData() const { return m_data.data(); }
    unsigned char* GetBuffer() { return m_data.data(); }
    std::uint32_t GetPosition() const { return m_position; }
    // Positions past the end are refused (readError).
    void SetPosition(std::uint32_t position);
    std::uint32_t BytesLeft() const { return GetSize() - m_position; }
    // Inside a tag, reads stop at its end; outside, at the end of the data.
    std::uint32_t GetLimit() const { return m_limit; }

    // Tags: the header at the position; tag start, end and length describe
    // it afterwards, and reads stop at the tag's end until the next header.
    // A tag that runs past the data throws readError.
    int GetTag();
    std::uint32_t GetTagStart() const { return m_tagStart; }
    std::uint32_t GetTagEnd() const { return m_tagEnd; }
    std::uint32_t GetTagLength() const { return m_tagLength; }
    std::uint32_t BytesLeftInTag() const { return m_position < m_tagEnd ? m_tagEnd - m_position : 0; }
    // Copies BytesLeftInTag() bytes and moves to the tag's end.
    void ReadRestOfTagData(void* destination);

    unsigned char GetByte();
    unsigned short GetWord();
    short GetSWord();
    std::uint32_t GetDWord();
    void GetNBytes(int count, void* destination);
    void GetHeader(unsigned char* destination);
    // The NUL-terminated text at the position, inside the reader's bytes.
    char const* GetString();
    std::uint32_t GetColor(bool alpha);

    std::uint32_t GetBits(long count);
    std::int32_t GetSBits(long count);
    void GetRect(SRECT* rect);
    void GetMatrix(MATRIX* matrix);
    void GetCxform(CXFORM* cxform, bool alpha, bool& hasMultiply, bool& hasAdd);

    // Bitmap ids read in fill styles pass through the map (a bitmap freed
    // and defined again reads under its new id); the file's ids are gathered.
    void SetBitmapIdMap(std::map<int, int> map) { m_bitmapIdMap = std::move(map); }
    std::map<int, int> const& GetBitmapIdMap() const { return m_bitmapIdMap; }
    int MapBitmapId(int id);
    std::vector<int> const& GetBitmapIdsRead() const { return m_bitmapIdsRead; }
    void ClearBitmapIdsRead() { m_bitmapIdsRead.clear(); }

private:
    void Require(std::uint64_t count) const;
    void StartBits();
    void EndBits() { m_bitsLeft = 0; }
    void Decompress();

    unsigned short m_version = 0;
    std::uint32_t m_tagStart = 0;
    std::uint32_t m_tagEnd = 0;
    std::uint32_t m_tagLength = 0;
    std::uint32_t m_position = 0;
    int m_bitsLeft = 0;
    std::uint32_t m_bitBuffer = 0;
    std::vector<unsigned char> m_data;
    std::uint32_t m_limit = 0;
    float m_unitFactor = 0.0f;
    std::map<int, int> m_bitmapIdMap;
    std::vector<int> m_bitmapIdsRead;
};
