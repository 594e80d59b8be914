/*
 * Turns a record into bytes and back. Write appends the fields in a fixed order, and Read takes
 * them in the same order through a bounds-checked cursor, so a change to one side needs the same
 * change in the other and a new version number. Integers are built by shifts, which keeps the
 * format independent of the machine's byte order.
 */
#include "PL_SavableRecord.h"

#include <cstring>

namespace {

constexpr char kMagic[4] = {'C', 'V', 'A', 'L'};
constexpr unsigned char kVersion = 2;
constexpr std::uint32_t kMaxPathBytes = 4096;

// Lowest byte first: 0x1234 in 4 bytes becomes 34 12 00 00.
void PutInteger(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A cursor over bytes it does not own, which must outlive it. Every getter checks the bytes left
// before it touches the data and returns false when they run short.
class Reader
{
public:
    Reader(unsigned char const* data, std::size_t size) : m_data(data), m_left(size) {}

    bool Integer(std::uint64_t& value, int bytes)
    {
        if (m_left < static_cast<std::size_t>(bytes))
            return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<std::uint64_t>(m_data[i]) << (8 * i);
        Skip(bytes);
        return true;
    }
    // A length-prefixed text, its length bounded by the bytes left.
    bool Text(std::string& text)
    {
        // The length is checked before any byte is copied, so a damaged one cannot cause a large
        // allocation or a read past the end. An embedded NUL is refused because it would cut the
        // path short in system calls.
        std::uint64_t length = 0;
        if (!Integer(length, 4) || length > kMaxPathBytes || length > m_left)
            return false;
        text.assign(reinterpret_cast<char const*>(m_data), length);
        Skip(length);
        return text.find('\0') == std::string::npos;
    }
    bool Bytes(void* out, std::size_t count)
    {
        if (m_left < count)
            return false;
        std::memcpy(out, m_data, count);
        Skip(count);
        return true;
    }
    bool AtEnd() const { return m_left == 0; }

private:
    void Skip(std::size_t count)
    {
        m_data += count;
        m_left -= count;
    }

    unsigned char const* m_data;
    std::size_t m_left;
};

} // namespace

void PL_SavableRecord::Write(PL_FileSpec::SavableID& id) const
{
    std::string out(kMagic, sizeof kMagic);
    out.push_back(static_cast<char>(kVersion));
    PutInteger(out, device, 8);
    PutInteger(out, inode, 8);
    PutInteger(out, birthTime, 8);
    PutInteger(out, path.size(), 4);
    out += path;
    PutInteger(out, relativePath.size(), 4);
    out += relativePath;
    id.assign(out.data(), out.size());
}

bool PL_SavableRecord::Read(PL_FileSpec::SavableID const& id)
{
    Reader in(id.data(), id.size());
    char magic[sizeof kMagic];
    unsigned char version = 0;
    // Filled on the side, so a refused record leaves this object unchanged.
    PL_SavableRecord record;
    // The order of the tests is the parsing itself, each one moving the cursor. A version 1 record
    // skips the birth time, which stays 0. Bytes left over at the end are refused; the shortest
    // version 2 record, with path "/" and no relative path, has 38 bytes.
    if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 ||
        !in.Bytes(&version, 1) || version < 1 || version > kVersion || !in.Integer(record.device, 8) ||
        !in.Integer(record.inode, 8) || (version >= 2 && !in.Integer(record.birthTime, 8)) ||
        !in.Text(record.path) || !in.Text(record.relativePath) || !in.AtEnd() || record.path.empty() ||
        record.path[0] != '/')
        return false;
    *this = record;
    return true;
}

PL_FileSpec PL_SavableRecord::BaseFolder(PL_FileSpec const& relativeTo)
{
    // A copy, because Up() changes the object it is called on.
    PL_FileSpec base(relativeTo);
    if (!base.IsFolder())
        base.Up();
    return base;
}
