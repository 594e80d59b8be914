/*
 * Checks the recent files list against real project folders in a temporary store: its order and
 * size limit, its saving to preferences, and the menu it fills. Files are deleted or renamed on
 * disk between steps to show how entries follow them or drop out. The menu is filled on its
 * aboutToShow signal, which the tests emit by hand instead of opening it.
 */
#include "XRV_RecentFileList.h"
#include "PR_Preferences.h"
#include "SU_TestFolder.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>

#include <memory>

namespace {

class RecentFileListTest : public SU_TestFolder
{
protected:
    // A project folder "<name>.qzpd" holding "<name>.qzp".
    PL_FileSpec Project(const QString& name)
    {
        QDir root(m_store.path());
        root.mkpath(name + ".qzpd");
        const QString path = root.filePath(name + ".qzpd/" + name + ".qzp");
        // Opening for writing is enough to create an empty file; the QFile closes it on return. A
        // second call with the same name reuses the folder.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return PL_FileSpec(UT_String(path));
    }

    std::unique_ptr<XRV_RecentFileList> List(unsigned maxSize = 10)
    {
        return std::make_unique<XRV_RecentFileList>(UT_String("Recent Files List"), UT_String("File%d"),
                                                    maxSize, nullptr);
    }

    // A separator has no text of its own, so it is written as "-" to make its place in the menu
    // comparable.
    static QStringList Texts(QMenu& menu)
    {
        QStringList texts;
        for (QAction* action : menu.actions())
            texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
};

TEST_F(RecentFileListTest, adding_puts_files_first_and_moves_a_known_file_to_the_front)
{
    auto list = List();
    const PL_FileSpec a = Project("a"), b = Project("b");
    list->Add(a);
    list->Add(b);
    EXPECT_EQ(list->GetSize(), 2u);
    EXPECT_EQ(list->GetFileSpec(0), b);
    list->Add(a);
    EXPECT_EQ(list->GetSize(), 2u);
    EXPECT_EQ(list->GetFileSpec(0), a);
    EXPECT_EQ(list->GetFileSpecIndex(b), 1u);
    // Project c exists on disk but was never added; an unknown file gives the largest unsigned
    // long, not a valid index.
    EXPECT_EQ(list->GetFileSpecIndex(Project("c")), static_cast<unsigned long>(-1));
    // An index past the end yields an invalid spec, and removing at such an index changes nothing.
    EXPECT_FALSE(list->GetFileSpec(5).IsValid());
    list->Remove(5);
    EXPECT_EQ(list->GetSize(), 2u);
    list->Remove(0);
    EXPECT_EQ(list->GetFileSpec(0), b);
}

TEST_F(RecentFileListTest, a_full_list_drops_its_oldest_entry_even_for_a_file_that_does_not_exist)
{
    auto list = List(3);
    for (const char* name : {"a", "b", "c"})
        list->Add(Project(QString::fromUtf8(name)));
    // The list reads c, b, a before this; adding d drops a and leaves d, c, b.
    list->Add(Project("d"));
    ASSERT_EQ(list->GetSize(), 3u);
    EXPECT_EQ(list->GetFileSpec(0).GetName(false), UT_String("d"));
    EXPECT_EQ(list->GetFileSpec(2).GetName(false), UT_String("b"));
    // Room is made before the file is found missing: b goes, nothing is put in, and d, c remain,
    // so the size falls to 2.
    list->Add(PL_FileSpec(UT_String(m_store.filePath("missing.qzp"))));
    ASSERT_EQ(list->GetSize(), 2u);
    EXPECT_EQ(list->GetFileSpec(0).GetName(false), UT_String("d"));
}

TEST_F(RecentFileListTest, the_list_survives_a_run_and_skips_vanished_files_without_gaps)
{
    const PL_FileSpec a = Project("a"), b = Project("b"), c = Project("c");
    // Entries are stored with gaps in their numbering, at 0, 3 and 5, and c is deleted only after
    // its path is stored.
    Preferences().StoreUserPathPref(UT_String("Recent Files List"), UT_String("File0"), a);
    Preferences().StoreUserPathPref(UT_String("Recent Files List"), UT_String("File3"), b);
    Preferences().StoreUserPathPref(UT_String("Recent Files List"), UT_String("File5"), c);
    c.Delete();

    auto list = List();
    list->ReadList();
    ASSERT_EQ(list->GetSize(), 2u);
    EXPECT_EQ(list->GetFileSpec(0), a);
    EXPECT_EQ(list->GetFileSpec(1), b);
    list->WriteList();

    const auto stored = [this](const char* key) {
        return Preferences().LoadUserPathPref(UT_String("Recent Files List"), UT_String(key), PL_FileSpec());
    };
    // Writing numbers the entries afresh from 0, so b moves from File3 to File1, and the old keys
    // beyond the end no longer give a path.
    EXPECT_EQ(stored("File0"), a);
    EXPECT_EQ(stored("File1"), b);
    EXPECT_FALSE(stored("File3").IsValid());
    EXPECT_FALSE(stored("File5").IsValid());
}

TEST_F(RecentFileListTest, a_moved_project_is_found_again)
{
    const PL_FileSpec a = Project("a");
    auto list = List();
    list->Add(a);
    // Only the folder changes its name. The project file inside keeps its own, and the entry is
    // expected to lead to it in the new place.
    ASSERT_TRUE(QDir(m_store.path()).rename("a.qzpd", "renamed.qzpd"));
    EXPECT_EQ(list->GetFileSpec(0).GetFilePath(), UT_String(m_store.filePath("renamed.qzpd/a.qzp")));
}

TEST_F(RecentFileListTest, the_menu_lists_project_folders_then_the_clear_item)
{
    auto list = List();
    for (const char* name : {"a", "b", "c"})
        list->Add(Project(QString::fromUtf8(name)));
    auto menu = std::make_unique<QMenu>();
    list->ConnectToMenu(menu.get());
    Q_EMIT menu->aboutToShow();
    EXPECT_EQ(Texts(*menu), (QStringList{"c", "b", "a", "-", "Clear Menu"}));
    QAction* clear = menu->actions().last();
    // The clear item carries the number of files, 3 here, one past the last file's index.
    EXPECT_EQ(clear->data().toInt(), 3);
    EXPECT_TRUE(clear->isEnabled());

    QSignalSpy selected(list.get(), &XRV_RecentFileList::FileSelected);
    // The item at 1 is b, and the signal carries its index in the list, not its path.
    menu->actions().at(1)->trigger();
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.first().at(0).toInt(), 1);

