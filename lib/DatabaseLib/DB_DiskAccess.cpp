/*
 * Routes rename, sync and create through three replaceable function pointers, which start at the
 * implementations that call the file system. A rename that must not replace first asks the kernel
 * to refuse an existing name; where that is unsupported, it reserves the name with an empty item
 * and renames over it. The pointers are plain statics without a lock, so they should be swapped
 * only while no save is running.
 */
#include "DB_DiskAccess.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DB_DiskAccess::RenameFunction s_rename = DB_DiskAccess::RenameOnDisk;
DB_DiskAccess::SyncFunction s_sync = DB_DiskAccess::SyncOnDisk;
DB_DiskAccess::CreateFunction s_create = DB_DiskAccess::CreateOnDisk;

} // namespace

int DB_DiskAccess::Rename(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    return s_rename(item, newName, replace);
}

int DB_DiskAccess::Sync(const PL_FileSpec& item)
{
    return s_sync(item);
}

int DB_DiskAccess::Create(const PL_FileSpec& file)
{
    return s_create(file);
}

int DB_DiskAccess::RenameOnDisk(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    // The target is the item's parent folder with the new name added: /a/x renamed to y aims at
    // /a/y. The result is -1 when a path cannot be formed, as no system call has then set errno.
    PL_FileSpec target(item);
    if (target.Up() != 0 || target.Add(newName) != 0)
        return -1;
    const std::string from = item.GetUTF8Path();
    const std::string to = target.GetUTF8Path();
    if (from.empty() || to.empty())
        return -1;
    if (replace)
        return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    // The kernel checks and renames in one step; a separate existence test would leave a gap in
    // which another process could take the name.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Not every file system can refuse an existing name in the rename itself.
    return errno == EINVAL || errno == ENOSYS ? RenameReservingName(item, newName) : errno;
}

int DB_DiskAccess::RenameReservingName(const PL_FileSpec& item, const UT_String& newName)
{
    PL_FileSpec target(item);
    if (target.Up() != 0 || target.Add(newName) != 0)
        return -1;
    const std::string from = item.GetUTF8Path();
    const std::string to = target.GetUTF8Path();
    struct stat info;
    if (from.empty() || to.empty())
        return -1;
    // lstat describes the item itself, so a symbolic link to a folder counts as a non-folder, and
    // the link is what gets renamed.
    if (lstat(from.c_str(), &info) != 0)
        return errno;
    // Made exclusively, the empty item holds the name (EEXIST when another
    // save has it); a rename then replaces only it, being of the same kind.
    const bool folder = S_ISDIR(info.st_mode);
    if (folder) {
        if (mkdir(to.c_str(), 0700) != 0)
            return errno;
    } else {
        const int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return errno;
        close(fd);
    }
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return 0;
    // Saved before the cleanup, because rmdir or unlink may overwrite errno. Removing the
    // placeholder frees the name for another try.
    const int error = errno;
    if (folder)
        rmdir(to.c_str());
    else
        unlink(to.c_str());
    return error;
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
    // The error is taken before close can change errno.
    const int result = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    return result;
}

int DB_DiskAccess::CreateOnDisk(const PL_FileSpec& file)
{
    const std::string path = file.GetUTF8Path();
    if (path.empty())
        return EINVAL;
    // O_EXCL makes an existing item fail with EEXIST, even a dangling link. The mode 0666 is
    // narrowed by the process umask.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return errno;
    close(fd);
    return 0;
}

void DB_DiskAccess::SetRenameFunction(RenameFunction rename)
{
    s_rename = rename ? rename : RenameOnDisk;
}

void DB_DiskAccess::SetSyncFunction(SyncFunction sync)
{
    s_sync = sync ? sync : SyncOnDisk;
}

void DB_DiskAccess::SetCreateFunction(CreateFunction create)
{
    s_create = create ? create : CreateOnDisk;
}
