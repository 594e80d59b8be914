/*
 * Shows three numbers in line edits, checks them and hands them back through getters. The setters
 * fill the fields, the getters parse the text again each time, and both OK and the default button
 * pass through ValuesInRange first. No copy of the numbers is kept outside the fields.
 */
#include "PR_AnimationSettingsUI.h"

#include "PR_Preferences.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

namespace {
QLineEdit* FindEdit(QDialog* dialog, const char* name, int top)
{
    auto* edit = dialog ? dialog->findChild<QLineEdit*>(QString::fromUtf8(name)) : nullptr;
    // The validator still lets unfinished input such as an empty field or 0 stand, so
    // ValuesInRange checks again. The edit is its parent and deletes it.
    if (edit)
        edit->setValidator(new QIntValidator(1, top, edit));
    return edit;
}

int ReadInt(const QLineEdit* edit)
{
    // A missing field and unreadable text both give 0, which lies below each range and is
    // therefore refused.
    return edit ? edit->text().toInt() : 0;
}

void ShowInt(QLineEdit* edit, int value)
{
    if (edit)
        edit->setText(QString::number(value));
}

bool InRange(int value, int top)
{
    return value >= 1 && value <= top;
}
} // namespace

PR_AnimationSettingsUI::PR_AnimationSettingsUI(PR_Preferences& preferences, QWidget* parent)
    : UI_DialogController(nullptr, "Animation Settings"), m_preferences(preferences)
{
    LoadDialog("forms/PR_AnimationSettingsDlg.ui", parent, true);
    QDialog* dialog = GetDialog();
    m_frameRateEdit = FindEdit(dialog, "m_frameRateEdit", kMaxFrameRate);
    m_cameraWidthEdit = FindEdit(dialog, "m_cameraWidthEdit", kMaxCameraSize);
    m_cameraHeightEdit = FindEdit(dialog, "m_cameraHeightEdit", kMaxCameraSize);
    if (dialog)
        m_setAsDefaultButton = dialog->findChild<QPushButton*>(QStringLiteral("m_setAsDefaultButton"));
    if (m_setAsDefaultButton)
        connect(m_setAsDefaultButton, &QPushButton::clicked, this, &PR_AnimationSettingsUI::OnSetAsDefault);
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void PR_AnimationSettingsUI::SetFrameRate(int rate)
{
    ShowInt(m_frameRateEdit, rate);
}

void PR_AnimationSettingsUI::SetCameraWidth(int width)
{
    ShowInt(m_cameraWidthEdit, width);
}

void PR_AnimationSettingsUI::SetCameraHeight(int height)
{
    ShowInt(m_cameraHeightEdit, height);
}

int PR_AnimationSettingsUI::GetFrameRate() const
{
    return ReadInt(m_frameRateEdit);
}

int PR_AnimationSettingsUI::GetCameraWidth() const
{
    return ReadInt(m_cameraWidthEdit);
}

int PR_AnimationSettingsUI::GetCameraHeight() const
{
    return ReadInt(m_cameraHeightEdit);
}

bool PR_AnimationSettingsUI::ValuesInRange()
{
    QLineEdit* bad = nullptr;
    UT_String message;
    if (!InRange(GetFrameRate(), kMaxFrameRate)) {
        bad = m_frameRateEdit;
        message = UT_FormatMessage(UT_LoadString(UT_String("IDS_PR_FRAME_RATE_RANGE"), "PR_Strings"), 1,
                                   kMaxFrameRate);
    } else if (!InRange(GetCameraWidth(), kMaxCameraSize) || !InRange(GetCameraHeight(), kMaxCameraSize)) {
        // Example: width 1920 passes and height 3000 does not, so the height field is marked; if
        // both fail, the width comes first.
        bad = InRange(GetCameraWidth(), kMaxCameraSize) ? m_cameraHeightEdit : m_cameraWidthEdit;
        message = UT_FormatMessage(UT_LoadString(UT_String("IDS_PR_CAMERA_SIZE_RANGE"), "PR_Strings"), 1,
                                   kMaxCameraSize);
    }
    if (message.empty())
        return true;
    UT_WarningMessage(message);
    if (bad) {
        bad->setFocus();
        bad->selectAll();
    }
    return false;
}

// When a value is refused the base Accept is not reached, so the entered text stays for
// correction.
void PR_AnimationSettingsUI::Accept()
{
    InsureFocusLoss();
    if (!ValuesInRange())
        return;
    UI_DialogController::Accept();
}

void PR_AnimationSettingsUI::OnSetAsDefault()
{
    // Nothing is stored unless all three values pass, so the defaults are replaced together. The
    // preferences change at once, without waiting for OK.
    if (!ValuesInRange())
        return;
    m_preferences.m_frameRate = GetFrameRate();
    m_preferences.m_cameraWidth = GetCameraWidth();
    m_preferences.m_cameraHeight = GetCameraHeight();
}
