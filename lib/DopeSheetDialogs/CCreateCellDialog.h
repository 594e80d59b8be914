#pragma once
// Asks how many cells to insert, before or after the current one, named or
// empty, in the current element or in all of them. Named cells are offered
// only where the caller allows them, and not for all elements at once.

#include "UI_DialogController.h"

class QButtonGroup;
class QCheckBox;
class QSpinBox;

class CCreateCellDialog : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DS_CreateCellDlg.ui";

    CCreateCellDialog(bool namedAllowed, QWidget* parent);

    void SetBefore(bool before);
    bool GetBefore() const;
    // Also selects the count for typing.
    void SetNumber(int number);
    int GetNumber() const;
    bool GetInAllElements() const;
    bool GetNamed() const;

protected Q_SLOTS:
    void OnInAllElementsToggled();

private:
    QSpinBox* m_number = nullptr;
    QCheckBox* m_named = nullptr;
    QCheckBox* m_inAllElements = nullptr;
    QButtonGroup* m_where = nullptr;
    bool m_namedAllowed;
    bool m_namedForcedOff = false;
    bool m_keptNamed = false;
};
