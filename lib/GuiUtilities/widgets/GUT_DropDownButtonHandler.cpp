/*
 * Routes the signals of a menu through one catcher per kind.
 */
#include "GUT_DropDownButtonHandler.h"

#include "SignalCatcher.h"

#include <QMenu>
#include <QSignalMapper>

GUT_DropDownButtonHandler::GUT_DropDownButtonHandler() = default;
GUT_DropDownButtonHandler::~GUT_DropDownButtonHandler() = default;

void GUT_DropDownButtonHandler::ConnectToDropDownMenu(eDropDownType kind, QMenu* menu)
{
    // Indexing creates an empty entry for a new kind, filled just below.
    std::unique_ptr<SignalCatcher>& catcher = m_catchers[kind];
    if (!catcher)
        catcher = std::make_unique<SignalCatcher>(this, kind);
    QSignalMapper* mapper = catcher->GetMapper();
    QObject::connect(menu, &QMenu::aboutToShow, mapper, qOverload<>(&QSignalMapper::map));
    QObject::connect(menu, &QMenu::triggered, catcher.get(), &SignalCatcher::OnMenuTriggered);
    // The menu is mapped to itself, so the catcher receives the very menu about to show.
    mapper->setMapping(menu, static_cast<QObject*>(menu));
}
