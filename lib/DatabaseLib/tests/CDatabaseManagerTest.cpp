/*
 * Drives the save and load calls of CDatabaseManager against a temporary folder and checks three
 * results: the files left on disk, the messages logged and the boxes shown. Small registered
 * classes stand in for projects, drawings and catalogs, so a stored file holds little more than
 * one text. A test that holds GetSaveLog keeps a save's renames pending and can look at the
 * temporary files; when nobody holds it, the call finishes its own renames before returning.
 * Holding GetErrorLog likewise delays the error box until the holder is gone, which is why many
 * tests use an inner scope. Failures come from real causes (a full disk, a read-only folder), from
 * a replaced rename function, or from a forked child that kills itself.
 */
#include "CDatabaseManager.h"
#include "DB_RecordingMessageHandler.h"
#include "DB_ScratchDisk.h"
#include "DB_TempFolder.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "CTypeInfoRepository.h"
#include "DB_DiskAccess.h"
#include "DB_Exception.h"
#include "DB_FileIO.h"
#include "DB_PersistentTypeIds.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <set>
#include <utility>

namespace {

using Names = std::vector<std::string>;

// Expected messages are looked up in the same string table as the real ones, so rewording a
// message does not break a test.
UT_String DbString(const char* id)
{
    return UT_LoadString(UT_String(id), "DB_Strings");
}

// The smallest drawing that can make a round trip: its body is one text, kept as UTF-8 so that
// tests can compare it with plain literals.
class ManagerTestDrawing : public CPersistentObjBase
{
public:
    // The unregistered class below inherits this number but stays unknown to the repository,
    // because no CPersistentType is made for it.
    static constexpr unsigned short kPersistentTypeId = 60111;

    ManagerTestDrawing() = default;
    explicit ManagerTestDrawing(std::string content) : content(std::move(content)) {}

    void Store(CPersistentStore& store) const override { store << UT_String(content); }
    void Load(CPersistentStore& store) override
    {
        UT_String text;
        store >> text;
        content = text.utf8();
    }

    std::string content;
};

// Not registered: writing it as a typed object fails.
class ManagerTestUnregisteredDrawing : public ManagerTestDrawing
{
};

// Stands for the project: its body is a text, and it stores its drawings
// through the manager as the real project does.
class ManagerTestProject : public CPersistentObjBase
{
public:
    // StoreAnimationSet calls this with the folder it was given; the first store test compares the
    // two.
    void SetRootDirectory(const PL_FileSpec& folder) { root = folder; }
    // The name decides the file name: "Film" is stored as Film.qzp inside the project folder.
    UT_String Get_AnimationSet_Name() const { return name; }

    // The project's own stream gets the text alone. Each drawing goes to its own file while the
    // project is still being written, so it joins the journal of the running save.
    void Store(CPersistentStore& store) const override
    {
        store << UT_String(content);
        // As the real drawing holders do, a failed drawing stops only itself.
        for (const auto& [path, drawing] : drawings) {
            // Swallowing the exception does not hide the failure: the message is in the error log
            // and the journal's abort flag is set, so StoreAnimationSet still answers false.
            try {
                CDatabaseManager::StoreVectorObj(path, drawing, nullptr, AS_DopeSheetId(3));
            } catch (const DB_Exception&) {
            }
        }
    }
    // Reads back the text only, since the drawings are not part of this stream; tests load them
    // through StoredDrawing.
    void Load(CPersistentStore& store) override
    {
        UT_String text;
        store >> text;
        content = text.utf8();
    }

    UT_String name;
    std::string content;
    PL_FileSpec root;
    // The pointers are not owned. The drawings must outlive each store call, and a test may point
    // an entry at another object between two saves.
    std::vector<std::pair<PL_FileSpec, CPersistentObjBase*>> drawings;
};

// Takes the place of the template library's root node when no other class is
// registered under its id in this program.
class ManagerTestCatalogRoot : public ManagerTestDrawing
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kTB_CatalogRootNode;
};

// A new object of whatever class is registered as the catalog root.
std::unique_ptr<CPersistentObjBase> MakeCatalogRoot()
{
    // The local static registers the class when control first gets here and stays for the rest of
    // the program. Later calls find the factory and skip it, and a class registered elsewhere
    // under this id is left in place.
    if (!CTypeInfoRepository::FindFactory(DB_TypeId::kTB_CatalogRootNode))
        static CPersistentType<ManagerTestCatalogRoot> rootType("TB_CatalogRootNode");
    return std::unique_ptr<CPersistentObjBase>(
        CTypeInfoRepository::FindFactory(DB_TypeId::kTB_CatalogRootNode)->CreateObject());
}

