// Libraries on disk: lock files between program instances, the conversion
// question, obsolete files removed only at the journal's commit, and the
// library manager opening, saving, listing and recovering libraries.

#include "../../Preferences/tests/PR_TestHome.h"
#include "CAnimationSetObj.h"
#include "CDatabaseManager.h"
#include "DB_ErrorLog.h"
#include "DB_SaveLog.h"
#include "PR_Preferences.h"
#include "TB_FileNodes.h"
#include "TB_QuorrelTemplate.h"
#include "TB_TemplateMgr.h"
#include "TB_TestLibrary.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Each test runs in a temporary tree with its own home, project and shared folders. The template
// manager, the preferences and the current project are process-wide, so the fixture points them at
// this tree and puts them back afterwards.
class TB_Libraries : public ::testing::Test, public TB_LibraryFixture
{
protected:
    // The folder belongs to a base class, so it already exists when home, a member, is built from
    // its path.
    TB_Libraries() : home(QDir(folder.path()).filePath("home"))
    {
        QDir(folder.path()).mkpath("home/Documents");
        QDir(folder.path()).mkpath("project");
        QDir(folder.path()).mkpath("shared");
        project.SetRootDirectory(Spec("project"));
        CAnimationSetObj::s_pAS = &project;
        // The preferences outlive the test, so the path is kept here before it is replaced and the
        // destructor can restore it.
        m_savedGlobalPath = Prefs().m_globalTemplatePath;
        Prefs().m_globalTemplatePath = Spec("shared");
        Prefs().StoreUserPref(UT_String("Template"), UT_String("GlobalTemplateCount"), 0);
    }
    ~TB_Libraries() override
    {
        // The manager is emptied while the project still exists: members are destroyed after this
        // body, and the roots would otherwise carry over into the next test.
        TB_TemplateMgr::Clear();
        CAnimationSetObj::s_pAS = nullptr;
        Prefs().m_globalTemplatePath = m_savedGlobalPath;
    }
    static PR_Preferences& Prefs() { return PR_Preferences::GetInstance(); }
    static TB_TemplateMgr& Mgr() { return TB_TemplateMgr::GetInstance(); }
    int ListedCount() const
    {
        // The default of -1 tells a count that was not stored from a stored zero.
        return Prefs().LoadUserPref(UT_String("Template"), UT_String("GlobalTemplateCount"), -1);
    }
    UT_String Listed(int n) const
    {
        // Entries are numbered from one: Listed(1) reads the key GlobalTemplatePath1.
        return Prefs().LoadUserPref(UT_String("Template"),
                                    UT_String("GlobalTemplatePath") + UT_String(std::to_string(n)),
                                    UT_String());
    }
    // Saves every library through one journal and commits it; whether all went well.
    bool SaveAll(bool globalsOnly = false, bool ask = false)
    {
        // SaveTemplates receives neither the journal nor the error log as an argument, so both are
        // obtained before it runs and held until the result has been read.
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
        TB_TemplateMgr::SaveTemplates(globalsOnly, ask);
        // A save fails in two ways: the commit itself returns false, or a library has logged an
        // error while the commit went through. Both must count.
        const bool committed = journal->Execute();
        const bool ok = committed && errors->IsEmpty();
        // The modified flags are cleared only after a complete success. After a failure the
        // libraries stay modified and can be saved again.
        if (ok)
            Mgr().SaveWasSuccessfull(globalsOnly);
        // The messages are kept in the fixture because the log's handle is local to this method.
        lastErrors = errors->GetMessages();
        return ok;
    }
    // A global library root over a folder of the temporary tree.
    std::unique_ptr<TB_CatalogRootNode> Global(const char* name, const char* where)
    {
        auto root = std::make_unique<TB_CatalogRootNode>(UT_String(name));
        root->SetTemplateFolder(Spec(where));
        // Starting out locked makes a later Lock(false) a real change of state. A root that skips
        // this step counts as unlocked already and takes no lock file.
        root->Lock(true);
        return root;
    }

