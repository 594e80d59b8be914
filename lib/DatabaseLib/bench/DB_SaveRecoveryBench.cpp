// Recovery on open of a project folder left mid-save: 20 scene folders of 20
// drawing files each, a save replacing the project file and one drawing per
// scene whose renames stopped after the first few (its undo stopped too), so
// the record of the save is all that tells how to make the project whole.

#include "DB_DiskAccess.h"
#include "DB_SaveLog.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

// A project folder whose save was cut short.
void LeaveMidSave(const std::string& root)
{
    WriteFile(root + "/Film.qzp", std::string(20000, 'p'));
    for (int s = 0; s < kScenes; ++s) {
        const std::string scene = root + "/Scene-" + std::to_string(s);
        std::filesystem::create_directory(scene);
        for (int d = 0; d < kDrawingsPerScene; ++d)
            WriteFile(scene + "/Walk-" + std::to_string(d) + ".qzd", std::string(4000, 'd'));
    }
    DB_SaveLog journal;
    journal.SetRecoveryFolder(Spec(root));
    WriteFile(journal.AddNewFileEntry(Spec(root + "/Film.qzp"))->GetUTF8Path(), std::string(20000, 'P'));
    for (int s = 0; s < kScenes; ++s) {
        const PL_FileSpec drawing = Spec(root + "/Scene-" + std::to_string(s) + "/Walk-0.qzd");
        WriteFile(journal.AddNewFileEntry(drawing)->GetUTF8Path(), std::string(4000, 'D'));
    }
    g_renames = 0;
    DB_DiskAccess::SetRenameFunction(RenameUntilStopped);
    journal.Execute();
    DB_DiskAccess::SetRenameFunction(nullptr);
}

void BM_RecoverProjectLeftMidSave(benchmark::State& state)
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
        LeaveMidSave(root);
        state.ResumeTiming();
        const DB_SaveLog::Recovery recovery = DB_SaveLog::Recover(Spec(root));
        if (!recovery.found || !recovery.whole || recovery.completed)
            state.SkipWithError("the save was not undone");
    }
}
BENCHMARK(BM_RecoverProjectLeftMidSave)->Unit(benchmark::kMillisecond);

} // namespace
