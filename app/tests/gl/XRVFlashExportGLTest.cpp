// The quick Flash export in the real program on a display of its own: after
// a stroke is drawn, ctrl+Return writes the movie and the player opens on it
// (the program does not play SWF itself); Show Size Report opens the
// export's size report beside it.
// The screenshot is kept in the build folder
// ("screenshots/flash-export-report.png").
#include "XRV_StrokedProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void SaveFlashExportShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/flash-export-%1.png").arg(QLatin1String(name)));
}

// Rows that hold dark pixels: lines of text.
int DarkTextRows(const QImage& image)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 80) {
                ++rows;
                break;
            }
    return rows;
}

TEST(FlashExportUser, the_quick_export_writes_the_movie_and_shows_its_size_report)
{
    XRV_StrokedProject session;
    const XRV_DesktopUser& user = session.user;
    const QRect mainWindow = session.Start();
    ASSERT_FALSE(mainWindow.isEmpty()) << "the program did not start with its window and palette";
    ASSERT_TRUE(user.Key(QStringLiteral("ctrl+Return")));
    const QRect player = user.WaitForWindow(QStringLiteral("^Movie Preview$"), 60000);
    SaveFlashExportShot(user.Look(), "screen");
    ASSERT_FALSE(player.isEmpty()) << "the quick export opened no player";
    const QImage shown = user.Settled(player);
    SaveFlashExportShot(shown, "player");
    // Show Size Report, at the bottom right: the report opens beside the
    // player, which grows to hold it.
    ASSERT_TRUE(user.Click(player.topLeft() + QPoint(player.width() - 60, player.height() - 22)));
    QRect grown = player;
    QElapsedTimer clock;
    clock.start();
    while (grown.width() <= player.width() + 100 && clock.elapsed() < 10000) {
        XRV_DesktopUser::Pause(50);
        grown = user.FindWindow(QStringLiteral("^Movie Preview$"));
    }
    ASSERT_GT(grown.width(), player.width() + 100) << "no size report beside the player";
    const QImage withReport = user.Settled(grown);
    SaveFlashExportShot(withReport, "report");
    const QImage report =
        withReport.copy(player.width(), 0, grown.width() - player.width(), grown.height() / 2);
    // Dark lines of text on a light field: the report's items.
    EXPECT_GT(DarkTextRows(report), 30);
    EXPECT_GT(qGray(report.pixel(report.width() - 20, report.height() - 10)), 200);
    EXPECT_EQ(session.program.state(), QProcess::Running);
}

} // namespace