    // Declared before the project, so the test home is in place when the project is built and is
    // destroyed after it.
    PR_TestHome home;
    PL_FileSpec m_savedGlobalPath;
    CAnimationSetObj project;
    std::vector<UT_String> lastErrors;
};

} // namespace

TEST_F(TB_Libraries, a_lock_file_held_by_another_process_or_left_behind_keeps_the_library_locked)
{
    std::unique_ptr<TB_CatalogRootNode> root = Global("Studio", "shared");
    const QString lockPath = QString::fromStdString(Native("shared/Studio.lock"));
    // Another instance holds the lock: it created the file exclusively and keeps it open.
    QProcess other;
    // With set -C the shell refuses to overwrite an existing file, so the redirection is an
    // exclusive creation. The argument after the script becomes $0, here the lock path. Descriptor
    // 3 keeps the file open and read keeps the process waiting.
    other.start("/bin/sh", {"-c", "set -C; exec 3> \"$0\" && echo taken && read line", lockPath});
    // The word "taken" is printed after the file was created. Without waiting for it, Lock could
    // run first and win.
    ASSERT_TRUE(other.waitForReadyRead(10000));
    ASSERT_EQ(other.readAll().trimmed(), QByteArray("taken"));
    EXPECT_FALSE(root->Lock(false));
    EXPECT_TRUE(root->IsRootLocked());
    // It ended without removing the file: still locked.
    other.kill();
    // Waiting for the end of the process makes sure that the next refusal comes from the file
    // alone and not from a living owner.
    other.waitForFinished();
    EXPECT_FALSE(root->Lock(false));
    EXPECT_TRUE(root->IsRootLocked());
    // A leftover lock does not expire by itself in this test; the library can be unlocked once the
    // file has been removed by hand.
    ASSERT_TRUE(QFile::remove(lockPath));

    // Now this library takes it, and another instance cannot.
    ASSERT_TRUE(root->Lock(false));
    EXPECT_FALSE(root->IsRootLocked());
    EXPECT_TRUE(QFile::exists(lockPath));
    QProcess second;
    // The same exclusive creation seen from the other side: the redirection fails because the
    // library's file exists, and the shell ends with a nonzero code.
    second.start("/bin/sh", {"-c", "set -C; : > \"$0\"", lockPath});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_NE(second.exitCode(), 0);
    // Locking again, or closing the library, releases the file.
    ASSERT_TRUE(root->Lock(true));
    EXPECT_FALSE(QFile::exists(lockPath));
    ASSERT_TRUE(root->Lock(false));
    // The root is destroyed while it holds the lock, so its destructor has to remove the file.
    root.reset();
    EXPECT_FALSE(QFile::exists(lockPath));
}

TEST_F(TB_Libraries, locking_without_a_usable_folder_or_of_a_local_library_takes_no_lock_file)
{
    // A folder that cannot be created: a file stands in the way.
    WriteFile("blocker", {1});
    std::unique_ptr<TB_CatalogRootNode> nowhere = Global("Nowhere", "blocker/lib");
    // Lock(false) returning true means that the library may be changed, not that a lock file
    // protects it. HoldsLockFile answers that second question.
    EXPECT_TRUE(nowhere->Lock(false));
    EXPECT_FALSE(nowhere->IsRootLocked());
    EXPECT_FALSE(nowhere->HoldsLockFile());

    // A new library asked to unlock is unlocked already.
    TB_CatalogRootNode fresh(UT_String("Fresh"));
    // This root is built without the helper, so it was not locked before. The folder is usable,
    // which leaves the missing change of state as the reason for taking no file.
    fresh.SetTemplateFolder(Spec("shared"));
    EXPECT_TRUE(fresh.Lock(false));
    EXPECT_FALSE(fresh.HoldsLockFile());

    std::unique_ptr<TB_CatalogRootNode> local = Root("Local", nullptr);
    // Locked first, so that the unlocking is a real change and the missing file is due to the
    // library being local.
    ASSERT_TRUE(local->Lock(true));
    ASSERT_TRUE(local->Lock(false));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Native("Local.lock"))));
}

