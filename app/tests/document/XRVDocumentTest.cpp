/*
 * Drives an XRVDocument through creating, opening, saving, closing and undoing on a real temporary
 * folder, checking both the document's state and what is left on disk. Answers to questions are
 * queued in a scripted message object before a call, and the boxes it recorded are read
 * afterwards. Tests mostly start from a new or saved document and make one undoable change, so
 * that there is something to save or ask about. A second fixture builds on the same helpers to
 * reopen a project stored with file version 56, and compares whole folder contents before and
 * after a save.
 */
#include "XRVDocument.h"
#include "CAnimationSetObj.h"
#include "CPersistentStore.h"
#include "DB_DiskAccess.h"
#include "DB_File.h"
#include "DB_FileIO.h"
#include "GUT_CmdUI.h"
#include "SU_TestFolder.h"
#include "TB_CatalogRootNode.h"
#include "TB_TemplateMgr.h"
#include "UT_Command.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"
#include "XRV_ScriptedMessages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <cerrno>
#include <stdexcept>

namespace {
// A change that can be undone: makes the project modified.
class DocumentTestChange : public UT_Command
{
public:
    // Hands the caller a fresh heap object, since Change() executes a command that lives on its
    // own stack and is gone when that function returns.
    UT_Command* Execute() override { return new DocumentTestChange; }
};

// GoogleTest builds a new fixture object for each test, so the work folder, the queued answers and
// the document never carry over.
class XRVDocumentTest : public SU_TestFolder
{
protected:
    void SetUp() override
    {
        SU_TestFolder::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with paths
        // built on a folder that was not created.
        ASSERT_TRUE(m_work.isValid());
        Preferences().LoadAllPreferences();
    }
    void TearDown() override
    {
        // The document goes while the base fixture is still set up; left to the member's
        // destructor it would outlive the base TearDown.
        m_document.reset();
        SU_TestFolder::TearDown();
    }

    // The name may contain subfolders, as in "Walk.qzpd/Walk.qzp". Only the path is built; nothing
    // is created on disk.
    QString Work(const QString& name) const { return QDir(m_work.path()).filePath(name); }
    static PL_FileSpec Spec(const QString& path) { return PL_FileSpec(UT_String(path.toStdString())); }

