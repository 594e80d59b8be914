#pragma once
// The application's single-line text field. Outside modal dialogs it keeps
// Return and Enter to itself, so committing a value in a docked panel never
// presses a default button or reaches the main window.

#include <QLineEdit>

class GUT_LineEdit : public QLineEdit
{
    Q_OBJECT
public:
    GUT_LineEdit(QWidget* parent, const QString& name);
    // The contents start all selected.
    GUT_LineEdit(const QString& contents, QWidget* parent, const char* name);

    // Fields that want Return to reach their window anyway (a search field
    // that runs the search through a default button) set this.
    void SetLetReturnPass(bool pass) { m_letReturnPass = pass; }
    bool LetsReturnPass() const { return m_letReturnPass; }

Q_SIGNALS:
    // The field lost the keyboard focus (after the toolkit's own handling).
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool KeepsReturn() const;

    bool m_letReturnPass = false;
};
