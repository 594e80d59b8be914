/*
 * Writes and reads node positions in one matching layout, so the two operators must change
 * together.
 */
#include "DB_UtilityEncodings.h"

CPersistentStore& operator<<(CPersistentStore& store, const UT_NodePosition& position)
{
    store.WriteCount(position.size());
    for (std::uint32_t index : position)
        store << static_cast<unsigned int>(index);
    return store;
}

CPersistentStore& operator>>(CPersistentStore& store, UT_NodePosition& position)
{
    const std::size_t count = store.ReadCount();
    UT_NodePosition result;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned int index = 0;
        store >> index;
        result.Append(index);
    }
    // Assigned after the last index is read, so a throwing read leaves the caller's position
    // untouched.
    position = std::move(result);
    return store;
}
