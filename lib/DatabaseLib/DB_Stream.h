#pragma once
// A byte stream: raw bytes only, no byte order, types or versions.

#include "UT_String.h"

#include <limits>

class DB_Stream
{
public:
    virtual ~DB_Stream();
    // Delivers exactly size bytes or throws DB_Exception.
    virtual void Read(void* buffer, unsigned long size) = 0;
    // Accepts exactly size bytes or throws DB_Exception.
    virtual void Write(const void* buffer, unsigned long size) = 0;
    virtual UT_String GetStreamName() const = 0;
    // Back to the start for reading.
    virtual void Reset() = 0;
    // Bytes that a reader may still get; readers bound every count by it before
    // they allocate. kUnknownSize when the stream cannot tell.
    virtual unsigned long long GetBytesLeft() const { return kUnknownSize; }

    static constexpr unsigned long long kUnknownSize = std::numeric_limits<unsigned long long>::max();
};
