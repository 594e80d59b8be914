/*
 * Loads the form, limits its spin box to 2 to 100 and hands back the number, or 2 when there is no
 * box.
 */
#include "DS_CreateCycleDlg.h"

#include "DS_DialogSupport.h"

#include <QSpinBox>

DS_CreateCycleDlg::DS_CreateCycleDlg(QWidget* parent) : UI_DialogController(parent, "Create Cycle Dialog")
{
    if (!LoadDialog(kFormPath, parent, true))
        return;
    m_cycle = DS_FindControl<QSpinBox>(GetDialog(), "m_cycleEdit");
    if (m_cycle) {
        m_cycle->setRange(2, 100);
        DS_SetForTyping(m_cycle, m_cycle->value());
    }
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

int DS_CreateCycleDlg::GetCycle() const
{
    if (!m_cycle)
        return 2;
    // Digits still being typed are interpreted before the value is read.
    m_cycle->interpretText();
    return m_cycle->value();
}
