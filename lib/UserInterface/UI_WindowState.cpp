/*
 * Copies a window's placement into a caller's record and back. SaveState finds the widget to be
 * placed, turns its pixels into percentages on request and notes the visibility; LoadState goes
 * the other way through LoadGeometry, LoadVisibility and then the window's own slot. Splitter
 * sizes have a separate pair of methods that the caller must call itself. The class holds no data
 * between calls; everything lives in the record, which the stream operators write and read in one
 * fixed field order.
 */
#include "UI_WindowState.h"

#include "GUT_NullTarget.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QWidget>

namespace {
// The leading 1 is the code Qt's SLOT() macro puts before a signature. Both slots are optional, so
// a window is asked whether it has them.
constexpr const char* kSaveStateSlot = "1SaveState()";
constexpr const char* kRestoreStateSlot = "1RestoreState(bool)";

bool OnSomeScreen(const QPoint& point)
{
    return QGuiApplication::screenAt(point) != nullptr;
}
} // namespace

UI_WindowState* UI_WindowState::Get()
{
    static UI_WindowState instance;
    return &instance;
}

bool UI_WindowState::IsMDIWindow(const QWidget* window)
{
    // Workspaces are multiple-document areas here; their windows sit in a
    // sub-window frame whose parent is the area's viewport.
    const QWidget* parent = window ? window->parentWidget() : nullptr;
    // In a QMdiArea the grandparent is the viewport, so the test of the parent for QMdiSubWindow
    // is the one that matches. inherits() compares names, so no header of these classes is needed.
    const QWidget* grandParent = parent ? parent->parentWidget() : nullptr;
    return grandParent && (grandParent->inherits("QWorkspace") || grandParent->inherits("QMdiArea") ||
                           parent->inherits("QMdiSubWindow"));
}

QWidget* UI_WindowState::PlacementTarget(QWidget* window)
{
    // Moving an MDI window itself would only shift it inside its frame.
    return IsMDIWindow(window) ? window->parentWidget() : window;
}

// A child's position counts from its parent's corner, hence rect(), which starts at 0,0, and not
// geometry(). Without a screen the result is a null rectangle.
QRect UI_WindowState::ReferenceArea(const QWidget* target)
{
    if (target->isWindow() || !target->parentWidget()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    }
    return target->parentWidget()->rect();
}

// Gives whole percentages, cut toward zero: 500 on an area 1920 wide starting at 0 becomes 26 and
// comes back as 499. An empty reference leaves the values unchanged, which avoids a division by
// zero.
void UI_WindowState::RelativePosFromAbsolutePos(int& left, int& top, int& width, int& height,
                                                const QRect& reference)
{
    if (reference.width() == 0 || reference.height() == 0)
        return;
    left = (left - reference.left()) * 100 / reference.width();
    top = (top - reference.top()) * 100 / reference.height();
    width = width * 100 / reference.width();
    height = height * 100 / reference.height();
}

void UI_WindowState::AbsolutePosFromRelativePos(int& left, int& top, int& width, int& height,
                                                const QRect& reference)
{
    left = reference.width() * left / 100 + reference.left();
    top = reference.height() * top / 100 + reference.top();
    width = reference.width() * width / 100;
    height = reference.height() * height / 100;
}

