/*
 * Drives DB_SaveLog through whole saves: entries for new, deleted and renamed files are collected
 * first, the new bytes are written to temporary names, and Execute then puts everything in place
 * or rolls it back. After each save the tests compare the folder listing, the file contents and
 * the error text. Failures come from functions installed in DB_DiskAccess that replace the rename
 * and sync steps and are steered by globals, which the fixture resets. A journal still holding
 * entries carries them out when it is destroyed, so the scope of each journal matters.
 */
#include "DB_SaveLog.h"
#include "CPersistentObjBase.h"
#include "CPersistentStore.h"
#include "DB_DiskAccess.h"
#include "DB_Exception.h"
#include "DB_FileIO.h"
#include "DB_ScratchDisk.h"
#include "DB_TempFolder.h"

#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

using Entry = DB_SaveLog::Entries::Entry;
using Names = std::vector<std::string>;

// Renames of items named here fail, and so does the rename counted in
// g_failingCall (from 1); every other rename happens on disk.
std::set<std::string> g_failingRenames;
// Counts the calls that reach RenameUnlessFailing, including those it makes fail.
int g_renameCalls = 0;
int g_failingCall = 0;

// The set is matched against the current name of the item, not the name it is to receive. Listing
// "a.qzp.new" therefore stops that temporary from being placed, and listing "a.qzp.deleted" stops
// an old copy from being put back.
int RenameUnlessFailing(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    // The count goes up before the names are looked at, so a call that fails by name is counted
    // too. With g_failingCall at 0 no call matches by number, since the first call already counts
    // as 1.
    if (++g_renameCalls == g_failingCall || g_failingRenames.count(item.GetName(true).utf8()))
        return EIO;
    return DB_DiskAccess::RenameOnDisk(item, newName, replace);
}

class SaveLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        DB_DiskAccess::SetRenameFunction(RenameUnlessFailing);
    }
    // Journals local to a test are destroyed before this runs, so entries they carry out at that
    // point still go through the test's own functions. Without the reset, failing names and counts
    // would reach the next test in the same process.
    void TearDown() override
    {
        g_failingRenames.clear();
        g_renameCalls = g_failingCall = 0;
        DB_DiskAccess::SetRenameFunction(nullptr);
        DB_DiskAccess::SetSyncFunction(nullptr);
    }

    // Adds a new-file entry for name and writes bytes to its temporary path.
    void SaveNew(DB_SaveLog& journal, const std::string& name, const std::string& bytes)
    {
        const PL_FileSpec* temporary = journal.AddNewFileEntry(folder.Spec(name));
        // A failed ASSERT leaves only this helper, not the test that called it, but it does
        // prevent the null pointer from being used below.
        ASSERT_NE(temporary, nullptr);
        // The temporary belongs beside its target: for "p/a.qzp" the parent is "p", and the bytes
        // go to "p/a.qzp.new".
        const std::filesystem::path subfolder = std::filesystem::path(name).parent_path();
        folder.Write((subfolder / temporary->GetName(true).utf8()).string(), bytes);
    }
    Entry Make(Entry::Operation operation, const std::string& first, const std::string& second = "")
    {
        // Deletions concern one path, so their second path stays a default PL_FileSpec, which is
        // what the journal's own entries are compared with.
        return Entry(operation, folder.Spec(first), second.empty() ? PL_FileSpec() : folder.Spec(second));
    }
    std::vector<Entry> Listed(const DB_SaveLog& journal)
    {
        return std::vector<Entry>(journal.GetEntries().begin(), journal.GetEntries().end());
    }

    DB_TempFolder folder;
};

