#include "PL_LockFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the file at path is still the one we created (not deleted, and not
// replaced by another holder's lock).
bool IsSameFile(std::FILE* file, std::string const& path)
{
    struct stat held, current;
    return fstat(fileno(file), &held) == 0 && lstat(path.c_str(), &current) == 0 &&
           held.st_dev == current.st_dev && held.st_ino == current.st_ino;
}

} // namespace

bool PL_LockFile::Lock(PL_FileSpec const& path)
{
    if (m_file) {
        if (path != m_spec)
            return false;
        if (IsSameFile(m_file, m_spec.GetUTF8Path()))
            return true;
        // Our file was removed behind our back: try to take the lock anew.
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_spec = path;
    const std::string name = path.GetUTF8Path();
    if (name.empty())
        return false;
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    m_file = fdopen(fd, "w");
    if (!m_file) {
        close(fd);
        unlink(name.c_str());
    }
    return m_file != nullptr;
}

void PL_LockFile::Unlock()
{
    if (!m_file)
        return;
    const std::string name = m_spec.GetUTF8Path();
    const bool ours = IsSameFile(m_file, name);
    std::fclose(m_file);
    m_file = nullptr;
    if (ours)
        unlink(name.c_str());
}
