/*
 * Drives one palette button, either for a single action or for a group with a menu that opens
 * after a delay. The constructors build the control and route its clicks and menu choices into
 * HandleCommand, which passes the chosen action to Run. Run activates the action at once and then
 * calls validate, so the button shows the result without waiting for the next validation. In a
 * group, choosing an entry does not itself change the current action; validate does that when it
 * finds another action on.
 */
#include "UI_BevelToolButton.h"

#include "GUT_Action.h"
#include "UI_CarbonToolBar.h"
#include "UI_IconButton.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QWhatsThis>

#include <algorithm>

// Makes this object a child of the control, so deleting the control deletes both. A press closes
// open popup widgets even before the click is complete.
UI_IconButton* UI_BevelToolButton::MakeControl(QWidget* window, const QRect& bounds)
{
    auto* control = new UI_IconButton(window);
    control->setGeometry(bounds);
    control->show();
    setParent(control);
    connect(control, &UI_IconButton::pressedDown, this, [] { UI_CarbonToolBar::HidePopupWidgets(); });
    connect(control, &UI_IconButton::clicked, this, [this] { HandleCommand(-1); });
    return control;
}

// The action must not be null; it is read without a check.
UI_BevelToolButton::UI_BevelToolButton(GUT_Action* action, QWidget* window, const QRect& bounds)
    : m_currentAction(action)
{
    m_control = MakeControl(window, bounds);
    m_control->setObjectName(action->objectName());
    m_control->setText(action->text());
    m_control->SetContent(UI_CarbonToolBar::LoadIconRef(action->GetIconName(), false));
    m_control->setToolTip(action->toolTip());
}

// The list must not be empty. m_currentAction is declared before m_actions, so front() is read
// before the list is moved from; swapping the two declarations would break this.
UI_BevelToolButton::UI_BevelToolButton(std::vector<GUT_Action*> actions, QWidget* window, const QRect& bounds)
    : m_currentAction(actions.front()), m_actions(std::move(actions))
{
    m_control = MakeControl(window, bounds);
    m_control->setObjectName(m_currentAction->objectName());
    m_control->setText(m_currentAction->text());
    m_control->SetIndicator(UI_IconButton::CornerIndicator);
    m_control->SetContent(UI_CarbonToolBar::LoadIconRef(m_currentAction->GetIconName(), false));
    m_control->setToolTip(m_currentAction->toolTip());
    auto* menu = new QMenu(m_control);
    // An action group is exclusive by default, so checking one entry unchecks the previous one.
    QActionGroup* single = new QActionGroup(menu);
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        QAction* item = menu->addAction(UI_CarbonToolBar::LoadIconRef(m_actions[i]->GetIconName(), false),
                                        m_actions[i]->text());
        item->setCheckable(true);
        single->addAction(item);
        const int command = static_cast<int>(i) + 1;
        connect(item, &QAction::triggered, this, [this, command] { HandleCommand(command); });
    }
    // Matches the starting current action, which is the first of the group.
    menu->actions().front()->setChecked(true);
    m_control->SetOwnedMenu(menu, kMenuDelayMs);
}

void UI_BevelToolButton::Run(GUT_Action* action)
{
    if (QWhatsThis::inWhatsThisMode()) {
        QWhatsThis::showText(QCursor::pos(), action->whatsThis());
        return;
    }
    UI_CarbonToolBar::HidePopupWidgets();
    action->activateAction();
    validate();
}

void UI_BevelToolButton::HandleCommand(int command)
{
    if (command == -1) {
        if (m_currentAction)
            Run(m_currentAction);
        return;
    }
    // Menu commands count from 1, so command 2 runs m_actions[1]. They are accepted only while the
    // control has a positive menu delay; numbers outside the group are ignored.
    if (m_control && m_control->GetMenuDelay() > 0 && command >= 1 &&
        command <= static_cast<int>(m_actions.size()))
        Run(m_actions[command - 1]);
}

// Called from validate after m_currentAction was set to a member of the group, so the search finds
// it. Brings the menu mark, tooltip and text in line; the icon is left to validate.
void UI_BevelToolButton::MarkCurrent()
{
    const auto found = std::find(m_actions.begin(), m_actions.end(), m_currentAction);
    const QList<QAction*> items = m_control->GetOwnedMenu()->actions();
    const auto index = found - m_actions.begin();
    if (index < items.size())
        items[index]->setChecked(true);
    m_control->setToolTip(m_currentAction->toolTip());
    m_control->setText(m_currentAction->text());
}

void UI_BevelToolButton::validate()
{
    if (!m_control)
        return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_control->setEnabled(false);
        return;
    }
    if (m_actions.empty()) {
        m_currentAction->validateAction();
        // A disabled plain button returns here and keeps its last on or off look.
        if (!m_currentAction->isEnabled()) {
            m_control->setEnabled(false);
            return;
        }
        m_control->setEnabled(true);
        const bool on = m_currentAction->isOn();
        if (m_control->GetValue() != on) {
            m_control->SetValue(on);
            // The faded toggle look while on.
            m_control->SetContent(UI_CarbonToolBar::LoadIconRef(m_currentAction->GetIconName(), on));
        }
        return;
    }
    bool anyEnabled = false;
    bool anyOn = false;
    bool currentChanged = false;
    // Every action is validated, even after one is found on. If several are on, the last in group
    // order becomes current: with the first and third on, the loop ends on the third.
    for (GUT_Action* action : m_actions) {
        action->validateAction();
        anyEnabled = anyEnabled || action->isEnabled();
        if (!action->isOn())
            continue;
        anyOn = true;
        if (action != m_currentAction) {
            m_currentAction = action;
            currentChanged = true;
            MarkCurrent();
        }
    }
    // The icon is reloaded only when the current action or the on look changes. When the last
    // action goes off, the current action stays and just its icon returns to the normal look.
    if (currentChanged || anyOn != m_anyOn) {
        m_anyOn = anyOn;
        m_control->SetContent(UI_CarbonToolBar::LoadIconRef(m_currentAction->GetIconName(), anyOn));
    }
    m_control->setEnabled(anyEnabled);
}