TEST_F(SaveLogTest, a_new_file_is_written_aside_and_renamed_into_place)
{
    DB_SaveLog journal;
    SaveNew(journal, "a.qzp", "new");
    // A new-file entry holds the temporary first and the target second. Nothing exists at a.qzp
    // yet, so no deletion is listed with it.
    EXPECT_EQ(Listed(journal), (std::vector<Entry>{Make(Entry::kNewFile, "a.qzp.new", "a.qzp")}));
    EXPECT_EQ(folder.List(), Names{"a.qzp.new"});

    EXPECT_TRUE(journal.Execute());
    EXPECT_TRUE(journal.GetEntries().empty());
    EXPECT_TRUE(journal.GetErrorText().empty());
    EXPECT_EQ(folder.List(), Names{"a.qzp"});
    EXPECT_EQ(folder.Read("a.qzp"), "new");
}

TEST_F(SaveLogTest, replacing_a_file_sets_the_old_one_aside_until_the_save_succeeded)
{
    folder.Write("a.qzp", "old");
    g_failingRenames = {};
    DB_SaveLog journal;
    SaveNew(journal, "a.qzp", "new");
    // Because a.qzp is already on disk, adding the new file also lists the old one for deletion,
    // and ahead of the new file.
    EXPECT_EQ(Listed(journal), (std::vector<Entry>{Make(Entry::kDeleteFile, "a.qzp"),
                                                   Make(Entry::kNewFile, "a.qzp.new", "a.qzp")}));
    EXPECT_TRUE(journal.Execute());
    EXPECT_EQ(folder.List(), Names{"a.qzp"});
    EXPECT_EQ(folder.Read("a.qzp"), "new");
}

TEST_F(SaveLogTest, a_rename_failing_midway_leaves_every_file_as_it_was)
{
    folder.Write("a.qzp", "old project");
    folder.Write("b.qzd", "old drawing");
    folder.Write("keep/x.qzd", "untouched");
    DB_SaveLog journal;
    SaveNew(journal, "a.qzp", "new project");
    SaveNew(journal, "b.qzd", "new drawing");
    SaveNew(journal, "c.qzd", "new drawing c");
    journal.AddDeleteDirectoryEntry(folder.Spec("keep"));
    // c.qzd is added after a and b, so its rename fails when their new files are already in place
    // and have to be taken back.
    g_failingRenames = {"c.qzd.new"};

    EXPECT_FALSE(journal.Execute());
    // Entries are dropped after a failure as well, so destroying the journal later does not try
    // the save again.
    EXPECT_TRUE(journal.GetEntries().empty());
    // The temporaries of all three files are gone too, including c.qzd.new, which never left its
    // temporary name.
    EXPECT_EQ(folder.List(), (Names{"a.qzp", "b.qzd", "keep/", "keep/x.qzd"}));
    EXPECT_EQ(folder.Read("a.qzp"), "old project");
    EXPECT_EQ(folder.Read("b.qzd"), "old drawing");
    EXPECT_EQ(folder.Read("keep/x.qzd"), "untouched");
    EXPECT_EQ(journal.GetErrorText(),
              UT_FormatMessage(UT_LoadString(UT_String("IDS_DB_CANT_RENAME"), "DB_Strings"),
                               UT_String("c.qzd.new"), UT_String("c.qzd")));
}

TEST_F(SaveLogTest, a_failing_second_rename_restores_the_set_aside_file)
{
    folder.Write("a.qzp", "old");
    DB_SaveLog journal;
    SaveNew(journal, "a.qzp", "new");
    g_failingRenames = {"a.qzp.new"};
    EXPECT_FALSE(journal.Execute());
    // With only a.qzp left, neither the unused new file nor a set-aside copy may remain after the
    // rollback.
    EXPECT_EQ(folder.List(), Names{"a.qzp"});
    EXPECT_EQ(folder.Read("a.qzp"), "old");
    EXPECT_NE(journal.GetErrorText().find(UT_String("a.qzp.new")), UT_String::npos);
}

