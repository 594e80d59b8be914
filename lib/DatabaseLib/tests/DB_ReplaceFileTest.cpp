/*
 * Stores small bodies over existing paths and checks that a store either replaces a regular file
 * completely or leaves the path as it was, with no temporary behind. Failures are provoked by a
 * type that cannot be stored, a replaced rename function, a 64k scratch disk and a read-only one.
 * Most tests compare the bytes and the folder listing before and after, and compare the error text
 * with the string table. The rename function is process-wide, so the fixture resets it after each
 * test.
 */
#include "DB_ReplaceFile.h"
#include "DB_DiskAccess.h"
#include "DB_Exception.h"
#include "DB_ExceptionText.h"
#include "DB_FileIO.h"
#include "DB_ScratchDisk.h"
#include "DB_TempFolder.h"
#include "DB_TestObjects.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Builds the expected message from the string table, so the tests compare which message was chosen
// and which name it carries, not fixed wording.
UT_String Text(const char* id, const UT_String& name)
{
    return UT_FormatMessage(UT_LoadString(UT_String(id), "DB_Strings"), name);
}

// Only a rename allowed to replace its target fails, with EIO. Other renames still happen on disk,
// so a store gets as far as its last step before it is stopped.
int FailReplacingRenames(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    return replace ? EIO : DB_DiskAccess::RenameOnDisk(item, newName, replace);
}

class ReplaceFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.IsValid()); }
    void TearDown() override { DB_DiskAccess::SetRenameFunction(nullptr); }

    // Stores a small project body at name.
    void Store(const std::string& name, int value = 7)
    {
        // The value goes into the stored body, so two stores with different values, such as 1 and
        // 2, can be told apart by their bytes.
        DB_TestShape shape(value, UT_String("shape"));
        DB_FileIO::StoreFile(folder.Spec(name), &shape, DB_FileIO::kProjectFile, nullptr);
    }
    // A store that fails while writing its body.
    void FailingStore(const std::string& name)
    {
        DB_TestUnregisteredShape unregistered;
        DB_FileIO::StoreDynamicFile(folder.Spec(name), &unregistered, DB_FileIO::kCatalogFile);
    }

    DB_TempFolder folder;
};