bool IsCatalogRoot(const CPersistentObjBase* object)
{
    unsigned short id = 0;
    return object && CTypeInfoRepository::FindId(typeid(*object), id) && id == DB_TypeId::kTB_CatalogRootNode;
}

// Constructed before main runs, so the class is known to the repository when the first test
// starts.
CPersistentType<ManagerTestDrawing> g_drawingType("ManagerTestDrawing");

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and no
// recorded boxes. The handler is declared before the folder and therefore also outlives it.
class DatabaseManagerTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against an
    // unusable folder.
    void SetUp() override { ASSERT_TRUE(folder.IsValid()); }

    // Reads the file back through the manager instead of comparing raw bytes. A file that is not
    // there throws DB_Exception, which fails the calling test.
    std::string StoredDrawing(const std::string& name)
    {
        ManagerTestDrawing drawing;
        CDatabaseManager::LoadVectorObj(folder.Spec(name), &drawing, nullptr);
        return drawing.content;
    }

    DB_RecordingMessageHandler handler;
    DB_TempFolder folder;
};

TEST_F(DatabaseManagerTest, the_shared_journal_and_log_live_as_long_as_somebody_holds_them)
{
    {
        SmPtr<DB_SaveLog> first = CDatabaseManager::GetSaveLog();
        SmPtr<DB_SaveLog> second = CDatabaseManager::GetSaveLog();
        EXPECT_EQ(first.get(), second.get());
        // Nobody passes the journal along: the entry lands in the one that first holds, because
        // the call uses the same shared instance.
        CDatabaseManager::AddDeleteFileEntry(folder.Spec("missing"));
        EXPECT_EQ(first->GetEntries().size(), 1u);

        SmPtr<DB_ErrorLog> log = CDatabaseManager::GetErrorLog();
        CDatabaseManager::GetErrorLog()->AddErrorMessage(UT_String("kept"));
        EXPECT_EQ(log->GetMessages().size(), 1u);
    }
    // Both holders are gone, so these calls get new, empty instances. An entry or message
    // surviving here would leak from one save into the next.
    EXPECT_TRUE(CDatabaseManager::GetSaveLog()->GetEntries().empty());
    EXPECT_TRUE(CDatabaseManager::GetErrorLog()->IsEmpty());
    // The log still contained "kept" when it was released, so a message alone opens no box.
    EXPECT_TRUE(handler.boxes.empty());
}

TEST_F(DatabaseManagerTest, a_project_is_stored_through_the_journal_of_the_save_and_loaded_by_its_name)
{
    ManagerTestProject project;
    project.name = UT_String("Film");
    project.content = "the film";
    const PL_FileSpec projectFolder = folder.Spec("Film.qzpd");
    {
        // Holding the journal leaves the new file under its temporary name, which makes the state
        // before the renames visible in the listing below.
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        EXPECT_TRUE(CDatabaseManager::StoreAnimationSet(projectFolder, &project));
        EXPECT_EQ(project.root, projectFolder);
        EXPECT_TRUE(errors->GetDisplayFlag());
        EXPECT_EQ(errors->GetHeading(), DbString("IDS_DB_ERROR_SAVE_AS"));
        // The record of the save lists the new file while it waits to be put in place.
        EXPECT_EQ(folder.List(), (Names{"Film.qzpd/", "Film.qzpd/.save-journal", "Film.qzpd/Film.qzp.new"}));
        // Puts the new file in place. The listing afterwards shows that the record of the save is
        // gone as well.
        EXPECT_TRUE(journal->Execute());
    }
    EXPECT_EQ(folder.List(), (Names{"Film.qzpd/", "Film.qzpd/Film.qzp"}));
    // The magic is 22 letters, a blank and a NUL, 24 bytes in all. The expected string needs its
    // explicit length, as a C string would end before the NUL.
    EXPECT_EQ(folder.Read("Film.qzpd/Film.qzp").substr(0, 24), std::string("QuorrelTechnologiesInc \0", 24));

    ManagerTestProject loaded;
    // The path has no extension, yet Film.qzp is found.
    EXPECT_TRUE(CDatabaseManager::LoadAnimationSet(folder.Spec("Film.qzpd/Film"), &loaded));
    EXPECT_EQ(loaded.content, "the film");
    EXPECT_TRUE(handler.boxes.empty());
}

