#include "XRV_DesktopUser.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <deque>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <vector>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

struct XRV_DesktopUser::SharedScreen
{
    XShmSegmentInfo segment{};
    Visual* visual = nullptr;
    int depth = 0;
};

// The DAMAGE extension's client library is loaded when the process has it
// (Mesa's needs it): its few calls and its event, as its header declares them.
struct XRV_DesktopUser::Drawings
{
    struct Notify
    {
        int type;
        unsigned long serial;
        Bool send_event;
        Display* display;
        Drawable drawable;
        XID damage;
        int level;
        Bool more;
        Time timestamp;
        XRectangle area;
        XRectangle geometry;
    };
    using Create = XID (*)(Display*, Drawable, int);
    using Destroy = void (*)(Display*, XID);
    static constexpr int kRawRectangles = 0;

    Destroy destroy = nullptr;
    XID damage = 0;
    int event = 0;
    // Each drawing's area (null: anywhere) and time on the step log's
    // clock, oldest first.
    std::deque<std::pair<QRect, qint64>> drawn;
};

namespace {

// Whether an error came while the errors were ignored.
bool xrvDesktopErrorSeen = false;

// Windows may go while they are read (a menu closing): the errors that
// brings are the answer "no such window", not a reason to exit.
int XrvDesktopIgnoreError(Display*, XErrorEvent*)
{
    xrvDesktopErrorSeen = true;
    return 0;
}

// Sends the errors of the calls in its scope to the handler above.
class XrvDesktopErrorsIgnored
{
public:
    explicit XrvDesktopErrorsIgnored(Display* x) : m_x(x), m_previous(XSetErrorHandler(XrvDesktopIgnoreError))
    {
        xrvDesktopErrorSeen = false;
    }
    ~XrvDesktopErrorsIgnored()
    {
        XSync(m_x, False);
        XSetErrorHandler(m_previous);
    }
    // Whether a call in the scope failed (it syncs with the server).
    bool Failed()
    {
        XSync(m_x, False);
        return xrvDesktopErrorSeen;
    }
    XrvDesktopErrorsIgnored(const XrvDesktopErrorsIgnored&) = delete;
    XrvDesktopErrorsIgnored& operator=(const XrvDesktopErrorsIgnored&) = delete;

private:
    Display* m_x;
    int (*m_previous)(Display*, XErrorEvent*);
};

// The window's titles: its UTF-8 one and its plain one.
QStringList XrvDesktopTitles(Display* x, Window window)
{
    QStringList titles;
    const Atom netName = XInternAtom(x, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, window, netName, 0, 4096, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == utf8 && format == 8)
            titles << QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        XFree(data);
    }
    XTextProperty name{};
    if (XGetWMName(x, window, &name) && name.value) {
        if (name.format == 8)
            titles << QString::fromLocal8Bit(reinterpret_cast<const char*>(name.value), int(name.nitems));
        XFree(name.value);
    }
    return titles;
}

// The window's children, bottom first, and its parent; false when it went.
bool XrvDesktopTree(Display* x, Window window, std::vector<Window>& children, Window& parent)
{
    Window root = None;
    Window* list = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, window, &root, &parent, &list, &count))
        return false;
    children.assign(list, list + count);
    if (list)
        XFree(list);
    return true;
}

// Whether a window shown above the others is a menu: menus (a context
// menu carries no window type) but not tooltips, drag icons or notices.
bool XrvDesktopIsMenu(Display* x, Window window)
{
    const Atom typeName = XInternAtom(x, "_NET_WM_WINDOW_TYPE", False);
    const Atom otherTypes[] = {XInternAtom(x, "_NET_WM_WINDOW_TYPE_TOOLTIP", False),
                               XInternAtom(x, "_NET_WM_WINDOW_TYPE_DND", False),
                               XInternAtom(x, "_NET_WM_WINDOW_TYPE_NOTIFICATION", False),
                               XInternAtom(x, "_NET_WM_WINDOW_TYPE_SPLASH", False)};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool menu = true;
    if (XGetWindowProperty(x, window, typeName, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            const auto* types = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count && menu; ++i)
                menu =
                    std::find(std::begin(otherTypes), std::end(otherTypes), types[i]) == std::end(otherTypes);
        }
        XFree(data);
    }
    return menu;
}

