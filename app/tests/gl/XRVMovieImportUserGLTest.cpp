// A person imports a movie made by ffmpeg into the real program with
// File > Import Movie: the file typed into the file dialog, the options
// taken as they are, the movie's first picture shown in the camera view,
// Undo taking it away and Redo bringing it back; saved and opened again, it
// still shows.

#include "XRV_SceneToolsUser.h"

#include <QProcess>

namespace {

// The File menu's title in the main window.
const QPoint kMovieFileTitle(16, 8);
// Import Movie from the bottom of the File menu: Quit, Preferences,
// Animation Properties, the four exports, then Import Movie.
constexpr int kMovieImportUps = 8;

bool MovieTestPattern(QRgb pixel)
{
    // ffmpeg's test picture holds saturated bars no drawing of a new
    // project shows: strong green without red, magenta, or cyan.
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return (g > 150 && r < 80 && b < 80) || (r > 150 && b > 150 && g < 80) || (g > 150 && b > 150 && r < 80);
}

class MovieImportUser : public XRV_SceneToolsUser
{
protected:
    // There is no window manager to give the main window the keys; the
    // program takes them in the order of the input that follows.
    void FocusMain()
    {
        ASSERT_TRUE(m_user.Xdo({QStringLiteral("search"), QStringLiteral("--name"),
                                QString::fromLatin1(kXrvUntitledProject), QStringLiteral("windowfocus")}));
        ASSERT_TRUE(m_user.WaitForFocus(QString::fromLatin1(kXrvUntitledProject)))
            << "the main window did not take the keys";
    }
};

TEST_F(MovieImportUser,
       a_movie_chosen_with_file_import_movie_shows_in_the_camera_view_is_undone_redone_and_saved)
{
    const QString movie = m_home.filePath(QStringLiteral("clip.mov"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                  "testsrc=size=320x240:rate=10:duration=1", "-c:v", "qtrle", movie});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();

    WaitForSplashGone();
    // Window > Camera View once the main window has the keys (Minimize,
    // the menu's first item, is enabled only then).
    FocusMain();
    Choose(kXrvWindowTitle, 3);
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("movie-window-menu"));
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Camera View$"), 20000).isEmpty()) << "no camera view";
    const QRect camera = MoveCameraView(QPoint(120, 120));
    ASSERT_FALSE(camera.isEmpty());
    const QImage before = m_user.Settled(camera);
    EXPECT_LT(XRV_DesktopUser::CountPixels(before, before.rect(), MovieTestPattern), 50);

    FocusMain();
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kMovieFileTitle));
    const QRect fileMenu = m_user.WaitForMenus(1);
    ASSERT_FALSE(fileMenu.isEmpty()) << "the menu did not open";
    for (int i = 0; i < kMovieImportUps; ++i)
        ASSERT_TRUE(m_user.Key(QStringLiteral("Up")));
    m_user.Settled(fileMenu);
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("movie-import-menu"));
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));

    ASSERT_TRUE(m_user.OpenInFileDialog(movie)) << "File > Import Movie took no file";

    const QRect options = m_user.WaitForWindow(QStringLiteral("^Import Movie Options$"), 30000);
    ASSERT_FALSE(options.isEmpty()) << "no import options";
    m_user.Settled(options);
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    ASSERT_TRUE(m_user.WaitForWindowGone(QStringLiteral("^Import Movie Options$"), 30000));

    const QImage imported = m_user.ChangedFrom(camera, before);
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("movie-imported"));
    EXPECT_GT(XRV_DesktopUser::CountPixels(imported, imported.rect(), MovieTestPattern), 400)
        << "the movie's picture does not show in the camera view";

    // Undo (the main window has the keys again once it is clicked).
    FocusMain();
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.ChangedFrom(camera, imported);
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("movie-undone"));
    EXPECT_LT(XRV_DesktopUser::CountPixels(undone, undone.rect(), MovieTestPattern), 50)
        << "Undo left the movie";

    // Redone, saved and opened again: the pictures were saved with the project.
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+shift+z")));
    const QImage redone = m_user.ChangedFrom(camera, undone);
    EXPECT_GT(XRV_DesktopUser::CountPixels(redone, redone.rect(), MovieTestPattern), 400) << "Redo did not";
    ASSERT_NO_FATAL_FAILURE(SaveAsAndReopen(QStringLiteral("movie")));
    ASSERT_NO_FATAL_FAILURE(OpenCameraViewOfReopenedProject());
    const QRect reopened = MoveCameraView(QPoint(120, 120));
    ASSERT_FALSE(reopened.isEmpty());
    const QImage shown = m_user.Settled(reopened);
    XRV_SaveSceneShot(m_user.Look(), QStringLiteral("movie-reopened"));
    EXPECT_GT(XRV_DesktopUser::CountPixels(shown, shown.rect(), MovieTestPattern), 400)
        << "the reopened project does not show the movie";
}

} // namespace