    XRVDocument& NewDocument()
    {
        // The assignment destroys any earlier document before InitDocument runs. Closing a
        // document leaves CAnimationSetObj::s_pAS null, so in the other order the old one could
        // wipe the pointer the new one has just set.
        m_document = std::make_unique<XRVDocument>(nullptr);
        m_document->InitDocument();
        return *m_document;
    }
    void Change() const
    {
        DocumentTestChange change;
        m_document->GetAnimationSet()->GetUndoRedoManager()->ExecuteCommand(&change, UT_String("Paint"));
    }
    // A project saved as "<name>.qzpd" in the work folder, then changed.
    XRVDocument& SavedDocument(const QString& name)
    {
        NewDocument();
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function
        // returning void and this one returns a reference.
        EXPECT_TRUE(m_document->SaveAsInto(Spec(Work(name))));
        Change();
        return *m_document;
    }
    static QStringList Entries(const QString& folder)
    {
        // Lists the top level only, hidden names included. Sorting by name lets two listings be
        // compared directly with ==.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // Creates missing parent folders and overwrites an existing file. The file is closed when the
    // helper returns, so the bytes are on disk for the next step. A failed open ends only this
    // helper, not the calling test.
    static void WriteFile(const QString& path, const QByteArray& bytes = "x")
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_work;
    XRV_ScriptedMessages m_messages;
    std::unique_ptr<XRVDocument> m_document;
};

TEST_F(XRVDocumentTest, a_new_project_saved_as_becomes_a_project_folder_that_reopens)
{
    NewDocument();
    EXPECT_EQ(CAnimationSetObj::s_pAS, m_document->GetAnimationSet());
    // The chosen name has no extension: "Walk" becomes the folder "Walk.qzpd" with the project
    // file "Walk.qzp" in it.
    ASSERT_TRUE(m_document->SaveAsInto(Spec(Work("Walk"))));
    EXPECT_TRUE(QFileInfo(Work("Walk.qzpd/Walk.qzp")).isFile());
    EXPECT_EQ(m_document->GetProjectFolder(), Spec(Work("Walk.qzpd")));
    EXPECT_FALSE(m_document->IsModified());

    m_document = std::make_unique<XRVDocument>(nullptr);
    // InitDocument reports failure by throwing, so the recorded message texts are added to the
    // output to show why the project did not open.
    ASSERT_NO_THROW(m_document->InitDocument(Spec(Work("Walk.qzpd/Walk.qzp"))))
        << m_messages.Texts().join(" | ").toStdString();
    EXPECT_EQ(m_document->GetAnimationSet()->Get_AnimationSet_Name(), UT_String("Walk"));
    EXPECT_EQ(m_document->GetProjectFolder(), Spec(Work("Walk.qzpd")));
    // Closing must also clear the global pointer, or it would be left pointing at a destroyed
    // animation set.
    m_document.reset();
    EXPECT_EQ(CAnimationSetObj::s_pAS, nullptr);
}

TEST_F(XRVDocumentTest, a_project_saves_its_local_library_and_reopens_it_and_closing_closes_the_libraries)
{
    NewDocument();
    // A new project already has at least two template roots. After reopening, the one at index 0
    // must be the project's local library and not a global one.
    ASSERT_GE(TB_TemplateMgr::GetInstance().GetRoots().size(), 2u);
    ASSERT_TRUE(m_document->SaveAsInto(Spec(Work("Walk"))));
    EXPECT_TRUE(QFileInfo(Work("Walk.qzpd/Templates/Local.qzk")).isFile());

    m_document = std::make_unique<XRVDocument>(nullptr);
    ASSERT_NO_THROW(m_document->InitDocument(Spec(Work("Walk.qzpd/Walk.qzp"))));
    const TB_TemplateMgr::Roots& roots = TB_TemplateMgr::GetInstance().GetRoots();
    ASSERT_FALSE(roots.empty());
    EXPECT_FALSE(roots[0]->IsGlobal());
    EXPECT_EQ(roots[0]->GetName(), UT_LoadString("IDS_ZQV_LOCAL_NAME\0Localizable"));
    EXPECT_EQ(roots[0]->GetFileName(), Spec(Work("Walk.qzpd/Templates/Local.qzk")));
    m_document.reset();
    // The template manager is a singleton that outlives the document, so closing has to empty it,
    // or the next project would find the old roots.
    EXPECT_TRUE(TB_TemplateMgr::GetInstance().GetRoots().empty());
}

TEST_F(XRVDocumentTest, opening_a_missing_project_reports_it_and_leaves_the_document_empty)
{
    m_document = std::make_unique<XRVDocument>(nullptr);
    // The failure shows in two ways: an exception for the caller and exactly one message box
    // naming the path. The document object itself survives, but without an animation set.
    EXPECT_THROW(m_document->InitDocument(Spec(Work("Gone.qzpd/Gone.qzp"))), std::runtime_error);
    EXPECT_EQ(m_document->GetAnimationSet(), nullptr);
    EXPECT_EQ(CAnimationSetObj::s_pAS, nullptr);
    ASSERT_EQ(m_messages.boxes.size(), 1u);
    EXPECT_TRUE(m_messages.boxes[0].text.contains(Work("Gone.qzpd/Gone.qzp")));
}

TEST_F(XRVDocumentTest, save_as_into_the_own_folder_saves_in_place_and_deletes_nothing)
{
    SavedDocument("Walk");
    WriteFile(Work("Walk.qzpd/notes.txt"));
    m_messages.answers = {1}; // Yes, replace
    // The chosen path already ends in ".qzpd" and is the project's own folder. Even with "Yes,
    // replace" the folder must not be emptied here, since that would delete notes.txt and the
    // project being saved.
    EXPECT_TRUE(m_document->SaveAsInto(Spec(Work("Walk.qzpd"))));
    EXPECT_TRUE(QFileInfo(Work("Walk.qzpd/notes.txt")).exists());
    EXPECT_TRUE(QFileInfo(Work("Walk.qzpd/Walk.qzp")).isFile());
    EXPECT_FALSE(m_document->IsModified());
}

TEST_F(XRVDocumentTest, save_as_into_another_full_folder_empties_it_or_is_cancelled)
{
    SavedDocument("Walk");
    WriteFile(Work("Other.qzpd/old.txt"));
    m_messages.answers = {0}; // No
    // "Other" stands for "Other.qzpd", which already holds a file, so the question comes up. "No"
    // must leave the target, the document's folder and its modified state as they were.
    EXPECT_FALSE(m_document->SaveAsInto(Spec(Work("Other"))));
    EXPECT_TRUE(QFileInfo(Work("Other.qzpd/old.txt")).exists());
    EXPECT_EQ(m_document->GetProjectFolder(), Spec(Work("Walk.qzpd")));
    EXPECT_TRUE(m_document->IsModified());

    m_messages.answers = {1}; // Yes
    EXPECT_TRUE(m_document->SaveAsInto(Spec(Work("Other"))));
    EXPECT_FALSE(QFileInfo(Work("Other.qzpd/old.txt")).exists());
    EXPECT_TRUE(QFileInfo(Work("Other.qzpd/Other.qzp")).isFile());
    EXPECT_EQ(m_document->GetAnimationSet()->Get_AnimationSet_Name(), UT_String("Other"));
    // Save As leaves the earlier project behind; only the chosen folder is emptied.
    EXPECT_TRUE(QFileInfo(Work("Walk.qzpd/Walk.qzp")).isFile());
}

TEST_F(XRVDocumentTest, save_as_copies_the_old_folder_but_hidden_files_and_the_old_project_file)
{
    SavedDocument("Walk");
    WriteFile(Work("Walk.qzpd/Sound/voice.wav"), "RIFF");
    WriteFile(Work("Walk.qzpd/.hidden"));
    // Taken before the save, to show at the end that the source folder gained and lost no entry.
    const QStringList before = Entries(Work("Walk.qzpd"));
    EXPECT_TRUE(m_document->SaveAsInto(Spec(Work("Run"))));
    EXPECT_TRUE(QFileInfo(Work("Run.qzpd/Sound/voice.wav")).isFile());
    EXPECT_FALSE(QFileInfo(Work("Run.qzpd/.hidden")).exists());
    // The old project file is not carried over: the copy holds Run.qzp, and a Walk.qzp beside it
    // would be a second project file in the folder.
    EXPECT_FALSE(QFileInfo(Work("Run.qzpd/Walk.qzp")).exists());
    EXPECT_TRUE(QFileInfo(Work("Run.qzpd/Run.qzp")).isFile());
    EXPECT_EQ(Entries(Work("Walk.qzpd")), before);
}

// Emptying the chosen folder would delete the project itself; copying the
// project into its own folder would never end.
TEST_F(XRVDocumentTest, save_as_refuses_a_folder_holding_the_project_or_inside_it)
{
    NewDocument();
    // Puts the project one level down, in Parent.qzpd/Walk.qzpd, so that a folder with the project
    // extension encloses it.
    ASSERT_TRUE(m_document->SaveAsInto(Spec(Work("Parent.qzpd/Walk"))));
    Change();
    // "Parent" stands for Parent.qzpd, which holds the project; "Inner" stands for
    // Walk.qzpd/Inner.qzpd, which would lie inside it.
    for (const QString& chosen : {Work("Parent"), Work("Parent.qzpd/Walk.qzpd/Inner")}) {
        m_messages.boxes.clear();
        // "Yes" is queued so that the false result cannot come from a declined question; the
        // single box has to be the warning. The boxes are cleared on each pass so that the count
        // stays at one.
        m_messages.answers = {1};
        EXPECT_FALSE(m_document->SaveAsInto(Spec(chosen)));
        ASSERT_EQ(m_messages.boxes.size(), 1u);
        EXPECT_EQ(m_messages.boxes[0].type, UT_MessageHandler::Warning);
        EXPECT_TRUE(QFileInfo(Work("Parent.qzpd/Walk.qzpd/Walk.qzp")).isFile());
        EXPECT_EQ(m_document->GetProjectFolder(), Spec(Work("Parent.qzpd/Walk.qzpd")));
        EXPECT_FALSE(QFileInfo(Work("Parent.qzpd/Walk.qzpd/Inner.qzpd")).exists());
    }
}

TEST_F(XRVDocumentTest, a_file_that_cannot_be_copied_fails_save_as_and_keeps_the_folder)
{
    SavedDocument("Walk");
    // A link to nothing cannot be opened for reading, so copying it fails. Its name has no leading
    // dot, as a hidden entry would be left out and the copy would succeed.
    ASSERT_TRUE(QFile::link(Work("nowhere"), Work("Walk.qzpd/broken")));
    EXPECT_FALSE(m_document->SaveAsInto(Spec(Work("Run"))));
    EXPECT_EQ(m_document->GetProjectFolder(), Spec(Work("Walk.qzpd")));
    // The name, the folder and the modified flag must all still be those of the old project, so
    // that a later plain save goes to Walk and not to the half-made copy.
    EXPECT_EQ(m_document->GetAnimationSet()->Get_AnimationSet_Name(), UT_String("Walk"));
    EXPECT_TRUE(m_document->IsModified());
    ASSERT_FALSE(m_messages.boxes.empty());
    EXPECT_TRUE(m_messages.boxes.back().text.contains(QStringLiteral("Run.qzpd")));
}

TEST_F(XRVDocumentTest, a_project_folder_without_its_extension_takes_it_when_saved)
{
    SavedDocument("Walk");
    // The document is closed before its folder is renamed on disk, then opened from the new path,
    // so it learns the name without the extension from the start.
    m_document.reset();
    ASSERT_TRUE(QDir().rename(Work("Walk.qzpd"), Work("Walk")));
    m_document = std::make_unique<XRVDocument>(nullptr);
    m_document->InitDocument(Spec(Work("Walk/Walk.qzp")));
    Change();
    // The save does more than write the file: it renames "Walk" to "Walk.qzpd", and the document's
    // folder has to follow.
    EXPECT_TRUE(m_document->save());
    EXPECT_EQ(m_document->GetProjectFolder(), Spec(Work("Walk.qzpd")));
    EXPECT_TRUE(QFileInfo(Work("Walk.qzpd/Walk.qzp")).isFile());
    EXPECT_FALSE(QFileInfo(Work("Walk")).exists());
}

// The folder follows the new name only when the renaming happened.
TEST_F(XRVDocumentTest, a_folder_that_cannot_take_its_extension_keeps_its_name)
{
    SavedDocument("Walk");
    m_document.reset();
    ASSERT_TRUE(QDir().rename(Work("Walk.qzpd"), Work("Walk")));
    // A plain file already called "Walk.qzpd" keeps the folder "Walk" from being renamed to it.
    WriteFile(Work("Walk.qzpd")); // the new name is taken
    m_document = std::make_unique<XRVDocument>(nullptr);
    m_document->InitDocument(Spec(Work("Walk/Walk.qzp")));
    Change();
    // The save still succeeds: the missing extension is no reason to refuse writing the project.
    EXPECT_TRUE(m_document->save());
    EXPECT_EQ(m_document->GetProjectFolder(), Spec(Work("Walk")));
    EXPECT_TRUE(QFileInfo(Work("Walk/Walk.qzp")).isFile());
}

TEST_F(XRVDocumentTest, saving_drops_project_files_of_other_names_only_beside_its_own)
{
    SavedDocument("Walk");
    // With Walk.qzp present, Old.qzp is an extra project file, and the save removes it.
    WriteFile(Work("Walk.qzpd/Old.qzp"));
    EXPECT_TRUE(m_document->save());
    EXPECT_FALSE(QFileInfo(Work("Walk.qzpd/Old.qzp")).exists());

    // A single project file of another name stays beside the new one.
    SavedDocument("Run");
    // Here the folder no longer has its own Run.qzp, so Other.qzp is the only project file when
    // the save begins and must be kept.
    ASSERT_TRUE(QFile::remove(Work("Run.qzpd/Run.qzp")));
    WriteFile(Work("Run.qzpd/Other.qzp"));
    Change();
    EXPECT_TRUE(m_document->save());
    EXPECT_TRUE(QFileInfo(Work("Run.qzpd/Run.qzp")).isFile());
    EXPECT_TRUE(QFileInfo(Work("Run.qzpd/Other.qzp")).isFile());
}

// What a folder holds, file by file with the bytes.
QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    // Keys are paths relative to the folder, and QMap compares keys and values, so two snapshots
    // are equal only if the same entries hold the same bytes.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A folder cannot be opened as a file and gets a marker instead, so that empty folders
        // count in the comparison too.
        files[QDir(folder).relativeFilePath(path)] =
            file.open(QIODevice::ReadOnly) ? file.readAll() : "<folder>";
    }
    return files;
}