TEST_F(DatabaseManagerTest, a_project_folder_that_cannot_be_created_logs_one_message_and_writes_nothing)
{
    // A regular file stands where a parent folder is needed, so creating the project folder fails
    // for any user, whatever the permissions.
    folder.Write("blocker", "a file where a folder should be");
    ManagerTestProject project;
    project.name = UT_String("Film");
    {
        // The inner scope matters: while the log is held no box has opened yet, and the closing
        // brace releases it and shows the box checked below.
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        EXPECT_FALSE(CDatabaseManager::StoreAnimationSet(folder.Spec("blocker/Film.qzpd"), &project));
        EXPECT_EQ(errors->GetMessages(), std::vector<UT_String>{DbString("IDS_DB_CANT_CREATE_PROJECT_DIR")});
        EXPECT_TRUE(handler.boxes.empty());
    }
    EXPECT_EQ(folder.List(), Names{"blocker"});
    ASSERT_EQ(handler.boxes.size(), 1u);
    // The box text is the heading, an empty line, then the message with its own line end.
    EXPECT_EQ(handler.boxes[0].text, DbString("IDS_DB_ERROR_SAVE_AS") + UT_String("\n\n") +
                                         DbString("IDS_DB_CANT_CREATE_PROJECT_DIR") + UT_String("\n"));
}

// The header literal is split before 57 because \0 followed by those digits in one literal would
// be read as the octal escape \057. Its length is given as 31 = 22 letters + NUL + 8 more bytes,
// so that the embedded NULs are kept.
TEST_F(DatabaseManagerTest, a_project_that_cannot_be_read_is_reported_in_an_error_box)
{
    // The magic lacks its trailing blank.
    folder.Write("Film.qzp", std::string("QuorrelTechnologiesInc\0"
                                         "57\0\0\0\0\0\1",
                                         31));
    ManagerTestProject project;
    // Nobody holds the error log here, so each failed load opens its own box before the next call
    // starts; hence two boxes with one message each.
    EXPECT_FALSE(CDatabaseManager::LoadAnimationSet(folder.Spec("Film"), &project));
    EXPECT_FALSE(CDatabaseManager::LoadAnimationSet(folder.Spec("Other.qzp"), &project));
    ASSERT_EQ(handler.boxes.size(), 2u);
    EXPECT_EQ(handler.boxes[0].type, UT_MessageHandler::Error);
    EXPECT_EQ(handler.boxes[0].text,
              UT_FormatMessage(DbString("IDS_DB_IS_NOT_XRV_FILE"), UT_String("Film.qzp")));
    EXPECT_EQ(handler.boxes[1].text,
              UT_FormatMessage(DbString("IDS_DB_FILE_MISSING"), UT_String("Other.qzp")));
}

TEST_F(DatabaseManagerTest, drawings_stored_during_a_save_join_its_journal)
{
    // The old files are plain text and not valid projects. A save only has to find them there,
    // since it replaces them without loading them.
    folder.Write("Film.qzpd/Film.qzp", "old project");
    folder.Write("Film.qzpd/one.qzd", "old one");
    ManagerTestDrawing one("new one"), two("new two");
    ManagerTestProject project;
    project.name = UT_String("Film");
    project.drawings = {{folder.Spec("Film.qzpd/one.qzd"), &one}, {folder.Spec("Film.qzpd/two.qzd"), &two}};
    {
        // There is no call to Execute in this test: the entries are carried out when the closing
        // brace releases the last holder.
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        EXPECT_TRUE(CDatabaseManager::StoreAnimationSet(folder.Spec("Film.qzpd"), &project));
        // The old project and drawing are deleted, three new files put in place.
        EXPECT_EQ(journal->GetEntries().size(), 5u);
    }
    EXPECT_EQ(folder.List(),
              (Names{"Film.qzpd/", "Film.qzpd/Film.qzp", "Film.qzpd/one.qzd", "Film.qzpd/two.qzd"}));
    EXPECT_EQ(StoredDrawing("Film.qzpd/one.qzd"), "new one");
    EXPECT_EQ(StoredDrawing("Film.qzpd/two.qzd"), "new two");
}

