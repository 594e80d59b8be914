#pragma once
// One 40 x 40 button of a floating tool palette, bound to one action (a
// plain button) or to a group of actions (a group button). A plain button
// runs its action; a group button shows its current action's icon, runs it
// when clicked, and offers every action of the group in a menu that opens
// when the button is held. Validation follows the actions' enabled and on
// states.
//
// The button object lives behind its control and goes with it.

#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class GUT_Action;
class QWidget;
#include "UI_IconButton.h"

class UI_BevelToolButton : public QObject
{
    Q_OBJECT
public:
    // The held time after which a group button opens its menu.
    static constexpr int kMenuDelayMs = 500;

    UI_BevelToolButton(GUT_Action* action, QWidget* window, const QRect& bounds);
    UI_BevelToolButton(std::vector<GUT_Action*> actions, QWidget* window, const QRect& bounds);

    UI_IconButton* GetControl() const { return m_control; }
    GUT_Action* GetCurrentAction() const { return m_currentAction; }
    const std::vector<GUT_Action*>& GetActions() const { return m_actions; }
    bool IsGroup() const { return !m_actions.empty(); }

    // -1: the button itself was clicked; 1 to n: the group's menu item.
    void HandleCommand(int command);

public Q_SLOTS:
    void validate();

private:
    UI_IconButton* MakeControl(QWidget* window, const QRect& bounds);
    void Run(GUT_Action* action);
    void MarkCurrent();

    GUT_Action* m_currentAction = nullptr;
    QPointer<UI_IconButton> m_control;
    std::vector<GUT_Action*> m_actions;
    bool m_anyOn = false;
};
