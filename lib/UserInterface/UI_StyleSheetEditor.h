#pragma once
// The modeless editor of style sheets: pick a sheet of the theme folder,
// edit its text, apply it to the application live and save it back. Loading
// a sheet applies it and makes it the preferred sheet of the next start.

#include "UI_DialogController.h"
#include "UI_StyleSheet.h"

#include <list>

class QComboBox;
class QPushButton;
class QTextEdit;

class UI_StyleSheetEditor : public UI_DialogController
{
    Q_OBJECT
public:
    explicit UI_StyleSheetEditor(QWidget* parent);

    // Appends every sheet of the theme's sub-folders meant for this
    // platform; the list is not cleared first.
    static void GetStyleSheetList(std::list<UI_StyleSheet>& list);

    // Makes the first sheet of that name current.
    void Select(const UT_String& name);
    void UpdateStyleSheetList();
    void loadStyleSheet(const UI_StyleSheet& sheet);

    const UI_StyleSheet& GetCurrent() const { return m_current; }
    const std::list<UI_StyleSheet>& GetList() const { return m_sheets; }

private Q_SLOTS:
    void on_styleSheetCombo_activated(const QString& text);
    void on_styleTextEdit_textChanged();
    void on_applyButton_clicked(bool);
    void on_saveButton_clicked(bool);
    void on_closeButton_clicked(bool);

private:
    QPushButton* m_applyButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QComboBox* m_chooser = nullptr;
    QTextEdit* m_textEdit = nullptr;
    std::list<UI_StyleSheet> m_sheets;
    UI_StyleSheet m_current;
};