// The first drawing is written completely under its temporary name before the second fails. The
// abort has to undo that finished file too, otherwise the project would end up with drawings from
// two different saves.
TEST_F(DatabaseManagerTest, a_drawing_that_fails_to_write_aborts_the_whole_save)
{
    folder.Write("Film.qzpd/Film.qzp", "old project");
    folder.Write("Film.qzpd/one.qzd", "old one");
    folder.Write("Film.qzpd/two.qzd", "old two");
    ManagerTestDrawing one("new one");
    ManagerTestUnregisteredDrawing two;
    ManagerTestProject project;
    project.name = UT_String("Film");
    project.drawings = {{folder.Spec("Film.qzpd/one.qzd"), &one}, {folder.Spec("Film.qzpd/two.qzd"), &two}};
    {
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        EXPECT_FALSE(CDatabaseManager::StoreAnimationSet(folder.Spec("Film.qzpd"), &project));
        // The project file itself was written; the drawing's failure is the only message.
        EXPECT_EQ(errors->GetMessages().size(), 1u);
        EXPECT_TRUE(journal->GetAbortFlag());
        // With the abort flag set Execute refuses, so no rename takes place.
        EXPECT_FALSE(journal->Execute());
    }
    // The same four names as before the save: no temporary file and no record is left behind.
    EXPECT_EQ(folder.List(),
              (Names{"Film.qzpd/", "Film.qzpd/Film.qzp", "Film.qzpd/one.qzd", "Film.qzpd/two.qzd"}));
    EXPECT_EQ(folder.Read("Film.qzpd/Film.qzp"), "old project");
    EXPECT_EQ(folder.Read("Film.qzpd/one.qzd"), "old one");
    EXPECT_EQ(folder.Read("Film.qzpd/two.qzd"), "old two");
    // One cause gives one box: neither the project's false result nor the refused Execute adds a
    // message.
    EXPECT_EQ(handler.boxes.size(), 1u);
}

TEST_F(DatabaseManagerTest, a_lone_drawing_store_is_carried_out_at_once_and_load_errors_are_logged)
{
    ManagerTestDrawing drawing("content");
    // No journal is held, so the store uses one of its own and the file has its final name as soon
    // as the call returns.
    CDatabaseManager::StoreVectorObj(folder.Spec("a.qzd"), &drawing, nullptr, AS_DopeSheetId(1));
    EXPECT_EQ(folder.List(), Names{"a.qzd"});
    EXPECT_EQ(StoredDrawing("a.qzd"), "content");

    // Taken only now, after the successful store; from here on messages collect in this instance,
    // where the test can read them.
    SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
    ManagerTestDrawing missing;
    // Loading a single drawing both logs the message and throws, unlike LoadAnimationSet, which
    // reports failure by its return value.
    EXPECT_THROW(CDatabaseManager::LoadVectorObj(folder.Spec("b.qzd"), &missing, nullptr), DB_Exception);
    EXPECT_EQ(errors->GetMessages(),
              std::vector<UT_String>{UT_FormatMessage(DbString("IDS_DB_FILE_MISSING"), UT_String("b.qzd"))});
    EXPECT_TRUE(CDatabaseManager::FileExists(folder.Spec("a.qzd")));
    EXPECT_FALSE(CDatabaseManager::FileExists(folder.Spec("b.qzd")));
}

TEST_F(DatabaseManagerTest, bitmaps_are_written_through_the_journal_by_their_own_writer)
{
    folder.Write("cell.png", "old image");
    // Builds a writer for the given bytes. The manager passes it the file to write, which is the
    // temporary cell.png.new and not cell.png, so a writer must use the name it receives. Its
    // result says whether the image was written.
    const auto write = [this](const std::string& bytes) {
        return [this, bytes](const PL_FileSpec& file) {
            folder.Write(file.GetName(true).utf8(), bytes);
            return true;
        };
    };
    CDatabaseManager::StoreBitmapObj(folder.Spec("cell.png"), write("new image"));
    EXPECT_EQ(folder.Read("cell.png"), "new image");

    SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
    // Leaves a partly written file and reports failure. The listing at the end shows that the half
    // file is removed and the earlier image is still there.
    const auto failing = [this](const PL_FileSpec& file) {
        folder.Write(file.GetName(true).utf8(), "half");
        return false;
    };
    EXPECT_THROW(CDatabaseManager::StoreBitmapObj(folder.Spec("cell.png"), failing), DB_Exception);
    EXPECT_THROW(
        CDatabaseManager::LoadBitmapObj(folder.Spec("cell.png"), [](const PL_FileSpec&) { return false; }),
        DB_Exception);
    // The save message names the temporary file, because that is what the writer failed on; the
    // load message names the image itself.
    EXPECT_EQ(errors->GetMessages(),
              (std::vector<UT_String>{
                  UT_FormatMessage(DbString("IDS_DB_CANT_SAVE_IMAGE"), UT_String("cell.png.new")),
                  UT_FormatMessage(DbString("IDS_DB_CANT_LOAD_IMAGE"), UT_String("cell.png"))}));
    EXPECT_EQ(folder.List(), Names{"cell.png"});
    EXPECT_EQ(folder.Read("cell.png"), "new image");
    // The loader's result alone decides: it reads nothing, returns true, and no exception follows.
    CDatabaseManager::LoadBitmapObj(folder.Spec("cell.png"), [](const PL_FileSpec&) { return true; });
}

