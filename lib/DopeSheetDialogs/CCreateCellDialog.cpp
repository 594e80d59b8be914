/*
 * The constructor sets the form to one unnamed or named cell before the current one, and the
 * caller reads the choices back through the getters. Ticking "in all elements" takes the named
 * option away, and unticking it brings the earlier choice back.
 */
#include "CCreateCellDialog.h"

#include "DS_DialogSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>

CCreateCellDialog::CCreateCellDialog(bool namedAllowed, QWidget* parent)
    : UI_DialogController(parent, "Create Cell Dialog"), m_namedAllowed(namedAllowed)
{
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    m_number = DS_FindControl<QSpinBox>(dialog, "m_numberEdit");
    m_named = DS_FindControl<QCheckBox>(dialog, "m_namedCheckBox");
    m_inAllElements = DS_FindControl<QCheckBox>(dialog, "m_inAllElementsCheckBox");
    m_where = new QButtonGroup(this);
    m_where->setExclusive(true);
    // The ids 0 for before and 1 for after are the ones SetBefore and GetBefore rely on.
    if (auto* before = DS_FindControl<QRadioButton>(dialog, "m_beforeButton"))
        m_where->addButton(before, 0);
    if (auto* after = DS_FindControl<QRadioButton>(dialog, "m_afterButton"))
        m_where->addButton(after, 1);
    if (m_number) {
        m_number->setRange(1, 999);
        SetNumber(1);
    }
    if (m_named) {
        m_named->setChecked(m_namedAllowed);
        m_named->setEnabled(m_namedAllowed);
    }
    if (m_inAllElements) {
        // Cleared before the connection is made, so setting up the form does not run the slot.
        m_inAllElements->setChecked(false);
        connect(m_inAllElements, &QCheckBox::toggled, this, &CCreateCellDialog::OnInAllElementsToggled);
    }
    SetBefore(true);
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void CCreateCellDialog::SetBefore(bool before)
{
    if (QAbstractButton* button = m_where->button(before ? 0 : 1))
        button->setChecked(true);
}

bool CCreateCellDialog::GetBefore() const
{
    // With no button checked the group answers -1, which counts as before.
    return m_where->checkedId() != 1;
}

void CCreateCellDialog::SetNumber(int number)
{
    DS_SetForTyping(m_number, number);
}

int CCreateCellDialog::GetNumber() const
{
    return m_number ? m_number->value() : 1;
}

bool CCreateCellDialog::GetInAllElements() const
{
    return m_inAllElements && m_inAllElements->isChecked();
}

bool CCreateCellDialog::GetNamed() const
{
    return m_named && m_named->isChecked();
}

void CCreateCellDialog::OnInAllElementsToggled()
{
    if (!m_named)
        return;
    // Where named cells are not allowed the box stays cleared and disabled, whatever the other box
    // does.
    if (!m_namedAllowed) {
        m_named->setChecked(false);
        return;
    }
    if (GetInAllElements()) {
        // The choice is stored just on the way in, so that a repeated call cannot store the
        // forced, cleared state over it. With named ticked, turning all elements on keeps true and
        // clears the box; turning it off ticks the box again.
        if (!m_namedForcedOff)
            m_keptNamed = m_named->isChecked();
        m_namedForcedOff = true;
        m_named->setChecked(false);
        m_named->setEnabled(false);
    } else {
        m_namedForcedOff = false;
        m_named->setChecked(m_keptNamed);
        m_named->setEnabled(true);
    }
}
