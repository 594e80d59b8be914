#pragma once
// A message box with a "don't show this message again" check box above its
// buttons, for the messages a user may silence.

#include "UT_MessageHandler.h"

#include <QMessageBox>

class QCheckBox;

class AnnoyingMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    // Buttons are QMessageBox::StandardButton values (0 for none), each
    // optionally or-ed with QMessageBox::Default or QMessageBox::Escape.
    AnnoyingMessageBox(const QString& title, const QString& text, QMessageBox::Icon icon, int button0,
                       int button1, int button2, QWidget* parent);

    // The box of a message: an OK button, Cancel when button2 is given, Abort
    // (the escape button) when button3 is given; given texts relabel them. An
    // empty title is the product name; the parent is the main window.
    static AnnoyingMessageBox* Create(UT_MessageHandler::MessageType type, const UT_String& title,
                                      const UT_String& text, const UT_String& button1,
                                      const UT_String& button2, const UT_String& button3);

    QCheckBox* DontShowAgainBox() const { return m_checkBox; }

private:
    void AddButton(int button);

    QCheckBox* m_checkBox;
};
