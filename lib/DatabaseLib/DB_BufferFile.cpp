/*
 * Serves reads by copying from a block in memory, which the destructor frees only when it is
 * owned.
 */
#include "DB_BufferFile.h"

#include "DB_Exception.h"

#include <cstring>

DB_BufferFile::~DB_BufferFile()
{
    if (m_owned)
        delete[] m_block;
}

void DB_BufferFile::SetBuffer(unsigned char* buffer, unsigned int size, bool owned)
{
    if (m_owned && m_block != buffer)
        delete[] m_block;
    m_block = buffer;
    m_end = size;
    m_owned = owned;
}

void DB_BufferFile::Read(void* buffer, unsigned long size)
{
    if (size == 0)
        return;
    // Widened before adding, so a 32-bit sum cannot wrap. The test precedes the copy: a read that
    // does not fit throws with the position and the caller's buffer untouched.
    if (static_cast<unsigned long long>(m_position) + size > m_end)
        throw DB_Exception("Read paste end of file");
    std::memcpy(buffer, m_block + m_position, size);
    m_position += static_cast<unsigned int>(size);
}

void DB_BufferFile::Write(const void*, unsigned long) {}

UT_String DB_BufferFile::GetStreamName() const
{
    return UT_String("<buffer file>");
}