TEST_F(SaveLogTest, a_rollback_step_that_fails_leaves_the_name_filled_and_says_where_the_old_copy_is)
{
    folder.Write("a.qzp", "old a");
    folder.Write("b.qzd", "old b");
    DB_SaveLog journal;
    SaveNew(journal, "a.qzp", "new a");
    SaveNew(journal, "b.qzd", "new b");
    journal.AddDeleteFileEntry(folder.Spec("gone.qzd"));
    // The file appears only after its deletion was listed. What counts is whether it is there when
    // Execute runs, so the deletion is still attempted.
    folder.Write("gone.qzd", "deleted by the save");
    // The save fails at the deletion; putting b's old copy back fails too.
    g_failingRenames = {"gone.qzd", "b.qzd.deleted"};

    EXPECT_FALSE(journal.Execute());
    // The rollback went on past the failure: a is back.
    EXPECT_EQ(folder.Read("a.qzp"), "old a");
    EXPECT_EQ(folder.Read("gone.qzd"), "deleted by the save");
    // b's name keeps the new file rather than going missing; its old copy stays.
    EXPECT_EQ(folder.Read("b.qzd"), "new b");
    EXPECT_EQ(folder.Read("b.qzd.deleted"), "old b");
    EXPECT_EQ(folder.List(), (Names{"a.qzp", "b.qzd", "b.qzd.deleted", "gone.qzd"}));
    // The message gives the plain name of the file and the full path of the kept copy, so that the
    // user can find it.
    EXPECT_NE(journal.GetErrorText().find(
                  UT_FormatMessage(UT_LoadString(UT_String("IDS_DB_KEPT_ASIDE"), "DB_Strings"),
                                   UT_String("b.qzd"), folder.Spec("b.qzd.deleted").GetFilePath())),
              UT_String::npos);
}

// A project save in miniature: the project and a drawing replaced, a new
// drawing, a deleted drawing and a deleted scene folder, then a last new file
// whose rename fails. Every rename of the rollback is made to fail in turn.
TEST_F(SaveLogTest, whichever_rollback_rename_fails_nothing_is_lost_and_no_name_goes_missing)
{
    const std::vector<std::pair<std::string, std::string>> before = {
        {"Film.qzp", "old project"}, {"one.qzd", "old one"}, {"gone.qzd", "old gone"}};
    // The loop has no upper limit of its own. It ends at the first run whose chosen rename is
    // never reached, because the rollback then had no failure.
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE("rename " + std::to_string(failing) + " of the rollback fails");
        // Each run starts from its own folder, since a failed rollback may leave set-aside copies
        // that would disturb the next run.
        DB_TempFolder run;
        for (const auto& [name, bytes] : before)
            run.Write(name, bytes);
        run.Write("Scene-002/x.qzd", "x");
        DB_SaveLog journal;
        // SaveNew writes into the fixture's folder, while this loop needs the bytes in the folder
        // of the current run.
        const auto saveNew = [&](const std::string& name, const std::string& bytes) {
            run.Write(journal.AddNewFileEntry(run.Spec(name))->GetName(true).utf8(), bytes);
        };
        saveNew("Film.qzp", "new project");
        saveNew("one.qzd", "new one");
        saveNew("two.qzd", "new two");
        journal.AddDeleteFileEntry(run.Spec("gone.qzd"));
        journal.AddDeleteDirectoryEntry(run.Spec("Scene-002"));
        saveNew("last.qzd", "never placed");
        // Seven forward renames succeed; the eighth fails and the rollback begins.
        g_renameCalls = 0;
        // Set just before Execute, together with the count starting at 0. With failing at 3, the
        // eleventh rename call returns EIO, whatever item it is for.
        g_failingCall = 8 + failing;
        // This rename fails in every run, which is what sends each save into its rollback; the
        // numbered failure comes on top of it.
        g_failingRenames = {"last.qzd.new"};
        EXPECT_FALSE(journal.Execute());
        // If Execute made 10 rename calls and the failing one was number 11, it was never reached,
        // and the rollback has to be complete.
        const bool rollbackFailed = g_renameCalls >= g_failingCall;

        for (const auto& [name, bytes] : before) {
            const std::string now = run.Read(name);
            // A name holds its old bytes, or the old copy is kept and named; a
            // replaced file's name then holds the new bytes, never nothing.
            if (now != bytes) {
                // gone.qzd had no replacement, so its name may be empty when its old copy could
                // not be put back. The other two were replaced, so their names must hold a file.
                if (name != "gone.qzd")
                    EXPECT_NE(now, "<missing>") << name;
                EXPECT_EQ(run.Read(name + ".deleted"), bytes) << name;
                EXPECT_NE(journal.GetErrorText().find(run.Spec(name + ".deleted").GetFilePath()),
                          UT_String::npos);
            }
        }
        // The deleted folder is either back under its own name or still whole under its set-aside
        // name.
        if (run.Read("Scene-002/x.qzd") != "x")
            EXPECT_EQ(run.Read("Scene-002.deleted/x.qzd"), "x");
        EXPECT_EQ(run.Read("last.qzd"), "<missing>");
        if (!rollbackFailed) {
            // After an undisturbed rollback the list also shows that two.qzd, which did not exist
            // before the save, was taken away again. Names are in byte order, so capitals come
            // first.
            EXPECT_EQ(run.List(),
                      (Names{"Film.qzp", "Scene-002/", "Scene-002/x.qzd", "gone.qzd", "one.qzd"}));
            break;
        }
    }
}

