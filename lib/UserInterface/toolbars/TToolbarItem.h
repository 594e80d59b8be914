#pragma once
// One item of a window toolbar: a push item for a plain action, a toggle item
// for a checkable action (off and on icons), or a menu button for a group of
// actions (the current action's icon, with a menu of all of them). Items run
// their action when clicked, follow its enabled, on and text state at idle
// time, and answer what's-this mode with the action's help.
//
// The item lives behind the button that shows it in the toolbar and goes
// with that button.

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class GUT_Action;
#include <QToolButton>
class UI_CarbonToolBar;

class TToolbarItem : public QObject
{
    Q_OBJECT
public:
    // Each makes the item and its view (a child of parent); nullptr when the
    // arguments cannot make an item.
    static TToolbarItem* CreatePush(UI_CarbonToolBar* toolbar, const QString& identifier, GUT_Action* action,
                                    const QIcon& icon, QWidget* parent);
    static TToolbarItem* CreateToggle(UI_CarbonToolBar* toolbar, const QString& identifier,
                                      GUT_Action* action, const QIcon& off, const QIcon& on, QWidget* parent);
    static TToolbarItem* CreatePopup(UI_CarbonToolBar* toolbar, const QString& identifier,
                                     const std::vector<GUT_Action*>& actions, const std::vector<QIcon>& icons,
                                     QWidget* parent);

    QToolButton* GetView() const { return m_view; }
    const QString& GetIdentifier() const { return m_identifier; }
    const std::vector<GUT_Action*>& GetActions() const { return m_actions; }
    bool IsMenuButton() const { return m_actions.size() > 1; }
    int GetCurrentIndex() const { return m_currentIndex; }
    bool GetShownOnState() const { return m_shownOn; }
    QString GetLabel() const;
    void SetLabel(const QString& label);
    void SetHelpText(const QString& text);
    // The size a menu button keeps: 26 x 24 in a small toolbar, 34 x 32 otherwise.
    static QSize MenuButtonSize(bool smallSize);

public Q_SLOTS:
    void validate();

private:
    TToolbarItem(UI_CarbonToolBar* toolbar, const QString& identifier, std::vector<GUT_Action*> actions,
                 std::vector<QIcon> icons);
    void MakeView(QWidget* parent);
    void OnClicked();
    void OnMenuChosen(int command);
    void Perform(GUT_Action* action);
    void ShowImage(int index);

    UI_CarbonToolBar* m_toolbar;
    std::vector<GUT_Action*> m_actions;
    std::vector<QIcon> m_icons;
    bool m_shownOn = false;
    QPointer<QToolButton> m_view;
    QString m_identifier;
    int m_currentIndex = -1;
};
