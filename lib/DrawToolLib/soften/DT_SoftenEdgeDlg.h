#pragma once
// The Soften Edges dialog: how many bands and how wide each step between
// them is, both whole numbers from 1 to 100. More than kConfirmAbove bands
// take long enough that OK asks for confirmation first.

#include "UI_DialogController.h"

class QSpinBox;
class QWidget;

class DT_SoftenEdgeDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DT_SoftenEdgeDlg.ui";
    static constexpr int kConfirmAbove = 30;

    explicit DT_SoftenEdgeDlg(QWidget* parent);

    // Also selects the field's text, so typing replaces it.
    void SetWidth(int width);
    void SetNum(int number);
    int GetWidth() const;
    int GetNum() const;

public Q_SLOTS:
    void Accept() override;

private:
    QSpinBox* m_width = nullptr;
    QSpinBox* m_number = nullptr;
};
