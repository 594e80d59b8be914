/*
 * Carries a dock widget's title in a one-tab bar and turns signals from that bar, or from the
 * group bar bound through ConnectTo, into mouse events and actions on the dock widget. Several
 * dock widgets can listen to one group bar, so each handler first compares the reported id with
 * m_tabId. During a drag, StartDragHoverMonitoring clears the allowed areas; after OnDragOver, a
 * periodic check looks for a resting pointer and gives them back, and a single-shot check then
 * opens the gap.
 */
#include "GUT_MainWindowDockWidget.h"

#include "GUT_DockingLayoutHooks.h"
#include "GUT_MainWindowTabBar.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLayout>
#include <QMouseEvent>
#include <QStyleOptionDockWidget>

namespace {
// One drag happens at a time, so these are shared by every dock widget.
bool s_dragging = false;
bool s_savedAreasSet = false;
Qt::DockWidgetAreas s_savedAllowedAreas = Qt::AllDockWidgetAreas;
} // namespace

GUT_MainWindowDockWidget::GUT_MainWindowDockWidget(const UT_String& id, const UT_String& title,
                                                   QWidget* parent, Qt::WindowFlags flags)
    : GUT_DockWidget(id, title, parent, flags)
{
    m_emptyTitle = new QWidget(this);

    m_titleTabBar = new GUT_MainWindowTabBar(this);
    m_titleTabBar->setShape(QTabBar::RoundedNorth);
    m_titleTabBar->setDrawBase(true);
    m_titleTabBar->setElideMode(Qt::ElideRight);
    const int tab = m_titleTabBar->addTab(title.ToQString());
    // Needed before buttons can appear, because UpdateButton skips a tab whose id is still 0; the
    // tab bar's deferred update picks it up later.
    m_titleTabBar->setTabData(tab, QVariant::fromValue<quintptr>(m_tabId));
    AddCloseButton(m_titleTabBar);
    setTitleBarWidget(m_titleTabBar);
    EnsureTitleVisible(true);
    ConnectSignals(m_titleTabBar);

    connect(&m_dragDeltaTimer, &QTimer::timeout, this, &GUT_MainWindowDockWidget::OnCheckDragDelta);
    connect(&m_lastPositionTimer, &QTimer::timeout, this, &GUT_MainWindowDockWidget::OnCheckLastDragPosition);
    m_lastPositionTimer.setSingleShot(true);
}

void GUT_MainWindowDockWidget::AddCloseButton(GUT_MainWindowTabBar* bar)
{
    QStyleOptionDockWidget option;
    initStyleOption(&option);
    const QIcon icon = style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this);
    const QRect rect = style()->subElementRect(QStyle::SE_DockWidgetCloseButton, &option, nullptr);
    bar->addButton(GUT_MainWindowTabBarButton::eBtnClose, icon, rect);
}

void GUT_MainWindowDockWidget::ConnectSignals(GUT_MainWindowTabBar* bar)
{
    connect(bar, &GUT_MainWindowTabBar::mousePressed, this, &GUT_MainWindowDockWidget::OnTabBarMousePressed);
    connect(bar, &GUT_MainWindowTabBar::mouseMove, this, &GUT_MainWindowDockWidget::OnTabBarMouseMove);
    connect(bar, &GUT_MainWindowTabBar::mouseDoubleClick, this,
            &GUT_MainWindowDockWidget::OnTabBarMouseDoubleClick);
    connect(bar, &GUT_MainWindowTabBar::buttonActivated, this,
            &GUT_MainWindowDockWidget::OnTabBarButtonActivated);
}

void GUT_MainWindowDockWidget::setMinimumSizeHint(const QSize& size)
{
    GUT_DockWidget::setMinimumSizeHint(size);
    m_emptyTitle->setMinimumWidth(size.width());
}

void GUT_MainWindowDockWidget::TopLevelChanged(bool floating)
{
    if (floating) {
        // A floating window shows the platform's title.
        m_titleTabBar->hide();
        if (titleBarWidget())
            setTitleBarWidget(nullptr);
    }
    GUT_DockWidget::TopLevelChanged(floating);
}

void GUT_MainWindowDockWidget::SetTabId(quintptr id)
{
    // The member and the tab data must change together, or the handlers would ignore signals from
    // this widget's own title tab.
    m_tabId = id;
    m_titleTabBar->setTabData(0, QVariant::fromValue<quintptr>(id));
    m_titleTabBar->UpdateButton();
}

void GUT_MainWindowDockWidget::ConnectTo(QTabBar* tabBar)
{
    auto* bar = qobject_cast<GUT_MainWindowTabBar*>(tabBar);
    if (!bar)
        return;
    // Dropping the earlier binding first keeps a repeated call from connecting the same bar twice,
    // which would run each handler twice per signal.
    Disconnect();
    m_connectedTabBar = bar;
    if (features().testFlag(QDockWidget::DockWidgetClosable) &&
        !bar->hasButton(GUT_MainWindowTabBarButton::eBtnClose))
        AddCloseButton(bar);
    ConnectSignals(bar);
}

void GUT_MainWindowDockWidget::Disconnect()
{
    if (!m_connectedTabBar)
        return;
    QObject::disconnect(m_connectedTabBar, nullptr, this, nullptr);
    m_connectedTabBar = nullptr;
}

void GUT_MainWindowDockWidget::EnsureTitleVisible(bool visible)
{
    if (visible) {
        if (titleBarWidget() != m_titleTabBar)
            setTitleBarWidget(m_titleTabBar);
        m_titleTabBar->show();
    } else {
        m_titleTabBar->hide();
        // An empty widget stands in for the title, since a null one would bring back the style's
        // own title bar.
        if (titleBarWidget() != m_emptyTitle)
            setTitleBarWidget(m_emptyTitle);
        m_emptyTitle->hide();
    }
}

