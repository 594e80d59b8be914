#pragma once
// What the start page reads of the application's recent-file list: the
// number of entries and each entry's current path, most recent first.

#include "PL_FileSpec.h"

class SU_RecentFiles
{
public:
    virtual ~SU_RecentFiles() = default;
    virtual unsigned long GetSize() const = 0;
    // An empty path for an entry that cannot be resolved.
    virtual PL_FileSpec GetFileSpec(unsigned long index) const = 0;
};
