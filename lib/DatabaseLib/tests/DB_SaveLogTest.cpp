#include "DB_SaveLog.h"
#include "CPersistentObjBase.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_FileIO.h"
#include "DB_TempFolder.h"

#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>

namespace {

using Entry = DB_SaveLog::Entries::Entry;
using Names = std::vector<std::string>;

// Renames of items named here fail; every other rename happens on disk.
std::set<std::string> g_failingRenames;

int RenameUnlessFailing(const PL_FileSpec& item, const UT_String& newName)
{
    if (g_failingRenames.count(item.GetName(true).utf8()))
        return EIO;
    return item.Rename(newName);
}

class SaveLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        DB_SaveLog::SetRenameFunction(RenameUnlessFailing);
    }
    void TearDown() override
    {
        g_failingRenames.clear();
        DB_SaveLog::SetRenameFunction(nullptr);
    }

    // Adds a new-file entry for name and writes bytes to its temporary path.
    void SaveNew(DB_SaveLog& journal, const std::string& name, const std::string& bytes)
    {
        const PL_FileSpec* temporary = journal.AddNewFileEntry(folder.Spec(name));
        ASSERT_NE(temporary, nullptr);
        folder.Write(temporary->GetName(true).utf8(), bytes);
    }
    Entry Make(Entry::Operation operation, const std::string& first, const std::string& second = "")
    {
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
    g_failingRenames = {"c.qzd.new"};

    EXPECT_FALSE(journal.Execute());
    EXPECT_TRUE(journal.GetEntries().empty());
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
    EXPECT_EQ(folder.List(), Names{"a.qzp"});
    EXPECT_EQ(folder.Read("a.qzp"), "old");
    EXPECT_NE(journal.GetErrorText().find(UT_String("a.qzp.new")), UT_String::npos);
}

TEST_F(SaveLogTest, a_rollback_that_stops_keeps_the_set_aside_copies_it_could_not_restore)
{
    folder.Write("a.qzp", "old a");
    folder.Write("b.qzd", "old b");
    DB_SaveLog journal;
    SaveNew(journal, "a.qzp", "new a");
    SaveNew(journal, "b.qzd", "new b");
    journal.AddDeleteFileEntry(folder.Spec("gone.qzd"));
    folder.Write("gone.qzd", "deleted by the save");
    // The save fails at the deletion; undoing b's replacement fails too.
    g_failingRenames = {"gone.qzd", "b.qzd.deleted"};

    EXPECT_FALSE(journal.Execute());
    // Nothing of what the user had is lost: b's old content survives aside.
    EXPECT_EQ(folder.Read("b.qzd.deleted"), "old b");
    EXPECT_EQ(folder.Read("gone.qzd"), "deleted by the save");
    // b's new file was withdrawn before the failing step; a's steps stay done.
    EXPECT_EQ(folder.Read("b.qzd"), "<missing>");
    EXPECT_EQ(folder.Read("a.qzp"), "new a");
    // Every set-aside copy the rollback did not reach is kept.
    EXPECT_EQ(folder.Read("a.qzp.deleted"), "old a");
    EXPECT_EQ(folder.List(), (Names{"a.qzp", "a.qzp.deleted", "b.qzd.deleted", "gone.qzd"}));
    EXPECT_NE(journal.GetErrorText().find(UT_String("b.qzd.deleted")), UT_String::npos);
}

TEST_F(SaveLogTest, temporary_names_skip_files_left_over_from_earlier_attempts)
{
    folder.Write("a.qzp.new", "left over");
    folder.Write("other", "makes the folder non-empty");
    DB_SaveLog journal;
    EXPECT_EQ(*journal.AddNewFileEntry(folder.Spec("a.qzp")), folder.Spec("a.qzp.1.new"));
    folder.Write("a.qzp.1.new", "");
    EXPECT_EQ(*journal.AddNewFileEntry(folder.Spec("b.qzd")), folder.Spec("b.qzd.new"));
    // A name handed out but not written yet is not handed out twice.
    EXPECT_EQ(*journal.AddNewFileEntry(folder.Spec("b.qzd")), folder.Spec("b.qzd.1.new"));
    EXPECT_EQ(folder.Read("a.qzp.new"), "left over");
}