TEST_F(SaveLogTest, temporary_names_skip_files_left_over_from_earlier_attempts)
{
    folder.Write("a.qzp.new", "left over");
    folder.Write("other", "makes the folder non-empty");
    DB_SaveLog journal;
    // a.qzp.new is taken by the left-over file, so the next candidate puts a number before the
    // ending.
    EXPECT_EQ(*journal.AddNewFileEntry(folder.Spec("a.qzp")), folder.Spec("a.qzp.1.new"));
    folder.Write("a.qzp.1.new", "");
    // Numbering belongs to each target: b.qzd gets the plain ending although a.qzp had to use
    // number 1.
    EXPECT_EQ(*journal.AddNewFileEntry(folder.Spec("b.qzd")), folder.Spec("b.qzd.new"));
    // A name handed out but not written yet is not handed out for another target.
    EXPECT_EQ(*journal.AddNewFileEntry(folder.Spec("b.qzd.new.qzd")), folder.Spec("b.qzd.new.qzd.new"));
    EXPECT_EQ(folder.Read("a.qzp.new"), "left over");
}

// Two files written for one name (two drawings of one name) share its
// temporary file: the one written last is put in place, once, and a save of
// many of them walks no list of temporary names.
TEST_F(SaveLogTest, files_written_twice_for_one_name_share_its_temporary_and_the_last_one_is_put_in_place)
{
    folder.Write("a.qzd", "old");
    DB_SaveLog journal;
    for (int i = 0; i < 300; ++i)
        SaveNew(journal, "a.qzd", "drawing " + std::to_string(i));
    // 300 calls for one target still give one deletion and one new-file entry. A repeated call
    // hands back the same temporary, so each write replaces the one before it and "drawing 299" is
    // what remains.
    EXPECT_EQ(Listed(journal), (std::vector<Entry>{Make(Entry::kDeleteFile, "a.qzd"),
                                                   Make(Entry::kNewFile, "a.qzd.new", "a.qzd")}));
    EXPECT_TRUE(journal.Execute());
    EXPECT_EQ(folder.List(), Names{"a.qzd"});
    EXPECT_EQ(folder.Read("a.qzd"), "drawing 299");
}

TEST_F(SaveLogTest, when_every_temporary_name_is_taken_the_entry_fails_and_nothing_is_overwritten)
{
    folder.Write("a.qzp", "old");
    folder.Write("a.qzp.new", "keep");
    // Together with the plain a.qzp.new this takes all 10001 candidates, numbers 1 to 10000
    // included.
    for (int i = 1; i <= 10000; ++i)
        folder.Write("a.qzp." + std::to_string(i) + ".new", "keep");
    DB_SaveLog journal;
    EXPECT_EQ(journal.AddNewFileEntry(folder.Spec("a.qzp")), nullptr);
    // The journal marks itself as aborted when it finds no name, so the Execute below fails even
    // though the test never aborts it.
    EXPECT_TRUE(journal.GetAbortFlag());
    EXPECT_NE(journal.GetErrorText().find(UT_String("a.qzp")), UT_String::npos);
    EXPECT_FALSE(journal.Execute());
    EXPECT_EQ(folder.Read("a.qzp"), "old");
    EXPECT_EQ(folder.Read("a.qzp.10000.new"), "keep");
    // 10001 taken names and a.qzp itself make 10002 files, so nothing was added or removed.
    EXPECT_EQ(folder.List().size(), 10002u);
}

