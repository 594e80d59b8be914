/*
 * Holds a layout's records, builds the four built-in layouts from one table, and turns a layout
 * into bytes and back. Windows are keyed by id and tool bars by name; setting one again replaces
 * it in place, so the setters make no duplicates. A look-up of a window the layout lacks falls
 * back to the built-in layout of its mode and keeps the answer. The two stream operators must name
 * the same fields in the same order, and the reader fills local variables first and assigns the
 * members only at the end.
 */
#include "XRVLayout.h"

#include <QIODevice>

#include <algorithm>

namespace {

using WindowInfo = UI_WindowState::WindowInfo_t;

// One window of the built-in layouts, in percent of the screen.
struct BuiltInWindow
{
    int id;
    // Edges, not sizes, and both ends count: window 6 with 41, 62, 98, 98 becomes a rectangle 58
    // wide and 37 high.
    int left, top, right, bottom;
    // BuiltIn overrides it for window 0, and in full-screen floating for windows 2, 6 and 10.
    bool shown; // in the floating and docking layouts
    std::vector<int> splitterSizes;
};

const std::vector<BuiltInWindow>& BuiltInWindows()
{
    // Built once, on the first call. The table's order becomes the order of the records in a
    // built-in layout, which operator== takes into account.
    static const std::vector<BuiltInWindow> windows{
        {6, 41, 62, 98, 98, true, {-1, 114, -1, 110}},
        {2, 5, 1, 68, 60, true, {}},
        {3, 10, 6, 73, 65, false, {}},
        {4, 15, 11, 78, 70, false, {}},
        {5, 20, 16, 83, 75, false, {}},
        {9, 19, 29, 81, 77, false, {}},
        {16, 1, 62, 34, 82, true, {}},
        {8, 1, 84, 34, 98, false, {}},
        {7, 70, 1, 97, 60, false, {200, -1, 150, -1}},
        {10, 66, 1, 98, 60, true, {250, -1, -1, 0}},
        {15, 1, 62, 34, 82, true, {}},
        {12, 1, 62, 34, 82, true, {}},
        {14, 1, 62, 34, 82, true, {}},
        {11, 1, 62, 34, 82, true, {}},
        {13, 1, 62, 34, 82, true, {}},
        {0, 10, 10, 89, 89, true, {}},
    };
    return windows;
}

XRVLayout BuiltIn(int id, int mode)
{
    XRVLayout layout(id);
    layout.SetValid(true);
    layout.SetName(QStringLiteral("Default"));
    layout.SetLayoutMode(mode);
    const bool fullScreenFloating = mode == XRVLayout::eFullScreenFloating;
    for (const BuiltInWindow& window : BuiltInWindows()) {
        // Full-screen floating has no record for window 0, so GetWindowInfo returns false for it
        // in that mode unless the layout was given one.
        if (window.id == 0 && fullScreenFloating)
            continue;
        WindowInfo info;
        info.window = window.id;
        info.geometry = QRect(QPoint(window.left, window.top), QPoint(window.right, window.bottom));
        info.relative = true;
        bool shown = window.shown;
        // Window 0 is shown in the docking modes alone; in the floating mode its record is kept
        // but hidden.
        if (window.id == 0)
            shown = XRVLayout::IsDockingMode(mode);
        info.visibility = shown ? UI_WindowState::eNormal : UI_WindowState::eHidden;
        if (fullScreenFloating) {
            if (window.id == 6 || window.id == 10)
                info.visibility = UI_WindowState::eHidden;
            else if (window.id == 2)
                info.visibility = UI_WindowState::eMaximized;
        }
        // An empty list in the table leaves the record's own initial splitter sizes in place.
        if (!window.splitterSizes.empty())
            info.splitterSizes = window.splitterSizes;
        layout.SetWindowInfo(info);
    }
    // The docking arrangements are laid out in code when a layout without a
    // saved main-window state is applied (XRVDockArrangement).
    layout.SetFloatingBarState(QLatin1String(XRVLayout::kDrawingToolBar), 5, 124, true);
    layout.SetFloatingBarState(QLatin1String(XRVLayout::kSceneToolBar), 5, 384, true);
    return layout;
}

// Two records are the same when these five fields match; the layout comparison goes by this.
bool SameWindowInfo(const WindowInfo& a, const WindowInfo& b)
{
    return a.window == b.window && a.geometry == b.geometry && a.relative == b.relative &&
           a.visibility == b.visibility && a.splitterSizes == b.splitterSizes;
}

// Tested before a stored count drives a loop: 0 and 64 pass, -1 and 65 do not.
bool CountIsSane(qint32 count)
{
    return count >= 0 && count <= XRVLayout::kMaxListCount;
}

} // namespace

