// The scratch disk's file calls: definitions of the C library's own names,
// which the test program exports, so that the libraries' calls (and Qt's)
// come here first. Each passes straight on while no disk is made, and for
// any file outside the disk; the C library's call (or the sanitizer's in
// front of it) is the next definition of the name.

#include "DB_ScratchDisk.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace {

// One disk's limits and state. The use made of it is not kept here: each check walks the folder
// again, so there is no running total to keep in step with removals, truncations or writes by
// another route.
struct ScratchDiskState
{
    // Resolved by Canonical, as OnDisk compares plain text: a root that still held a symbolic link
    // would not match the paths that Resolve and FdPath give.
    std::string root;
    // The limit, not the bytes in use; the same holds for inodes.
    long long bytes = 0;
    long long inodes = 0;
    // Atomic, as MakeReadOnly may set it while another thread's file call reads it.
    std::atomic<bool> readOnly{false};
};

// Null while no disk is made, and every check then answers 0. It is initialized at compile time,
// so file calls made by static constructors, before main, already find a valid null here.
std::atomic<ScratchDiskState*> s_scratchDisk{nullptr};

// Looks up the next definition of the name after this program's own; calling the name directly
// would come back here without end. The static keeps the address, so each function looks it up
// once.
#define SCRATCH_REAL(name)                                                                                   \
    static const auto real = reinterpret_cast<decltype(&::name)>(dlsym(RTLD_NEXT, #name))
// The mode argument of an open, there only when it may create.
#define SCRATCH_OPEN_MODE(flags)                                                                             \
    mode_t mode = 0;                                                                                         \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                                                   \
        va_list args;                                                                                        \
        va_start(args, flags);                                                                               \
        mode = static_cast<mode_t>(va_arg(args, int));                                                       \
        va_end(args);                                                                                        \
    }
// Fails the call with the check's error, if any.
#define SCRATCH_REFUSE(check)                                                                                \
    if (const int error = (check))                                                                           \
    return Fail(error)

// Rounds up to whole 4096-byte pages: 0 stays 0, 1 and 4096 give 4096, 4097 gives 8192.
long long PagesOf(long long size)
{
    return (size + 4095) / 4096 * 4096;
}

// Empty when the path does not exist or cannot be resolved; Resolve relies on this to tell an
// existing item from a new one.
std::string Canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved))
        return resolved;
    return std::string();
}

// Asks the kernel which file the descriptor stands for, since write and its like carry no path.
// Pipes and sockets give a text that does not start with a slash, so it never matches an absolute
// root; a closed descriptor gives an empty string.
std::string FdPath(int fd)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = readlink(link, target, sizeof target - 1);
    // readlink sets no ending zero, so the length it returns must bound the string.
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

// The absolute path of the named item, its folder resolved (the item itself
// may not exist yet).
std::string Resolve(int dirfd, const char* path)
{
    if (!path)
        return std::string();
    std::string full = path;
    // A relative path starts at the working folder or at dirfd, as in the C library: "disk/a" from
    // /tmp/t becomes "/tmp/t/disk/a".
    if (full.empty() || full[0] != '/') {
        std::string base;
        if (dirfd == AT_FDCWD) {
            char cwd[PATH_MAX];
            base = getcwd(cwd, sizeof cwd) ? cwd : "";
        } else {
            base = FdPath(dirfd);
        }
        full = base + "/" + full;
    }
    // Without this the last slash of "/t/disk/new/" would split off an empty name instead of
    // "new". A lone "/" stays.
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    // An item that exists is resolved whole, so a path outside the disk that leads onto it through
    // a symbolic link counts as on it.
    std::string whole = Canonical(full);
    if (!whole.empty())
        return whole;
    // For a new item only the folder can be resolved, and the name is put back after it: with
    // /link leading to /t/disk, "/link/new" becomes "/t/disk/new".
    const std::size_t slash = full.rfind('/');
    // A slash at 0 would leave an empty folder name, which realpath refuses, so the root folder is
    // named outright.
    const std::string folder = Canonical(slash == 0 ? "/" : full.substr(0, slash));
    // If the folder is missing too, the path stays as it was built.
    return folder.empty() ? full : folder + full.substr(slash);
}