// Two copies of the program saving the same library (the user's global
// catalog) at once: each list their catalog before either writes it.
TEST_F(SaveLogTest, two_saves_of_one_file_at_once_never_share_a_temporary)
{
    folder.Write("Global.qzk", "old");
    DB_SaveLog first;
    DB_SaveLog second;
    const PL_FileSpec* firstTemporary = first.AddNewFileEntry(folder.Spec("Global.qzk"));
    const PL_FileSpec* secondTemporary = second.AddNewFileEntry(folder.Spec("Global.qzk"));
    ASSERT_NE(firstTemporary, nullptr);
    ASSERT_NE(secondTemporary, nullptr);
    // The journals are separate objects and neither knows the entries of the other, yet the second
    // must not be given the name the first already holds.
    EXPECT_NE(firstTemporary->GetName(true).utf8(), secondTemporary->GetName(true).utf8());
    folder.Write(firstTemporary->GetName(true).utf8(), "first");
    folder.Write(secondTemporary->GetName(true).utf8(), "second");
    EXPECT_TRUE(first.Execute()) << first.GetErrorText().utf8();
    EXPECT_EQ(folder.Read("Global.qzk"), "first");
    // The second save finds the result of the first at the target and replaces it. The one
    // executed last wins, and neither fails because of the other.
    EXPECT_TRUE(second.Execute()) << second.GetErrorText().utf8();
    EXPECT_EQ(folder.Read("Global.qzk"), "second");
    // Both saves replaced a file, so this also shows that no set-aside copy of either is left.
    EXPECT_EQ(folder.List(), Names{"Global.qzk"});
}

// The other save sets its copy aside under the name this one chose, just
// after this one recorded it.
std::string g_takenAside;

int RenameTakingAside(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    const int result = DB_DiskAccess::RenameOnDisk(item, newName, replace);
    // The rename is done first and the foreign file appears right after it. Clearing the path
    // makes this happen once, so later renames find no new surprise.
    if (!g_takenAside.empty()) {
        std::ofstream(g_takenAside) << "other save";
        g_takenAside.clear();
    }
    return result;
}

TEST_F(SaveLogTest, a_set_aside_name_another_save_takes_first_is_replaced_by_the_next_free_one)
{
    folder.Write("Global.qzk", "old");
    DB_DiskAccess::SetRenameFunction(RenameTakingAside);
    // The name a set-aside copy of Global.qzk would normally get.
    g_takenAside = folder.Native("Global.qzk.deleted");
    DB_SaveLog journal;
    // The folder also serves as its own recovery folder, so the listing at the end shows that the
    // journal leaves nothing of its own there.
    journal.SetRecoveryFolder(folder.Spec());
    SaveNew(journal, "Global.qzk", "new");
    EXPECT_TRUE(journal.Execute()) << journal.GetErrorText().utf8();
    EXPECT_EQ(folder.Read("Global.qzk"), "new");
    // The file of the other save must survive untouched: the journal neither writes over it nor
    // deletes it while cleaning up its own copy.
    EXPECT_EQ(folder.Read("Global.qzk.deleted"), "other save");
    EXPECT_EQ(folder.List(), (Names{"Global.qzk", "Global.qzk.deleted"}));
}

