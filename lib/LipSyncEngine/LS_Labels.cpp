/*
 * Interns names in hashed chains, so that equal names share one cell and can be compared by
 * pointer. GetLabId searches a chain and, if asked to, puts a cell made by NewCell at its head.
 * TriStrip and ReadLabel work on the caller's buffer and leave the table alone.
 */
#include "LS_Labels.h"

#include "LS_Error.h"
#include "LipsyncMemoryManager.h"

#include <cstdint>
#include <cstring>
#include <istream>

namespace lipsync {

namespace {

NameCell* s_lsHashTable[kLabelHashSize] = {};

unsigned Hash(char const* name)
{
    // Unsigned arithmetic wraps on long names. "ab" gives 97 * 31 + 98 = 3105, so it goes to chain
    // 3105 % 701 = 301.
    std::uint32_t h = 0;
    for (char const* p = name; *p; ++p)
        h = h * 31u + static_cast<std::uint32_t>(static_cast<int>(static_cast<signed char>(*p)));
    return h % kLabelHashSize;
}

} // namespace

LabId NewCell(char const* name)
{
    std::size_t const length = std::strlen(name);
    NameCell* cell = static_cast<NameCell*>(LipsyncMemoryManager::calloc(1, sizeof(NameCell)));
    char* copy = static_cast<char*>(LipsyncMemoryManager::malloc(length + 1));
    if (!cell || !copy)
        Error(2, "NewCell: Cannot allocate label %s", name);
    std::memcpy(copy, name, length + 1);
    cell->name = copy;
    return cell;
}

LabId GetLabId(char const* name, bool create)
{
    unsigned const bucket = Hash(name);
    for (NameCell* cell = s_lsHashTable[bucket]; cell; cell = cell->next)
        if (std::strcmp(cell->name, name) == 0)
            return cell;
    if (!create)
        return nullptr;
    NameCell* cell = NewCell(name);
    cell->next = s_lsHashTable[bucket];
    s_lsHashTable[bucket] = cell;
    return cell;
}

void InitLabel()
{
    for (NameCell*& bucket : s_lsHashTable)
        bucket = nullptr;
}

void TriStrip(char* name)
{
    // The parts overlap, hence memmove; the extra 1 moves the terminator too.
    if (char* minus = std::strchr(name, '-'))
        std::memmove(name, minus + 1, std::strlen(minus + 1) + 1);
    if (char* plus = std::strrchr(name, '+'))
        *plus = '\0';
}

bool ReadLabel(std::istream& in, char* buf)
{
    int count = 0;
    int c = in.get();
    if (c == std::char_traits<char>::eof())
        return false;
    while (c != std::char_traits<char>::eof() && c != '\n') {
        // Characters past the limit are consumed but dropped, so the next call starts on a new
        // line. buf needs 100 bytes.
        if (count < kMaxLabelLength)
            buf[count++] = static_cast<char>(c);
        c = in.get();
    }
    buf[count] = '\0';
    return true;
}

} // namespace lipsync
