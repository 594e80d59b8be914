/*
 * Drives a tab bar with synthetic Qt events and checks where its buttons sit, how tabs are sized
 * and labelled, and which signals a press, move or click produces. The cases share a fixture: a
 * shown bar, 1000 pixels wide, with two tabs whose data are the ids 101 and 102, so a tab's index
 * and its id differ. QSignalSpy records the signals, and their first argument is the tab id.
 * Button definitions turn into buttons on the tabs through UpdateButton, which therefore follows
 * addButton and addTab. Two cases also touch state outside the bar, the dragging flag and the
 * installed menu handler, and reset it before they end.
 */
#include "GUT_MainWindowTabBar.h"
#include "GUT_DropDownButtonHandler.h"
#include "GUT_MainWindowDockWidget.h"
#include "GUT_WorkspaceWindowMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {
using Button = GUT_MainWindowTabBarButton;

// GoogleTest constructs a new fixture for each test, so tabs and buttons added in one case are not
// seen by the next.
class MainWindowTabBar : public ::testing::Test
{
protected:
    MainWindowTabBar()
    {
        // The two tabs fill just a part of this width. The cases that press or move to the right
        // of the last tab need that empty room.
        bar.resize(1000, 24);
        for (quintptr id : {quintptr(101), quintptr(102)}) {
            const int tab = bar.addTab(QString("Tool %1").arg(id));
            bar.setTabData(tab, QVariant::fromValue(id));
        }
        bar.addButton(Button::eBtnClose, QIcon(), QRect(0, 0, 16, 16));
        bar.show();
        bar.UpdateButton();
    }

    // Computed from the present layout in the bar's own coordinates, which is what the mouse
    // helpers expect.
    QPoint Inside(int tab) const { return bar.tabRect(tab).center(); }

    GUT_MainWindowTabBar bar;
};

TEST_F(MainWindowTabBar,
       close_button_ends_eight_pixels_before_the_tab_edge_and_a_float_button_sits_left_of_it)
{
    bar.addButton(Button::eBtnFloat, QIcon(), QRect(0, 0, 16, 16));
    bar.UpdateButton();
    const QRect tab = bar.tabRect(0);
    Button* close = bar.GetButton(101, Button::eBtnClose);
    Button* floating = bar.GetButton(101, Button::eBtnFloat);
    ASSERT_TRUE(close && floating);
    // For a tab from x = 100 to 199, 20 high: (175, 3).
    EXPECT_EQ(close->pos(), QPoint(tab.right() - 8 - 16, (tab.height() - 16) / 2 + 1));
    // The two buttons touch: with the close button at (175, 3), the float button is at (159, 3).
    EXPECT_EQ(floating->pos(), QPoint(close->x() - 16, close->y()));
    // Two definitions of 16 pixels each; the 8 pixel gap at the tab edge is not part of the sum.
    EXPECT_EQ(bar.GetButtonsWidth(), 32);
}

TEST_F(MainWindowTabBar, one_definition_per_button_type)
{
    // The fixture already defined a close button 16 wide. A replacement would give 20 and a second
    // entry 36, so 16 shows that the first definition stands.
    bar.addButton(Button::eBtnClose, QIcon(), QRect(0, 0, 20, 20));
    EXPECT_EQ(bar.GetButtonsWidth(), 16);
    EXPECT_TRUE(bar.hasButton(Button::eBtnClose));
    EXPECT_FALSE(bar.hasButton(Button::eBtnFloat));
}

TEST_F(MainWindowTabBar, a_tab_with_id_zero_has_no_buttons_and_a_removed_tab_loses_them)
{
    const int tab = bar.addTab("no id");
    bar.setTabData(tab, QVariant::fromValue(quintptr(0)));
    bar.UpdateButton();
    EXPECT_EQ(bar.GetButton(0, Button::eBtnClose), nullptr);

    // The QPointer turns null when the button is destroyed, so the test can tell a deleted button
    // from one that the bar has merely forgotten.
    QPointer<Button> close = bar.GetButton(102, Button::eBtnClose);
    ASSERT_TRUE(close);
    // Removing index 1 takes away tab 102; the tab without an id then moves to index 1 and goes
    // with the second call.
    bar.removeTab(1);
    bar.removeTab(1);
    QTest::qWait(0);
    // Outside a running event loop, ordinary event processing can leave deleteLater requests
    // pending, so they are delivered explicitly here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar.GetButton(102, Button::eBtnClose), nullptr);
    EXPECT_TRUE(close.isNull());
}

