/*
 * Tests the hooks that replace the toolkit's dock tab bars with the main window's own, switch dock
 * titles on and off, and steer drags of titles and tabs. The fixture builds a main window with two
 * docks on the left, and each test changes the layout, calls Settle and then reads titles and
 * bars. Drags are played with synthetic mouse events while the real cursor is placed beforehand.
 * Once a dock floats, its events go to the dock itself and no longer to the bar where the press
 * began. Resting is simulated by calling the two timed checks by hand, the delta check first.
 */
#include "GUT_DockingLayoutHooks.h"
#include "GUT_MainWindowDockWidget.h"
#include "GUT_MainWindowTabBar.h"
#include "XRV_MainWindowEx.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Supplies the tab bars that the hooks show, and counts the bars created and the context menu
// events that get through to the window.
class MainWindow : public QMainWindow, public XRV_MainWindowEx
{
public:
    QTabBar* CreateTabBar(QWidget* parent) override
    {
        ++createdTabBars;
        return new GUT_MainWindowTabBar(parent);
    }
    int createdTabBars = 0;
    int contextMenus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // Counted before the base class handles the event, so the number stays at 0 only if the
        // event never arrives here.
        ++contextMenus;
        QMainWindow::contextMenuEvent(event);
    }
};

class DockingLayoutHooks : public ::testing::Test
{
protected:
    DockingLayoutHooks()
    {
        mainWindow.setCentralWidget(new QLabel("canvas"));
        mainWindow.resize(900, 700);
        // The hooks are attached before the first dock widget is added, so they are in place for
        // the whole life of the layout.
        hooks = new GUT_DockingLayoutHooks(&mainWindow);
        library = AddDock("library", "Library");
        colour = AddDock("colour", "Colour");
        mainWindow.show();
        Settle();
    }
    ~DockingLayoutHooks() override
    {
        // The docks are looked up afresh because a test may have deleted one, which leaves the
        // fixture's pointer dangling. Floating docks are found too, since they remain children of
        // the main window.
        for (GUT_MainWindowDockWidget* dock : mainWindow.findChildren<GUT_MainWindowDockWidget*>()) {
            dock->StopDragHoverMonitoring();
            dock->PreventDockWidgetDrop(false);
        }
    }

    GUT_MainWindowDockWidget* AddDock(const char* id, const char* title)
    {
        auto* dock = new GUT_MainWindowDockWidget(id, title, &mainWindow);
        dock->setInterneWidget(new QLabel(title));
        mainWindow.addDockWidget(Qt::LeftDockWidgetArea, dock);
        return dock;
    }

    void Settle()
    {
        // One pass may post further events, such as layout requests, so the loop runs several
        // times before the hooks bring bars and titles up to date.
        for (int i = 0; i < 3; ++i)
            QTest::qWait(0);
        hooks->Refresh();
    }

    static bool TitleShown(GUT_MainWindowDockWidget* dock)
    {
        // Both conditions count: a hidden title is replaced by an empty widget, and a title bar
        // that is set may still be invisible.
        return dock->titleBarWidget() == dock->GetTitleTabBar() && dock->GetTitleTabBar()->isVisible();
    }

    // Goes from each toolkit bar to the bar shown in its place and returns the first that is not
    // hidden. The result is null when no group needs a bar, so callers check it before use.
    GUT_MainWindowTabBar* ShownBar()
    {
        for (QTabBar* toolkit : hooks->GetToolkitTabBars()) {
            QTabBar* shown = hooks->GetShownTabBar(toolkit);
            if (shown && !shown->isHidden())
                return qobject_cast<GUT_MainWindowTabBar*>(shown);
        }
        return nullptr;
    }

    MainWindow mainWindow;
    GUT_DockingLayoutHooks* hooks;
    GUT_MainWindowDockWidget* library;
    GUT_MainWindowDockWidget* colour;
};

TEST_F(DockingLayoutHooks, dock_widgets_alone_in_their_places_show_their_own_titles)
{
    EXPECT_TRUE(TitleShown(library));
    EXPECT_TRUE(TitleShown(colour));
    EXPECT_EQ(ShownBar(), nullptr);
}