// Takes the place of the disk rename and fails just one step, renaming "Walk.qzp.new", with EIO.
// Other renames go through to the disk, so a save gets as far as that step and then has to restore
// the folder.
int FailProjectFileRename(const PL_FileSpec& item, const UT_String& newName, bool replace)
{
    if (item.GetName(true) == UT_String("Walk.qzp.new"))
        return EIO;
    return DB_DiskAccess::RenameOnDisk(item, newName, replace);
}

// A project of the version before this one, in a folder without its
// extension and beside a project file of an older name.
class XRVDocumentUpgradeTest : public XRVDocumentTest
{
protected:
    void SetUp() override
    {
        XRVDocumentTest::SetUp();
        // A normal save first makes the complete project folder; only its project file is then
        // overwritten in the older form.
        SavedDocument("Walk");
        {
            // The project file as the version before this one wrote it.
            DB_File file;
            ASSERT_TRUE(file.CreateForOutput(Spec(Work("Walk.qzpd/Walk.qzp"))));
            CPersistentStore store(file, false);
            // The version is set before the header and the animation set are written, so that both
            // go out under version 56.
            store.SetFileVersion(56);
            DB_FileIO::WriteHeader(store, DB_FileIO::kProjectFile);
            m_document->GetAnimationSet()->Store(store);
            // Closing is checked as well, since a file not fully written would make the later
            // opening fail for the wrong reason.
            ASSERT_EQ(file.Close(), 0);
        }
        m_document.reset();
        ASSERT_TRUE(QDir().rename(Work("Walk.qzpd"), Work("Walk")));
        // Added after the rename and before the opening, so the folder has both things a
        // successful save changes: a missing extension and an extra project file.
        WriteFile(Work("Walk/Old.qzp"));
        m_document = std::make_unique<XRVDocument>(nullptr);
        try {
            m_document->InitDocument(Spec(Work("Walk/Walk.qzp")));
        } catch (...) {
            FAIL() << m_messages.Texts().join("|").toStdString();
        }
        // Guards the fixture itself: if the project did not load as version 56, no upgrade
        // question would be due and the tests would prove nothing.
        ASSERT_EQ(m_document->GetAnimationSet()->GetFileVersion(), 56);
        // Taken after opening, so that a later difference can only come from the save.
        m_before = Snapshot(Work("Walk"));
    }
    void TearDown() override
    {
        // The replacement is static state that outlives the fixture. Clearing it here works even
        // when a failed assertion ends the test early.
        DB_DiskAccess::SetRenameFunction(nullptr);
        XRVDocumentTest::TearDown();
    }
    QMap<QString, QByteArray> m_before;
};