bool OnDisk(const ScratchDiskState& disk, const std::string& path)
{
    // The slash after the root must be tested as well: with the root "/t/disk", "/t/disk/a" is on
    // the disk but "/t/disk2" is not.
    return path == disk.root ||
           (path.size() > disk.root.size() && path.compare(0, disk.root.size(), disk.root) == 0 &&
            path[disk.root.size()] == '/');
}

// The disk's pages in use and its inodes (the folder itself is one).
void Usage(const std::string& folder, long long& bytes, long long& inodes)
{
    DIR* dir = opendir(folder.c_str());
    // A folder that cannot be opened adds nothing to the counts, which the callers have set
    // beforehand.
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Following these would walk the same folder again without end, or climb out of the disk.
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        struct stat info;
        // lstat does not follow symbolic links, so a link counts as one inode and its target is
        // not counted through it. An entry that vanished since readdir is passed over.
        if (lstat(path.c_str(), &info) != 0)
            continue;
        ++inodes;
        // Counts by length, not by blocks really taken, so a file with holes counts in full.
        // Folders and links take an inode but no bytes.
        if (S_ISREG(info.st_mode))
            bytes += PagesOf(info.st_size);
        else if (S_ISDIR(info.st_mode))
            Usage(path, bytes, inodes);
    }
    closedir(dir);
}

// Uses lstat, so a symbolic link whose target is missing still counts as there.
bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// 0, or the error of a change at the path (creating says a new inode comes).
int Change(const std::string& path, bool creating)
{
    ScratchDiskState* disk = s_scratchDisk.load();
    if (!disk || !OnDisk(*disk, path))
        return 0;
    // Asked before the inode count, so a disk that is both full and read-only answers EROFS.
    if (disk->readOnly)
        return EROFS;
    // Only a new item needs an inode, so an existing file still opens with O_CREAT on a full disk,
    // and the walk over the folder is spared.
    if (creating && !Exists(path)) {
        long long bytes = 0, inodes = 1;
        Usage(disk->root, bytes, inodes);
        // The count starts at 1 for the root. With nr_inodes=3, a folder and a file in it bring it
        // to 3, and the next new item gets ENOSPC.
        if (inodes >= disk->inodes)
            return ENOSPC;
    }
    return 0;
}

int ChangeAt(int dirfd, const char* path, bool creating)
{
    // Leaves before Resolve, whose path lookups would otherwise burden every file call of the
    // program while no disk is made.
    if (!s_scratchDisk.load())
        return 0;
    return Change(Resolve(dirfd, path), creating);
}

// 0, or the error of writing count bytes at offset (-1: where the file
// stands) to the open file.
int WriteTo(int fd, long long offset, long long count)
{
    ScratchDiskState* disk = s_scratchDisk.load();
    if (!disk || count <= 0)
        return 0;
    const std::string path = FdPath(fd);
    if (!OnDisk(*disk, path))
        return 0;
    if (disk->readOnly)
        return EROFS;
    struct stat info;
    // Only regular files take up pages; anything else goes on to the real call.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    // With O_APPEND the kernel writes at the end of the file wherever the position stands, so the
    // end is what counts.
    if (offset < 0)
        offset = (fcntl(fd, F_GETFL) & O_APPEND) ? info.st_size : lseek(fd, 0, SEEK_CUR);
    long long bytes = 0, inodes = 1;
    Usage(disk->root, bytes, inodes);
    // Overwriting inside the file leaves its size alone; only a write that passes the end makes it
    // grow.
    const long long end = offset + count > info.st_size ? offset + count : info.st_size;
    // The file's present pages come off before its new ones go on. With 65536 allowed and one file
    // of 60000 bytes (61440 in pages), 10000 more at its end would need 73728, so the answer is
    // ENOSPC. The write is refused whole, never cut to what would fit.
    return bytes - PagesOf(info.st_size) + PagesOf(end) > disk->bytes ? ENOSPC : 0;
}

bool OpensToChange(int flags)
{
    // O_CREAT and O_TRUNC count even with O_RDONLY, as they can make or empty a file without write
    // access.
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC));
}