TEST_F(DockingLayoutHooks, a_second_dock_widget_in_a_group_hides_both_titles_behind_the_main_window_tab_bar)
{
    mainWindow.tabifyDockWidget(library, colour);
    Settle();

    GUT_MainWindowTabBar* bar = ShownBar();
    ASSERT_NE(bar, nullptr);
    // Only a lower bound is checked, as the layout may ask for more bars than the one on show.
    EXPECT_GE(mainWindow.createdTabBars, 1);
    EXPECT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabText(0), "Library");
    EXPECT_EQ(bar->tabText(1), "Colour");
    // The hooks use the dock widget's address as tab id and give the same id to the dock, which
    // lets it recognise its own signals on the shared bar.
    EXPECT_EQ(bar->GetTabId(0), reinterpret_cast<quintptr>(library));
    EXPECT_EQ(library->GetTabId(), reinterpret_cast<quintptr>(library));
    EXPECT_EQ(library->GetConnectedTabBar(), bar);
    EXPECT_EQ(colour->GetConnectedTabBar(), bar);
    EXPECT_FALSE(TitleShown(library));
    EXPECT_FALSE(TitleShown(colour));
    EXPECT_TRUE(bar->hasButton(GUT_MainWindowTabBarButton::eBtnClose));

    // Closing one leaves a group of one: the bar hides, the title shows.
    colour->close();
    Settle();
    EXPECT_EQ(ShownBar(), nullptr);
    EXPECT_TRUE(TitleShown(library));
}

TEST_F(DockingLayoutHooks, choosing_a_tab_of_the_main_window_tab_bar_raises_its_dock_widget)
{
    mainWindow.tabifyDockWidget(library, colour);
    Settle();
    GUT_MainWindowTabBar* bar = ShownBar();
    ASSERT_NE(bar, nullptr);
    // The click lands on the replacement bar. The toolkit's bar must follow to the same index,
    // because that one decides which dock is raised.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    Settle();
    EXPECT_EQ(bar->currentIndex(), 0);
    ASSERT_EQ(hooks->GetToolkitTabBars().size(), 1u);
    EXPECT_EQ(hooks->GetToolkitTabBars().front()->currentIndex(), 0);
}

TEST_F(DockingLayoutHooks, a_plain_dock_widget_in_a_group_gets_a_tab_and_no_calls)
{
    auto* plain = new QDockWidget("Plain", &mainWindow);
    plain->setWidget(new QLabel("plain"));
    mainWindow.addDockWidget(Qt::LeftDockWidgetArea, plain);
    mainWindow.tabifyDockWidget(library, plain);
    Settle();
    GUT_MainWindowTabBar* bar = ShownBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabText(1), "Plain");
    // A plain QDockWidget has no title tab bar to swap, so its title stays untouched while the
    // other dock in the group hides its own.
    EXPECT_EQ(plain->titleBarWidget(), nullptr);
    EXPECT_FALSE(TitleShown(library));
}

TEST_F(DockingLayoutHooks, renaming_a_dock_widget_relabels_its_tab)
{
    mainWindow.tabifyDockWidget(library, colour);
    Settle();
    colour->setWindowTitle("Palette");
    Settle();
    ASSERT_NE(ShownBar(), nullptr);
    EXPECT_EQ(ShownBar()->tabText(1), "Palette");
}

TEST_F(DockingLayoutHooks, the_main_window_shows_no_context_menu_of_its_own)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), mainWindow.mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers at once, so the count can be read without waiting. Zero means the event
    // was taken before it reached the window's handler.
    QApplication::sendEvent(&mainWindow, &event);
    EXPECT_EQ(mainWindow.contextMenus, 0);
}

TEST_F(DockingLayoutHooks, a_title_drag_reports_its_start_and_end_and_refuses_to_dock_until_the_pointer_rests)
{
    GUT_MainWindowTabBar* title = library->GetTitleTabBar();
    const QPoint press = title->tabRect(0).center();
    // A point over the central widget, right of its middle and well away from the docks on the
    // left, so that no dock position is hovered.
    const QPoint away = mainWindow.geometry().center() + QPoint(150, 0);
    QCursor::setPos(away);
    QTest::mousePress(title, Qt::LeftButton, {}, press);
    // The pointer leaves the title by 30 pixels more than its height, far enough to turn the press
    // into a drag.
    QTest::mouseMove(title, press + QPoint(0, title->height() + 30));

    EXPECT_TRUE(library->isFloating());
    EXPECT_TRUE(GUT_MainWindowDockWidget::isDragging());
    EXPECT_EQ(library->allowedAreas(), Qt::NoDockWidgetArea);

    // The dock is now a window that moves during the drag, so global points are mapped into it
    // anew for each event.
    QTest::mouseMove(library, library->mapFromGlobal(away + QPoint(20, 0)));
    QTest::mouseRelease(library, Qt::LeftButton, {}, library->mapFromGlobal(away + QPoint(20, 0)));
    EXPECT_FALSE(GUT_MainWindowDockWidget::isDragging());
    EXPECT_TRUE(library->isFloating());
}