TEST_F(XRVDocumentUpgradeTest, declining_the_upgrade_touches_no_file_and_the_save_reports_false)
{
    m_messages.answers = {0};
    EXPECT_FALSE(m_document->save());
    ASSERT_EQ(m_messages.boxes.size(), 1u);
    EXPECT_EQ(m_messages.boxes[0].text, UT_LoadString("IDS_DB_WILL_UPGRADE_AS\0DB_Strings").ToQString());
    // The question has to come before any change on disk: neither the folder's rename nor the
    // removal of Old.qzp may have begun.
    EXPECT_EQ(Snapshot(Work("Walk")), m_before);
    EXPECT_FALSE(QFileInfo::exists(Work("Walk.qzpd")));
    EXPECT_EQ(m_document->GetProjectFolder(), Spec(Work("Walk")));
    // No change was made in this test, yet the document must count as modified after the declined
    // save, so the second save has something to do.
    EXPECT_TRUE(m_document->IsModified());

    // "Yes" saves: the folder takes its extension and the older project file goes.
    m_messages.answers = {1};
    EXPECT_TRUE(m_document->save());
    EXPECT_EQ(m_document->GetProjectFolder(), Spec(Work("Walk.qzpd")));
    EXPECT_TRUE(QFileInfo(Work("Walk.qzpd/Walk.qzp")).isFile());
    EXPECT_FALSE(QFileInfo::exists(Work("Walk.qzpd/Old.qzp")));
    EXPECT_FALSE(QFileInfo::exists(Work("Walk")));
}