TEST_F(TB_Libraries, an_older_catalog_is_converted_only_when_the_user_agrees)
{
    TB_CatalogRootNode root(UT_String("Old"));
    // 56 and 57 are the two sides of the limit: 56 needs the user's consent, 57 passes without a
    // question.
    root.SetFileVersion(56);
    // With false no question may be shown, and the answer is then no.
    EXPECT_FALSE(root.UpgradeWantedOrNotNeeded(false));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(root.UpgradeWantedOrNotNeeded(true)); // the log answers "Yes"
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find(u"Old"), UT_String::npos);
    root.SetFileVersion(57);
    EXPECT_TRUE(root.UpgradeWantedOrNotNeeded(false));
}

TEST_F(TB_Libraries, the_local_and_default_global_libraries_open_make_their_folders_and_save)
{
    TB_TemplateMgr::SetRootNode(UT_String("Local Library"), true);
    TB_TemplateMgr::SetRootNode(UT_String("Global Library"), false);
    // The roots are kept in the order in which they were set, so the indexes below are the local
    // library first and the global one second.
    ASSERT_EQ(Mgr().GetRoots().size(), 2u);
    TB_CatalogRootNode* local = Mgr().GetRoots()[0];
    TB_CatalogRootNode* global = Mgr().GetRoots()[1];
    EXPECT_TRUE(QDir(QString::fromStdString(Native("project/Templates"))).exists());
    EXPECT_FALSE(local->IsGlobal());
    // A library without a file counts as modified from the start, which is what makes the first
    // save write it.
    EXPECT_TRUE(local->IsSomethingModified());
    EXPECT_TRUE(global->IsGlobal());
    // The default global library gets a folder of its own below the path set in the preferences.
    EXPECT_EQ(global->GetFileName().GetFilePath(),
              Spec("shared/Celvane - Global Library 4.0/Global.qzk").GetFilePath());
    EXPECT_FALSE(Mgr().IsGlobalTemplateListModified());

    ASSERT_TRUE(SaveAll());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Native("project/Templates/Local.qzk"))));
    EXPECT_TRUE(
        QFile::exists(QString::fromStdString(Native("shared/Celvane - Global Library 4.0/Global.qzk"))));
    EXPECT_FALSE(Mgr().IsSomethingModified());
    // The default global library is never listed.
    EXPECT_EQ(ListedCount(), 0);

    // Reopened, they are read from those files.
    TB_TemplateMgr::Clear();
    // A different name is passed on purpose. A newly made library would carry it, so finding the
    // old name shows that the catalog was read.
    TB_TemplateMgr::SetRootNode(UT_String("Other name"), true);
    ASSERT_EQ(Mgr().GetRoots().size(), 1u);
    EXPECT_EQ(Mgr().GetRoots()[0]->GetName(), UT_String("Local Library"));
}

TEST_F(TB_Libraries, a_damaged_local_catalog_opens_nothing_and_stays_on_disk)
{
    QDir(folder.path()).mkpath("project/Templates");
    const std::vector<unsigned char> junk{'n', 'o', 't', ' ', 'a', ' ', 'c', 'a', 't', 'a', 'l', 'o', 'g'};
    WriteFile("project/Templates/Local.qzk", junk);
    TB_TemplateMgr::SetRootNode(UT_String("Local Library"), true);
    // An empty library put in its place would count as modified, and the next save would replace
    // the damaged file. The manager is therefore left without a root.
    EXPECT_TRUE(Mgr().GetRoots().empty());
    EXPECT_EQ(ReadFile("project/Templates/Local.qzk"), junk);
}

