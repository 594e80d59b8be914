#include "DB_BufferFile.h"

#include "DB_Exception.h"

#include <cstring>

DB_BufferFile::~DB_BufferFile()
{
    if (m_owned)
        delete[] m_buffer;
}

void DB_BufferFile::SetBuffer(unsigned char* buffer, unsigned int size, bool owned)
{
    if (m_owned && m_buffer != buffer)
        delete[] m_buffer;
    m_buffer = buffer;
    m_size = size;
    m_owned = owned;
}

void DB_BufferFile::Read(void* buffer, unsigned long size)
{
    if (size == 0)
        return;
    if (static_cast<unsigned long long>(m_position) + size > m_size)
        throw DB_Exception("Read paste end of file");
    std::memcpy(buffer, m_buffer + m_position, size);
    m_position += static_cast<unsigned int>(size);
}

void DB_BufferFile::Write(const void*, unsigned long) {}

UT_String DB_BufferFile::GetStreamName() const
{
    return UT_String("<buffer file>");
}

unsigned long long DB_BufferFile::GetBytesLeft() const
{
    return m_position < m_size ? m_size - m_position : 0;
}
