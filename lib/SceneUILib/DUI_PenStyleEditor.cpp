#include "DUI_PenStyleEditor.h"

DUI_PenStyleEditor::DUI_PenStyleEditor(QWidget* parent, const char* name) : GUT_PropertyPanel(parent, name) {}
