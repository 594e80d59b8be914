/*
 * Drives the layout manager on a real main window, with layouts kept in a preference store. A test
 * stores preferences or layouts first, then starts a manager or opens a project, changes docks or
 * layouts, and looks at where the windows ended up. Closing a project and opening it again plays
 * the part of a restart, so what survives has gone through the preferences. Layouts and windows
 * are named by number: layout 1 is the built-in floating one, 2 the docking one and 4 the
 * full-screen docking one, while window 2 is central in the built-in docking layout.
 */
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_DockWidget.h"
#include "LayoutTestFixture.h"
#include "PR_Preferences.h"
#include "XRVEditorView.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

namespace {

using WindowInfo = UI_WindowState::WindowInfo_t;

class LayoutManagerTest : public LayoutTestFixture
{
protected:
    // The name and the overwritten layout are set after the copy, so that the copied defaults
    // cannot replace them. With -1 the layout stands for itself and takes no system layout's
    // place.
    static XRVLayout UserLayout(int id, int mode, int overwritten = -1, const char* name = "User")
    {
        XRVLayout layout(id);
        layout.CopyLayoutInfo(XRVLayout::DefaultLayout(mode));
        layout.SetName(QString::fromUtf8(name));
        layout.SetOverWritedLayout(overwritten);
        return layout;
    }

    // Writes the count and one binary entry for each layout, numbered from 0: two layouts give
    // userposition0 and userposition1. It has to run before StartManager, which reads them. A
    // shorter list stored later lowers the count but leaves the old extra entries behind.
    void StoreUserLayouts(const std::vector<XRVLayout>& layouts)
    {
        Preferences().StoreUserPref(UT_String("UserPosition/"), UT_String("layoutCount"),
                                    int(layouts.size()));
        for (std::size_t i = 0; i < layouts.size(); ++i)
            Preferences().StoreUserBinaryPref(UT_String("UserPosition/"),
                                              UT_String("userposition" + std::to_string(i)),
                                              layouts[i].ToBytes().toStdString());
    }

    // The ids keep the order of the list, so a comparison checks the order as well as the members.
    std::vector<int> ModeListIds() const
    {
        std::vector<int> ids;
        for (const XRVLayout& layout : m_manager->GetModeList())
            ids.push_back(layout.GetID());
        return ids;
    }

    // Where each dock widget is, whether it floats and shows, and its tab group.
    QStringList Arrangement() const
    {
        // Shows and moves that are still queued are handled first, or the text would describe a
        // state halfway.
        QCoreApplication::processEvents();
        QStringList docks;
        for (QDockWidget* dock : m_mainWindow->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
            QStringList group;
            for (QDockWidget* other : m_mainWindow->tabifiedDockWidgets(dock))
                group.push_back(other->objectName());
            // The group's names and then the lines are sorted, so two equal arrangements give
            // equal lists whatever order Qt returns the docks in. A line such as "A 2 0 1 [B]"
            // says that A is in the right area, attached, visible and tabbed with B.
            group.sort();
            docks.push_back(QStringLiteral("%1 %2 %3 %4 [%5]")
                                .arg(dock->objectName())
                                .arg(int(m_mainWindow->dockWidgetArea(dock)))
                                .arg(dock->isFloating())
                                .arg(dock->isVisible())
                                .arg(group.join(' ')));
        }
        docks.sort();
        return docks;
    }

