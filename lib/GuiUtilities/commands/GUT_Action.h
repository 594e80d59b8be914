#pragma once
// One user command: a text, an icon, an optional shortcut, a toggle flag and
// the name of the handler slot. The action does no work itself: triggering it
// routes the slot along the chain of command, and validation asks the same
// object's update slot whether it is enabled, checked and how it is labelled.

#include "GUT_ActionIconLoaders.h"
#include "GUT_ActionTarget.h"
#include "UT_String.h"

#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <string>

class QAction;
class QWidget;

class GUT_Action : public QObject
{
    Q_OBJECT
public:
    // The object name is the action id.
    GUT_Action(const QString& text, QKeySequence accel, QObject* parent, const char* name);
    ~GUT_Action() override;

    // Slot as given in definition files ("OnCut()"); the code character is
    // put in front here.
    void Connect(const GUT_ActionTarget& target, const char* slot);

    // Menus revalidate the action when they open; toolbars and tool buttons
    // through the idle validator. Other widgets get nothing.
    void addTo(QWidget* widget);
    void addTo(QWidget* widget, bool) { addTo(widget); }

    void SetIconName(const UT_String& icon, const UT_String& iconToggle);
    const UT_String& GetIconName() const { return m_iconName; }
    const UT_String& GetIconNameToggle() const { return m_iconNameToggle; }

    void setAccel(const QKeySequence& keys);
    QKeySequence accel() const;
    virtual void setToggleAction(bool toggle);
    bool isToggleAction() const;
    bool isOn() const;
    bool isEnabled() const;
    QString text() const;
    QIcon iconSet() const;
    void setStatusTip(const QString& text);
    QString statusTip() const;
    void setToolTip(const QString& text);
    QString toolTip() const;
    void setWhatsThis(const QString& text);
    QString whatsThis() const;

    QAction* GetQAction() const { return m_action; }
    const GUT_ActionTarget& GetTarget() const { return m_target; }
    const std::string& GetSlot() const { return m_slot; }
    const std::string& GetUpdateSlot() const { return m_updateSlot; }

Q_SIGNALS:
    void activated();

public Q_SLOTS:
    void activateAction();
    void validateAction();
    void toolbarDestroyed(QObject* widget);

private:
    bool ResolveTarget();

    QAction* m_action = nullptr;
    GUT_ActionTarget m_target;
    std::string m_slot;
    std::string m_updateSlot;
    UT_String m_iconName;
    UT_String m_iconNameToggle;
};
