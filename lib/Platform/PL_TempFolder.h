#pragma once
// The temporary folder of this run: a folder of its own below "CelvaneTempDir"
// in the user's data folder, so that two copies of the program never hand out
// or clean away each other's files. Folders left by runs that ended are
// deleted when the next run sets up its own.

#include "PL_FileSpec.h"

#include <mutex>

class PL_TempFolder
{
public:
    // dataFolder: the folder that holds "CelvaneTempDir" (created when missing).
    explicit PL_TempFolder(PL_FileSpec const& dataFolder);
    ~PL_TempFolder();
    PL_TempFolder(PL_TempFolder const&) = delete;
    PL_TempFolder& operator=(PL_TempFolder const&) = delete;

    // The process-wide folder, below the user's data folder.
    static PL_TempFolder& Instance();

    // A new name "tmpfs_N.tmp" that no item has yet; numbers are never reused
    // within a run. 0 or the error of setting the folder up.
    int NewFile(PL_FileSpec& file);

    PL_FileSpec Folder() const; // empty until the first file is asked for

private:
    int SetUp();
    void DeleteEndedRuns(PL_FileSpec const& parent);

    mutable std::mutex m_mutex;
    PL_FileSpec m_dataFolder;
    PL_FileSpec m_folder;
    int m_lock = -1; // held open for the life of the run: a live run's mark
    int m_counter = 0;
};