TEST_F(DatabaseManagerTest, a_catalog_is_replaced_whole_or_not_at_all)
{
    folder.Write("library.qzk", "old catalog");
    // The root may be an instance of another registered class, so the test checks only that the
    // stored bytes differ from the old ones and that the loaded object has the catalog id.
    std::unique_ptr<CPersistentObjBase> root = MakeCatalogRoot();
    CDatabaseManager::StoreTemplateRoot(folder.Spec("library.qzk"), root.get());
    EXPECT_EQ(folder.List(), Names{"library.qzk"});
    const std::string stored = folder.Read("library.qzk");
    EXPECT_NE(stored, "old catalog");

    std::unique_ptr<CPersistentObjBase> loaded(
        CDatabaseManager::LoadTemplateRoot(folder.Spec("library.qzk")));
    EXPECT_TRUE(IsCatalogRoot(loaded.get()));

    // Writing this object fails after the old catalog is known to be good, so the later comparison
    // with stored shows that the failed write never reached the real file.
    ManagerTestUnregisteredDrawing unregistered;
    SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
    EXPECT_THROW(CDatabaseManager::StoreTemplateRoot(folder.Spec("library.qzk"), &unregistered),
                 DB_Exception);
    EXPECT_EQ(errors->GetMessages().size(), 1u);
    EXPECT_EQ(folder.List(), Names{"library.qzk"});
    EXPECT_EQ(folder.Read("library.qzk"), stored);

    // A catalog file holding another class gives no root.
    ManagerTestDrawing drawing("not a root");
    // Written directly through DB_FileIO, which gives a well-formed catalog file whose object is a
    // drawing. Loading it answers null and does not throw, so callers have to check the pointer as
    // well.
    DB_FileIO::StoreDynamicFile(folder.Spec("other.qzk"), &drawing, DB_FileIO::kCatalogFile);
    EXPECT_EQ(CDatabaseManager::LoadTemplateRoot(folder.Spec("other.qzk")), nullptr);
}

// A full disk shows itself only when the buffered bytes are flushed at close.
TEST_F(DatabaseManagerTest, a_full_disk_replaces_nothing)
{
    // A local of the test, so it is destroyed before the fixture's folder that contains it.
    DB_ScratchDisk disk(folder.Native("disk"), "size=64k");

    ManagerTestDrawing small("old drawing");
    CDatabaseManager::StoreVectorObj(folder.Spec("disk/a.qzd"), &small, nullptr, AS_DopeSheetId(1));
    const std::string before = folder.Read("disk/a.qzd");

    // Texts are stored as two-byte units, so 200000 characters need about 400000 bytes, far more
    // than the 64k disk holds.
    ManagerTestDrawing big(std::string(200000, 'x'));
    EXPECT_THROW(
        CDatabaseManager::StoreVectorObj(folder.Spec("disk/a.qzd"), &big, nullptr, AS_DopeSheetId(1)),
        DB_Exception);
    // The new content went to a temporary file, so running out of room cannot damage the drawing
    // already stored. That temporary file is gone too, which gives its space back.
    EXPECT_EQ(folder.Read("disk/a.qzd"), before);
    EXPECT_EQ(folder.List(), (Names{"disk/", "disk/a.qzd"}));
}

// Renames of items named here fail.
std::set<std::string> g_managerFailingRenames;

// Names are compared as they are before the rename, extension included: "Film.qzp.new" stops the
// new file from being published, while "Film.qzp" would match a rename of the old one. A listed
// item returns EIO without touching the disk; the others go to the real rename.
int ManagerRenameUnlessFailing(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    if (g_managerFailingRenames.count(item.GetName(true).utf8()))
        return EIO;
    return DB_DiskAccess::RenameOnDisk(item, newName, replace);
}

