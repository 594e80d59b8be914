#pragma once
// Follows the space bar through the application's key events, since no live
// key map can be read on this platform. Installed once on the application
// object (from its thread); forgets the key when the application loses focus.

#include <QObject>

#include <atomic>

class PL_KeyboardMonitor : public QObject
{
public:
    // Installs the process-wide monitor when it is not yet installed; true
    // when it is installed.
    static bool Install();
    static bool IsSpacePressed() { return s_spacePressed.load(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    static std::atomic<bool> s_spacePressed;
};
