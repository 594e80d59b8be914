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
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <source_location>
#include <utility>
#include <vector>

// The pixel loops of the pictures read, built optimised and without the
// sanitizers (XRV_DesktopPixels.cpp): the cases run them on whole windows
// many times a second. Rows of 32-bit pixels copied, made opaque.
void XRV_CopyOpaqueRows(const uchar* from, qsizetype fromStride, uchar* to, qsizetype toStride, int width,
                        int rows);
// How many rows, from the first, the copy above would leave as they are.
int XRV_SameOpaqueRows(const uchar* from, qsizetype fromStride, const uchar* to, qsizetype toStride,
                       int width, int rows);
// Pixels of the area of the picture that the predicate accepts, and pixels
// of two pictures of one size that differ, as QImage::pixel reads them.
int XRV_CountPixels(const QImage& image, const QRect& area, bool (*wanted)(QRgb));
int XRV_DifferingPixels(const QImage& before, const QImage& after);
// Pixels whose greys differ by more than a quarter of the range (more than
// smoothing and the screen's depth make them differ); all of them for two
// sizes.
int XRV_GreyDifferences(const QImage& a, const QImage& b);

// An opaque picture as PNG at zlib's fastest level, its rows unfiltered
// (XRV_DesktopPixels.cpp): the toolkit's writer tries every filter on every
// row, which took three quarters of the processor time of a screen's save;
// the screens of the program compress as small without.
bool XRV_SaveOpaquePng(const QImage& image, const QString& file);

// Saves a picture for a person to look at, its folder made first (the cases
// keep hundreds a run).
inline bool XRV_SaveShot(const QImage& image, const QString& file)
{
    QDir().mkpath(QFileInfo(file).path());
    if (!image.hasAlphaChannel() && !image.isNull())
        return XRV_SaveOpaquePng(image, file);
    // Qt maps a quality of 80 to compression level 1.
    return image.save(file, "PNG", 80);
}

// The lock of the shared display, for cases that show the program there.
// A lock of a program that died is taken over.
inline std::unique_ptr<QLockFile> XRV_TakeDisplay()
{
    auto display =
        std::make_unique<QLockFile>(QDir::temp().filePath(QStringLiteral("celvane-screenshot-test.lock")));
    display->setStaleLockTime(300000);
    return display->tryLock(300000) ? std::move(display) : nullptr;
}

// One input or wait of the person at the display. With CELVANE_DESKTOP_STEPS
// set in the environment it is written to the standard error as it ends:
// when it began (seconds since the process's first display started), how
// long it took, whether its condition came or its time ran out, what it was
// and the line that asked for it; the gaps between steps are the case's own.
class XRV_DesktopStep
{
public:
    XRV_DesktopStep(const std::source_location& where, QString what) : m_where(where), m_what(std::move(what))
    {
        m_clock.start();
    }
    qint64 Elapsed() const { return m_clock.elapsed(); }
    // Writes the step when asked to; answers `met`.
    bool Ended(bool met) const;

private:
    std::source_location m_where;
    QString m_what;
    QElapsedTimer m_clock;
};

class XRV_DesktopUser
{
public:
    // Starts the server; IsReady tells whether it runs.
    XRV_DesktopUser();
    ~XRV_DesktopUser();
    XRV_DesktopUser(const XRV_DesktopUser&) = delete;
    XRV_DesktopUser& operator=(const XRV_DesktopUser&) = delete;

    bool IsReady() const { return m_x != nullptr; }

    // Waits `ms`, handling this process's events as they come (and the
    // objects left to delete, as QTest::qWait does): QTest::qWait wakes
    // every 10 ms to look for them, which the polls of a case, several a
    // second for minutes, paid for in processor time many times over.
    static void Pause(int ms);
    // The display's name (":N"), for the program's DISPLAY.
    const QString& Name() const { return m_name; }

    // Runs xdotool on the display; true when it succeeded. Its standard
    // output, when asked for. It returns once the server has the input.
    bool Xdo(const QStringList& arguments, QByteArray* output = nullptr) const;

    // The frame of the first visible window whose title matches the
    // regular expression (as xdotool's search matches it: case aside), in
    // screen coordinates; empty when there is none. Read with Xlib: the
    // cases ask several times a second while they wait for a window.
    QRect FindWindow(const QString& title) const;

