/*
 * Reads SWF data from a block of bytes held in memory. Both constructors load the whole input and
 * let Decompress replace a compressed file with its plain form, so the rest sees one format.
 * GetTag sets m_limit to the end of its tag, and Require tests reads against that limit and throws
 * readError past it. GetBits takes a byte into m_bitBuffer and moves m_position past it; the byte
 * reads call EndBits first and so start at the next whole byte.
 */
#include "flaRead.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <istream>

char const* flaRead::dekompressError::what() const noexcept
{
    return "compressed SWF data does not inflate to its declared length";
}

char const* flaRead::readError::what() const noexcept
{
    return "SWF data ends before what it announces";
}

// The bytes are copied, so the caller may free its own. A negative size gives an empty reader, and
// null data gives size zero bytes.
flaRead::flaRead(int size, void const* data) : m_data(size > 0 ? static_cast<std::size_t>(size) : 0, 0)
{
    m_limit = GetSize();
    if (!data)
        return;
    if (!m_data.empty())
        std::memcpy(m_data.data(), data, m_data.size());
    Decompress();
    m_limit = GetSize();
}

flaRead::flaRead(std::istream& stream)
{
    stream.seekg(0, std::ios::end);
    const std::streamoff length = stream.tellg();
    stream.seekg(0, std::ios::beg);
    // tellg gives -1 when the stream has failed, which is refused here; the size limit is tested
    // before the allocation.
    if (length < 0 || static_cast<std::uint64_t>(length) > kMaxFileSize)
        throw readError();
    m_data.resize(static_cast<std::size_t>(length));
    if (length > 0 && !stream.read(reinterpret_cast<char*>(m_data.data()), length))
        throw readError();
    Decompress();
    m_limit = GetSize();
}

void flaRead::Require(std::uint64_t count) const
{
    // The sum is made in 64 bits, so a huge count cannot wrap past the test. At position 98 with
    // limit 100, 2 bytes pass and 3 throw.
    if (m_position + count > m_limit)
        throw readError();
}

int flaRead::MapBitmapId(int id)
{
    // Records the id as the file has it, mapped or not; an id without an entry in the map is
    // returned unchanged.
    m_bitmapIdsRead.push_back(id);
    const auto found = m_bitmapIdMap.find(id);
    return found != m_bitmapIdMap.end() ? found->second : id;
}

void flaRead::SetPosition(std::uint32_t position)
{
    // Tested against the whole data, not the current tag, and the end itself is allowed. m_limit
    // stays as it was.
    if (position > m_data.size())
        throw readError();
    m_position = position;
    EndBits();
}

int flaRead::GetTag()
{
    // The limit of the previous tag would stop the header read, so it is widened to the whole data
    // first.
    m_limit = GetSize();
    m_tagStart = m_position;
    const unsigned short header = GetWord();
    // The low 6 bits are the length and the rest the code: 447 gives code 6 and 63, which means
    // that the real length follows as a U32; 130 gives code 2 and length 2.
    std::uint32_t length = header & 63;
    const int code = header >> 6;
    if (length == 63)
        length = GetDWord();
    if (std::uint64_t(m_position) + length > m_data.size())
        throw readError();
    // The length counts from here, after the header. The position stays at the start of the tag's
    // data, which the caller reads or skips.
    m_tagEnd = m_position + length;
    m_tagLength = length;
    m_limit = m_tagEnd;
    return code;
}

// destination must have room for BytesLeftInTag() bytes, asked before this call; with none left it
// is not touched.
void flaRead::ReadRestOfTagData(void* destination)
{
    const std::uint32_t count = BytesLeftInTag();
    if (m_position + std::uint64_t(count) > m_data.size())
        throw readError();
    if (count > 0)
        std::memcpy(destination, m_data.data() + m_position, count);
    m_position += count;
    EndBits();
}

unsigned char flaRead::GetByte()
{
    EndBits();
    Require(1);
    return m_data[m_position++];
}

unsigned short flaRead::GetWord()
{
    EndBits();
    Require(2);
    const unsigned short value =
        static_cast<unsigned short>(m_data[m_position] | (m_data[m_position + 1] << 8));
    m_position += 2;
    return value;
}

