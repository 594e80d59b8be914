/*
 * Tests how a dock widget sizes its content, when it remembers a floating size, and how the main
 * window variant handles its title, group tab bar and drops. Small fixtures put one dock widget
 * into a shown QMainWindow, change it through its public calls and read back geometry, titles or
 * allowed areas. Layout work and size timers run in the event loop, so tests that depend on them
 * wait with QTest::qWait before checking. The drag tests place the real cursor and call the timed
 * checks directly. The dragging flag belongs to the class rather than to one object, so the
 * fixture for those tests ends monitoring in its destructor.
 */
#include "GUT_DockWidget.h"
#include "DockFrame.h"
#include "GUT_MainWindowDockWidget.h"
#include "GUT_MainWindowTabBar.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using Button = GUT_MainWindowTabBarButton;

TEST(DockWidget, wraps_its_content_in_two_frames_that_report_the_size_hints)
{
    QMainWindow mainWindow;
    // The main window owns the dock widget as its child and deletes it at the end of the test, so
    // nothing is freed by hand.
    auto* docked = new GUT_DockWidget("library", "Library", &mainWindow);
    mainWindow.addDockWidget(Qt::LeftDockWidgetArea, docked);
    GUT_DockWidget& dockWidget = *docked;
    EXPECT_EQ(dockWidget.objectName(), "library");
    EXPECT_EQ(dockWidget.windowTitle(), "Library");
    auto* content = new QLabel("content");
    dockWidget.setInterneWidget(content);

    // The content sits two levels down: the dock widget's own widget is the outer frame, which
    // holds the inner frame, which holds the content.
    auto* outer = dynamic_cast<DockFrame*>(dockWidget.widget());
    ASSERT_NE(outer, nullptr);
    auto* inner = dynamic_cast<DockFrame*>(content->parentWidget());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->parentWidget(), outer);
    // These 3 pixels on each side are where the 6 added to content sizes in later tests comes
    // from: 3 + 3 per direction.
    EXPECT_EQ(outer->layout()->contentsMargins(), QMargins(3, 3, 3, 3));
    EXPECT_EQ(inner->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    // With the Ignored policy the layout disregards the inner frame's width hint, so wide content
    // does not dictate the dock's width.
    EXPECT_EQ(inner->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);

    dockWidget.setSizeHint(QSize(240, 300));
    EXPECT_EQ(outer->sizeHint(), QSize(240, 300));
    // The size hint also becomes the last floating size here, though the widget has never floated.
    EXPECT_EQ(dockWidget.GetLastFloatingSize(), QSize(240, 300));
    dockWidget.setMinimumSizeHint(QSize(90, 40));
    EXPECT_EQ(outer->minimumSizeHint(), QSize(90, 40));
}

// One dock widget with a small label, docked on the left and given no size hint, so a test can
// start from the state before any size was set.
class PenDock : public ::testing::Test
{
protected:
    PenDock()
    {
        dockWidget = new GUT_DockWidget("pen", "Pen", &mainWindow);
        dockWidget->setInterneWidget(new QLabel("pen"));
        mainWindow.addDockWidget(Qt::LeftDockWidgetArea, dockWidget);
        mainWindow.show();
    }

    QMainWindow mainWindow;
    GUT_DockWidget* dockWidget;
};

TEST_F(PenDock, a_floating_dock_widget_takes_its_size_hint_as_minimum)
{
    dockWidget->setSizeHint(QSize(200, 150));
    dockWidget->setFloating(true);
    // The minimum hint arrives after floating began and still does not win: 80 x 20 is asked for,
    // 200 x 150 is reported.
    dockWidget->setMinimumSizeHint(QSize(80, 20));
    EXPECT_EQ(dockWidget->widget()->minimumSizeHint(), QSize(200, 150));
}

