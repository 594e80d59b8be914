#pragma once
// Lists of signed 32-bit values in the payload records: an unsigned 32-bit
// count, then the values. A count the bytes left cannot hold is damage.

#include "CPersistentStore.h"

#include <cstdint>
#include <vector>

inline void DD_StoreIntValues(CPersistentStore& store, const std::vector<int>& values)
{
    store << static_cast<unsigned int>(values.size());
    for (int value : values)
        store << value;
}

inline void DD_LoadIntValues(CPersistentStore& store, std::vector<int>& values)
{
    unsigned int count = 0;
    store >> count;
    if (count > store.GetBytesLeft() / 4)
        store.ThrowUnexpectedData();
    std::vector<int> read;
    // Grows with what is read when the stream cannot tell its size.
    read.reserve(count < 4096 ? count : 4096);
    for (unsigned int i = 0; i < count; ++i) {
        int value = 0;
        store >> value;
        read.push_back(value);
    }
    values = std::move(read);
}