TEST_F(SaveLogTest, deletions_are_listed_once_per_kind)
{
    folder.Write("a.qzd", "");
    DB_SaveLog journal;
    journal.AddDeleteFileEntry(folder.Spec("a.qzd"));
    journal.AddDeleteFileEntry(folder.Spec("a.qzd"));
    journal.AddDeleteDirectoryEntry(folder.Spec("a.qzd"));
    journal.AddDeleteDirectoryEntry(folder.Spec("a.qzd"));
    // Replacing a file already listed for deletion adds no second deletion.
    journal.AddNewFileEntry(folder.Spec("a.qzd"));
    // Entries keep the order in which they were added. The same path appears twice as a deletion
    // because a file and a folder are different operations, and a repeat of either is dropped.
    EXPECT_EQ(Listed(journal),
              (std::vector<Entry>{Make(Entry::kDeleteFile, "a.qzd"), Make(Entry::kDeleteDirectory, "a.qzd"),
                                  Make(Entry::kNewFile, "a.qzd.new", "a.qzd")}));
    // The journal still has entries, which would be carried out when it is destroyed at the end of
    // the test; aborting prevents that.
    journal.SetAbortFlag(true);
}

TEST_F(SaveLogTest, an_aborted_journal_deletes_its_new_files_and_renames_nothing)
{
    folder.Write("a.qzp", "old");
    folder.Write("b.qzd", "old b");
    DB_SaveLog journal;
    SaveNew(journal, "a.qzp", "new");
    journal.AddDeleteFileEntry(folder.Spec("b.qzd"));
    journal.SetAbortFlag(true);
    EXPECT_FALSE(journal.Execute());
    // a.qzp.new is removed, and b.qzd stays although it was listed for deletion.
    EXPECT_EQ(folder.List(), (Names{"a.qzp", "b.qzd"}));
    EXPECT_EQ(folder.Read("a.qzp"), "old");
    EXPECT_TRUE(journal.GetEntries().empty());
}

TEST_F(SaveLogTest, a_temporary_file_never_written_fails_the_access_check)
{
    folder.Write("a.qzp", "old");
    DB_SaveLog journal;
    SaveNew(journal, "b.qzd", "new b");
    // The entry is added but no bytes are written to a.qzp.new, as if the saver had forgotten this
    // file.
    journal.AddNewFileEntry(folder.Spec("a.qzp"));
    EXPECT_FALSE(journal.Execute());
    // One missing temporary stops the whole save: b.qzd.new was written properly, yet it is
    // removed and not put in place.
    EXPECT_EQ(folder.List(), (Names{"a.qzp"}));
    EXPECT_EQ(journal.GetErrorText(),
              UT_FormatMessage(UT_LoadString(UT_String("IDS_DB_CANT_ACCESS_FILE"), "DB_Strings"),
                               UT_String("a.qzp.new")));
}

TEST_F(SaveLogTest, deleting_what_is_already_gone_counts_as_done)
{
    DB_SaveLog journal;
    journal.AddDeleteFileEntry(folder.Spec("missing.qzd"));
    journal.AddDeleteDirectoryEntry(folder.Spec("missing folder"));
    SaveNew(journal, "a.qzp", "new");
    // Neither missing item may stop the save, so the new file added after them still reaches its
    // place.
    EXPECT_TRUE(journal.Execute());
    EXPECT_EQ(folder.List(), Names{"a.qzp"});
}

TEST_F(SaveLogTest, folders_and_renames_are_set_aside_and_cleaned_up)
{
    folder.Write("Scene 1/drawing.qzd", "d");
    folder.Write("sound.aif", "s");
    folder.Write("renamed.aif", "replaced");
    DB_SaveLog journal;
    journal.AddDeleteDirectoryEntry(folder.Spec("Scene 1"));
    journal.AddRenameFileEntry(folder.Spec("sound.aif"), folder.Spec("renamed.aif"));
    EXPECT_EQ(journal.GetEntries().size(), 3u); // the replaced destination is deleted first
    EXPECT_TRUE(journal.Execute());
    EXPECT_EQ(folder.List(), Names{"renamed.aif"});
    EXPECT_EQ(folder.Read("renamed.aif"), "s");
}