// Installs the failing rename for one test at a time. With no names in the set it behaves like the
// ordinary one.
class FailingRenameTest : public DatabaseManagerTest
{
protected:
    void SetUp() override
    {
        DatabaseManagerTest::SetUp();
        DB_DiskAccess::SetRenameFunction(ManagerRenameUnlessFailing);
    }
    void TearDown() override
    {
        // The set and the rename function are global to the process, so both must be put back or
        // later tests would inherit the failure.
        g_managerFailingRenames.clear();
        DB_DiskAccess::SetRenameFunction(nullptr);
    }
};

TEST_F(FailingRenameTest, a_save_nobody_holds_the_journal_of_answers_only_after_its_renames)
{
    folder.Write("Film.qzpd/Film.qzp", "old project");
    ManagerTestProject project;
    project.name = UT_String("Film");
    g_managerFailingRenames = {"Film.qzp.new"};
    {
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        // Without a holder the call carries out its own journal before it returns, so a rename
        // that fails after all the writing still turns the result into false.
        EXPECT_FALSE(CDatabaseManager::StoreAnimationSet(folder.Spec("Film.qzpd"), &project));
        EXPECT_EQ(errors->GetMessages(),
                  std::vector<UT_String>{UT_FormatMessage(DbString("IDS_DB_CANT_RENAME"),
                                                          UT_String("Film.qzp.new"), UT_String("Film.qzp"))});
    }
    // The old project is back under its own name and the new file has been removed, as the listing
    // confirms.
    EXPECT_EQ(folder.Read("Film.qzpd/Film.qzp"), "old project");
    EXPECT_EQ(folder.List(), (Names{"Film.qzpd/", "Film.qzpd/Film.qzp"}));
    ASSERT_EQ(handler.boxes.size(), 1u);

    // Once the rename works, the same call answers true with the file in place.
    g_managerFailingRenames.clear();
    // The same project object can be saved again: nothing of the failed attempt remains in the
    // journal to disturb it.
    EXPECT_TRUE(CDatabaseManager::StoreAnimationSet(folder.Spec("Film.qzpd"), &project));
    EXPECT_NE(folder.Read("Film.qzpd/Film.qzp"), "old project");
    EXPECT_EQ(folder.List(), (Names{"Film.qzpd/", "Film.qzpd/Film.qzp"}));
}

TEST_F(FailingRenameTest, a_lone_drawing_store_whose_rename_fails_throws)
{
    folder.Write("a.qzd", "old");
    ManagerTestDrawing drawing("new");
    g_managerFailingRenames = {"a.qzd.new"};
    SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
    // The drawing itself was written without trouble; the exception comes from the rename, which a
    // lone store performs before it returns.
    EXPECT_THROW(CDatabaseManager::StoreVectorObj(folder.Spec("a.qzd"), &drawing, nullptr, AS_DopeSheetId(1)),
                 DB_Exception);
    EXPECT_EQ(errors->GetMessages().size(), 1u);
    EXPECT_EQ(folder.Read("a.qzd"), "old");
    EXPECT_EQ(folder.List(), Names{"a.qzd"});
}

TEST_F(DatabaseManagerTest, a_read_only_file_is_replaced_only_when_the_user_agrees)
{
    folder.Write("Film.qzpd/Film.qzp", "old project");
    const std::string path = folder.Native("Film.qzpd/Film.qzp");
    // On POSIX systems a rename needs write permission for the folder, not for the file, so the
    // system would replace this file without complaint. The question has to come from the manager.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ManagerTestProject project;
    project.name = UT_String("Film");

    // The recording handler gives this answer to questions: 0 keeps the read-only file, 1 further
    // down lets it be replaced.
    handler.answer = 0;
    {
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        // Declining counts as a failed save: the result is false and the log says that the file
        // was kept.
        EXPECT_FALSE(CDatabaseManager::StoreAnimationSet(folder.Spec("Film.qzpd"), &project));
        EXPECT_EQ(errors->GetMessages(), std::vector<UT_String>{UT_FormatMessage(
                                             DbString("IDS_DB_READ_ONLY_KEPT"), UT_String("Film.qzp"))});
    }
    ASSERT_EQ(handler.boxes.size(), 2u); // the question, then the error box
    EXPECT_EQ(handler.boxes[0].text,
              UT_FormatMessage(DbString("IDS_DB_REPLACE_READ_ONLY"), UT_String("Film.qzp")));
    EXPECT_EQ(folder.Read("Film.qzpd/Film.qzp"), "old project");

    handler.answer = 1;
    EXPECT_TRUE(CDatabaseManager::StoreAnimationSet(folder.Spec("Film.qzpd"), &project));
    EXPECT_NE(folder.Read("Film.qzpd/Film.qzp"), "old project");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions. The replacement is a new file,
    // so it has to be given the old one's read-only mode.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
}

