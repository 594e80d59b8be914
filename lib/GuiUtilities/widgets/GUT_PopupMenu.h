#pragma once
// A context or menu-bar menu whose items are bound to command targets by slot
// name and revalidated each time the menu is about to show. Items carry ids;
// an item inserted with id -1 gets a fresh negative id from the menu.

#include "GUT_ActionTarget.h"
#include "UT_String.h"

#include <QKeySequence>
#include <QMenu>

#include <map>
#include <string>

class QAction;

class GUT_PopupMenu : public QMenu
{
    Q_OBJECT
public:
    struct ActionInvoker
    {
        GUT_ActionTarget target;
        std::string slot;
        std::string updateSlot;
        QAction* item = nullptr;
        QString shortcutText;
    };

    GUT_PopupMenu(QWidget* parent, const char* name);

    // The slot is given with its code character ("1OnCut()"); the shortcut is
    // shown only. Index -1 appends. Returns the item's id.
    int InsertItem(const UT_String& text, const GUT_ActionTarget& target, const char* slot,
                   const QKeySequence& shortcut, int index, int id);
    // A submenu at the end; returns its item id.
    int InsertMenu(const QString& text, QMenu* menu, int id);

    QAction* GetItem(int id) const;
    const std::map<int, ActionInvoker>& GetInvokers() const { return m_invokers; }

    // Depth first below parent: the first menu titled title.
    static QMenu* FindItem(const QObject* parent, const QString& title);

Q_SIGNALS:
    void activated(int id);

public Q_SLOTS:
    void validateMenu();
    void activateAction(int id);

private Q_SLOTS:
    void OnTriggered(QAction* action);

private:
    int AllocateId(int id);

    std::map<int, ActionInvoker> m_invokers;
    std::map<int, QAction*> m_items;
    int m_nextFreeId = -2;
};
