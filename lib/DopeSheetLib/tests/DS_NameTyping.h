#pragma once
// Types a name into the name dialog about to show and presses its OK; a
// dialog still open after that (the name was refused) is cancelled.

#include "UI_OKCancelButtons.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

inline void DS_TypeNameWhenShown(const char* name, bool& shown)
{
    QTimer::singleShot(50, [name, &shown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* field = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("m_nameEdit")) : nullptr;
        auto* buttons =
            dialog ? dialog->findChild<UI_OKCancelButtons*>(QStringLiteral("m_OKCancelButtons")) : nullptr;
        if (!field || !buttons)
            return;
        shown = true;
        field->setText(QString::fromUtf8(name));
        buttons->getOKButton()->click();
        if (QApplication::activeModalWidget() == dialog)
            dialog->reject();
    });
}

// Fills the dialog about to show and presses its OK when the filling says
// so; cancels it when it is still open after that.
template <class Fill> void DS_AnswerWhenShown(Fill fill, bool& shown)
{
    QTimer::singleShot(50, [fill, &shown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* buttons =
            dialog ? dialog->findChild<UI_OKCancelButtons*>(QStringLiteral("m_OKCancelButtons")) : nullptr;
        if (!buttons)
            return;
        shown = true;
        if (fill(*dialog))
            buttons->getOKButton()->click();
        if (QApplication::activeModalWidget() == dialog)
            dialog->reject();
    });
}
