/*
 * Keeps a second set of tab bars in step with those of the toolkit and wraps the toolkit's
 * handling of title drags. Events and signals that hint at a layout change lead to
 * ScheduleRefresh(), which queues one Refresh(); that pairs the bars, copies tabs and geometry,
 * and binds dock widgets to their tabs. Clicks go the other way, from the shown bar to the
 * toolkit's. Mouse events pass through FilterDockWidgetEvent(), which tracks one drag in m_drag
 * and reports hovers through DragHoverLayout().
 */
#include "GUT_DockingLayoutHooks.h"

#include "XRV_DockWidgetEx.h"
#include "XRV_MainWindowEx.h"
#include "XRV_MainWindowTabBarEx.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QRubberBand>
#include <QTimer>

namespace {
// One drag happens at a time, so the last hover is kept for all dock widgets.
QPointer<QDockWidget> s_lastHoverItem;
// Screen coordinates; RepeatHover() maps them back into the dock widget.
QPoint s_lastHoverPosition;

// Null for a dock widget that lacks the extension interface; callers then leave out its hooks but
// still track its drag and tabs.
XRV_DockWidgetEx* Extension(QDockWidget* dockWidget)
{
    return dynamic_cast<XRV_DockWidgetEx*>(dockWidget);
}

// The search starts at the parent, so the widget itself is never the answer.
QMainWindow* MainWindowOf(QWidget* widget)
{
    for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget())
        if (auto* mainWindow = qobject_cast<QMainWindow*>(parent))
            return mainWindow;
    return nullptr;
}

// The toolkit shows its gap indicator ("qt_rubberband") while a gap is open,
// once the layout has stopped animating; while it animates the answer is
// unknown and counts as open, so that a gap being opened is not refused.
bool GapMayBeOpen(const QMainWindow* mainWindow)
{
    if (!mainWindow)
        return false;
    for (const QRubberBand* indicator : mainWindow->findChildren<QRubberBand*>())
        if (indicator->objectName() == QLatin1String("qt_rubberband") && indicator->isVisible())
            return true;
    for (const QPropertyAnimation* animation : mainWindow->findChildren<QPropertyAnimation*>())
        if (animation->propertyName() == "geometry" && animation->state() == QAbstractAnimation::Running)
            return true;
    return false;
}

bool TitleAreaContains(const QDockWidget* dockWidget, const QPoint& position)
{
    if (const QWidget* title = dockWidget->titleBarWidget())
        return title->geometry().contains(position);
    // Without a title bar widget of its own, the title is the strip above the content: with
    // content starting at y = 22, rows 0 to 21 count. Without content the whole dock widget
    // counts.
    const int contentTop =
        dockWidget->widget() ? dockWidget->widget()->geometry().top() : dockWidget->height();
    return dockWidget->rect().contains(position) && position.y() < contentTop;
}

// A floating dock widget can be dragged by its title even when it is not marked movable.
bool CanStartTitleDrag(const QDockWidget* dockWidget)
{
    return dockWidget->features().testFlag(QDockWidget::DockWidgetMovable) || dockWidget->isFloating();
}
} // namespace

GUT_DockingLayoutHooks::GUT_DockingLayoutHooks(QMainWindow* mainWindow)
    : QObject(mainWindow), m_mainWindow(mainWindow)
{
    mainWindow->installEventFilter(this);
    // The first refresh waits for the event loop, so dock widgets added right after this
    // constructor are already seen by it.
    ScheduleRefresh();
}

GUT_DockingLayoutHooks* GUT_DockingLayoutHooks::Find(const QWidget* mainWindow)
{
    // The constructor makes the main window the parent, so a direct child is enough to look for;
    // hooks of a nested main window are not picked up.
    return mainWindow ? mainWindow->findChild<GUT_DockingLayoutHooks*>(QString(), Qt::FindDirectChildrenOnly)
                      : nullptr;
}

void GUT_DockingLayoutHooks::DragHoverLayout(QDockWidget* dockWidget, QMainWindow* mainWindow,
                                             const QPoint& position, bool repeat)
{
    if (!repeat) {
        s_lastHoverPosition = position;
        s_lastHoverItem = dockWidget;
    }
    XRV_DockWidgetEx* extension = Extension(dockWidget);
    if (extension)
        extension->OnDragOver();
    if (!mainWindow)
        mainWindow = MainWindowOf(dockWidget);
    // The repeated hover uses the stored item and position, not the arguments. The stored item is
    // a guarded pointer and is null once that dock widget is destroyed.
    if (repeat && s_lastHoverItem) {
        if (GUT_DockingLayoutHooks* hooks = Find(mainWindow))
            hooks->RepeatHover(s_lastHoverItem, s_lastHoverPosition);
    }
    // Tested last, because the repeated hover above may just have opened a gap.
    if (extension && !GapMayBeOpen(mainWindow))
        extension->PreventDockWidgetDrop(true);
}

