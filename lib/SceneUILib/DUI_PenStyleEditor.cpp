/*
 * Builds the pen panel around one editor and passes each document on to it.
 */
#include "DUI_PenStyleEditor.h"

#include "CPenStyleEditorDlg.h"
#include "UI_WidgetFactory.h"

#include <QVBoxLayout>

DUI_PenStyleEditor::DUI_PenStyleEditor(QWidget* parent, const char* name) : GUT_PropertyPanel(parent, name)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_editor = MakeEditor(this);
    layout->addWidget(m_editor);
}

CPenStyleEditorDlg* DUI_PenStyleEditor::MakeEditor(QWidget* parent)
{
    QWidget* loaded = UI_WidgetFactory::LoadForm("forms/DUI_PenStyleEditor.ui", parent);
    auto* editor = qobject_cast<CPenStyleEditorDlg*>(loaded);
    // The cast gives null both when nothing was loaded and when the form's root is another class;
    // deleting null does nothing, so one branch covers both.
    if (!editor) {
        delete loaded;
        editor = new CPenStyleEditorDlg(parent, "dummypenstyle");
    }
    editor->FinishCreate();
    return editor;
}

void DUI_PenStyleEditor::SetWorkingDoc(GUT_Document* document)
{
    // The QPointer turns null if the editor is destroyed before the panel.
    if (m_editor)
        m_editor->Initialize(document);
}