// Looks at the whole mode, since the plus may come second or third, as in "r+" and "rb+". A null
// mode gives false.
bool OpensToChange(const char* mode)
{
    for (const char* c = mode; c && *c; ++c)
        if (*c == 'w' || *c == 'a' || *c == '+')
            return true;
    return false;
}

// Only the first letter decides: "r+" writes but needs a file that is already there.
bool OpensToCreate(const char* mode)
{
    return mode && (mode[0] == 'w' || mode[0] == 'a');
}

// Reports an error the C library's way, so that a refused call can set errno and return in one
// step.
int Fail(int error)
{
    errno = error;
    return -1;
}

int OpenError(int dirfd, const char* path, int flags)
{
    return OpensToChange(flags) ? ChangeAt(dirfd, path, flags & O_CREAT) : 0;
}

// Sets errno when the stream may not open.
bool StreamError(const char* path, const char* mode)
{
    const int error = OpensToChange(mode) ? ChangeAt(AT_FDCWD, path, OpensToCreate(mode)) : 0;
    if (error)
        errno = error;
    return error != 0;
}

// 0, or EROFS for a check of write access on a read-only disk.
int AccessError(int dirfd, const char* path, int mode)
{
    // Asks with creating false, as a check of access makes nothing and so must not fail for want
    // of inodes.
    const int error = (mode & W_OK) ? ChangeAt(dirfd, path, false) : 0;
    return error == EROFS ? error : 0;
}

} // namespace

DB_ScratchDisk::DB_ScratchDisk(const std::string& path, const std::string& options)
{
    // Comes before Canonical, which can only resolve a folder that exists. A folder already there
    // makes mkdir fail, and it is used as it is.
    mkdir(path.c_str(), 0700);
    auto* disk = new ScratchDiskState;
    disk->root = Canonical(path);
    // A limit not named in the options stays at 2 to the power 40, far beyond what a test fills.
    disk->bytes = 1LL << 40;
    disk->inodes = 1LL << 40;
    std::size_t at = 0;
    // For "size=64k,nr_inodes=8" the first round cuts out "size=64k", where strtoll reads 64 and
    // stops at the k, giving 65536; the second starts after the comma. The last option has no
    // comma, so its end is the text's end and the loop stops after it. Unknown keys and options
    // without an equals sign are passed over.
    while (at < options.size()) {
        std::size_t end = options.find(',', at);
        if (end == std::string::npos)
            end = options.size();
        const std::string option = options.substr(at, end - at);
        const std::size_t equals = option.find('=');
        if (equals != std::string::npos) {
            const std::string key = option.substr(0, equals);
            char* unit = nullptr;
            long long value = std::strtoll(option.c_str() + equals + 1, &unit, 10);
            if (unit && (*unit == 'k' || *unit == 'K'))
                value <<= 10;
            else if (unit && (*unit == 'm' || *unit == 'M'))
                value <<= 20;
            if (key == "size")
                disk->bytes = value;
            else if (key == "nr_inodes")
                disk->inodes = value;
        }
        at = end + 1;
    }
    // Comes last, so that no file call sees a half-filled state. A disk still set from before is
    // replaced and freed.
    delete s_scratchDisk.exchange(disk);
}

DB_ScratchDisk::~DB_ScratchDisk()
{
    // Takes down whichever disk is set. File calls on other threads must have ended by now, as a
    // check keeps the plain pointer while it walks the folder. The folder and its files stay.
    delete s_scratchDisk.exchange(nullptr);
}

void DB_ScratchDisk::MakeReadOnly()
{
    // The flag is read at each check, so a descriptor opened for writing earlier is refused at its
    // next write as well. Without a disk nothing happens.
    if (ScratchDiskState* disk = s_scratchDisk.load())
        disk->readOnly = true;
}

