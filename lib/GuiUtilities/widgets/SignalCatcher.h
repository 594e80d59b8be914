#pragma once
// Forwards the signals of the drop-down menus of one kind to their handler,
// with the kind given at connection.

#include "GUT_DropDownButtonHandler.h"

#include <QObject>

class QAction;
class QSignalMapper;

class SignalCatcher : public QObject
{
    Q_OBJECT
public:
    SignalCatcher(GUT_DropDownButtonHandler* handler, GUT_DropDownButtonHandler::eDropDownType kind);

    QSignalMapper* GetMapper() const { return m_mapper; }

public Q_SLOTS:
    void PopulateDropDownMenu(QWidget* menu);
    void OnDropDownMenuActivated(int id);
    // The chosen item's id is its action's data.
    void OnMenuTriggered(QAction* action);

private:
    GUT_DropDownButtonHandler* m_handler;
    GUT_DropDownButtonHandler::eDropDownType m_kind;
    QSignalMapper* m_mapper;
};
