#pragma once
// The modal new-project dialog: the new-project form with OK (labelled
// Create) and Cancel. OK is enabled only while the values can make a
// project; Return in the form presses it.

#include "UI_DialogController.h"
#include "UT_String.h"

class SU_NewProjectWidget;
class UI_OKCancelButtons;

class XRV_NewProjectDlg : public UI_DialogController
{
    Q_OBJECT
public:
    explicit XRV_NewProjectDlg(QWidget* parent);

    void GetNewProjectParams(UT_String& name, int& frameRate, int& width, int& height) const;

    SU_NewProjectWidget* GetNewProjectWidget() const { return m_widget; }
    UI_OKCancelButtons* GetButtons() const { return m_buttons; }

private:
    SU_NewProjectWidget* m_widget = nullptr;
    UI_OKCancelButtons* m_buttons = nullptr;
};