TEST_F(TB_Libraries, other_global_libraries_are_listed_reopened_and_a_failing_one_drops_out)
{
    QDir(folder.path()).mkpath("studio");
    Mgr().NewGlobalRootNode(Spec("studio/Studio.qzk"), UT_String("Studio"));
    EXPECT_TRUE(Mgr().IsGlobalTemplateListModified());
    EXPECT_TRUE(Mgr().AreGlobalsTemplateModified());
    ASSERT_TRUE(SaveAll(true));
    EXPECT_EQ(ListedCount(), 1);
    EXPECT_EQ(Listed(1), Spec("studio/Studio.qzk").GetFilePath());
    EXPECT_FALSE(Mgr().IsGlobalTemplateListModified());
    EXPECT_FALSE(Mgr().AreGlobalsTemplateModified());
    // The template check goes by folder: Any.qzk does not exist, yet it counts as loaded because
    // the library of its folder is open. The root check below is given the catalog's own path.
    EXPECT_TRUE(Mgr().IsTemplateLoaded(Spec("studio/Any.qzk")));
    EXPECT_TRUE(Mgr().IsRootNodeLoaded(Spec("studio/Studio.qzk").GetFilePath()));

    // A second entry whose file is gone is reported once and dropped at the next save.
    Prefs().StoreUserPref(UT_String("Template"), UT_String("GlobalTemplateCount"), 2);
    // The entry is written straight into the preferences. With a count of 2, the loader tries
    // Studio first and then this missing file.
    Prefs().StoreUserPref(UT_String("Template"), UT_String("GlobalTemplatePath2"),
                          Spec("gone/Gone.qzk").GetFilePath());
    // Clearing the manager leaves the stored list alone, so the libraries can be loaded from it
    // again.
    TB_TemplateMgr::Clear();
    Mgr().LoadPreferedGlobals();
    ASSERT_EQ(Mgr().GetRoots().size(), 1u);
    EXPECT_EQ(Mgr().GetRoots()[0]->GetName(), UT_String("Studio"));
    EXPECT_EQ(messages.texts.size(), 1u);
    // The failed entry marks the list as modified, so the next save writes the shorter one: the
    // count goes from 2 back to 1.
    EXPECT_TRUE(Mgr().IsGlobalTemplateListModified());
    ASSERT_TRUE(SaveAll(true));
    EXPECT_EQ(ListedCount(), 1);

    // Closing it changes the list.
    EXPECT_TRUE(Mgr().DeleteRootNode(Mgr().GetRoots()[0]));
    EXPECT_TRUE(Mgr().IsGlobalTemplateListModified());
}

TEST_F(TB_Libraries, an_older_global_catalog_is_saved_only_after_yes_and_a_former_default_is_not_listed)
{
    QDir(folder.path()).mkpath("old");
    TB_CatalogRootNode* old = Mgr().NewGlobalRootNode(Spec("old/Old.qzk"), UT_String("Old"));
    old->SetFileVersion(56);
    // A skipped conversion is not an error. The save succeeds, but the old catalog is neither
    // written nor listed.
    ASSERT_TRUE(SaveAll(true, false));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Native("old/Old.qzk"))));
    EXPECT_EQ(ListedCount(), 0);
    ASSERT_TRUE(SaveAll(true, true));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Native("old/Old.qzk"))));
    // Saving raises the version, so the question does not come up again for this library.
    EXPECT_EQ(old->GetFileVersion(), 57);
    EXPECT_EQ(ListedCount(), 1);
    // The library stays open and is saved as before; only its place in the list goes, and the
    // count falls from 1 to 0.
    old->SetFormerDefault(true);
    ASSERT_TRUE(SaveAll(true));
    EXPECT_EQ(ListedCount(), 0);
}

