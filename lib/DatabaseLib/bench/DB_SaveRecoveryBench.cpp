// Recovery on open of a project folder left mid-save: 20 scene folders of 20
// drawing files each, a save replacing the project file and one drawing per
// scene whose renames stopped after the first few (its undo stopped too), so
// the record of the save is all that tells how to make the project whole; and
// the same save killed while it wrote its files.

#include "DB_DiskAccess.h"
#include "DB_SaveLog.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kScenes = 20;
constexpr int kDrawingsPerScene = 20;
// Renames after this many fail, the undo's as well.
constexpr int kRenamesDone = 8;

int g_renames = 0;

int RenameUntilStopped(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    if (++g_renames > kRenamesDone)
        return EIO;
    return DB_DiskAccess::RenameOnDisk(item, newName, replace);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

PL_FileSpec Spec(const std::string& path)
{
    return PL_FileSpec(UT_String(path));
}

// The project as last saved: its file and 20 scene folders of drawings.
void WriteSavedProject(const std::string& root)
{
    WriteFile(root + "/Film.qzp", std::string(20000, 'p'));
    for (int s = 0; s < kScenes; ++s) {
        const std::string scene = root + "/Scene-" + std::to_string(s);
        std::filesystem::create_directory(scene);
        for (int d = 0; d < kDrawingsPerScene; ++d)
            WriteFile(scene + "/Walk-" + std::to_string(d) + ".qzd", std::string(4000, 'd'));
    }
}

// The new project file and one new drawing per scene, the last one `lastBytes` long.
void WriteNewFiles(DB_SaveLog& journal, const std::string& root, std::size_t lastBytes)
{
    journal.SetRecoveryFolder(Spec(root));
    WriteFile(journal.AddNewFileEntry(Spec(root + "/Film.qzp"))->GetUTF8Path(), std::string(20000, 'P'));
    for (int s = 0; s < kScenes; ++s) {
        const PL_FileSpec drawing = Spec(root + "/Scene-" + std::to_string(s) + "/Walk-0.qzd");
        WriteFile(journal.AddNewFileEntry(drawing)->GetUTF8Path(),
                  std::string(s + 1 < kScenes ? 4000 : lastBytes, 'D'));
    }
}

// A project folder whose save was cut short between its renames.
void LeaveMidSave(const std::string& root)
{
    WriteSavedProject(root);
    DB_SaveLog journal;
    WriteNewFiles(journal, root, 4000);
    g_renames = 0;
    DB_DiskAccess::SetRenameFunction(RenameUntilStopped);
    journal.Execute();
    DB_DiskAccess::SetRenameFunction(nullptr);
}

// The same project left by a process that ended while it wrote the new files
// under their temporary names (the last one half written): the record lists
// them, the open removes them.
void LeaveWritingFiles(const std::string& root)
{
    WriteSavedProject(root);
    const pid_t child = fork();
    if (child == 0) {
        // Never executed nor destroyed: the process ends as a killed one would.
        WriteNewFiles(*new DB_SaveLog, root, 2000);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

// Times the recovery of a folder each round leaves anew.
void Recover(benchmark::State& state, void (*leave)(const std::string&))
{
    QTemporaryDir temp;
    std::string root;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!root.empty())
            std::filesystem::remove_all(root);
        root = temp.path().toStdString() + "/Film-" + std::to_string(round++) + ".qzpd";
        std::filesystem::create_directory(root);
        leave(root);
        state.ResumeTiming();
        const DB_SaveLog::Recovery recovery = DB_SaveLog::Recover(Spec(root));
        if (!recovery.found || !recovery.whole || recovery.completed ||
            std::filesystem::exists(root + "/Film.qzp.new"))
            state.SkipWithError("the save was not undone");
    }
}

void BM_RecoverProjectLeftMidSave(benchmark::State& state)
{
    Recover(state, LeaveMidSave);
}
BENCHMARK(BM_RecoverProjectLeftMidSave)->Unit(benchmark::kMillisecond);

void BM_RecoverProjectLeftWritingFiles(benchmark::State& state)
{
    Recover(state, LeaveWritingFiles);
}
BENCHMARK(BM_RecoverProjectLeftWritingFiles)->Unit(benchmark::kMillisecond);

} // namespace
