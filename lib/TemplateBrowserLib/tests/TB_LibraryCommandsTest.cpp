// The tree's library commands: names with forbidden characters refused,
// making and opening a shared library, locking and unlocking it by its lock
// file, closing it, the keys of an in-place rename and the context menu
// reaching the commands.
#include "../../GuiUtilities/tests/GUT_ModalDriver.h"
#include "../../Preferences/tests/PR_TestHome.h"
#include "CDatabaseManager.h"
#include "DB_SaveLog.h"
#include "GUT_Action.h"
#include "GUT_CmdUI.h"
#include "PR_Preferences.h"
#include "RM_ActionDefinitions.h"
#include "TB_CatalogNode.h"
#include "TB_CatalogRootNode.h"
#include "TB_ItemCol.h"
#include "TB_LeftTreeCtrl.h"
#include "TB_PreviewCtrl.h"
#include "TB_RightListCtrl.h"
#include "TB_TemplateMgr.h"
#include "TB_TestLibrary.h"
#include "TB_TestPanes.h"
#include "UI_Accelerators.h"
#include "UT_LoadString.h"
#include "UT_ResourceFolder.h"
#include "UT_UndoRedoManager.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>

#include <QFileDialog>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Reads an expected message from a string table. The table can be chosen because the message on
// forbidden characters comes from "DS_Strings" and not from the tree's own table.
QString TbText(const char* id, const char* table = "TB_Strings")
{
    return UT_LoadString(UT_String(id), table).ToQString();
}

// The panes with a saved shared library "Studio" (catalog "Poses") below the local one.
class TB_SharedLibraryCommands : public TB_PanesFixture
{
protected:
    // Leaves the library saved, unmodified, open for editing and shown after the local one. The
    // save takes several steps in a fixed order: the journal is fetched, SaveTemplates runs,
    // Execute carries the journal out and SaveWasSuccessfull follows. The check after them makes
    // sure that no modified mark is left, since the tests tell a library that asks before closing
    // or locking from one that does not.
    void SetUp() override
    {
        TB_PanesFixture::SetUp();
        QDir(folder.path()).mkpath("studio");
        studio = Mgr().NewGlobalRootNode(Spec("studio/Studio.qzk"), UT_String("Studio"));
        ASSERT_NE(studio, nullptr);
        TB_AddCatalog(studio, "Poses");
        // Locking and unlocking again leaves the library open for editing with its lock file on
        // disk, the state that the lock tests start from.
        studio->Lock(true);
        ASSERT_TRUE(studio->Lock(false));
        // Marked as modified so that the save below has a reason to write it.
        studio->SetModif(true);
        SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
        TB_TemplateMgr::SaveTemplates(true, false);
        ASSERT_TRUE(journal->Execute());
        Mgr().SaveWasSuccessfull(true);
        ASSERT_FALSE(studio->IsSomethingModified());
        tree.AddRootCatalog(studio, rootItem);
    }
    // The manager is a single instance shared by the tests, so libraries left open would still be
    // there in the next one.
    void TearDown() override { TB_TemplateMgr::Clear(); }
    static TB_TemplateMgr& Mgr() { return TB_TemplateMgr::GetInstance(); }
    UT_UndoRedoManager& Undo() { return *scenes.project.GetUndoRedoManager(); }
    // The shared library now open, after reloads.
    TB_CatalogRootNode* Shared() const
    {
        // The last root is the one opened latest. Tests ask here again after a lock or a reload
        // instead of going on with the pointer in studio, because the library has been read anew
        // by then.
        return Mgr().GetRoots().empty() ? nullptr : Mgr().GetRoots().back();
    }
    TB_LeftTreeCtrlItem* Entry(TB_Node* node) const { return tree.GetItemFromGuid(node->GetId()); }
    void Select(TB_Node* node) { tree.setCurrentItem(Entry(node)); }
    // One step on the undo list, so that emptying it shows.
    void AddStep()
    {
        // The step is a rename in the local library and leaves Fast selected, so callers have to
        // select their own library or catalog again. A second call would find the name already
        // "Brisk" and add no step.
        tree.setCurrentItem(Entry(fast));
        Entry(fast)->setText(0, QStringLiteral("Brisk"));
        ASSERT_GT(Undo().GetUndoCount(), 0u);
    }
    QString LockPath() const { return QDir(folder.path()).filePath("studio/Studio.lock"); }

