#pragma once
// Base of every dialog's code: loads the dialog's form, owns the dialog,
// wires the form's OK and Cancel pair to Accept and Reject and runs the
// dialog modally or shows it. Subclasses find their widgets by object name
// after LoadDialog, and override Accept to validate and commit (returning
// without calling the base keeps the dialog open). Every way of closing the
// dialog (close control, Escape, the window-closing key) ends in exactly one
// of Accept or Reject.

#include "UT_String.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

class QWidget;
class UI_OKCancelButtons;

class UI_DialogController : public QObject
{
    Q_OBJECT
public:
    UI_DialogController(QObject* parent, const char* name);
    // Deletes the dialog at once.
    ~UI_DialogController() override;

    // Loads "forms/..." from the resources. A form that is missing or cannot
    // be read is reported and leaves no dialog: Exec then returns 0.
    bool LoadDialog(const char* formPath, QWidget* parent, bool loadToolTips);
    // An earlier dialog is deleted once control returns to the event loop.
    void SetDialog(QDialog* dialog);
    QDialog* GetDialog() const { return m_dialog; }

    // Connects the pair of that object name to Accept and Reject; null for an
    // empty name or a form without it.
    UI_OKCancelButtons* InstallOKCancelButtons(const UT_String& name);

    // 1 accepted, 0 rejected.
    int Exec();
    void Show();
    bool IsVisible() const;
    int GetResult() const { return m_result; }

    // Commits an edit in progress in a line edit of this dialog by taking the
    // focus away from it; Accept overrides call it first.
    void InsureFocusLoss();

    // Replaces the string ids of tool tips and what's-this texts below root
    // by their texts of "UI_HelpStrings".
    static void LoadToolTips(QWidget* root);
    // A hook for panels after building; nothing to correct on this platform.
    static void CorrectCustomFont(QWidget*) {}

protected Q_SLOTS:
    virtual void Accept();
    virtual void Reject();

private:
    QPointer<QDialog> m_dialog;
    int m_result = 0;
};
