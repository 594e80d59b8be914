/*
 * Turns texts, counts and object graphs into bytes of a stream and back, by recursion between
 * store and object: the store handles an object's type id through CTypeInfoRepository, then calls
 * the object's Store or Load, which comes back here for its fields and child objects. The file
 * version must be set before texts are read, because it selects their encoding. Lengths from the
 * file are checked against the bytes left before memory is sized by them, and damage ends in an
 * exception that names the stream.
 */
#include "CPersistentStore.h"

#include "CPersistentObjBase.h"
#include "CPersistentTypeBase.h"
#include "CTypeInfoRepository.h"
#include "DB_Exception.h"
#include "DB_MacRoman.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include <QString>

namespace {

// Reads of unknown or large sizes go in pieces of this many bytes, so memory
// grows only with data that is really there.
constexpr unsigned long kReadChunk = 1u << 20;

// Nested typed objects deeper than this are taken as damage: a few bytes a
// level would otherwise exhaust the stack.
constexpr int kMaxNesting = 1024;

[[noreturn]] void ThrowTooLarge()
{
    throw DB_Exception("Value too large for the file format");
}

// Counts the nesting of typed reads on one store and its nested stores.
class NestingGuard
{
public:
    // The count is taken back before the throw because the destructor does not run for an object
    // whose constructor throws. Level 1024 still passes; level 1025 throws and leaves the depth at
    // 1024 for the outer guards to unwind.
    NestingGuard(int& depth, const CPersistentStore& store) : m_depth(depth)
    {
        if (++m_depth > kMaxNesting) {
            --m_depth;
            store.ThrowUnexpectedData();
        }
    }
    ~NestingGuard() { --m_depth; }

private:
    int& m_depth;
};

} // namespace

// A null stream is accepted: both casts then give null, and the first write or read throws
// instead. For a stream of neither memory class the casts are null too, and bytes take the virtual
// calls.
CPersistentStore::CPersistentStore(DB_Stream* stream, bool selfContained)
    : m_stream(stream), m_memory(dynamic_cast<DB_MemFile*>(stream)),
      m_memoryIn(dynamic_cast<DB_MemoryStream*>(stream)), m_selfContained(selfContained),
      m_registered(std::make_unique<DB_RegisterObjList>())
{
}

CPersistentStore::CPersistentStore(DB_Stream& stream, bool selfContained)
    : CPersistentStore(&stream, selfContained)
{
}

// Shared-object indices written through the nested store count in its own table, so they cannot
// refer to objects of the outer one. Without a stream the other settings stay at their defaults.
CPersistentStore::CPersistentStore(const CPersistentStore& other)
    : m_stream(other.m_stream), m_memory(other.m_memory), m_memoryIn(other.m_memoryIn),
      m_selfContained(false), m_registered(std::make_unique<DB_RegisterObjList>())
{
    if (!m_stream)
        return;
    m_version = other.m_version;
    m_selfContained = other.m_selfContained;
    m_systemMac = other.m_systemMac;
    m_rewriteDrawings = other.m_rewriteDrawings;
    m_earlyLayout57 = other.m_earlyLayout57;
    m_palettes = other.m_palettes;
    m_scene = other.m_scene;
    // Carrying the depth over keeps the nesting limit working for objects that load their children
    // through a nested store.
    m_nesting = other.m_nesting;
}

CPersistentStore::~CPersistentStore() = default;

// Only the palette list is returned; a caller that wants to restore the scene as well must fetch
// it with GetDopeSheetId first.
CM_PaletteList* CPersistentStore::SetColorContext(CM_PaletteList* palettes, const AS_DopeSheetId& scene)
{
    CM_PaletteList* previous = m_palettes;
    m_palettes = palettes;
    m_scene = scene;
    return previous;
}

UT_String CPersistentStore::GetStreamName() const
{
    return m_stream ? m_stream->GetStreamName() : UT_String();
}

void CPersistentStore::Rewind()
{
    if (m_stream)
        m_stream->Reset();
    m_registered->Clear();
}

