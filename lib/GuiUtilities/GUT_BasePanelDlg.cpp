#include "GUT_BasePanelDlg.h"

GUT_BasePanelDlg::GUT_BasePanelDlg(QWidget* parent, const char* name) : QWidget(parent, Qt::WindowFlags())
{
    setObjectName(QString::fromUtf8(name));
}

void GUT_BasePanelDlg::OnLineEditLostFocus()
{
    if (m_inLostFocus)
        return;
    m_inLostFocus = true;
    OnEditLostFocus();
    m_inLostFocus = false;
}
