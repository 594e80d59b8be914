#pragma once
// The pen window's panel (the docked "Pen" tool window). For now it holds no
// fields: it follows the document like every property panel.

#include "GUT_PropertyPanel.h"

class DUI_PenStyleEditor : public GUT_PropertyPanel
{
    Q_OBJECT
public:
    DUI_PenStyleEditor(QWidget* parent, const char* name);

    void SetWorkingDoc(GUT_Document*) override {}
    void Refresh() override {}
};
