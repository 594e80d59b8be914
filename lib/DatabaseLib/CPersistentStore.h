#pragma once
// The binary object stream of the whole program: little-endian scalars, texts,
// raw buffers, typed objects (16-bit type id, then the body), shared objects
// (written once, then referred to by index) and standard containers, over a
// byte stream it does not own.
//
// Readers bound every count and length by the bytes left in the stream before
// they allocate, and report damaged data with DB_Exception.

#include "AS_DopeSheetId.h"
#include "DB_MemFile.h"
#include "DB_RegisterObjList.h"
#include "DB_Stream.h"
#include "UT_String.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <vector>

class CM_PaletteList;
class CPersistentObjBase;

class CPersistentStore
{
public:
    static constexpr int kCurrentVersion = 57;

    CPersistentStore(DB_Stream* stream, bool selfContained);
    CPersistentStore(DB_Stream& stream, bool selfContained);
    // A nested store over the same stream: same version, flags and colour
    // context, a fresh shared-object table.
    CPersistentStore(const CPersistentStore& other);
    CPersistentStore& operator=(const CPersistentStore&) = delete;
    ~CPersistentStore();

    int GetFileVersion() const { return m_version; }
    void SetFileVersion(int version) { m_version = version; }
    // Self-contained: data that normally lives in separate files travels inline.
    bool IsStream1File() const { return m_selfContained; }
    void SetSystem(bool mac) { m_systemMac = mac; }
    bool IsSystemMac() const { return m_systemMac; }
    // Set while a project read from an older file is saved: every drawing is
    // written again in the current format. In memory only.
    void SetRewriteDrawings(bool rewrite) { m_rewriteDrawings = rewrite; }
    bool IsRewriteDrawings() const { return m_rewriteDrawings; }
    // Read as the first files of version 57 were written, whose drawing
    // elements held neither drawings, cells, motion nor placement: only to
    // tell such a file from a damaged one. In memory only.
    void SetEarlyLayout57(bool early) { m_earlyLayout57 = early; }
    bool IsEarlyLayout57() const { return m_earlyLayout57; }

    // Returns the previous palette list.
    CM_PaletteList* SetColorContext(CM_PaletteList* palettes, const AS_DopeSheetId& scene);
    CM_PaletteList* GetPalettes() const { return m_palettes; }
    AS_DopeSheetId GetDopeSheetId() const { return m_scene; }

    DB_Stream* GetStream() const { return m_stream; }
    UT_String GetStreamName() const;
    // Back to the start of the stream with an empty shared-object table.
    void Rewind();
    // Bytes left to read (DB_Stream::kUnknownSize when the stream cannot tell).
    unsigned long long GetBytesLeft() const
    {
        if (m_memoryIn)
            return m_memoryIn->GetBytesLeft();
        return m_stream ? m_stream->GetBytesLeft() : 0;
    }

    // Scalars, little-endian. long and unsigned long take 4 bytes; a value that
    // does not fit throws instead of being cut. Any non-zero byte reads as true.
    CPersistentStore& operator<<(bool value) { return Put<std::uint8_t>(value ? 1 : 0); }
    CPersistentStore& operator<<(char value) { return Put<char>(value); }
    CPersistentStore& operator<<(signed char value) { return Put<signed char>(value); }
    CPersistentStore& operator<<(unsigned char value) { return Put<unsigned char>(value); }
    CPersistentStore& operator<<(short value) { return Put<std::int16_t>(value); }
    CPersistentStore& operator<<(unsigned short value) { return Put<std::uint16_t>(value); }
    CPersistentStore& operator<<(int value) { return Put<std::int32_t>(value); }
    CPersistentStore& operator<<(unsigned int value) { return Put<std::uint32_t>(value); }
    CPersistentStore& operator<<(long value);
    CPersistentStore& operator<<(unsigned long value);
    CPersistentStore& operator<<(long long value) { return Put<std::int64_t>(value); }
    CPersistentStore& operator<<(unsigned long long value) { return Put<std::uint64_t>(value); }
    CPersistentStore& operator<<(float value) { return Put<float>(value); }
    CPersistentStore& operator<<(double value) { return Put<double>(value); }