TEST_F(TB_Libraries, a_deleted_item_loses_its_file_only_when_the_journal_commits)
{
    TB_TemplateMgr::SetRootNode(UT_String("Local Library"), true);
    TB_CatalogRootNode* local = Mgr().GetRoots()[0];
    WriteFile("project/Templates/Walk.zqv", TemplateBytes("v4.0", 57));
    TB_Node* item = TB_Node::BuildNode(Spec("project/Templates/Walk.zqv"), local);
    ASSERT_NE(item, nullptr);
    local->AddChild(item);
    // This first save settles the added item, so the deletion below is what the second journal has
    // to deal with.
    ASSERT_TRUE(SaveAll());
    const QString walkFile = QString::fromStdString(Native("project/Templates/Walk.zqv"));
    ASSERT_TRUE(QFile::exists(walkFile));
    // A stale delete-list entry makes no journal entry and no error.
    local->AddToDelList(UT_String("Missing.zqv"));
    local->DeleteChild(item);
    {
        // SaveAll is not used here because it commits at once. The state between filling the
        // journal and executing it is what matters: until the commit, a failed save must not have
        // cost the user the file.
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        TB_TemplateMgr::SaveTemplates(false, false);
        EXPECT_TRUE(QFile::exists(walkFile)); // not yet
        ASSERT_TRUE(journal->Execute());
    }
    EXPECT_FALSE(QFile::exists(walkFile));
}

TEST_F(TB_Libraries,
       recovering_an_old_reference_makes_the_missing_catalogs_and_refuses_paths_leaving_the_folder)
{
    TB_TemplateMgr::SetRootNode(UT_String("Local"), true);
    QDir(folder.path()).mkpath("project/Templates/Walks/Left");
    const std::vector<unsigned char> bytes = TemplateBytes("v4.0", 57);
    WriteFile("project/Templates/Walks/Left/Step.zqv", bytes);
    // A readable template just outside the library folder. If a path with ".." were followed it
    // would be found, so the refusal must come from the path check.
    WriteFile("project/Secret.zqv", bytes);

    // The first part names the library, the rest is followed below its Templates folder. Walks and
    // Left exist on disk but not in the library, so both become catalogs.
    TB_Node* step = Mgr().TryRecover(UT_String("Local/Walks/Left/Step.zqv"), true);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetFullDisplayName(), UT_String("Local/Walks/Left/Step.zqv"));
    // The new catalogs must be marked as modified, or the next save would not record them.
    EXPECT_TRUE(step->GetParent()->IsModified());
    EXPECT_EQ(media.FindTemplateNode(step->GetId()), step);
    // A second recovery finds the catalogs it made.
    WriteFile("project/Templates/Walks/Run.zqv", bytes);
    TB_Node* run = Mgr().TryRecover(UT_String("Local/Walks/Run.zqv"), true);
    ASSERT_NE(run, nullptr);
    // Run lies in Walks and Step in Walks/Left, so the parent of one is the grandparent of the
    // other. A second Walks catalog would break this.
    EXPECT_EQ(run->GetParent(), step->GetParent()->GetParent());

    // The forms with an empty part or a single dot would lead to an existing file on disk; they
    // are refused for their spelling. The others climb out of a folder or name no file at all.
    for (const char* hostile : {"Local/../Secret.zqv", "Local//Walks/Run.zqv", "Local/./Walks/Run.zqv",
                                "Local/", "Local/Walks/..", "Local"}) {
        SCOPED_TRACE(hostile);
        EXPECT_EQ(Mgr().TryRecover(UT_String(hostile), true), nullptr);
    }
    // A file of no known kind adds nothing.
    WriteFile("project/Templates/Walks/Notes.txt", {1, 2});
    TB_CatalogNode* walks = run->GetParent();
    const std::size_t before = walks->CountChildren();
    EXPECT_EQ(Mgr().TryRecover(UT_String("Local/Walks/Sub/Notes.txt"), true), nullptr);
    EXPECT_EQ(walks->CountChildren(), before);
}