    // Whether the keys typed now go to a window whose title matches (as
    // FindWindow matches it): keys typed while a closing dialog still has
    // the focus, or before the window took it back, are lost.
    bool HasFocus(const QString& title) const { return FocusOn(title, true); }
    // Whether the server's focus is on that window (or one inside it) itself,
    // not only on the screen with the window under the pointer: the program
    // takes its window for the active one only then. Keys still reach a
    // window that is only under the pointer, but its shortcuts do not work
    // and a file dialog's name field, not focused for the program, leaves
    // selected the folders its text named on the way (Return then opens
    // the folder instead of the file).
    bool HasOwnFocus(const QString& title) const { return FocusOn(title, false); }
    // Waits up to `ms` for the focus to be there; whether it came.
    bool WaitForFocus(const QString& title, int ms = 30000,
                      std::source_location where = std::source_location::current()) const
    {
        const XRV_DesktopStep step(where, QStringLiteral("focus on ") + title);
        while (!HasFocus(title)) {
            if (step.Elapsed() > ms)
                return step.Ended(false);
            XRV_DesktopUser::Pause(50);
        }
        return step.Ended(true);
    }

    // The frames of the open menus (the windows shown above all others,
    // without a window manager's frame), the topmost last.
    std::vector<QRect> Menus() const;
    // Waits up to `ms` for `count` menus to be open and the topmost drawn:
    // its keys go to it only then (a busy machine opens it late). Its
    // frame, or empty when it never came.
    QRect WaitForMenus(std::size_t count, int ms = 20000,
                       std::source_location where = std::source_location::current()) const
    {
        const XRV_DesktopStep step(where, QStringLiteral("%1 menus open").arg(count));
        for (;;) {
            const std::vector<QRect> menus = Menus();
            if (menus.size() >= count) {
                step.Ended(true);
                Settled(menus.back(), 10000, where);
                return menus.back();
            }
            if (step.Elapsed() > ms) {
                step.Ended(false);
                return QRect();
            }
            XRV_DesktopUser::Pause(50);
        }
    }

    // Presses the button at the point and holds it until its menu shows
    // (a busy program may take a press and a release together, and a
    // release before the menu's delay has run out is a click), then lets
    // go. The menu's frame, or empty when it never came.
    QRect HoldForMenu(QPoint at, int ms = 20000,
                      std::source_location where = std::source_location::current()) const
    {
        if (!Press(at))
            return QRect();
        const QRect menu = WaitForMenus(1, ms, where);
        return Release() ? menu : QRect();
    }

    // Waits up to `ms` for every menu to have closed: a chosen item's action
    // has run by then (the program closes its menus first). Whether they did.
    bool WaitForMenusGone(int ms = 20000, std::source_location where = std::source_location::current()) const
    {
        const XRV_DesktopStep step(where, QStringLiteral("menus gone"));
        while (!Menus().empty()) {
            if (step.Elapsed() > ms)
                return step.Ended(false);
            XRV_DesktopUser::Pause(50);
        }
        return step.Ended(true);
    }

    // Waits up to `ms` for the window to show; its frame, or empty.
    QRect WaitForWindow(const QString& title, int ms = 60000,
                        std::source_location where = std::source_location::current()) const
    {
        const XRV_DesktopStep step(where, QStringLiteral("window ") + title);
        for (;;) {
            const QRect frame = FindWindow(title);
            if (!frame.isEmpty() || step.Elapsed() > ms) {
                step.Ended(!frame.isEmpty());
                return frame;
            }
            XRV_DesktopUser::Pause(50);
        }
    }

    // Waits up to `ms` for the window to show and keep its frame a quarter
    // of a second (a window is placed and sized a while after it shows);
    // its frame, or empty.
    QRect WaitForWindowSettled(const QString& title, int ms = 30000,
                               std::source_location where = std::source_location::current()) const
    {
        const XRV_DesktopStep step(where, QStringLiteral("window settled ") + title);
        QRect frame = WaitForWindow(title, ms, where);
        bool met = false;
        while (!frame.isEmpty() && !met && step.Elapsed() < ms) {
            XRV_DesktopUser::Pause(250);
            const QRect now = FindWindow(title);
            met = now == frame;
            frame = now;
        }
        step.Ended(met);
        return frame;
    }

    // Waits up to `ms` for the window to stand with its top left at the
    // place (a moved window goes there a while later); whether it did.
    bool WaitForWindowAt(const QString& title, QPoint place, int ms = 20000,
                         std::source_location where = std::source_location::current()) const
    {
        const XRV_DesktopStep step(where,
                                   QStringLiteral("window at %1,%2 ").arg(place.x()).arg(place.y()) + title);
        while (FindWindow(title).topLeft() != place) {
            if (step.Elapsed() > ms)
                return step.Ended(false);
            XRV_DesktopUser::Pause(50);
        }
        return step.Ended(true);
    }

