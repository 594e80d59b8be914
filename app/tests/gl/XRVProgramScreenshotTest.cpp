// The real program under the virtual X server: it starts, shows its main
// window with the menus and the start page, and a screenshot of the screen
// is kept in the build folder ("screenshots/celvane-start.png").
#include "XRV_ProgramLauncher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
constexpr int kProgramStartMs = 120000;

int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

TEST(XRVProgramScreenshotTest, the_program_opens_its_main_window_with_menus_and_the_start_page)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess program;
    XRV_StartProgram(program, home);
    ASSERT_TRUE(program.waitForStarted());

    QElapsedTimer clock;
    clock.start();
    bool shown = false;
    while (!shown && clock.elapsed() < kProgramStartMs && program.state() == QProcess::Running) {
        shown = XRV_MainWindowShown();
        if (!shown)
            QTest::qWait(200);
    }
    EXPECT_TRUE(shown) << "no main window after " << clock.elapsed() << " ms";

    // The start page comes with the start action, right after the window;
    // the picture is kept once two grabs a moment apart agree.
    QImage screen;
    QImage previous;
    for (int attempt = 0; attempt < 50 && shown; ++attempt) {
        QTest::qWait(500);
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (screen == previous && DistinctColours(screen) > 40)
            break;
        previous = screen;
    }
    QDir().mkpath(QStringLiteral(CELVANE_SCREENSHOTS));
    screen.save(QStringLiteral(CELVANE_SCREENSHOTS "/celvane-start.png"));
    EXPECT_GT(DistinctColours(screen), 40);

    XRV_StopProgram(program);
}
} // namespace