short flaRead::GetSWord()
{
    return static_cast<short>(GetWord());
}

std::uint32_t flaRead::GetDWord()
{
    EndBits();
    Require(4);
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | m_data[m_position + static_cast<std::uint32_t>(i)];
    m_position += 4;
    return value;
}

void flaRead::GetNBytes(int count, void* destination)
{
    EndBits();
    // A count of 0 or less reads nothing, but the bit field has already been ended.
    if (count <= 0)
        return;
    Require(static_cast<std::uint64_t>(count));
    std::memcpy(destination, m_data.data() + m_position, static_cast<std::size_t>(count));
    m_position += static_cast<std::uint32_t>(count);
}

void flaRead::GetHeader(unsigned char* destination)
{
    GetNBytes(8, destination);
}

// The pointer leads into the reader's own data, not to a copy, so it must not be used after the
// reader is gone.
char const* flaRead::GetString()
{
    EndBits();
    auto const begin = m_data.begin() + m_position;
    // The larger of the two keeps the search range valid when the position is already past the
    // limit. A string without its nul before the limit throws.
    auto const limit = m_data.begin() + std::max(m_limit, m_position);
    auto const nul = std::find(begin, limit, 0);
    if (nul == limit)
        throw readError();
    char const* text = reinterpret_cast<char const*>(m_data.data() + m_position);
    m_position += static_cast<std::uint32_t>(nul - begin) + 1;
    return text;
}

std::uint32_t flaRead::GetColor(bool alpha)
{
    // Separate statements fix the order of the reads, which one expression would not. Red ends in
    // the low byte: 200, 10, 10 without alpha gives 0xFF0A0AC8.
    const std::uint32_t r = GetByte();
    const std::uint32_t g = GetByte();
    const std::uint32_t b = GetByte();
    const std::uint32_t a = alpha ? GetByte() : 255;
    return (a << 24) | (b << 16) | (g << 8) | r;
}

std::uint32_t flaRead::GetBits(long count)
{
    if (count < 0 || count > 32)
        throw readError();
    std::uint64_t value = 0;
    long n = count;
    // Takes all the bits left, then loads the next byte. With 101 left and 5 bits asked, 5 << 2
    // gives 20; if the next byte is 0xC0, its top two bits add 3, and the result is 23.
    while (n > m_bitsLeft) {
        value |= std::uint64_t(m_bitBuffer) << (n - m_bitsLeft);
        n -= m_bitsLeft;
        Require(1);
        m_bitBuffer = m_data[m_position++];
        m_bitsLeft = 8;
    }
    value |= m_bitBuffer >> (m_bitsLeft - n);
    m_bitsLeft -= static_cast<int>(n);
    // Clears the bits just used, as the next call ORs in the whole buffer.
    m_bitBuffer &= (1u << m_bitsLeft) - 1;
    return static_cast<std::uint32_t>(value);
}

std::int32_t flaRead::GetSBits(long count)
{
    const std::uint32_t value = GetBits(count);
    // A zero-width field is 0; the shift below would be by -1.
    if (count == 0)
        return 0;
    const std::uint32_t sign = 1u << (count - 1);
    // Extends the sign: the 4 bits 1101 are 13, 13 ^ 8 is 5, and 5 - 8 is -3.
    return static_cast<std::int32_t>((value ^ sign) - sign);
}

// Loads a new byte whatever bits were left, so a record read after it begins on a byte boundary.
void flaRead::StartBits()
{
    Require(1);
    m_bitBuffer = m_data[m_position++];
    m_bitsLeft = 8;
}

void flaRead::GetRect(SRECT* rect)
{
    StartBits();
    // Five bits give a width of at most 31, within what GetBits accepts; a width of 0 makes all
    // four sides 0.
    const long bits = GetBits(5);
    rect->xmin = GetSBits(bits);
    rect->xmax = GetSBits(bits);
    rect->ymin = GetSBits(bits);
    rect->ymax = GetSBits(bits);
}