TEST_F(TB_Libraries, a_library_whose_folder_cannot_be_made_is_reported_and_stays_modified)
{
    WriteFile("blocker", {1});
    TB_CatalogRootNode* stuck = Mgr().NewGlobalRootNode(Spec("blocker/lib/Stuck.qzk"), UT_String("Stuck"));
    QDir(folder.path()).mkpath("fine");
    TB_CatalogRootNode* fine = Mgr().NewGlobalRootNode(Spec("fine/Fine.qzk"), UT_String("Fine"));
    // One library that cannot be saved makes the whole save fail.
    EXPECT_FALSE(SaveAll(true));
    ASSERT_EQ(lastErrors.size(), 1u);
    EXPECT_NE(lastErrors[0].find(Spec("blocker/lib").GetDisplayFilePath()), UT_String::npos);
    EXPECT_TRUE(stuck->IsSomethingModified());
    // The other library had a usable folder, yet it stays modified too, because SaveWasSuccessfull
    // is not reached after an error.
    EXPECT_TRUE(fine->IsSomethingModified());
    EXPECT_EQ(ReadFile("blocker"), std::vector<unsigned char>{1});
}

TEST_F(TB_Libraries, reloading_reads_the_catalog_file_again_or_keeps_the_library_when_it_cannot)
{
    QDir(folder.path()).mkpath("studio");
    TB_CatalogRootNode* studio = Mgr().NewGlobalRootNode(Spec("studio/Studio.qzk"), UT_String("Studio"));
    ASSERT_TRUE(SaveAll(true));
    // This catalog exists in memory only, which makes it possible to tell a fresh reading from the
    // old object.
    studio->AddChild(new TB_CatalogNode(studio, UT_String("Unsaved"), true));

    // A successful reload puts a new root in place of the old one. From here on the test uses the
    // returned pointer and no longer the old one.
    TB_CatalogRootNode* again = Mgr().ReloadRootNode(studio);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(Mgr().GetRoots().size(), 1u);
    EXPECT_EQ(Mgr().GetRoots()[0], again);
    EXPECT_EQ(again->CountChildren(), 0u);
    EXPECT_EQ(again->GetFileName(), Spec("studio/Studio.qzk"));
    // The lookup by id must lead to the new root, not to the one it replaced.
    EXPECT_EQ(media.FindTemplateNode(again->GetId()), again);

    // The file is gone: the open library stays as it is.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(Native("studio/Studio.qzk"))));
    // The unsaved catalog shows that a failed reload returns null without touching the open
    // library.
    again->AddChild(new TB_CatalogNode(again, UT_String("Kept"), true));
    EXPECT_EQ(Mgr().ReloadRootNode(again), nullptr);
    ASSERT_EQ(Mgr().GetRoots().size(), 1u);
    EXPECT_EQ(Mgr().GetRoots()[0]->CountChildren(), 1u);
}

TEST_F(TB_Libraries, save_paths_count_up_before_the_extension_and_a_version_40_catalog_holds_nothing)
{
    std::unique_ptr<TB_CatalogRootNode> root = Root("Local", nullptr);
    EXPECT_EQ(root->GetSavePath(UT_String("Walk.zqv")), Spec("Walk.zqv"));
    // Save paths are compared without regard to case.
    for (const auto& [file, savePath] :
         {std::pair{"Walk.zqv", "walk.ZQV"}, std::pair{"Walk1.zqv", "Walk1.zqv"}}) {
        WriteFile(file, TemplateBytes("v4.0", 57));
        TB_Node* item = TB_Node::BuildNode(Spec(file), root.get());
        ASSERT_NE(item, nullptr);
        // The save path differs in case from the file name, so a comparison that respected case
        // would miss the clash.
        item->SetSavePath(UT_String(savePath));
        root->AddChild(item);
    }
    // Walk.zqv clashes with walk.ZQV, and the next candidate, Walk1.zqv, is taken too. The number
    // is then put behind the name reached so far, which gives Walk11.zqv and not Walk2.zqv.
    EXPECT_EQ(root->GetSavePath(UT_String("Walk.zqv")), Spec("Walk11.zqv"));

    DB_MemFile memory;
    CPersistentStore out(&memory, false);
    out.SetFileVersion(40);
    // The type id is all that is written. Reading at version 40 must therefore be content with an
    // object that has no data behind it.
    out << static_cast<unsigned short>(TB_CatalogRootNode::kPersistentTypeId);
    // Back to the start of the memory file, so that the reader sees what was just written.
    memory.Reset();
    CPersistentStore in(&memory, false);
    // The version is not in the stream here, so the reader has to be told the same one as the
    // writer.
    in.SetFileVersion(40);
    std::unique_ptr<CPersistentObjBase> object(in.LoadDynamic());
    auto* empty = dynamic_cast<TB_CatalogRootNode*>(object.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->CountChildren(), 0u);
    EXPECT_EQ(empty->GetFileVersion(), 40);
    EXPECT_FALSE(empty->UpgradeWantedOrNotNeeded(false));
}