TEST_F(ReplaceFileTest, a_failed_store_leaves_whatever_was_at_the_path)
{
    struct Case
    {
        const char* what;
        std::function<void(const DB_TempFolder&)> make;
        // The type of x.qzk itself, so a link must still be a link afterwards and not the file it
        // points to.
        fs::file_type type;
    };
    const std::vector<Case> cases = {
        {"a file", [](const DB_TempFolder& f) { f.Write("x.qzk", "old"); }, fs::file_type::regular},
        {"a link to a file",
         [](const DB_TempFolder& f) {
             f.Write("real.qzk", "old");
             fs::create_symlink(f.Native("real.qzk"), f.Native("x.qzk"));
         },
         fs::file_type::symlink},
        {"a link to nowhere",
         [](const DB_TempFolder& f) { fs::create_symlink(f.Native("none/y"), f.Native("x.qzk")); },
         fs::file_type::symlink},
        {"a pipe", [](const DB_TempFolder& f) { ASSERT_EQ(mkfifo(f.Native("x.qzk").c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"a folder", [](const DB_TempFolder& f) { f.Write("x.qzk/inside", "old"); },
         fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case makes its own x.qzk, so each needs a fresh folder; in a shared one the second
        // case would find the name taken.
        DB_TempFolder run;
        c.make(run);
        const Names before = run.List();
        DB_TestUnregisteredShape unregistered;
        EXPECT_THROW(DB_FileIO::StoreDynamicFile(run.Spec("x.qzk"), &unregistered, DB_FileIO::kCatalogFile),
                     DB_Exception);
        // symlink_status does not follow links. With status, a link to a file would report a
        // regular file and a link replaced by a file would go unnoticed.
        EXPECT_EQ(fs::symlink_status(run.Native("x.qzk")).type(), c.type);
        EXPECT_EQ(run.List(), before);
        // Pipes and folders are left out: opening a pipe to read waits for a writer, and a folder
        // has no bytes to compare. For the link to nowhere, exists follows the link and gives
        // false, so the expected content is "<missing>".
        if (c.type == fs::file_type::regular || c.type == fs::file_type::symlink)
            EXPECT_EQ(run.Read("x.qzk"), fs::exists(run.Native("x.qzk")) ? "old" : "<missing>");
    }
}

TEST_F(ReplaceFileTest, only_a_regular_file_is_ever_replaced)
{
    ASSERT_EQ(mkfifo(folder.Native("pipe.qzp").c_str(), 0600), 0);
    folder.Write("folder.qzp/inside", "kept");
    for (const char* name : {"pipe.qzp", "folder.qzp"}) {
        EXPECT_EQ(DB_ExceptionText([&] { Store(name); }), Text("IDS_DB_NOT_A_REGULAR_FILE", UT_String(name)));
    }
    // Neither refused store may leave a temporary, and the file inside the folder must still be
    // there.
    EXPECT_EQ(folder.List(), (Names{"folder.qzp/", "folder.qzp/inside", "pipe.qzp"}));
    EXPECT_EQ(fs::symlink_status(folder.Native("pipe.qzp")).type(), fs::file_type::fifo);
}

TEST_F(ReplaceFileTest, a_store_through_a_link_replaces_the_linked_file_and_keeps_the_link)
{
    folder.Write("real/Film.qzp", "old");
    fs::create_symlink(folder.Native("real/Film.qzp"), folder.Native("Film.qzp"));
    Store("Film.qzp");
    EXPECT_TRUE(fs::is_symlink(folder.Native("Film.qzp")));
    // Reading through the link and reading the file directly must agree, which shows that the new
    // bytes went to real/Film.qzp and the link still leads there.
    EXPECT_EQ(folder.Read("Film.qzp"), folder.Read("real/Film.qzp"));
    EXPECT_NE(folder.Read("real/Film.qzp"), "old");
    // No temporary is left beside the link or the file.
    const auto count = [&](const char* sub) {
        const auto entries = fs::directory_iterator(folder.Native(sub));
        return std::distance(fs::begin(entries), fs::end(entries));
    };
    // Two entries at the top are the link and the folder real; the single entry in real is the
    // stored file. A leftover temporary in either place would raise its count by one.
    EXPECT_EQ(count(""), 2);
    EXPECT_EQ(count("real"), 1);
}

TEST_F(ReplaceFileTest, a_replacement_that_cannot_be_renamed_into_place_keeps_the_old_file_byte_identical)
{
    Store("Film.qzp", 1);
    const std::string before = folder.Read("Film.qzp");
    DB_DiskAccess::SetRenameFunction(FailReplacingRenames);
    // The new body is written completely to Film.qzp.new, and only moving it over Film.qzp fails.
    // The message therefore names the temporary first and the target second.
    EXPECT_EQ(DB_ExceptionText([&] { Store("Film.qzp", 2); }),
              UT_FormatMessage(UT_LoadString(UT_String("IDS_DB_CANT_RENAME"), "DB_Strings"),
                               UT_String("Film.qzp.new"), UT_String("Film.qzp")));
    EXPECT_EQ(folder.Read("Film.qzp"), before);
    EXPECT_EQ(folder.List(), Names{"Film.qzp"});
}

TEST_F(ReplaceFileTest, a_replaced_file_keeps_its_mode)
{
    folder.Write("Film.qzp", "old");
    ASSERT_EQ(chmod(folder.Native("Film.qzp").c_str(), 0640), 0);
    Store("Film.qzp");
    struct stat info;
    ASSERT_EQ(stat(folder.Native("Film.qzp").c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits, so a file that
    // was 0640 before must give exactly 0640. The new content comes from a newly written file, so
    // the mode has to be carried over on purpose.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_NE(folder.Read("Film.qzp"), "old");
}

TEST_F(ReplaceFileTest, a_full_disk_keeps_the_old_file_and_leaves_no_temporary)
{
    DB_ScratchDisk disk(folder.Native("disk"), "size=64k");
    Store("disk/Film.qzp", 1);
    const std::string before = folder.Read("disk/Film.qzp");
    // 200000 characters are about three times what the 64k disk holds, so writing the new body
    // runs out of space while the old file is still in place.
    DB_TestShape big(2, UT_String(std::string(200000, 'x')));
    EXPECT_THROW(DB_FileIO::StoreFile(folder.Spec("disk/Film.qzp"), &big, DB_FileIO::kProjectFile, nullptr),
                 DB_Exception);
    EXPECT_EQ(folder.Read("disk/Film.qzp"), before);
    EXPECT_EQ(folder.List(), (Names{"disk/", "disk/Film.qzp"}));
}

TEST_F(ReplaceFileTest, a_store_into_a_read_only_folder_says_the_folder_is_not_writable)
{
    DB_ScratchDisk disk(folder.Native("Locked"), "size=64k");
    Store("Locked/Film.qzp", 1);
    const std::string before = folder.Read("Locked/Film.qzp");
    disk.MakeReadOnly();
    // The message names the folder, Locked, and not the file, because it is the folder that
    // refuses a new temporary.
    EXPECT_EQ(DB_ExceptionText([&] { Store("Locked/Film.qzp", 2); }),
              Text("IDS_DB_FOLDER_NOT_WRITABLE", UT_String("Locked")));
    EXPECT_EQ(folder.Read("Locked/Film.qzp"), before);
    EXPECT_EQ(folder.List(), (Names{"Locked/", "Locked/Film.qzp"}));
}

TEST_F(ReplaceFileTest, a_pipe_named_like_one_of_our_files_is_refused_without_waiting)
{
    ASSERT_EQ(mkfifo(folder.Native("Film.qzp").c_str(), 0600), 0);
    DB_TestShape shape;
    const UT_String refused = Text("IDS_DB_IS_NOT_XRV_FILE", UT_String("Film.qzp"));
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. If a loader opened it that way, this test would hang and not report a failed
    // expectation. All three loaders must refuse it with the same text.
    EXPECT_EQ(DB_ExceptionText([&] {
                  DB_FileIO::LoadFile(folder.Spec("Film.qzp"), &shape, DB_FileIO::kProjectFile, nullptr);
              }),
              refused);
    EXPECT_EQ(DB_ExceptionText([&] {
                  DB_FileIO::LoadTaggedFile(folder.Spec("Film.qzp"), &shape, DB_FileIO::kVectorDrawingFile,
                                            nullptr);
              }),
              refused);
    EXPECT_EQ(DB_ExceptionText([&] {
                  // The caller owns what LoadDynamicFile returns, so it is deleted in case the
                  // load unexpectedly succeeds.
                  delete DB_FileIO::LoadDynamicFile(folder.Spec("Film.qzp"), DB_FileIO::kCatalogFile);
              }),
              refused);
}

} // namespace
