#pragma once
// A read-only stream over a caller's buffer.

#include "DB_MemoryStream.h"

class DB_BufferFile : public DB_MemoryStream
{
public:
    DB_BufferFile() = default;
    ~DB_BufferFile() override;
    DB_BufferFile(const DB_BufferFile&) = delete;
    DB_BufferFile& operator=(const DB_BufferFile&) = delete;

    // Releases the current buffer when owned (owned buffers come from new[]);
    // the read position stays where it was.
    void SetBuffer(unsigned char* buffer, unsigned int size, bool owned);

    void Read(void* buffer, unsigned long size) override;
    // Read-only: writing does nothing and reports nothing.
    void Write(const void* buffer, unsigned long size) override;
    UT_String GetStreamName() const override;
    void Reset() override { m_position = 0; }

    unsigned int GetPos() const { return m_position; }

private:
    bool m_owned = false;
};