    // Waits up to `ms` for the dialog to show, take the focus and be drawn:
    // keys typed before it are lost. Whether it came.
    bool WaitForDialog(const QString& title, int ms = 30000,
                       std::source_location where = std::source_location::current()) const
    {
        const QRect dialog = WaitForWindow(title, ms, where);
        if (dialog.isEmpty() || !WaitForFocus(title, ms, where))
            return false;
        Settled(dialog, 10000, where);
        return true;
    }

    // Waits up to `ms` for the file dialog to be up for keys: shown, drawn,
    // and active for the program too. A dialog the focus reached only as the
    // window under the pointer (a dialog closed before leaves the focus on
    // the screen without a window manager) is clicked on its left margin, as
    // a person would, which makes the program activate it. Whether it is up.
    bool WaitForFileDialog(const QString& title, int ms = 30000,
                           std::source_location where = std::source_location::current()) const
    {
        if (!WaitForDialog(title, ms, where))
            return false;
        if (!HasOwnFocus(title)) {
            const QRect dialog = FindWindow(title);
            if (dialog.isEmpty() || !Click(QPoint(dialog.left() + 3, dialog.center().y())))
                return false;
            const XRV_DesktopStep step(where, QStringLiteral("own focus on ") + title);
            while (!HasOwnFocus(title)) {
                if (step.Elapsed() > ms)
                    return step.Ended(false);
                XRV_DesktopUser::Pause(50);
            }
            step.Ended(true);
            Settled(dialog, 10000, where);
        }
        return true;
    }

