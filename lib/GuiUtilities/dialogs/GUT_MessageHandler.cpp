/*
 * Shows messages and questions in message boxes and turns the clicked button into a number: 1 for
 * the accepting button, 2 for the alternative and 0 otherwise. HandleMessage() and AskSaveChange()
 * build a box on the stack and prepare it with MakeAlert(), while HandleAnnoyingMessage() gets a
 * finished one from AnnoyingMessageBox::Create().
 */
#include "GUT_MessageHandler.h"

#include "AnnoyingMessageBox.h"
#include "GUT_MainWindow.h"
#include "PR_Config.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

QMessageBox::Icon AlertIcon(UT_MessageHandler::MessageType type)
{
    switch (type) {
    case UT_MessageHandler::Error:
        return QMessageBox::Critical;
    case UT_MessageHandler::Warning:
        return QMessageBox::Warning;
    case UT_MessageHandler::Information:
        return QMessageBox::Information;
    }
    // Reached only by a value outside the three cases; the box then has no icon.
    return QMessageBox::NoIcon;
}

UT_String GutString(const char* id)
{
    return UT_LoadString(UT_String(id), "GUT_Strings");
}

// Alerts block input to every window of the application and stay above the
// floating tool windows while they run.
void MakeAlert(QMessageBox& box)
{
    box.setWindowModality(Qt::ApplicationModal);
    // Changing a window flag hides a visible widget, so this has to be done before exec().
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setWindowTitle(config::GetProductName().ToQString());
}

} // namespace

GUT_MessageHandler::~GUT_MessageHandler() = default;

int GUT_MessageHandler::HandleMessage(MessageType type, const UT_String& title, const UT_String& text,
                                      const UT_String& button1, const UT_String& button2,
                                      const UT_String& button3)
{
    QMessageBox box(GUT_MainWindow::Get());
    MakeAlert(box);
    box.setIcon(AlertIcon(type));
    // The window title is already the product name, so a message's own title becomes the main line
    // and its text moves below it. Without a title the text is the main line.
    if (title.empty()) {
        box.setText(text.ToQString());
    } else {
        box.setText(title.ToQString());
        box.setInformativeText(text.ToQString());
    }

    QPushButton* first = nullptr;
    QPushButton* third = nullptr;
    // The first text decides the layout: when it is empty the box gets a lone OK button, and the
    // other two texts are not looked at.
    if (button1.empty()) {
        first = box.addButton(QMessageBox::Ok);
    } else {
        first = box.addButton(button1.ToQString(), QMessageBox::AcceptRole);
        if (!button2.empty())
            box.setEscapeButton(box.addButton(button2.ToQString(), QMessageBox::RejectRole));
        if (!button3.empty())
            third = box.addButton(button3.ToQString(), QMessageBox::DestructiveRole);
    }
    box.setDefaultButton(first);

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Closing a box that has just one button counts as a click on that button, so a lone OK gives
    // 1 in that case too.
    if (clicked && clicked == first)
        return 1;
    // third stays null when no such button was added; testing clicked first keeps two nulls from
    // matching.
    if (clicked && clicked == third)
        return 2;
    return 0;
}

int GUT_MessageHandler::AskSaveChange(bool quitting, const UT_String& documentName, const UT_String& text)
{
    QMessageBox box;
    MakeAlert(box);
    box.setIcon(QMessageBox::Warning);
    const UT_String question =
        GutString(quitting ? "IDS_GUT_SAVE_CHANGES_QUITTING" : "IDS_GUT_SAVE_CHANGES_CLOSING");
    box.setText(UT_FormatMessage(question, documentName).ToQString());
    box.setInformativeText((text.empty() ? GutString("IDS_GUT_SAVE_CHANGES_LOST") : text).ToQString());

    QPushButton* save = box.addButton(GutString("IDS_GUT_SAVE").ToQString(), QMessageBox::AcceptRole);
    QPushButton* dontSave =
        box.addButton(GutString("IDS_GUT_DONT_SAVE").ToQString(), QMessageBox::DestructiveRole);
    QPushButton* cancel =
        box.addButton(UT_LoadString(UT_String("Cancel"), nullptr).ToQString(), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape or closing the box therefore gives 0, the same as Cancel.
    box.setEscapeButton(cancel);

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == save)
        return 1;
    if (clicked && clicked == dontSave)
        return 2;
    return 0;
}

int GUT_MessageHandler::HandleAnnoyingMessage(MessageType type, const UT_String& text, bool& dontShowAgain)
{
    dontShowAgain = false;
    // The box is a child of the main window and would otherwise stay alive as long as that window.
    const std::unique_ptr<AnnoyingMessageBox> box(
        AnnoyingMessageBox::Create(type, UT_String(), text, UT_String(), UT_String(), UT_String()));
    box->exec();

    int result = 0;
    QAbstractButton* clicked = box->clickedButton();
    if (clicked && clicked == box->button(QMessageBox::Ok))
        result = 1;
    else if (clicked && clicked == box->button(QMessageBox::Abort))
        result = 2;
    // Read whichever way the box was closed, and while it still exists.
    dontShowAgain = box->DontShowAgainBox()->isChecked();
    return result;
}
