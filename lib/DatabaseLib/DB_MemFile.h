#pragma once
// A growable memory stream. Writes append at the end whatever the read
// position; it can itself be stored as a persistent object and shared by
// reference count (undo snapshots, clipboard and drag data carry whole object
// streams this way).

#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "DB_Stream.h"
#include "UT_ShareBase.h"

#include <cstring>

class DB_MemFile : public DB_Stream, public CPersistentObjBase, public UT_ShareBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDB_MemFile;

    DB_MemFile() = default;
    ~DB_MemFile() override;
    DB_MemFile(const DB_MemFile&) = delete;
    DB_MemFile& operator=(const DB_MemFile&) = delete;

    void Read(void* buffer, unsigned long size) override;
    void Write(const void* buffer, unsigned long size) override;
    UT_String GetStreamName() const override;
    // Read position 0; the content stays.
    void Reset() override { m_position = 0; }
    unsigned long long GetBytesLeft() const override { return m_length - m_position; }

    const unsigned char* GetBuffer() const { return m_buffer; }
    unsigned int GetLength() const { return m_length; }
    unsigned int GetPos() const { return m_position; }
    unsigned int GetCapacity() const { return m_capacity; }

    // The object stream's scalars: copied in place when they fit the block
    // (or are there to read), without a call; false leaves the stream as it
    // was for the checked Write and Read.
    bool TryWriteInPlace(const void* bytes, unsigned int size)
    {
        if (m_capacity - m_length < size)
            return false;
        std::memcpy(m_buffer + m_length, bytes, size);
        m_length += size;
        return true;
    }
    bool TryReadInPlace(void* bytes, unsigned int size)
    {
        if (m_length - m_position < size)
            return false;
        std::memcpy(bytes, m_buffer + m_position, size);
        m_position += size;
        return true;
    }

    // Length as unsigned 32-bit, then every byte written so far.
    void Store(CPersistentStore& store) const override;
    void Load(CPersistentStore& store) override;

private:
    unsigned char* m_buffer = nullptr; // malloc/realloc/free
    unsigned int m_length = 0;
    unsigned int m_capacity = 0;
    unsigned int m_position = 0;
};
