/*
 * Lays out the editor's read-out labels and two toggle buttons on a status bar. SetFrame and
 * SetValue rebuild a label's text from a looked-up string at each call, and a click on a button
 * leaves through OnShowHideToolBar or OnShowHideEditingPanel as a signal, so the bar itself hides
 * nothing.
 */
#include "SU_FctEditorStatusBar.h"

#include "RM_IconSet.h"
#include "SUI_Strings.h"
#include "UT_FormatMessage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

namespace {
QToolButton* SUI_StatusToggle(QWidget* parent, char const* icon, char const* tip)
{
    auto* button = new QToolButton(parent);
    button->setCheckable(true);
    // For the tool bars this matches m_toolBarsShown in the window, which starts true.
    button->setChecked(true);
    button->setAutoRaise(true);
    button->setFixedSize(24, 24);
    button->setIcon(
        RM_LoadFadeToggleWhiteIconSet(UT_String(icon), parent->palette().color(QPalette::Window).rgb()));
    button->setToolTip(SUI_String(tip));
    return button;
}
} // namespace

SU_FctEditorStatusBar::SU_FctEditorStatusBar(QWidget* parent, QCheckBox* syncFrame)
    : QStatusBar(parent), m_frame(new QLabel(this)), m_value(new QLabel(this)), m_syncFrame(syncFrame)
{
    SetFrame(0);
    SetValue(0.0);
    m_toolBars =
        SUI_StatusToggle(this, "icons/SceneUILib/toggle_toolbars.png", "IDS_SHOW_HIDE_FCT_EDITOR_TOOLBAR");
    m_panel =
        SUI_StatusToggle(this, "icons/SceneUILib/toggle_ToolPanel.png", "IDS_SHOW_HIDE_FCT_EDITOR_PANEL");
    // clicked carries the new checked state and, unlike toggled, stays quiet when code calls
    // setChecked.
    connect(m_toolBars, &QToolButton::clicked, this, &SU_FctEditorStatusBar::OnShowHideToolBar);
    connect(m_panel, &QToolButton::clicked, this, &SU_FctEditorStatusBar::OnShowHideEditingPanel);
    if (m_syncFrame)
        m_syncFrame->setMinimumHeight(24);
    m_frame->setMinimumWidth(50);
    m_value->setMinimumWidth(50);
    addPermanentWidget(m_frame, 0);
    // Stretch 1 lets the value label take up spare width.
    addPermanentWidget(m_value, 1);
    if (m_syncFrame)
        addPermanentWidget(m_syncFrame);
    addPermanentWidget(m_toolBars);
    addPermanentWidget(m_panel);
}

void SU_FctEditorStatusBar::SetFrame(int frame)
{
    const UT_String format = UT_String(SUI_String("IDS_SUI_FRAMES")) + UT_String(u" : %d");
    m_frame->setText(UT_FormatMessage(format.c_str(), frame).ToQString());
}

void SU_FctEditorStatusBar::SetValue(double value)
{
    // Four decimals are fixed, so 2.5 ends in 2.5000.
    const UT_String format = UT_String(SUI_String("IDS_SUI_VALUE")) + UT_String(u" : %.4f");
    m_value->setText(UT_FormatMessage(format.c_str(), value).ToQString());
}
