/*
 * Opens a file first and judges it afterwards through the descriptor, so the checks apply to the
 * very file that will be read, even if the name is given to another meanwhile. Each refusal closes
 * the descriptor before errno is set, as closing may change errno. Check runs the same test and
 * keeps only the verdict.
 */
#include "PL_RegularFile.h"

#include "PL_FileSpec.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int PL_RegularFile::Open(const std::string& path, unsigned long long maxBytes, Refusal& refusal,
                         unsigned long long& size)
{
    size = 0;
    // Preset for the two early returns below; later steps overwrite it.
    refusal = Refusal::kCannotOpen;
    if (path.empty()) {
        errno = EINVAL;
        return -1;
    }
    // Non-blocking, so that opening a pipe does not wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        refusal = Refusal::kNotRegular;
        errno = ENXIO;
        return -1;
    }
    // The sign is tested before the cast: -1 would turn into the value of kAnySize and pass that
    // limit.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
        close(fd);
        refusal = Refusal::kTooLarge;
        errno = EFBIG;
        return -1;
    }
    // The flag was needed only for opening; callers get ordinary blocking reads.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = static_cast<unsigned long long>(info.st_size);
    refusal = Refusal::kNone;
    return fd;
}

int PL_RegularFile::Open(const PL_FileSpec& file, unsigned long long maxBytes, Refusal& refusal,
                         unsigned long long& size)
{
    return Open(file.GetUTF8Path(), maxBytes, refusal, size);
}

PL_RegularFile::Refusal PL_RegularFile::Check(const std::string& path, unsigned long long maxBytes)
{
    Refusal refusal = Refusal::kNone;
    unsigned long long size = 0;
    const int fd = Open(path, maxBytes, refusal, size);
    if (fd >= 0)
        close(fd);
    return refusal;
}

PL_RegularFile::Refusal PL_RegularFile::Check(const PL_FileSpec& file, unsigned long long maxBytes)
{
    return Check(file.GetUTF8Path(), maxBytes);
}

bool PL_RegularFile::ReadFully(int fd, unsigned char* buffer, std::size_t size)
{
    // One read may return less than asked: for 10 bytes, 6 and then 4 succeed, while 6 and then 0
    // (end of file) give false. A size of 0 succeeds without reading.
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::read(fd, buffer + done, size - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    return done == size;
}

void PL_RegularFile::CloseDescriptor(int fd)
{
    close(fd);
}
