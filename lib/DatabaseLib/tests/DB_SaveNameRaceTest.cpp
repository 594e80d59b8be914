// Another save (another copy of the program) taking a name this save chose
// as free before this one uses it: nothing of the other's is replaced or
// removed, and this save still goes through under the next free name.

#include "DB_DiskAccess.h"
#include "DB_ReplaceFile.h"
#include "DB_SaveLog.h"
#include "DB_TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A rename to this name finds another save's file there first.
const DB_TempFolder* g_folder = nullptr;
std::string g_taken;
// A rename to this name kills the process (a save cut short), before it or
// once it is done.
std::string g_killAt;
std::string g_killAfter;
// The record as it was when the rename to g_recordAt was made.
std::string g_recordAt;
std::string g_record;

int RenameAfterAnotherSave(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    const std::string name = newName.utf8();
    if (name == g_recordAt)
        g_record = g_folder->Read(".save-journal");
    if (name == g_killAt)
        raise(SIGKILL);
    if (name == g_taken) {
        g_folder->Write(name, "other save");
        g_taken.clear();
    }
    const int result = DB_DiskAccess::RenameOnDisk(item, newName, replace);
    if (name == g_killAfter)
        raise(SIGKILL);
    return result;
}

class SaveNameRaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        g_folder = &folder;
        DB_DiskAccess::SetRenameFunction(RenameAfterAnotherSave);
    }
    void TearDown() override
    {
        DB_DiskAccess::SetRenameFunction(nullptr);
        g_folder = nullptr;
        g_taken.clear();
        g_killAt.clear();
        g_killAfter.clear();
        g_recordAt.clear();
        g_record.clear();
    }
    // The files of a save's folder, the rename hook watching it.
    static void Fill(const DB_TempFolder& run)
    {
        g_folder = &run;
        run.Write("Film.qzp", "old");
        run.Write("gone.qzd", "gone");
    }
    // A save of run with its record there: Film.qzp replaced, gone.qzd removed.
    static bool ListSave(DB_SaveLog& journal, const DB_TempFolder& run)
    {
        journal.SetRecoveryFolder(run.Spec());
        const PL_FileSpec* temporary = journal.AddNewFileEntry(run.Spec("Film.qzp"));
        if (!temporary)
            return false;
        run.Write(temporary->GetName(true).utf8(), "new");
        journal.AddDeleteFileEntry(run.Spec("gone.qzd"));
        return true;
    }
    void SaveNew(DB_SaveLog& journal, const std::string& name, const std::string& bytes)
    {
        const PL_FileSpec* temporary = journal.AddNewFileEntry(folder.Spec(name));
        ASSERT_NE(temporary, nullptr);
        folder.Write(temporary->GetName(true).utf8(), bytes);
    }

    DB_TempFolder folder;
};

// A removed file and a removed folder are renamed aside after the commit
// point (neither is a second name of a file that stays).
struct Removal
{
    const char* what;
    std::string taken; // the set-aside name the other save takes
    Names after;
};

const Removal kRemovals[] = {
    {"file", "gone.qzd.deleted", {"Film.qzp", "gone.qzd.deleted"}},
    {"folder", "scene.deleted", {"Film.qzp", "scene.deleted"}},
};

TEST_F(SaveNameRaceTest,
       a_removal_whose_set_aside_name_is_taken_just_before_the_rename_uses_the_next_free_one)
{
    for (const Removal& removal : kRemovals) {
        SCOPED_TRACE(removal.what);
        DB_TempFolder run;
        Fill(run);
        run.Write("scene/x.qzd", "x");
        g_taken = removal.taken;
        // The retried rename comes after the record names the new set-aside copy.
        const std::string next = removal.taken.substr(0, removal.taken.size() - 8) + ".1.deleted";
        g_recordAt = next;
        DB_SaveLog journal;
        ASSERT_TRUE(ListSave(journal, run));
        journal.AddDeleteDirectoryEntry(run.Spec("scene"));

        EXPECT_TRUE(journal.Execute()) << journal.GetErrorText().utf8();
        EXPECT_TRUE(g_taken.empty());
        EXPECT_EQ(run.Read("Film.qzp"), "new");
        EXPECT_EQ(run.Read(removal.taken), "other save");
        EXPECT_EQ(run.List(), removal.after);
        EXPECT_NE(g_record.find("\t" + next + "\n"), std::string::npos) << g_record;
        // Written again past the commit point, the record keeps its commit mark.
        EXPECT_TRUE(g_record.ends_with("end\ncommit\n")) << g_record;
    }
}

