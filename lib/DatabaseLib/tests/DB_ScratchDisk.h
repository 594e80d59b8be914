#pragma once
// A small file system of a test's own: a tmpfs mounted on a folder inside the
// test's temporary folder, in a private mount namespace where the kernel
// allows one, and unmounted when this goes. It serves full disks, exhausted
// inodes and read-only folders that hold even for root. Where the kernel
// refuses the mount, IsMounted() is false and Reason() says why: the test
// skips with it.

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

class DB_ScratchDisk
{
public:
    // options: tmpfs options, such as "size=64k" or "nr_inodes=8".
    DB_ScratchDisk(const std::string& path, const std::string& options) : m_path(path)
    {
        std::filesystem::create_directories(path);
        EnterPrivateNamespace();
        m_mounted = ::mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        if (!m_mounted)
            m_reason = "a tmpfs cannot be mounted here: " + std::string(std::strerror(errno));
    }
    ~DB_ScratchDisk()
    {
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
    }
    DB_ScratchDisk(const DB_ScratchDisk&) = delete;
    DB_ScratchDisk& operator=(const DB_ScratchDisk&) = delete;

    bool IsMounted() const { return m_mounted; }
    const std::string& Reason() const { return m_reason; }

    // Nothing on the disk can be changed any more, by root neither.
    bool MakeReadOnly()
    {
        const int flags = MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV;
        if (::mount("tmpfs", m_path.c_str(), "tmpfs", flags, nullptr) == 0)
            return true;
        m_reason = "the tmpfs cannot be made read-only: " + std::string(std::strerror(errno));
        return false;
    }

private:
    // Mounts made after this are seen by this process only; where it is not
    // allowed, the mount is still undone by the destructor.
    static void EnterPrivateNamespace()
    {
        static const bool entered =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        (void)entered;
    }

    std::string m_path;
    std::string m_reason;
    bool m_mounted = false;
};