void GUT_DockingLayoutHooks::RepeatHover(QDockWidget* dockWidget, const QPoint& position)
{
    // Only a drag still under way for this dock widget can be repeated; after EndDrag() a late
    // call does nothing.
    if (m_drag.dockWidget != dockWidget || !m_drag.dragging)
        return;
    // A move to the same place makes the toolkit's layout hover there again.
    QMouseEvent move(QEvent::MouseMove, QPointF(dockWidget->mapFromGlobal(position)), QPointF(position),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // Called directly rather than sent, so event filters are bypassed: FilterDockWidgetEvent()
    // does not see this move and cannot report it as a new hover. The cast is needed because
    // event() is public in QObject but protected in QDockWidget.
    static_cast<QObject*>(dockWidget)->event(&move);
}

// The toolkit shows a tabbed area's bar when the area has a gap or several
// tabs; a bar it does not show is parked outside the window or hidden.
bool GUT_DockingLayoutHooks::IsShown(const QTabBar* toolkitBar) const
{
    return !toolkitBar->isHidden() && m_mainWindow->rect().intersects(toolkitBar->geometry());
}

void GUT_DockingLayoutHooks::ScheduleRefresh()
{
    // A burst of layout events leads to a single refresh once control returns to the event loop.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, &GUT_DockingLayoutHooks::Refresh);
}

void GUT_DockingLayoutHooks::Refresh()
{
    // Cleared before the work, so that a change caused by the refresh itself can still schedule
    // another pass.
    m_refreshPending = false;
    WatchDockWidgets();
    PairToolkitTabBars();

    // Bars the layout keeps hidden (spare ones may still list dock widgets
    // that moved) go first, so that the visible bars decide.
    std::set<QDockWidget*> inTabBars;
    // Dock widgets listed by bars that are not shown. SyncTabBar() has already renewed their
    // binding, so the loop below must not disconnect them, but they still need their titles.
    std::set<QDockWidget*> ignored;
    for (TabBarPair& pair : m_tabBars)
        if (!IsShown(pair.toolkit))
            SyncTabBar(pair, ignored);
    for (TabBarPair& pair : m_tabBars)
        if (IsShown(pair.toolkit))
            SyncTabBar(pair, inTabBars);

    // What remains is docked and visible without a shown tab, so its own title is the only one it
    // has.
    for (QDockWidget* dockWidget : m_mainWindow->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (dockWidget->isFloating() || dockWidget->isHidden() || inTabBars.count(dockWidget))
            continue;
        if (XRV_DockWidgetEx* extension = Extension(dockWidget)) {
            if (!ignored.count(dockWidget))
                extension->Disconnect();
            extension->EnsureTitleVisible(true);
        }
    }
}

void GUT_DockingLayoutHooks::WatchDockWidgets()
{
    for (QDockWidget* dockWidget : m_mainWindow->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        // A second insertion of the same address fails, which keeps the filter and the connections
        // from being installed twice.
        if (!m_watchedDockWidgets.insert(dockWidget).second)
            continue;
        dockWidget->installEventFilter(this);
        // The address must leave the set on destruction, or a later dock widget allocated at the
        // same address would be taken for one already watched.
        connect(dockWidget, &QObject::destroyed, this,
                [this](QObject* gone) { m_watchedDockWidgets.erase(gone); });
        connect(dockWidget, &QDockWidget::topLevelChanged, this, &GUT_DockingLayoutHooks::ScheduleRefresh);
    }
}

bool GUT_DockingLayoutHooks::IsShownTabBar(const QTabBar* bar) const
{
    for (const TabBarPair& pair : m_tabBars)
        if (pair.shown == bar)
            return true;
    return false;
}

void GUT_DockingLayoutHooks::PairToolkitTabBars()
{
    // A toolkit bar that was destroyed leaves a null pointer in its pair; the bar laid over it has
    // no further use and goes with it.
    std::erase_if(m_tabBars, [](TabBarPair& pair) {
        if (pair.toolkit)
            return false;
        delete pair.shown.data();
        return true;
    });

    for (QTabBar* toolkit : m_mainWindow->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        // The shown bars are direct children of the main window too. Without these tests they
        // would be taken for toolkit bars and get bars of their own, and known toolkit bars would
        // be paired again.
        if (IsShownTabBar(toolkit) || dynamic_cast<XRV_MainWindowTabBarEx*>(toolkit) ||
            GetShownTabBar(toolkit))
            continue;
        QTabBar* shown = nullptr;
        if (auto* supplier = dynamic_cast<XRV_MainWindowEx*>(m_mainWindow))
            shown = supplier->CreateTabBar(m_mainWindow);
        // A main window without the supplier interface, or one that returns null, gets a plain tab
        // bar.
        if (!shown)
            shown = new QTabBar(m_mainWindow);
        if (shown->parentWidget() != m_mainWindow)
            shown->setParent(m_mainWindow);
        shown->setShape(QTabBar::RoundedSouth);
        shown->setDrawBase(true);
        shown->setElideMode(Qt::ElideRight);
        connect(shown, &QTabBar::currentChanged, this,
                [this, shown](int index) { OnShownTabChanged(shown, index); });
        // Moves, resizes, shows and hides of the toolkit's bar reach eventFilter() this way, so
        // the bar above it follows.
        toolkit->installEventFilter(this);
        connect(toolkit, &QTabBar::currentChanged, this, &GUT_DockingLayoutHooks::ScheduleRefresh);
        m_tabBars.push_back({toolkit, shown});
    }
}

QDockWidget* GUT_DockingLayoutHooks::FindDockWidget(quintptr tabId) const
{
    // The toolkit's tab data is the dock widget's address; it is only
    // compared, never followed.
    for (QDockWidget* dockWidget : m_mainWindow->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (reinterpret_cast<quintptr>(dockWidget) == tabId)
            return dockWidget;
    return nullptr;
}

// Copies the toolkit bar's tabs to the shown bar, reusing tabs already there, and adds each dock
// widget found to inTabBars. With three shown tabs and two to list, the first two are updated in
// place and the third is removed.
void GUT_DockingLayoutHooks::SyncTabBar(TabBarPair& pair, std::set<QDockWidget*>& inTabBars)
{
    QTabBar* toolkit = pair.toolkit;
    QTabBar* shown = pair.shown;
    if (!shown)
        return;

    std::vector<XRV_DockWidgetEx*> bound;
    int tabs = 0;
    int current = -1;
    // Adding, removing and selecting tabs would otherwise emit currentChanged, and
    // OnShownTabChanged() would switch the toolkit's tab in the middle of the copy.
    const bool blocked = shown->blockSignals(true);
    for (int i = 0; i < toolkit->count(); ++i) {
        const quintptr id = static_cast<quintptr>(toolkit->tabData(i).toULongLong());
        QDockWidget* dockWidget = FindDockWidget(id);
        if (!dockWidget)
            continue;
        inTabBars.insert(dockWidget);
        if (XRV_DockWidgetEx* extension = Extension(dockWidget)) {
            // The earlier binding is dropped before the new id and bar are set.
            extension->Disconnect();
            extension->SetTabId(id);
            extension->ConnectTo(shown);
            bound.push_back(extension);
        }
        const QString title = dockWidget->windowTitle();
        if (tabs == shown->count())
            shown->addTab(title);
        else if (shown->tabText(tabs) != title)
            shown->setTabText(tabs, title);
        shown->setTabToolTip(tabs, title);
        if (static_cast<quintptr>(shown->tabData(tabs).toULongLong()) != id)
            shown->setTabData(tabs, QVariant::fromValue<quintptr>(id));
        if (i == toolkit->currentIndex())
            current = tabs;
        ++tabs;
    }
    while (shown->count() > tabs)
        shown->removeTab(shown->count() - 1);
    if (current >= 0)
        shown->setCurrentIndex(current);
    shown->blockSignals(blocked);

    const bool visible = IsShown(toolkit);
    shown->setShape(toolkit->shape());
    shown->setDrawBase(toolkit->drawBase());
    // Set only when different, so an unchanged layout causes no needless move or resize.
    if (shown->geometry() != toolkit->geometry())
        shown->setGeometry(toolkit->geometry());
    shown->setVisible(visible);
    // Both bars are siblings at the same place; the shown one must be on top to cover the
    // toolkit's and take its clicks.
    if (visible)
        shown->raise();
    // Titles take the opposite state of the bar: hidden while the tabs name the dock widgets,
    // visible otherwise.
    for (XRV_DockWidgetEx* extension : bound)
        extension->EnsureTitleVisible(!visible);
}

void GUT_DockingLayoutHooks::OnShownTabChanged(QTabBar* shown, int index)
{
    // The toolkit's bar does the actual switch of dock widgets; its own currentChanged then
    // schedules a refresh.
    for (TabBarPair& pair : m_tabBars)
        if (pair.shown == shown && pair.toolkit && index < pair.toolkit->count())
            pair.toolkit->setCurrentIndex(index);
}

QTabBar* GUT_DockingLayoutHooks::GetShownTabBar(const QTabBar* toolkitBar) const
{
    for (const TabBarPair& pair : m_tabBars)
        if (pair.toolkit == toolkitBar)
            return pair.shown;
    return nullptr;
}

std::vector<QTabBar*> GUT_DockingLayoutHooks::GetToolkitTabBars() const
{
    std::vector<QTabBar*> bars;
    // A toolkit bar destroyed since the last refresh still has its pair here, with a null pointer,
    // and is skipped.
    for (const TabBarPair& pair : m_tabBars)
        if (pair.toolkit)
            bars.push_back(pair.toolkit);
    return bars;
}

bool GUT_DockingLayoutHooks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mainWindow) {
        switch (event->type()) {
        case QEvent::ContextMenu:
            // The main window has no context menu of its own.
            event->accept();
            return true;
        case QEvent::LayoutRequest:
        case QEvent::ChildPolished:
        case QEvent::ChildRemoved:
            ScheduleRefresh();
            break;
        default:
            break;
        }
        return false;
    }
    // Filters are installed on the main window, its dock widgets and the toolkit's bars, so
    // whatever passes this test comes from a bar.
    if (auto* dockWidget = qobject_cast<QDockWidget*>(watched))
        return FilterDockWidgetEvent(dockWidget, event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        ScheduleRefresh();
        break;
    default:
        break;
    }
    return false;
}

