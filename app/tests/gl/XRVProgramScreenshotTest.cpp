// The real program under the virtual X server: it starts, shows its main
// window with the menus and the start page, and a screenshot of the screen
// is kept in the build folder ("screenshots/celvane-start.png").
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

bool WindowIsViewable(const QString& title)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-name"), title});
    return info.waitForFinished(10000) && info.exitCode() == 0 &&
           info.readAllStandardOutput().contains("IsViewable");
}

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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(CELVANE_PROGRAM), QStringList());
    ASSERT_TRUE(program.waitForStarted());

    QElapsedTimer clock;
    clock.start();
    bool shown = false;
    while (!shown && clock.elapsed() < kProgramStartMs && program.state() == QProcess::Running) {
        shown = WindowIsViewable(QStringLiteral("Celvane 4.0"));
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

    program.terminate();
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
    }
}
} // namespace
