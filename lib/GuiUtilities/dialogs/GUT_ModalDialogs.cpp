/*
 * Asks for one value in a small fixed-size dialog with a labelled field, Cancel and OK.
 * AskForText() builds and runs the dialog on a string; AskForOneString() and AskForOneNumber()
 * convert their value to text for it and back again. The caller's value changes only after OK.
 */
#include "GUT_ModalDialogs.h"

#include "UT_LoadString.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* AddButton(QHBoxLayout* row, QDialog* dialog, const char* id, const char* name, bool isDefault)
{
    auto* button = new QPushButton(UT_LoadString(UT_String(id), nullptr).ToQString(), dialog);
    button->setObjectName(QLatin1String(name));
    // Both flags are set because push buttons in a dialog are auto-default from the start, which
    // would let a focused Cancel button take the Enter key.
    button->setDefault(isDefault);
    button->setAutoDefault(isDefault);
    row->addWidget(button);
    return button;
}

} // namespace

bool GUT_ModalDialogs::AskForText(QWidget* parent, const UT_String& title, const UT_String& label,
                                  QString& text, QValidator* validator)
{
    QPointer<QDialog> dialog =
        new QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog->setModal(true);
    dialog->setWindowTitle(title.ToQString());

    auto* layout = new QVBoxLayout(dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addSpacing(12);

    auto* fieldRow = new QHBoxLayout;
    fieldRow->addSpacing(12);
    fieldRow->addWidget(new QLabel(label.ToQString(), dialog));
    fieldRow->addSpacing(10);
    auto* field = new QLineEdit(text, dialog);
    // The findChild() call after the dialog has run looks the field up by this name.
    field->setObjectName(QStringLiteral("value"));
    field->setMinimumWidth(128);
    if (validator)
        field->setValidator(validator);
    fieldRow->addWidget(field);
    fieldRow->addSpacing(12);
    layout->addLayout(fieldRow);
    layout->addSpacing(15);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    QPushButton* cancel = AddButton(buttonRow, dialog, "Cancel", "cancel", false);
    buttonRow->addSpacing(10);
    QPushButton* ok = AddButton(buttonRow, dialog, "OK", "default", true);
    layout->addLayout(buttonRow);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);

    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The parent may have gone while the dialog ran.
    if (!dialog)
        return false;
    if (accepted)
        text = dialog->findChild<QLineEdit*>(QStringLiteral("value"))->text();
    // The field belongs to the dialog, so its text has to be read before this.
    delete dialog;
    return accepted;
}

bool GUT_ModalDialogs::AskForOneString(QWidget* parent, const UT_String& title, const UT_String& label,
                                       UT_String& value, QValidator* validator)
{
    QString text = value.ToQString();
    if (!AskForText(parent, title, label, text, validator))
        return false;
    value = UT_String(text);
    return true;
}

bool GUT_ModalDialogs::AskForOneNumber(QWidget* parent, const UT_String& title, const UT_String& label,
                                       int& value, QValidator* validator)
{
    QString text = QString::number(value);
    if (!AskForText(parent, title, label, text, validator))
        return false;
    bool ok = false;
    int number = text.toInt(&ok, 10);
    // A validator on the field does not keep OK from closing the dialog on unfinished input. An
    // empty field, for example, fails to convert and counts as 0.
    if (!ok)
        number = 0;
    // Lifts a number below the validator's range to its lower end: with a range of 5 to 20, a
    // typed 3 and an empty field both give 5. The cast gives null for no validator or one of
    // another type, and the number then stays as it is.
    if (const auto* range = qobject_cast<const QIntValidator*>(validator); range && number < range->bottom())
        number = range->bottom();
    value = number;
    return true;
}