TEST_F(SaveLogTest, a_folder_that_cannot_be_set_aside_does_not_stop_the_save)
{
    folder.Write("Scene 1/drawing.qzd", "d");
    DB_SaveLog journal;
    journal.AddDeleteDirectoryEntry(folder.Spec("Scene 1"));
    SaveNew(journal, "a.qzp", "new");
    // Setting the folder aside fails here, and the save still succeeds. A file that cannot be set
    // aside does stop the save, as the rollback test with gone.qzd shows.
    g_failingRenames = {"Scene 1"};
    EXPECT_TRUE(journal.Execute());
    EXPECT_EQ(folder.List(), (Names{"Scene 1/", "Scene 1/drawing.qzd", "a.qzp"}));

    // When a later step fails the folder stays where it is after the rollback.
    DB_SaveLog failing;
    failing.AddDeleteDirectoryEntry(folder.Spec("Scene 1"));
    SaveNew(failing, "b.qzd", "new");
    g_failingRenames = {"Scene 1", "b.qzd.new"};
    EXPECT_FALSE(failing.Execute());
    // The rollback must not try to bring back a folder that was never moved. The new b.qzd is
    // gone, and a.qzp from the first save stays.
    EXPECT_EQ(folder.List(), (Names{"Scene 1/", "Scene 1/drawing.qzd", "a.qzp"}));
}

// A body small enough to stay in the write buffer until the file is closed.
class SaveLogTestBody : public CPersistentObjBase
{
public:
    void Store(CPersistentStore& store) const override { store << UT_String(std::string(bytes, 'x')); }
    void Load(CPersistentStore&) override {}
    int bytes = 4;
};

TEST_F(SaveLogTest, a_write_that_fails_on_a_full_disk_commits_nothing)
{
    DB_ScratchDisk disk(folder.Native("disk"), "size=64k");
    folder.Write("disk/a.qzp", "old");
    DB_SaveLog journal;
    const PL_FileSpec* temporary = journal.AddNewFileEntry(folder.Spec("disk/a.qzp"));
    ASSERT_NE(temporary, nullptr);
    SaveLogTestBody body;
    // About three times what the 64k disk holds. The temporary lies in the same folder as its
    // target, so it is the small disk that fills up.
    body.bytes = 200000;
    EXPECT_THROW(DB_FileIO::StoreFile(*temporary, &body, DB_FileIO::kProjectFile, nullptr), DB_Exception);
    // Even a saver that forgets to abort cannot put the failed file in place.
    EXPECT_FALSE(journal.Execute());
    EXPECT_EQ(folder.List(), (Names{"disk/", "disk/a.qzp"}));
    EXPECT_EQ(folder.Read("disk/a.qzp"), "old");
}

// What reached the disk, in order: "sync <name>" and "rename <name>".
std::vector<std::string> g_diskSteps;

// Notes the step and then really performs it, so the save runs normally while its order is
// recorded.
int RecordSync(const PL_FileSpec& item)
{
    g_diskSteps.push_back("sync " + item.GetName(true).utf8());
    return DB_DiskAccess::SyncOnDisk(item);
}

int RecordRename(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    g_diskSteps.push_back("rename " + item.GetName(true).utf8());
    return DB_DiskAccess::RenameOnDisk(item, newName, replace);
}

// Reports an error without touching the disk, as a device that cannot write its data out would.
int FailSync(const PL_FileSpec&)
{
    return EIO;
}

