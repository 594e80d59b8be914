// The deletability test the save journal runs before it replaces files.

#include "PL_FileSpec.h"

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

bool IsInUsersGroups(gid_t group)
{
    if (group == getegid())
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int filled = getgroups(count, groups.data());
    for (int i = 0; i < filled; ++i)
        if (groups[static_cast<std::size_t>(i)] == group)
            return true;
    return false;
}

// Whether the user may remove entries of the folder: write and search
// permission of the class the user falls in.
bool MayRemoveEntries(struct stat const& folder)
{
    const uid_t user = geteuid();
    if (user == 0)
        return true;
    if (folder.st_uid == user)
        return (folder.st_mode & (S_IWUSR | S_IXUSR)) == (S_IWUSR | S_IXUSR);
    if (IsInUsersGroups(folder.st_gid))
        return (folder.st_mode & (S_IWGRP | S_IXGRP)) == (S_IWGRP | S_IXGRP);
    return (folder.st_mode & (S_IWOTH | S_IXOTH)) == (S_IWOTH | S_IXOTH);
}

// The immutable and append-only attributes lock an item; a file system
// mounted read-only locks everything on it.
bool IsLocked(std::string const& path, bool isLink, std::string const& holder)
{
    struct statvfs volume;
    if (statvfs(holder.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY))
        return true;
    if (isLink)
        return false;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool locked = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL));
    close(fd);
    return locked;
}

bool Check(PL_FileSpec const& item, bool recursive, std::set<PL_FileSpec>* failures)
{
    const std::string path = item.GetUTF8Path();
    struct stat info;
    if (path.empty() || lstat(path.c_str(), &info) != 0)
        return false;
    const bool isLink = S_ISLNK(info.st_mode);
    // A link is removed, not followed, so only a real item needs to be readable.
    if (!isLink && item.TestAccess(false) != 0)
        return false;
    if (S_ISDIR(info.st_mode)) {
        for (PL_FileSpec const& child : item) {
            if (!recursive)
                return false;
            if (!CanDeleteFile(child, true, failures))
                return false;
        }
    }
    // The folder that holds the item decides whether its entry may go.
    const std::string holder = path.substr(0, std::max<std::size_t>(path.rfind('/'), 1));
    struct stat folder;
    if (stat(holder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        return false;
    if (!MayRemoveEntries(folder))
        return false;
    const uid_t user = geteuid();
    if (user != 0 && (folder.st_mode & S_ISVTX) && folder.st_uid != user && info.st_uid != user)
        return false;
    return !IsLocked(path, isLink, holder);
}

} // namespace

bool CanDeleteFile(PL_FileSpec const& item, bool recursive, std::set<PL_FileSpec>* failures)
{
    if (Check(item, recursive, failures))
        return true;
    if (failures)
        failures->insert(item);
    return false;
}
