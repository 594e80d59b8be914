#pragma once
// A person at a display of their own: a virtual X server started for the
// case (so that the windows of other tests running at the same time never
// cover the program), on which the person moves, presses and releases the
// real pointer and types on the real keyboard (xdotool sends X input events
// as a device would), finds windows by their titles and looks at the screen
// (the server's own pixels, read with Xlib).

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTest>

#include <cstddef>
#include <memory>
#include <vector>

// The lock of the shared display, for cases that show the program there.
// A lock of a program that died is taken over.
inline std::unique_ptr<QLockFile> XRV_TakeDisplay()
{
    auto display =
        std::make_unique<QLockFile>(QDir::temp().filePath(QStringLiteral("celvane-screenshot-test.lock")));
    display->setStaleLockTime(300000);
    return display->tryLock(300000) ? std::move(display) : nullptr;
}

class XRV_DesktopUser
{
public:
    // Starts the server; IsReady tells whether it runs.
    XRV_DesktopUser();
    ~XRV_DesktopUser();
    XRV_DesktopUser(const XRV_DesktopUser&) = delete;
    XRV_DesktopUser& operator=(const XRV_DesktopUser&) = delete;

    bool IsReady() const { return m_x != nullptr; }
    // The display's name (":N"), for the program's DISPLAY.
    const QString& Name() const { return m_name; }

