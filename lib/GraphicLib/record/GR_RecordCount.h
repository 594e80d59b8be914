#pragma once
// Counts of the drawing record, checked against the bytes left before
// anything is allocated for them.

#include "CPersistentStore.h"

#include <cstdint>

// Reads a 32-bit count of records of at least minBytes each; a negative count
// (as a signed number) or one the bytes left cannot hold raises DB_Exception.
inline std::uint32_t GR_ReadRecordCount(CPersistentStore& store, unsigned minBytes)
{
    std::int32_t count = 0;
    store >> count;
    if (count < 0)
        store.ThrowUnexpectedData();
    unsigned long long const left = store.GetBytesLeft();
    if (left != DB_Stream::kUnknownSize && static_cast<unsigned long long>(count) * minBytes > left)
        store.ThrowUnexpectedData();
    return static_cast<std::uint32_t>(count);
}
