#pragma once
// A dock widget of the main window whose title bar is a one-tab main window
// tab bar with a close button. Docked in a tabbed group it is bound to its tab
// of the group's bar (a press and drag on that tab drags it); while dragged it
// refuses to dock until the pointer rests over a dock position.

#include "GUT_DockWidget.h"
#include "GUT_MainWindowTabBarButton.h"
#include "XRV_DockWidgetEx.h"

#include <QPointer>
#include <QTimer>

class GUT_MainWindowTabBar;

class GUT_MainWindowDockWidget : public GUT_DockWidget, public XRV_DockWidgetEx
{
    Q_OBJECT
public:
    static constexpr quintptr kInitialTabId = 12345;
    static constexpr int kDragDeltaIntervalMs = 100;
    static constexpr int kLastPositionDelayMs = 200;
    // A movement of this Manhattan length or less between two checks is a rest.
    static constexpr int kRestDistance = 5;

    GUT_MainWindowDockWidget(const UT_String& id, const UT_String& title, QWidget* parent = nullptr,
                             Qt::WindowFlags flags = Qt::WindowFlags());

    void setMinimumSizeHint(const QSize& size) override;
    void TopLevelChanged(bool floating) override;

    void SetTabId(quintptr id) override;
    void Disconnect() override;
    void ConnectTo(QTabBar* tabBar) override;
    void EnsureTitleVisible(bool visible) override;
    void StartDragHoverMonitoring() override;
    void StopDragHoverMonitoring() override;
    void PreventDockWidgetDrop(bool prevent) override;
    void OnDragOver() override;

    // True while any main-window dock widget is being dragged.
    static bool isDragging();

    quintptr GetTabId() const { return m_tabId; }
    GUT_MainWindowTabBar* GetTitleTabBar() const { return m_titleTabBar; }
    GUT_MainWindowTabBar* GetConnectedTabBar() const { return m_connectedTabBar; }

public Q_SLOTS:
    void OnTabBarMousePressed(quintptr tabId, QPoint position);
    void OnTabBarMouseMove(quintptr tabId, QPoint position);
    void OnTabBarMouseDoubleClick(quintptr tabId, QPoint position);
    void OnTabBarButtonActivated(quintptr tabId, GUT_MainWindowTabBarButton::eBtnType button);
    void OnCheckDragDelta();
    void OnCheckLastDragPosition();

protected:
    bool event(QEvent* event) override;

private:
    void AddCloseButton(GUT_MainWindowTabBar* bar);
    void ConnectSignals(GUT_MainWindowTabBar* bar);

    quintptr m_tabId = kInitialTabId;
    QPointer<GUT_MainWindowTabBar> m_connectedTabBar;
    GUT_MainWindowTabBar* m_titleTabBar = nullptr;
    QWidget* m_emptyTitle = nullptr;
    QTimer m_dragDeltaTimer;
    QTimer m_lastPositionTimer;
    QPoint m_lastCursorPosition;
    bool m_dragOver = false;
};
