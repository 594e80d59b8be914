/*
 * Reads and writes single cells and counted lists of them, the list operators going through the
 * cell operators.
 */
#include "CDopeSheetCellObj.h"

#include "CPersistentStore.h"

namespace {
// A drawing id and an empty text.
constexpr unsigned long long kSmallestCell = 8;
} // namespace

CPersistentStore& operator<<(CPersistentStore& store, const CDopeSheetCellObj& cell)
{
    return store << cell.GetDrawingId() << cell.GetAnnotation();
}

CPersistentStore& operator>>(CPersistentStore& store, CDopeSheetCellObj& cell)
{
    DopeSheetDrawingId id;
    UT_String annotation;
    store >> id >> annotation;
    cell.SetDrawingId(id);
    cell.SetAnnotation(annotation);
    return store;
}

CPersistentStore& operator<<(CPersistentStore& store, const std::vector<CDopeSheetCellObj>& cells)
{
    store << static_cast<unsigned int>(cells.size());
    for (const CDopeSheetCellObj& cell : cells)
        store << cell;
    return store;
}

CPersistentStore& operator>>(CPersistentStore& store, std::vector<CDopeSheetCellObj>& cells)
{
    int count = 0;
    store >> count;
    // Checked before allocating, so a damaged count cannot demand huge memory: 1000 cells need at
    // least 8000 bytes left. The wide type keeps the product from overflowing.
    if (count < 0 || static_cast<unsigned long long>(count) * kSmallestCell > store.GetBytesLeft())
        store.ThrowUnexpectedData();
    // Filled apart from the target, so a read that throws midway leaves the caller's cells
    // untouched.
    std::vector<CDopeSheetCellObj> read(static_cast<std::size_t>(count));
    for (CDopeSheetCellObj& cell : read)
        store >> cell;
    cells = std::move(read);
    return store;
}