// A save killed while another save takes one of its set-aside names: the
// next open finishes or undoes it and leaves the other save's file alone.
TEST_F(SaveNameRaceTest, a_save_killed_while_its_set_aside_name_is_taken_is_recovered_without_the_other_file)
{
    struct Kill
    {
        const char* at;
        std::string taken;      // taken before the kill, in the killed process
        std::string killAt;     // the rename that kills before it is made
        std::string killAfter;  // the rename that kills once it is made
        std::string takenAfter; // taken after the kill, before the next open
        bool completed;
        Names after;
    };
    const Kill kills[] = {
        {"at the rename of the removed file",
         "",
         "gone.qzd.deleted",
         "",
         "gone.qzd.deleted",
         true,
         {"Film.qzp", "gone.qzd.deleted"}},
        {"at its retried rename",
         "gone.qzd.deleted",
         "gone.qzd.1.deleted",
         "",
         "",
         true,
         {"Film.qzp", "gone.qzd.deleted"}},
        {"before the replaced file got its second name",
         "",
         "",
         ".save-journal",
         "Film.qzp.deleted",
         false,
         {"Film.qzp", "Film.qzp.deleted", "gone.qzd"}},
    };
    for (const Kill& kill : kills) {
        SCOPED_TRACE(kill.at);
        DB_TempFolder run;
        Fill(run);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_taken = kill.taken;
            g_killAt = kill.killAt;
            g_killAfter = kill.killAfter;
            DB_SaveLog journal;
            if (!ListSave(journal, run))
                _exit(2);
            _exit(journal.Execute() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        if (!kill.takenAfter.empty())
            run.Write(kill.takenAfter, "other save");

        const DB_SaveLog::Recovery recovery = DB_SaveLog::Recover(run.Spec());
        EXPECT_TRUE(recovery.found);
        EXPECT_EQ(recovery.completed, kill.completed);
        EXPECT_TRUE(recovery.whole);
        EXPECT_EQ(run.Read("Film.qzp"), kill.completed ? "new" : "old");
        EXPECT_EQ(run.Read(kill.taken.empty() ? kill.takenAfter : kill.taken), "other save");
        EXPECT_EQ(run.List(), kill.after);
        EXPECT_FALSE(DB_SaveLog::Recover(run.Spec()).found);
    }
}

// A new file where nothing stood is withdrawn under a fresh "new" name when
// a later step fails; another save takes that name first.
int FailingAfterAnotherSave(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    if (item.GetName(true).utf8() == "b.qzd.new")
        return EIO;
    return RenameAfterAnotherSave(item, newName, replace);
}

TEST_F(SaveNameRaceTest, a_new_file_withdrawn_in_a_rollback_never_goes_over_another_saves_file)
{
    folder.Write("Film.qzp", "old");
    DB_SaveLog journal;
    SaveNew(journal, "a.qzd", "new a");
    SaveNew(journal, "b.qzd", "new b");
    DB_DiskAccess::SetRenameFunction(FailingAfterAnotherSave);
    g_taken = "a.qzd.new";
    EXPECT_FALSE(journal.Execute());
    EXPECT_TRUE(g_taken.empty());
    EXPECT_EQ(folder.Read("a.qzd.new"), "other save");
    EXPECT_EQ(folder.List(), (Names{"Film.qzp", "a.qzd.new"}));
    EXPECT_EQ(journal.GetErrorText().find(UT_String("a.qzd")), UT_String::npos)
        << journal.GetErrorText().utf8();
}

// Two copies of the program replacing one file through DB_ReplaceFile (a
// catalog stored by each) before either has written its bytes.
TEST_F(SaveNameRaceTest, two_replacements_of_one_file_at_once_never_share_or_remove_each_others_temporary)
{
    folder.Write("Global.qzk", "old");
    DB_ReplaceFile first(folder.Spec("Global.qzk"));
    const std::string firstName = first.GetTemporary().GetName(true).utf8();
    EXPECT_EQ(folder.Read(firstName), "");
    {
        DB_ReplaceFile second(folder.Spec("Global.qzk"));
        EXPECT_NE(second.GetTemporary().GetName(true).utf8(), firstName);
        folder.Write(second.GetTemporary().GetName(true).utf8(), "second");
        // Given up: only its own temporary goes.
    }
    folder.Write(firstName, "first");
    first.Commit();
    EXPECT_EQ(folder.Read("Global.qzk"), "first");
    EXPECT_EQ(folder.List(), Names{"Global.qzk"});
}

// Where the file system cannot refuse an existing name in the rename itself.
TEST_F(SaveNameRaceTest, the_rename_reserving_its_name_never_replaces_what_is_there)
{
    struct Case
    {
        const char* what;
        const char* item;  // "file", "folder" or "link"
        const char* taken; // what is at the new name: "", "file" or "folder"
    };
    const Case cases[] = {
        {"a file to a free name", "file", ""},           {"a folder to a free name", "folder", ""},
        {"a link to a free name", "link", ""},           {"a file to a file's name", "file", "file"},
        {"a file to a folder's name", "file", "folder"}, {"a folder to a folder's name", "folder", "folder"},
        {"a folder to a file's name", "folder", "file"}, {"a link to a file's name", "link", "file"},
    };
    const auto make = [](const DB_TempFolder& run, const std::string& kind, const std::string& name) {
        if (kind == "file")
            run.Write(name, "bytes of " + name);
        else if (kind == "folder")
            run.Write(name + "/inside", "inside " + name);
        else
            ASSERT_EQ(symlink("elsewhere", run.Native(name).c_str()), 0);
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        DB_TempFolder run;
        make(run, test.item, "a");
        if (*test.taken)
            make(run, test.taken, "b");
        const Names before = run.List();
        const int result = DB_DiskAccess::RenameReservingName(run.Spec("a"), UT_String("b"));
        if (*test.taken) {
            EXPECT_EQ(result, EEXIST);
            EXPECT_EQ(run.List(), before);
            if (std::string(test.taken) == "file")
                EXPECT_EQ(run.Read("b"), "bytes of b");
            continue;
        }
        EXPECT_EQ(result, 0);
        const std::string kind = test.item;
        EXPECT_EQ(run.List(), kind == "folder" ? (Names{"b/", "b/inside"}) : Names{"b"});
        if (kind == "file")
            EXPECT_EQ(run.Read("b"), "bytes of a");
        if (kind == "link")
            EXPECT_EQ(std::filesystem::read_symlink(run.Native("b")), "elsewhere");
    }
}

} // namespace
