/*
 * Turns the callbacks of a basic window into lines of text, so that a test can feed input to the
 * Qt widget and compare the resulting list of strings. TL_CreateWidget has to run first, because
 * the accessors and the send helpers depend on the widget it makes. TL_SendMouse and TL_SendWheel
 * then deliver events synchronously through Qt, and the overrides append to one shared list in the
 * order they are called. Optional hooks let a test act from inside some of the callbacks.
 */
#pragma once
// A basic window that records its callbacks as text, and synthetic Qt input
// for its widget.

#include "TL_BasicWindow.h"
#include "TL_BasicWindowQT.h"
#include "TL_Menu.h"
#include "TL_VisualControl.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <QWheelEvent>

#include <functional>

class TL_RecordingControl : public TL_GenericVisualControl
{
public:
    TL_RecordingControl() : TL_GenericVisualControl(nullptr) {}
    void Draw(TL_GraphicToolbox*, int, int, int, int, int, int) override {}
};

class TL_RecordingWindow : public TL_BasicWindow
{
public:
    // Reduces the capture pointer to set or null, since an address would differ between runs. A
    // release at 10, 20 with a capture is logged as "up 10 20 c", and without one as "up 10 20 -".
    static QString Capture(TL_VisualControl* capture)
    {
        return capture ? QStringLiteral("c") : QStringLiteral("-");
    }

    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags) override
    {
        calls << QStringLiteral("down %1 %2").arg(x).arg(y);
        // The returned pointer refers to a member, so it is valid only as long as this window
        // exists.
        return takesPress ? &control : nullptr;
    }
    void OnRightButtonDown(int x, int y, Flags) override
    {
        calls << QStringLiteral("right %1 %2").arg(x).arg(y);
    }
    void OnLeftButtonUp(int x, int y, Flags, TL_VisualControl* capture) override
    {
        calls << QStringLiteral("up %1 %2 %3").arg(x).arg(y).arg(Capture(capture));
        // The entry is logged before the hook runs, so whatever the hook triggers appears after it
        // in the list. An empty hook is skipped, because calling an empty std::function throws.
        if (onUp)
            onUp();
    }
    void OnLeftDoubleClick(int x, int y, Flags) override
    {
        calls << QStringLiteral("double %1 %2").arg(x).arg(y);
    }
    void OnMouseMove(int x, int y, Flags, TL_VisualControl* capture) override
    {
        calls << QStringLiteral("move %1 %2 %3").arg(x).arg(y).arg(Capture(capture));
    }
    void OnMouseTimer(int x, int y, Flags, TL_VisualControl*) override
    {
        calls << QStringLiteral("tick %1 %2").arg(x).arg(y);
        if (onTick)
            onTick();
    }
    void OnMouseWheel(int, int, int delta, int orientation, Flags) override
    {
        calls << QStringLiteral("wheel %1 %2").arg(delta).arg(orientation);
    }
    void OnContinueMouseOperation(int x, int y, Flags, TL_VisualControl*) override
    {
        calls << QStringLiteral("continue %1 %2").arg(x).arg(y);
    }
    void OnPauseMouseOperation(TL_VisualControl*) override { calls << QStringLiteral("pause"); }
    void OnSizeChanged() override { calls << QStringLiteral("size"); }
    void OnPaint(TL_GraphicToolbox*, const UT_Rect& area) override
    {
        // Logs the four edges of the area, not its width and height.
        calls << QStringLiteral("paint %1 %2 %3 %4")
                     .arg(area.left)
                     .arg(area.top)
                     .arg(area.right)
                     .arg(area.bottom);
    }
    void OnExternalDrop(unsigned long kinds) override
    {
        calls << QStringLiteral("external %1").arg(kinds);
        if (onExternal)
            onExternal();
    }
    void FillMenu(TL_Menu& menu, int x, int y) override
    {
        calls << QStringLiteral("fill %1 %2").arg(x).arg(y);
        if (fillMenu)
            fillMenu(menu);
    }
    void ExecuteMenuCommand(int id) override
    {
        calls << QStringLiteral("command %1").arg(id);
        if (onCommand)
            onCommand();
    }
    void CloseMenu() override { calls << QStringLiteral("close"); }

    // The cast is unchecked, so the implementation must already be set and be a TL_BasicWindowQT.
    TL_BasicWindowQT* Qt() { return static_cast<TL_BasicWindowQT*>(GetImplementation()); }
    TL_QTWindowWidget* Widget() { return Qt()->GetWidget(); }
    // Calls of one kind only.
    QStringList Calls(const QString& kind) const { return calls.filter(QRegularExpression("^" + kind)); }

    bool takesPress = true;
    TL_RecordingControl control;
    QStringList calls;
    std::function<void()> onUp;
    std::function<void()> onTick;
    std::function<void()> onExternal;
    std::function<void()> onCommand;
    std::function<void(TL_Menu&)> fillMenu;
};

// A window with its widget made, top-level.
inline void TL_CreateWidget(TL_RecordingWindow& window, int width = 100, int height = 50)
{
    auto* implementation = new TL_BasicWindowQT;
    window.SetImplementation(implementation);
    // GetWidget is used only after this call, which creates the widget.
    implementation->CreateQTWindow(nullptr, 0);
    implementation->GetWidget()->resize(width, height);
}

inline void TL_SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                         Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // For a left release, button is LeftButton while buttons, the state after the event, no longer
    // contains it.
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

inline bool TL_SendWheel(QWidget* widget, QPoint angle, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(QPointF(5, 5), QPointF(widget->mapToGlobal(QPoint(5, 5))), QPoint(), angle,
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
    // sendEvent does not take ownership and returns after delivery, so the stack event still holds
    // the handler's accept state here.
    return event.isAccepted();
}
