#pragma once
// Keeps two copies of the program from editing one template library at once:
// the lock is an empty file that exists while a holder keeps it open. The file
// is created atomically, so of several processes racing for it exactly one
// wins. A lock file left by a crash keeps the lock taken until it is deleted.

#include "PL_FileSpec.h"

class PL_LockFile
{
public:
    PL_LockFile() = default;
    ~PL_LockFile() { Unlock(); }
    PL_LockFile(PL_LockFile const&) = delete;
    PL_LockFile& operator=(PL_LockFile const&) = delete;

    // True when this object holds the lock at path afterwards. An object holds
    // one lock: asking for another path while holding one fails and keeps it.
    bool Lock(PL_FileSpec const& path);
    // Closes and deletes the file if this object holds it.
    void Unlock();

    bool IsLocked() const { return m_file != nullptr; }
    PL_FileSpec const& GetLockFile() const { return m_spec; }

private:
    std::FILE* m_file = nullptr;
    PL_FileSpec m_spec;
};
