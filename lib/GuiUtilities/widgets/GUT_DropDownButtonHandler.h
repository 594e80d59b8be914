#pragma once
// A window that owns drop-down menus of tool buttons: it fills each menu just
// before it shows and hears which item was chosen, told apart by the kind
// given at connection. Items carry their id as the data of their action.

#include <QObject>

#include <map>
#include <memory>

class QMenu;
class QWidget;
class SignalCatcher;

class GUT_DropDownButtonHandler
{
public:
    using eDropDownType = int;

    GUT_DropDownButtonHandler();
    virtual ~GUT_DropDownButtonHandler();

    virtual void PopulateDropDownMenu(eDropDownType kind, QWidget* menu) = 0;
    virtual void OnDropDownMenuActivated(eDropDownType kind, int id) = 0;

    // Menus of one kind share one catcher and mapper.
    void ConnectToDropDownMenu(eDropDownType kind, QMenu* menu);
    std::size_t GetCatcherCount() const { return m_catchers.size(); }

private:
    std::map<eDropDownType, std::unique_ptr<SignalCatcher>> m_catchers;
};
