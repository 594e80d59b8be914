/*
 * Keeps one flag for the space bar, set and cleared by an event filter on the application object.
 * Install must run on the application's thread to create the filter; elsewhere it only reports
 * whether one exists. The flag is atomic, so it can be read from other threads.
 */
#include "PL_KeyboardMonitor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>

std::atomic<bool> PL_KeyboardMonitor::s_spacePressed{false};

bool PL_KeyboardMonitor::Install()
{
    static PL_KeyboardMonitor* installed = nullptr;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return installed != nullptr;
    if (!installed) {
        // Owned by the application, so it goes when the application does.
        installed = new PL_KeyboardMonitor(application);
        application->installEventFilter(installed);
        // Clearing the pointer lets a later application object get a monitor of its own.
        QObject::connect(installed, &QObject::destroyed, [] { installed = nullptr; });
    }
    return true;
}

bool PL_KeyboardMonitor::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat sends releases while the key is still down, which would make the flag
        // flicker.
        if (key->key() == Qt::Key_Space && !key->isAutoRepeat())
            s_spacePressed = event->type() == QEvent::KeyPress;
        break;
    }
    case QEvent::ApplicationDeactivate:
        s_spacePressed = false;
        break;
    case QEvent::ApplicationStateChange:
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
            s_spacePressed = false;
        break;
    default:
        break;
    }
    // The base filter returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}