    QString LayoutFile(const char* name = "layouts.bin") const { return QDir(m_store.path()).filePath(name); }
};

TEST_F(LayoutManagerTest, starting_without_a_stored_layout_takes_the_built_in_layout_of_the_mode)
{
    StartManager(XRVLayout::eDocking);
    EXPECT_TRUE(m_started);
    EXPECT_EQ(m_manager->currentLayout().GetID(), 2);
    EXPECT_EQ(m_manager->objectName(), QStringLiteral("XRVLayoutManager"));
    EXPECT_TRUE(m_mainWindow->isDockNestingEnabled());
    EXPECT_TRUE(m_mainWindow->dockOptions() & QMainWindow::VerticalTabs);
    ASSERT_NE(m_manager->workspace(), nullptr);
    EXPECT_EQ(m_manager->workspace()->objectName(), QStringLiteral("workspace"));
    EXPECT_TRUE(m_mainWindow->centralWidget()->isAncestorOf(m_manager->workspace()));

    // Floating mode has no workspace, and the main window itself stays hidden.
    StartManager(XRVLayout::eFloating);
    EXPECT_EQ(m_manager->currentLayout().GetID(), 1);
    EXPECT_EQ(m_manager->workspace(), nullptr);
    EXPECT_FALSE(m_mainWindow->isVisible());
}

TEST_F(LayoutManagerTest, a_stored_starting_layout_is_taken_only_when_it_fits_the_mode)
{
    StoreUserLayouts({UserLayout(5, XRVLayout::eDocking), UserLayout(6, XRVLayout::eFloating)});
    struct Case
    {
        int stored;
        int mode;
        // Layout 5 is a docking layout and 6 a floating one. The first two rows fit their mode;
        // the next two name a layout of the other mode and 42 names none, so these three fall back
        // to the built-in layout, 2 for docking and 1 for floating.
        int expected;
    } cases[] = {{5, XRVLayout::eDocking, 5},
                 {6, XRVLayout::eFloating, 6},
                 {6, XRVLayout::eDocking, 2},
                 {5, XRVLayout::eFloating, 1},
                 {42, XRVLayout::eDocking, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences().StoreUserPref(UT_String("General"), UT_String("StartingLayout"), c.stored);
        StartManager(c.mode);
        EXPECT_EQ(m_manager->currentLayout().GetID(), c.expected);
    }
    // The same stored 5 was taken in the first row above; with the layout edit mode on it is
    // passed over and the built-in layout 2 is used.
    Preferences().SetEditLayoutMode(true);
    Preferences().StoreUserPref(UT_String("General"), UT_String("StartingLayout"), 5);
    StartManager(XRVLayout::eDocking);
    EXPECT_EQ(m_manager->currentLayout().GetID(), 2);
}

TEST_F(LayoutManagerTest, user_layouts_overwriting_a_system_layout_take_its_place_in_the_mode_list)
{
    StoreUserLayouts({UserLayout(5, XRVLayout::eDocking), UserLayout(6, XRVLayout::eDocking, 2),
                      UserLayout(8, XRVLayout::eFloating), UserLayout(9, XRVLayout::eDocking, 2)});
    StartManager(XRVLayout::eDocking);
    // Layouts 6 and 9 both overwrite system layout 2. The first of them, 6, stands in its place at
    // the front and 9 is not listed; 5 follows as an ordinary user layout, and 8 is left out
    // because it is floating.
    EXPECT_EQ(ModeListIds(), (std::vector<int>{6, 5}));
    EXPECT_TRUE(m_manager->IsSystemLayout(2));
    EXPECT_FALSE(m_manager->IsSystemLayout(6));
    EXPECT_TRUE(m_manager->IsUserDefinedLayout(6));
    EXPECT_TRUE(m_manager->DoesLayoutOverwriteSystemLayout(6));
    EXPECT_FALSE(m_manager->DoesLayoutOverwriteSystemLayout(5));
    // The ids 5, 6, 8 and 9 are taken, so the gap at 7 is handed out before 10.
    EXPECT_EQ(m_manager->GetUniqueLayoutID(), 7);
    // Full-screen floating lists the layouts of the floating mode: the built-in 1, which nothing
    // overwrites, and the user's 8.
    m_manager->BuildLayoutListForLayoutMode(XRVLayout::eFullScreenFloating);
    EXPECT_EQ(ModeListIds(), (std::vector<int>{1, 8}));
}

TEST_F(LayoutManagerTest, the_layout_file_reads_back_and_stops_at_damage)
{
    StartManager(XRVLayout::eDocking);
    const std::vector<XRVLayout> layouts{UserLayout(20, XRVLayout::eDocking, -1, "IDS_A"),
                                         UserLayout(21, XRVLayout::eFloating, -1, "IDS_B")};
    ASSERT_TRUE(m_manager->SavePresetLayoutInFile(UT_String(LayoutFile()), layouts));
    IXRVLayoutManager::LayoutList read;
    m_manager->LoadPresetLayoutFromFile(UT_String(LayoutFile()), read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read[0] == layouts[0]);
    EXPECT_TRUE(read[1] == layouts[1]);

    QFile file(LayoutFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // Cut inside the second record; then a count far beyond the records held.
    QByteArray damaged = bytes.left(bytes.size() - 10);
    QFile cut(LayoutFile("cut.bin"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(damaged);
    cut.close();
    // Emptied before each load, so that the size checked afterwards comes from that load alone.
    read.clear();
    m_manager->LoadPresetLayoutFromFile(UT_String(LayoutFile("cut.bin")), read);
    // The missing 10 bytes belong to the second record, which is dropped; the first one is whole
    // and is kept.
    EXPECT_EQ(read.size(), 1u);

    damaged = bytes;
    // The file starts with a four-byte count, which now claims 2147483647 records. Reading has to
    // end after the two that are there.
    damaged.replace(0, 4, QByteArray::fromHex("7FFFFFFF"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cut.write(damaged);
    cut.close();
    read.clear();
    m_manager->LoadPresetLayoutFromFile(UT_String(LayoutFile("cut.bin")), read);
    EXPECT_EQ(read.size(), 2u);

    read.clear();
    m_manager->LoadPresetLayoutFromFile(UT_String(LayoutFile("missing.bin")), read);
    EXPECT_TRUE(read.empty());

    // Started with the file, the manager counts four system layouts. Layout 20 follows the
    // built-in 2 in the docking list, and 21 stays out because it is floating.
    StartManager(XRVLayout::eDocking, LayoutFile());
    EXPECT_EQ(m_manager->GetSystemLayouts().size(), 4u);
    EXPECT_EQ(ModeListIds(), (std::vector<int>{2, 20}));
}

TEST_F(LayoutManagerTest, damaged_or_missing_preference_entries_are_dropped_without_a_message)
{
    StoreUserLayouts({UserLayout(5, XRVLayout::eDocking), UserLayout(6, XRVLayout::eDocking),
                      UserLayout(7, XRVLayout::eDocking)});
    const UT_String section("UserPosition/");
    const std::string good = UserLayout(6, XRVLayout::eDocking).ToBytes().toStdString();
    // The middle entry of the three is cut in half, so its bytes no longer make a layout.
    Preferences().StoreUserBinaryPref(section, UT_String("userposition1"), good.substr(0, good.size() / 2));
    // The count now claims far more entries than the three stored, so it cannot be relied on to
    // end the reading.
    Preferences().StoreUserPref(section, UT_String("layoutCount"), 1000000);
    Preferences().StoreUserBinaryPref(section, UT_String("fullScreenDock"), std::string("\xA0\xB0", 2));
    StartManager(XRVLayout::eDocking);
    // The damaged entry is skipped and the reading goes on: 5 and 7 remain, and 7 moves up to
    // position 1.
    ASSERT_EQ(m_manager->GetUserLayouts().size(), 2u);
    EXPECT_EQ(m_manager->GetUserLayouts()[1].GetID(), 7);
    EXPECT_TRUE(m_manager->GetLastLayout(XRVLayout::eFullScreenDocking) ==
                XRVLayout::DefaultFullScreenDockingLayout());

    // A missing entry, unlike a damaged one, ends the list. With userposition1 gone only layout 5
    // is read, although userposition2 is still stored; this is also what bounds the reading under
    // the huge count.
    Preferences().DeleteUserPref(section, UT_String("userposition1"));
    StartManager(XRVLayout::eDocking);
    EXPECT_EQ(m_manager->GetUserLayouts().size(), 1u);
}

TEST_F(LayoutManagerTest, adding_a_window_twice_keeps_the_first_and_hides_it)
{
    StartManager(XRVLayout::eDocking);
    XRVWindow* first = AddWindow(14);
    EXPECT_FALSE(first->window()->isVisible());
    QWidget other;
    XRVWindow second(UT_String("PenWindow"), UT_String("Pen"), &other, XRVWindow::eToolWindow,
                     XRVWindow::ePen);
    // The second window carries the same id as the first, 14. It is not taken, and the lookup
    // below still finds the first.
    m_manager->AddWindows(&second);
    EXPECT_EQ(m_manager->GetWindow(14), first);
    // No window 11 was added: the lookup gives null, the questions answer false, and removing it
    // must do nothing.
    EXPECT_EQ(m_manager->GetWindow(11), nullptr);
    EXPECT_FALSE(m_manager->IsCentralWidget(11));
    EXPECT_FALSE(m_manager->WindowIsActive(11));
    m_manager->RemoveWindows(11, true);
}

TEST_F(LayoutManagerTest, nothing_is_applied_before_the_update_or_after_closing)
{
    StartManager(XRVLayout::eDocking);
    m_projectOpen = true;
    for (int id : AllWindows())
        AddWindow(id);
    // Remembered so that the check below can tell that the central widget was not exchanged.
    QWidget* backdrop = m_mainWindow->centralWidget();
    // The update slot does nothing until UpdateLayout has run once, even with a project open and
    // all windows added.
    m_manager->OnUpdateCurrentLayout();
    EXPECT_EQ(m_mainWindow->centralWidget(), backdrop);
    EXPECT_FALSE(m_manager->IsCentralWidget(2));

    m_manager->UpdateLayout();
    EXPECT_TRUE(m_manager->IsCentralWidget(2));
    // Closing takes window 2 out of the centre and brings the workspace back. From then on the
    // update slot is ignored again.
    m_manager->ClosingApplication();
    EXPECT_FALSE(m_manager->IsCentralWidget(2));
    EXPECT_NE(m_manager->workspace(), nullptr);
    m_manager->OnUpdateCurrentLayout();
    EXPECT_FALSE(m_manager->IsCentralWidget(2));
}

TEST_F(LayoutManagerTest, the_built_in_docking_layout_docks_tabs_and_floats_the_windows)
{
    OpenProject(XRVLayout::eDocking);
    m_mainWindow->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_manager->IsCentralWidget(2));
    // The central window takes the workspace's place, so there is none while a layout is applied.
    EXPECT_EQ(m_manager->workspace(), nullptr);
    // The top left corner belongs to the left area and the bottom right one to the right area, so
    // the side docks reach into these corners and the top and bottom docks stop short of them.
    EXPECT_EQ(m_mainWindow->corner(Qt::TopLeftCorner), Qt::LeftDockWidgetArea);
    EXPECT_EQ(m_mainWindow->corner(Qt::BottomRightCorner), Qt::RightDockWidgetArea);
    // Windows 4, 3 and 8 are hidden and floating but still have a dock area, the one they are
    // assigned to. Their mode is eDocked all the same: it tells that a dock widget holds the
    // window, not that it is attached.
    struct Docked
    {
        int id;
        Qt::DockWidgetArea area;
        bool shown;
        bool floating;
    } cases[] = {{15, Qt::RightDockWidgetArea, true, false}, {16, Qt::RightDockWidgetArea, true, false},
                 {14, Qt::RightDockWidgetArea, true, false}, {10, Qt::BottomDockWidgetArea, true, false},
                 {6, Qt::BottomDockWidgetArea, true, false}, {4, Qt::LeftDockWidgetArea, false, true},
                 {3, Qt::TopDockWidgetArea, false, true},    {8, Qt::RightDockWidgetArea, false, true}};
    for (const Docked& c : cases) {
        SCOPED_TRACE(c.id);
        QDockWidget* dock = Dock(c.id);
        ASSERT_NE(dock, nullptr);
        EXPECT_EQ(m_mainWindow->dockWidgetArea(dock), c.area);
        EXPECT_EQ(dock->isVisible(), c.shown);
        EXPECT_EQ(dock->isFloating(), c.floating);
        EXPECT_EQ(m_manager->GetWindow(c.id)->windowMode(), XRVWindow::eDocked);
    }
    // Qt leaves the dock asked about out of its own group. Window 14 shares the right area with 15
    // but is not one of its tabs.
    const QList<QDockWidget*> colourGroup = m_mainWindow->tabifiedDockWidgets(Dock(15));
    EXPECT_TRUE(colourGroup.contains(Dock(16)));
    EXPECT_TRUE(colourGroup.contains(Dock(7)));
    EXPECT_FALSE(colourGroup.contains(Dock(14)));
    EXPECT_TRUE(m_mainWindow->tabifiedDockWidgets(Dock(10)).contains(Dock(9)));
    EXPECT_EQ(Dock(4)->geometry().size(), QSize(375, 375));
}

TEST_F(LayoutManagerTest, switching_layouts_restores_central_window_docks_and_splitters)
{
    OpenProject(XRVLayout::eDocking);
    m_mainWindow->show();
    // A user layout with the camera view central and the pen window floating.
    Dock(14)->setFloating(true);
    XRVLayout user(5);
    m_manager->SaveActualWindowsState(user);
    // The state is captured a second time into a fresh layout, and this capture is the one used
    // below; a first save that changed the windows would show in it.
    user = XRVLayout(5);
    m_manager->SaveActualWindowsState(user);
    XRVLayout saved(5);
    saved.CopyLayoutInfo(user);
    saved.setCentralWindow(3);
    WindowInfo timeline;
    saved.GetWindowInfo(10, timeline);
    // The third pane of window 10 is collapsed, and the first is twice as wide as the second.
    timeline.splitterSizes = {100, 50, 0};
    saved.SetWindowInfo(timeline);
    // The pen is docked again, so that its floating after the switch can only come from the saved
    // layout.
    Dock(14)->setFloating(false);

    m_manager->SetCurrentLayout(saved, true);
    EXPECT_TRUE(m_manager->IsCentralWidget(3));
    EXPECT_FALSE(m_manager->IsCentralWidget(2));
    // Window 2 gives up the centre to 3 and goes into a dock; it is not closed.
    EXPECT_EQ(m_manager->GetWindow(2)->windowMode(), XRVWindow::eDocked);
    ASSERT_NE(Dock(14), nullptr);
    EXPECT_TRUE(Dock(14)->isFloating());
    // QSplitter scales the stored sizes to the room it has, so only their order is checked: the
    // first pane is larger than the second, and a pane of 0 stays collapsed.
    const QList<int> sizes = Outer(10)->findChild<QSplitter*>()->sizes();
    EXPECT_GT(sizes[0], sizes[1]);
    EXPECT_GT(sizes[1], 0);
    EXPECT_EQ(sizes[2], 0);

    m_manager->SetCurrentLayout(XRVLayout::DefaultDockingLayout(), true);
    EXPECT_TRUE(m_manager->IsCentralWidget(2));
    EXPECT_FALSE(Dock(14)->isFloating());
}

TEST_F(LayoutManagerTest, the_floating_layout_places_top_level_windows_from_their_records)
{
    OpenProject(XRVLayout::eFloating);
    EXPECT_FALSE(m_mainWindow->isVisible());
    const QRect screen = UI_WindowState::ReferenceArea(Outer(6));
    for (int id : AllWindows()) {
        SCOPED_TRACE(id);
        // This holds for the hidden windows too, such as 3: the mode follows the layout, not
        // whether the window shows.
        EXPECT_EQ(m_manager->GetWindow(id)->windowMode(), XRVWindow::eTopLevel);
        EXPECT_TRUE(Outer(id)->isWindow());
    }
    EXPECT_TRUE(Outer(6)->isVisible());
    EXPECT_TRUE(Outer(2)->isVisible());
    EXPECT_FALSE(Outer(3)->isVisible());
    EXPECT_TRUE(Outer(16)->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(Outer(16)->focusPolicy(), Qt::ClickFocus);
    // The width is a whole-number share of the screen: 1280 pixels give 742.
    EXPECT_EQ(Outer(6)->width(), screen.width() * 58 / 100);
}

// Counts the moves (changes of parent or window flags) of a widget.
class MoveCounter : public QObject
{
public:
    explicit MoveCounter(QWidget* widget) { widget->installEventFilter(this); }
    int moves = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ParentChange)
            ++moves;
        // The event goes on to the widget, so that counting does not change what is counted.
        return false;
    }
};

TEST_F(LayoutManagerTest, a_floating_layout_applied_again_leaves_its_windows_as_they_are)
{
    OpenProject(XRVLayout::eFloating);
    std::map<int, Qt::WindowFlags> flags;
    // The counters are held by pointer because a QObject cannot be copied or moved, and each is
    // registered with its widget by address.
    std::vector<std::unique_ptr<MoveCounter>> counters;
    for (int id : AllWindows()) {
        flags[id] = Outer(id)->windowFlags();
        // Installed after the project has opened, so that the moves of the first application are
        // not counted.
        counters.push_back(std::make_unique<MoveCounter>(Outer(id)));
    }
    m_manager->UpdateLayout();
    std::size_t index = 0;
    for (int id : AllWindows()) {
        SCOPED_TRACE(id);
        // The counters were added in the order of AllWindows, so the running index pairs each with
        // its window.
        EXPECT_EQ(counters[index++]->moves, 0);
        EXPECT_EQ(m_manager->GetWindow(id)->windowMode(), XRVWindow::eTopLevel);
        EXPECT_EQ(Outer(id)->windowFlags(), flags[id]);
        EXPECT_EQ(Outer(id)->parentWidget(), nullptr);
    }
    EXPECT_TRUE(Outer(16)->windowFlags().testFlag(Qt::Tool));
}

TEST_F(LayoutManagerTest, full_screen_twice_returns_to_the_same_docking_arrangement)
{
    OpenProject(XRVLayout::eDocking);
    m_mainWindow->show();
    // Window 8 is hidden in the built-in layout. Showing it makes the arrangement differ from the
    // default, so merely applying the default again on the way back would fail the comparison.
    Dock(8)->show();
    QCoreApplication::processEvents();
    const QStringList before = Arrangement();

    m_manager->OnShowFullScreen();
    EXPECT_TRUE(m_manager->IsFullScreen());
    EXPECT_EQ(m_manager->currentLayout().GetID(), 4);
    EXPECT_TRUE(m_mainWindow->isFullScreen());
    EXPECT_FALSE(Dock(10)->isVisible());
    EXPECT_TRUE(Dock(15)->isVisible());
    // Window 12 is shown during full screen only. It must not appear in the docking arrangement
    // afterwards, but has to be there the next time full screen is entered, which the end of the
    // test checks.
    Dock(12)->show();

    m_manager->SetFullScreen(false);
    EXPECT_FALSE(m_manager->IsFullScreen());
    EXPECT_FALSE(m_mainWindow->isFullScreen());
    EXPECT_EQ(m_manager->currentLayout().GetID(), 2);
    EXPECT_TRUE(Dock(8)->isVisible());
    EXPECT_TRUE(Dock(10)->isVisible());
    EXPECT_EQ(Arrangement(), before);

    // The full-screen arrangement left behind is the one kept for next time.
    CloseProject();
    // Closing the project has written the full-screen layout to the preferences; it is read here
    // directly, without the manager, and compared with the one the manager remembers.
    const XRVLayout kept = XRVLayout::FromBytes(QByteArray::fromStdString(
        Preferences().LoadUserBinaryPref(UT_String("UserPosition/"), UT_String("fullScreenDock"))));
    ASSERT_TRUE(kept.IsValid());
    EXPECT_EQ(kept.GetLayoutMode(), XRVLayout::eFullScreenDocking);
    EXPECT_FALSE(kept.GetMainWindowState().isEmpty());
    EXPECT_TRUE(kept == m_manager->GetLastLayout(XRVLayout::eFullScreenDocking));
    OpenProject(XRVLayout::eDocking);
    m_mainWindow->show();
    m_manager->OnShowFullScreen();
    EXPECT_TRUE(Dock(12)->isVisible());
}

TEST_F(LayoutManagerTest, full_screen_needs_an_open_project_and_an_active_window_when_floating)
{
    StartManager(XRVLayout::eDocking);
    // Without an open project the command is ignored, and its menu entry is disabled but keeps its
    // text.
    m_manager->OnShowFullScreen();
    EXPECT_FALSE(m_manager->IsFullScreen());
    GUT_CmdUI cmdUI;
    m_manager->OnUpdateShowFullScreen(&cmdUI);
    EXPECT_FALSE(cmdUI.IsEnabled());
    EXPECT_EQ(cmdUI.GetText().ToQString(), QStringLiteral("Turn On Full Screen"));

    OpenProject(XRVLayout::eFloating);
    // In floating mode a single window goes full screen, the active one. None is active yet, so
    // nothing happens.
    m_manager->OnShowFullScreen();
    EXPECT_FALSE(m_manager->IsFullScreen());

    Outer(6)->activateWindow();
    // activateWindow only asks the window system; this call makes the window active for Qt at
    // once, so the test need not wait for an answer.
    QApplication::setActiveWindow(Outer(6));
    m_manager->OnShowFullScreen();
    ASSERT_TRUE(m_manager->IsFullScreen());
    EXPECT_TRUE(Outer(6)->isFullScreen());
    EXPECT_FALSE(Outer(10)->isVisible());
    GUT_CmdUI on;
    m_manager->OnUpdateShowFullScreen(&on);
    EXPECT_TRUE(on.IsChecked());
    // In menus the changed text tells the state, so the check mark is kept out of them.
    EXPECT_FALSE(on.IsCheckedInMenus());
    EXPECT_EQ(on.GetText().ToQString(), QStringLiteral("Turn Off Full Screen"));
    // The same command leads back, and window 10, hidden meanwhile, shows again.
    m_manager->OnShowFullScreen();
    EXPECT_FALSE(m_manager->IsFullScreen());
    EXPECT_FALSE(Outer(6)->isFullScreen());
    EXPECT_TRUE(Outer(10)->isVisible());
}

TEST_F(LayoutManagerTest, user_layouts_and_the_starting_layout_survive_a_restart)
{
    OpenProject(XRVLayout::eDocking);
    m_mainWindow->show();
    Dock(14)->setFloating(true);
    XRVLayout mine(m_manager->GetUniqueLayoutID());
    m_manager->SaveActualWindowsState(mine);
    XRVLayout user(5);
    // The state was captured under an id from the manager and is copied to layout 5, the id looked
    // for after the restart.
    user.CopyLayoutInfo(mine);
    user.SetName(QStringLiteral("Wide"));
    // The docks already stand as the layout says, so it is only made the current one and not
    // applied.
    m_manager->SetCurrentLayout(user, false);
    // The getter gives a const list. The cast reaches the manager's own list, which closing the
    // project then stores.
    const_cast<IXRVLayoutManager::LayoutList&>(m_manager->GetUserLayouts()).push_back(user);
    CloseProject();

    OpenProject(XRVLayout::eDocking);
    m_mainWindow->show();
    ASSERT_EQ(m_manager->GetUserLayouts().size(), 1u);
    EXPECT_EQ(m_manager->currentLayout().GetID(), 5);
    EXPECT_EQ(m_manager->currentLayout().GetName(), QStringLiteral("Wide"));
    EXPECT_TRUE(Dock(14)->isFloating());
}

TEST_F(LayoutManagerTest, editor_windows_take_the_id_of_the_editor_they_show)
{
    // A view that answers the editor name of the string id it is given, so the test decides which
    // editor each window claims to show.
    class EditorView : public QWidget, public XRVEditorView
    {
    public:
        explicit EditorView(const char* titleId) : m_titleId(titleId) {}
        UT_String GetEditorEnvironmentName() const override
        {
            return UT_LoadString(UT_String(m_titleId), nullptr);
        }
        const char* m_titleId;
    };
    StartManager(XRVLayout::eDocking);
    // The titles are crossed: the window created as top view shows the side view editor, and the
    // other way round.
    auto* top = new EditorView("IDS_WINDOWNAME_SIDEVIEW");
    auto* side = new EditorView("IDS_WINDOWNAME_TOPVIEW");
    m_contents.emplace_back(top);
    m_contents.emplace_back(side);
    XRVWindow* topWindow = new XRVWindow(UT_String("TopViewWindow"), UT_String("Top View"), top,
                                         XRVWindow::eToolWindow, XRVWindow::eTopView);
    XRVWindow* sideWindow = new XRVWindow(UT_String("SideViewWindow"), UT_String("Side View"), side,
                                          XRVWindow::eToolWindow, XRVWindow::eSideView);
    m_manager->AddWindows(topWindow);
    m_manager->AddWindows(sideWindow);
    // Each window is filed again under the editor found inside it. The one created as top view
    // answers to 5, its names and title change with it, the outer window's name included, and it
    // remains registered as an action target.
    m_manager->UpdateEditorWindowID();
    EXPECT_EQ(m_manager->GetWindow(5), topWindow);
    EXPECT_EQ(m_manager->GetWindow(4), sideWindow);
    EXPECT_EQ(topWindow->objectName(), QStringLiteral("SideViewWindow"));
    EXPECT_EQ(topWindow->window()->objectName(), QStringLiteral("SideViewWindow"));
    EXPECT_EQ(topWindow->GetWindowTitle().ToQString(), QStringLiteral("Side View"));
    EXPECT_TRUE(GUT_ActionTargetList::GetInstance().IsRegistred(topWindow));
}

TEST_F(LayoutManagerTest, activating_a_workspace_window_announces_its_id)
{
    StartManager(XRVLayout::eDocking);
    QSignalSpy spy(m_manager.get(), &IXRVLayoutManager::windowActivated);
    XRVWindow* pen = AddWindow(14);
    // The manager is handed the outer window, not the pen window inside it, and has to find the id
    // from that.
    m_manager->OnWindowActivated(pen->window());
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].value<XRVWindow::XRVWindow_t>(), XRVWindow::ePen);
    // Null stands for no active window. It announces nothing, so the count stays at 1.
    m_manager->OnWindowActivated(nullptr);
    EXPECT_EQ(spy.size(), 1);
}

} // namespace

namespace {

TEST_F(LayoutManagerTest, an_indirect_update_applies_the_layout_after_pending_events)
{
    StartManager(XRVLayout::eDocking);
    m_projectOpen = true;
    for (int id : AllWindows())
        AddWindow(id);
    m_manager->UpdateLayout();
    XRVLayout cameraCentral(5);
    cameraCentral.CopyLayoutInfo(m_manager->currentLayout());
    cameraCentral.setCentralWindow(3);
    // With false the layout only becomes the current one; the windows stay as they were, and
    // window 2 is still central.
    m_manager->SetCurrentLayout(cameraCentral, false);
    EXPECT_TRUE(m_manager->IsCentralWidget(2));
    m_manager->UpdateLayoutIndirect();
    // The indirect update returns before the layout is applied, so the event loop has to run. The
    // wait ends as soon as window 3 is central, after two seconds at the latest.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_manager->IsCentralWidget(3); }, 2000));
}

TEST_F(LayoutManagerTest, the_main_window_placement_survives_and_a_damaged_one_falls_back)
{
    OpenProject(XRVLayout::eDocking);
    m_mainWindow->setGeometry(QRect(40, 50, 700, 500));
    m_manager->SaveMainWindowState();
    // Moved away before the restore, so that the old geometry can only come from the preferences.
    m_mainWindow->setGeometry(QRect(0, 0, 300, 200));
    m_manager->RestoreMainWindowState();
    EXPECT_EQ(m_mainWindow->geometry(), QRect(40, 50, 700, 500));

    const UT_String section("UserPosition/");
    // The lengths are given because the bytes begin with zeros, at which a string built from a
    // plain literal would end. One entry has 2 bytes, the other 8.
    for (const std::string& damaged : {std::string("\0\0", 2), std::string("\0\0\0\0\0\0\0\1", 8)}) {
        Preferences().StoreUserBinaryPref(section, UT_String("mainWindowPos"), damaged);
        m_mainWindow->setGeometry(QRect(0, 0, 300, 200));
        m_manager->RestoreMainWindowState();
        const QRect screen = UI_WindowState::ReferenceArea(m_mainWindow.get());
        // The fallback is 80 percent of the screen's width, for example 1024 of 1280 pixels, which
        // the 300 set above cannot be mistaken for.
        EXPECT_EQ(m_mainWindow->width(), screen.width() * 80 / 100);
    }
}

TEST_F(LayoutManagerTest, the_tool_bar_commands_reach_the_main_tool_bar_which_leaves_during_full_screen)
{
    // Written before the tool bars are loaded: a definition with an empty main tool bar is enough
    // for the manager to create one.
    WriteResource("default_tool_bar.xml", "<toolbar-def><toolbar id=\"main\"></toolbar></toolbar-def>");
    OpenProject(XRVLayout::eDocking);
    m_mainWindow->show();
    m_manager->LoadToolBars();
    ASSERT_NE(m_manager->GetMainToolBar(), nullptr);
    GUT_CmdUI showHide;
    m_manager->OnUpdateShowHideToolbar(&showHide);
    EXPECT_TRUE(showHide.IsEnabled());

    m_manager->OnShowFullScreen();
    EXPECT_EQ(m_manager->GetMainToolBar(), nullptr);
    GUT_CmdUI none;
    // Enabled beforehand, so that the disabled state below can only come from the manager, which
    // has no tool bar to customize during full screen.
    none.SetEnabled(true);
    m_manager->OnUpdateCustomizeMainToolbar(&none);
    EXPECT_FALSE(none.IsEnabled());
    // With no tool bar present the command has nothing to act on and must leave the manager
    // working; the next call leaves full screen, and the bar is back.
    m_manager->OnShowHideToolbar();
    m_manager->OnShowFullScreen();
    EXPECT_NE(m_manager->GetMainToolBar(), nullptr);
    m_manager->DeleteToolBars();
    EXPECT_EQ(m_manager->GetMainToolBar(), nullptr);
}

TEST_F(LayoutManagerTest, the_layout_edit_mode_writes_the_user_layouts_as_the_layout_file)
{
    Preferences().SetEditLayoutMode(true);
    const QString previous = QDir::currentPath();
    // The layout file is looked for by a bare name in the current directory, so the test moves
    // into its own folder while the file is written and read.
    ASSERT_TRUE(QDir::setCurrent(m_store.path()));
    OpenProject(XRVLayout::eDocking);
    const_cast<IXRVLayoutManager::LayoutList&>(m_manager->GetUserLayouts())
        .push_back(XRVLayout::DefaultDockingLayout());
    CloseProject();
    IXRVLayoutManager::LayoutList written;
    m_manager->LoadPresetLayoutFromFile(UT_String("xrv_mac_layouts.bin"), written);
    // Put back before the checks, because a failing ASSERT leaves the test at once and later tests
    // would run in the wrong directory.
    QDir::setCurrent(previous);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(written[0] == XRVLayout::DefaultDockingLayout());
}

} // namespace
