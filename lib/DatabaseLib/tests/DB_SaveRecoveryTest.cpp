#include "DB_DiskAccess.h"
#include "DB_SaveLog.h"
#include "DB_SaveRecord.h"
#include "DB_TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Contents = std::map<std::string, std::string>;

// A project saved over an older version: two files replaced, one new, one
// file and one scene folder removed, one file left alone.
const Contents kBefore = {{"Film.qzp", "old project"},
                          {"d2.qzd", "old d2"},
                          {"gone.qzd", "gone"},
                          {"oldscene/x.qzd", "x"},
                          {"s1/d1.qzd", "old d1"}};
const Contents kAfter = {
    {"Film.qzp", "new project"}, {"d2.qzd", "old d2"}, {"d3.qzd", "new d3"}, {"s1/d1.qzd", "new d1"}};
const Names kBeforeNames = {"Film.qzp",       "d2.qzd", "gone.qzd", "oldscene/",
                            "oldscene/x.qzd", "s1/",    "s1/d1.qzd"};
const Names kAfterNames = {"Film.qzp", "d2.qzd", "d3.qzd", "s1/", "s1/d1.qzd"};
// The same when the removed scene's folder could not be set aside (the save goes on).
const Names kAfterKeepingFolder = {"Film.qzp",       "d2.qzd", "d3.qzd",   "oldscene/",
                                   "oldscene/x.qzd", "s1/",    "s1/d1.qzd"};

// The disk step (rename or sync, from 1) that fails or kills; 0 for none.
int g_step = 0;
int g_steps = 0;
bool g_failFromThere = false;
bool g_kill = false;
// The point of the writing of the temporary files (from 1) that kills; 0 for none.
int g_writeKill = 0;
int g_writePoints = 0;
// The temporary made (from 1) that kills, before or after it is made; 0 for none.
int g_createKill = 0;
bool g_createKillAfter = false;
int g_creates = 0;
// Set when a rename found one of the project's names missing.
const DB_TempFolder* g_watched = nullptr;
std::vector<std::string> g_missing;

bool Reached()
{
    ++g_steps;
    if (g_step == 0 || g_steps < g_step || (g_steps > g_step && !g_failFromThere))
        return false;
    if (g_kill)
        raise(SIGKILL);
    return true;
}

void WritePoint()
{
    if (++g_writePoints == g_writeKill)
        raise(SIGKILL);
}

void CheckNamesHeld()
{
    for (const char* name : {"Film.qzp", "s1/d1.qzd"}) {
        if (g_watched && g_watched->Read(name) == "<missing>")
            g_missing.push_back(name);
    }
}

int StepRename(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    if (Reached())
        return EIO;
    const int result = DB_DiskAccess::RenameOnDisk(item, newName, replace);
    CheckNamesHeld();
    return result;
}

int StepSync(const PL_FileSpec& item)
{
    return Reached() ? EIO : DB_DiskAccess::SyncOnDisk(item);
}

int StepCreate(const PL_FileSpec& file)
{
    const bool kill = ++g_creates == g_createKill;
    if (kill && !g_createKillAfter)
        raise(SIGKILL);
    const int result = DB_DiskAccess::CreateOnDisk(file);
    if (kill)
        raise(SIGKILL);
    return result;
}

class SaveRecoveryTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Reset();
        g_watched = nullptr;
        g_missing.clear();
    }
    static void Reset()
    {
        g_step = g_steps = 0;
        g_writeKill = g_writePoints = 0;
        g_createKill = g_creates = 0;
        g_failFromThere = g_kill = g_createKillAfter = false;
        DB_DiskAccess::SetRenameFunction(nullptr);
        DB_DiskAccess::SetSyncFunction(nullptr);
        DB_DiskAccess::SetCreateFunction(nullptr);
    }
    static void Fill(const DB_TempFolder& folder)
    {
        for (const auto& [name, bytes] : kBefore)
            folder.Write(name, bytes);
    }
    // The save, through steps that count, fail or kill.
    static bool Save(const DB_TempFolder& folder)
    {
        DB_SaveLog journal;
        journal.SetRecoveryFolder(folder.Spec());
        DB_DiskAccess::SetCreateFunction(StepCreate);
        for (const auto& [name, bytes] : kAfter) {
            if (kBefore.count(name) && kBefore.at(name) == bytes)
                continue;
            const PL_FileSpec* temporary = journal.AddNewFileEntry(folder.Spec(name));
            if (!temporary)
                return false;
            WritePoint();
            const std::string written = temporary->GetFilePath().utf8().substr(folder.Native().size() + 1);
            folder.Write(written, bytes.substr(0, bytes.size() / 2));
            WritePoint();
            folder.Write(written, bytes);
            WritePoint();
        }
        journal.AddDeleteFileEntry(folder.Spec("gone.qzd"));
        journal.AddDeleteDirectoryEntry(folder.Spec("oldscene"));
        DB_DiskAccess::SetRenameFunction(StepRename);
        DB_DiskAccess::SetSyncFunction(StepSync);
        const bool saved = journal.Execute();
        DB_DiskAccess::SetRenameFunction(nullptr);
        DB_DiskAccess::SetSyncFunction(nullptr);
        return saved;
    }
    static Contents Read(const DB_TempFolder& folder, const Contents& expected)
    {
        Contents read;
        for (const auto& [name, bytes] : expected)
            read[name] = folder.Read(name);
        return read;
    }
    // The disk steps of a save that succeeds.
    static int CountSteps()
    {
        DB_TempFolder folder;
        Fill(folder);
        EXPECT_TRUE(Save(folder));
        EXPECT_EQ(folder.List(), kAfterNames);
        EXPECT_EQ(Read(folder, kAfter), kAfter);
        const int steps = g_steps;
        g_steps = g_writePoints = 0;
        return steps;
    }
};

TEST_F(SaveRecoveryTest, whichever_step_fails_the_folder_is_as_before_and_no_name_ever_goes_missing)
{
    const int steps = CountSteps();
    ASSERT_GT(steps, 6);
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("failing disk step " + std::to_string(step));
        DB_TempFolder folder;
        Fill(folder);
        g_watched = &folder;
        g_step = step;
        const bool saved = Save(folder);
        Reset();
        EXPECT_TRUE(g_missing.empty()) << g_missing.front();
        g_missing.clear();
        // The last syncs come after every rename, and a folder that cannot be
        // set aside stays: the save then stands.
        if (saved) {
            const Names names = folder.List();
            EXPECT_TRUE(names == kAfterNames || names == kAfterKeepingFolder)
                << ::testing::PrintToString(names);
            continue;
        }
        EXPECT_EQ(folder.List(), kBeforeNames);
        EXPECT_EQ(Read(folder, kBefore), kBefore);
        EXPECT_FALSE(DB_SaveLog::Recover(folder.Spec()).found);
    }
}

TEST_F(SaveRecoveryTest, a_rollback_that_cannot_finish_is_finished_when_the_project_is_next_opened)
{
    const int steps = CountSteps();
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("every disk step failing from " + std::to_string(step));
        DB_TempFolder folder;
        Fill(folder);
        g_watched = &folder;
        g_step = step;
        g_failFromThere = true;
        const bool saved = Save(folder);
        Reset();
        EXPECT_TRUE(g_missing.empty()) << g_missing.front();
        g_missing.clear();
        DB_SaveLog::Recover(folder.Spec());
        const Names names = folder.List();
        EXPECT_TRUE(saved ? (names == kAfterNames || names == kAfterKeepingFolder) : names == kBeforeNames)
            << ::testing::PrintToString(names);
        if (!saved)
            EXPECT_EQ(Read(folder, kBefore), kBefore);
    }
}

