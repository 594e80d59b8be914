#pragma once
// The property bar of the docking workspace (the "Properties" tool window).
// For now it holds no fields: it follows the document like every property
// panel.

#include "GUT_PropertyPanel.h"

class CPropertyBar : public GUT_PropertyPanel
{
    Q_OBJECT
public:
    CPropertyBar(QWidget* parent, const char* name);

    void SetWorkingDoc(GUT_Document*) override {}
    void Refresh() override {}
};