TEST_F(DockingLayoutHooks, dragging_a_tab_of_the_group_bar_drags_its_dock_widget)
{
    mainWindow.tabifyDockWidget(library, colour);
    Settle();
    GUT_MainWindowTabBar* bar = ShownBar();
    ASSERT_NE(bar, nullptr);
    const QPoint press = bar->tabRect(1).center();
    QCursor::setPos(mainWindow.geometry().center() + QPoint(150, 0));
    QTest::mousePress(bar, Qt::LeftButton, {}, press);
    // Moving 200 pixels straight up leaves the bar, which pulls the tab out; a sideways move could
    // be taken for reordering.
    QTest::mouseMove(bar, press - QPoint(0, 200));
    EXPECT_TRUE(colour->isFloating());
    EXPECT_FALSE(library->isFloating());
    EXPECT_TRUE(GUT_MainWindowDockWidget::isDragging());
    QTest::mouseRelease(colour, Qt::LeftButton, {}, colour->mapFromGlobal(QCursor::pos()));
    EXPECT_FALSE(GUT_MainWindowDockWidget::isDragging());
}

TEST_F(DockingLayoutHooks, with_control_held_the_dragged_window_follows_the_pointer_and_no_gap_opens)
{
    GUT_MainWindowTabBar* title = library->GetTitleTabBar();
    const QPoint press = title->tabRect(0).center();
    QCursor::setPos(mainWindow.geometry().center());
    QTest::mousePress(title, Qt::LeftButton, {}, press);
    QTest::mouseMove(title, press + QPoint(0, title->height() + 30));
    ASSERT_TRUE(library->isFloating());
    // The drop is allowed by hand first, so the last check can tell whether the move with Control
    // held refuses it again.
    library->PreventDockWidgetDrop(false);

    const QPoint target = mainWindow.mapToGlobal(QPoint(4, 300));
    // The event is built by hand because QTest::mouseMove takes no keyboard modifiers. A move has
    // no button of its own, so the left one appears only among those held.
    QMouseEvent move(QEvent::MouseMove, QPointF(library->mapFromGlobal(target)), QPointF(target),
                     Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(library, &move);
    // The window keeps the horizontal grip on the tab, with its top edge at the pointer. For a tab
    // 80 wide starting at 0, the press is at 39, so the window starts 39 pixels left of the
    // target.
    EXPECT_EQ(library->pos(), target - QPoint(press.x() - title->tabRect(0).left(), 0));
    EXPECT_NE(library->allowedAreas(), Qt::NoDockWidgetArea);
    QTest::mouseRelease(library, Qt::LeftButton, {}, library->mapFromGlobal(target));
}
} // namespace

namespace {
class DragIntoRightArea : public DockingLayoutHooks
{
protected:
    // Drags the library over the right dock area and lets the pointer rest
    // until the drop is allowed and the repeated hover opens the gap.
    void DragAndRest()
    {
        GUT_MainWindowTabBar* title = library->GetTitleTabBar();
        const QPoint press = title->tabRect(0).center();
        // A point 20 pixels inside the right edge at half height; no dock is there yet, so the
        // hover has to find the empty right area.
        target = mainWindow.mapToGlobal(QPoint(mainWindow.width() - 20, mainWindow.height() / 2));
        QCursor::setPos(target);
        QTest::mousePress(title, Qt::LeftButton, {}, press);
        QTest::mouseMove(title, press + QPoint(0, title->height() + 30));
        // The ASSERT macros return without a value, which is why this helper has to stay void.
        ASSERT_TRUE(library->isFloating());
        QTest::mouseMove(library, library->mapFromGlobal(target));
        EXPECT_EQ(library->allowedAreas(), Qt::NoDockWidgetArea);

        // The pointer has not moved since the hover, so both checks see a rest. The second repeats
        // the hover, which now finds a gap, and therefore the drop stays allowed.
        library->OnCheckDragDelta();
        library->OnCheckLastDragPosition();
        EXPECT_NE(library->allowedAreas(), Qt::NoDockWidgetArea);
    }

