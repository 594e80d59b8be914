#pragma once
// Two small modal dialogs built in code that ask for one text or one whole
// number (renaming layouts, palettes and colour styles...).

#include "UT_String.h"

class QValidator;
class QWidget;

class GUT_ModalDialogs
{
public:
    // True when the user accepted; value is the initial text and receives the
    // typed one. The validator (may be null) is not owned.
    static bool AskForOneString(QWidget* parent, const UT_String& title, const UT_String& label,
                                UT_String& value, QValidator* validator);
    // The same for a decimal number. With a QIntValidator a number below its
    // bottom comes back as the bottom; text that is no number counts as 0.
    static bool AskForOneNumber(QWidget* parent, const UT_String& title, const UT_String& label, int& value,
                                QValidator* validator);

private:
    static bool AskForText(QWidget* parent, const UT_String& title, const UT_String& label, QString& text,
                           QValidator* validator);
};
