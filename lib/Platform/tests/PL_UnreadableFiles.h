#pragma once
// Files no reader may open as documents: a FIFO that no one writes (opening
// or reading it would wait for ever), /dev/zero (it never ends), a folder,
// and a sparse regular file larger than a reader's limit (it costs no disk).

#include <QTemporaryDir>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct PL_UnreadableFile
{
    const char* what;
    std::string path;
};

class PL_UnreadableFiles
{
public:
    // `sparseBytes` 0 leaves the large file out; `extension` names the files.
    explicit PL_UnreadableFiles(unsigned long long sparseBytes, const std::string& extension = "")
    {
        const std::string root = m_dir.path().toStdString();
        const std::string fifo = root + "/fifo" + extension;
        if (mkfifo(fifo.c_str(), 0600) == 0)
            m_files.push_back({"a FIFO", fifo});
        m_files.push_back({"a device", "/dev/zero"});
        const std::string folder = root + "/folder" + extension;
        if (mkdir(folder.c_str(), 0700) == 0)
            m_files.push_back({"a folder", folder});
        if (sparseBytes > 0) {
            const std::string large = root + "/large" + extension;
            const int fd = open(large.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0 && ftruncate(fd, static_cast<off_t>(sparseBytes)) == 0)
                m_files.push_back({"a file past the limit", large});
            if (fd >= 0)
                close(fd);
        }
    }
    const std::vector<PL_UnreadableFile>& Files() const { return m_files; }
    // How many there should be: a test whose set came out short fails.
    static std::size_t Expected(unsigned long long sparseBytes) { return sparseBytes > 0 ? 4 : 3; }

private:
    QTemporaryDir m_dir;
    std::vector<PL_UnreadableFile> m_files;
};
