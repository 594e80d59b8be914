#pragma once
// The cells window's panel (the docked "Cells" tool window). For now it holds
// no fields: it follows the document like every property panel and shows
// nothing.

#include "GUT_PropertyPanel.h"

class DS_ElementInfoTabDlg : public GUT_PropertyPanel
{
    Q_OBJECT
public:
    DS_ElementInfoTabDlg(QWidget* parent, const char* name);

    void SetWorkingDoc(GUT_Document*) override {}
    void Refresh() override {}
};
