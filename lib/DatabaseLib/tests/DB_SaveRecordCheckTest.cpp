// A record of an interrupted save comes with the project folder, from
// wherever the folder came (an archive, a shared drive): one that names
// anything outside the folder, reaches through a symbolic link, names what no
// save makes, or was written for another folder is set aside unread, nothing
// is done, and the user is told. Nothing outside the folder changes, byte for
// byte, whatever the record asks.

#include "CDatabaseManager.h"
#include "DB_RecordingMessageHandler.h"
#include "DB_SaveLog.h"
#include "DB_TempFolder.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Tree = std::map<std::string, std::string>;

// Every item below root, without following links: folders, links with their
// targets, files with their mode and bytes.
Tree Snapshot(const DB_TempFolder& root)
{
    Tree tree;
    for (const auto& item : fs::recursive_directory_iterator(root.Native())) {
        const std::string name = fs::relative(item.path(), root.Native()).string();
        struct stat info;
        ::lstat(item.path().c_str(), &info);
        if (item.is_symlink())
            tree[name] = "link " + fs::read_symlink(item.path()).string();
        else if (item.is_directory())
            tree[name] = "folder " + std::to_string(info.st_mode);
        else
            tree[name] = "file " + std::to_string(info.st_mode) + " " + root.Read(name);
    }
    return tree;
}

class SaveRecordCheckTest : public ::testing::Test
{
protected:
    // victim_dir two levels above the project, files beside it, and links
    // inside the project to them.
    void SetUp() override
    {
        ASSERT_TRUE(root.IsValid());
        root.Write("victim_dir/a.txt", "a");
        root.Write("victim_dir/sub/b.txt", "b");
        root.Write("outside/important.txt", "important");
        root.Write("outside/other.txt", "other");
        root.Write("outside/film.qzp", "outside project");
        root.Write("outside/film.qzp.new", "outside new");
        root.Write("outside/film.qzp.deleted", "outside set aside");
        root.Write("work/Film.qzpd/Film.qzp", "project");
        root.Write("work/Film.qzpd/Film.qzp.new", "new project");
        root.Write("work/Film.qzpd/Scene-001/Drawing/a.qzd", "drawing");
        root.Write("work/Film.qzpd/Scene-002/x.qzd", "x");
        fs::create_directories(Project("Bitmap.new"));
        fs::create_symlink(root.Native("outside"), Project("Shared"));
        fs::create_symlink(root.Native("outside/important.txt"), Project("Link.qzd"));
        fs::create_symlink(root.Native("outside/film.qzp.new"), Project("Linked.qzp.new"));
    }
    std::string Project(const std::string& name = "") const
    {
        return root.Native("work/Film.qzpd") + (name.empty() ? "" : "/" + name);
    }
    // The header of a record written for the folder at path.
    static std::string Header(const std::string& path)
    {
        struct stat info;
        ::stat(path.c_str(), &info);
        return "celvane save journal 2\t" + std::to_string(info.st_dev) + "\t" + std::to_string(info.st_ino) +
               "\t0\n";
    }
    std::string Header() const { return Header(Project()); }

    DB_TempFolder root;
};

struct HostileRecord
{
    const char* what;
    std::string lines; // after the header
};

