#pragma once
// The application's status bar and its three messages: a long one for the
// current position and two short ones for the tools. The standard workspace
// makes no status bar, so every operation also works without one.

#include "UT_String.h"

#include <QPointer>

class GUT_CmdUI;
class QLabel;
class QStatusBar;

class XRV_StatusBar
{
public:
    void SetLongMessage(UT_String const& text);
    void SetFirstShortMessage(UT_String const& text);
    void SetSecondShortMessage(UT_String const& text);
    void Clear();
    // The long message from the current position; the short ones emptied.
    void Refresh();

    // Status Bar in the Window menu.
    void ToggleShown();
    void UpdateShowCommand(GUT_CmdUI* cmd) const;

private:
    QPointer<QStatusBar> m_statusBar;
    QPointer<QLabel> m_longMessage;
    QPointer<QLabel> m_firstShortMessage;
    QPointer<QLabel> m_secondShortMessage;
};