// A floating window sized to its layout's size holds its title and frame as
// well as the content: the content's minimum leaves room for them, so that
// nothing of it lies below the window's lower edge.
TEST_F(PenDock, a_floating_window_of_its_size_hint_shows_the_whole_content)
{
    auto* title = new QLabel("Pen tools");
    // A fixed title height gives the checks below a known amount to take from the window's 160.
    title->setFixedHeight(22);
    dockWidget->setTitleBarWidget(title);
    dockWidget->setSizeHint(QSize(220, 160));
    dockWidget->setFloating(true);
    dockWidget->setMinimumSizeHint(QSize(80, 20));
    dockWidget->resize(dockWidget->GetSizeHint());
    // The content is placed by the layout in the event loop; its geometry read right after the
    // resize could still be the old one.
    QTest::qWait(50);
    ASSERT_EQ(dockWidget->size(), QSize(220, 160));

    const QRect content = dockWidget->widget()->geometry();
    EXPECT_TRUE(dockWidget->rect().contains(content))
        << content.x() << "," << content.y() << " " << content.width() << "x" << content.height();
    // QRect::bottom() is the last row inside the rectangle: a title of height 22 starting at 0
    // ends at 21, so content starting at 22 passes.
    EXPECT_GE(content.top(), title->geometry().bottom());
    EXPECT_GT(content.height(), 100);
    // The content never shrinks below what is left of the window.
    const QSize least = dockWidget->widget()->minimumSizeHint();
    // The least height is the hint less the title and frame: at most 160 - 22 = 138, and above
    // 100, so it is not the 20 that was asked for either.
    EXPECT_LE(least.height(), 160 - 22);
    EXPECT_GT(least.height(), 100);
    EXPECT_EQ(dockWidget->size(), QSize(220, 160)) << "the window grew past its size";
}

// A list over a button row whose least size is larger than the window's
// size hint (as a window's own minimum from its layout can be).
class TallContentDock : public ::testing::Test
{
protected:
    TallContentDock()
    {
        auto* content = new QWidget;
        auto* rows = new QVBoxLayout(content);
        rows->addWidget(new QListWidget);
        button = new QPushButton("Add");
        rows->addWidget(button);
        content->setMinimumSize(250, 300);
        dockWidget = new GUT_DockWidget("scenes", "Scenes", &mainWindow);
        dockWidget->setInterneWidget(content);
        dockWidget->setSizeHint(QSize(250, 300));
        // A zero minimum hint lets the docked content be squeezed, so the growth seen in these
        // tests must come from the content's own 250 x 300.
        dockWidget->setMinimumSizeHint(QSize(0, 0));
        mainWindow.addDockWidget(Qt::RightDockWidgetArea, dockWidget);
        mainWindow.resize(800, 600);
        mainWindow.show();
        // The local variable hides the member of the same name, hence this->; ShowsWholeContent
        // reads the member.
        this->content = content;
    }

    // Maps the content and its button into the dock widget's coordinates and asks that both lie
    // inside its rectangle. The size test is needed as well, because content squeezed to fit would
    // also lie inside. The button is the lowest item, so it is the first to be cut off.
    bool ShowsWholeContent() const
    {
        const QRect inWindow(content->mapTo(dockWidget, QPoint(0, 0)), content->size());
        const QRect buttonInWindow(button->mapTo(dockWidget, QPoint(0, 0)), button->size());
        return dockWidget->rect().contains(inWindow) && dockWidget->rect().contains(buttonInWindow) &&
               content->height() >= 300 && content->width() >= 250;
    }

    QMainWindow mainWindow;
    GUT_DockWidget* dockWidget;
    QWidget* content;
    QPushButton* button;
};

