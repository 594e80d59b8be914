#pragma once
// The pen window's panel (the docked "Pen" tool window): it holds the pen
// editor's form, or a bare editor ("dummypenstyle") when the form cannot be
// loaded, and hands it the document.

#include "CPenStyleEditorDlg.h"
#include "GUT_PropertyPanel.h"

#include <QPointer>

class DUI_PenStyleEditor : public GUT_PropertyPanel
{
    Q_OBJECT
public:
    DUI_PenStyleEditor(QWidget* parent, const char* name);

    void SetWorkingDoc(GUT_Document* document) override;
    void Refresh() override {}
    CPenStyleEditorDlg* GetEditor() const { return m_editor; }

    // The editor from "forms/DUI_PenStyleEditor.ui", finished, as a child of
    // the parent; a bare one named "dummypenstyle" without the form.
    static CPenStyleEditorDlg* MakeEditor(QWidget* parent);

private:
    QPointer<CPenStyleEditorDlg> m_editor;
};