    // The folder belongs to a base class and so exists when this initializer runs; the preferences
    // of these tests are thus kept inside it.
    PR_TestHome home{QDir(folder.path()).filePath("home")};
    TB_CatalogRootNode* studio = nullptr;
};

TEST_F(TB_SharedLibraryCommands, names_with_forbidden_characters_are_refused_for_catalogs_and_roots)
{
    const struct
    {
        TB_Node* node;
        const char* name;
    } cases[] = {{fast, "Fast/Slow"},
                 {fast, "a*b"},
                 {walks, "W:alks"},
                 {studio, "Studio/Other"},
                 {root.get(), "Lo|cal"}};
    const std::size_t steps = Undo().GetUndoCount();
    for (const auto& c : cases) {
        // Emptied for each case, so that the count of one below means one message per refused
        // name.
        messages.texts.clear();
        const UT_String before = c.node->GetName();
        Entry(c.node)->setText(0, QString::fromUtf8(c.name));
        EXPECT_EQ(c.node->GetName(), before) << c.name;
        EXPECT_EQ(Entry(c.node)->text(0), before.ToQString()) << "the old text comes back";
        ASSERT_EQ(messages.texts.size(), 1u) << c.name;
        EXPECT_EQ(messages.texts[0].ToQString(), TbText("IDS_INVALID_CHAR", "DS_Strings"));
    }
    // Compared with the count taken before the loop: none of the five refused names has left a
    // step.
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    // The refused root name leaves no lock file behind either.
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("studio/Other.lock")));
    // Blanks and dots are allowed.
    Entry(fast)->setText(0, QStringLiteral("Fast v.2 "));
    EXPECT_EQ(fast->GetName(), UT_String("Fast v.2 "));
}

TEST_F(TB_SharedLibraryCommands, locking_an_unmodified_library_asks_nothing_and_unlocking_takes_the_lock_file)
{
    GUT_CmdUI local;
    Select(root.get());
    tree.OnUpdateLock(&local);
    EXPECT_FALSE(local.IsEnabled()) << "the local library has no lock command";
    EXPECT_FALSE(local.IsChecked());
    GUT_CmdUI close;
    // Closing is likewise meant for shared libraries and not for the project's own.
    tree.OnUpdateCloseLibrary(&close);
    EXPECT_FALSE(close.IsEnabled());

    Select(studio);
    GUT_CmdUI open;
    tree.OnUpdateLock(&open);
    EXPECT_TRUE(open.IsEnabled());
    EXPECT_TRUE(open.IsChecked()) << "open for editing";
    ASSERT_TRUE(QFile::exists(LockPath()));

    // The step belongs to the local library, yet locking the shared one drops it too: the undo
    // list is emptied as a whole.
    AddStep();
    Select(studio);
    tree.OnLock();
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    ASSERT_NE(Shared(), nullptr);
    // Two senses of lock run opposite here. A locked root is read-only and has no lock file; the
    // file exists while the library is open for editing. So OnLock removes the file, and unlocking
    // has to create it.
    EXPECT_TRUE(Shared()->IsRootLocked());
    EXPECT_FALSE(QFile::exists(LockPath()));
    EXPECT_EQ(TB_ChildTexts(Entry(Shared())), QStringList{"Poses"});
    EXPECT_EQ(tree.currentItem(), Entry(Shared()));
    EXPECT_EQ(tree.topLevelItemCount(), 3) << "project, local, shared, in that order";
    EXPECT_EQ(tree.topLevelItem(2), Entry(Shared()));
    GUT_CmdUI locked;
    tree.OnUpdateLock(&locked);
    EXPECT_TRUE(locked.IsEnabled());
    EXPECT_FALSE(locked.IsChecked());

    // Another program holds the lock file: unlocking fails and says so.
    QFile other(LockPath());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // The file is empty and closed again: its mere existence is enough to make unlocking fail.
    other.close();
    // The same command works both ways. The library is locked by now, so this call tries to unlock
    // it.
    tree.OnLock();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].ToQString(), TbText("IDS_TB_CANT_LOCK_CATALOG"));
    // A failed unlock leaves the library as it was, still read-only.
    EXPECT_TRUE(Shared()->IsRootLocked());
    // With the foreign file gone, the next try can take the lock.
    ASSERT_TRUE(QFile::remove(LockPath()));

    messages.texts.clear();
    tree.setCurrentItem(Entry(Shared()));
    tree.OnLock();
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_FALSE(Shared()->IsRootLocked());
    EXPECT_TRUE(Shared()->HoldsLockFile());
    EXPECT_EQ(tree.currentItem(), Entry(Shared()));
}