    clear->trigger();
    EXPECT_EQ(list->GetSize(), 0u);
    Q_EMIT menu->aboutToShow();
    // With an empty list the separator is left out and the clear item stays, disabled.
    EXPECT_EQ(Texts(*menu), QStringList{"Clear Menu"});
    EXPECT_FALSE(menu->actions().last()->isEnabled());
}

TEST_F(RecentFileListTest, vanished_entries_leave_the_menu_and_the_list)
{
    auto list = List();
    const PL_FileSpec a = Project("a"), b = Project("b");
    list->Add(a);
    list->Add(b);
    b.Delete();
    auto menu = std::make_unique<QMenu>();
    list->ConnectToMenu(menu.get());
    Q_EMIT menu->aboutToShow();
    EXPECT_EQ(Texts(*menu), (QStringList{"a", "-", "Clear Menu"}));
    // The data is the index after b has been dropped: a was at 1 and is now at 0, matching the
    // list.
    EXPECT_EQ(menu->actions().first()->data().toInt(), 0);
    EXPECT_EQ(list->GetSize(), 1u);

    a.Delete();
    Q_EMIT menu->aboutToShow();
    // Here the separator is expected although no file item remains, unlike after Clear Menu on a
    // list that is then empty when the menu opens.
    EXPECT_EQ(Texts(*menu), (QStringList{"-", "Clear Menu"}));
    EXPECT_FALSE(menu->actions().last()->isEnabled());

    // The menu is destroyed while the list still lives, so the list must notice that before
    // filling.
    menu.reset();
    list->PopulateMenu(); // the menu is gone: nothing to fill
}

} // namespace