TEST_F(MainWindowTabBar, clicking_a_tab_button_reports_its_tab_and_type)
{
    QSignalSpy activated(&bar, &GUT_MainWindowTabBar::buttonActivated);
    Button* close = bar.GetButton(102, Button::eBtnClose);
    ASSERT_TRUE(close);
    close->click();
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated[0][0].value<quintptr>(), quintptr(102));
    EXPECT_EQ(activated[0][1].value<Button::eBtnType>(), Button::eBtnClose);
}

TEST_F(MainWindowTabBar, tabs_keep_their_size_hint_widths_from_the_leading_edge)
{
    EXPECT_EQ(bar.tabRect(0).left(), 0);
    EXPECT_EQ(bar.tabRect(0).width(), bar.tabSizeHint(0).width());
    // QRect::right() is left + width - 1, so adjoining tabs differ by one: a tab from 0 to 99 is
    // followed by one that starts at 100.
    EXPECT_EQ(bar.tabRect(1).left(), bar.tabRect(0).right() + 1);
    EXPECT_EQ(bar.tabRect(1).width(), bar.tabSizeHint(1).width());
}

TEST_F(MainWindowTabBar, a_title_that_fits_is_shown_whole_and_a_longer_one_is_elided)
{
    EXPECT_EQ(bar.GetDisplayedText(0), "Tool 101");
    bar.setElideMode(Qt::ElideRight);
    // Without scroll buttons the tabs have to share the 200 pixels of the bar, which forces the
    // long title to be cut.
    bar.setUsesScrollButtons(false);
    bar.resize(200, 24);
    bar.setTabText(1, QString(200, 'W'));
    const QString shown = bar.GetDisplayedText(1);
    EXPECT_LT(shown.size(), 200);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
}

TEST_F(MainWindowTabBar, a_bar_long_enough_for_all_tabs_shows_no_tooltips)
{
    bar.setTabToolTip(0, "Tool 101");
    QHelpEvent event(QEvent::ToolTip, Inside(0), bar.mapToGlobal(Inside(0)));
    // Events are constructed as accepted. Clearing the flag first makes the later check show that
    // the bar consumed the event although no tip appeared.
    event.ignore();
    QApplication::sendEvent(&bar, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(MainWindowTabBar, relabels_the_tab_carrying_an_id)
{
    bar.UpdateTabTitle(102, "Colour");
    // No tab carries 999, so this call must leave both labels alone.
    bar.UpdateTabTitle(999, "Nothing");
    EXPECT_EQ(bar.tabText(1), "Colour");
    EXPECT_EQ(bar.tabText(0), "Tool 101");
}

TEST_F(MainWindowTabBar, moves_inside_the_pressed_tab_start_no_drag_and_leaving_it_does)
{
    QSignalSpy pressed(&bar, &GUT_MainWindowTabBar::mousePressed);
    QSignalSpy moved(&bar, &GUT_MainWindowTabBar::mouseMove);
    const QPoint press = Inside(1);
    QTest::mousePress(&bar, Qt::LeftButton, {}, press);
    QTest::mouseMove(&bar, press + QPoint(3, 1));
    EXPECT_EQ(pressed.count(), 0);

    // 40 pixels past the tab's right edge: the pointer has now left the pressed tab, and both
    // signals are due at once.
    QTest::mouseMove(&bar, QPoint(bar.tabRect(1).right() + 40, press.y()));
    ASSERT_EQ(pressed.count(), 1);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(pressed[0][0].value<quintptr>(), quintptr(102));
    // Both signals carry the point of the press, not the point the pointer has reached.
    EXPECT_EQ(pressed[0][1].toPoint(), press);
    EXPECT_EQ(moved[0][1].toPoint(), press);

    // One drag per press.
    QTest::mouseMove(&bar, QPoint(bar.tabRect(1).right() + 80, press.y()));
    EXPECT_EQ(pressed.count(), 1);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(bar.tabRect(1).right() + 80, press.y()));
}

TEST_F(MainWindowTabBar, a_click_selects_the_tab_and_reports_nothing)
{
    QSignalSpy pressed(&bar, &GUT_MainWindowTabBar::mousePressed);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, Inside(1));
    // The button is up again, so a move out of the tab must not count as a drag.
    QTest::mouseMove(&bar, QPoint(bar.width() - 2, 5));
    EXPECT_EQ(bar.currentIndex(), 1);
    EXPECT_EQ(pressed.count(), 0);
}

