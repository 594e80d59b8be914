#include "PL_TempFolder.h"

#include <cerrno>
#include <string>

#include <QStandardPaths>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kTempFolderName[] = "CelvaneTempDir";
const char kRunPrefix[] = "run-";

// A run folder whose lock can be taken belongs to a run that has ended.
bool IsEndedRun(PL_FileSpec const& item)
{
    if (!item.GetName(true).starts_with(UT_String(kRunPrefix).c_str()))
        return true; // not a run folder: a leftover of its own
    const int fd = open(item.GetUTF8Path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool ended = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return ended;
}

} // namespace

PL_TempFolder::PL_TempFolder(PL_FileSpec const& dataFolder) : m_dataFolder(dataFolder) {}

PL_TempFolder::~PL_TempFolder()
{
    if (m_lock >= 0) {
        close(m_lock);
        m_folder.Delete();
    }
}

PL_TempFolder& PL_TempFolder::Instance()
{
    // Never destroyed: the files of the run stay usable until the process ends;
    // the next run deletes them.
    static PL_TempFolder* instance = new PL_TempFolder(
        PL_FileSpec(UT_String(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))));
    return *instance;
}

PL_FileSpec PL_TempFolder::Folder() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_folder;
}

int PL_TempFolder::NewFile(PL_FileSpec& file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    file.IFileSpec();
    if (!m_folder.IsValid())
        if (const int error = SetUp())
            return error;
    for (;;) {
        ++m_counter;
        PL_FileSpec candidate(m_folder);
        if (candidate.Add(UT_String("tmpfs_" + std::to_string(m_counter) + ".tmp")) != 0)
            return -1;
        struct stat info;
        if (lstat(candidate.GetUTF8Path().c_str(), &info) != 0) {
            file = candidate;
            return 0;
        }
    }
}

int PL_TempFolder::SetUp()
{
    if (!m_dataFolder.IsValid())
        return ENOENT;
    PL_FileSpec parent(m_dataFolder);
    if (const int error = parent.CreateFolder())
        return error;
    if (parent.Add(UT_String(kTempFolderName)) != 0)
        return -1;
    if (!parent.IsFolder())
        parent.Delete(); // a file or a dangling link in the way
    if (const int error = parent.CreateFolder())
        return error;
    DeleteEndedRuns(parent);

    // Another run cleaning up may remove a folder made before it was locked: retry.
    int error = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::string pattern = parent.GetUTF8Path() + "/" + kRunPrefix + "XXXXXX";
        if (!mkdtemp(pattern.data()))
            return errno;
        const int fd = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            error = errno;
            continue;
        }
        struct stat info;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &info) == 0 && info.st_nlink > 0) {
            m_lock = fd;
            m_folder = PL_FileSpec(UT_String(pattern));
            return 0;
        }
        error = errno ? errno : ENOENT;
        close(fd);
        rmdir(pattern.c_str());
    }
    return error;
}

void PL_TempFolder::DeleteEndedRuns(PL_FileSpec const& parent)
{
    for (PL_FileSpec_iterator it = parent.begin(); it != parent.end(); ++it)
        if (IsEndedRun(*it))
            it->Delete(); // a failure only leaves a leftover
}
