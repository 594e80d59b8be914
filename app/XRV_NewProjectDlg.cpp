/*
 * Builds the dialog from its form, puts the new-project form into a frame and ties that form to
 * the OK button; the values are later read back from the same form. Either part can be missing, so
 * the wiring is made only when both exist.
 */
#include "XRV_NewProjectDlg.h"

#include "SU_NewProjectWidget.h"
#include "UI_OKCancelButtons.h"
#include "UT_LoadString.h"

#include <QDialog>
#include <QFrame>
#include <QPushButton>

XRV_NewProjectDlg::XRV_NewProjectDlg(QWidget* parent) : UI_DialogController(nullptr, "New Project")
{
    // After a failed load both members stay null, and GetNewProjectParams gives an empty name and
    // zeros.
    if (!LoadDialog("forms/XRV_NewProjectDlg.ui", parent, true))
        return;
    QDialog* dialog = GetDialog();
    m_widget =
        SU_NewProjectWidget::LoadInto(dialog->findChild<QFrame*>(QStringLiteral("m_NewProjectFrame")), false);
    if (m_widget)
        m_widget->InitializeContents();
    m_buttons = InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
    dialog->setWindowTitle(UT_LoadString(UT_String("IDS_NEW_PROJECT"), "Localizable").ToQString());
    if (!m_buttons || !m_widget)
        return;
    m_buttons->getOKButton()->setText(
        UT_LoadString(UT_String("IDS_OKTEXT_CREATE"), "Localizable").ToQString());
    connect(m_widget, &SU_NewProjectWidget::ValidityOfParameters, m_buttons,
            &UI_OKCancelButtons::EnableBtnOK);
    // click() does nothing on a disabled button, so Return cannot get past a disabled OK.
    connect(m_widget, &SU_NewProjectWidget::KeyEnterPress, m_buttons->getOKButton(), &QPushButton::click);
}

void XRV_NewProjectDlg::GetNewProjectParams(UT_String& name, int& frameRate, int& width, int& height) const
{
    if (m_widget) {
        m_widget->GetNewProjectParams(name, frameRate, width, height);
        return;
    }
    name.clear();
    frameRate = width = height = 0;
}