TEST_F(SaveLogTest, new_files_and_their_folder_reach_the_disk_before_any_rename)
{
    folder.Write("p/a.qzp", "old");
    DB_SaveLog journal;
    SaveNew(journal, "p/a.qzp", "new a");
    SaveNew(journal, "p/b.qzd", "new b");
    // The temporaries are already written and the recording functions are installed only now, so
    // the list holds just what Execute does.
    g_diskSteps.clear();
    DB_DiskAccess::SetSyncFunction(RecordSync);
    DB_DiskAccess::SetRenameFunction(RecordRename);
    EXPECT_TRUE(journal.Execute());
    // The replaced a.qzp is never renamed away: the new file goes over it.
    const std::vector<std::string> expected = {"sync a.qzp.new",   "sync b.qzd.new",   "sync p",
                                               "rename a.qzp.new", "rename b.qzd.new", "sync p"};
    // Contents are synced first, then the folder that holds their names, then come the renames,
    // and the folder again to make the renames last. Were a rename to reach the disk before the
    // contents, a power loss could leave a.qzp with neither old nor new bytes. Both files share
    // folder p, so it is synced once per round and not once per file.
    EXPECT_EQ(g_diskSteps, expected);
    EXPECT_EQ(folder.Read("p/a.qzp"), "new a");
}

TEST_F(SaveLogTest, a_sync_that_fails_replaces_nothing)
{
    folder.Write("a.qzp", "old");
    DB_SaveLog journal;
    SaveNew(journal, "a.qzp", "new");
    DB_DiskAccess::SetSyncFunction(FailSync);
    EXPECT_FALSE(journal.Execute());
    EXPECT_EQ(folder.List(), Names{"a.qzp"});
    EXPECT_EQ(folder.Read("a.qzp"), "old");
    // The message names the target a.qzp, the name the user knows, and not the temporary whose
    // sync failed.
    EXPECT_EQ(
        journal.GetErrorText(),
        UT_FormatMessage(UT_LoadString(UT_String("IDS_DB_CANT_SYNC"), "DB_Strings"), UT_String("a.qzp")));
}

TEST_F(SaveLogTest, a_replaced_file_keeps_its_mode_and_group)
{
    folder.Write("a.qzp", "old");
    const std::string path = folder.Native("a.qzp");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    // Root may give any group; others keep their own.
    const gid_t group = geteuid() == 0 ? 4321 : getegid();
    // A uid of -1 tells chown to leave the owner alone, so only the group changes.
    ASSERT_EQ(chown(path.c_str(), static_cast<uid_t>(-1), group), 0);
    DB_SaveLog journal;
    SaveNew(journal, "a.qzp", "new");
    EXPECT_TRUE(journal.Execute());
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The file now at this path was created as a temporary with attributes of its own, so the mode
    // and group of the old file must have been copied to it.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(folder.Read("a.qzp"), "new");
}

TEST_F(SaveLogTest, folders_made_for_a_failed_save_are_removed_again)
{
    folder.Write("Film.qzpd/Film.qzp", "old");
    folder.Write("Film.qzpd/Scene-001/kept.qzd", "kept");
    DB_SaveLog journal;
    for (const char* made :
         {"Film.qzpd/Scene-002", "Film.qzpd/Scene-002/Drawing", "Film.qzpd/Scene-001/Bitmap"}) {
        // create_directory makes a single level, so Scene-002 has to come before the Drawing
        // folder inside it. Scene-001 already exists because of kept.qzd.
        std::filesystem::create_directory(folder.Native(made));
        journal.AddCreatedFolder(folder.Spec(made));
    }
    SaveNew(journal, "Film.qzpd/Film.qzp", "new");
    g_failingRenames = {"Film.qzp.new"};
    EXPECT_FALSE(journal.Execute());
    // Both new levels under Scene-002 are gone, as is Bitmap, while Scene-001 stays because the
    // save did not create it.
    EXPECT_EQ(folder.List(), (Names{"Film.qzpd/", "Film.qzpd/Film.qzp", "Film.qzpd/Scene-001/",
                                    "Film.qzpd/Scene-001/kept.qzd"}));
}

TEST_F(SaveLogTest, entries_left_are_carried_out_when_the_journal_goes)
{
    {
        DB_SaveLog journal;
        SaveNew(journal, "a.qzp", "new");
    }
    // Execute was never called, so the rename happened when the journal left its scope. Code that
    // gives up on a save therefore has to set the abort flag before the journal goes.
    EXPECT_EQ(folder.List(), Names{"a.qzp"});
}

} // namespace