// Mouse events of a title drag are handed to the dock widget here, so that
// each hook runs right before or after the toolkit's own step.
bool GUT_DockingLayoutHooks::FilterDockWidgetEvent(QDockWidget* dockWidget, QEvent* event)
{
    XRV_DockWidgetEx* extension = Extension(dockWidget);
    // Through QObject the protected event() can be called, and a direct call does not run the
    // event filters again. Each case that delivers the event this way returns true, or the dock
    // widget would handle it twice.
    QObject* receiver = dockWidget;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint position = mouse->position().toPoint();
        // Worked out before the toolkit handles the press, while the title and the drag state are
        // still those the user pressed on.
        const bool titlePress = mouse->button() == Qt::LeftButton && !m_drag.dragging &&
                                dockWidget->parentWidget() == m_mainWindow && CanStartTitleDrag(dockWidget) &&
                                TitleAreaContains(dockWidget, position);
        receiver->event(event);
        if (titlePress) {
            m_drag = {dockWidget, position, false};
            if (extension)
                extension->StopDragHoverMonitoring();
        }
        return true;
    }
    case QEvent::MouseMove: {
        if (m_drag.dockWidget != dockWidget)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        // Pressed at (40, 8) in the dock widget with the pointer now at (500, 300), the window
        // moves to (460, 292). The toolkit never sees this move, so its layout does not hover.
        if (m_drag.dragging && mouse->modifiers().testFlag(Qt::ControlModifier)) {
            // The window follows the pointer; no gap opens or moves.
            dockWidget->move(global - m_drag.pressPosition);
            event->accept();
            return true;
        }
        // The distance is the sum of both axes: with a start distance of 10, a move by (7, 4)
        // counts as 11 and starts the drag.
        const bool starts = !m_drag.dragging && !dockWidget->isFloating() &&
                            (mouse->position().toPoint() - m_drag.pressPosition).manhattanLength() >
                                QApplication::startDragDistance();
        // Monitoring begins before the toolkit handles the move, so that it already runs when the
        // dock widget is pulled out.
        if (starts && extension)
            extension->StartDragHoverMonitoring();
        receiver->event(event);
        if (starts) {
            // Floating is the sign that the toolkit really began the drag. If the dock widget is
            // still docked, monitoring stops and a later move may try again.
            m_drag.dragging = dockWidget->isFloating();
            if (!m_drag.dragging && extension)
                extension->StopDragHoverMonitoring();
        }
        // Handling the move can close the dock widget and so end the drag, which clears the
        // pointer; no hover is reported then.
        if (m_drag.dragging && m_drag.dockWidget)
            DragHoverLayout(dockWidget, m_mainWindow, global, false);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (m_drag.dockWidget != dockWidget || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // The toolkit drops the dock widget first, while the drag state still stands; only then is
        // the drag ended.
        receiver->event(event);
        EndDrag();
        return true;
    }
    case QEvent::Close:
        // Closing ends the toolkit's drag without a release.
        if (m_drag.dockWidget == dockWidget)
            EndDrag();
        ScheduleRefresh();
        return false;
    case QEvent::Hide:
    case QEvent::Show:
    case QEvent::WindowTitleChange:
        ScheduleRefresh();
        return false;
    default:
        return false;
    }
}

void GUT_DockingLayoutHooks::EndDrag()
{
    // Kept aside because the reset on the next line clears the pointer. The state is reset before
    // the dock widget is told, so a repeat hover requested from that call finds no drag.
    QPointer<QDockWidget> dockWidget = m_drag.dockWidget;
    m_drag = {};
    if (dockWidget)
        if (XRV_DockWidgetEx* extension = Extension(dockWidget))
            extension->StopDragHoverMonitoring();
}
