/*
 * Runs a small tool window that stacks square buttons downwards and grows by one cell per button
 * added. AddAction and AddActions take a cell from AddCell, put the button there and list it; the
 * idle-time validator then calls validate, which passes the call on to the listed buttons. A
 * parent may delete the window first, so it is held by QPointer and tested before anything is
 * added, shown or placed.
 */
#include "UI_CarbonFloatingToolBar.h"

#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_IdleTimeValidator.h"
#include "UI_BevelToolButton.h"
#include "UI_CarbonToolBar.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <QCloseEvent>
#include <QEvent>
#include <QWidget>

#include <algorithm>

UI_CarbonFloatingToolBar::UI_CarbonFloatingToolBar(const char* name, QWidget* parent)
{
    setObjectName(QString::fromUtf8(name ? name : ""));
    m_window = new QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setObjectName(objectName());
    m_window->setWindowTitle(UT_LoadString(UT_String(objectName()), nullptr).ToQString());
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    // The height of 20 only serves an empty palette: the first AddCell ignores it and starts at
    // the top.
    m_window->setFixedSize(kCellSide, 20);
    m_window->setGeometry(QRect(QPoint(0, 0), m_window->size()));
    m_window->installEventFilter(this);
    GUT_IdleTimeValidator::GetInstance().ConnectItem(this, SLOT(validate()));
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
}

UI_CarbonFloatingToolBar::~UI_CarbonFloatingToolBar()
{
    // Buttons that die with the window report to ButtonGone, so the window must go here, while
    // m_buttons still exists.
    delete m_window.data();
}

QRect UI_CarbonFloatingToolBar::AddCell()
{
    // The window height doubles as the next free position, so a button is listed only after its
    // cell is taken: the first gets top 0 and makes the height 40, the second gets top 40 and
    // makes it 80.
    const int top = m_buttons.empty() ? 0 : m_window->height();
    m_window->setFixedSize(kCellSide, top + kCellSide);
    return QRect(0, top, kCellSide, kCellSide);
}

void UI_CarbonFloatingToolBar::ButtonGone(QObject* button)
{
    // Compared as objects: the button is past its own destructor here.
    m_buttons.erase(std::remove_if(m_buttons.begin(), m_buttons.end(),
                                   [button](QObject* held) { return held == button; }),
                    m_buttons.end());
}

void UI_CarbonFloatingToolBar::AddAction(GUT_Action* action)
{
    if (!action || !m_window)
        return;
    auto* button = new UI_BevelToolButton(action, m_window, AddCell());
    m_buttons.push_back(button);
    connect(button, &QObject::destroyed, this, &UI_CarbonFloatingToolBar::ButtonGone);
}

void UI_CarbonFloatingToolBar::AddActions(std::vector<GUT_Action*> actions)
{
    if (actions.empty() || !m_window)
        return;
    if (actions.size() == 1) {
        AddAction(actions.front());
        return;
    }
    auto* button = new UI_BevelToolButton(std::move(actions), m_window, AddCell());
    m_buttons.push_back(button);
    connect(button, &QObject::destroyed, this, &UI_CarbonFloatingToolBar::ButtonGone);
}

void UI_CarbonFloatingToolBar::validate()
{
    for (UI_BevelToolButton* button : m_buttons)
        button->validate();
}

bool UI_CarbonFloatingToolBar::IsVisible() const
{
    return m_window && m_window->isVisible();
}

void UI_CarbonFloatingToolBar::OnShowToolBar()
{
    if (!m_window)
        return;
    m_window->setVisible(!m_window->isVisible());
}

void UI_CarbonFloatingToolBar::OnUpdateShowToolBar(GUT_CmdUI* io_cmdUI)
{
    const bool visible = IsVisible();
    io_cmdUI->SetEnabled(m_window != nullptr);
    io_cmdUI->SetCheck(visible);
    const UT_String what = UT_LoadString(UT_String(objectName()), nullptr);
    // The caption names what the command will do next, so a visible palette gets the hide text.
    const UT_String format = UT_LoadString(
        UT_String(visible ? "IDS_COMMON_SHOWHIDE_HIDE" : "IDS_COMMON_SHOWHIDE_SHOW"), "Localizable");
    io_cmdUI->SetText(UT_FormatMessage(format, what));
}

void UI_CarbonFloatingToolBar::GetState(int& x, int& y, bool& visible) const
{
    x = y = 0;
    visible = IsVisible();
    if (!m_window)
        return;
    // geometry() leaves out the title bar and frame, as setGeometry() in RestoreState does, so
    // both speak of the same point.
    const QPoint content = m_window->geometry().topLeft();
    x = content.x();
    y = content.y();
}

void UI_CarbonFloatingToolBar::RestoreState(int x, int y, bool visible)
{
    if (!m_window)
        return;
    if (visible)
        m_window->show();
    // Placed after show(), so that a position chosen by the platform while showing does not win.
    m_window->setGeometry(QRect(QPoint(x, y), m_window->size()));
}

bool UI_CarbonFloatingToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Close) {
            // The close box hides the palette; its place stays.
            event->ignore();
            m_window->hide();
            return true;
        }
        // A press on the title bar closes open popups and then goes on to the window, so dragging
        // still works.
        if (event->type() == QEvent::NonClientAreaMouseButtonPress)
            UI_CarbonToolBar::HidePopupWidgets();
    }
    return QObject::eventFilter(watched, event);
}