TEST_F(SaveRecordCheckTest, a_record_naming_anything_a_save_of_the_folder_does_not_make_is_set_aside_unread)
{
    const std::string absolute = root.Native();
    std::string deepUp;
    for (int i = 0; i < 40; ++i)
        deepUp += "%2E%2E/";
    std::string encodedAbsolute;
    for (const char c : absolute)
        encodedAbsolute += c == '/' ? std::string("%2F") : std::string(1, c);
    const std::vector<HostileRecord> records = {
        {"a temporary climbing out, encoded", "S\t1\t0\t%2E%2E/%2E%2E/victim_dir\tFilm.qzp\t\nend\n"},
        {"a temporary climbing out, plain", "S\t1\t0\t../../victim_dir\tFilm.qzp\t\nend\n"},
        {"a noted temporary climbing out", "T\t%2E%2E/%2E%2E/outside/film.qzp.new\n"},
        {"a target through a linked folder",
         "S\t1\t0\tShared/important.txt.new\tShared/important.txt\t\nend\n"},
        {"a noted temporary through a linked folder", "T\tShared/film.qzp.new\n"},
        {"a noted temporary that is a link", "T\tLinked.qzp.new\n"},
        {"a deleted file that is a link", "S\t7\t0\tLink.qzd\t\tLink.qzd.deleted\nend\ncommit\n"},
        {"a committed replacement outside, encoded",
         "S\t1\t0\t%2E%2E/%2E%2E/outside/film.qzp.new\t%2E%2E/%2E%2E/outside/film.qzp\t\nend\ncommit\n"},
        {"a committed replacement outside, plain",
         "S\t1\t0\t../../outside/film.qzp.new\t../../outside/film.qzp\t\nend\ncommit\n"},
        {"a committed rename outside",
         "S\t2\t0\t../../outside/other.txt\t../../outside/important.txt\t\nend\ncommit\n"},
        {"a set-aside copy outside",
         "S\t7\t0\tFilm.qzp\t\t%2E%2E/%2E%2E/outside/film.qzp.deleted\nend\ncommit\n"},
        {"absolute paths", "S\t1\t0\t" + absolute + "/outside/film.qzp.new\t" + absolute +
                               "/outside/film.qzp\t\nend\ncommit\n"},
        {"absolute paths, encoded", "S\t1\t0\t" + encodedAbsolute + "%2Foutside%2Ffilm.qzp.new\t" +
                                        encodedAbsolute + "%2Foutside%2Ffilm.qzp\t\nend\ncommit\n"},
        {"a deep chain down and up",
         "S\t1\t0\tScene-001/Drawing/%2E%2E/%2E%2E/%2E%2E/%2E%2E/victim_dir\tFilm.qzp\t\nend\n"},
        {"a deep chain past the root",
         "T\t" + deepUp + encodedAbsolute.substr(3) + "/outside/film.qzp.new\n"},
        {"a folder at a temporary's name", "T\tBitmap.new\n"},
        {"a nested folder deleted", "S\t8\t0\tScene-001/Drawing\t\tScene-001/Drawing.deleted\nend\ncommit\n"},
        {"a replacement by a file of another name",
         "S\t1\t0\tScene-001/Drawing/a.qzd\tFilm.qzp\t\nend\ncommit\n"},
        {"a set-aside name of another file", "S\t7\t0\tFilm.qzp\t\tScene-002/x.qzd\nend\ncommit\n"},
        {"a name of the record's own", "S\t1\t0\t.save-journal.new\t.save-journal\t\nend\ncommit\n"},
        {"a broken escape", "T\tFilm.qzp%2.new\n"},
        {"an escape of no hex digits", "T\tFilm%GG.qzp.new\n"},
        {"an empty part", "T\tScene-001//a.qzd.new\n"},
        {"a kind no save adds", "S\t5\t0\tFilm.qzp.new\tFilm.qzp\t\nend\ncommit\n"},
        {"a step after the end", "end\nS\t1\t0\tFilm.qzp.new\tFilm.qzp\t\ncommit\n"},
        {"a line of no kind", "S\t1\t0\tFilm.qzp.new\tFilm.qzp\t\nrm -rf victim_dir\nend\ncommit\n"},
    };
    const Tree before = Snapshot(root);
    for (const HostileRecord& record : records) {
        SCOPED_TRACE(record.what);
        const std::string bytes = Header() + record.lines;
        root.Write("work/Film.qzpd/.save-journal", bytes);
        DB_RecordingMessageHandler messages;
        EXPECT_TRUE(CDatabaseManager::RecoverInterruptedSave(PL_FileSpec(UT_String(Project()))));
        EXPECT_EQ(messages.boxes.size(), 1u);
        for (const DB_RecordingMessageHandler::Box& box : messages.boxes) {
            EXPECT_EQ(box.type, UT_MessageHandler::Warning);
            EXPECT_EQ(box.text,
                      UT_FormatMessage(UT_LoadString(UT_String("IDS_DB_SAVE_RECORD_REFUSED"), "DB_Strings"),
                                       UT_String("Film.qzpd"), UT_String(".save-journal.refused")));
        }
        // Kept unread beside, out of the way of the next open and save.
        EXPECT_EQ(root.Read("work/Film.qzpd/.save-journal.refused"), bytes);
        fs::remove(Project(".save-journal.refused"));
        fs::remove(Project(".save-journal"));
        EXPECT_EQ(Snapshot(root), before);
    }
}