TEST_F(XRVDocumentUpgradeTest, a_failed_save_leaves_the_folder_exactly_as_it_was)
{
    // Installed only now, because the save made in SetUp needs working renames.
    DB_DiskAccess::SetRenameFunction(FailProjectFileRename);
    m_messages.answers = {1};
    EXPECT_FALSE(m_document->save());
    // Equal snapshots mean that Old.qzp is still there, Walk.qzp has its old bytes and no
    // Walk.qzp.new was left behind.
    EXPECT_EQ(Snapshot(Work("Walk")), m_before);
    EXPECT_FALSE(QFileInfo::exists(Work("Walk.qzpd")));
    EXPECT_EQ(m_document->GetProjectFolder(), Spec(Work("Walk")));
    EXPECT_TRUE(m_document->IsModified());
}

TEST_F(XRVDocumentTest, closing_asks_only_about_a_modified_project_and_cancel_keeps_it)
{
    NewDocument();
    EXPECT_TRUE(m_document->CanCloseDocument(false));
    EXPECT_TRUE(m_messages.questions.isEmpty());

    Change();
    // Of the save prompt's answers, 0 cancels the close, 1 saves first and 2 lets the close go
    // ahead.
    m_messages.saveAnswers = {0};
    EXPECT_FALSE(m_document->CanCloseDocument(true));
    ASSERT_EQ(m_messages.questions.size(), 1);
    // The true passed to CanCloseDocument reaches the prompt, which records it as the "|quitting"
    // ending.
    EXPECT_TRUE(m_messages.questions[0].endsWith(QStringLiteral("|quitting")));
    EXPECT_TRUE(m_document->IsModified());

    m_messages.saveAnswers = {2};
    EXPECT_TRUE(m_document->CanCloseDocument(false));
}

