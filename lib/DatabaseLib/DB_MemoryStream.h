#pragma once
// A stream whose bytes lie in one block of memory. The object stream copies
// its scalars and buffers out of the block in place, without a call; the
// checked Read of each stream still reports a short or damaged record.

#include "DB_Stream.h"

#include <cstdint>
#include <cstring>

class DB_MemoryStream : public DB_Stream
{
public:
    unsigned long long GetBytesLeft() const final { return m_position < m_end ? m_end - m_position : 0; }

    // Copies size bytes and moves on when they are there to read; false
    // leaves the stream as it was for the checked Read.
    bool TryReadInPlace(void* bytes, unsigned int size)
    {
        if (static_cast<std::uint64_t>(m_position) + size > m_end)
            return false;
        std::memcpy(bytes, m_block + m_position, size);
        m_position += size;
        return true;
    }

protected:
    unsigned char* m_block = nullptr;
    unsigned int m_end = 0; // bytes that may be read, from the start of the block
    unsigned int m_position = 0;
};
