/*
 * Keeps the smallest allowed frame, one past the given one, and compares the field with it on OK;
 * a refusal shows a message and leaves the dialog open.
 */
#include "DS_ExtendExposureDlg.h"

#include "DS_DialogSupport.h"
#include "UT_FormatMessage.h"

#include <QSpinBox>

DS_ExtendExposureDlg::DS_ExtendExposureDlg(int frame, QWidget* parent)
    : UI_DialogController(parent, "Extend Exposure Dialog"), m_smallest(frame + 1)
{
    if (!LoadDialog(kFormPath, parent, true))
        return;
    m_frame = DS_FindControl<QSpinBox>(GetDialog(), "m_frameEdit");
    if (m_frame) {
        // The range also takes frames that are too early, so Accept() can answer them with a
        // message instead of the field clamping them.
        m_frame->setRange(1, 16000);
        DS_SetForTyping(m_frame, m_frame->value());
    }
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void DS_ExtendExposureDlg::SetFrame(int frame)
{
    DS_SetForTyping(m_frame, frame);
}

int DS_ExtendExposureDlg::GetFrame() const
{
    return m_frame ? m_frame->value() : m_smallest;
}

void DS_ExtendExposureDlg::Accept()
{
    // Typed text has to be interpreted before GetFrame() reads the value.
    if (m_frame)
        m_frame->interpretText();
    if (GetFrame() < m_smallest) {
        DS_ShowErrorText(UT_FormatMessage(DS_LoadString("IDS_EXTEND_EXPOSURE"), m_smallest));
        return;
    }
    UI_DialogController::Accept();
}