TEST_F(SaveLogTest, when_every_temporary_name_is_taken_the_entry_fails_and_nothing_is_overwritten)
{
    folder.Write("a.qzp", "old");
    folder.Write("a.qzp.new", "keep");
    for (int i = 1; i <= 10000; ++i)
        folder.Write("a.qzp." + std::to_string(i) + ".new", "keep");
    DB_SaveLog journal;
    EXPECT_EQ(journal.AddNewFileEntry(folder.Spec("a.qzp")), nullptr);
    EXPECT_TRUE(journal.GetAbortFlag());
    EXPECT_NE(journal.GetErrorText().find(UT_String("a.qzp")), UT_String::npos);
    EXPECT_FALSE(journal.Execute());
    EXPECT_EQ(folder.Read("a.qzp"), "old");
    EXPECT_EQ(folder.Read("a.qzp.10000.new"), "keep");
    EXPECT_EQ(folder.List().size(), 10002u);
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
    EXPECT_EQ(Listed(journal),
              (std::vector<Entry>{Make(Entry::kDeleteFile, "a.qzd"), Make(Entry::kDeleteDirectory, "a.qzd"),
                                  Make(Entry::kNewFile, "a.qzd.new", "a.qzd")}));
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
    EXPECT_EQ(folder.List(), (Names{"a.qzp", "b.qzd"}));
    EXPECT_EQ(folder.Read("a.qzp"), "old");
    EXPECT_TRUE(journal.GetEntries().empty());
}

TEST_F(SaveLogTest, a_temporary_file_never_written_fails_the_access_check)
{
    folder.Write("a.qzp", "old");
    DB_SaveLog journal;
    SaveNew(journal, "b.qzd", "new b");
    journal.AddNewFileEntry(folder.Spec("a.qzp"));
    EXPECT_FALSE(journal.Execute());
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
    g_failingRenames = {"Scene 1"};
    EXPECT_TRUE(journal.Execute());
    EXPECT_EQ(folder.List(), (Names{"Scene 1/", "Scene 1/drawing.qzd", "a.qzp"}));

    // When a later step fails the folder stays where it is after the rollback.
    DB_SaveLog failing;
    failing.AddDeleteDirectoryEntry(folder.Spec("Scene 1"));
    SaveNew(failing, "b.qzd", "new");
    g_failingRenames = {"Scene 1", "b.qzd.new"};
    EXPECT_FALSE(failing.Execute());
    EXPECT_EQ(folder.List(), (Names{"Scene 1/", "Scene 1/drawing.qzd", "a.qzp"}));
}

// A body small enough to stay in the write buffer until the file is closed.
class SaveLogTestBody : public CPersistentObjBase
{
public:
    void Store(CPersistentStore& store) const override { store << UT_String("body"); }
    void Load(CPersistentStore&) override {}
};

TEST_F(SaveLogTest, a_write_that_fails_only_at_close_commits_nothing)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    folder.Write("a.qzp", "old");
    DB_SaveLog journal;
    const PL_FileSpec* temporary = journal.AddNewFileEntry(folder.Spec("a.qzp"));
    ASSERT_NE(temporary, nullptr);
    // Every write to the device is accepted into the buffer; the flush at close fails.
    std::filesystem::create_symlink("/dev/full", temporary->GetUTF8Path());
    SaveLogTestBody body;
    EXPECT_THROW(DB_FileIO::StoreFile(*temporary, &body, DB_FileIO::kProjectFile, nullptr), DB_Exception);
    // Even a saver that forgets to abort cannot put the failed file in place.
    EXPECT_FALSE(journal.Execute());
    EXPECT_EQ(folder.List(), Names{"a.qzp"});
    EXPECT_EQ(folder.Read("a.qzp"), "old");
}

TEST_F(SaveLogTest, entries_left_are_carried_out_when_the_journal_goes)
{
    {
        DB_SaveLog journal;
        SaveNew(journal, "a.qzp", "new");
    }
    EXPECT_EQ(folder.List(), Names{"a.qzp"});
}

} // namespace