// The same names a save of this folder writes, in a record written for
// another folder: a copy of the folder, or a record brought in from
// elsewhere, is not finished or undone here.
TEST_F(SaveRecordCheckTest, a_record_of_another_folder_or_format_is_set_aside_unread)
{
    const std::string steps =
        "S\t7\t1\tFilm.qzp\t\tFilm.qzp.deleted\nS\t1\t0\tFilm.qzp.new\tFilm.qzp\t\nend\ncommit\n";
    const std::vector<std::string> records = {
        Header(root.Native("outside")) + steps,
        "celvane save journal 1\n" + steps,
        Header().substr(0, Header().size() - 2) + "x\n" + steps,
        Header() + steps.substr(0, steps.size() - 1) + "\n\xFF\n",
        "",
    };
    const Tree before = Snapshot(root);
    for (const std::string& record : records) {
        SCOPED_TRACE(record);
        root.Write("work/Film.qzpd/.save-journal", record);
        const DB_SaveLog::Recovery recovery = DB_SaveLog::Recover(PL_FileSpec(UT_String(Project())));
        EXPECT_TRUE(recovery.found && recovery.refused);
        EXPECT_TRUE(recovery.names.empty());
        EXPECT_EQ(recovery.refusedName, UT_String(".save-journal.refused"));
        EXPECT_EQ(root.Read("work/Film.qzpd/.save-journal.refused"), record);
        fs::remove(Project(".save-journal.refused"));
        EXPECT_EQ(Snapshot(root), before);
    }
    // Written for this folder, the same record finishes the save.
    root.Write("work/Film.qzpd/.save-journal", Header() + steps);
    const DB_SaveLog::Recovery recovery = DB_SaveLog::Recover(PL_FileSpec(UT_String(Project())));
    EXPECT_FALSE(recovery.refused);
    EXPECT_TRUE(recovery.completed && recovery.whole);
    EXPECT_EQ(root.Read("work/Film.qzpd/Film.qzp"), "new project");
    EXPECT_EQ(root.Read("work/Film.qzpd/Film.qzp.new"), "<missing>");
    EXPECT_EQ(root.Read("work/Film.qzpd/.save-journal"), "<missing>");
}

// A record that is no file of its own (a link to a file elsewhere, a
// folder) is set aside as it is: the link goes, its target stays.
TEST_F(SaveRecordCheckTest, a_record_that_is_a_link_is_set_aside_without_reading_its_target)
{
    root.Write("outside/record", Header() + "T\tFilm.qzp.new\n");
    fs::create_symlink(root.Native("outside/record"), Project(".save-journal"));
    const Tree before = Snapshot(root);
    const DB_SaveLog::Recovery recovery = DB_SaveLog::Recover(PL_FileSpec(UT_String(Project())));
    EXPECT_TRUE(recovery.found && recovery.refused);
    EXPECT_EQ(root.Read("work/Film.qzpd/Film.qzp.new"), "new project");
    EXPECT_TRUE(fs::is_symlink(Project(".save-journal.refused")));
    fs::rename(Project(".save-journal.refused"), Project(".save-journal"));
    EXPECT_EQ(Snapshot(root), before);
}

} // namespace
