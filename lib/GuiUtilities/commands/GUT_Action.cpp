#include "GUT_Action.h"

#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_IdleTimeValidator.h"
#include "GUT_KeyPressValidator.h"
#include "GUT_NullTarget.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

GUT_Action::GUT_Action(const QString& text, QKeySequence accel, QObject* parent, const char* name)
    : QObject(parent)
{
    setObjectName(QString::fromUtf8(name));
    m_action = new QAction(text, this);
    m_action->setObjectName(objectName());
    m_action->setShortcut(accel);
    connect(m_action, &QAction::triggered, this, &GUT_Action::activateAction);
    if (!accel.isEmpty() && accel[0].toCombined() != 0)
        GUT_KeyPressValidator::GetInstance().ConnectItem(this, SLOT(validateAction()));
}

GUT_Action::~GUT_Action() = default;

void GUT_Action::Connect(const GUT_ActionTarget& target, const char* slot)
{
    m_target = target;
    m_slot = slot && *slot ? std::string("1") + slot : std::string();
    m_updateSlot = GUT_NullTarget::GenerateUpdateSlotName(m_slot);
}

bool GUT_Action::ResolveTarget()
{
    return GUT_ActionTargetList::GetInstance().ResolveTarget(m_target);
}

void GUT_Action::validateAction()
{
    if (m_slot.empty())
        return;
    GUT_CmdUI cmdUI;
    if (ResolveTarget())
        GUT_NullTarget::ValidateAction(m_target.GetObject(), m_slot, m_updateSlot, cmdUI);
    if (m_action->isEnabled() != cmdUI.IsEnabled())
        m_action->setEnabled(cmdUI.IsEnabled());
    const QObject* source = sender();
    const bool fromMenu = source && source->inherits("QMenu");
    const bool wanted = fromMenu ? cmdUI.IsCheckedInMenus() : cmdUI.IsChecked();
    if (m_action->isChecked() != wanted) {
        m_action->setCheckable(true);
        m_action->setChecked(wanted);
    }
    const QString text = cmdUI.GetText().ToQString();
    if (!text.isEmpty() && text != m_action->text())
        m_action->setText(text);
}

void GUT_Action::activateAction()
{
    if (m_slot.empty() || !ResolveTarget())
        return;
    validateAction();
    if (!m_action->isEnabled())
        return;
    GUT_NullTarget::PerformAction(m_target.GetObject(), m_slot);
    Q_EMIT activated();
}

void GUT_Action::addTo(QWidget* widget)
{
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menu->addAction(m_action);
        connect(menu, &QMenu::aboutToShow, this, &GUT_Action::validateAction, Qt::UniqueConnection);
    } else if (qobject_cast<QToolBar*>(widget) || qobject_cast<QToolButton*>(widget)) {
        if (auto* toolBar = qobject_cast<QToolBar*>(widget))
            toolBar->addAction(m_action);
        else
            static_cast<QToolButton*>(widget)->setDefaultAction(m_action);
        GUT_IdleTimeValidator::GetInstance().ConnectItem(this, SLOT(validateAction()));
        connect(widget, &QObject::destroyed, this, &GUT_Action::toolbarDestroyed, Qt::UniqueConnection);
    }
    // The next validation corrects both.
    m_action->setEnabled(true);
    m_action->setChecked(false);
}

void GUT_Action::toolbarDestroyed(QObject*)
{
    disconnect(&GUT_IdleTimeValidator::GetInstance(), SIGNAL(validate()), this, SLOT(validateAction()));
}

void GUT_Action::SetIconName(const UT_String& icon, const UT_String& iconToggle)
{
    m_iconName = icon;
    m_iconNameToggle = iconToggle;
    if (icon.empty())
        return;
    static const GUT_ActionIconLoaders none;
    const GUT_ActionIconLoaders* installed = UT_Link<const GUT_ActionIconLoaders>::Get();
    const GUT_ActionIconLoaders& loaders = installed ? *installed : none;
    QIcon iconSet;
    if (!isToggleAction()) {
        if (loaders.plain)
            iconSet = loaders.plain(icon);
    } else if (!iconToggle.empty()) {
        if (loaders.toggle)
            iconSet = loaders.toggle(icon, iconToggle);
    } else if (loaders.toggleDerived) {
        iconSet = loaders.toggleDerived(icon);
    }
    m_action->setIcon(iconSet);
}

void GUT_Action::setAccel(const QKeySequence& keys)
{
    m_action->setShortcut(keys);
    GUT_KeyPressValidator& validator = GUT_KeyPressValidator::GetInstance();
    if (!keys.isEmpty())
        validator.ConnectItem(this, SLOT(validateAction()));
    else
        disconnect(&validator, SIGNAL(validate()), this, SLOT(validateAction()));
}

QKeySequence GUT_Action::accel() const
{
    return m_action->shortcut();
}
void GUT_Action::setToggleAction(bool toggle)
{
    m_action->setCheckable(toggle);
}
bool GUT_Action::isToggleAction() const
{
    return m_action->isCheckable();
}
bool GUT_Action::isOn() const
{
    return m_action->isChecked();
}
bool GUT_Action::isEnabled() const
{
    return m_action->isEnabled();
}
QString GUT_Action::text() const
{
    return m_action->text();
}
QIcon GUT_Action::iconSet() const
{
    return m_action->icon();
}
void GUT_Action::setStatusTip(const QString& text)
{
    m_action->setStatusTip(text);
}
QString GUT_Action::statusTip() const
{
    return m_action->statusTip();
}
void GUT_Action::setToolTip(const QString& text)
{
    m_action->setToolTip(text);
}
QString GUT_Action::toolTip() const
{
    return m_action->toolTip();
}
void GUT_Action::setWhatsThis(const QString& text)
{
    m_action->setWhatsThis(text);
}
QString GUT_Action::whatsThis() const
{
    return m_action->whatsThis();
}