    QPoint target;
};

TEST_F(DragIntoRightArea, a_pointer_resting_over_a_dock_position_opens_the_gap_and_the_release_docks_there)
{
    // AnimatedDocks is left out, so the dock takes its place without an animation.
    mainWindow.setDockOptions(QMainWindow::AllowTabbedDocks);
    DragAndRest();
    QTest::mouseRelease(library, Qt::LeftButton, {}, library->mapFromGlobal(target));
    QTest::qWait(50);
    EXPECT_FALSE(library->isFloating());
    EXPECT_EQ(mainWindow.dockWidgetArea(library), Qt::RightDockWidgetArea);
    EXPECT_FALSE(GUT_MainWindowDockWidget::isDragging());
}

TEST_F(DragIntoRightArea, moving_on_after_the_gap_opened_refuses_the_drop_again_away_from_dock_positions)
{
    mainWindow.setDockOptions(QMainWindow::AllowTabbedDocks);
    DragAndRest();
    const QPoint middle = mainWindow.geometry().center();
    // The middle belongs to the central widget, where nothing can dock, so the permission won by
    // resting is withdrawn and the release leaves the dock floating.
    QTest::mouseMove(library, library->mapFromGlobal(middle));
    EXPECT_EQ(library->allowedAreas(), Qt::NoDockWidgetArea);
    QTest::mouseRelease(library, Qt::LeftButton, {}, library->mapFromGlobal(middle));
    EXPECT_TRUE(library->isFloating());
}

TEST_F(DragIntoRightArea, destroying_a_dock_widget_while_it_is_animated_into_place_leaves_the_layout_working)
{
    // Animations are needed here: they give the test a time span after the release in which the
    // dock is still moving.
    mainWindow.setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    DragAndRest();
    // Gives the layout time to finish opening the gap, so that the release starts the move into
    // it.
    QTest::qWait(400);
    QTest::mouseRelease(library, Qt::LeftButton, {}, library->mapFromGlobal(target));
    const auto animations = library->findChildren<QPropertyAnimation*>();
    ASSERT_FALSE(animations.isEmpty());
    // The deletion only tests something while the animation still runs, so this is checked first.
    EXPECT_EQ(animations.front()->state(), QAbstractAnimation::Running);
    // From here on the fixture's pointer is invalid, and nothing below may use it.
    delete library;
    // Waits beyond the animation's time so that a late call for the deleted dock would show up
    // here.
    QTest::qWait(400);

    // Adding, grouping and resizing make the layout go through its items again, which would fail
    // on a leftover entry for the deleted dock.
    auto* pen = AddDock("pen", "Pen");
    mainWindow.tabifyDockWidget(colour, pen);
    Settle();
    mainWindow.resize(700, 500);
    Settle();
    EXPECT_NE(ShownBar(), nullptr);
    EXPECT_FALSE(GUT_MainWindowDockWidget::isDragging());
}
} // namespace

namespace {
TEST_F(DockingLayoutHooks, a_gap_opened_over_a_dock_widget_counts_as_a_tab)
{
    mainWindow.setDockOptions(QMainWindow::AllowTabbedDocks);
    auto* pen = new GUT_MainWindowDockWidget("pen", "Pen", &mainWindow);
    pen->setInterneWidget(new QLabel("pen"));
    mainWindow.addDockWidget(Qt::RightDockWidgetArea, pen);
    Settle();

    GUT_MainWindowTabBar* title = pen->GetTitleTabBar();
    const QPoint press = title->tabRect(0).center();
    // The centre of a dock stands for joining it as a tab; near an edge the gap would open beside
    // it.
    const QPoint over = library->mapToGlobal(library->rect().center());
    QCursor::setPos(over);
    QTest::mousePress(title, Qt::LeftButton, {}, press);
    QTest::mouseMove(title, press + QPoint(0, title->height() + 30));
    ASSERT_TRUE(pen->isFloating());
    QTest::mouseMove(pen, pen->mapFromGlobal(over));
    pen->OnCheckDragDelta();
    pen->OnCheckLastDragPosition();
    Settle();

    GUT_MainWindowTabBar* bar = ShownBar();
    ASSERT_NE(bar, nullptr);
    // The gap has no tab of its own, yet the bar shows for the one dock widget.
    EXPECT_EQ(bar->count(), 1);
    // The group holds the dock and the gap, which makes two, so the title gives way to the bar
    // although only one tab exists.
    EXPECT_FALSE(TitleShown(library));

    QTest::mouseRelease(pen, Qt::LeftButton, {}, pen->mapFromGlobal(over));
    Settle();
    EXPECT_FALSE(pen->isFloating());
    // The release fills the gap, and the dragged dock joins the group it hovered over.
    EXPECT_TRUE(mainWindow.tabifiedDockWidgets(library).contains(pen));
}
} // namespace
