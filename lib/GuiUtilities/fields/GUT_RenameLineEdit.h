#pragma once
// The field shown over an element's name in the dope sheet and the timeline:
// it validates the new name and renames the element through an undoable
// command. Escape cancels; an invalid name keeps the field open with the
// previous name so the user can try again.

#include "GUT_LineEdit.h"
#include "UT_String.h"

class GUT_RenameLineEdit : public GUT_LineEdit
{
    Q_OBJECT
public:
    GUT_RenameLineEdit(QWidget* parent, const QString& name);

    void Activate(const UT_String& name);
    void Desactivate();
    bool IsActive() const { return m_active; }

    static bool CheckLevelName(const UT_String& name);
    static void ChangeElementName(const UT_String& name);

public Q_SLOTS:
    void OnLineEditLostFocus();
    void OnFinishedEdition();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void FinishOnce();
    void ShowError(const char* id);

    bool m_active = false;
    UT_String m_previousName;
    bool m_finishing = false;
    QWidget* m_previousFocus = nullptr;
};
