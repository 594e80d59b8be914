/*
 * Registers the menu in the shared GUT_ActionTargetList for its whole lifetime and lets a handler
 * connect itself to it.
 */
#include "UI_DropDownMenu.h"

#include "GUT_ActionTargetList.h"

#include <QCursor>

UI_DropDownMenu::UI_DropDownMenu(QWidget* parent, const QString& name) : QMenu(parent)
{
    // The object name is set before registering, because the menu is a target under that name.
    setObjectName(name);
    GUT_ActionTargetList& targets = GUT_ActionTargetList::GetInstance();
    if (targets.IsRegistred(this))
        targets.UnregisterTarget(this);
    targets.RegisterTarget(this);
}

UI_DropDownMenu::~UI_DropDownMenu()
{
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
}

void UI_DropDownMenu::SetHandler(GUT_DropDownButtonHandler::eDropDownType kind,
                                 GUT_DropDownButtonHandler* handler)
{
    if (handler)
        handler->ConnectToDropDownMenu(kind, this);
}

void UI_DropDownMenu::OnDropDown()
{
    popup(QCursor::pos());
}