void UI_WindowState::SaveState(WindowInfo_t& info, QWidget* window, bool relative)
{
    if (!window)
        return;
    if (GUT_NullTarget::RespondsToSlot(window, kSaveStateSlot))
        GUT_NullTarget::PerformSlot(window, kSaveStateSlot);

    QWidget* target = PlacementTarget(window);
    // The normal geometry of a maximised window is what is kept; the toolkit
    // remembers it, so the window need not leave the maximised state.
    const bool maximized = window->isMaximized();
    QPoint framePosition = target->pos();
    QSize size = target->size();
    if (maximized && target == window) {
        const QRect normal = window->normalGeometry();
        // normalGeometry leaves out the frame while pos() includes it, so the frame's offset is
        // subtracted: a normal corner of 100,130 below a 30 pixel title bar is kept as 100,100,
        // ready for move().
        framePosition = normal.topLeft() - (window->geometry().topLeft() - window->frameGeometry().topLeft());
        size = normal.size();
    }
    int left = framePosition.x();
    int top = framePosition.y();
    int width = size.width();
    int height = size.height();
    if (relative)
        RelativePosFromAbsolutePos(left, top, width, height, ReferenceArea(target));
    info.relative = relative;
    info.geometry = QRect(left, top, width, height);

    // Hidden comes first because a hidden window may still carry the minimised or maximised state.
    if (window->isHidden())
        info.visibility = eHidden;
    else if (window->isMinimized())
        info.visibility = eMinimized;
    else if (maximized)
        info.visibility = eMaximized;
    else
        info.visibility = eNormal;
}

// Replaces the corner, then the size, then the corner again, each only if needed. On a single 1920
// by 1080 screen, 1800,100 with size 400 by 300 ends at x 2200; with defaults 200,100 and 960 by
// 540 the new size ends at 2760, so the default corner is taken too.
void UI_WindowState::EnsureWidgetIsVisible(const QWidget* target, int& left, int& top, int& width,
                                           int& height, const QRect& defaults)
{
    if (target->isWindow()) {
        if (!OnSomeScreen(QPoint(left, top))) {
            left = defaults.left();
            top = defaults.top();
        }
        if (!OnSomeScreen(QPoint(left + width, top + height))) {
            width = defaults.width();
            height = defaults.height();
            if (!OnSomeScreen(QPoint(left + width, top + height))) {
                left = defaults.left();
                top = defaults.top();
            }
        }
        return;
    }
    const QWidget* parent = target->parentWidget();
    if (!parent)
        return;
    if (left < 0 || top < 22 || left > parent->width() || top > parent->height()) {
        left = defaults.left();
        top = defaults.top();
    }
    // Captures by reference, so the second call tests the default size.
    const auto fits = [&] { return left + width <= parent->width() && top + height <= parent->height(); };
    if (!fits()) {
        width = defaults.width();
        height = defaults.height();
        if (!fits()) {
            left = defaults.left();
            top = defaults.top();
        }
    }
}

void UI_WindowState::LoadGeometry(const WindowInfo_t& info, QWidget* window, int defaultLeft, int defaultTop,
                                  int defaultWidth, int defaultHeight, bool)
{
    if (!window)
        return;
    QWidget* target = PlacementTarget(window);
    const QRect reference = ReferenceArea(target);

    int left = info.geometry.x();
    int top = info.geometry.y();
    int width = info.geometry.width();
    int height = info.geometry.height();
    if (info.relative)
        AbsolutePosFromRelativePos(left, top, width, height, reference);
    // The defaults are percentages even when the record holds pixels, so this conversion has no
    // condition.
    AbsolutePosFromRelativePos(defaultLeft, defaultTop, defaultWidth, defaultHeight, reference);
    EnsureWidgetIsVisible(target, left, top, width, height,
                          QRect(defaultLeft, defaultTop, defaultWidth, defaultHeight));

    if (target->isWindow()) {
        // Settles the window manager's placement away from the screen first.
        target->hide();
        target->resize(1, 1);
        target->move(-1000, -1000);
        target->hide();
    }
    target->move(0, 0);
    target->resize(width, height);
    target->move(left, top);
    if (IsMDIWindow(window))
        window->hide();
}

void UI_WindowState::LoadVisibility(const WindowInfo_t& info, QWidget* window, Visibility_t visibility,
                                    bool flag)
{
    if (!window)
        return;
    // The record's visibility is a plain int that may come from a stream; a value outside the
    // enumeration changes nothing.
    switch (flag ? static_cast<int>(visibility) : info.visibility) {
    case eHidden:
        window->hide();
        break;
    case eMinimized:
        window->showMinimized();
        break;
    case eNormal:
        window->showNormal();
        break;
    case eMaximized:
        window->showMaximized();
        break;
    default:
        break;
    }
}

