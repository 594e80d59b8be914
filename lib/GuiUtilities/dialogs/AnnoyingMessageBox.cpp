/*
 * Builds a message box from up to three integer button codes, each a standard button with optional
 * Default or Escape flags. Create() turns a message's type and texts into such codes, the
 * constructor feeds them to AddButton() one by one, and Create() then relabels the buttons that
 * exist.
 */
#include "AnnoyingMessageBox.h"

#include "GUT_MainWindow.h"
#include "PR_Config.h"
#include "UT_LoadString.h"

#include <QCheckBox>
#include <QPushButton>

AnnoyingMessageBox::AnnoyingMessageBox(const QString& title, const QString& text, QMessageBox::Icon icon,
                                       int button0, int button1, int button2, QWidget* parent)
    : QMessageBox(icon, title, text, QMessageBox::NoButton, parent,
                  Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_checkBox(new QCheckBox(
          UT_LoadString(UT_String("IDS_GUT_DONT_SHOW_ANNOYING_MESSAGE_AGAIN"), "GUT_Strings").ToQString(),
          this))
{
    AddButton(button0);
    AddButton(button1);
    AddButton(button2);
    // The box lays the check box out above its row of buttons.
    setCheckBox(m_checkBox);
}

void AnnoyingMessageBox::AddButton(int button)
{
    // The mask strips the flag bits: Ok | Default becomes Ok here, while the flags are tested on
    // the full code below. A code of 0 adds nothing.
    const auto standard = static_cast<QMessageBox::StandardButton>(button & QMessageBox::ButtonMask);
    if (standard == QMessageBox::NoButton)
        return;
    QPushButton* added = addButton(standard);
    if (button & QMessageBox::Default)
        setDefaultButton(added);
    if (button & QMessageBox::Escape)
        setEscapeButton(added);
}

AnnoyingMessageBox* AnnoyingMessageBox::Create(UT_MessageHandler::MessageType type, const UT_String& title,
                                               const UT_String& text, const UT_String& button1,
                                               const UT_String& button2, const UT_String& button3)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    if (type == UT_MessageHandler::Error)
        icon = QMessageBox::Critical;
    else if (type == UT_MessageHandler::Warning)
        icon = QMessageBox::Warning;

    const int cancel = button2.empty() ? QMessageBox::NoButton : QMessageBox::Cancel;
    // With a third text, pressing Escape or closing the box counts as Abort.
    const int abort = button3.empty() ? QMessageBox::NoButton : (QMessageBox::Abort | QMessageBox::Escape);
    const UT_String shownTitle = title.empty() ? config::GetProductName() : title;
    auto* box =
        new AnnoyingMessageBox(shownTitle.ToQString(), text.ToQString(), icon,
                               QMessageBox::Ok | QMessageBox::Default, cancel, abort, GUT_MainWindow::Get());

    const struct
    {
        QMessageBox::StandardButton button;
        const UT_String& label;
    } labels[] = {{QMessageBox::Ok, button1}, {QMessageBox::Cancel, button2}, {QMessageBox::Abort, button3}};
    // An empty text keeps the toolkit's own label, and button() gives null for a button that was
    // not added.
    for (const auto& l : labels)
        if (!l.label.empty())
            if (QAbstractButton* b = box->button(l.button))
                b->setText(l.label.ToQString());
    // Returned without being shown. The main window, if there is one, deletes the box as its child
    // unless the caller does so earlier.
    return box;
}
