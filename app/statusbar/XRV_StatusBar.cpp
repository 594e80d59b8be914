/*
 * Writes the status bar's messages and runs the menu command that shows or hides it. Text for the
 * current position comes from XRV_StatusBarText, fed with the global cell iterator, and reaches
 * the labels through one helper that skips a null label. The widgets are held by QPointer, which
 * turns null when Qt deletes them, so the same checks cover a bar that is already gone.
 */
#include "XRV_StatusBar.h"

#include "AS_CellIteratorObservable.h"
#include "GUT_CmdUI.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "XRV_StatusBarText.h"

#include <QLabel>
#include <QStatusBar>

namespace {
void SetLabelText(QLabel* label, UT_String const& text)
{
    if (label)
        label->setText(text.ToQString());
}
} // namespace

void XRV_StatusBar::SetLongMessage(UT_String const& text)
{
    SetLabelText(m_longMessage, text);
}

void XRV_StatusBar::SetFirstShortMessage(UT_String const& text)
{
    SetLabelText(m_firstShortMessage, text);
}

void XRV_StatusBar::SetSecondShortMessage(UT_String const& text)
{
    SetLabelText(m_secondShortMessage, text);
}

void XRV_StatusBar::Clear()
{
    SetLongMessage(UT_String());
    SetFirstShortMessage(UT_String());
    SetSecondShortMessage(UT_String());
}

void XRV_StatusBar::Refresh()
{
    SetLongMessage(XRV_StatusBarText::LongMessage(AS_GlobalCellIteratorObservable));
    SetFirstShortMessage(UT_String());
    SetSecondShortMessage(UT_String());
}

void XRV_StatusBar::ToggleShown()
{
    if (m_statusBar)
        m_statusBar->setVisible(!m_statusBar->isVisible());
}

// The wording follows the state at the time of the call, so it has to be asked for again after
// ToggleShown.
void XRV_StatusBar::UpdateShowCommand(GUT_CmdUI* cmd) const
{
    const bool visible = m_statusBar && m_statusBar->isVisible();
    const UT_String format =
        UT_LoadString(UT_String(visible ? "IDS_COMMON_SHOWHIDE_HIDE" : "IDS_COMMON_SHOWHIDE_SHOW"), nullptr);
    cmd->SetText(UT_FormatMessage(format, UT_LoadString("Status Bar")));
    cmd->SetEnabled(m_statusBar != nullptr);
}
