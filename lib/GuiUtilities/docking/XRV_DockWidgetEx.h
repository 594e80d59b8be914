#pragma once
// What the main window's docking layout asks of a dock widget that binds to
// the tabs of tabbed dock areas and may refuse to dock while it is dragged.

#include <QtGlobal>

class QTabBar;

class XRV_DockWidgetEx
{
public:
    // The dock widget's address serves as tab id, hence the pointer width.
    virtual void SetTabId(quintptr id) = 0;
    virtual void Disconnect() = 0;
    // Only a main window tab bar is connected; any other bar changes nothing.
    virtual void ConnectTo(QTabBar* tabBar) = 0;
    virtual void EnsureTitleVisible(bool visible) = 0;
    virtual void StartDragHoverMonitoring() = 0;
    virtual void StopDragHoverMonitoring() = 0;
    virtual void PreventDockWidgetDrop(bool prevent) = 0;
    virtual void OnDragOver() = 0;
    virtual ~XRV_DockWidgetEx() = default;
};