// A save that fails is no success: the close that asked for it is cancelled
// and the failure is reported once.
TEST_F(XRVDocumentTest, a_failed_save_cancels_closing_and_keeps_the_project_modified)
{
    SavedDocument("Walk");
    // With a plain file in place of the folder, there is nowhere to write the project, so the save
    // that "1" asks for has to fail.
    ASSERT_TRUE(QDir(Work("Walk.qzpd")).removeRecursively());
    WriteFile(Work("Walk.qzpd")); // a file where the folder was
    m_messages.saveAnswers = {1};
    EXPECT_FALSE(m_document->CanCloseDocument(false));
    EXPECT_TRUE(m_document->IsModified());
    EXPECT_EQ(m_messages.boxes.size(), 1u);
}

TEST_F(XRVDocumentTest, undo_and_redo_are_labelled_after_their_step_and_disabled_without_one)
{
    NewDocument();
    GUT_CmdUI undo;
    // The update methods fill in the command's state and text, so the same object can be passed
    // again after a change and must then show the new label.
    m_document->updateUndo(&undo);
    EXPECT_FALSE(undo.IsEnabled());
    EXPECT_EQ(undo.GetText().ToQString(), QStringLiteral("Undo"));

    Change();
    GUT_CmdUI save;
    m_document->updateSave(&save);
    EXPECT_TRUE(save.IsEnabled());
    m_document->updateUndo(&undo);
    EXPECT_TRUE(undo.IsEnabled());
    EXPECT_EQ(undo.GetText().ToQString(), QStringLiteral("Undo Paint"));

    // Undoing moves the step to the redo side, and its label "Paint" goes with it.
    m_document->undo();
    GUT_CmdUI redo;
    m_document->updateRedo(&redo);
    EXPECT_TRUE(redo.IsEnabled());
    EXPECT_EQ(redo.GetText().ToQString(), QStringLiteral("Redo Paint"));
}

TEST_F(XRVDocumentTest, copying_a_tree_leaves_out_hidden_names_and_fails_on_an_unreadable_file)
{
    WriteFile(Work("from/a/b/deep.txt"), "deep");
    WriteFile(Work("from/top.txt"), QByteArray(10000, 'z'));
    WriteFile(Work("from/.dot"));
    QDir().mkpath(Work("to"));
    EXPECT_TRUE(XRVDocument::copyDirectoryContent(Spec(Work("from")), Spec(Work("to"))));
    QFile deep(Work("to/a/b/deep.txt"));
    ASSERT_TRUE(deep.open(QIODevice::ReadOnly));
    EXPECT_EQ(deep.readAll(), QByteArray("deep"));
    // The size is compared to show that a longer file arrives whole and not only its beginning.
    EXPECT_EQ(QFileInfo(Work("to/top.txt")).size(), 10000);
    EXPECT_FALSE(QFileInfo(Work("to/.dot")).exists());

    // The broken link lies in from/a, one level below the folder that is passed, so the failure
    // has to come back up from a subfolder.
    ASSERT_TRUE(QFile::link(Work("missing"), Work("from/a/link")));
    EXPECT_FALSE(XRVDocument::copyDirectoryContent(Spec(Work("from")), Spec(Work("to2"))));
}
} // namespace