    CPersistentStore& operator>>(bool& value)
    {
        value = Get<std::uint8_t>() != 0;
        return *this;
    }
    CPersistentStore& operator>>(char& value) { return GetInto<char>(value); }
    CPersistentStore& operator>>(signed char& value) { return GetInto<signed char>(value); }
    CPersistentStore& operator>>(unsigned char& value) { return GetInto<unsigned char>(value); }
    CPersistentStore& operator>>(short& value) { return GetInto<std::int16_t>(value); }
    CPersistentStore& operator>>(unsigned short& value) { return GetInto<std::uint16_t>(value); }
    CPersistentStore& operator>>(int& value) { return GetInto<std::int32_t>(value); }
    CPersistentStore& operator>>(unsigned int& value) { return GetInto<std::uint32_t>(value); }
    CPersistentStore& operator>>(long& value) { return GetInto<std::int32_t>(value); }
    CPersistentStore& operator>>(unsigned long& value) { return GetInto<std::uint32_t>(value); }
    CPersistentStore& operator>>(long long& value) { return GetInto<std::int64_t>(value); }
    CPersistentStore& operator>>(unsigned long long& value) { return GetInto<std::uint64_t>(value); }
    CPersistentStore& operator>>(float& value) { return GetInto<float>(value); }
    CPersistentStore& operator>>(double& value) { return GetInto<double>(value); }

    // Texts: from version 41 a count of UTF-16 units and the units; older
    // files hold a count of bytes, UTF-8 in version 31, Mac OS Roman before.
    CPersistentStore& operator<<(const UT_String& text);
    CPersistentStore& operator>>(UT_String& text);

    // The bytes and the NUL.
    void WriteStringNull(const char* text);
    // Bytes up to and including the first NUL, in a new[] array the caller
    // releases with delete[]. Bounded by the bytes left.
    char* ReadStringNull();
    // At most max bytes, stopping after a NUL; true when a NUL was read.
    bool ReadStringNull(char* buffer, unsigned int max);

    void StoreBuffer(const unsigned char* bytes, unsigned int count);
    void LoadBuffer(unsigned char* bytes, unsigned int count)
    {
        if (count && !(m_memoryIn && m_memoryIn->TryReadInPlace(bytes, count)))
            ReadBytes(bytes, count);
    }

    // Typed objects. StoreObject writes nothing and returns false for an
    // object of an unregistered class; the object must not be null.
    bool StoreObject(const CPersistentObjBase* object);
    // A new object created from the type id read (the caller owns it).
    CPersistentObjBase* LoadDynamic();
    // The same for a place that holds only the classes of ids from firstId to
    // lastId: any other id is damaged data, and nothing is made of it.
    CPersistentObjBase* LoadDynamic(unsigned short firstId, unsigned short lastId);
    // Checks the type id read against the object's class, then loads it.
    void LoadObject(CPersistentObjBase* object);

    // Shared objects (null allowed). A loaded object of a reference-counted
    // class (UT_ShareBase) is held by the store until it goes: keep it in a
    // UT_SharedPtr. Any other new object (isNew) belongs to the caller, who
    // keeps it at least until reading ends, since later references reach it.
    void StoreRegisteredObj(CPersistentObjBase* object);
    CPersistentObjBase* LoadRegisteredObj(bool* isNew = nullptr)
    {
        // Most are references to objects read before: no call for those.
        if (isNew)
            *isNew = false;
        if (Get<std::int16_t>() == 0)
            return m_registered->GetLoadedObject(Get<std::uint32_t>());
        CPersistentObjBase* object = m_registered->LoadNewObject(*this);
        if (isNew)
            *isNew = true;
        return object;
    }
    DB_RegisterObjList& GetRegisterObjList() { return *m_registered; }

    // Container counts: written as unsigned long; read as int, refused when
    // negative or larger than the bytes left (each element takes a byte at least).
    void WriteCount(std::size_t count);
    std::size_t ReadCount();

