/*
 * Reads the list of sheets afresh for each request instead of keeping it. Apply and the editor are
 * tied through the preferences: Apply stores the name it settled on, and ShowEditor selects that
 * name.
 */
#include "XRV_StyleSheets.h"

#include "PR_Preferences.h"
#include "UI_StyleSheet.h"
#include "UI_StyleSheetEditor.h"

#include <QApplication>

void XRV_StyleSheets::Apply(const UT_String& name, QApplication& application)
{
    std::list<UI_StyleSheet> sheets;
    UI_StyleSheetEditor::GetStyleSheetList(sheets);
    if (sheets.empty()) {
        // Removes the current sheet but leaves the stored name alone, so it can be found again
        // once sheets exist.
        application.setStyleSheet(QString());
        return;
    }
    const UI_StyleSheet* chosen = nullptr;
    const UI_StyleSheet* fallback = nullptr;
    for (const UI_StyleSheet& sheet : sheets) {
        if (sheet.name(false) == name) {
            chosen = &sheet;
            // An exact match ends the search and wins over a "Default" met earlier.
            break;
        }
        if (sheet.name(false) == UT_String("Default"))
            fallback = &sheet;
    }
    const UI_StyleSheet& applied = chosen ? *chosen : fallback ? *fallback : sheets.front();
    // The applied name is stored, not the requested one: asking for a missing X with "Default"
    // present stores "Default".
    PR_Preferences::GetInstance().SetStyleSheet(applied.name(false));
    applied.applyOn(&application);
}

void XRV_StyleSheets::GetNames(std::list<UT_String>& names) const
{
    std::list<UI_StyleSheet> sheets;
    UI_StyleSheetEditor::GetStyleSheetList(sheets);
    // Appends without clearing the caller's list.
    for (const UI_StyleSheet& sheet : sheets)
        names.push_back(sheet.name(false));
}

// Most starts never show the editor: its form is read when it is first shown.
UI_StyleSheetEditor* XRV_StyleSheets::Editor()
{
    if (!m_editor)
        m_editor = new UI_StyleSheetEditor(nullptr);
    return m_editor;
}

void XRV_StyleSheets::ShowEditor()
{
    UI_StyleSheetEditor* editor = Editor();
    editor->Select(PR_Preferences::GetInstance().StyleSheet());
    editor->Show();
}

void XRV_StyleSheets::DeleteEditor()
{
    // The editor has no parent to delete it, so this does. Resetting the pointer lets Editor()
    // make a new one later.
    delete m_editor;
    m_editor = nullptr;
}
