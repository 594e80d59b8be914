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
