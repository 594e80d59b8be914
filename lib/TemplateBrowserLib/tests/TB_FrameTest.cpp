// The library window as the application uses it, with no libraries yet.

#include "TB_Frame.h"
#include "CAnimationSetObj.h"
#include "TB_LeftTreeCtrl.h"
#include "TB_RightListCtrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

// The window borrows the project: it is declared first and so outlives the window, and connecting
// null ends the binding.
TEST(TemplateLibraryWindow, it_is_bound_to_the_project_and_has_no_changes_without_libraries)
{
    CAnimationSetObj project;
    TB_Frame frame(nullptr);
    frame.setCaption(QStringLiteral("Library"));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Library"));
    frame.ConnectToAnimationSet(&project);
    EXPECT_EQ(frame.GetAnimationSet(), &project);
    // These two are static and ask about the open libraries as a whole, not about this window.
    EXPECT_FALSE(TB_Frame::AreGlobalsTemplateModified());
    EXPECT_FALSE(TB_Frame::IsSomethingModified());
    frame.ConnectToAnimationSet(nullptr);
    EXPECT_EQ(frame.GetAnimationSet(), nullptr);
}

// A window first laid out small, as a dock is, and then grown.
TEST(TemplateLibraryWindow, the_left_column_and_the_preview_keep_their_sizes_when_the_window_grows)
{
    TB_Frame frame(nullptr);
    // At 120 pixels the window is narrower than the left column's full width of 200, so the column
    // must recover when the window grows.
    frame.resize(120, 90);
    frame.show();
    // Pending layout events have to run before the sizes are read or changed again.
    QApplication::processEvents();
    frame.resize(900, 600);
    QApplication::processEvents();
    // The lookup matches the object name letter for letter, including this spelling.
    auto* columns = frame.findChild<QSplitter*>(QStringLiteral("Horizonal Splitter"));
    auto* left = frame.findChild<QSplitter*>(QStringLiteral("Vertical Splitter"));
    ASSERT_NE(columns, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(columns->sizes().value(0), 200);
    EXPECT_EQ(left->sizes().value(0), 150);
    EXPECT_GT(frame.GetList()->width(), 600);

    // A column the user widened stays as wide.
    QSplitterHandle* handle = columns->handle(1);
    ASSERT_NE(handle, nullptr);
    const QPoint from(handle->width() / 2, handle->height() / 2);
    const QPoint to = from + QPoint(100, 0);
    QMouseEvent press(QEvent::MouseButtonPress, from, handle->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    // A move event names no button of its own; the held left button stands in the button state,
    // which makes it a drag.
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
    // The drag of 100 pixels takes the column from 200 to 300, and from then on this width
    // replaces the default.
    ASSERT_EQ(columns->sizes().value(0), 300) << "the user's drag";
    frame.resize(1000, 600);
    QApplication::processEvents();
    EXPECT_EQ(columns->sizes().value(0), 300);
}

// A dock lays the window out narrow first: the left column still gets two
// fifths of it, and its full width once the window is wide enough.
TEST(TemplateLibraryWindow, a_narrow_window_gives_the_left_column_its_share)
{
    TB_Frame frame(nullptr);
    frame.resize(290, 400);
    frame.show();
    QApplication::processEvents();
    auto* columns = frame.findChild<QSplitter*>(QStringLiteral("Horizonal Splitter"));
    ASSERT_NE(columns, nullptr);
    // The handle takes part of the width, so the shares are counted without it. With a total of
    // 285, two fifths are 114.
    const int total = columns->width() - columns->handleWidth();
    EXPECT_EQ(columns->sizes().value(0), total * 2 / 5);
    frame.resize(700, 400);
    QApplication::processEvents();
    // Two fifths of about 700 would be 280, so here the full width of 200 is the limit.
    EXPECT_EQ(columns->sizes().value(0), 200);
}

// Names the narrow column would cut widen it, up to three fifths of the window.
TEST(TemplateLibraryWindow, the_left_column_widens_for_the_names_of_its_tree)
{
    TB_Frame frame(nullptr);
    frame.resize(290, 400);
    frame.show();
    QApplication::processEvents();
    auto* columns = frame.findChild<QSplitter*>(QStringLiteral("Horizonal Splitter"));
    auto* tree = frame.findChild<TB_LeftTreeCtrl*>();
    ASSERT_NE(columns, nullptr);
    ASSERT_NE(tree, nullptr);
    const int total = columns->width() - columns->handleWidth();
    // The tree takes ownership of the item through the parent argument.
    new QTreeWidgetItem(tree, {QStringLiteral("Templates Shipped")});
    QApplication::processEvents();
    const int named = columns->sizes().value(0);
    EXPECT_GT(named, total * 2 / 5);
    // The column must be wide enough for the names as the tree itself measures them.
    EXPECT_GE(named, tree->ShownNamesWidth());
    new QTreeWidgetItem(tree, {QStringLiteral("A library whose name is longer than any window")});
    QApplication::processEvents();
    // The long name would need more than the window has, so the limit applies: of a total of 285
    // the column gets 171.
    EXPECT_EQ(columns->sizes().value(0), total * 3 / 5) << "the list kept less than two fifths";
}
