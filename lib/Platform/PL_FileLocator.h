#pragma once
// Finds an item by its device and inode after it was moved or renamed: looks
// at the given path, then searches the folder it was in and, widening, that
// folder's nearest ancestors (never the root, never above the home folder, and
// of a top-level folder such as /tmp only its own entries).
// Symbolic links are not followed and other devices are not entered; the
// search gives up after a bounded number of entries.

#include "UT_String.h"

#include <cstddef>
#include <cstdint>
#include <string>

class PL_FileLocator
{
public:
    explicit PL_FileLocator(std::size_t entryBudget = 50000) : m_budget(entryBudget) {}

    // The item's current path (UTF-8), or empty when it was not found. A
    // non-zero birth time (PL_FileLocator::BirthTime) must match too: once an
    // item is deleted its inode can pass to an unrelated new file.
    std::string Find(std::uint64_t device, std::uint64_t inode, std::string const& lastPath,
                     std::uint64_t birthTime = 0);

    // Creation time in nanoseconds, or 0 where the file system does not keep one.
    static std::uint64_t BirthTime(std::string const& path);

private:
    std::string SearchBelow(std::string const& folder, std::string const& skip, std::uint64_t device,
                            std::uint64_t inode, bool descend);
    bool Matches(std::string const& path, std::uint64_t device, std::uint64_t inode) const;

    std::uint64_t m_birthTime = 0;

    std::size_t m_budget;
};