TEST_F(TallContentDock, a_floating_window_grows_to_hold_its_content_s_least_size)
{
    dockWidget->setFloating(true);
    dockWidget->setGeometry(QRect(300, 200, 250, 300));
    dockWidget->show();
    QTest::qWait(50);
    EXPECT_TRUE(ShowsWholeContent()) << dockWidget->width() << "x" << dockWidget->height() << ", content "
                                     << content->width() << "x" << content->height();
    // The outer frame adds 3 above and 3 below the content's 300, which makes 306 the least
    // height. The upper bound of 340 leaves another 34 for a title and window frame.
    EXPECT_GE(dockWidget->height(), 306);
    EXPECT_LE(dockWidget->height(), 340) << "grown past what the content needs";

    // Smaller by hand it cannot be; docked, the content may be squeezed again.
    dockWidget->resize(200, 150);
    QTest::qWait(50);
    EXPECT_TRUE(ShowsWholeContent());
    dockWidget->setFloating(false);
    // Docking must lift the minimum that floating imposed; if it stayed, the main window's layout
    // could not make this dock smaller than its content.
    EXPECT_EQ(dockWidget->widget()->minimumSize(), QSize(0, 0));
}

TEST_F(TallContentDock, a_remembered_floating_size_too_small_for_the_content_grows)
{
    // The size is stored while docked and applied by setFloating. At 250 x 300 it equals the
    // content's least size and so has no room for the margins.
    dockWidget->SetLastFloatingSize(QSize(250, 300));
    dockWidget->setFloating(true);
    QTest::qWait(50);
    EXPECT_TRUE(ShowsWholeContent()) << dockWidget->width() << "x" << dockWidget->height();
}

TEST_F(TallContentDock, a_larger_least_size_set_while_floating_grows_the_window)
{
    dockWidget->setFloating(true);
    dockWidget->resize(260, 320);
    QTest::qWait(50);
    content->setMinimumSize(250, 420);
    // A new minimum reaches the window through a posted layout request, so the event loop has to
    // run before the height is read. The expected height is 420 + 6 = 426.
    QTest::qWait(50);
    EXPECT_GE(content->height(), 420);
    EXPECT_GE(dockWidget->height(), 426);
}

TEST_F(PenDock, floating_before_any_size_was_set_gives_the_minimum_size)
{
    dockWidget->setFloating(true);
    // With neither a size hint nor a remembered size, floating falls back to the minimum size.
    EXPECT_EQ(dockWidget->size(), dockWidget->minimumSize());
    // The minimum width, and the content's own least height within the margins.
    const auto* label = dockWidget->widget()->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    // The width is 75 or the label's width plus margins, whichever is larger: a label 40 wide
    // gives 46, so 75 holds, while one 80 wide gives 86.
    EXPECT_EQ(dockWidget->widget()->minimumSize(), QSize(std::max(75, label->minimumSizeHint().width() + 6),
                                                         label->minimumSizeHint().height() + 6));
    dockWidget->setFloating(false);
    // Once docked, the height drops to 0 again and only the fixed least width stays.
    EXPECT_EQ(dockWidget->widget()->minimumSize(), QSize(75, 0));
}

TEST_F(PenDock, a_floating_size_is_remembered_only_once_it_held_for_400_ms)
{
    dockWidget->setFloating(true);
    // Floating changes the size too, so the test lets that first size settle before it takes the
    // value to compare with.
    QTest::qWait(GUT_DockWidget::kFloatingSizeDelayMs + 100);
    const QSize before = dockWidget->GetLastFloatingSize();

    dockWidget->resize(310, 220);
    QTest::qWait(100);
    dockWidget->resize(330, 240);
    // This check comes 250 ms after the second resize, still inside the delay of 400. The next
    // wait brings it to 500 ms, past the delay, and the second size is stored. The 310 x 220 in
    // between lasted only 100 ms and is never seen.
    QTest::qWait(GUT_DockWidget::kFloatingSizeDelayMs - 150);
    EXPECT_EQ(dockWidget->GetLastFloatingSize(), before);
    QTest::qWait(250);
    EXPECT_EQ(dockWidget->GetLastFloatingSize(), QSize(330, 240));

    // Docked again and floated: the remembered size comes back.
    dockWidget->setFloating(false);
    dockWidget->setFloating(true);
    EXPECT_EQ(dockWidget->size(), QSize(330, 240));
}