TEST_F(DatabaseManagerTest, a_project_folder_that_is_not_writable_is_reported_as_such)
{
    // The disk is placed at the project folder itself. The old project must be written before
    // MakeReadOnly, since nothing can be written there afterwards.
    DB_ScratchDisk disk(folder.Native("Film.qzpd"), "size=64k");
    folder.Write("Film.qzpd/Film.qzp", "old project");
    disk.MakeReadOnly();
    ManagerTestProject project;
    project.name = UT_String("Film");
    {
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        EXPECT_FALSE(CDatabaseManager::StoreAnimationSet(folder.Spec("Film.qzpd"), &project));
        // One message names the folder as the cause, instead of a general failure to write
        // Film.qzp.
        EXPECT_EQ(errors->GetMessages(),
                  std::vector<UT_String>{
                      UT_FormatMessage(DbString("IDS_DB_FOLDER_NOT_WRITABLE"), UT_String("Film.qzpd"))});
    }
    EXPECT_EQ(folder.Read("Film.qzpd/Film.qzp"), "old project");
    EXPECT_EQ(folder.List(), (Names{"Film.qzpd/", "Film.qzpd/Film.qzp"}));
}

} // namespace

namespace {

// How many renames may still succeed before the next one kills the process.
int g_renamesBeforeKill = 0;

// The counter is compared before it is lowered. Starting at 2, the calls see 2, 1 and 0: two
// renames are done and the third kills the process before it touches the disk. SIGKILL cannot be
// caught, so no destructor or cleanup code runs, as in a real crash.
int RenameThenKill(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    if (g_renamesBeforeKill-- == 0)
        raise(SIGKILL);
    return DB_DiskAccess::RenameOnDisk(item, newName, replace);
}

} // namespace

TEST_F(DatabaseManagerTest, a_save_killed_after_its_project_file_is_completed_when_the_project_is_opened)
{
    const PL_FileSpec projectFolder = folder.Spec("Film.qzpd");
    ManagerTestDrawing drawing;
    drawing.content = "old drawing";
    ManagerTestProject project;
    project.name = UT_String("Film");
    project.content = "old film";
    project.drawings = {{folder.Spec("Film.qzpd/Walk/1.qzd"), &drawing}};
    // Writing this file creates the Walk folder for the drawing; it also shows that completing a
    // save leaves unrelated files alone.
    folder.Write("Film.qzpd/Walk/.keep", "");
    ASSERT_TRUE(CDatabaseManager::StoreAnimationSet(projectFolder, &project));

    // Killed between publishing the project file and publishing its drawing
    // (the record of the save takes its place by a rename before them).
    project.content = "new film";
    drawing.content = "new drawing";
    // The child works on a copy of the parent's memory but on the same files, so its unfinished
    // save is all the parent gets to see.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first rename publishes the record of the save, the second the project file; the
        // third, for the drawing, is the one that kills.
        g_renamesBeforeKill = 2;
        DB_DiskAccess::SetRenameFunction(RenameThenKill);
        CDatabaseManager::StoreAnimationSet(projectFolder, &project);
        // Reached only if the save was not killed. _exit skips the destructors and exit handlers
        // of the copied test program, and the normal exit then fails the WIFSIGNALED check in the
        // parent.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Shows that the kill came before the drawing was published, and that loading a single drawing
    // does not complete the interrupted save.
    EXPECT_EQ(StoredDrawing("Film.qzpd/Walk/1.qzd"), "old drawing");

    ManagerTestProject loaded;
    // Opening the project finishes the renames still listed in the record, so the project and its
    // drawing both come from the new save. Without this step a new project would be paired with an
    // old drawing.
    EXPECT_TRUE(CDatabaseManager::LoadAnimationSet(folder.Spec("Film.qzpd/Film.qzp"), &loaded));
    EXPECT_EQ(loaded.content, "new film");
    EXPECT_EQ(StoredDrawing("Film.qzpd/Walk/1.qzd"), "new drawing");
    EXPECT_EQ(folder.List(), (Names{"Film.qzpd/", "Film.qzpd/Film.qzp", "Film.qzpd/Walk/",
                                    "Film.qzpd/Walk/.keep", "Film.qzpd/Walk/1.qzd"}));
    ASSERT_EQ(handler.boxes.size(), 1u);
    // A completed save is news and not an error, so the box is of the information type. It names
    // the folder and the one file that still had to be put in place.
    EXPECT_EQ(handler.boxes[0].type, UT_MessageHandler::Information);
    EXPECT_EQ(handler.boxes[0].text, UT_FormatMessage(DbString("IDS_DB_SAVE_COMPLETED"),
                                                      UT_String("Film.qzpd"), UT_String("1.qzd")));
}