TEST_F(SaveRecoveryTest, a_save_killed_at_any_step_opens_as_its_old_or_its_new_version)
{
    const int steps = CountSteps();
    int old = 0;
    int completed = 0;
    int finishedByRecovery = 0;
    for (int step = 1; step <= steps + 1; ++step) {
        SCOPED_TRACE("killed at disk step " + std::to_string(step));
        DB_TempFolder folder;
        Fill(folder);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_step = step;
            g_kill = true;
            _exit(Save(folder) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(step <= steps, WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const DB_SaveLog::Recovery recovery = DB_SaveLog::Recover(folder.Spec());
        EXPECT_TRUE(recovery.whole);
        const Names names = folder.List();
        if (names == kAfterNames) {
            EXPECT_EQ(Read(folder, kAfter), kAfter);
            ++completed;
            // Killed between its renames: the recovery names the files it put in place.
            if (recovery.completed && !recovery.names.empty())
                ++finishedByRecovery;
        } else {
            EXPECT_EQ(names, kBeforeNames);
            EXPECT_EQ(Read(folder, kBefore), kBefore);
            EXPECT_FALSE(recovery.completed);
            ++old;
        }
        // A second open finds nothing left to do.
        EXPECT_FALSE(DB_SaveLog::Recover(folder.Spec()).found);
    }
    EXPECT_GT(old, 0);
    EXPECT_GT(completed, 1);
    EXPECT_GT(finishedByRecovery, 0);
}

// Killed before the steps are known, while the new files are being written
// under their temporary names: the next open removes them, and the folder
// holds the old version alone.
TEST_F(SaveRecoveryTest, a_save_killed_while_writing_its_files_leaves_none_of_them_once_opened)
{
    CountSteps();
    int points = 0;
    {
        DB_TempFolder folder;
        Fill(folder);
        ASSERT_TRUE(Save(folder));
        points = g_writePoints;
        Reset();
    }
    ASSERT_EQ(points, 9);
    for (int point = 1; point <= points; ++point) {
        SCOPED_TRACE("killed at write point " + std::to_string(point));
        DB_TempFolder folder;
        Fill(folder);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_writeKill = point;
            _exit(Save(folder) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Temporary files and the record are there before the open.
        EXPECT_NE(folder.List(), kBeforeNames);

        const DB_SaveLog::Recovery recovery = DB_SaveLog::Recover(folder.Spec());
        EXPECT_TRUE(recovery.found);
        EXPECT_TRUE(recovery.whole);
        EXPECT_FALSE(recovery.completed);
        EXPECT_EQ(folder.List(), kBeforeNames);
        EXPECT_EQ(Read(folder, kBefore), kBefore);
        EXPECT_FALSE(DB_SaveLog::Recover(folder.Spec()).found);
    }
}

// Killed as it makes the empty file that holds a temporary's name, just
// before or just after: the name is in the record before the file is made,
// so the next open leaves nothing of it behind.
TEST_F(SaveRecoveryTest, a_save_killed_as_it_makes_a_temporary_leaves_nothing_once_opened)
{
    {
        DB_TempFolder folder;
        Fill(folder);
        ASSERT_TRUE(Save(folder));
        ASSERT_EQ(g_creates, 3);
        Reset();
    }
    for (int create = 1; create <= 3; ++create) {
        for (const bool after : {false, true}) {
            SCOPED_TRACE("killed " + std::string(after ? "after" : "before") + " making temporary " +
                         std::to_string(create));
            DB_TempFolder folder;
            Fill(folder);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                g_createKill = create;
                g_createKillAfter = after;
                _exit(Save(folder) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            const DB_SaveLog::Recovery recovery = DB_SaveLog::Recover(folder.Spec());
            EXPECT_TRUE(recovery.found);
            EXPECT_TRUE(recovery.whole);
            EXPECT_FALSE(recovery.completed);
            EXPECT_EQ(folder.List(), kBeforeNames);
            EXPECT_EQ(Read(folder, kBefore), kBefore);
        }
    }
}

// A record a save could not settle is another save's: a new save neither
// takes it over nor loses it, and the files it lists stay for its recovery.
TEST_F(SaveRecoveryTest, a_record_left_by_an_earlier_save_is_not_overwritten_by_the_listing_of_new_files)
{
    DB_TempFolder folder;
    Fill(folder);
    bool started = false;
    ASSERT_TRUE(DB_SaveRecord::NoteTemporary(folder.Spec(), DB_SaveRecord::SaveStart(),
                                             folder.Spec("kept.qzd.new"), started));
    folder.Write("kept.qzd.new", "earlier");
    const std::string earlier = folder.Read(".save-journal");
    {
        DB_SaveLog journal;
        journal.SetRecoveryFolder(folder.Spec());
        const PL_FileSpec* temporary = journal.AddNewFileEntry(folder.Spec("d3.qzd"));
        ASSERT_TRUE(temporary);
        EXPECT_EQ(folder.Read(".save-journal"), earlier);
        journal.SetAbortFlag(true);
        EXPECT_FALSE(journal.Execute());
    }
    EXPECT_EQ(folder.Read(".save-journal"), earlier);
    const DB_SaveLog::Recovery recovery = DB_SaveLog::Recover(folder.Spec());
    EXPECT_TRUE(recovery.found && recovery.whole);
    EXPECT_EQ(folder.List(), kBeforeNames);
}

} // namespace
