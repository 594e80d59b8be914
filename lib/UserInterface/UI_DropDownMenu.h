#pragma once
// The pop-up menu of a tool button: a handler fills it before it shows and
// answers its items. It is a named command target under its object name.

#include "GUT_DropDownButtonHandler.h"

#include <QMenu>

class UI_DropDownMenu : public QMenu
{
    Q_OBJECT
public:
    UI_DropDownMenu(QWidget* parent, const QString& name);
    ~UI_DropDownMenu() override;

    void SetHandler(GUT_DropDownButtonHandler::eDropDownType kind, GUT_DropDownButtonHandler* handler);

public Q_SLOTS:
    // Pops the menu up at the pointer.
    void OnDropDown();
};