namespace {

// A drawing whose writing kills the saving process, after its first bytes.
class ManagerTestKillingDrawing : public ManagerTestDrawing
{
public:
    static constexpr unsigned short kPersistentTypeId = 60119;

    // The base class writes its text first, so the process dies with a drawing file already begun
    // and no exception for the manager to handle.
    void Store(CPersistentStore& store) const override
    {
        ManagerTestDrawing::Store(store);
        raise(SIGKILL);
    }
};

// Registration is essential here: an unregistered class would be refused before its Store is
// called, and the process would survive.
CPersistentType<ManagerTestKillingDrawing> g_killingDrawingType("ManagerTestKillingDrawing");

} // namespace

// Killed while writing the files under their temporary names, before any
// rename: the next open removes what the save wrote, silently (the project
// is as last saved).
TEST_F(DatabaseManagerTest,
       a_save_killed_while_writing_its_files_leaves_none_of_them_once_the_project_is_opened)
{
    const PL_FileSpec projectFolder = folder.Spec("Film.qzpd");
    ManagerTestDrawing first("old first");
    ManagerTestDrawing second("old second");
    ManagerTestProject project;
    project.name = UT_String("Film");
    project.content = "old film";
    project.drawings = {{folder.Spec("Film.qzpd/Walk/1.qzd"), &first},
                        {folder.Spec("Film.qzpd/Walk/2.qzd"), &second}};
    folder.Write("Film.qzpd/Walk/.keep", "");
    ASSERT_TRUE(CDatabaseManager::StoreAnimationSet(projectFolder, &project));
    // The listing of the finished first save, to which the folder must return after each killed
    // one.
    const Names saved = folder.List();

    // Killing at the first drawing leaves one begun file; killing at the second leaves a complete
    // temporary file beside it. Both cases must be cleaned up.
    for (std::size_t killer = 0; killer < project.drawings.size(); ++killer) {
        SCOPED_TRACE("killed writing drawing " + std::to_string(killer + 1));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ManagerTestDrawing changed("new drawing");
            ManagerTestKillingDrawing killing;
            // These changes happen in the child's copy of the memory only, so the parent's project
            // still holds the old text and the old drawings for the next turn.
            project.content = "new film";
            for (std::size_t i = 0; i < project.drawings.size(); ++i)
                project.drawings[i].second = i == killer ? &killing : &changed;
            CDatabaseManager::StoreAnimationSet(projectFolder, &project);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Guards the test itself: had the child left nothing behind, the cleanup checks below
        // would pass without proving anything.
        EXPECT_NE(folder.List(), saved);

        ManagerTestProject loaded;
        // No file had been published yet, so opening goes back to the last saved state instead of
        // completing the save.
        EXPECT_TRUE(CDatabaseManager::LoadAnimationSet(folder.Spec("Film.qzpd/Film.qzp"), &loaded));
        EXPECT_EQ(loaded.content, "old film");
        EXPECT_EQ(StoredDrawing("Film.qzpd/Walk/1.qzd"), "old first");
        EXPECT_EQ(StoredDrawing("Film.qzpd/Walk/2.qzd"), "old second");
        EXPECT_EQ(folder.List(), saved);
        // No data of the last complete save was lost or changed, hence no box.
        EXPECT_TRUE(handler.boxes.empty());
    }
}

// A Latin-1 byte before a '/' once hid the '/' and the project went to the parent folder.
TEST_F(DatabaseManagerTest, a_path_that_is_not_utf8_is_refused_and_nothing_is_written)
{
    ManagerTestProject project;
    project.name = UT_String("Film");
    {
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        // In UTF-8 0xE9 opens a three-byte sequence, so a decoder that trusts the lead byte would
        // swallow the '/' and the 'F' after it. The path has to be refused as a whole before a
        // folder is created.
        EXPECT_FALSE(CDatabaseManager::StoreAnimationSet(folder.Spec("caf\xE9/Film.qzpd"), &project));
        EXPECT_EQ(errors->GetMessages(), std::vector<UT_String>{DbString("IDS_DB_CANT_CREATE_PROJECT_DIR")});
    }
    EXPECT_TRUE(folder.List().empty());
}
