/*
 * Builds the button for one toolbar item and keeps it in step with its actions. The factories
 * check their arguments, then MakeView creates either a plain tool button or an icon button with a
 * menu, depending on the number of actions. Clicks and menu choices both end in Perform, which
 * queues the action. State flows back only through validate, which asks the actions for their
 * state and updates the view where it differs.
 */
#include "TToolbarItem.h"

#include "GUT_Action.h"
#include "UI_CarbonToolBar.h"
#include "UI_IconButton.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QWhatsThis>

TToolbarItem::TToolbarItem(UI_CarbonToolBar* toolbar, const QString& identifier,
                           std::vector<GUT_Action*> actions, std::vector<QIcon> icons)
    : m_toolbar(toolbar), m_actions(std::move(actions)), m_icons(std::move(icons)), m_identifier(identifier)
{
}

TToolbarItem* TToolbarItem::CreatePush(UI_CarbonToolBar* toolbar, const QString& identifier,
                                       GUT_Action* action, const QIcon& icon, QWidget* parent)
{
    if (!action)
        return nullptr;
    auto* item = new TToolbarItem(toolbar, identifier, {action}, {icon});
    item->MakeView(parent);
    return item;
}

TToolbarItem* TToolbarItem::CreateToggle(UI_CarbonToolBar* toolbar, const QString& identifier,
                                         GUT_Action* action, const QIcon& off, const QIcon& on,
                                         QWidget* parent)
{
    if (!action)
        return nullptr;
    // The second icon is what makes the item a toggle: MakeView and validate both test for exactly
    // two icons on a single action.
    auto* item = new TToolbarItem(toolbar, identifier, {action}, {off, on});
    item->MakeView(parent);
    return item;
}

TToolbarItem* TToolbarItem::CreatePopup(UI_CarbonToolBar* toolbar, const QString& identifier,
                                        const std::vector<GUT_Action*>& actions,
                                        const std::vector<QIcon>& icons, QWidget* parent)
{
    // One action would not count as a menu button, and icons are looked up by action index, so
    // both lists must have the same length.
    if (actions.size() < 2 || icons.size() != actions.size())
        return nullptr;
    auto* item = new TToolbarItem(toolbar, identifier, actions, icons);
    item->MakeView(parent);
    return item;
}

QSize TToolbarItem::MenuButtonSize(bool smallSize)
{
    return smallSize ? QSize(26, 24) : QSize(34, 32);
}

// Must run once, right after construction, since the other methods work on the view it creates. At
// the end the item becomes a child of that view and is deleted with it.
void TToolbarItem::MakeView(QWidget* parent)
{
    if (!IsMenuButton()) {
        m_view = new QToolButton(parent);
        m_view->setIcon(m_icons.front());
        m_view->setCheckable(m_icons.size() == 2);
        connect(m_view, &QToolButton::clicked, this, &TToolbarItem::OnClicked);
    } else {
        auto* button = new UI_IconButton(parent);
        button->SetIndicator(UI_IconButton::MenuIndicator);
        button->SetContent(m_icons.front());
        // Without a toolbar the larger size, 34 x 32, is used.
        button->setFixedSize(MenuButtonSize(m_toolbar && m_toolbar->IsSmallSize()));
        auto* menu = new QMenu(button);
        for (std::size_t i = 0; i < m_actions.size(); ++i) {
            QAction* entry = menu->addAction(m_icons[i], m_actions[i]->text());
            entry->setCheckable(true);
            // Menu commands count from 1, so the entry for m_actions[0] sends command 1.
            const int command = static_cast<int>(i) + 1;
            connect(entry, &QAction::triggered, this, [this, command] { OnMenuChosen(command); });
        }
        button->SetOwnedMenu(menu, 0);
        m_view = button;
    }
    m_view->setObjectName(m_identifier);
    m_view->setText(m_actions.front()->text());
    m_view->setWhatsThis(m_actions.front()->whatsThis());
    setParent(m_view);
}

QString TToolbarItem::GetLabel() const
{
    return m_view ? m_view->text() : QString();
}

void TToolbarItem::SetLabel(const QString& label)
{
    if (m_view)
        m_view->setText(label);
}

void TToolbarItem::SetHelpText(const QString& text)
{
    if (m_view)
        m_view->setToolTip(text);
}

// In what's-this mode the help is shown and the action does not run. Otherwise the action is
// queued with itself as the timer's context, so the call is dropped if the action is destroyed
// first.
void TToolbarItem::Perform(GUT_Action* action)
{
    if (QWhatsThis::inWhatsThisMode()) {
        QWhatsThis::showText(QCursor::pos(), action->whatsThis());
        return;
    }
    UI_CarbonToolBar::HidePopupWidgets();
    // After the current event, as the platform runs a toolbar item's command.
    QTimer::singleShot(0, action, &GUT_Action::activateAction);
}

// Qt flips a checkable button before it emits clicked, so the mark is put back here. With
// m_shownOn false, a click checks the button, this unchecks it, and validate checks it again once
// the action reports on.
void TToolbarItem::OnClicked()
{
    // The check mark follows the action at validation, not the click.
    if (m_view && m_view->isCheckable())
        m_view->setChecked(m_shownOn);
    if (m_actions.size() == 1)
        Perform(m_actions.front());
}

void TToolbarItem::OnMenuChosen(int command)
{
    if (command >= 1 && command <= static_cast<int>(m_actions.size()))
        Perform(m_actions[command - 1]);
}

// Does nothing for a plain button, where the cast gives null. Menu entries were added in icon
// order, so one index serves both; setChecked does not emit triggered, so no command runs from
// here.
void TToolbarItem::ShowImage(int index)
{
    auto* button = qobject_cast<UI_IconButton*>(m_view.data());
    if (!button || index < 0 || index >= static_cast<int>(m_icons.size()))
        return;
    button->SetContent(m_icons[index]);
    const QList<QAction*> entries = button->GetOwnedMenu()->actions();
    for (int i = 0; i < entries.size(); ++i)
        entries[i]->setChecked(i == index);
}

void TToolbarItem::validate()
{
    if (!m_view)
        return;
    // While a modal dialog or any popup is open the button is disabled and the actions are not
    // asked for their state.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_view->setEnabled(false);
        return;
    }
    if (m_actions.size() == 1) {
        GUT_Action* action = m_actions.front();
        action->validateAction();
        m_view->setEnabled(action->isEnabled());
        // The look changes only when the on state differs from the one shown. A disabled toggle
        // keeps its last look until it is enabled again.
        if (action->isEnabled() && m_icons.size() == 2 && m_shownOn != action->isOn()) {
            m_shownOn = action->isOn();
            m_view->setIcon(m_icons[m_shownOn ? 1 : 0]);
            m_view->setChecked(m_shownOn);
        }
        if (m_view->text() != action->text())
            m_view->setText(action->text());
        return;
    }
    bool anyEnabled = false;
    int lastOn = -1;
    // The last action that is on wins: with actions 0 and 2 on, lastOn ends as 2.
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        m_actions[i]->validateAction();
        anyEnabled = anyEnabled || m_actions[i]->isEnabled();
        if (m_actions[i]->isOn())
            lastOn = static_cast<int>(i);
    }
    m_view->setEnabled(anyEnabled);
    // With no action on, the previous icon stays. The index starts at -1, so the first action
    // found on is always shown, even action 0.
    if (anyEnabled && lastOn >= 0 && lastOn != m_currentIndex) {
        m_currentIndex = lastOn;
        ShowImage(lastOn);
    }
}
