/*
 * Drives the style-sheet dialog: scans the theme's sub-folders, fills the chooser and hands the
 * chosen sheet to loadStyleSheet, which shows its raw text, applies it and records the preference.
 * m_sheets is a snapshot replaced at each scan, while m_current is a separate copy that carries
 * the edits until Save writes them. Select and UpdateStyleSheetList scan the disk again and,
 * unless nothing is found, reload the text field, so edits not yet saved are replaced.
 */
#include "UI_StyleSheetEditor.h"

#include "PL_FileSpec.h"
#include "PR_Preferences.h"
#include "RM_ResourcePath.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTextEdit>

namespace {
// Null without a dialog or when the form has no child of that type and name, hence the pointer
// tests throughout.
template <class W> W* Find(QDialog* dialog, const char* name)
{
    return dialog ? dialog->findChild<W*>(QString::fromUtf8(name)) : nullptr;
}

void Enable(QPushButton* button, bool enable)
{
    if (button)
        button->setEnabled(enable);
}
} // namespace

UI_StyleSheetEditor::UI_StyleSheetEditor(QWidget* parent) : UI_DialogController(nullptr, "")
{
    LoadDialog("forms/UI_StyleSheetEditor.ui", parent, true);
    QDialog* dialog = GetDialog();
    m_applyButton = Find<QPushButton>(dialog, "_btnApply");
    m_saveButton = Find<QPushButton>(dialog, "_btnSave");
    m_closeButton = Find<QPushButton>(dialog, "_btnClose");
    m_chooser = Find<QComboBox>(dialog, "_styleSheetCombo");
    m_textEdit = Find<QTextEdit>(dialog, "_styleTextEdit");
    if (m_applyButton)
        connect(m_applyButton, &QPushButton::clicked, this, &UI_StyleSheetEditor::on_applyButton_clicked);
    if (m_saveButton)
        connect(m_saveButton, &QPushButton::clicked, this, &UI_StyleSheetEditor::on_saveButton_clicked);
    if (m_closeButton)
        connect(m_closeButton, &QPushButton::clicked, this, &UI_StyleSheetEditor::on_closeButton_clicked);
    if (m_textEdit)
        connect(m_textEdit, &QTextEdit::textChanged, this,
                &UI_StyleSheetEditor::on_styleTextEdit_textChanged);
    // textActivated reports only the user's choices, so refilling the chooser in
    // UpdateStyleSheetList does not load a sheet for each item.
    if (m_chooser)
        connect(m_chooser, &QComboBox::textActivated, this,
                &UI_StyleSheetEditor::on_styleSheetCombo_activated);
}

// Looks one folder level deep and skips symbolic links. The entries are unsorted, so which sheet
// comes first depends on the file system.
void UI_StyleSheetEditor::GetStyleSheetList(std::list<UI_StyleSheet>& list)
{
    const QDir themes(RM_StyleSheetPath().ToQString());
    const QStringList folders =
        themes.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString& folder : folders) {
        QDir theme(themes);
        if (!theme.cd(folder))
            continue;
        const QStringList files =
            theme.entryList({QStringLiteral("*.qss")}, QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
        for (const QString& file : files) {
            UI_StyleSheet sheet(PL_FileSpec(UT_String(theme.absolutePath() + QLatin1Char('/') + file)));
            const UT_String platform = sheet.meta(UT_String("Platform"));
            // An unreadable file has no metadata and so passes the platform test; IsValid is what
            // drops it. A sheet marked "win" is left out, one without a platform is kept.
            if (sheet.IsValid() && (platform.empty() || platform == UT_String("mac")))
                list.push_back(sheet);
        }
    }
}

void UI_StyleSheetEditor::Select(const UT_String& name)
{
    m_sheets.clear();
    GetStyleSheetList(m_sheets);
    for (const UI_StyleSheet& sheet : m_sheets) {
        if (sheet.name(false) == name) {
            m_current = sheet;
            break;
        }
    }
    UpdateStyleSheetList();
    if (m_chooser)
        m_chooser->setCurrentText(name.ToQString());
}

void UI_StyleSheetEditor::UpdateStyleSheetList()
{
    // Taken before m_current is overwritten with the first sheet, the fallback when the remembered
    // name is gone.
    const UT_String remembered = m_current.name(false);
    m_sheets.clear();
    GetStyleSheetList(m_sheets);
    // With no sheets the chooser, the text and m_current stay as they were.
    if (m_sheets.empty())
        return;
    if (m_chooser)
        m_chooser->clear();
    m_current = m_sheets.front();
    for (const UI_StyleSheet& sheet : m_sheets) {
        if (m_chooser)
            m_chooser->addItem(sheet.name(true).ToQString());
        if (sheet.name(false) == remembered)
            m_current = sheet;
    }
    if (m_chooser)
        m_chooser->setCurrentText(m_current.name(true).ToQString());
    loadStyleSheet(m_current);
}

void UI_StyleSheetEditor::loadStyleSheet(const UI_StyleSheet& sheet)
{
    if (m_textEdit) {
        // Keeps the filling of the field from reaching on_styleTextEdit_textChanged as if the user
        // had typed.
        const QSignalBlocker blocker(m_textEdit);
        m_textEdit->setPlainText(sheet.content(false).ToQString());
    }
    sheet.applyOn(qApp);
    // The unlocalised name is stored, so the preference does not depend on the language.
    PR_Preferences::GetInstance().SetStyleSheet(sheet.name(false));
    Enable(m_applyButton, false);
    Enable(m_saveButton, false);
}

void UI_StyleSheetEditor::on_styleSheetCombo_activated(const QString& text)
{
    for (const UI_StyleSheet& sheet : m_sheets) {
        if (sheet.name(false).ToQString() == text) {
            m_current = sheet;
            loadStyleSheet(m_current);
            return;
        }
    }
}

void UI_StyleSheetEditor::on_styleTextEdit_textChanged()
{
    Enable(m_applyButton, true);
    Enable(m_saveButton, true);
}

// Changes m_current and the running application but not the file. setContent reads the metadata
// again, so an edited "Name" renames the sheet here.
void UI_StyleSheetEditor::on_applyButton_clicked(bool)
{
    if (m_textEdit)
        m_current.setContent(UT_String(m_textEdit->toPlainText()));
    m_current.applyOn(qApp);
    Enable(m_applyButton, false);
}

void UI_StyleSheetEditor::on_saveButton_clicked(bool)
{
    if (m_textEdit)
        m_current.setContent(UT_String(m_textEdit->toPlainText()));
    const UT_String target = m_current.path(true);
    // The field was copied into m_current first, so Save needs no Apply before it; after a failure
    // the edits remain in both.
    if (!m_current.save(target)) {
        const UT_String format = UT_LoadString(UT_String("IDS_UI_STYLESHEET_SAVE_FAILED"), "UI_Strings");
        UT_ErrorMessage(UT_FormatMessage(format, target));
    }
}

void UI_StyleSheetEditor::on_closeButton_clicked(bool)
{
    Accept();
}
