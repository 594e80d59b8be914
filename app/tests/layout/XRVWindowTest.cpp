/*
 * Checks how an XRVWindow wraps a content widget as its mode changes between central, docked and
 * top-level. Docking puts the content inside a new dock widget owned by the wrapper, and leaving
 * that mode deletes the dock but spares the content. Showing, hiding and renaming act on whichever
 * outer widget is current. The last test opens a whole project and reads the state of the show and
 * hide command.
 */
#include "GUT_CmdUI.h"
#include "GUT_MainWindowDockWidget.h"
#include "GUT_MainWindowTabBar.h"
#include "LayoutTestFixture.h"

#include <QMainWindow>
#include <QPointer>
#include <QTest>

namespace {

class XRVWindowTest : public LayoutTestFixture
{
protected:
    // The internal name follows from the id, but the title is "Timeline" for any id.
    std::unique_ptr<XRVWindow> Window(QWidget* content, XRVWindow::XRVWindow_t id = XRVWindow::eTimeLine)
    {
        return std::make_unique<XRVWindow>(UT_String(XRVWindow::InternalName(id)), UT_String("Timeline"),
                                           content, XRVWindow::eToolWindow, id);
    }
};

TEST_F(XRVWindowTest, a_new_window_is_central_without_an_outer_widget_and_titles_its_content)
{
    QWidget content;
    auto window = Window(&content);
    EXPECT_EQ(window->objectName(), QStringLiteral("TimeLineWindow"));
    EXPECT_EQ(window->windowMode(), XRVWindow::eCentral);
    EXPECT_EQ(window->window(), nullptr);
    EXPECT_EQ(window->GetParent(), nullptr);
    EXPECT_EQ(content.windowTitle(), QStringLiteral("Timeline"));
    // In this state there is no outer widget, so the three calls have nothing to act on and must
    // cope with a null window().
    window->Show();
    window->Hide();
    window->OnShowHide();
    EXPECT_FALSE(content.isVisible());
}

TEST_F(XRVWindowTest, changing_modes_makes_a_new_dock_widget_each_time_and_never_deletes_the_content)
{
    QMainWindow mainWindow;
    // QPointer turns null when its object is destroyed, which lets the test see deletions without
    // touching freed memory.
    QPointer<QWidget> content = new QWidget;
    auto window = Window(content);
    // The parent is set before docking, because the new dock widget is expected to be a child of
    // the main window.
    window->SetParent(&mainWindow);
    window->SetWindowMode(XRVWindow::eDocked);
    QPointer<QWidget> firstDock = window->window();
    ASSERT_TRUE(qobject_cast<GUT_MainWindowDockWidget*>(firstDock.data()));
    EXPECT_EQ(firstDock->objectName(), QStringLiteral("TimeLineWindow"));
    EXPECT_EQ(firstDock->parentWidget(), &mainWindow);
    EXPECT_EQ(window->internalWidget(), content.data());
    EXPECT_TRUE(firstDock->isAncestorOf(content));

    window->SetWindowMode(XRVWindow::eTopLevel);
    // The old dock is gone as soon as the call returns. A QWidget deletes its children, so the
    // content has to be taken out of the dock first.
    EXPECT_TRUE(firstDock.isNull());
    ASSERT_FALSE(content.isNull());
    EXPECT_EQ(window->window(), content.data());
    EXPECT_TRUE(content->isWindow());

    window->SetWindowMode(XRVWindow::eDocked);
    ASSERT_TRUE(qobject_cast<GUT_MainWindowDockWidget*>(window->window()));
    EXPECT_FALSE(content->isWindow());

    window->SetWindowMode(XRVWindow::eCentral);
    // After a return to central mode window() gives the content, unlike a newly made central
    // window, where it is null.
    EXPECT_EQ(window->window(), content.data());
    EXPECT_EQ(window->windowMode(), XRVWindow::eCentral);

    QPointer<QWidget> lastDock;
    window->SetWindowMode(XRVWindow::eDocked);
    lastDock = window->window();
    window.reset();
    EXPECT_TRUE(lastDock.isNull());
    ASSERT_FALSE(content.isNull());
    EXPECT_EQ(content->parentWidget(), nullptr);
    // Destroying the wrapper left the content without a parent, so the test has to delete it.
    delete content.data();
}

TEST_F(XRVWindowTest, hiding_a_docked_window_closes_its_dock_widget_and_showing_brings_it_back_in_its_area)
{
    QMainWindow mainWindow;
    mainWindow.setCentralWidget(new QWidget);
    QWidget* content = new QWidget;
    m_contents.emplace_back(content);
    auto window = Window(content);
    window->SetParent(&mainWindow);
    window->SetWindowMode(XRVWindow::eDocked);
    auto* dock = qobject_cast<QDockWidget*>(window->window());
    mainWindow.addDockWidget(Qt::BottomDockWidgetArea, dock);
    // A child widget counts as visible only while its ancestors are shown, so without this the
    // dock checks would fail.
    mainWindow.show();
    ASSERT_TRUE(dock->isVisible());
    window->Hide();
    EXPECT_FALSE(dock->isVisible());
    window->OnShowHide();
    EXPECT_TRUE(dock->isVisible());
    // The dock keeps its place in the main window while closed, so showing it needs no second
    // addDockWidget.
    EXPECT_EQ(mainWindow.dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    window->OnShowHide();
    EXPECT_FALSE(dock->isVisible());
}

TEST_F(XRVWindowTest, show_hide_on_a_minimised_window_restores_it)
{
    QWidget* content = new QWidget;
    m_contents.emplace_back(content);
    auto window = Window(content);
    window->SetWindowMode(XRVWindow::eTopLevel);
    // Qt still reports a minimised window as visible. A toggle that looked at visibility alone
    // would hide it here instead of restoring it.
    content->showMinimized();
    ASSERT_TRUE(content->isMinimized());
    window->OnShowHide();
    EXPECT_TRUE(content->isVisible());
    EXPECT_FALSE(content->isMinimized());
}

TEST_F(XRVWindowTest, renaming_reaches_the_outer_widget)
{
    QMainWindow mainWindow;
    QWidget* content = new QWidget;
    m_contents.emplace_back(content);
    auto window = Window(content, XRVWindow::eDrawingView);
    window->SetParent(&mainWindow);
    window->SetWindowMode(XRVWindow::eDocked);
    // Both names change after the dock exists, so the setters must pass them on rather than leave
    // them for the next mode change.
    window->SetInternalName(UT_String("CameraViewWindow"));
    window->SetWindowTitle(UT_String("Camera"));
    EXPECT_EQ(window->window()->objectName(), QStringLiteral("CameraViewWindow"));
    EXPECT_EQ(window->window()->windowTitle(), QStringLiteral("Camera"));
    EXPECT_EQ(window->GetWindowTitle(), UT_String("Camera"));
}

TEST_F(XRVWindowTest, the_show_hide_command_follows_visibility_and_is_disabled_for_the_central_window)
{
    OpenProject(XRVLayout::eDocking);
    m_mainWindow->show();
    GUT_CmdUI central;
    // Window 2 is the central window of the built-in docking layout.
    m_manager->GetWindow(2)->OnUpdateShowHide(&central);
    EXPECT_FALSE(central.IsEnabled());

    GUT_CmdUI pen;
    m_manager->GetWindow(14)->OnUpdateShowHide(&pen);
    EXPECT_TRUE(pen.IsEnabled());
    EXPECT_TRUE(pen.IsChecked());
    EXPECT_TRUE(pen.IsCheckedInMenus());
    EXPECT_EQ(pen.GetText().ToQString(), QStringLiteral("Pen"));

    GUT_CmdUI scenes;
    // A hidden window is unchecked but still enabled, since the command is the way to bring it
    // back.
    m_manager->GetWindow(8)->OnUpdateShowHide(&scenes);
    EXPECT_TRUE(scenes.IsEnabled());
    EXPECT_FALSE(scenes.IsChecked());
}

} // namespace