// Geometry must come first: LoadGeometry hides a top-level window, and LoadVisibility then shows
// it as wanted. The window's own RestoreState slot runs last, on the placed window.
void UI_WindowState::LoadState(const WindowInfo_t& info, QWidget* window, int defaultLeft, int defaultTop,
                               int defaultWidth, int defaultHeight, Visibility_t visibility, bool flag)
{
    if (!window)
        return;
    LoadGeometry(info, window, defaultLeft, defaultTop, defaultWidth, defaultHeight, flag);
    LoadVisibility(info, window, visibility, flag);
    if (GUT_NullTarget::RespondsToSlot(window, kRestoreStateSlot))
        GUT_NullTarget::PerformSlotWithArg(window, kRestoreStateSlot, flag);
}

// Sizes are stored by running position alone, so loading relies on findChildren giving the
// splitters in the same order. Entries past the last pane keep their old values.
void UI_WindowState::SaveSplitterSizes(WindowInfo_t& info, QWidget* window)
{
    if (!window)
        return;
    std::size_t index = 0;
    for (const QSplitter* splitter : window->findChildren<QSplitter*>()) {
        for (int size : splitter->sizes()) {
            // More panes than the record holds: the list grows.
            if (index == info.splitterSizes.size())
                info.splitterSizes.push_back(size);
            else
                info.splitterSizes[index] = size;
            ++index;
        }
    }
}

void UI_WindowState::LoadSplitterSizes(const WindowInfo_t& info, QWidget* window, std::vector<int> sizes,
                                       bool flag)
{
    if (!window)
        return;
    const std::vector<int>& source = flag ? sizes : info.splitterSizes;
    std::size_t index = 0;
    // The index runs on across splitters: with two and three panes they take entries 0 to 1 and 2
    // to 4, so a list of four leaves the fifth pane alone.
    for (QSplitter* splitter : window->findChildren<QSplitter*>()) {
        // Panes beyond the list keep their current sizes.
        QList<int> paneSizes = splitter->sizes();
        for (int pane = 0; pane < paneSizes.size(); ++pane, ++index)
            if (index < source.size())
                paneSizes[pane] = source[index];
        // With sizes 200 and -1 in a horizontal splitter 800 wide, the -1 becomes 800; setSizes
        // then shares out the real space using the numbers as weights.
        if (!paneSizes.isEmpty() && paneSizes.back() == -1) {
            const int extent =
                splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
            paneSizes[paneSizes.indexOf(-1)] = extent;
        }
        splitter->setSizes(paneSizes);
    }
}

// The field order must match operator>>, and the casts fix the width of each number. The count
// goes before the sizes because the reader needs it to find the record's end.
QDataStream& operator<<(QDataStream& stream, const UI_WindowState::WindowInfo_t& info)
{
    stream << qint32(info.window) << info.geometry << info.relative << qint32(info.visibility)
           << qint32(info.splitterSizes.size());
    for (int size : info.splitterSizes)
        stream << qint32(size);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, UI_WindowState::WindowInfo_t& info)
{
    // Filled apart and moved into info only at the end, so an early return leaves info whole. A
    // new record starts with four zero panes, which must be cleared or the streamed sizes would
    // follow them.
    UI_WindowState::WindowInfo_t read;
    qint32 window = 0;
    qint32 visibility = 0;
    qint32 count = 0;
    stream >> window >> read.geometry >> read.relative >> visibility >> count;
    if (stream.status() != QDataStream::Ok)
        return stream;
    if (count < 0) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    // Sizes are read one at a time, so a count larger than the bytes left
    // fails at the end of the data instead of allocating for it.
    read.splitterSizes.clear();
    for (qint32 i = 0; i < count; ++i) {
        qint32 size = 0;
        stream >> size;
        if (stream.status() != QDataStream::Ok)
            return stream;
        read.splitterSizes.push_back(size);
    }
    read.window = window;
    read.visibility = visibility;
    info = std::move(read);
    return stream;
}
