// The status bar's messages. The standard workspace makes no status bar, so
// every operation here also works without one.

#include "XRVApplication.h"

#include "AS_CellIteratorObservable.h"
#include "GUT_CmdUI.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "XRV_StatusBarText.h"

#include <QLabel>
#include <QStatusBar>

namespace {
// A null label makes this a no-op, so the three setters below can run when no status bar was made.
void SetLabelText(QLabel* label, UT_String const& text)
{
    if (label)
        label->setText(text.ToQString());
}
} // namespace

void XRVApplication::SetStatusBarLongMessage(UT_String const& text)
{
    SetLabelText(m_longMessage, text);
}

void XRVApplication::SetStatusBarFirstShortMessage(UT_String const& text)
{
    SetLabelText(m_firstShortMessage, text);
}

void XRVApplication::SetStatusBarSecondShortMessage(UT_String const& text)
{
    SetLabelText(m_secondShortMessage, text);
}

void XRVApplication::ClearStatusBar()
{
    SetStatusBarLongMessage(UT_String());
    SetStatusBarFirstShortMessage(UT_String());
    SetStatusBarSecondShortMessage(UT_String());
}

// Any short message a tool has set is lost here; only the long one is computed anew, from the
// global cell iterator.
void XRVApplication::RefreshStatusBar()
{
    SetStatusBarLongMessage(XRV_StatusBarText::LongMessage(AS_GlobalCellIteratorObservable));
    SetStatusBarFirstShortMessage(UT_String());
    SetStatusBarSecondShortMessage(UT_String());
}

// text is both input and output: without a selected point and a current peg it keeps what the
// caller put in it.
void XRVApplication::GetSplinePointPos(UT_String& text, UT_String const& levelName)
{
    XRV_StatusBarText::GetSplinePointPos(AS_GlobalCellIteratorObservable, text, levelName);
}

void XRVApplication::OnShowStatusBar()
{
    // Qt's isVisible() is also false for a bar whose window is hidden, and the toggle then asks
    // for the bar to be shown.
    if (m_statusBar)
        m_statusBar->setVisible(!m_statusBar->isVisible());
}

void XRVApplication::OnUpdateShowStatusBar(GUT_CmdUI* cmd)
{
    // The item names what choosing it will do, so a visible bar gives the Hide wording. Without a
    // bar it reads Show and is disabled.
    const bool visible = m_statusBar && m_statusBar->isVisible();
    const UT_String format =
        UT_LoadString(UT_String(visible ? "IDS_COMMON_SHOWHIDE_HIDE" : "IDS_COMMON_SHOWHIDE_SHOW"), nullptr);
    cmd->SetText(UT_FormatMessage(format, UT_LoadString("Status Bar")));
    cmd->SetEnabled(m_statusBar != nullptr);
}
