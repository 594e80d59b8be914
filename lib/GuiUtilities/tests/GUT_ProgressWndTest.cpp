/*
 * Drives real progress windows and reads the results back through the Qt properties of the dialog.
 * Each test builds its own windows and sets the range before showing one that will be stepped or
 * cancelled. The last test links the window state with that of a main window, so the main window
 * has to exist and be shown first.
 */
#include "GUT_ProgressWnd.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ProgressWnd, range_positions_and_steps_count_from_the_range_start)
{
    GUT_ProgressWnd progress(nullptr, "progress", false);
    progress.SetRange(10, 20, 2);
    progress.Show();
    EXPECT_TRUE(progress.isVisible());
    progress.SetPos(14);
    // The value is relative to the range start: 14 - 10 = 4, and two steps of 2 then bring it to
    // 8.
    EXPECT_EQ(progress.value(), 4);
    EXPECT_EQ(progress.maximum(), 10);
    progress.NextStep();
    progress.NextStep();
    EXPECT_EQ(progress.value(), 8);
    progress.SetMsg(UT_String("Importing"));
    EXPECT_EQ(progress.labelText(), QStringLiteral("Importing"));
    EXPECT_GT(progress.sizeHint().width(), QProgressDialog(nullptr).sizeHint().width() + 60);
}

TEST(ProgressWnd, escape_cancels_unless_cancel_is_disallowed)
{
    GUT_ProgressWnd progress(nullptr, "progress", false);
    progress.SetRange(0, 10, 1);
    progress.Show();
    QTest::keyClick(&progress, Qt::Key_Escape);
    progress.PeekAndPump();
    EXPECT_TRUE(progress.Cancelled());

    GUT_ProgressWnd locked(nullptr, "locked", false);
    locked.DisallowCancel();
    locked.SetRange(0, 10, 1);
    locked.Show();
    QTest::keyClick(&locked, Qt::Key_Escape);
    // QWidget::close() returns false when the widget refuses the close event.
    EXPECT_TRUE(locked.close() == false);
    locked.PeekAndPump();
    EXPECT_FALSE(locked.Cancelled());
    EXPECT_TRUE(locked.isVisible());
}

TEST(ProgressWnd, minimising_it_minimises_the_main_window_and_restoring_restores_it)
{
    QMainWindow main;
    main.show();
    main.setWindowState(Qt::WindowMaximized);
    GUT_ProgressWnd progress(nullptr, "progress", false);
    progress.Show();
    progress.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(main.windowState() & Qt::WindowMinimized);
    progress.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(main.windowState(), Qt::WindowMaximized);
}

} // namespace