void CPersistentStore::ThrowUnexpectedData() const
{
    throw DB_Exception(UT_LoadString(UT_String("IDS_DB_UNEXPECTED_DATA"), "DB_Strings") + UT_String(" ") +
                       GetStreamName());
}

void CPersistentStore::WriteBytes(const void* bytes, unsigned long size)
{
    if (!m_stream)
        throw DB_Exception("No stream to write to");
    m_stream->Write(bytes, size);
}

void CPersistentStore::ReadBytes(void* bytes, unsigned long size)
{
    // The in-place call takes an unsigned int, so a larger size must not be narrowed into it; such
    // sizes, and reads it declines, go to the stream.
    if (m_memoryIn && size > 0 && size <= UINT_MAX &&
        m_memoryIn->TryReadInPlace(bytes, static_cast<unsigned int>(size)))
        return;
    if (!m_stream)
        throw DB_Exception("No stream to read from");
    m_stream->Read(bytes, size);
}

void CPersistentStore::RequireBytes(unsigned long long size)
{
    if (size > GetBytesLeft())
        ThrowUnexpectedData();
}

// Scalars --------------------------------------------------------------------

CPersistentStore& CPersistentStore::operator<<(long value)
{
    // The format keeps long at 4 bytes; a wider value is refused, never cut.
    if (value < INT32_MIN || value > INT32_MAX)
        ThrowTooLarge();
    return Put<std::int32_t>(static_cast<std::int32_t>(value));
}

CPersistentStore& CPersistentStore::operator<<(unsigned long value)
{
    if (value > UINT32_MAX)
        ThrowTooLarge();
    return Put<std::uint32_t>(static_cast<std::uint32_t>(value));
}

// Texts and buffers ------------------------------------------------------------

CPersistentStore& CPersistentStore::operator<<(const UT_String& text)
{
    if (text.size() > UINT32_MAX)
        ThrowTooLarge();
    Put<std::uint32_t>(static_cast<std::uint32_t>(text.size()));
    if (text.empty())
        return *this;
    if constexpr (std::endian::native == std::endian::little) {
        WriteBytes(text.data(), text.size() * 2);
    } else {
        // The text is const, so the units are swapped in a copy.
        std::u16string swapped(text);
        for (char16_t& unit : swapped)
            unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
        WriteBytes(swapped.data(), swapped.size() * 2);
    }
    return *this;
}

CPersistentStore& CPersistentStore::operator>>(UT_String& text)
{
    const std::uint32_t count = Get<std::uint32_t>();
    if (m_version >= 41) {
        // The 2ull makes the product 64 bits wide: a damaged count of 0x80000001 asks for
        // 4294967298 bytes instead of wrapping to 2.
        RequireBytes(2ull * count);
        UT_String result;
        for (std::uint32_t done = 0; done < count;) {
            // Half a chunk of units is one full chunk of bytes: a count of 600000 is read as
            // 524288 units, then 75712.
            const std::uint32_t piece = std::min<std::uint32_t>(count - done, kReadChunk / 2);
            result.resize(done + piece);
            ReadBytes(result.data() + done, piece * 2ul);
            done += piece;
        }
        if constexpr (std::endian::native == std::endian::big)
            for (char16_t& unit : result)
                unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
        // Assigned only once everything is read, so a failed read leaves the caller's text as it
        // was.
        text = std::move(result);
        return *this;
    }
    RequireBytes(count);
    std::string bytes;
    for (std::uint32_t done = 0; done < count;) {
        const std::uint32_t piece = std::min<std::uint32_t>(count - done, kReadChunk);
        bytes.resize(done + piece);
        ReadBytes(bytes.data() + done, piece);
        done += piece;
    }
    // Invalid UTF-8 sequences read as U+FFFD, one per bad sequence.
    text = m_version == 31 ? UT_String(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())))
                           : DB_MacRomanToUnicode(bytes);
    return *this;
}

void CPersistentStore::WriteStringNull(const char* text)
{
    WriteBytes(text, std::strlen(text) + 1);
}

