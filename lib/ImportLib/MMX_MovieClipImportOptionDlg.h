#pragma once
// The options of a movie clip import: whether the frames get an alpha of the
// user's choice, and that alpha as a percentage.

#include "UI_DialogController.h"

class QCheckBox;
class QLineEdit;

class MMX_MovieClipImportOptionDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/MMX_MovieClipImportOptionDlg.ui";

    explicit MMX_MovieClipImportOptionDlg(QWidget* parent);

    bool IsAlphaOverrideEnabled() const;
    // The line edit's text as a decimal integer; 0 when it is not one.
    int GetAlpha() const;

private:
    QCheckBox* m_enableAlphaOverride = nullptr;
    QLineEdit* m_alpha = nullptr;
};