    // The "unexpected data" error naming this stream.
    [[noreturn]] void ThrowUnexpectedData() const;

private:
    void WriteBytes(const void* bytes, unsigned long size);
    void ReadBytes(void* bytes, unsigned long size);
    // Scalars travel as the wire type W, byte-reversed on big-endian hosts.
    template <class W> CPersistentStore& Put(W value)
    {
        unsigned char bytes[sizeof(W)];
        std::memcpy(bytes, &value, sizeof(W));
        if constexpr (std::endian::native == std::endian::big)
            std::reverse(bytes, bytes + sizeof(W));
        if (!m_memory || !m_memory->TryWriteInPlace(bytes, sizeof(W)))
            WriteBytes(bytes, sizeof(W));
        return *this;
    }
    template <class W> W Get()
    {
        unsigned char bytes[sizeof(W)];
        if (!m_memoryIn || !m_memoryIn->TryReadInPlace(bytes, sizeof(W)))
            ReadBytes(bytes, sizeof(W));
        if constexpr (std::endian::native == std::endian::big)
            std::reverse(bytes, bytes + sizeof(W));
        W value;
        std::memcpy(&value, bytes, sizeof(W));
        return value;
    }
    template <class W, class T> CPersistentStore& GetInto(T& value)
    {
        value = Get<W>();
        return *this;
    }
    // Throws unless size more bytes may be read.
    void RequireBytes(unsigned long long size);

    DB_Stream* m_stream;
    // The same stream when its bytes lie in memory: scalars skip the call.
    DB_MemFile* m_memory;
    DB_MemoryStream* m_memoryIn;
    int m_version = kCurrentVersion;
    bool m_selfContained;
    bool m_systemMac = false;
    bool m_rewriteDrawings = false;
    bool m_earlyLayout57 = false;
    CM_PaletteList* m_palettes = nullptr;
    AS_DopeSheetId m_scene;
    int m_nesting = 0; // typed reads in progress, nested stores included
    std::unique_ptr<DB_RegisterObjList> m_registered;
};

// Containers: count, then each element with its own encoding (a map in
// ascending key order, key then value).

template <class T, class A>
CPersistentStore& operator<<(CPersistentStore& store, const std::vector<T, A>& items)
{
    store.WriteCount(items.size());
    for (const auto& item : items)
        store << item;
    return store;
}

template <class T, class A> CPersistentStore& operator>>(CPersistentStore& store, std::vector<T, A>& items)
{
    const std::size_t count = store.ReadCount();
    std::vector<T, A> result;
    // Grows with what is actually read, so a damaged count costs no more
    // memory than the data behind it.
    result.reserve(count < 4096 ? count : 4096);
    for (std::size_t i = 0; i < count; ++i) {
        T item{};
        store >> item;
        result.push_back(std::move(item));
    }
    items = std::move(result);
    return store;
}

template <class T, class A>
CPersistentStore& operator<<(CPersistentStore& store, const std::list<T, A>& items)
{
    store.WriteCount(items.size());
    for (const auto& item : items)
        store << item;
    return store;
}

template <class T, class A> CPersistentStore& operator>>(CPersistentStore& store, std::list<T, A>& items)
{
    const std::size_t count = store.ReadCount();
    items.clear();
    for (std::size_t i = 0; i < count; ++i) {
        items.emplace_back();
        store >> items.back();
    }
    return store;
}

template <class K, class V, class C, class A>
CPersistentStore& operator<<(CPersistentStore& store, const std::map<K, V, C, A>& items)
{
    store.WriteCount(items.size());
    for (const auto& [key, value] : items)
        store << key << value;
    return store;
}

// A repeated key keeps the last value.
template <class K, class V, class C, class A>
CPersistentStore& operator>>(CPersistentStore& store, std::map<K, V, C, A>& items)
{
    const std::size_t count = store.ReadCount();
    items.clear();
    for (std::size_t i = 0; i < count; ++i) {
        K key{};
        store >> key;
        store >> items[key];
    }
    return store;
}