XRVLayout::XRVLayout(int id) : m_id(id) {}

XRVLayout::~XRVLayout() = default;

void XRVLayout::CopyLayoutInfo(const XRVLayout& other)
{
    // The assignment replaces the id too, so it is put aside and written back.
    const qint32 id = m_id;
    *this = other;
    m_id = id;
}

void XRVLayout::SetWindowInfo(const UI_WindowState::WindowInfo_t& info)
{
    for (WindowInfo& held : m_windows) {
        if (held.window == info.window) {
            // Replacing in place keeps the record's position. Removing and appending it would make
            // two layouts with equal records compare as different.
            held = info;
            return;
        }
    }
    m_windows.push_back(info);
}

// May append to the window list although it is const, so references and iterators from
// GetWindowInfos() can become invalid; do not call it for a possibly missing id while looping over
// that list. When it returns false, info is unchanged, and callers may fill it with a fallback
// beforehand.
bool XRVLayout::GetWindowInfo(int id, UI_WindowState::WindowInfo_t& info) const
{
    for (const WindowInfo& held : m_windows) {
        if (held.window == id) {
            info = held;
            return true;
        }
    }
    // The built-in layout is read directly, never through this call, so a
    // window it lacks ends here.
    const XRVLayout defaults = DefaultLayout(m_mode);
    for (const WindowInfo& held : defaults.m_windows) {
        if (held.window == id) {
            // From here on the record is compared and saved with the layout, and it stays even if
            // the layout's mode changes later.
            m_windows.push_back(held);
            info = held;
            return true;
        }
    }
    return false;
}

void XRVLayout::SetFloatingBarState(const QString& name, int x, int y, bool visible)
{
    FloatingBarState_t state{x, y, visible, name};
    for (FloatingBarState_t& held : m_bars) {
        if (held.name == name) {
            held = state;
            return;
        }
    }
    m_bars.push_back(state);
}

void XRVLayout::GetFloatingBarState(const QString& name, int& x, int& y, bool& visible) const
{
    for (const FloatingBarState_t& held : m_bars) {
        if (held.name == name) {
            x = held.x;
            y = held.y;
            visible = held.visible;
            return;
        }
    }
}

XRVLayout XRVLayout::DefaultDockingLayout()
{
    // Ids and modes are separate numberings that overlap: 2 is the id of the default docking
    // layout but also the floating mode, so swapping the arguments would still compile.
    return BuiltIn(eDefaultDocking, eDocking);
}

XRVLayout XRVLayout::DefaultFullScreenDockingLayout()
{
    return BuiltIn(eDefaultFullScreenDocking, eFullScreenDocking);
}

XRVLayout XRVLayout::DefaultFloatingLayout()
{
    return BuiltIn(eDefaultFloating, eFloating);
}

XRVLayout XRVLayout::DefaultFullScreenFloatingLayout()
{
    return BuiltIn(eDefaultFullScreenFloating, eFullScreenFloating);
}

XRVLayout XRVLayout::DefaultLayout(int mode)
{
    switch (mode) {
    case eDocking:
        return DefaultDockingLayout();
    case eFullScreenDocking:
        return DefaultFullScreenDockingLayout();
    case eFloating:
        return DefaultFloatingLayout();
    case eFullScreenFloating:
        return DefaultFullScreenFloatingLayout();
    default:
        // Not valid and without windows, so a layout with an unknown mode has nothing to fall back
        // on in GetWindowInfo.
        return XRVLayout(eNoLayout);
    }
}

QByteArray XRVLayout::ToBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    PrepareStream(stream);
    stream << *this;
    return bytes;
}

XRVLayout XRVLayout::FromBytes(const QByteArray& bytes)
{
    // Starts out not valid. Empty bytes leave the magic at 0, which does not match, so the result
    // stays that way.
    XRVLayout layout;
    QDataStream stream(bytes);
    PrepareStream(stream);
    stream >> layout;
    return layout;
}