class MainWindowDockWidget : public ::testing::Test
{
protected:
    MainWindowDockWidget()
    {
        dockWidget = new GUT_MainWindowDockWidget("library", "Library", &mainWindow);
        dockWidget->setInterneWidget(new QLabel("library"));
        mainWindow.addDockWidget(Qt::LeftDockWidgetArea, dockWidget);
        mainWindow.resize(800, 600);
        mainWindow.show();
    }
    // Monitoring is ended first and the drop allowed afterwards, because stopping alone leaves the
    // drop prevented. Without this a failed drag test would hand its class-wide dragging state to
    // the next test.
    ~MainWindowDockWidget() override
    {
        dockWidget->StopDragHoverMonitoring();
        dockWidget->PreventDockWidgetDrop(false);
    }

    QMainWindow mainWindow;
    GUT_MainWindowDockWidget* dockWidget;
};

TEST_F(MainWindowDockWidget, its_title_is_a_one_tab_bar_with_a_close_button)
{
    GUT_MainWindowTabBar* title = dockWidget->GetTitleTabBar();
    EXPECT_EQ(dockWidget->titleBarWidget(), title);
    EXPECT_TRUE(title->isVisible());
    ASSERT_EQ(title->count(), 1);
    EXPECT_EQ(title->tabText(0), "Library");
    // The tab carries this placeholder id until SetTabId gives the dock widget its own.
    EXPECT_EQ(title->GetTabId(0), GUT_MainWindowDockWidget::kInitialTabId);
    EXPECT_EQ(title->shape(), QTabBar::RoundedNorth);
    EXPECT_TRUE(title->hasButton(Button::eBtnClose));
    EXPECT_NE(title->GetButton(GUT_MainWindowDockWidget::kInitialTabId, Button::eBtnClose), nullptr);
}

TEST_F(MainWindowDockWidget, a_new_tab_id_and_a_new_window_title_reach_the_title_tab)
{
    // The dock widget's address serves as its tab id, which makes it unique among living dock
    // widgets.
    const quintptr id = reinterpret_cast<quintptr>(dockWidget);
    dockWidget->SetTabId(id);
    EXPECT_EQ(dockWidget->GetTitleTabBar()->GetTabId(0), id);
    dockWidget->setWindowTitle("Template Library");
    EXPECT_EQ(dockWidget->GetTitleTabBar()->tabText(0), "Template Library");
}

TEST_F(MainWindowDockWidget, the_title_hides_behind_an_empty_title_and_comes_back)
{
    dockWidget->EnsureTitleVisible(false);
    EXPECT_NE(dockWidget->titleBarWidget(), dockWidget->GetTitleTabBar());
    // An empty widget has to take the title's place: with no title bar widget set, QDockWidget
    // would draw its own title instead.
    EXPECT_TRUE(dockWidget->titleBarWidget()->isHidden());
    EXPECT_TRUE(dockWidget->GetTitleTabBar()->isHidden());
    dockWidget->setMinimumSizeHint(QSize(120, 0));
    // The hidden title still receives the minimum width.
    EXPECT_EQ(dockWidget->titleBarWidget()->minimumWidth(), 120);

    dockWidget->EnsureTitleVisible(true);
    EXPECT_EQ(dockWidget->titleBarWidget(), dockWidget->GetTitleTabBar());
    EXPECT_TRUE(dockWidget->GetTitleTabBar()->isVisible());
}

TEST_F(MainWindowDockWidget, floating_shows_the_platform_title)
{
    dockWidget->setFloating(true);
    // A null title bar widget is how QDockWidget is told to use its standard title, so the tab bar
    // must be taken out and not just hidden.
    EXPECT_EQ(dockWidget->titleBarWidget(), nullptr);
    EXPECT_TRUE(dockWidget->GetTitleTabBar()->isHidden());
}

