#include "DB_DiskAccess.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

DB_DiskAccess::RenameFunction s_rename = DB_DiskAccess::RenameOnDisk;
DB_DiskAccess::SyncFunction s_sync = DB_DiskAccess::SyncOnDisk;

} // namespace

int DB_DiskAccess::Rename(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    return s_rename(item, newName, replace);
}

int DB_DiskAccess::Sync(const PL_FileSpec& item)
{
    return s_sync(item);
}

int DB_DiskAccess::RenameOnDisk(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    if (!replace)
        return item.Rename(newName);
    PL_FileSpec target(item);
    if (target.Up() != 0 || target.Add(newName) != 0)
        return -1;
    const std::string from = item.GetUTF8Path();
    const std::string to = target.GetUTF8Path();
    if (from.empty() || to.empty())
        return -1;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int DB_DiskAccess::SyncOnDisk(const PL_FileSpec& item)
{
    const std::string path = item.GetUTF8Path();
    if (path.empty())
        return -1;
    // Never blocks on a special file; a folder is opened to sync its entries.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    const int result = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    return result;
}

void DB_DiskAccess::SetRenameFunction(RenameFunction rename)
{
    s_rename = rename ? rename : RenameOnDisk;
}

void DB_DiskAccess::SetSyncFunction(SyncFunction sync)
{
    s_sync = sync ? sync : SyncOnDisk;
}