bool GUT_MainWindowDockWidget::isDragging()
{
    return s_dragging;
}

void GUT_MainWindowDockWidget::StartDragHoverMonitoring()
{
    PreventDockWidgetDrop(true);
    m_lastCursorPosition = QCursor::pos();
    m_dragOver = false;
    m_dragDeltaTimer.start(kDragDeltaIntervalMs);
    s_dragging = true;
}

void GUT_MainWindowDockWidget::StopDragHoverMonitoring()
{
    m_dragOver = false;
    m_dragDeltaTimer.stop();
    m_lastPositionTimer.stop();
    s_dragging = false;
}

void GUT_MainWindowDockWidget::PreventDockWidgetDrop(bool prevent)
{
    if (!s_savedAreasSet) {
        s_savedAllowedAreas = allowedAreas();
        s_savedAreasSet = true;
    }
    if (prevent) {
        // Already held: saving now would store NoDockWidgetArea, and the later release would leave
        // the widget undockable.
        if (allowedAreas() == Qt::NoDockWidgetArea)
            return;
        s_savedAllowedAreas = allowedAreas();
        setAllowedAreas(Qt::NoDockWidgetArea);
    } else {
        setAllowedAreas(s_savedAllowedAreas);
    }
}

void GUT_MainWindowDockWidget::OnDragOver()
{
    m_dragOver = true;
}

// Acts only while drops are refused and a hover was reported. With the last position at (100,
// 100), a pointer at (103, 102) has moved 5, so the areas return; at (104, 102) it has moved 6 and
// they stay cleared. Each acting tick restarts the 200 ms timer, which can therefore run out once
// the areas are back and later ticks return early.
void GUT_MainWindowDockWidget::OnCheckDragDelta()
{
    if (allowedAreas() != Qt::NoDockWidgetArea || !m_dragOver)
        return;
    const QPoint cursor = QCursor::pos();
    PreventDockWidgetDrop((cursor - m_lastCursorPosition).manhattanLength() > kRestDistance);
    m_lastCursorPosition = cursor;
    m_lastPositionTimer.stop();
    m_lastPositionTimer.start(kLastPositionDelayMs);
}

void GUT_MainWindowDockWidget::OnCheckLastDragPosition()
{
    // Any movement since the last acting tick, even one pixel, means that no gap is opened;
    // kRestDistance does not apply here.
    if (QCursor::pos() != m_lastCursorPosition)
        return;
    PreventDockWidgetDrop(false);
    // Opens the gap now that the drop is allowed.
    GUT_DockingLayoutHooks::DragHoverLayout(this, nullptr, QPoint(), true);
}

void GUT_MainWindowDockWidget::OnTabBarMousePressed(quintptr tabId, QPoint position)
{
    if (tabId != m_tabId)
        return;
    // The pressed bar may be the title bar or the group bar; sender() tells which, and it is null
    // outside a signal delivery.
    auto* bar = qobject_cast<QTabBar*>(sender());
    if (!bar)
        return;
    int tab = -1;
    for (int i = 0; i < bar->count() && tab < 0; ++i)
        if (static_cast<quintptr>(bar->tabData(i).toULongLong()) == m_tabId)
            tab = i;
    if (tab < 0 || !bar->tabRect(tab).isValid())
        return;

    // The toolkit starts a title drag only from the title area, which a dock
    // widget shown as a tab of its group has hidden.
    if (titleBarWidget() != m_titleTabBar || m_titleTabBar->isHidden()) {
        EnsureTitleVisible(true);
        // Lays the title out at once, so that the press sent below meets current geometry.
        if (layout())
            layout()->activate();
    }
    // Carries the horizontal offset within the tab over to the title: a press at x 150 on a tab
    // starting at 120 lands at x 30, on the top row.
    const QPointF local(position.x() - bar->tabRect(tab).left(), 0);
    QMouseEvent press(QEvent::MouseButtonPress, local, mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(this, &press);
}

void GUT_MainWindowDockWidget::OnTabBarMouseMove(quintptr tabId, QPoint)
{
    if (tabId != m_tabId)
        return;
    // The reported position is where the press happened, so the cursor is read for the real place.
    const QPoint cursor = QCursor::pos();
    QMouseEvent move(QEvent::MouseMove, QPointF(mapFromGlobal(cursor)), QPointF(cursor), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(this, &move);
}

void GUT_MainWindowDockWidget::OnTabBarMouseDoubleClick(quintptr tabId, QPoint)
{
    if (tabId != m_tabId)
        return;
    setFloating(!isWindow());
}

void GUT_MainWindowDockWidget::OnTabBarButtonActivated(quintptr tabId,
                                                       GUT_MainWindowTabBarButton::eBtnType button)
{
    if (tabId != m_tabId)
        return;
    if (button == GUT_MainWindowTabBarButton::eBtnClose)
        toggleViewAction()->trigger();
    else if (button == GUT_MainWindowTabBarButton::eBtnFloat)
        setFloating(!isWindow());
}

bool GUT_MainWindowDockWidget::event(QEvent* event)
{
    const bool result = GUT_DockWidget::event(event);
    // Runs after the base class has handled the change; only the title bar's tab is renamed here,
    // not the one in a group bar.
    if (event->type() == QEvent::WindowTitleChange && m_titleTabBar)
        m_titleTabBar->UpdateTabTitle(m_tabId, windowTitle());
    return result;
}
