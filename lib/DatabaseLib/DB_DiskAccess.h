#pragma once
// The file-system calls through which saves publish their files and make them
// durable. Every temporary a save makes, and every rename and sync, goes
// through here, so that tests can make a chosen step fail or watch the order
// of the steps.

#include "PL_FileSpec.h"
#include "UT_String.h"

class DB_DiskAccess
{
public:
    // Renames item within its folder. Without `replace` an existing item at
    // the new name is never replaced (EEXIST); with it, it is replaced in one
    // step. 0 or an errno value.
    using RenameFunction = int (*)(const PL_FileSpec& item, const UT_String& newName, bool replace);
    // Flushes a file's bytes, or a folder's entries, to the disk. 0 or an errno value.
    using SyncFunction = int (*)(const PL_FileSpec& item);
    // Makes an empty file where no item is (EEXIST when one is), never
    // through a symbolic link. 0 or an errno value.
    using CreateFunction = int (*)(const PL_FileSpec& file);

    static int Rename(const PL_FileSpec& item, const UT_String& newName, bool replace);
    static int Sync(const PL_FileSpec& item);
    static int Create(const PL_FileSpec& file);

    // The file system's own calls, for replacements that pass through.
    static int RenameOnDisk(const PL_FileSpec& item, const UT_String& newName, bool replace);
    static int SyncOnDisk(const PL_FileSpec& item);
    static int CreateOnDisk(const PL_FileSpec& file);
    // The rename that never replaces, where the file system has none of its
    // own (RENAME_NOREPLACE): an empty item made exclusively under the new
    // name holds it, and the item is renamed over that.
    static int RenameReservingName(const PL_FileSpec& item, const UT_String& newName);

    // Null restores the file system's own.
    static void SetRenameFunction(RenameFunction rename);
    static void SetSyncFunction(SyncFunction sync);
    static void SetCreateFunction(CreateFunction create);
};