// The first viewable window under `parent`, in the server's order, whose
// title matches; its frame on the screen, or empty.
QRect XrvDesktopFind(Display* x, Window root, Window parent, const QRegularExpression& title)
{
    Window rootReturn = 0;
    Window parentReturn = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, parent, &rootReturn, &parentReturn, &children, &count))
        return QRect();
    QRect found;
    for (unsigned int i = 0; i < count && found.isEmpty(); ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(x, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        bool matches = false;
        for (const QString& name : XrvDesktopTitles(x, children[i]))
            matches = matches || title.match(name).hasMatch();
        int left = 0;
        int top = 0;
        Window child = 0;
        if (matches && attributes.width > 0 && attributes.height > 0 &&
            XTranslateCoordinates(x, children[i], root, 0, 0, &left, &top, &child))
            found = QRect(left, top, attributes.width, attributes.height);
        if (found.isEmpty())
            found = XrvDesktopFind(x, root, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

// The clock of the step log, started with the process's first display.
const QElapsedTimer& XrvDesktopSince()
{
    static const QElapsedTimer since = [] {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }();
    return since;
}

// The server's reports of drawing on the whole screen, or none when it (or
// this process) has no DAMAGE extension.
XRV_DesktopUser::Drawings* XrvDesktopWatchDrawing(Display* x)
{
    void* library = dlopen("libXdamage.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    // Kept loaded: the display keeps its hooks for the extension's events.
    using Query = Bool (*)(Display*, int*, int*);
    const auto query = reinterpret_cast<Query>(dlsym(library, "XDamageQueryExtension"));
    const auto create = reinterpret_cast<XRV_DesktopUser::Drawings::Create>(dlsym(library, "XDamageCreate"));
    const auto destroy =
        reinterpret_cast<XRV_DesktopUser::Drawings::Destroy>(dlsym(library, "XDamageDestroy"));
    int event = 0;
    int error = 0;
    if (!query || !create || !destroy || !query(x, &event, &error))
        return nullptr;
    XrvDesktopErrorsIgnored errors(x);
    const XID damage = create(x, DefaultRootWindow(x), XRV_DesktopUser::Drawings::kRawRectangles);
    if (errors.Failed() || !damage)
        return nullptr;
    // A window shown, moved or closed changes what the screen shows before
    // anything is drawn in it (nor does its first picture come at once).
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    auto* drawings = new XRV_DesktopUser::Drawings;
    drawings->destroy = destroy;
    drawings->damage = damage;
    drawings->event = event;
    return drawings;
}

} // namespace

bool XRV_DesktopUser::Xdo(const QStringList& arguments, QByteArray* output) const
{
    const XRV_DesktopStep step(std::source_location::current(),
                               QStringLiteral("xdotool ") + arguments.join(QLatin1Char(' ')).left(120));
    // Spawned rather than forked: a copy of this sanitized process's
    // hundreds of megabytes would cost more than the input it sends.
    // The process's environment as it is, its display this one's; taken
    // as it stands rather than through the toolkit's copy of it, whose
    // conversions cost more than the rest of a click.
    QByteArray display = QByteArrayLiteral("DISPLAY=") + m_name.toLocal8Bit();
    std::vector<char*> entries{display.data()};
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0)
            entries.push_back(*entry);
    }
    entries.push_back(nullptr);
    std::vector<QByteArray> words{QByteArrayLiteral("xdotool")};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return step.Ended(false);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawnp(&pid, "xdotool", &actions, nullptr, argv.data(), entries.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // Its output until it ends (it closes the pipe as it exits), a minute
    // at the most.
    QByteArray said;
    QElapsedTimer clock;
    clock.start();
    bool ended = !spawned;
    while (!ended && clock.elapsed() < 60000) {
        pollfd readable{out[0], POLLIN, 0};
        if (poll(&readable, 1, 1000) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got > 0)
            said.append(buffer, qsizetype(got));
        else
            ended = got == 0 || errno != EINTR;
    }
    close(out[0]);
    int status = 0;
    if (spawned && !ended)
        kill(pid, SIGKILL);
    pid_t reaped = 0;
    while (spawned && (reaped = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    m_lastInput = Since();
    if (output)
        *output = said;
    return step.Ended(ended && reaped == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void XRV_DesktopUser::Pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(std::max(ms, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qint64 XRV_DesktopUser::Since()
{
    return XrvDesktopSince().elapsed();
}

void XRV_DesktopUser::TakeDrawings() const
{
    auto* x = static_cast<Display*>(m_x);
    if (!x)
        return;
    // Each counts from when it was taken, which is never before it came
    // (the server's own stamps may be older than its drawing): every look
    // at the screen or its windows takes them.
    const qint64 now = Since();
    while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        if (event.type == SelectionNotify && event.xselection.requestor == m_requestor) {
            m_answer = event.xselection.property;
            m_answered = true;
            continue;
        }
        if (!m_damage)
            continue;
        // Counted as the whole screen drawn.
        if (event.type == MapNotify || event.type == UnmapNotify || event.type == ConfigureNotify) {
            m_damage->drawn.emplace_back(QRect(), now);
            continue;
        }
        if (event.type != m_damage->event)
            continue;
        const auto& notify = reinterpret_cast<const Drawings::Notify&>(event);
        m_damage->drawn.emplace_back(
            QRect(notify.area.x, notify.area.y, notify.area.width, notify.area.height), now);
    }
    while (m_damage && !m_damage->drawn.empty() && m_damage->drawn.front().second < now - 1000)
        m_damage->drawn.pop_front();
}

// Whether a thread of the process is running or waiting to run.
bool XrvDesktopThreadsBusy(int process)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task", process);
    QDirIterator threads(QString::fromLatin1(path), QDir::Dirs | QDir::NoDotAndDotDot);
    while (threads.hasNext()) {
        const QByteArray stat = (threads.next() + QStringLiteral("/stat")).toLocal8Bit();
        std::FILE* file = std::fopen(stat.constData(), "r");
        if (!file)
            continue;
        char text[512];
        const std::size_t got = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        text[got] = '\0';
        // "tid (name) state ...": the name may hold spaces and brackets.
        const char* close = std::strrchr(text, ')');
        if (close && close[1] != '\0' && (close[2] == 'R' || close[2] == 'D'))
            return true;
    }
    return false;
}

// Whether a program this process started is running or waiting to run in
// any of its threads: one that is busy may draw any moment, even when it has
// drawn nothing for a while (a busy machine leaves it waiting, a file dialog
// reads its folder aside). The display's own server counts too: on a busy
// machine it takes the program's drawing a while after the program sent it
// and went idle, and reports it only once drawn (this process's own reads
// have had their answers by the time it asks).
bool XrvDesktopProgramBusy()
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/children", int(getpid()));
    std::FILE* list = std::fopen(path, "r");
    if (!list)
        return false;
    bool busy = false;
    int child = 0;
    while (!busy && std::fscanf(list, "%d", &child) == 1)
        busy = XrvDesktopThreadsBusy(child);
    std::fclose(list);
    return busy;
}

qint64 XRV_DesktopUser::QuietFor(const QRect& area) const
{
    TakeDrawings();
    if (m_damage && XrvDesktopProgramBusy())
        m_damage->drawn.emplace_back(QRect(), Since());
    qint64 last = m_lastInput;
    if (m_damage) {
        for (const auto& [drawn, at] : m_damage->drawn) {
            if (at > last && (area.isEmpty() || drawn.isNull() || drawn.intersects(area)))
                last = at;
        }
    } else {
        last = Since();
    }
    return Since() - last;
}

bool XRV_DesktopStep::Ended(bool met) const
{
    static const bool logging = qEnvironmentVariableIsSet("CELVANE_DESKTOP_STEPS");
    if (logging) {
        const qint64 took = m_clock.elapsed();
        const qint64 began = XrvDesktopSince().elapsed() - took;
        const QByteArray what = m_what.toUtf8();
        const QByteArray file = QFileInfo(QString::fromUtf8(m_where.file_name())).fileName().toUtf8();
        std::fprintf(stderr, "[step] %8.3f %7.3f %-9s %s:%u %s\n", double(began) / 1000.0,
                     double(took) / 1000.0, met ? "met" : "timed-out", file.constData(),
                     unsigned(m_where.line()), what.constData());
    }
    return met;
}

XRV_DesktopUser::XRV_DesktopUser()
{
    XrvDesktopSince();
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(10000))
        return;
    // The server writes the number it chose once it listens.
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.contains('\n') && clock.elapsed() < 20000 && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(200);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return;
    m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    const QByteArray name = m_name.toLatin1();
    m_x = XOpenDisplay(name.constData());
    auto* x = static_cast<Display*>(m_x);
    if (!x)
        return;
    m_damage = XrvDesktopWatchDrawing(x);
    if (!XShmQueryExtension(x))
        return;
    // A segment for the whole screen, read in any part; without it (a
    // server elsewhere) the screen is read through the socket.
    const int screen = DefaultScreen(x);
    auto shared = std::make_unique<SharedScreen>();
    shared->visual = DefaultVisual(x, screen);
    shared->depth = DefaultDepth(x, screen);
    XImage* probe =
        XShmCreateImage(x, shared->visual, unsigned(shared->depth), ZPixmap, nullptr, &shared->segment,
                        unsigned(DisplayWidth(x, screen)), unsigned(DisplayHeight(x, screen)));
    if (!probe)
        return;
    const std::size_t bytes = std::size_t(probe->bytes_per_line) * std::size_t(probe->height);
    XDestroyImage(probe);
    shared->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shared->segment.shmid < 0)
        return;
    shared->segment.shmaddr = static_cast<char*>(shmat(shared->segment.shmid, nullptr, 0));
    shared->segment.readOnly = False;
    bool attached = false;
    if (shared->segment.shmaddr != reinterpret_cast<char*>(-1)) {
        // An attach the server refused shows as an error only after a sync.
        XrvDesktopErrorsIgnored errors(x);
        attached = XShmAttach(x, &shared->segment) && !errors.Failed();
    }
    // Marked for removal at once: it goes with the last process that has it.
    shmctl(shared->segment.shmid, IPC_RMID, nullptr);
    if (shared->segment.shmaddr == reinterpret_cast<char*>(-1))
        return;
    if (!attached) {
        shmdt(shared->segment.shmaddr);
        return;
    }
    m_shared = shared.release();
}

XRV_DesktopUser::~XRV_DesktopUser()
{
    if (m_requestor)
        XDestroyWindow(static_cast<Display*>(m_x), m_requestor);
    if (m_damage) {
        m_damage->destroy(static_cast<Display*>(m_x), m_damage->damage);
        delete m_damage;
    }
    if (m_shared) {
        XShmDetach(static_cast<Display*>(m_x), &m_shared->segment);
        XSync(static_cast<Display*>(m_x), False);
        shmdt(m_shared->segment.shmaddr);
        delete m_shared;
    }
    if (m_x)
        XCloseDisplay(static_cast<Display*>(m_x));
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    m_server.waitForFinished(5000);
}

const QImage& XRV_DesktopUser::Read(QRect area, QImage& image) const
{
    ReadChanged(area, image, false);
    return image;
}

bool XRV_DesktopUser::ReadChanged(QRect area, QImage& image, bool compare) const
{
    auto* x = static_cast<Display*>(m_x);
    const bool wasNull = image.isNull();
    if (!x) {
        image = QImage();
        return !wasNull;
    }
    TakeDrawings();
    const int screen = DefaultScreen(x);
    if (area.isEmpty())
        area = QRect(0, 0, DisplayWidth(x, screen), DisplayHeight(x, screen));
    // The server reads no area that leaves the screen.
    if (!QRect(0, 0, DisplayWidth(x, screen), DisplayHeight(x, screen)).contains(area)) {
        image = QImage();
        return !wasNull;
    }
    XImage* shot = nullptr;
    if (m_shared) {
        shot = XShmCreateImage(x, m_shared->visual, unsigned(m_shared->depth), ZPixmap,
                               m_shared->segment.shmaddr, &m_shared->segment, unsigned(area.width()),
                               unsigned(area.height()));
        if (shot && !XShmGetImage(x, DefaultRootWindow(x), shot, area.x(), area.y(), AllPlanes)) {
            shot->data = nullptr;
            XDestroyImage(shot);
            shot = nullptr;
        }
    }
    // The segment is not the image's own: it stays for the next read.
    const bool shared = shot != nullptr;
    if (!shot)
        shot = XGetImage(x, DefaultRootWindow(x), area.x(), area.y(), unsigned(area.width()),
                         unsigned(area.height()), AllPlanes, ZPixmap);
    if (!shot) {
        image = QImage();
        return !wasNull;
    }
    // Only a picture of that size and format is compared, row by row.
    compare = compare && image.size() == area.size() && image.format() == QImage::Format_RGB32;
    if (image.size() != area.size() || image.format() != QImage::Format_RGB32)
        image = QImage(area.size(), QImage::Format_RGB32);
    // A 24-bit screen's rows are copied whole.
    const bool asRgb32 =
        shot->bits_per_pixel == 32 && shot->red_mask == 0xff0000 && shot->green_mask == 0xff00 &&
        shot->blue_mask == 0xff &&
        shot->byte_order == (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst);
    bool changed = true;
    if (asRgb32) {
        const auto* from = reinterpret_cast<const uchar*>(shot->data);
        // The rows that are the same as before are not written at all.
        const int same = compare ? XRV_SameOpaqueRows(from, shot->bytes_per_line, image.constBits(),
                                                      image.bytesPerLine(), area.width(), area.height())
                                 : 0;
        changed = same < area.height();
        if (changed)
            XRV_CopyOpaqueRows(from + qsizetype(same) * shot->bytes_per_line, shot->bytes_per_line,
                               image.bits() + qsizetype(same) * image.bytesPerLine(), image.bytesPerLine(),
                               area.width(), area.height() - same);
    } else {
        const QImage before = compare ? image.copy() : QImage();
        for (int row = 0; row < area.height(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
            for (int column = 0; column < area.width(); ++column)
                line[column] = QRgb(XGetPixel(shot, column, row)) | 0xff000000u;
        }
        changed = !compare || before != image;
    }
    if (shared)
        shot->data = nullptr;
    XDestroyImage(shot);
    return changed;
}

QImage XRV_DesktopUser::Spare(QRect area) const
{
    auto* x = static_cast<Display*>(m_x);
    if (area.isEmpty() && x)
        area = QRect(0, 0, DisplayWidth(x, DefaultScreen(x)), DisplayHeight(x, DefaultScreen(x)));
    for (auto kept = m_pictures.begin(); kept != m_pictures.end(); ++kept) {
        if (kept->size() == area.size() && kept->isDetached()) {
            QImage spare = std::move(*kept);
            m_pictures.erase(kept);
            return spare;
        }
    }
    return QImage(area.size(), QImage::Format_RGB32);
}

void XRV_DesktopUser::Keep(const QImage& image) const
{
    if (image.isNull())
        return;
    const auto same = [&image](const QImage& kept) { return kept.cacheKey() == image.cacheKey(); };
    if (std::any_of(m_pictures.begin(), m_pictures.end(), same))
        return;
    // A few screens' worth: the waits read two pictures of an area in turn,
    // and cases keep a few they compare with.
    constexpr std::size_t kKept = 8;
    if (m_pictures.size() >= kKept)
        m_pictures.erase(m_pictures.begin());
    m_pictures.push_back(image);
}

const QRegularExpression& XRV_DesktopUser::TitlePattern(const QString& title) const
{
    if (m_titlePattern.pattern() != title ||
        m_titlePattern.patternOptions() != QRegularExpression::CaseInsensitiveOption)
        m_titlePattern = QRegularExpression(title, QRegularExpression::CaseInsensitiveOption);
    return m_titlePattern;
}

QRect XRV_DesktopUser::FindWindow(const QString& title) const
{
    auto* x = static_cast<Display*>(m_x);
    if (!x)
        return QRect();
    TakeDrawings();
    const QRegularExpression& pattern = TitlePattern(title);
    XrvDesktopErrorsIgnored errors(x);
    const Window root = DefaultRootWindow(x);
    return XrvDesktopFind(x, root, root, pattern);
}

bool XRV_DesktopUser::CopiedText(QString& text, int ms, std::source_location where) const
{
    auto* x = static_cast<Display*>(m_x);
    if (!x)
        return false;
    const XRV_DesktopStep step(where, QStringLiteral("text copied"));
    const Window root = DefaultRootWindow(x);
    if (!m_requestor)
        m_requestor = XCreateSimpleWindow(x, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(x, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    const Atom property = XInternAtom(x, "CELVANE_COPIED", False);
    // Taken first: the program's copy takes it back, which tells it came.
    XSetSelectionOwner(x, clipboard, m_requestor, CurrentTime);
    XSync(x, False);
    if (!Keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}))
        return step.Ended(false);
    while (XGetSelectionOwner(x, clipboard) == m_requestor || XGetSelectionOwner(x, clipboard) == None) {
        if (step.Elapsed() > ms)
            return step.Ended(false);
        XRV_DesktopUser::Pause(20);
    }
    XDeleteProperty(x, m_requestor, property);
    m_answered = false;
    XConvertSelection(x, clipboard, utf8, property, m_requestor, CurrentTime);
    XFlush(x);
    while (!m_answered) {
        if (step.Elapsed() > ms)
            return step.Ended(false);
        XRV_DesktopUser::Pause(10);
        TakeDrawings();
    }
    if (m_answer == None)
        return step.Ended(false);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(x, m_requestor, property, 0, 65536, True, AnyPropertyType, &type,
                                         &format, &count, &after, &data) == Success &&
                      format == 8;
    text = read && data ? QString::fromUtf8(reinterpret_cast<const char*>(data), int(count)) : QString();
    if (data)
        XFree(data);
    return step.Ended(read);
}

bool XRV_DesktopUser::FocusOn(const QString& title, bool underPointer) const
{
    auto* x = static_cast<Display*>(m_x);
    if (!x)
        return false;
    const QRegularExpression& pattern = TitlePattern(title);
    XrvDesktopErrorsIgnored errors(x);
    const Window root = DefaultRootWindow(x);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x, &focus, &revert);
    // With the focus on the screen itself (as a closed dialog leaves it
    // without a window manager) keys go to the window under the pointer.
    if (focus == PointerRoot || focus == root) {
        if (!underPointer)
            return false;
        Window screen = None;
        int at[4] = {};
        unsigned int buttons = 0;
        if (!XQueryPointer(x, root, &screen, &focus, &at[0], &at[1], &at[2], &at[3], &buttons))
            return false;
    }
    // The focus may be on a window inside the titled one.
    while (focus != None && focus != PointerRoot && focus != root) {
        for (const QString& name : XrvDesktopTitles(x, focus)) {
            if (pattern.match(name).hasMatch())
                return true;
        }
        std::vector<Window> children;
        if (!XrvDesktopTree(x, focus, children, focus))
            return false;
    }
    return false;
}

std::vector<QRect> XRV_DesktopUser::Menus() const
{
    std::vector<QRect> menus;
    auto* x = static_cast<Display*>(m_x);
    if (!x)
        return menus;
    TakeDrawings();
    XrvDesktopErrorsIgnored errors(x);
    const Window root = DefaultRootWindow(x);
    std::vector<Window> children;
    Window parent = None;
    if (!XrvDesktopTree(x, root, children, parent))
        return menus;
    // The server lists the children bottom first. Without a window
    // manager a window's position is the screen's.
    for (const Window child : children) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x, child, &attributes) && attributes.map_state == IsViewable &&
            attributes.override_redirect && attributes.width > 0 && attributes.height > 0 &&
            XrvDesktopIsMenu(x, child))
            menus.emplace_back(attributes.x, attributes.y, attributes.width, attributes.height);
    }
    return menus;
}
