// File > Export in the real program on a display of its own, driven with
// real pointer and key input: the export dialog opened from the File menu
// shows the project's movie formats; a file is chosen with Browse, the
// QuickTime movie exported, and ffprobe reads it; the player opens on it and
// shows the frame, and its transport moves the time. Screenshots are kept in
// the build folder ("screenshots/movie-export-*.png").
#include "XRV_StrokedProject.h"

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
#include <cstdlib>

namespace {

// Where the File menu's title and its Export item sit in the main window
// (the fonts of the virtual display do not change).
const QPoint kMovieExportFileMenu(18, 8);
const QPoint kMovieExportMenuItem(80, 278);

// The transport buttons of the player, from its top-left corner.
const QPoint kPlayerGoToFirst(30, 430);
const QPoint kPlayerStepBack(77, 430);
const QPoint kPlayerGoToLast(214, 430);

// The rectangle that holds the pure white pixels of the rows above `rows`:
// the picture's background.
QRect WhiteBounds(const QImage& image, int rows)
{
    QRect bounds;
    for (int y = 0; y < std::min(rows, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == 0xffffff)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    return dark;
}

void SaveMovieExportShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/movie-export-%1.png").arg(QLatin1String(name)));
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

TEST(MovieExportUser, file_export_shows_the_formats_and_writes_a_movie)
{
    XRV_StrokedProject session;
    const XRV_DesktopUser& user = session.user;
    const QTemporaryDir& home = session.home;
    QProcess& program = session.program;
    const QRect mainWindow = session.Start();
    ASSERT_FALSE(mainWindow.isEmpty()) << "the program did not start with its window and palette";

    ASSERT_TRUE(user.Click(mainWindow.topLeft() + kMovieExportFileMenu));
    ASSERT_FALSE(user.WaitForMenus(1).isEmpty()) << "the menu did not open";
    SaveMovieExportShot(user.Look(), "file-menu");
    ASSERT_TRUE(user.Click(mainWindow.topLeft() + kMovieExportMenuItem));
    const QRect dialog = user.WaitForWindow(QStringLiteral("^Export$"), 30000);
    ASSERT_FALSE(dialog.isEmpty()) << "File > Export showed no export dialog";
    const QImage shown = user.Settled(dialog);
    SaveMovieExportShot(user.Look(), "dialog");
    EXPECT_GT(DialogColourCount(shown), 8) << "the dialog shows nothing";
    // The format list opened shows the Flash movie and the four movie
    // formats; the QuickTime movie, below the Flash movie, is chosen.
    ASSERT_TRUE(user.Click(dialog.topLeft() + QPoint(234, 47)));
    user.WaitForMenus(1);
    const QImage list = user.Settled(QRect(dialog.left(), dialog.top(), dialog.width(), 200));
    SaveMovieExportShot(user.Look(), "formats");
    EXPECT_GT(ListChangedRows(shown, list), 20) << "the format list did not open";
    ASSERT_TRUE(user.Key(QStringLiteral("Down")));
    ASSERT_TRUE(user.Key(QStringLiteral("Return")));
    ASSERT_TRUE(user.WaitForMenusGone()) << "the format list stayed open";

    // Browse: the save dialog takes the typed path.
    const QString movie = home.filePath(QStringLiteral("walk.mov"));
    // The Browse button at the right of the file field.
    ASSERT_TRUE(user.Click(dialog.topLeft() + QPoint(dialog.width() - 50, 24)));
    ASSERT_TRUE(user.WaitForFileDialog(QStringLiteral("^Save As$"))) << "Browse showed no file dialog";
    ASSERT_TRUE(user.EnterInFileDialog(QStringLiteral("^Save As$"), movie)) << "the file dialog stayed";
    SaveMovieExportShot(user.Look(), "file-chosen");
    // OK (the focus is on Browse): the export runs, then the player opens.
    ASSERT_TRUE(user.Click(dialog.topLeft() + QPoint(130, dialog.height() - 20)));
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(movie) && clock.elapsed() < 60000)
        XRV_DesktopUser::Pause(250);
    SaveMovieExportShot(user.Look(), "exported");
    ASSERT_TRUE(QFileInfo::exists(movie)) << "no movie written";
    // The player opens once the export has ended, its file complete.
    const QRect player = user.WaitForWindow(QStringLiteral("^Movie Preview$"), 60000);
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=codec_name"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
                 movie});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_TRUE(probe.readAllStandardOutput().contains("qtrle"));

    // OK played the movie: the player shows our render of the frame (ffmpeg
    // decodes what the exporter wrote, which the export tests compare with
    // the render), scaled to its view.
    SaveMovieExportShot(user.Look(), "player");
    ASSERT_FALSE(player.isEmpty()) << "the player did not open";
    const QImage played = user.Settled(player);
    const QRect view = WhiteBounds(played, played.height() - 120);
    ASSERT_GT(view.width(), 200) << "no picture in the player";
    const QString png = home.filePath(QStringLiteral("frame.png"));
    QProcess decode;
    decode.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                  QStringLiteral("-i"), movie, QStringLiteral("-frames:v"), QStringLiteral("1"), png});
    ASSERT_TRUE(decode.waitForFinished(30000));
    const QImage frame = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(frame.isNull());
    const QImage expected = frame.scaled(view.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage shownView = played.copy(view).convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(DarkPixels(expected), 100) << "the stroke is not in the movie";
    EXPECT_GT(DarkPixels(shownView), 100) << "the player does not show the stroke";
    EXPECT_LT(XRV_GreyDifferences(expected, shownView), expected.width() * expected.height() / 50);

    // The transport, by the pointer: to the first frame the slider's knob
    // moves left; a step back from there stays (no time before the first
    // frame); to the end it moves back.
    const QRect slider(player.x() + view.x(), player.y() + view.bottom() + 4, view.width(), 24);
    const QImage atEnd = user.Look(slider);
    ASSERT_TRUE(user.Click(player.topLeft() + kPlayerGoToFirst));
    const QImage atStart = user.ChangedFrom(slider, atEnd);
    SaveMovieExportShot(user.Look(player), "player-first");
    EXPECT_GT(XRV_DesktopUser::Changed(atEnd, atStart), 20) << "Go to first did not move the time";
    ASSERT_TRUE(user.Click(player.topLeft() + kPlayerStepBack));
    XRV_DesktopUser::Pause(700);
    EXPECT_EQ(XRV_DesktopUser::Changed(atStart, user.Settled(slider)), 0) << "a step back left the movie";
    EXPECT_EQ(program.state(), QProcess::Running);
    const QImage stillShown = user.Look(player).copy(view).convertToFormat(QImage::Format_RGB32);
    EXPECT_LT(XRV_GreyDifferences(expected, stillShown), expected.width() * expected.height() / 50);
    ASSERT_TRUE(user.Click(player.topLeft() + kPlayerGoToLast));
    EXPECT_LT(XRV_DesktopUser::Changed(atEnd, user.ChangedFrom(slider, atStart)), 20);
    SaveMovieExportShot(user.Look(player), "player-last");
}

} // namespace