char* CPersistentStore::ReadStringNull()
{
    // Collected in a string first, so that a read that throws before the NUL leaks nothing; the
    // array is allocated only when its size, NUL included, is known.
    std::string bytes;
    char c = 0;
    do {
        // Each byte comes from the stream, so the text can never outgrow it.
        ReadBytes(&c, 1);
        bytes.push_back(c);
    } while (c != '\0');
    char* result = new char[bytes.size()];
    std::memcpy(result, bytes.data(), bytes.size());
    return result;
}

// On false the buffer is full and has no terminator, and the stream stands right after the max
// bytes taken.
bool CPersistentStore::ReadStringNull(char* buffer, unsigned int max)
{
    for (unsigned int i = 0; i < max; ++i) {
        ReadBytes(buffer + i, 1);
        if (buffer[i] == '\0')
            return true;
    }
    return false;
}

void CPersistentStore::StoreBuffer(const unsigned char* bytes, unsigned int count)
{
    // With a count of 0 the pointer is not used and no stream is needed.
    if (count)
        WriteBytes(bytes, count);
}

// Counts ----------------------------------------------------------------------

void CPersistentStore::WriteCount(std::size_t count)
{
    if (count > UINT32_MAX)
        ThrowTooLarge();
    Put<std::uint32_t>(static_cast<std::uint32_t>(count));
}

std::size_t CPersistentStore::ReadCount()
{
    const std::int32_t count = Get<std::int32_t>();
    // With 10 bytes left a count of 10 passes and 11 is refused; the bytes FF FF FF FF read as -1
    // and are refused by the sign test, which must precede the cast to unsigned.
    if (count < 0 || static_cast<unsigned long long>(count) > GetBytesLeft())
        ThrowUnexpectedData();
    return static_cast<std::size_t>(count);
}

// Typed and shared objects ------------------------------------------------------

bool CPersistentStore::StoreObject(const CPersistentObjBase* object)
{
    // The id goes out ahead of the body, since a reader has to choose or check the class before it
    // can interpret what follows.
    if (!object || !CTypeInfoRepository::MarkInstance(*this, object))
        return false;
    object->Store(*this);
    return true;
}

namespace {

CPersistentObjBase* LoadObjectOfType(CPersistentStore& store, CPersistentTypeBase* type)
{
    if (!type)
        store.ThrowUnexpectedData();
    // Held by the unique_ptr while the body loads, so a half-read object is destroyed if Load
    // throws; release hands it to the caller.
    std::unique_ptr<CPersistentObjBase> object(type->CreateObject());
    if (!object)
        store.ThrowUnexpectedData();
    object->Load(store);
    return object.release();
}

} // namespace

CPersistentObjBase* CPersistentStore::LoadDynamic()
{
    NestingGuard guard(m_nesting, *this);
    return LoadObjectOfType(*this, CTypeInfoRepository::GetPersistentType(*this));
}

CPersistentObjBase* CPersistentStore::LoadDynamic(unsigned short firstId, unsigned short lastId)
{
    NestingGuard guard(m_nesting, *this);
    unsigned short id = 0;
    *this >> id;
    // Both ends belong to the range: for 10 to 12, id 12 is looked up and id 13 throws before any
    // factory is asked.
    if (id < firstId || id > lastId)
        ThrowUnexpectedData();
    return LoadObjectOfType(*this, CTypeInfoRepository::FindFactory(id));
}

void CPersistentStore::LoadObject(CPersistentObjBase* object)
{
    NestingGuard guard(m_nesting, *this);
    // A null object is refused before the id is consumed, and a wrong class before Load can
    // misread another class's fields.
    if (!object || !CTypeInfoRepository::VerifyInstance(*this, object))
        ThrowUnexpectedData();
    object->Load(*this);
}

void CPersistentStore::StoreRegisteredObj(CPersistentObjBase* object)
{
    // The table gets this store as well, so new objects are written to the same stream, in the
    // form LoadRegisteredObj reads: a 16-bit zero and a 32-bit index mean an object already met.
    m_registered->StoreRegisteredObj(object, *this);
}
