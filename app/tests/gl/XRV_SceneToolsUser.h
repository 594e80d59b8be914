#pragma once
// A person using the scene tools of the real program on a display of their
// own: the program started with a new project, the menu bar and the scene
// tool palette found on the screen, menus chosen with the keyboard, drags
// made with the real pointer, and what the pixels of the views show.

#include "XRV_DesktopUser.h"
#include "XRV_NewProjectStart.h"
#include "XRV_ProgramLauncher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <source_location>

inline constexpr const char* kXrvUntitledProject = "^Celvane 4.0 - Untitled$";
// Where the menu bar's titles sit in the main window.
inline const QPoint kXrvToolsTitle(243, 8);
inline const QPoint kXrvWindowTitle(296, 8);
// The static transform tool's place on the scene tool palette, from the top.
inline constexpr int kXrvStaticTransformPlace = 2;

inline void XRV_SaveSceneShot(const QImage& image, const QString& name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/scene-tools-%1.png").arg(name));
}

inline bool XRV_Dark(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The dark pixel nearest the middle of the picture moved by the offset, or (-1, -1).
inline QPoint XRV_DarkNearMiddle(const QImage& image, QPoint offset = QPoint())
{
    const QPoint middle = QPoint(image.width() / 2, image.height() / 2) + offset;
    QPoint best(-1, -1);
    int bestDistance = 1 << 30;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
            const int d = (x - middle.x()) * (x - middle.x()) + (y - middle.y()) * (y - middle.y());
            if (XRV_Dark(image.pixel(x, y)) && d < bestDistance) {
                best = QPoint(x, y);
                bestDistance = d;
            }
        }
    }
    return best;
}

// The mean column of the dark pixels well inside the picture (a camera
// frame left out), or -1000 without any.
inline double XRV_DarkMeanX(const QImage& image)
{
    double sum = 0.0;
    int count = 0;
    for (int y = image.height() * 15 / 100; y < image.height() * 85 / 100; ++y)
        for (int x = image.width() * 15 / 100; x < image.width() * 85 / 100; ++x)
            if (XRV_Dark(image.pixel(x, y))) {
                sum += x;
                ++count;
            }
    return count ? sum / count : -1000.0;
}

inline int XRV_DarkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += XRV_Dark(image.pixel(x, y)) ? 1 : 0;
    return count;
}