TEST_F(MainWindowDockWidget, connecting_to_a_plain_tab_bar_changes_nothing)
{
    // The bar is a local with a parent. It is destroyed before the fixture's main window and
    // leaves the parent's child list then, so it is not deleted twice.
    GUT_MainWindowTabBar groupBar(&mainWindow);
    dockWidget->ConnectTo(&groupBar);
    QTabBar plain;
    dockWidget->ConnectTo(&plain);
    // Neither a bar of another class nor null replaces the connection made before; only Disconnect
    // ends it.
    EXPECT_EQ(dockWidget->GetConnectedTabBar(), &groupBar);
    dockWidget->ConnectTo(nullptr);
    EXPECT_EQ(dockWidget->GetConnectedTabBar(), &groupBar);
    dockWidget->Disconnect();
    EXPECT_EQ(dockWidget->GetConnectedTabBar(), nullptr);
}

TEST_F(MainWindowDockWidget,
       connecting_adds_one_close_button_definition_and_none_for_a_dock_that_cannot_close)
{
    GUT_MainWindowTabBar groupBar(&mainWindow);
    dockWidget->ConnectTo(&groupBar);
    dockWidget->ConnectTo(&groupBar);
    const int width = groupBar.GetButtonsWidth();
    EXPECT_TRUE(groupBar.hasButton(Button::eBtnClose));
    EXPECT_GT(width, 0);

    auto* fixed = new GUT_MainWindowDockWidget("fixed", "Fixed", &mainWindow);
    // The features are replaced as a whole, so naming only DockWidgetMovable takes away
    // DockWidgetClosable, and with it the reason for a close button.
    fixed->setFeatures(QDockWidget::DockWidgetMovable);
    GUT_MainWindowTabBar otherBar(&mainWindow);
    fixed->ConnectTo(&otherBar);
    EXPECT_FALSE(otherBar.hasButton(Button::eBtnClose));
}

TEST_F(MainWindowDockWidget, signals_for_another_tab_id_are_ignored)
{
    GUT_MainWindowTabBar groupBar(&mainWindow);
    const quintptr id = reinterpret_cast<quintptr>(dockWidget);
    dockWidget->SetTabId(id);
    dockWidget->ConnectTo(&groupBar);

    // A group bar sends its signals for the tabs of several dock widgets, so a receiver has to
    // compare the id with its own. Here id + 1 matches nothing, and the widget neither closes nor
    // floats.
    Q_EMIT groupBar.buttonActivated(id + 1, Button::eBtnClose);
    Q_EMIT groupBar.mouseDoubleClick(id + 1, QPoint());
    EXPECT_TRUE(dockWidget->isVisible());
    EXPECT_FALSE(dockWidget->isFloating());

    // The order matters: the double click floats the widget, the float button then docks it again,
    // and the close button comes last because it hides the widget.
    Q_EMIT groupBar.mouseDoubleClick(id, QPoint());
    EXPECT_TRUE(dockWidget->isFloating());
    Q_EMIT groupBar.buttonActivated(id, Button::eBtnFloat);
    EXPECT_FALSE(dockWidget->isFloating());
    Q_EMIT groupBar.buttonActivated(id, Button::eBtnClose);
    EXPECT_FALSE(dockWidget->isVisible());
}