TEST_F(TB_SharedLibraryCommands, locking_a_modified_library_asks_and_reads_the_file_again)
{
    Select(studio);
    tree.GetSelectedItemElem();
    tree.OnTbLeftContextNewCatalog();
    ASSERT_EQ(studio->CountChildren(), 2u);
    ASSERT_TRUE(studio->IsSomethingModified());
    // Making the catalog moved the selection onto it, so the library itself is chosen again before
    // the command.
    tree.setCurrentItem(Entry(studio));
    tree.OnLock(); // the log answers "Yes"
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].ToQString(), TbText("IDS_TB_CANT_LOCK_MODIFIED_CATALOG"));
    ASSERT_NE(Shared(), nullptr);
    // Two children before and one after: Poses comes back from the file, and the new catalog was
    // never saved.
    EXPECT_EQ(Shared()->CountChildren(), 1u) << "the unsaved catalog is discarded";
    EXPECT_TRUE(Shared()->IsRootLocked());
    EXPECT_FALSE(QFile::exists(LockPath()));
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
}

TEST_F(TB_SharedLibraryCommands, a_reload_reads_the_file_again_and_keeps_the_catalog_selected)
{
    TB_Node* poses = *studio->Begin();
    // Renamed on the node and not through the tree, so memory says "Unsaved name" while the file
    // still says "Poses".
    ASSERT_TRUE(poses->Rename(UT_String("Unsaved name")));
    studio->SetModif(true);
    AddStep();
    Select(poses);
    // Works on the library of the selected item and gives back the new root. The old nodes, poses
    // and studio, are not used from here on. The selection is not checked after this first reload,
    // as the file knows no catalog called "Unsaved name".
    TB_CatalogRootNode* fresh = tree.ReloadRoot();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh, Shared());
    EXPECT_EQ(Undo().GetUndoCount(), 0u) << "a modified library empties the undo list";
    ASSERT_EQ(fresh->CountChildren(), 1u);
    TB_Node* again = *fresh->Begin();
    EXPECT_EQ(again->GetName(), UT_String("Poses"));
    // The place is found by its name as the file has it.
    Select(again);
    TB_CatalogRootNode* second = tree.ReloadRoot();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, Shared());
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), QStringLiteral("Poses"));
    ASSERT_NE(tree.currentItem()->parent(), nullptr);
    EXPECT_EQ(tree.currentItem()->parent()->text(0), QStringLiteral("Studio"));
    EXPECT_EQ(tree.topLevelItemCount(), 3) << "the library is shown once";

    // The project's own library is not reloaded.
    Select(fast);
    EXPECT_EQ(tree.ReloadRoot(), nullptr);
    // Compared with the node's present name and not with "Fast", since AddStep has renamed this
    // catalog.
    EXPECT_EQ(Entry(fast)->text(0), fast->GetName().ToQString());
}

TEST_F(TB_SharedLibraryCommands, a_new_library_is_made_in_the_chosen_folder_under_its_name_and_unlocked)
{
    // The dialog picks an existing folder, so it has to be there beforehand.
    QDir(folder.path()).mkpath("fresh");
    const int shown = tree.topLevelItemCount();
    // Set up before the command, because OnNewLibrary does not return until its dialog is closed;
    // the function runs while that dialog is open. An assertion that fails in it leaves the
    // function and not the test.
    WhenModalShows([this](QWidget* window) {
        auto* chooser = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(chooser, nullptr);
        chooser->setDirectory(folder.path());
        chooser->selectFile(QStringLiteral("fresh"));
        // QFileDialog declares accept as protected while QDialog has it public. Being virtual, the
        // call through the base still runs the file dialog's own version.
        static_cast<QDialog*>(chooser)->accept();
    });
    tree.OnNewLibrary();
    EXPECT_EQ(tree.topLevelItemCount(), shown + 1);
    // The folder's name serves three times: "fresh" gives the library's name, the file fresh.qzk
    // and the lock file fresh.lock.
    EXPECT_TRUE(Mgr().IsTemplateLoaded(Spec("fresh/fresh.qzk")));
    TB_CatalogRootNode* made = Shared();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), UT_String("fresh"));
    EXPECT_FALSE(made->IsLocked()) << "a new library takes changes";
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath("fresh/fresh.lock"))) << "its lock file is held";
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(TB_SharedLibraryCommands, a_closed_library_is_opened_again_from_its_file)
{
    Select(studio);
    tree.OnCloseLibrary();
    // Made sure of first, so that the library found later must have been read from its file.
    ASSERT_FALSE(Mgr().IsTemplateLoaded(Spec("studio/Studio.qzk")));
    const int shown = tree.topLevelItemCount();
    WhenModalShows([this](QWidget* window) {
        auto* chooser = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(chooser, nullptr);
        chooser->setDirectory(QDir(folder.path()).filePath("studio"));
        // Here the file itself is chosen, whereas a new library is given a folder.
        chooser->selectFile(QStringLiteral("Studio.qzk"));
        static_cast<QDialog*>(chooser)->accept();
    });
    tree.OnOpenLibrary();
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(tree.topLevelItemCount(), shown + 1);
    ASSERT_TRUE(Mgr().IsTemplateLoaded(Spec("studio/Studio.qzk")));
    TB_CatalogRootNode* opened = Shared();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetName(), UT_String("Studio"));
    EXPECT_EQ(opened->CountChildren(), 1u) << "with its catalog";
}

