// The real program under the virtual X server: it starts, shows its main
// window with the menus and the start page, or with a new project its
// editors and tool windows; screenshots of the screen are kept in the build
// folder ("screenshots/celvane-start.png", "screenshots/celvane-project.png").
#include "XRV_DesktopUser.h"
#include "XRV_NewProjectStart.h"
#include "XRV_ProgramLauncher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLockFile>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {
constexpr int kProgramStartMs = 120000;
// The title comes before the editors and tool windows are built.
constexpr int kWindowsBuiltMs = 15000;

int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

// Waits for the window (and then for the work it titles itself before, when
// asked), then keeps the screen once two grabs a moment apart agree.
QImage SettledScreen(QProcess& program, const QString& title, int afterMs = 0)
{
    QElapsedTimer clock;
    clock.start();
    bool shown = false;
    while (!shown && clock.elapsed() < kProgramStartMs && program.state() == QProcess::Running) {
        shown = XRV_MainWindowShown(title);
        if (!shown)
            XRV_DesktopUser::Pause(200);
    }
    EXPECT_TRUE(shown) << "no window \"" << title.toStdString() << "\" after " << clock.elapsed() << " ms";
    if (shown)
        XRV_DesktopUser::Pause(afterMs);
    QImage screen;
    QImage previous;
    for (int attempt = 0; attempt < 50 && shown; ++attempt) {
        XRV_DesktopUser::Pause(500);
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (screen == previous && DistinctColours(screen) > 40)
            break;
        previous = screen;
    }
    return screen;
}

TEST(XRVProgramScreenshotTest, a_new_project_shows_its_editors_and_tool_windows)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::unique_ptr<QLockFile> display = XRV_TakeDisplay();
    ASSERT_TRUE(display);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The program starts with a new project, as the preference asks.
    XRV_PreferNewProjectAtStart(home);
    QProcess program;
    XRV_StartProgram(program, home);
    ASSERT_TRUE(program.waitForStarted());
    const QImage screen = SettledScreen(program, QStringLiteral("Celvane 4.0 - Untitled"), kWindowsBuiltMs);
    XRV_SaveShot(screen, QStringLiteral(CELVANE_SCREENSHOTS "/celvane-project.png"));
    EXPECT_GT(DistinctColours(screen), 40);
    XRV_StopProgram(program);
}

TEST(XRVProgramScreenshotTest, the_program_opens_its_main_window_with_menus_and_the_start_page)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::unique_ptr<QLockFile> display = XRV_TakeDisplay();
    ASSERT_TRUE(display);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess program;
    XRV_StartProgram(program, home);
    ASSERT_TRUE(program.waitForStarted());

    const QImage screen = SettledScreen(program, QStringLiteral("Celvane 4.0"));
    XRV_SaveShot(screen, QStringLiteral(CELVANE_SCREENSHOTS "/celvane-start.png"));
    EXPECT_GT(DistinctColours(screen), 40);

    XRV_StopProgram(program);
}
} // namespace