TEST_F(MainWindowDockWidget, preventing_the_drop_removes_the_allowed_areas_and_allowing_puts_them_back)
{
    dockWidget->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dockWidget->PreventDockWidgetDrop(true);
    EXPECT_EQ(dockWidget->allowedAreas(), Qt::NoDockWidgetArea);
    // The second prevention finds no allowed areas left. It must not save that empty set over the
    // first one, or allowing the drop would bring back nothing.
    dockWidget->PreventDockWidgetDrop(true);
    dockWidget->PreventDockWidgetDrop(false);
    EXPECT_EQ(dockWidget->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dockWidget->setAllowedAreas(Qt::AllDockWidgetAreas);
    // The test ends with the drop prevented, so the fixture's destructor allows it from this
    // state.
    dockWidget->PreventDockWidgetDrop(true);
}

struct RestCase
{
    // Pixels between two checks, as a Manhattan length. It must be at least 2, because the test
    // builds its offset from movement - 2 and 2.
    int movement;
    bool allowed;
};

class DragRest : public MainWindowDockWidget, public ::testing::WithParamInterface<RestCase>
{
};

// Checks run every 100 ms; a movement of 5 pixels (Manhattan) or less
// between two checks is a rest, which allows the drop.
TEST_P(DragRest, a_movement_between_two_checks_allows_the_drop_only_when_small)
{
    const QPoint start(300, 300);
    QCursor::setPos(start);
    dockWidget->StartDragHoverMonitoring();
    // Monitoring refuses the drop from the start; a later rest is what allows it.
    EXPECT_TRUE(GUT_MainWindowDockWidget::isDragging());
    EXPECT_EQ(dockWidget->allowedAreas(), Qt::NoDockWidgetArea);

    // No hover yet: the check does nothing.
    QCursor::setPos(start);
    dockWidget->OnCheckDragDelta();
    EXPECT_EQ(dockWidget->allowedAreas(), Qt::NoDockWidgetArea);

    dockWidget->OnDragOver();
    // The offset is split over both axes so that its Manhattan length equals movement: 5 becomes
    // (3, 2) and 6 becomes (4, 2). Measured as a straight line, (4, 2) is about 4.5 and would
    // wrongly count as a rest.
    QCursor::setPos(start + QPoint(GetParam().movement - 2, 2));
    dockWidget->OnCheckDragDelta();
    EXPECT_EQ(dockWidget->allowedAreas() != Qt::NoDockWidgetArea, GetParam().allowed);

    dockWidget->StopDragHoverMonitoring();
    EXPECT_FALSE(GUT_MainWindowDockWidget::isDragging());
}

// The limit is tested from both sides: 5 still allows the drop and 6 refuses it.
INSTANTIATE_TEST_SUITE_P(Movements, DragRest,
                         ::testing::Values(RestCase{0 + 2, true}, RestCase{5, true}, RestCase{6, false},
                                           RestCase{40, false}));

// Away from every dock position the repeated hover finds no gap and the drop
// is refused again at once.
TEST_F(MainWindowDockWidget, a_pointer_that_stays_put_after_a_check_allows_the_drop_and_repeats_the_hover)
{
    const QPoint start(320, 280);
    QCursor::setPos(start);
    dockWidget->StartDragHoverMonitoring();
    dockWidget->OnDragOver();
    QCursor::setPos(start + QPoint(20, 0));
    // A move of 20 pixels is no rest, so the drop stays refused, and this position becomes the one
    // the next check compares with.
    dockWidget->OnCheckDragDelta();
    ASSERT_EQ(dockWidget->allowedAreas(), Qt::NoDockWidgetArea);

    // One pixel off is not enough here: unlike the check before, this one wants the pointer at
    // exactly the same place.
    QCursor::setPos(start + QPoint(21, 0));
    dockWidget->OnCheckLastDragPosition();
    EXPECT_EQ(dockWidget->allowedAreas(), Qt::NoDockWidgetArea);
    // The spy is set up only now, so it counts just the changes caused by the last check.
    QSignalSpy areas(dockWidget, &QDockWidget::allowedAreasChanged);
    QCursor::setPos(start + QPoint(20, 0));
    dockWidget->OnCheckLastDragPosition();
    // The final state alone would look as if nothing had happened. The two signals show the drop
    // being allowed for all areas and then refused again by the repeated hover.
    ASSERT_EQ(areas.count(), 2);
    EXPECT_EQ(areas[0][0].value<Qt::DockWidgetAreas>(), Qt::AllDockWidgetAreas);
    EXPECT_EQ(dockWidget->allowedAreas(), Qt::NoDockWidgetArea);
}

TEST_F(MainWindowDockWidget, stopping_the_monitoring_keeps_a_prevented_drop_prevented)
{
    dockWidget->StartDragHoverMonitoring();
    dockWidget->StopDragHoverMonitoring();
    // Ending the monitoring does not give the areas back; that takes a separate
    // PreventDockWidgetDrop(false).
    EXPECT_EQ(dockWidget->allowedAreas(), Qt::NoDockWidgetArea);
}
} // namespace