extern "C" {

int open(const char* path, int flags, ...)
{
    SCRATCH_REAL(open);
    SCRATCH_OPEN_MODE(flags);
    // The check comes before the real call, so a refused open has neither made nor emptied the
    // file. The same order holds in the calls below.
    SCRATCH_REFUSE(OpenError(AT_FDCWD, path, flags));
    return real(path, flags, mode);
}

// Programs built with 64-bit file offsets reach the C library by the 64 names, so these need
// definitions of their own.
int open64(const char* path, int flags, ...)
{
    SCRATCH_REAL(open64);
    SCRATCH_OPEN_MODE(flags);
    SCRATCH_REFUSE(OpenError(AT_FDCWD, path, flags));
    return real(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    SCRATCH_REAL(openat);
    SCRATCH_OPEN_MODE(flags);
    SCRATCH_REFUSE(OpenError(dirfd, path, flags));
    return real(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    SCRATCH_REAL(openat64);
    SCRATCH_OPEN_MODE(flags);
    SCRATCH_REFUSE(OpenError(dirfd, path, flags));
    return real(dirfd, path, flags, mode);
}

int creat(const char* path, mode_t mode)
{
    // Goes through the open above, which makes the check.
    return open(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int creat64(const char* path, mode_t mode)
{
    return open64(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

FILE* fopen(const char* path, const char* mode)
{
    SCRATCH_REAL(fopen);
    // The C library's fopen opens the file by an internal call that does not come through the open
    // above, so the check is made here.
    return StreamError(path, mode) ? nullptr : real(path, mode);
}

FILE* fopen64(const char* path, const char* mode)
{
    SCRATCH_REAL(fopen64);
    return StreamError(path, mode) ? nullptr : real(path, mode);
}

int mkdir(const char* path, mode_t mode) noexcept
{
    SCRATCH_REAL(mkdir);
    SCRATCH_REFUSE(ChangeAt(AT_FDCWD, path, true));
    return real(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode) noexcept
{
    SCRATCH_REAL(mkdirat);
    SCRATCH_REFUSE(ChangeAt(dirfd, path, true));
    return real(dirfd, path, mode);
}

// A rename onto the disk from elsewhere brings an inode.
static int RenameError(int fromfd, const char* from, int tofd, const char* to)
{
    if (!s_scratchDisk.load())
        return 0;
    const std::string source = Resolve(fromfd, from);
    const std::string target = Resolve(tofd, to);
    // Moving an item off the disk changes the disk too, so the source is checked even when the
    // target lies elsewhere.
    if (const int error = Change(source, false))
        return error;
    ScratchDiskState* disk = s_scratchDisk.load();
    // A move within the disk keeps its inode, so only a source from outside counts as creating.
    return Change(target, disk && !OnDisk(*disk, source));
}

int rename(const char* from, const char* to) noexcept
{
    SCRATCH_REAL(rename);
    SCRATCH_REFUSE(RenameError(AT_FDCWD, from, AT_FDCWD, to));
    return real(from, to);
}

int renameat(int fromfd, const char* from, int tofd, const char* to) noexcept
{
    SCRATCH_REAL(renameat);
    SCRATCH_REFUSE(RenameError(fromfd, from, tofd, to));
    return real(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned int flags) noexcept
{
    SCRATCH_REAL(renameat2);
    SCRATCH_REFUSE(RenameError(fromfd, from, tofd, to));
    return real(fromfd, from, tofd, to, flags);
}

int link(const char* from, const char* to) noexcept
{
    SCRATCH_REAL(link);
    SCRATCH_REFUSE(ChangeAt(AT_FDCWD, to, false));
    return real(from, to);
}

int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) noexcept
{
    SCRATCH_REAL(linkat);
    SCRATCH_REFUSE(ChangeAt(tofd, to, false));
    return real(fromfd, from, tofd, to, flags);
}

int symlink(const char* target, const char* path) noexcept
{
    SCRATCH_REAL(symlink);
    // A symbolic link takes an inode of its own where it stands; where it points does not matter.
    SCRATCH_REFUSE(ChangeAt(AT_FDCWD, path, true));
    return real(target, path);
}

int unlink(const char* path) noexcept
{
    SCRATCH_REAL(unlink);
    // Not creating, so only a read-only disk refuses: a full one must still let files go.
    SCRATCH_REFUSE(ChangeAt(AT_FDCWD, path, false));
    return real(path);
}

int unlinkat(int dirfd, const char* path, int flags) noexcept
{
    SCRATCH_REAL(unlinkat);
    SCRATCH_REFUSE(ChangeAt(dirfd, path, false));
    return real(dirfd, path, flags);
}

int rmdir(const char* path) noexcept
{
    SCRATCH_REAL(rmdir);
    SCRATCH_REFUSE(ChangeAt(AT_FDCWD, path, false));
    return real(path);
}

int chmod(const char* path, mode_t mode) noexcept
{
    SCRATCH_REAL(chmod);
    SCRATCH_REFUSE(ChangeAt(AT_FDCWD, path, false));
    return real(path, mode);
}

int fchmodat(int dirfd, const char* path, mode_t mode, int flags) noexcept
{
    SCRATCH_REAL(fchmodat);
    SCRATCH_REFUSE(ChangeAt(dirfd, path, false));
    return real(dirfd, path, mode, flags);
}

int fchmod(int fd, mode_t mode) noexcept
{
    SCRATCH_REAL(fchmod);
    ScratchDiskState* disk = s_scratchDisk.load();
    // There is only a descriptor here, so its path is asked of the kernel, and only once the disk
    // is known to be read-only.
    if (disk && disk->readOnly && OnDisk(*disk, FdPath(fd)))
        return Fail(EROFS);
    return real(fd, mode);
}

int truncate(const char* path, off_t length) noexcept
{
    SCRATCH_REAL(truncate);
    SCRATCH_REFUSE(ChangeAt(AT_FDCWD, path, false));
    return real(path, length);
}

int ftruncate(int fd, off_t length) noexcept
{
    SCRATCH_REAL(ftruncate);
    ScratchDiskState* disk = s_scratchDisk.load();
    if (disk && disk->readOnly && OnDisk(*disk, FdPath(fd)))
        return Fail(EROFS);
    return real(fd, length);
}

int access(const char* path, int mode) noexcept
{
    SCRATCH_REAL(access);
    // The folder's real permissions would still allow writing on a read-only disk, so W_OK must be
    // answered here. Checks for reading or existence pass on.
    SCRATCH_REFUSE(AccessError(AT_FDCWD, path, mode));
    return real(path, mode);
}

int faccessat(int dirfd, const char* path, int mode, int flags) noexcept
{
    SCRATCH_REAL(faccessat);
    SCRATCH_REFUSE(AccessError(dirfd, path, mode));
    return real(dirfd, path, mode, flags);
}

int euidaccess(const char* path, int mode) noexcept
{
    SCRATCH_REAL(euidaccess);
    SCRATCH_REFUSE(AccessError(AT_FDCWD, path, mode));
    return real(path, mode);
}

int eaccess(const char* path, int mode) noexcept
{
    return euidaccess(path, mode);
}

ssize_t write(int fd, const void* buffer, size_t count)
{
    SCRATCH_REAL(write);
    SCRATCH_REFUSE(WriteTo(fd, -1, static_cast<long long>(count)));
    return real(fd, buffer, count);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset)
{
    SCRATCH_REAL(pwrite);
    SCRATCH_REFUSE(WriteTo(fd, offset, static_cast<long long>(count)));
    return real(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset)
{
    SCRATCH_REAL(pwrite64);
    SCRATCH_REFUSE(WriteTo(fd, offset, static_cast<long long>(count)));
    return real(fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec* parts, int count)
{
    SCRATCH_REAL(writev);
    long long total = 0;
    // The parts are checked as one write, so either all of them go on or none.
    for (int i = 0; i < count; ++i)
        total += static_cast<long long>(parts[i].iov_len);
    SCRATCH_REFUSE(WriteTo(fd, -1, total));
    return real(fd, parts, count);
}

// What the stream holds unwritten counts where it stands.
size_t fwrite(const void* buffer, size_t size, size_t count, FILE* stream)
{
    SCRATCH_REAL(fwrite);
    // The C library empties a stream's buffer by internal calls that do not come through the write
    // above, so the capacity is checked as the bytes enter the stream.
    if (s_scratchDisk.load() && stream) {
        const off_t at = ftello(stream);
        // A stream without a position, such as a pipe, gives -1 and is not checked.
        if (at >= 0)
            if (const int error = WriteTo(fileno(stream), at, static_cast<long long>(size * count))) {
                errno = error;
                return 0;
            }
    }
    return real(buffer, size, count, stream);
}

} // extern "C"
