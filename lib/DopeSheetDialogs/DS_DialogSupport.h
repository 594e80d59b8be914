#pragma once
// What the dope sheet's small dialogs share: finding a control of the loaded
// form, the refusal box and the element and drawing name rule.

#include "UT_String.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QObject;
class QValidator;

template <class T> T* DS_FindControl(QDialog* dialog, const char* name)
{
    return dialog ? dialog->findChild<T*>(QString::fromUtf8(name)) : nullptr;
}

class QSpinBox;

// Sets the value and selects it, ready to be typed over.
void DS_SetForTyping(QSpinBox* field, int value);

// A warning titled "IDS_DS_ERROR" with the text of the id, both of "DS_Strings".
void DS_ShowError(const char* textId);
void DS_ShowErrorText(const UT_String& text);
UT_String DS_LoadString(const char* id);

// 2 to 20 characters, none of . * / \ < > : ? " |, no white space at either end.
QValidator* DS_MakeNameValidator(QObject* parent);
// The form's "m_nameEdit" with the name rule installed, or null.
QLineEdit* DS_FindNameField(QDialog* dialog);
// Shows the name with the whole text selected.
void DS_ShowName(QLineEdit* field, const UT_String& name);
// Whether the field's validator takes its whole text (a field holds text
// that is only the start of a valid name, such as one character).
bool DS_IsAcceptable(const QLineEdit* field);
