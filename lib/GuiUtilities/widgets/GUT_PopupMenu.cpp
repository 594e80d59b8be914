/*
 * Binds menu items to slots of command targets by name. InsertItem stores an invoker under the
 * item's id; before the menu shows, validateMenu asks each invoker's target for the item's state.
 * A chosen item travels from OnTriggered, which finds its id, through the activated signal to
 * activateAction, which calls the slot. Submenus have an id but no invoker.
 */
#include "GUT_PopupMenu.h"

#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_NullTarget.h"

#include <QAction>

GUT_PopupMenu::GUT_PopupMenu(QWidget* parent, const char* name) : QMenu(QString::fromUtf8(name), parent)
{
    setObjectName(QString::fromUtf8(name));
    connect(this, &QMenu::aboutToShow, this, &GUT_PopupMenu::validateMenu);
    connect(this, &QMenu::triggered, this, &GUT_PopupMenu::OnTriggered);
    connect(this, &GUT_PopupMenu::activated, this, &GUT_PopupMenu::activateAction);
}

int GUT_PopupMenu::AllocateId(int id)
{
    if (id != -1)
        return id;
    // -1 is the request for an id, so generated ids start at -2 and count down, stepping over ids
    // that callers chose. With -2 taken, the next one is -3.
    while (m_items.count(m_nextFreeId))
        --m_nextFreeId;
    return m_nextFreeId--;
}

int GUT_PopupMenu::InsertItem(const UT_String& text, const GUT_ActionTarget& target, const char* slot,
                              const QKeySequence& shortcut, int index, int id)
{
    QString label = text.ToQString();
    const QString shortcutText = shortcut.toString(QKeySequence::NativeText);
    // QMenu shows the text after a tab in its shortcut column. The key itself is not bound to the
    // action.
    if (!shortcut.isEmpty())
        label += QLatin1Char('\t') + shortcutText;
    auto* item = new QAction(label, this);
    const QList<QAction*> existing = actions();
    // With three items, index 1 inserts before the second, while 3 or more appends like a negative
    // index.
    if (index < 0 || index >= existing.size())
        addAction(item);
    else
        insertAction(existing[index], item);
    id = AllocateId(id);
    m_items.emplace(id, item);
    // An id already in use keeps its first invoker.
    const std::string slotText = slot ? slot : "";
    m_invokers.emplace(id, ActionInvoker{target, slotText, GUT_NullTarget::GenerateUpdateSlotName(slotText),
                                         item, shortcut.isEmpty() ? QString() : shortcutText});
    return id;
}

int GUT_PopupMenu::InsertMenu(const QString& text, QMenu* menu, int id)
{
    menu->setTitle(text);
    QAction* item = addMenu(menu);
    id = AllocateId(id);
    m_items.emplace(id, item);
    return id;
}

QAction* GUT_PopupMenu::GetItem(int id) const
{
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

void GUT_PopupMenu::validateMenu()
{
    GUT_ActionTargetList& targets = GUT_ActionTargetList::GetInstance();
    for (auto& [id, invoker] : m_invokers) {
        // A new state object for each item, so nothing carries over from the one before. If the
        // target cannot be resolved, the item takes the defaults.
        GUT_CmdUI cmdUI;
        if (targets.ResolveTarget(invoker.target))
            GUT_NullTarget::ValidateAction(invoker.target.GetObject(), invoker.slot, invoker.updateSlot,
                                           cmdUI);
        QAction* item = invoker.item;
        if (item->isEnabled() != cmdUI.IsEnabled())
            item->setEnabled(cmdUI.IsEnabled());
        if (item->isChecked() != cmdUI.IsCheckedInMenus()) {
            // QAction ignores setChecked(true) while it is not checkable, so this comes first.
            item->setCheckable(true);
            item->setChecked(cmdUI.IsCheckedInMenus());
        }
        QString text = cmdUI.GetText().ToQString();
        // An empty text means that the label stays; adding the shortcut to it would replace the
        // label with the shortcut alone.
        if (!invoker.shortcutText.isEmpty() && !text.isEmpty())
            text += QLatin1Char('\t') + invoker.shortcutText;
        if (!text.isEmpty() && text != item->text())
            item->setText(text);
    }
}

void GUT_PopupMenu::activateAction(int id)
{
    const auto it = m_invokers.find(id);
    if (it == m_invokers.end())
        return;
    ActionInvoker& invoker = it->second;
    // Resolved again, since the target may have gone since the menu was validated.
    if (GUT_ActionTargetList::GetInstance().ResolveTarget(invoker.target))
        GUT_NullTarget::PerformAction(invoker.target.GetObject(), invoker.slot);
}

void GUT_PopupMenu::OnTriggered(QAction* action)
{
    // Actions added by GUT_Action::addTo run themselves; only items of this menu count.
    for (const auto& [id, item] : m_items) {
        if (item == action) {
            Q_EMIT activated(id);
            return;
        }
    }
}

QMenu* GUT_PopupMenu::FindItem(const QObject* parent, const QString& title)
{
    if (!parent)
        return nullptr;
    for (QObject* child : parent->children()) {
        if (qobject_cast<QAction*>(child))
            continue;
        if (auto* menu = qobject_cast<QMenu*>(child); menu && menu->title().toLatin1() == title.toLatin1())
            return menu;
        // A child's whole subtree is searched before its next sibling.
        if (QMenu* found = FindItem(child, title))
            return found;
    }
    return nullptr;
}
