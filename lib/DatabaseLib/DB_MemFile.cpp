/*
 * Reads from and appends to one heap block whose write end and read position move independently,
 * and stores or loads the whole content as a persistent object. Running out of data or room throws
 * DB_Exception. Load replaces the old block only once the new bytes are complete.
 */
#include "DB_MemFile.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_Exception.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

static CPersistentType<DB_MemFile> s_persistentType("DB_MemFile");

DB_MemFile::~DB_MemFile()
{
    std::free(m_block);
}

void DB_MemFile::Read(void* buffer, unsigned long size)
{
    if (size == 0)
        return;
    // Checked before anything is copied, so a short read throws with the position unchanged.
    if (static_cast<unsigned long long>(m_position) + size > m_end)
        throw DB_Exception("End of file on mem file");
    std::memcpy(buffer, m_block + m_position, size);
    m_position += static_cast<unsigned int>(size);
}

void DB_MemFile::Write(const void* buffer, unsigned long size)
{
    if (size == 0)
        return;
    constexpr unsigned long long kMax = std::numeric_limits<unsigned int>::max();
    // 64-bit arithmetic: the 32-bit length must not wrap before the block grows.
    const unsigned long long needed = static_cast<unsigned long long>(m_end) + size;
    if (needed > kMax)
        throw DB_Exception("Unable to write to mem file");
    if (needed > m_capacity) {
        const unsigned long long base = m_capacity ? m_capacity : 4096;
        // Doubles, or grows by what is missing if that is more: 10 bytes into an empty stream give
        // 4096 and 5000 more give 8192, but a first write of 10000 gives 10000.
        const unsigned long long grow = std::max(base, needed - m_capacity);
        // Doubling stops at the 32-bit limit, which still holds what is needed.
        const unsigned long long capacity = std::min(m_capacity + grow, kMax);
        // A failed realloc leaves the old block valid, so m_block is overwritten only after the
        // check.
        void* block = std::realloc(m_block, capacity);
        if (!block)
            throw DB_Exception("Unable to write to mem file");
        m_block = static_cast<unsigned char*>(block);
        m_capacity = static_cast<unsigned int>(capacity);
    }
    std::memcpy(m_block + m_end, buffer, size);
    m_end = static_cast<unsigned int>(needed);
}

UT_String DB_MemFile::GetStreamName() const
{
    return UT_String("<memory file>");
}

void DB_MemFile::Store(CPersistentStore& store) const
{
    store << m_end;
    store.StoreBuffer(m_block, m_end);
}

void DB_MemFile::Load(CPersistentStore& store)
{
    unsigned int length = 0;
    store >> length;
    // A length beyond what the store still holds is refused before memory is allocated for it.
    if (length > store.GetBytesLeft())
        store.ThrowUnexpectedData();
    unsigned char* block = nullptr;
    if (length > 0) {
        block = static_cast<unsigned char*>(std::malloc(length));
        if (!block)
            throw std::bad_alloc();
        try {
            store.LoadBuffer(block, length);
        } catch (...) {
            std::free(block);
            throw;
        }
    }
    std::free(m_block);
    m_block = block;
    m_end = m_capacity = length;
    m_position = 0;
}