    // Types the file into the file dialog's name field (all its text chosen
    // first) once the dialog is up for keys, presses Return once the field
    // shows exactly the file (read back through the clipboard), then waits
    // for the dialog to go. A field that shows something else, or a dialog
    // that stays (it went to a folder, or took the Return for its list of
    // completions), gets the focus on the field again (its label's key), all
    // of it chosen, emptied and typed into again. Whether the dialog went,
    // within `ms`.
    bool EnterInFileDialog(const QString& title, const QString& file, int ms = 60000,
                           std::source_location where = std::source_location::current()) const
    {
        const XRV_DesktopStep step(where, QStringLiteral("file dialog %1 takes %2").arg(title, file));
        if (!WaitForFileDialog(title, ms, where) || !Key(QStringLiteral("ctrl+a")) || !Type(file))
            return step.Ended(false);
        for (int tries = 0; tries < 5 && step.Elapsed() < ms; ++tries) {
            QString shown;
            if (CopiedText(shown, 10000, where) && shown == file) {
                if (!Key(QStringLiteral("Return")))
                    return step.Ended(false);
                if (WaitForWindowGoneOrIdle(title, ms, where))
                    return step.Ended(true);
                shown = QStringLiteral("the file, but the dialog stayed");
            }
            XRV_DesktopStep(where, QStringLiteral("typed again: the field showed ") + shown).Ended(false);
            if (!WaitForFileDialog(title, ms, where) ||
                !Keys({QStringLiteral("alt+n"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}) ||
                !Type(file))
                return step.Ended(false);
        }
        return step.Ended(false);
    }

    // Types the file into the "Open" file dialog as above; false when the
    // dialog never came or stayed.
    bool OpenInFileDialog(const QString& file, int ms = 60000) const
    {
        return EnterInFileDialog(QStringLiteral("^Open$"), file, ms);
    }

    // Chooses all the text of the field with the keyboard's focus and copies
    // it (Ctrl+A, Ctrl+C), then reads it from the clipboard into `text`.
    // False when the program took no copy within `ms` (the clipboard is
    // taken first, so an earlier copy is never read for it).
    bool CopiedText(QString& text, int ms = 10000,
                    std::source_location where = std::source_location::current()) const;

    // Waits up to `ms` for the window to go; whether it went.
    bool WaitForWindowGone(const QString& title, int ms = 60000,
                           std::source_location where = std::source_location::current()) const
    {
        const XRV_DesktopStep step(where, QStringLiteral("window gone ") + title);
        while (!FindWindow(title).isEmpty()) {
            if (step.Elapsed() > ms)
                return step.Ended(false);
            XRV_DesktopUser::Pause(50);
        }
        return step.Ended(true);
    }

    // Waits up to `ms` for the window to go, or, with the server's reports of
    // drawing, for it to stay two seconds with nothing drawn in it, no input
    // and the program idle: a Return it did not act on. Whether it went.
    bool WaitForWindowGoneOrIdle(const QString& title, int ms = 60000,
                                 std::source_location where = std::source_location::current()) const
    {
        const XRV_DesktopStep step(where, QStringLiteral("window gone or idle ") + title);
        for (;;) {
            const QRect window = FindWindow(title);
            if (window.isEmpty())
                return step.Ended(true);
            if (step.Elapsed() > ms || (m_damage && QuietFor(window) >= 2000))
                return step.Ended(false);
            XRV_DesktopUser::Pause(50);
        }
    }

    // Waits up to `ms` for the file to be there (the program names the
    // project in its title as it starts writing it); whether it is.
    static bool WaitForFile(const QString& file, int ms = 30000,
                            std::source_location where = std::source_location::current())
    {
        const XRV_DesktopStep step(where, QStringLiteral("file ") + file);
        while (!QFileInfo::exists(file)) {
            if (step.Elapsed() > ms)
                return step.Ended(false);
            XRV_DesktopUser::Pause(50);
        }
        return step.Ended(true);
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
        if (!WaitForFileDialog(QStringLiteral("^Save (Project )?As$")))
            return QStringLiteral("Save As showed no file dialog");
        if (!EnterInFileDialog(QStringLiteral("^Save (Project )?As$"), project)) {
            QDir().mkpath(QFileInfo(shot).path());
            Look().save(shot);
            return QStringLiteral("the Save As dialog did not take ") + project +
                   QStringLiteral(" (the screen: ") + shot + QLatin1Char(')');
        }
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
    static void WaitOutDoubleClick(const QElapsedTimer& sinceClick,
                                   std::source_location where = std::source_location::current())
    {
        constexpr qint64 kDoubleClickMs = 400 + 100;
        const XRV_DesktopStep step(where, QStringLiteral("double-click time out"));
        if (sinceClick.elapsed() < kDoubleClickMs)
            XRV_DesktopUser::Pause(int(kDoubleClickMs - sinceClick.elapsed()));
        step.Ended(true);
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
        XRV_DesktopUser::Pause(300);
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

    // What the screen shows in the rectangle (the whole screen when empty),
    // read into the memory of a picture read before that nobody keeps now.
    QImage Look(QRect area = QRect()) const
    {
        QImage image = Spare(area);
        Read(area, image);
        Keep(image);
        return image;
    }
    // Reads it into `image`, in its memory when it has the size and is no
    // other image's too (a null image when the area cannot be read); the
    // image, for the waits that look many times a second.
    const QImage& Read(QRect area, QImage& image) const;
    // Reads it into `image` as Read does; whether the image shows anything
    // other than it did (always, unless `compare` and it had the size).
    // The rows that stayed the same are compared, not copied again.
    bool ReadChanged(QRect area, QImage& image, bool compare = true) const;
    // A picture of the area's size whose memory only this user holds (one
    // kept before that nobody else shares now, else a new one), to read
    // into: each new picture of a screen is megabytes of fresh pages, which
    // under the sanitizers' allocator are mapped and faulted in anew.
    QImage Spare(QRect area) const;
    // Keeps the picture's memory for a later Spare once its other holders
    // have let it go.
    void Keep(const QImage& image) const;

    // Pixels of the area of the picture that the predicate accepts.
    static int CountPixels(const QImage& image, const QRect& area, bool (*wanted)(QRgb))
    {
        return XRV_CountPixels(image, area, wanted);
    }

    // Pixels of the two pictures that differ.
    static int Changed(const QImage& before, const QImage& after)
    {
        if (before.size() != after.size())
            return before.width() * before.height();
        return XRV_DifferingPixels(before, after);
    }

    // Waits up to `ms` for the area to show something other than `before`
    // (a busy machine repaints late), then for it to settle; what it shows.
    QImage ChangedFrom(const QRect& area, const QImage& before, int ms = 10000,
                       std::source_location where = std::source_location::current()) const
    {
        const XRV_DesktopStep step(where, QStringLiteral("change of ") + Named(area));
        bool met = false;
        QImage seen = Spare(area);
        while (!(met = Read(area, seen) != before) && step.Elapsed() < ms)
            XRV_DesktopUser::Pause(50);
        Keep(seen);
        step.Ended(met);
        return Settled(area, ms, where);
    }

    // Waits up to `ms` for the area to show `expected` again, but for fewer
    // than `tolerance` pixels (a step that repaints in stages on a busy
    // machine), then for it to settle; what it shows then, which the
    // caller still compares.
    QImage BackTo(const QRect& area, const QImage& expected, int tolerance, int ms = 10000,
                  std::source_location where = std::source_location::current()) const
    {
        const XRV_DesktopStep step(where, QStringLiteral("back to the picture of ") + Named(area));
        bool met = false;
        QImage seen = Spare(area);
        while (!(met = Changed(expected, Read(area, seen)) < tolerance) && step.Elapsed() < ms)
            XRV_DesktopUser::Pause(100);
        Keep(seen);
        step.Ended(met);
        return Settled(area, ms, where);
    }

    // Waits up to `ms` for the area to stop changing: the same picture seen
    // twice a quarter of a second apart; what it shows then. (Nothing drawn
    // in it for as long, known from the server's reports, settled it sooner,
    // but on two busy processors cases then went on before the program had
    // taken their input: menus that did not open, pictures taken between
    // two stages of a repaint.)
    QImage Settled(const QRect& area, int ms = 10000,
                   std::source_location where = std::source_location::current()) const
    {
        const XRV_DesktopStep step(where, QStringLiteral("settled ") + Named(area));
        // Each read compared with the last in one picture's memory: a new
        // picture each time cost more than reading it (fresh pages of
        // several megabytes), and a copy compared afterwards twice as much.
        QImage seen = Spare(area);
        Read(area, seen);
        for (;;) {
            XRV_DesktopUser::Pause(int(kSettleMs));
            const bool same = !ReadChanged(area, seen);
            if (same || step.Elapsed() > ms) {
                step.Ended(same);
                Keep(seen);
                return seen;
            }
        }
    }

    // Waits up to `ms` for the program to be done: with the server's reports
    // of drawing, nothing drawn in the area, no input and neither the
    // program nor the display's server running for a quarter of a second
    // (a program writing files draws nothing); else as Settled. Whether it
    // came.
    bool Idle(const QRect& area, int ms = 20000,
              std::source_location where = std::source_location::current()) const
    {
        if (!m_damage) {
            Settled(area, ms, where);
            return true;
        }
        const XRV_DesktopStep step(where, QStringLiteral("idle ") + Named(area));
        while (QuietFor(area) < kSettleMs) {
            if (step.Elapsed() > ms)
                return step.Ended(false);
            XRV_DesktopUser::Pause(50);
        }
        return step.Ended(true);
    }

    // The server's reports of drawing on the screen (the DAMAGE extension),
    // when it offers them: each drawing's area and time, the last second's.
    struct Drawings;

    // How long the area has been quiet: nothing drawn in it (the server
    // reports each drawing), no input sent and the program this process
    // started not busy, in milliseconds.
    qint64 QuietFor(const QRect& area) const;

    // The area as the step log names it.
    static QString Named(const QRect& area)
    {
        return area.isEmpty() ? QStringLiteral("the screen")
                              : QStringLiteral("%1x%2+%3+%4")
                                    .arg(area.width())
                                    .arg(area.height())
                                    .arg(area.x())
                                    .arg(area.y());
    }

private:
    bool FocusOn(const QString& title, bool underPointer) const;
    // The title as a pattern, case aside: the last one asked for is kept
    // (a wait asks for the same title many times a second, and each new
    // pattern is compiled anew).
    const QRegularExpression& TitlePattern(const QString& title) const;

    static constexpr qint64 kSettleMs = 250;
    // Milliseconds on the clock of the step log.
    static qint64 Since();
    // Takes the server's reports of drawing that came since the last time.
    void TakeDrawings() const;

    QProcess m_server;
    QString m_name;
    // The Xlib connection that reads the screen and the windows (kept out
    // of this header: Xlib's macros would reach every source after it).
    void* m_x = nullptr;
    // The screen's shared memory, when the server offers it: screen reads
    // then copy no pixels through the socket.
    struct SharedScreen;
    SharedScreen* m_shared = nullptr;
    Drawings* m_damage = nullptr;
    mutable qint64 m_lastInput = 0;
    mutable QRegularExpression m_titlePattern;
    // Pictures read before (Spare, Keep), the most recently kept last.
    mutable std::vector<QImage> m_pictures;
    // The unshown window that asks for the clipboard's text, and the answer:
    // the property it came in (0: none), once `m_answered`.
    mutable unsigned long m_requestor = 0;
    mutable unsigned long m_answer = 0;
    mutable bool m_answered = false;
};
