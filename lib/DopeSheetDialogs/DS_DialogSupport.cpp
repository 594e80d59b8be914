/*
 * Looks up strings and warning texts in one string table, builds the name validator and prepares
 * fields so that typing replaces their content. The field helpers accept null, so a failed lookup
 * can be passed straight on.
 */
#include "DS_DialogSupport.h"

#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>

UT_String DS_LoadString(const char* id)
{
    return UT_LoadString(UT_String(id), "DS_Strings");
}

void DS_ShowErrorText(const UT_String& text)
{
    UT_MessageBox(UT_MessageHandler::Warning, DS_LoadString("IDS_DS_ERROR"), text, UT_String(), UT_String(),
                  UT_String());
}

void DS_ShowError(const char* textId)
{
    DS_ShowErrorText(DS_LoadString(textId));
}

// One first, up to 18 middle and one last character make 2 to 20. Blanks fit only the middle part,
// so "a b" is acceptable and "a " is not yet.
QValidator* DS_MakeNameValidator(QObject* parent)
{
    // "{0,18}": PCRE2 before 10.43 reads "{,18}" as plain text.
    static const QString pattern =
        QStringLiteral(R"(^[^\s.*/\\<>:?"|][^.*/\\<>:?"|]{0,18}[^\s.*/\\<>:?"|]$)");
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

void DS_SetForTyping(QSpinBox* field, int value)
{
    if (!field)
        return;
    // setValue() clamps to the field's range, so the range has to be set before.
    field->setValue(value);
    field->selectAll();
    field->setFocus();
}

bool DS_IsAcceptable(const QLineEdit* field)
{
    return field && field->hasAcceptableInput();
}

QLineEdit* DS_FindNameField(QDialog* dialog)
{
    auto* field = DS_FindControl<QLineEdit>(dialog, "m_nameEdit");
    if (field)
        field->setValidator(DS_MakeNameValidator(field));
    return field;
}

void DS_ShowName(QLineEdit* field, const UT_String& name)
{
    if (!field)
        return;
    field->setText(name.ToQString());
    field->selectAll();
}
