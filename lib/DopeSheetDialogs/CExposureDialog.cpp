/*
 * Wraps one spin box limited to 1 to 999, with SetFrames to fill it and GetFrames to read it.
 */
#include "CExposureDialog.h"

#include "DS_DialogSupport.h"

#include <QSpinBox>

CExposureDialog::CExposureDialog(QWidget* parent) : UI_DialogController(parent, "Set Exposure Dialog")
{
    if (!LoadDialog(kFormPath, parent, true))
        return;
    m_frames = DS_FindControl<QSpinBox>(GetDialog(), "m_framesEdit");
    if (m_frames) {
        m_frames->setRange(1, 999);
        DS_SetForTyping(m_frames, m_frames->value());
    }
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void CExposureDialog::SetFrames(int frames)
{
    DS_SetForTyping(m_frames, frames);
}

int CExposureDialog::GetFrames() const
{
    // Without the field the answer is the shortest exposure, 1.
    if (!m_frames)
        return 1;
    // Text still being typed is turned into a value first, within the field's range.
    m_frames->interpretText();
    return m_frames->value();
}
