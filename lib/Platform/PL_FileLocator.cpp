#include "PL_FileLocator.h"

#include <cstring>
#include <deque>
#include <fcntl.h>

#include <QDir>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Moves are looked for this many folders above the one the item was in.
constexpr int kLevelsUp = 3;

std::string Parent(std::string const& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string Join(std::string const& folder, char const* name)
{
    return folder == "/" ? folder + name : folder + "/" + name;
}

} // namespace

std::uint64_t PL_FileLocator::BirthTime(std::string const& path)
{
    struct statx info;
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &info) != 0 ||
        !(info.stx_mask & STATX_BTIME))
        return 0;
    return static_cast<std::uint64_t>(info.stx_btime.tv_sec) * 1000000000ull + info.stx_btime.tv_nsec;
}

bool PL_FileLocator::Matches(std::string const& path, std::uint64_t device, std::uint64_t inode) const
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || info.st_dev != device || info.st_ino != inode)
        return false;
    const std::uint64_t birth = m_birthTime ? BirthTime(path) : 0;
    return birth == 0 || birth == m_birthTime;
}

std::string PL_FileLocator::Find(std::uint64_t device, std::uint64_t inode, std::string const& lastPath,
                                 std::uint64_t birthTime)
{
    m_birthTime = birthTime;
    if (lastPath.empty() || lastPath[0] != '/')
        return std::string();
    struct stat info;
    // Still there (possibly replaced by a newer file of the same name): the path wins.
    if (lstat(lastPath.c_str(), &info) == 0)
        return lastPath;
    std::string searched;
    int levels = kLevelsUp;
    // The whole disk is never searched: not from its root, nor above the home
    // folder. A top-level folder (/tmp, /usr, /media) holds whole trees of
    // others' files, so only its own entries are looked at.
    const std::string home = QDir::homePath().toStdString();
    for (std::string folder = Parent(lastPath); folder.size() > 1 && m_budget > 0 && levels-- >= 0;) {
        if (lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_dev == device) {
            const bool topLevel = Parent(folder) == "/" && folder != home;
            const std::string found = SearchBelow(folder, searched, device, inode, !topLevel);
            if (!found.empty())
                return found;
            searched = folder;
        }
        if (folder == home)
            break;
        folder = Parent(folder);
    }
    return std::string();
}

// Breadth first, so that nearby places are looked at first; `skip` was searched
// already. Without `descend` only the root's own entries are looked at.
std::string PL_FileLocator::SearchBelow(std::string const& root, std::string const& skip,
                                        std::uint64_t device, std::uint64_t inode, bool descend)
{
    std::deque<std::string> folders{root};
    while (!folders.empty() && m_budget > 0) {
        const std::string folder = folders.front();
        folders.pop_front();
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            continue;
        while (dirent* entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            if (m_budget == 0)
                break;
            --m_budget;
            const std::string path = Join(folder, entry->d_name);
            if (entry->d_ino == inode && Matches(path, device, inode)) {
                closedir(dir);
                return path;
            }
            const bool maybeFolder = entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN;
            if (!descend || !maybeFolder || path == skip)
                continue;
            struct stat info;
            if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_dev == device)
                folders.push_back(path);
        }
        closedir(dir);
    }
    return std::string();
}
