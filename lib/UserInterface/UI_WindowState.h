#pragma once
// Where a managed window was, how large, whether it was shown, minimised or
// maximised, and how its splitters were divided: captured into a record, put
// back, and streamed in the workspace layouts. Positions may be kept as
// percentages of the screen (or of the parent) so that a layout fits another
// screen; restoring always keeps the window reachable.

#include <QRect>

#include <vector>

class QDataStream;
class QWidget;

class UI_WindowState
{
public:
    enum Visibility_t {
        eHidden = 0, // explicitly hidden
        eMinimized = 1,
        eNormal = 2,
        eMaximized = 3,
    };

    struct WindowInfo_t
    {
        int window = 0; // the shell's window kind, the record's key in a layout
        // Frame position and content size; percentages when relative.
        QRect geometry;
        bool relative = false;
        int visibility = eNormal;
        // The panes of all splitters of the window, splitter after splitter.
        std::vector<int> splitterSizes = std::vector<int>(4, 0);
    };

    static UI_WindowState* Get();

    void SaveState(WindowInfo_t& info, QWidget* window, bool relative);
    // The default rectangle is in percentages of the reference area.
    void LoadGeometry(const WindowInfo_t& info, QWidget* window, int defaultLeft, int defaultTop,
                      int defaultWidth, int defaultHeight, bool);
    // With the flag the given visibility is applied, else the record's.
    void LoadVisibility(const WindowInfo_t& info, QWidget* window, Visibility_t visibility, bool flag);
    void LoadState(const WindowInfo_t& info, QWidget* window, int defaultLeft, int defaultTop,
                   int defaultWidth, int defaultHeight, Visibility_t visibility, bool flag);

    void SaveSplitterSizes(WindowInfo_t& info, QWidget* window);
    // With the flag the given sizes are used, else the record's.
    void LoadSplitterSizes(const WindowInfo_t& info, QWidget* window, std::vector<int> sizes, bool flag);

    // A window inside a multiple-document area, placed through its frame.
    static bool IsMDIWindow(const QWidget* window);
    static void RelativePosFromAbsolutePos(int& left, int& top, int& width, int& height,
                                           const QRect& reference);
    static void AbsolutePosFromRelativePos(int& left, int& top, int& width, int& height,
                                           const QRect& reference);
    // The available area of the primary screen for a window, the parent's
    // rectangle for a child.
    static QRect ReferenceArea(const QWidget* target);

private:
    UI_WindowState() = default;

    static QWidget* PlacementTarget(QWidget* window);
    static void EnsureWidgetIsVisible(const QWidget* target, int& left, int& top, int& width, int& height,
                                      const QRect& defaults);
};

QDataStream& operator<<(QDataStream& stream, const UI_WindowState::WindowInfo_t& info);
// A damaged record sets the stream's status and leaves the record as it was.
QDataStream& operator>>(QDataStream& stream, UI_WindowState::WindowInfo_t& info);
