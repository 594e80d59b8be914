#pragma once
// A growable memory stream. Writes append at the end whatever the read
// position; it can itself be stored as a persistent object and shared by
// reference count (undo snapshots, clipboard and drag data carry whole object
// streams this way).

#include "CPersistentObjBase.h"
#include "DB_MemoryStream.h"
#include "DB_PersistentTypeIds.h"
#include "UT_ShareBase.h"

#include <cstring>

class DB_MemFile : public DB_MemoryStream, public CPersistentObjBase, public UT_ShareBase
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

    const unsigned char* GetBuffer() const { return m_block; }
    unsigned int GetLength() const { return m_end; }
    unsigned int GetPos() const { return m_position; }
    unsigned int GetCapacity() const { return m_capacity; }

    // The object stream's scalars: copied in place when they fit the block,
    // without a call; false leaves the stream as it was for the checked Write.
    bool TryWriteInPlace(const void* bytes, unsigned int size)
    {
        if (m_capacity - m_end < size)
            return false;
        std::memcpy(m_block + m_end, bytes, size);
        m_end += size;
        return true;
    }

    // Length as unsigned 32-bit, then every byte written so far.
    void Store(CPersistentStore& store) const override;
    void Load(CPersistentStore& store) override;

private:
    // The block comes from malloc/realloc; its first m_end bytes are written.
    unsigned int m_capacity = 0;
};