// A catalog of the later layout, whose nodes carry the ids of their sources
// and versions, opens as a library like any other.
TEST_F(TB_Libraries, a_version_10002_catalog_opens_with_the_ids_of_its_nodes)
{
    // The test opens a copy, so the stored sample stays as it is.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CELVANE_TEST_DATA "/catalog-10002.qzk"),
                            QString::fromStdString(Native("shared/Older.qzk"))));
    // The returned root belongs to the caller here, and the smart pointer deletes it at the end of
    // the test.
    std::unique_ptr<TB_CatalogRootNode> root(Mgr().OpenGlobalRootNode(Spec("shared/Older.qzk"), false));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetFileVersion(), 10002);
    // 10002 is above the limit of 57, so no conversion is wanted.
    EXPECT_TRUE(root->UpgradeWantedOrNotNeeded(false));
    EXPECT_EQ(root->GetName(), UT_String("Older Library"));
    // Reading must not mark anything as changed, or opening a library would be enough to have it
    // written again.
    EXPECT_FALSE(root->IsSomethingModified());
    ASSERT_EQ(root->CountChildren(), 3u);
    // The children come in a fixed order, and the iterator is advanced below: the catalog, then
    // the image, then the sound.
    auto child = root->Begin();
    const auto* walks = dynamic_cast<const TB_CatalogNode*>(*child);
    ASSERT_NE(walks, nullptr);
    EXPECT_EQ(walks->GetName(), UT_String("Walks"));
    EXPECT_EQ(walks->GetLinkSrcId(), UT_Id::FromInt64(0x4000));
    ASSERT_EQ(walks->CountChildren(), 1u);
    const auto* walk = dynamic_cast<const TB_QuorrelTemplate*>(*walks->Begin());
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetName(), UT_String("Walk.zqv"));
    EXPECT_EQ(walk->GetSavePath(), UT_String("Walk.zqv"));
    EXPECT_EQ(walk->GetId(), UT_Id::FromInt64(0x5001));
    EXPECT_EQ(walk->GetLinkSrcId(), UT_Id::FromInt64(0x4001));
    EXPECT_EQ(walk->GetVersionId(), UT_Id::FromInt64(0x0123456789AB));
    EXPECT_TRUE(walk->IsVersionIdSet());
    EXPECT_EQ(walk->GetParent(), walks);
    const auto* image = dynamic_cast<const TB_ImageFileNode*>(*++child);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetName(), UT_String("Fond.png"));
    // A node may come without a version id, and this must stay distinguishable from one that has
    // it.
    EXPECT_FALSE(image->IsVersionIdSet());
    const auto* sound = dynamic_cast<const TB_SoundFileNode*>(*++child);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetName(), UT_String("tone.wav"));
    EXPECT_EQ(sound->GetVersionId(), UT_Id::FromInt64(0x77));
    EXPECT_EQ(sound->GetParent(), root.get());
}
