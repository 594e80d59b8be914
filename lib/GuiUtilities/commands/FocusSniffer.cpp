#include "FocusSniffer.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {
QWidget* g_focusWidget = nullptr;
FocusSniffer* g_sniffer = nullptr;
} // namespace

FocusSniffer::FocusSniffer(QObject* parent) : QObject(parent)
{
    parent->installEventFilter(this);
}

void FocusSniffer::Install()
{
    if (g_sniffer)
        return;
    g_sniffer = new FocusSniffer(QCoreApplication::instance());
    // The tracker goes with its application object, and the widget it
    // remembered stops being watched: a later application starts afresh.
    connect(g_sniffer, &QObject::destroyed, [] {
        g_sniffer = nullptr;
        g_focusWidget = nullptr;
    });
}

QWidget* FocusSniffer::GetFocusWidget()
{
    return g_focusWidget;
}

void FocusSniffer::Take(QWidget* widget)
{
    Install();
    if (widget != g_focusWidget)
        g_sniffer->SetFocusWidget(widget);
}

void FocusSniffer::SetFocusWidget(QWidget* widget)
{
    if (g_focusWidget)
        disconnect(g_focusWidget, &QObject::destroyed, this, &FocusSniffer::focusWidgetDestroyed);
    g_focusWidget = widget;
    if (widget)
        connect(widget, &QObject::destroyed, this, &FocusSniffer::focusWidgetDestroyed);
}

bool FocusSniffer::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn: {
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (focus->reason() == Qt::PopupFocusReason || widget->inherits("QMenuBar") ||
            widget->inherits("QMenu") || widget == g_focusWidget)
            break;
        SetFocusWidget(widget->isHidden() ? nullptr : widget);
        break;
    }
    case QEvent::FocusOut: {
        // The menu bar takes the keys while its menus are walked with the
        // keyboard (after Alt, or Escape out of a menu); their commands are
        // still for the widget that had the focus, which gets it back.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (widget == g_focusWidget && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
            SetFocusWidget(nullptr);
        break;
    }
    case QEvent::Hide:
        if (widget == g_focusWidget)
            SetFocusWidget(nullptr);
        break;
    default:
        break;
    }
    return false;
}

void FocusSniffer::focusWidgetDestroyed(QObject* object)
{
    if (object == g_focusWidget)
        g_focusWidget = nullptr;
}
