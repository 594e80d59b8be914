#pragma once
// A stream whose next bytes lie in a block of memory: all of them (memory
// streams) or a window read ahead (files opened for input). The object stream
// copies its scalars and buffers out of the block in place, without a call;
// the checked Read of each stream serves the rest and reports a short or
// damaged record.

#include "DB_Stream.h"

#include <cstdint>
#include <cstring>

class DB_MemoryStream : public DB_Stream
{
public:
    // Without a call for memory streams, whose block holds all their bytes.
    unsigned long long GetBytesLeft() const final
    {
        if (m_afterBlock == kAskTheStream)
            return GetBytesLeftOutsideMemory();
        return (m_position < m_end ? m_end - m_position : 0) + m_afterBlock;
    }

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
    static constexpr unsigned long long kAskTheStream = kUnknownSize;
    virtual unsigned long long GetBytesLeftOutsideMemory() const { return kUnknownSize; }

    unsigned char* m_block = nullptr;
    unsigned int m_end = 0; // bytes of the block that may be read
    unsigned int m_position = 0;
    // Bytes the stream holds after the block, or kAskTheStream.
    unsigned long long m_afterBlock = 0;
};
