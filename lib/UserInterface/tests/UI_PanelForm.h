#pragma once
// For tests of panels made from forms: loads one through the widget factory
// (its classes registered before) and runs FinishCreate, as the property bar
// does; and types into a field as a user does.

#include "UI_WidgetFactory.h"

#include <QLineEdit>
#include <QString>
#include <QTest>

// Null, with the loader's fault, when the form gives no such panel.
template <class Panel> Panel* UI_LoadPanelForm(const char* form, QWidget* host, QString& fault)
{
    auto* panel = qobject_cast<Panel*>(UI_WidgetFactory::LoadForm(form, host, &fault));
    if (panel)
        panel->FinishCreate();
    return panel;
}

// Replaces the field's text, then presses Return.
inline void UI_TypeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}