TEST_F(TB_SharedLibraryCommands, closing_a_library_empties_the_undo_list_and_asks_only_when_modified)
{
    GUT_CmdUI update;
    Select(studio);
    tree.OnUpdateCloseLibrary(&update);
    EXPECT_TRUE(update.IsEnabled());
    AddStep();
    Select(studio);
    tree.OnCloseLibrary();
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    // The project and the local library remain.
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    for (TB_CatalogRootNode* open : Mgr().GetRoots())
        EXPECT_TRUE(open->IsGlobal() == false) << "the shared library is closed";
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath("studio/Studio.qzk")))
        << "closing deletes no file";

    // A modified one asks first.
    QDir(folder.path()).mkpath("other");
    TB_CatalogRootNode* other = Mgr().NewGlobalRootNode(Spec("other/Other.qzk"), UT_String("Other"));
    ASSERT_NE(other, nullptr);
    // Marked by hand, as the question depends on the modified state and not on what was changed.
    other->SetModif(true);
    tree.AddRootCatalog(other, nullptr);
    Select(other);
    tree.OnCloseLibrary();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].ToQString(), TbText("IDS_TB_CLOSE_MODIFIED_LIBRARY"));
    // The message log answers the question with "Yes", so the library is closed and the count is
    // back at two.
    EXPECT_EQ(tree.topLevelItemCount(), 2);
}

