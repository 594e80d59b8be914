// File > Export in the real program on a display of its own, driven with
// real pointer and key input: the export dialog opened from the File menu
// shows the project's movie formats; a file is chosen with Browse, the
// QuickTime movie exported, and ffprobe reads it. Screenshots are kept in
// the build folder ("screenshots/movie-export-*.png").
#include "XRV_DesktopUser.h"
#include "XRV_NewProjectStart.h"
#include "XRV_ProgramLauncher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr const char* kMovieExportUntitled = "^Celvane 4.0 - Untitled$";
// Where the File menu's title and its Export item sit in the main window
// (the fonts of the virtual display do not change).
const QPoint kMovieExportFileMenu(18, 8);
const QPoint kMovieExportMenuItem(80, 278);

void SaveMovieExportShot(const QImage& image, const char* name)
{
    QDir().mkpath(QStringLiteral(CELVANE_SCREENSHOTS));
    image.save(QStringLiteral(CELVANE_SCREENSHOTS "/movie-export-%1.png").arg(QLatin1String(name)));
}

// The colours of every other pixel: text, fields and frames leave a dialog
// far from one colour.
int DialogColourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// Rows of the top of the dialog that the open list changed.
int ListChangedRows(const QImage& before, const QImage& after)
{
    int rows = 0;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ++rows;
                break;
            }
    return rows;
}

// The program on the person's display, stopped at the end of the case.
struct MovieExportSession
{
    ~MovieExportSession()
    {
        if (program.state() != QProcess::NotRunning)
            XRV_StopProgram(program);
    }
    XRV_DesktopUser user;
    QTemporaryDir home;
    QProcess program;
};

TEST(MovieExportUser, file_export_shows_the_formats_and_writes_a_movie)
{
    MovieExportSession session;
    const XRV_DesktopUser& user = session.user;
    const QTemporaryDir& home = session.home;
    QProcess& program = session.program;
    ASSERT_TRUE(user.IsReady()) << "no virtual X server";
    ASSERT_TRUE(home.isValid());
    XRV_PreferNewProjectAtStart(home);
    XRV_StartProgram(program, home, QStringList(), user.Name());
    ASSERT_TRUE(program.waitForStarted());
    const QRect mainWindow = user.WaitForWindow(QString::fromLatin1(kMovieExportUntitled), 120000);
    ASSERT_FALSE(mainWindow.isEmpty()) << "no main window";
    user.Settled(mainWindow);

    ASSERT_TRUE(user.Click(mainWindow.topLeft() + kMovieExportFileMenu));
    QTest::qWait(700);
    SaveMovieExportShot(user.Look(), "file-menu");
    ASSERT_TRUE(user.Click(mainWindow.topLeft() + kMovieExportMenuItem));
    const QRect dialog = user.WaitForWindow(QStringLiteral("^Export$"), 30000);
    ASSERT_FALSE(dialog.isEmpty()) << "File > Export showed no export dialog";
    const QImage shown = user.Settled(dialog);
    SaveMovieExportShot(user.Look(), "dialog");
    EXPECT_GT(DialogColourCount(shown), 8) << "the dialog shows nothing";
    // The format list opened shows the project's four movie formats.
    ASSERT_TRUE(user.Click(dialog.topLeft() + QPoint(234, 47)));
    QTest::qWait(700);
    const QImage list = user.Settled(QRect(dialog.left(), dialog.top(), dialog.width(), 200));
    SaveMovieExportShot(user.Look(), "formats");
    EXPECT_GT(ListChangedRows(shown, list), 20) << "the format list did not open";
    ASSERT_TRUE(user.Key(QStringLiteral("Escape")));
    QTest::qWait(500);

    // Browse: the save dialog takes the typed path.
    const QString movie = home.filePath(QStringLiteral("walk.mov"));
    // The Browse button at the right of the file field.
    ASSERT_TRUE(user.Click(dialog.topLeft() + QPoint(dialog.width() - 50, 24)));
    const QRect save = user.WaitForWindow(QStringLiteral("^Save As$"), 20000);
    ASSERT_FALSE(save.isEmpty()) << "Browse showed no file dialog";
    user.Settled(save);
    ASSERT_TRUE(user.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(user.Type(movie));
    ASSERT_TRUE(user.Key(QStringLiteral("Return")));
    QTest::qWait(1000);
    SaveMovieExportShot(user.Look(), "file-chosen");
    // OK (the focus is on Browse): the export runs, then the player says it
    // cannot play.
    ASSERT_TRUE(user.Click(dialog.topLeft() + QPoint(130, dialog.height() - 20)));
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(movie) && clock.elapsed() < 60000)
        QTest::qWait(250);
    SaveMovieExportShot(user.Look(), "exported");
    ASSERT_TRUE(QFileInfo::exists(movie)) << "no movie written";
    QTest::qWait(1000);
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=codec_name"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
                 movie});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_TRUE(probe.readAllStandardOutput().contains("qtrle"));
}

} // namespace
