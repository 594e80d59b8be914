#pragma once
// Asks how many times the selected cells repeat, 2 to 100.

#include "UI_DialogController.h"

class QSpinBox;

class DS_CreateCycleDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DS_CreateCycleDlg.ui";

    explicit DS_CreateCycleDlg(QWidget* parent);

    int GetCycle() const;

private:
    QSpinBox* m_cycle = nullptr;
};