TEST_F(TB_SharedLibraryCommands, return_during_a_rename_stays_in_the_tree)
{
    tree.show();
    Select(fast);
    QKeyEvent idle(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
    // A key event starts out as accepted. Without this the checks on isAccepted would say nothing
    // about what the tree did.
    idle.ignore();
    QApplication::sendEvent(&tree, &idle);
    EXPECT_FALSE(idle.isAccepted()) << "without a rename, shortcuts keep Return";

    tree.editItem(Entry(fast), 0);
    ASSERT_TRUE(tree.IsRenaming());
    // Qt sends this event ahead of a shortcut. If a widget accepts it, the key arrives as an
    // ordinary key press and the shortcut does not fire.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
    override.ignore();
    QApplication::sendEvent(&tree, &override);
    EXPECT_TRUE(override.isAccepted()) << "no shortcut takes Return from the editor";
    // Enter on the keypad is a key code of its own, different from Return, so the tree has to
    // handle both.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    press.ignore();
    QApplication::sendEvent(&tree, &press);
    EXPECT_TRUE(press.isAccepted()) << "Enter goes no further than the tree";
}

TEST_F(TB_SharedLibraryCommands, the_shipped_library_opens_locked_once_and_is_listed)
{
    UT_ResourceFolder::SetPath(std::string());
    const PL_FileSpec shipped = TB_TemplateMgr::GetShippedCatalog();
    ASSERT_TRUE(shipped.IsFile()) << shipped.GetUTF8Path();
    // The bytes are read before the library is opened and compared at the end, so a write made by
    // either open would show. The stream lives inside the lambda and is closed before the library
    // is opened.
    const std::vector<unsigned char> before = [&] {
        std::ifstream in(shipped.GetUTF8Path(), std::ios::binary);
        return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    }();
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    // Starts the list of remembered libraries at zero, so the entries read back below come from
    // the call that follows.
    prefs.StoreUserPref(UT_String("Template"), UT_String("GlobalTemplateCount"), 0);
    tree.OpenTemplateLibrary();
    // The project, the local library, Studio and the shipped one.
    ASSERT_EQ(tree.topLevelItemCount(), 4);
    TB_CatalogRootNode* library = Shared();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetFileName(), shipped);
    EXPECT_TRUE(library->IsRootLocked()) << "read-only until the user unlocks it";
    EXPECT_FALSE(library->HoldsLockFile());
    EXPECT_EQ(tree.topLevelItem(3), Entry(library));
    // Templates have no tree items, so a library holding nothing but templates would show no
    // children; its nodes are counted as well.
    EXPECT_GT(Entry(library)->childCount() + static_cast<int>(library->CountChildren()), 0);
    const int listed = prefs.LoadUserPref(UT_String("Template"), UT_String("GlobalTemplateCount"), -1);
    QStringList paths;
    // Entries are numbered from 1: a count of 2 reads GlobalTemplatePath1 and GlobalTemplatePath2.
    // A missing count gives -1, the loop does not run and the search for the path fails.
    for (int n = 1; n <= listed; ++n)
        paths << prefs
                     .LoadUserPref(UT_String("Template"),
                                   UT_String("GlobalTemplatePath") + UT_String(std::to_string(n)),
                                   UT_String())
                     .ToQString();
    EXPECT_TRUE(paths.contains(shipped.GetFilePath().ToQString())) << paths.join(';').toStdString();

    // Open already: nothing changes.
    const std::size_t roots = Mgr().GetRoots().size();
    tree.OpenTemplateLibrary();
    EXPECT_EQ(Mgr().GetRoots().size(), roots);
    EXPECT_EQ(tree.topLevelItemCount(), 4);
    std::ifstream after(shipped.GetUTF8Path(), std::ios::binary);
    EXPECT_EQ(
        std::vector<unsigned char>((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()),
        before)
        << "the shipped file is never written";
}

// The action table is the first base, so it is built before the tree and destroyed after it.
class TB_TreeMenu : public TB_ActionTable, public TB_SharedLibraryCommands
{
};

TEST_F(TB_TreeMenu, the_context_menu_lists_the_tree_commands_and_reaches_them)
{
    QMenu* menu = tree.GetContextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList ids;
    // Menu entries are matched with the registered actions by pointer. An entry that belongs to
    // none of the eight ids, such as a separator, adds nothing, so the size checked below counts
    // the commands alone.
    for (QAction* entry : menu->actions())
        for (const char* id :
             {"tbLeftRename", "tbLeftDelete", "tbLeftNewCatalog", "tbLeftLock", "tbLeftNewLibrary",
              "tbLeftOpenLibrary", "tbLeftCloseLibrary", "tbLeftProperty"})
            if (GUT_Action* action = Action(id); action && action->GetQAction() == entry)
                ids << QString::fromLatin1(id);
    EXPECT_EQ(ids.size(), 8) << ids.join(',').toStdString();

    // The update handlers and slots are reached by name.
    Select(fast);
    // Runs the update handler for the present selection, so it has to be called again after each
    // change of selection; the state and text of the QAction are read afterwards.
    Action("tbLeftDelete")->validateAction();
    EXPECT_TRUE(Action("tbLeftDelete")->GetQAction()->isEnabled());
    EXPECT_EQ(Action("tbLeftDelete")->GetQAction()->text(), TbText("IDS_TB_DELETE_CATALOG"));
    Select(root.get());
    Action("tbLeftLock")->validateAction();
    EXPECT_FALSE(Action("tbLeftLock")->GetQAction()->isEnabled());
    Select(studio);
    Action("tbLeftLock")->validateAction();
    EXPECT_TRUE(Action("tbLeftLock")->GetQAction()->isEnabled());
    EXPECT_TRUE(Action("tbLeftLock")->GetQAction()->isChecked());
    // Validated just before, because triggering a disabled QAction does nothing and the library
    // would stay open.
    Action("tbLeftCloseLibrary")->validateAction();
    Action("tbLeftCloseLibrary")->GetQAction()->trigger();
    EXPECT_EQ(tree.topLevelItemCount(), 2) << "closed through the menu's action";
}

} // namespace