    // Runs xdotool on the display; true when it succeeded. Its standard
    // output, when asked for. It returns once the server has the input.
    bool Xdo(const QStringList& arguments, QByteArray* output = nullptr) const
    {
        QProcess xdo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_name);
        xdo.setProcessEnvironment(environment);
        xdo.start(QStringLiteral("xdotool"), arguments);
        if (!xdo.waitForFinished(60000))
            return false;
        if (output)
            *output = xdo.readAllStandardOutput();
        return xdo.exitStatus() == QProcess::NormalExit && xdo.exitCode() == 0;
    }

    // The frame of the first visible window whose title matches the
    // regular expression (as xdotool's search matches it: case aside), in
    // screen coordinates; empty when there is none. Read with Xlib: the
    // cases ask several times a second while they wait for a window.
    QRect FindWindow(const QString& title) const;

    // Whether the keys typed now go to a window whose title matches (as
    // FindWindow matches it): keys typed while a closing dialog still has
    // the focus, or before the window took it back, are lost.
    bool HasFocus(const QString& title) const;
    // Waits up to `ms` for the focus to be there; whether it came.
    bool WaitForFocus(const QString& title, int ms = 30000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (!HasFocus(title)) {
            if (clock.elapsed() > ms)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

    // The frames of the open menus (the windows shown above all others,
    // without a window manager's frame), the topmost last.
    std::vector<QRect> Menus() const;
    // Waits up to `ms` for `count` menus to be open and the topmost drawn:
    // its keys go to it only then (a busy machine opens it late). Its
    // frame, or empty when it never came.
    QRect WaitForMenus(std::size_t count, int ms = 20000) const
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const std::vector<QRect> menus = Menus();
            if (menus.size() >= count) {
                Settled(menus.back());
                return menus.back();
            }
            if (clock.elapsed() > ms)
                return QRect();
            QTest::qWait(50);
        }
    }

    // Presses the button at the point and holds it until its menu shows
    // (a busy program may take a press and a release together, and a
    // release before the menu's delay has run out is a click), then lets
    // go. The menu's frame, or empty when it never came.
    QRect HoldForMenu(QPoint at, int ms = 20000) const
    {
        if (!Press(at))
            return QRect();
        const QRect menu = WaitForMenus(1, ms);
        return Release() ? menu : QRect();
    }

    // Waits up to `ms` for every menu to have closed: a chosen item's action
    // has run by then (the program closes its menus first). Whether they did.
    bool WaitForMenusGone(int ms = 20000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (!Menus().empty()) {
            if (clock.elapsed() > ms)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

    // Waits up to `ms` for the window to show; its frame, or empty.
    QRect WaitForWindow(const QString& title, int ms = 60000) const
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const QRect frame = FindWindow(title);
            if (!frame.isEmpty() || clock.elapsed() > ms)
                return frame;
            QTest::qWait(50);
        }
    }

    // Waits up to `ms` for the window to show and keep its frame a quarter
    // of a second (a window is placed and sized a while after it shows);
    // its frame, or empty.
    QRect WaitForWindowSettled(const QString& title, int ms = 30000) const
    {
        QElapsedTimer clock;
        clock.start();
        QRect frame = WaitForWindow(title, ms);
        while (!frame.isEmpty() && clock.elapsed() < ms) {
            QTest::qWait(250);
            const QRect now = FindWindow(title);
            if (now == frame)
                break;
            frame = now;
        }
        return frame;
    }

    // Waits up to `ms` for the window to stand with its top left at the
    // place (a moved window goes there a while later); whether it did.
    bool WaitForWindowAt(const QString& title, QPoint place, int ms = 20000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (FindWindow(title).topLeft() != place) {
            if (clock.elapsed() > ms)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

    // Waits up to `ms` for the dialog to show and be drawn: keys typed
    // before it are lost. Whether it came.
    bool WaitForDialog(const QString& title, int ms = 30000) const
    {
        const QRect dialog = WaitForWindow(title, ms);
        if (dialog.isEmpty())
            return false;
        Settled(dialog);
        return true;
    }

    // Types the file into the "Open" file dialog once it is up and drawn,
    // then waits for the dialog to go; false when it never came or stayed.
    bool OpenInFileDialog(const QString& file, int ms = 30000) const
    {
        return WaitForDialog(QStringLiteral("^Open$"), ms) && Type(file) && Key(QStringLiteral("Return")) &&
               WaitForWindowGone(QStringLiteral("^Open$"), ms);
    }

    // Waits up to `ms` for the window to go; whether it went.
    bool WaitForWindowGone(const QString& title, int ms = 60000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (!FindWindow(title).isEmpty()) {
            if (clock.elapsed() > ms)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

    // Waits up to `ms` for the file to be there (the program names the
    // project in its title as it starts writing it); whether it is.
    static bool WaitForFile(const QString& file, int ms = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(file)) {
            if (clock.elapsed() > ms)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

    // File > Save As (Ctrl+Shift+S) with `project` (a path without the
    // project folder's extension) typed into its dialog, waited for until the
    // main window takes the name and the project file is there. Empty when
    // it was saved; else what went wrong, with the screen kept in `shot`.
    QString SaveProjectAs(const QString& project, QString& file, const QString& shot) const
    {
        const QString name = QFileInfo(project).fileName();
        if (!Key(QStringLiteral("ctrl+shift+s")))
            return QStringLiteral("no keys reach the display");
        // Typed only once the dialog is up and drawn: on a busy machine it
        // takes longer than any fixed wait, and keys before it are lost.
        if (!WaitForDialog(QStringLiteral("^Save (Project )?As$")))
            return QStringLiteral("Save As showed no file dialog");
        if (!Type(project) || !Key(QStringLiteral("Return")))
            return QStringLiteral("no keys reach the display");
        if (WaitForWindow(QStringLiteral("^Celvane 4.0 - %1$").arg(name), 30000).isEmpty())
            return QStringLiteral("the project was not saved as ") + name;
        file = project + QStringLiteral(".qzpd/%1.qzp").arg(name);
        if (WaitForFile(file))
            return QString();
        QDir().mkpath(QFileInfo(shot).path());
        Look().save(shot);
        return file + QStringLiteral(" is missing; the files of that name in its folder: ") +
               FilesNamed(QFileInfo(project).path(), name + QStringLiteral(".qzp")) +
               QStringLiteral(" (the screen: ") + shot + QLatin1Char(')');
    }

    // The files of that name anywhere under the folder, one a line: where a
    // save went when it did not go where the case expected.
    static QString FilesNamed(const QString& folder, const QString& name)
    {
        QStringList found;
        QDirIterator entries(folder, QStringList(name), QDir::Files | QDir::Hidden,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            found << entries.next();
        return found.isEmpty() ? QStringLiteral("none") : found.join(QLatin1Char('\n'));
    }

    bool MoveTo(QPoint at) const
    {
        return Xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    }
    // Each press, click and drag is one xdotool process, its steps chained.
    bool Press(QPoint at) const
    {
        return Xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("mousedown"), QStringLiteral("1")});
    }
    bool Release() const { return Xdo({QStringLiteral("mouseup"), QStringLiteral("1")}); }
    bool Click(QPoint at) const
    {
        return Xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
    }
    // Waits until a press where the click was made `sinceClick` ago makes
    // no double-click with it: the toolkit takes two presses at one place
    // closer together than 400 ms for one.
    static void WaitOutDoubleClick(const QElapsedTimer& sinceClick)
    {
        constexpr qint64 kDoubleClickMs = 400 + 100;
        if (sinceClick.elapsed() < kDoubleClickMs)
            QTest::qWait(int(kDoubleClickMs - sinceClick.elapsed()));
    }
    // A left-button drag in small steps 30 ms apart, as a hand moves.
    bool Drag(QPoint from, QPoint to, int steps = 12) const
    {
        std::vector<QPoint> path{from};
        for (int i = 1; i <= steps; ++i)
            path.push_back(from + (to - from) * i / steps);
        return DragAlong(path);
    }
    // A left-button drag pressed at the path's first point, moved along the
    // others 30 ms apart and released at its last.
    bool DragAlong(const std::vector<QPoint>& path) const
    {
        const bool released = !path.empty() && Xdo(DragCommands(path));
        QTest::qWait(300);
        return released;
    }
    // The xdotool commands of that drag.
    static QStringList DragCommands(const std::vector<QPoint>& path)
    {
        QStringList commands;
        for (std::size_t i = 0; i < path.size(); ++i) {
            commands << QStringLiteral("mousemove") << QString::number(path[i].x())
                     << QString::number(path[i].y());
            if (i == 0)
                commands << QStringLiteral("mousedown") << QStringLiteral("1");
            else
                commands << QStringLiteral("sleep") << QStringLiteral("0.03");
        }
        commands << QStringLiteral("mouseup") << QStringLiteral("1");
        return commands;
    }
    // Key names as xdotool knows them: "ctrl+s", "Delete", "Down", "Return".
    bool Key(const QString& keys) const { return Xdo({QStringLiteral("key"), keys}); }
    // Several keys one after the other, as one xdotool process.
    bool Keys(const QStringList& keys) const { return Xdo(QStringList{QStringLiteral("key")} + keys); }
    // The key `count` times, then the last key: a menu's item chosen.
    static QStringList Repeated(const QString& key, int count, const QString& last)
    {
        QStringList keys;
        for (int i = 0; i < count; ++i)
            keys << key;
        return keys << last;
    }
    bool Type(const QString& text) const { return Xdo({QStringLiteral("type"), text}); }

    // What the screen shows in the rectangle (the whole screen when empty).
    QImage Look(QRect area = QRect()) const;

    // Pixels of the area of the picture that the predicate accepts.
    static int CountPixels(const QImage& image, const QRect& area, bool (*wanted)(QRgb))
    {
        const QRect inside = area.intersected(image.rect());
        int count = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += wanted(image.pixel(x, y)) ? 1 : 0;
        return count;
    }

    // Pixels of the two pictures that differ.
    static int Changed(const QImage& before, const QImage& after)
    {
        if (before.size() != after.size())
            return before.width() * before.height();
        int changed = 0;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x)
                changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
        }
        return changed;
    }

    // Waits up to `ms` for the area to show something other than `before`
    // (a busy machine repaints late), then for it to settle; what it shows.
    QImage ChangedFrom(const QRect& area, const QImage& before, int ms = 10000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (Look(area) == before && clock.elapsed() < ms)
            QTest::qWait(50);
        return Settled(area, ms);
    }

    // Waits up to `ms` for the area to show `expected` again, but for fewer
    // than `tolerance` pixels (a step that repaints in stages on a busy
    // machine), then for it to settle; what it shows then, which the
    // caller still compares.
    QImage BackTo(const QRect& area, const QImage& expected, int tolerance, int ms = 10000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (Changed(expected, Look(area)) >= tolerance && clock.elapsed() < ms)
            QTest::qWait(100);
        return Settled(area, ms);
    }

    // Waits up to `ms` for the area to stop changing; what it shows then.
    QImage Settled(const QRect& area, int ms = 10000) const
    {
        QElapsedTimer clock;
        clock.start();
        QImage previous = Look(area);
        for (;;) {
            QTest::qWait(250);
            QImage now = Look(area);
            if (now == previous || clock.elapsed() > ms)
                return now;
            previous = std::move(now);
        }
    }

private:
    QProcess m_server;
    QString m_name;
    // The Xlib connection that reads the screen and the windows (kept out
    // of this header: Xlib's macros would reach every source after it).
    void* m_x = nullptr;
    // The screen's shared memory, when the server offers it: screen reads
    // then copy no pixels through the socket.
    struct SharedScreen;
    SharedScreen* m_shared = nullptr;
};