class XRV_SceneToolsUser : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_user.IsReady()) << "no virtual X server";
        ASSERT_TRUE(m_home.isValid());
        // The program starts with a new project, as the preference asks.
        XRV_PreferNewProjectAtStart(m_home);
        ASSERT_NO_FATAL_FAILURE(Start(QString::fromLatin1(kXrvUntitledProject)));
    }
    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning)
            XRV_StopProgram(m_program);
    }

    void Start(const QString& title)
    {
        XRV_StartProgram(m_program, m_home, QStringList(), m_user.Name());
        ASSERT_TRUE(m_program.waitForStarted());
        m_main = m_user.WaitForWindow(title, 120000);
        ASSERT_FALSE(m_main.isEmpty()) << "no window " << title.toStdString();
        // It shows at the screen's corner before it is placed.
        m_scenePalette = m_user.WaitForWindowSettled(QStringLiteral("^Scene Planning Tools$"));
        ASSERT_FALSE(m_scenePalette.isEmpty()) << "no scene tool palette";
        m_user.Settled(m_main);
    }

    QPoint InDrawing(double fx, double fy) const
    {
        const QRect canvas(m_main.x() + 150, m_main.y() + 140, 420, 280);
        return QPoint(canvas.x() + int(fx * canvas.width()), canvas.y() + int(fy * canvas.height()));
    }
    // The menu of the title opened, and its item `downs` places down chosen
    // once the menu is drawn (keys before it are lost); back once the menu
    // has closed, the item's action run. Where the item opens a submenu (a
    // reopened project's menus hold their items in other places) the menus
    // are closed again, nothing chosen; `ran` tells which it was.
    void Choose(QPoint title, int downs, bool* ran = nullptr)
    {
        if (ran)
            *ran = false;
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + title));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the menu did not open";
        ASSERT_TRUE(
            m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("Down"), downs, QStringLiteral("Return"))));
        const XRV_DesktopStep step(std::source_location::current(), QStringLiteral("menu closed or submenu"));
        while (m_user.Menus().size() == 1 && step.Elapsed() < 20000)
            XRV_DesktopUser::Pause(50);
        const bool submenu = !m_user.Menus().empty();
        step.Ended(true);
        if (submenu)
            ASSERT_TRUE(m_user.Keys({QStringLiteral("Escape"), QStringLiteral("Escape")}));
        ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu stayed open";
        if (ran)
            *ran = !submenu;
    }
    // The scene tool palette's buttons, from the top.
    QPoint PaletteButton(int index) const
    {
        return QPoint(m_scenePalette.x() + 20, m_scenePalette.y() + 20 + 40 * index);
    }
    void Drag(QPoint from, QPoint to, int steps = 12) { ASSERT_TRUE(m_user.Drag(from, to, steps)); }
    // A scene tool chosen with a click on the palette; back once its button
    // shows it chosen (the program has taken every click before it).
    void ClickPalette(int place)
    {
        const QRect button(PaletteButton(place) - QPoint(18, 18), QSize(36, 36));
        const QImage unchosen = m_user.Look(button);
        ASSERT_TRUE(m_user.Click(PaletteButton(place)));
        // Two busy processors may take many seconds to get to the click.
        const QImage shown = m_user.ChangedFrom(button, unchosen, 20000);
        if (shown == unchosen)
            XRV_SaveSceneShot(m_user.Look(), QStringLiteral("palette-%1-not-chosen").arg(place));
        EXPECT_GT(XRV_DesktopUser::Changed(unchosen, shown), 0)
            << "the palette's button " << place
            << " does not show its tool chosen (the screen: " CELVANE_SCREENSHOTS << "/scene-tools-palette-"
            << place << "-not-chosen.png)";
    }
    // With the hand tool chosen: a click on the element in the view (`plain`
    // as it shows it) hands the keys to the view, then the static transform
    // tool selects the element with a second click; back once the view
    // shows the selection.
    void SelectWithStaticTransform(const QRect& view, const QImage& plain, QPoint element)
    {
        ASSERT_TRUE(m_user.Click(element));
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        ASSERT_NO_FATAL_FAILURE(ClickPalette(kXrvStaticTransformPlace));
        // One that came too soon would make the first a double-click.
        XRV_DesktopUser::WaitOutDoubleClick(sinceFirst);
        ASSERT_TRUE(m_user.Click(element));
        m_user.ChangedFrom(view, plain, 5000);
    }

    // The floating camera view's window moved to that place of the main
    // window; answers the picture inside its frame.
    QRect MoveCameraView(QPoint at) { return MoveView(QStringLiteral("^Camera View$"), at); }
    // The floating view's window of the title moved so; the picture inside its frame.
    QRect MoveView(const QString& title, QPoint at)
    {
        // A window chosen from a menu shows a while after the menu closed.
        EXPECT_FALSE(m_user.WaitForWindow(title, 20000).isEmpty()) << "no " << qPrintable(title);
        QByteArray ids;
        EXPECT_TRUE(m_user.Xdo(
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title},
            &ids));
        const QString id = QString::fromLatin1(ids.split('\n').front().trimmed());
        EXPECT_FALSE(id.isEmpty()) << "no " << qPrintable(title);
        if (id.isEmpty())
            return QRect();
        const QPoint place = m_main.topLeft() + at;
        EXPECT_TRUE(m_user.Xdo(
            {QStringLiteral("windowmove"), id, QString::number(place.x()), QString::number(place.y())}));
        // Looked at once it stands at its new place.
        QElapsedTimer clock;
        clock.start();
        QRect view = m_user.WaitForWindow(title, 20000);
        while (!view.isEmpty() && view.topLeft() != place && clock.elapsed() < 20000) {
            XRV_DesktopUser::Pause(50);
            view = m_user.WaitForWindow(title, 20000);
        }
        EXPECT_FALSE(view.isEmpty());
        EXPECT_EQ(view.topLeft(), place) << qPrintable(title) << " did not move";
        return view.adjusted(4, 24, -20, -20);
    }
    // File > Save As (Ctrl+Shift+S) under the name in the home folder, the
    // program quit and started again on the saved project.
    void SaveAsAndReopen(const QString& name)
    {
        const QString title = QStringLiteral("^Celvane 4.0 - %1$").arg(name);
        QString file;
        const QString failed =
            m_user.SaveProjectAs(m_home.filePath(name), file,
                                 QStringLiteral(CELVANE_SCREENSHOTS "/scene-tools-%1-no-file.png").arg(name));
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        // Stopped once idle: the project's other files are written after
        // the one whose name the case waits for.
        m_user.Idle(m_main);
        XRV_StopProgram(m_program);

        XRV_StartProgram(m_program, m_home, {file}, m_user.Name());
        ASSERT_TRUE(m_program.waitForStarted());
        m_main = m_user.WaitForWindow(title, 120000);
        if (m_main.isEmpty()) {
            QDir().mkpath(QStringLiteral(CELVANE_SCREENSHOTS));
            m_user.Look().save(
                QStringLiteral(CELVANE_SCREENSHOTS "/scene-tools-%1-not-reopened.png").arg(name));
        }
        ASSERT_FALSE(m_main.isEmpty()) << "the saved project did not open (the screen: " CELVANE_SCREENSHOTS
                                       << "/scene-tools-" << name.toStdString() << "-not-reopened.png)";
        WaitForSplashGone();
        m_user.Settled(m_main);
    }
    // A program started on a busy machine may show its start-up picture
    // over its windows a while after they appear: waits (30 seconds at the
    // most) until the middle of the screen no longer shows its dark blue.
    void WaitForSplashGone()
    {
        const QRect middle(620, 400, 40, 20);
        const XRV_DesktopStep step(std::source_location::current(), QStringLiteral("start-up picture gone"));
        while (step.Elapsed() < 30000) {
            const QImage shot = m_user.Look(middle);
            int blue = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QRgb p = shot.pixel(x, y);
                    blue += qBlue(p) > qRed(p) + 40 && qBlue(p) > qGreen(p) + 20 && qRed(p) < 80 ? 1 : 0;
                }
            if (blue < shot.width() * shot.height() / 2) {
                step.Ended(true);
                return;
            }
            XRV_DesktopUser::Pause(100);
        }
        step.Ended(false);
    }
    // The Window menu of an opened project holds its windows in another
    // place: each of its first entries is tried (and chosen again, undone)
    // until the camera view shows. An entry that opens a submenu chooses
    // nothing: the next is tried at once.
    void OpenCameraViewOfReopenedProject()
    {
        for (int downs = 1; downs <= 6; ++downs) {
            const QImage before = m_user.Settled(QRect());
            bool ran = false;
            ASSERT_NO_FATAL_FAILURE(Choose(kXrvWindowTitle, downs, &ran));
            if (!ran)
                continue;
            if (CameraViewShownAfter(before))
                break;
            ASSERT_NO_FATAL_FAILURE(Choose(kXrvWindowTitle, downs));
        }
        ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Camera View$"), 20000).isEmpty());
    }
    // Whether a Window menu choice showed the camera view: waited for up to
    // 3 seconds, or a second once the screen, settled, shows that the
    // choice showed or hid another window instead.
    bool CameraViewShownAfter(const QImage& before)
    {
        const QString camera = QStringLiteral("^Camera View$");
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3000) {
            if (!m_user.FindWindow(camera).isEmpty())
                return true;
            if (XRV_DesktopUser::Changed(before, m_user.Settled(QRect())) > 5000)
                return !m_user.WaitForWindow(camera, 1000).isEmpty();
        }
        return !m_user.FindWindow(camera).isEmpty();
    }

    // Saves the project as the name, quits, starts again and opens it with
    // File > Open (a program started with a file would hand it to any copy
    // already running for this user); the Window menu is opened and closed
    // once, since straight after the open dialog a keyboard choice lands on
    // another item.
    void SaveQuitAndOpen(const QString& name)
    {
        const QString title = QStringLiteral("^Celvane 4.0 - %1$").arg(name);
        QString file;
        const QString failed =
            m_user.SaveProjectAs(m_home.filePath(name), file,
                                 QStringLiteral(CELVANE_SCREENSHOTS "/scene-tools-%1-no-file.png").arg(name));
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        // Quit once idle: the project's other files are written after the
        // one whose name the case waits for.
        m_user.Idle(m_main);
        ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+q")));
        ASSERT_TRUE(m_program.waitForFinished(60000));
        ASSERT_NO_FATAL_FAILURE(Start(QString::fromLatin1(kXrvUntitledProject)));
        ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+o")));
        ASSERT_TRUE(m_user.WaitForFileDialog(QStringLiteral("^Open Project$")))
            << "File > Open showed no file dialog";
        ASSERT_TRUE(m_user.EnterInFileDialog(QStringLiteral("^Open Project$"), file))
            << "the Open Project dialog did not take " << file.toStdString();
        m_main = m_user.WaitForWindow(title, 60000);
        ASSERT_FALSE(m_main.isEmpty()) << "File > Open did not open " << name.toStdString();
        m_user.Settled(m_main);
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kXrvWindowTitle));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the menu did not open";
        ASSERT_TRUE(m_user.Key(QStringLiteral("Escape")));
        ASSERT_TRUE(m_user.WaitForMenusGone()) << "the Window menu stayed open";
    }

    XRV_DesktopUser m_user;
    QTemporaryDir m_home;
    QProcess m_program;
    QRect m_main;
    QRect m_scenePalette;
};