bool XRVLayout::operator==(const XRVLayout& other) const
{
    // Null and empty strings compare equal in Qt but are written differently to a stream, hence
    // the separate isNull() tests. The id counts as well, so a copy made by CopyLayoutInfo under
    // another id is not equal.
    return m_id == other.m_id && m_valid == other.m_valid && m_name == other.m_name &&
           m_mode == other.m_mode &&
           std::equal(m_windows.begin(), m_windows.end(), other.m_windows.begin(), other.m_windows.end(),
                      SameWindowInfo) &&
           m_centralWindow == other.m_centralWindow && m_mainWindowState == other.m_mainWindowState &&
           m_mainWindowState.isNull() == other.m_mainWindowState.isNull() &&
           m_name.isNull() == other.m_name.isNull() && m_overwritten == other.m_overwritten &&
           m_bars == other.m_bars;
}

QDataStream& operator<<(QDataStream& stream, const XRVLayout& layout)
{
    stream << XRVLayout::kMagic << XRVLayout::kFormatVersion << qint32(layout.GetID()) << layout.IsValid()
           << qint32(layout.GetLayoutMode()) << layout.GetName();
    // Written as qint32 because the reader takes four bytes; size() itself may be wider. The
    // reader refuses more than kMaxListCount entries.
    stream << qint32(layout.GetWindowInfos().size());
    for (const UI_WindowState::WindowInfo_t& info : layout.GetWindowInfos())
        stream << info;
    stream << qint32(layout.centralWindow()) << layout.GetMainWindowState()
           << qint32(layout.GetOverWritedLayout());
    stream << qint32(layout.GetFloatingBarStates().size());
    for (const XRVLayout::FloatingBarState_t& state : layout.GetFloatingBarStates())
        stream << state;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, XRVLayout& layout)
{
    qint32 magic = 0;
    stream >> magic;
    // This branch does not set the stream's status, so a caller has to look at IsValid() as well
    // as the status.
    if (magic != XRVLayout::kMagic) {
        layout.m_valid = false;
        return stream;
    }
    // Everything is read aside first: a damaged record changes nothing but
    // its valid flag.
    const auto damaged = [&stream, &layout]() -> QDataStream& {
        // An error already noted, such as the end of the data, is kept. A bad count leaves the
        // status Ok, so it is marked as corrupt here.
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadCorruptData);
        layout.m_valid = false;
        return stream;
    };
    qint32 version = 0, id = 0, mode = 0, windowCount = 0;
    bool valid = false;
    QString name;
    stream >> version >> id >> valid >> mode >> name >> windowCount;
    if (stream.status() != QDataStream::Ok || !CountIsSane(windowCount))
        return damaged();
    std::vector<UI_WindowState::WindowInfo_t> windows;
    for (qint32 i = 0; i < windowCount; ++i) {
        UI_WindowState::WindowInfo_t info;
        stream >> info;
        if (stream.status() != QDataStream::Ok || info.splitterSizes.size() > XRVLayout::kMaxListCount)
            return damaged();
        windows.push_back(std::move(info));
    }
    qint32 central = 0, overwritten = 0, barCount = 0;
    QByteArray state;
    stream >> central >> state >> overwritten >> barCount;
    if (stream.status() != QDataStream::Ok || !CountIsSane(barCount))
        return damaged();
    std::vector<XRVLayout::FloatingBarState_t> bars;
    for (qint32 i = 0; i < barCount; ++i) {
        XRVLayout::FloatingBarState_t bar;
        stream >> bar;
        if (stream.status() != QDataStream::Ok)
            return damaged();
        bars.push_back(std::move(bar));
    }
    // Nothing can fail from here on, so the members change together or not at all. The stored
    // valid flag is taken as it is: a readable record can still be not valid.
    layout.m_id = id;
    layout.m_valid = valid;
    layout.m_mode = mode;
    layout.m_name = name;
    layout.m_windows = std::move(windows);
    layout.m_centralWindow = central;
    layout.m_mainWindowState = state;
    layout.m_overwritten = overwritten;
    layout.m_bars = std::move(bars);
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const XRVLayout::FloatingBarState_t& state)
{
    return stream << state.x << state.y << state.visible << state.name;
}

QDataStream& operator>>(QDataStream& stream, XRVLayout::FloatingBarState_t& state)
{
    // Read aside, so a failed read leaves the caller's state as it was.
    XRVLayout::FloatingBarState_t read;
    stream >> read.x >> read.y >> read.visible >> read.name;
    if (stream.status() == QDataStream::Ok)
        state = std::move(read);
    return stream;
}
