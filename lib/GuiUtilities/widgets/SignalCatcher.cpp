#include "SignalCatcher.h"

#include <QAction>
#include <QSignalMapper>
#include <QWidget>

SignalCatcher::SignalCatcher(GUT_DropDownButtonHandler* handler,
                             GUT_DropDownButtonHandler::eDropDownType kind)
    : m_handler(handler), m_kind(kind), m_mapper(new QSignalMapper(this))
{
    connect(m_mapper, &QSignalMapper::mappedObject, this,
            [this](QObject* object) { PopulateDropDownMenu(qobject_cast<QWidget*>(object)); });
}

void SignalCatcher::PopulateDropDownMenu(QWidget* menu)
{
    m_handler->PopulateDropDownMenu(m_kind, menu);
}

void SignalCatcher::OnDropDownMenuActivated(int id)
{
    m_handler->OnDropDownMenuActivated(m_kind, id);
}

void SignalCatcher::OnMenuTriggered(QAction* action)
{
    // Only the handler's own items carry an id; an application action added
    // to the menu runs its own command and must not also choose item 0.
    bool isId = false;
    int const id = action ? action->data().toInt(&isId) : 0;
    if (isId)
        OnDropDownMenuActivated(id);
}
