#pragma once
// The options of a movie clip import: whether the frames get an alpha of the
// user's choice, and that alpha as a percentage.

#include <QDialog>

class QCheckBox;
class QSpinBox;

class MMX_MovieClipImportOptionDlg : public QDialog
{
    Q_OBJECT
public:
    explicit MMX_MovieClipImportOptionDlg(QWidget* parent);

    bool IsAlphaOverrideEnabled() const;
    int GetAlpha() const;

private:
    QCheckBox* m_alphaOverride = nullptr;
    QSpinBox* m_alpha = nullptr;
};
