#pragma once
// What the main window's docking layout must do beyond the toolkit's own,
// built over the toolkit's public interface and installed once on a main
// window:
// - the tabs of every tabbed dock area are shown by a bar that the main window
//   creates (XRV_MainWindowEx), laid over the toolkit's own bar, whose dock
//   widgets are bound to their tabs and hide their titles while it shows;
// - a title drag of a dock widget reports its press, start, hovers and end to
//   the dock widget (XRV_DockWidgetEx), which may refuse the drop; with
//   Control held the dragged window follows the pointer and no gap opens;
// - the main window shows no context menu of its own.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTabBar>

#include <set>
#include <vector>

class QDockWidget;
class QMainWindow;

class GUT_DockingLayoutHooks : public QObject
{
    Q_OBJECT
public:
    // Owned by the main window.
    explicit GUT_DockingLayoutHooks(QMainWindow* mainWindow);

    static GUT_DockingLayoutHooks* Find(const QWidget* mainWindow);

    // Reports a hover of a dragged dock widget at a screen position. With
    // repeat the last hover is done again (the dock widget calls it once it
    // allows the drop); the main window defaults to the dock widget's. A hover
    // that leaves no gap makes the dock widget refuse the drop.
    static void DragHoverLayout(QDockWidget* dockWidget, QMainWindow* mainWindow, const QPoint& position,
                                bool repeat);

    // Brings the tab bars and titles in line with the layout at once; it also
    // runs by itself after every change of the layout.
    void Refresh();
    // The bar shown over a tabbed area's toolkit bar; null when none.
    QTabBar* GetShownTabBar(const QTabBar* toolkitBar) const;
    // The toolkit's bars of the tabbed areas, in the order they appeared.
    std::vector<QTabBar*> GetToolkitTabBars() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TabBarPair
    {
        QPointer<QTabBar> toolkit;
        QPointer<QTabBar> shown;
    };
    struct DragState
    {
        QPointer<QDockWidget> dockWidget;
        QPoint pressPosition; // in the dock widget
        bool dragging = false;
    };

    bool IsShown(const QTabBar* toolkitBar) const;
    void ScheduleRefresh();
    void WatchDockWidgets();
    void PairToolkitTabBars();
    void SyncTabBar(TabBarPair& pair, std::set<QDockWidget*>& inTabBars);
    QDockWidget* FindDockWidget(quintptr tabId) const;
    bool IsShownTabBar(const QTabBar* bar) const;
    void OnShownTabChanged(QTabBar* shown, int index);
    bool FilterDockWidgetEvent(QDockWidget* dockWidget, QEvent* event);
    void EndDrag();
    void RepeatHover(QDockWidget* dockWidget, const QPoint& position);

    QMainWindow* m_mainWindow;
    std::vector<TabBarPair> m_tabBars;
    std::set<const QObject*> m_watchedDockWidgets;
    DragState m_drag;
    bool m_refreshPending = false;
};
