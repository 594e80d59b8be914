#pragma once
// Asks the new name of a drawing (or of an image, which takes no full stop).

#include "UI_DialogController.h"
#include "UT_String.h"

class QLabel;
class QLineEdit;

class CRenameCellDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DS_RenameCellDlg.ui";

    // vector false: an image element's drawing.
    CRenameCellDlg(bool vector, QWidget* parent);

    // Also selects the whole text.
    void SetName(const UT_String& name);
    UT_String GetName() const;

    // Trims the field and answers whether its name may be used, warning when
    // it is empty or holds a character no name may hold.
    static bool CheckName(QLineEdit* field);

protected Q_SLOTS:
    void Accept() override;

private:
    QLineEdit* m_name = nullptr;
};
