#include "DS_ElementInfoTabDlg.h"

DS_ElementInfoTabDlg::DS_ElementInfoTabDlg(QWidget* parent, const char* name)
    : GUT_PropertyPanel(parent, name)
{
}