void flaRead::GetMatrix(MATRIX* matrix)
{
    StartBits();
    if (GetBits(1)) {
        const long bits = GetBits(5);
        matrix->scaleX = GetSBits(bits);
        matrix->scaleY = GetSBits(bits);
    } else {
        // 65536 is 1.0 in 16.16 fixed point, the scale of a matrix that carries none. The
        // translation below has no such flag and is read each time.
        matrix->scaleX = matrix->scaleY = 65536;
    }
    if (GetBits(1)) {
        const long bits = GetBits(5);
        matrix->rotateSkew0 = GetSBits(bits);
        matrix->rotateSkew1 = GetSBits(bits);
    } else {
        matrix->rotateSkew0 = matrix->rotateSkew1 = 0;
    }
    const long bits = GetBits(5);
    matrix->translateX = GetSBits(bits);
    matrix->translateY = GetSBits(bits);
}

void flaRead::GetCxform(CXFORM* cxform, bool alpha, bool& hasMultiply, bool& hasAdd)
{
    StartBits();
    // The add flag comes first in the file, but the multiply terms come before the add terms, so
    // neither order may be changed.
    hasAdd = GetBits(1) != 0;
    hasMultiply = GetBits(1) != 0;
    const long bits = GetBits(4);
    // Red, green, blue and, with alpha, alpha terms; the defaults where absent.
    auto readTerms = [&](bool present, std::int16_t* r, std::int16_t* g, std::int16_t* b, std::int16_t* a,
                         std::int16_t fallback) {
        std::int16_t* terms[4] = {r, g, b, a};
        for (int i = 0; i < 4; ++i)
            *terms[i] = present && (i < 3 || alpha) ? static_cast<std::int16_t>(GetSBits(bits)) : fallback;
    };
    // A factor of 256 is 1.0 and an added term of 0 changes nothing, so absent terms leave the
    // colour as it is. Without alpha the two alpha terms get these values and no bits are read for
    // them.
    readTerms(hasMultiply, &cxform->rMul, &cxform->gMul, &cxform->bMul, &cxform->aMul, 256);
    readTerms(hasAdd, &cxform->rAdd, &cxform->gAdd, &cxform->bAdd, &cxform->aAdd, 0);
}

// Inflates a "CWS" file in place into the "FWS" file it carries. The output
// grows with what zlib produces, up to the declared length, so a small file
// that declares a huge length allocates no more than it inflates to.
void flaRead::Decompress()
{
    if (m_data.size() <= 8 || m_data[0] != 'C')
        return;
    const std::uint32_t declared =
        m_data[4] | (m_data[5] << 8) | (m_data[6] << 16) | (std::uint32_t(m_data[7]) << 24);
    // The declared length includes the 8 header bytes; a smaller one would make the subtraction
    // below wrap.
    if (declared < 8 || declared > kMaxFileSize)
        throw dekompressError();
    const std::size_t want = declared - 8;
    // Starts with 64 KB or four times the input, whichever is more, but no more than declared: a
    // 1000-byte file declaring 10 MB starts with 65536 bytes after the header.
    std::vector<unsigned char> file(
        8 + std::min<std::size_t>(want, std::max<std::size_t>(std::size_t(1) << 16, 4 * m_data.size())));
    std::memcpy(file.data(), "FWS", 3);
    std::memcpy(file.data() + 3, m_data.data() + 3, 5);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw dekompressError();
    stream.next_in = m_data.data() + 8;
    stream.avail_in = static_cast<uInt>(m_data.size() - 8);
    std::size_t produced = 0;
    while (produced < want) {
        // A full buffer is doubled up to the declared length. next_out is set again in each pass
        // because resizing may move the bytes.
        if (8 + produced == file.size())
            file.resize(8 + std::min(want, 2 * produced));
        stream.next_out = file.data() + 8 + produced;
        stream.avail_out = static_cast<uInt>(file.size() - 8 - produced);
        const int status = inflate(&stream, Z_NO_FLUSH);
        produced = file.size() - 8 - stream.avail_out;
        // The end of the stream and an error both leave the loop; the byte count after it tells
        // them apart.
        if (status != Z_OK)
            break;
    }
    // Frees zlib's state before the throw below can leave the function.
    inflateEnd(&stream);
    if (produced != want)
        throw dekompressError();
    m_data.swap(file);
}