TEST_F(MainWindowTabBar, a_press_outside_every_tab_reports_tab_id_zero)
{
    QSignalSpy pressed(&bar, &GUT_MainWindowTabBar::mousePressed);
    const QPoint empty(bar.width() - 10, 5);
    QTest::mousePress(&bar, Qt::LeftButton, {}, empty);
    // One pixel is enough here: the press hit no tab, so there is none for the pointer to stay
    // inside.
    QTest::mouseMove(&bar, empty - QPoint(1, 0));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, empty);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].value<quintptr>(), quintptr(0));
}

TEST_F(MainWindowTabBar, a_double_click_reports_the_tab_under_the_pointer)
{
    QSignalSpy doubleClicked(&bar, &GUT_MainWindowTabBar::mouseDoubleClick);
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, Inside(0));
    // mouseDClick sends a whole sequence of presses and releases, so the last report is checked
    // and the number is left open.
    ASSERT_GE(doubleClicked.count(), 1);
    EXPECT_EQ(doubleClicked.last()[0].value<quintptr>(), quintptr(101));
}

TEST_F(MainWindowTabBar, mouse_events_are_swallowed_while_a_dock_widget_is_dragged)
{
    GUT_MainWindowDockWidget dockWidget("tool", "Tool");
    // The flag is read through a static function and so outlives this bar. Without the matching
    // stop, later cases would lose their clicks too.
    dockWidget.StartDragHoverMonitoring();
    ASSERT_TRUE(GUT_MainWindowDockWidget::isDragging());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, Inside(1));
    // Index 0 is current because the first tab added to a QTabBar becomes the current one.
    EXPECT_EQ(bar.currentIndex(), 0);
    dockWidget.StopDragHoverMonitoring();
    EXPECT_FALSE(GUT_MainWindowDockWidget::isDragging());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, Inside(1));
    EXPECT_EQ(bar.currentIndex(), 1);
}

class WindowMenu : public GUT_DropDownButtonHandler
{
public:
    void PopulateDropDownMenu(eDropDownType kind, QWidget* menu) override
    {
        kinds.push_back(kind);
        static_cast<QMenu*>(menu)->addAction("Library");
    }
    void OnDropDownMenuActivated(eDropDownType, int) override {}
    std::vector<int> kinds;
};

TEST_F(MainWindowTabBar, right_click_starts_no_drag_and_opens_the_window_menu)
{
    WindowMenu layoutManager;
    // The handler is a local object, so it has to be uninstalled again before this test returns.
    GUT_WorkspaceWindowMenu::Install(&layoutManager);
    QSignalSpy pressed(&bar, &GUT_MainWindowTabBar::mousePressed);

    QTest::mousePress(&bar, Qt::RightButton, {}, Inside(0));
    QTest::mouseMove(&bar, QPoint(bar.width() - 2, 5));
    QTest::mouseRelease(&bar, Qt::RightButton, {}, QPoint(bar.width() - 2, 5));
    EXPECT_EQ(pressed.count(), 0);

    // Armed before the event is sent, so that the popup can be closed while sendEvent is still in
    // progress.
    QTimer::singleShot(50, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, Inside(0), bar.mapToGlobal(Inside(0)));
    QApplication::sendEvent(&bar, &event);
    GUT_WorkspaceWindowMenu::Install(nullptr);

    EXPECT_TRUE(event.isAccepted());
    EXPECT_EQ(layoutManager.kinds, std::vector<int>{GUT_WorkspaceWindowMenu::kWindowMenu});
    // The menu must not stay behind as a child of the bar once it has closed.
    EXPECT_TRUE(bar.findChildren<QMenu*>().isEmpty());
}
} // namespace
