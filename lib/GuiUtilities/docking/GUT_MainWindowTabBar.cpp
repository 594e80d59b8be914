/*
 * Puts buttons on tabs and reports presses, drags and double clicks by tab id. addButton only
 * records a definition; UpdateButton later matches the real buttons to tabs and definitions, and
 * runs on insertion, removal, layout change, show and resize. Mouse input enters through event(),
 * which filters it, lets QTabBar handle it and then passes it to TrackMouse, where a press becomes
 * a drag once the pointer leaves the pressed tab. tabSizeHint and GetDisplayedText both allow for
 * m_buttonsWidth and UpdateButton fills that room, so the three must agree.
 */
#include "GUT_MainWindowTabBar.h"

#include "GUT_DropDownButtonHandler.h"
#include "GUT_MainWindowDockWidget.h"
#include "GUT_WorkspaceWindowMenu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTimer>

namespace {
// One pointer means one press at a time, so every bar shares the tracking.
QRect s_pressedTabRect;
QPoint s_pressPosition;
bool s_pressPending = false;

bool IsVerticalForTooltip(QTabBar::Shape shape)
{
    // Only the rounded side shapes are transposed.
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast;
}

bool IsSideShape(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast ||
           shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
}

// A button may be the sender of the click that removes its tab: it goes once
// control is back in the event loop.
void Discard(QWidget* button)
{
    button->hide();
    button->deleteLater();
}

bool IsMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}
} // namespace

GUT_MainWindowTabBar::GUT_MainWindowTabBar(QWidget* parent) : QTabBar(parent)
{
    // Tabs keep their size-hint widths from the leading edge.
    setExpanding(false);
}

bool GUT_MainWindowTabBar::hasButton(eBtnType type) const
{
    for (const s_ButtonDef& definition : m_buttonDefs)
        if (definition.type == type)
            return true;
    return false;
}

void GUT_MainWindowTabBar::addButton(eBtnType type, const QIcon& icon, const QRect& rect)
{
    // Counted once per type: a second definition would widen the tabs for a button that is never
    // made.
    if (hasButton(type))
        return;
    m_buttonDefs.push_back({type, icon, rect});
    m_buttonsWidth += rect.width();
}

quintptr GUT_MainWindowTabBar::GetTabId(int index) const
{
    // A tab without data, or an index out of range, gives 0, which the rest of the class treats as
    // no id.
    return static_cast<quintptr>(tabData(index).toULongLong());
}

GUT_MainWindowTabBarButton* GUT_MainWindowTabBar::GetButton(quintptr tabId, eBtnType type) const
{
    const auto entry = m_tabButtons.find(tabId);
    if (entry == m_tabButtons.end())
        return nullptr;
    const auto button = entry->second.find(type);
    return button == entry->second.end() ? nullptr : button->second;
}

void GUT_MainWindowTabBar::UpdateTabTitle(quintptr tabId, QString newTitle)
{
    for (int i = 0; i < count(); ++i) {
        if (GetTabId(i) == tabId) {
            setTabText(i, newTitle);
            return;
        }
    }
}

GUT_MainWindowTabBarButton* GUT_MainWindowTabBar::MakeButton(quintptr tabId, const s_ButtonDef& definition)
{
    auto* button = new GUT_MainWindowTabBarButton(this, tabId, definition.type);
    connect(button,
            qOverload<quintptr, GUT_MainWindowTabBarButton::eBtnType>(&GUT_MainWindowTabBarButton::clicked),
            this, &GUT_MainWindowTabBar::buttonActivated);
    button->setIcon(definition.icon);
    button->setGeometry(definition.rect);
    return button;
}

void GUT_MainWindowTabBar::UpdateButton()
{
    // More entries than tabs means some tab has gone: with entries 7, 8 and 9 but tabs 7 and 9,
    // the buttons of 8 are discarded.
    if (m_tabButtons.size() > static_cast<std::size_t>(count())) {
        for (auto entry = m_tabButtons.begin(); entry != m_tabButtons.end();) {
            bool carried = false;
            for (int i = 0; i < count() && !carried; ++i)
                carried = GetTabId(i) == entry->first;
            if (carried) {
                ++entry;
                continue;
            }
            for (auto& [type, button] : entry->second)
                Discard(button);
            entry = m_tabButtons.erase(entry);
        }
    }

    for (int i = 0; i < count(); ++i) {
        const quintptr id = GetTabId(i);
        // tabInserted runs before the caller can set the tab data, so a new tab passes here once
        // without buttons.
        if (id == 0)
            continue;
        const QRect tab = tabRect(i);
        const bool enabled = isTabEnabled(i);
        std::map<eBtnType, GUT_MainWindowTabBarButton*>& buttons = m_tabButtons[id];
        // Definitions are only added, one per type, so a tab with the same number of buttons has
        // them all.
        if (buttons.size() != m_buttonDefs.size()) {
            std::map<eBtnType, GUT_MainWindowTabBarButton*> kept;
            for (const s_ButtonDef& definition : m_buttonDefs) {
                auto existing = buttons.find(definition.type);
                if (existing != buttons.end()) {
                    kept[definition.type] = existing->second;
                    buttons.erase(existing);
                } else {
                    kept[definition.type] = MakeButton(id, definition);
                }
            }
            for (auto& [type, dropped] : buttons)
                Discard(dropped);
            buttons = std::move(kept);
        }

        // The close button ends 8 pixels before the tab's right edge; higher
        // types sit to its left.
        int placedWidth = 0;
        for (auto& [type, button] : buttons) {
            placedWidth += button->width();
            // With a tab covering x 100 to 199 and two buttons 16 pixels wide, close goes to 199 -
            // 8 - 16 = 175 and float to 199 - 8 - 32 = 159.
            button->move(tab.right() - 8 - placedWidth, (tab.height() - button->height()) / 2 + 1);
            button->setVisible(isTabVisible(i));
            button->setEnabled(enabled);
        }
    }
}

void GUT_MainWindowTabBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    UpdateButton();
    // By the time this second pass runs, the inserting code has returned to the event loop and the
    // tab id it set can be read.
    QTimer::singleShot(0, this, &GUT_MainWindowTabBar::UpdateButton);
}

void GUT_MainWindowTabBar::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    UpdateButton();
    QTimer::singleShot(0, this, &GUT_MainWindowTabBar::UpdateButton);
}

void GUT_MainWindowTabBar::tabLayoutChange()
{
    UpdateButton();
}

QSize GUT_MainWindowTabBar::tabSizeHint(int index) const
{
    QSize hint = QTabBar::tabSizeHint(index);
    QStyleOptionTab option;
    initStyleOption(&option, index);
    const int spacing = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    // Swaps the style's spacing for the buttons and a fixed 32: a hint of 100 with spacing 24 and
    // 32 pixels of buttons becomes 100 - 24 + 32 + 32 = 140.
    hint.setWidth(hint.width() - spacing + m_buttonsWidth + 32);
    return hint;
}

bool GUT_MainWindowTabBar::AllTabsFit() const
{
    const QSize hint = sizeHint();
    if (IsVerticalForTooltip(shape()))
        return height() >= hint.height();
    return width() >= hint.width();
}

bool GUT_MainWindowTabBar::event(QEvent* event)
{
    // Tooltips are swallowed while the whole bar fits; QTabBar gets them only when the bar is
    // shorter than its size hint.
    if (event->type() == QEvent::ToolTip && AllTabsFit()) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Left for the context menu.
        event->ignore();
        return false;
    }
    // While a dock widget is dragged, the bar must neither select nor track anything, so mouse
    // events end here, the release included.
    if (IsMouseEvent(event->type()) && GUT_MainWindowDockWidget::isDragging()) {
        event->accept();
        return true;
    }
    const bool result = QTabBar::event(event);
    TrackMouse(event);
    return result;
}

void GUT_MainWindowTabBar::TrackMouse(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        if (!s_pressPending)
            break;
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Moves inside the pressed tab are no drag. A press beside the tabs stored an empty
        // rectangle, which contains nothing, so its first move reports id 0.
        if (s_pressedTabRect.contains(position))
            break;
        // Cleared before the signals, because their handlers may start a drag, and event() then
        // swallows the release that would clear it.
        s_pressPending = false;
        const int pressedTab = tabAt(s_pressPosition);
        const quintptr id = pressedTab < 0 ? 0 : GetTabId(pressedTab);
        // Copied because handlers run inside the first emit and could change the shared position
        // before the second.
        const QPoint pressPosition = s_pressPosition;
        // The press must come first: the dock widget shows its title and takes the press before
        // the move can drag it.
        Q_EMIT mousePressed(id, pressPosition);
        Q_EMIT mouseMove(id, pressPosition);
        break;
    }
    case QEvent::MouseButtonRelease:
        s_pressPending = false;
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const QPoint position = mouse->position().toPoint();
        const int pressedTab = tabAt(position);
        s_pressedTabRect = pressedTab < 0 ? QRect() : tabRect(pressedTab);
        s_pressPosition = position;
        s_pressPending = true;
        break;
    }
    case QEvent::MouseButtonDblClick: {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int tab = tabAt(position);
        Q_EMIT mouseDoubleClick(tab < 0 ? 0 : GetTabId(tab), position);
        break;
    }
    case QEvent::Show:
    case QEvent::Resize:
        UpdateButton();
        break;
    default:
        break;
    }
}

QString GUT_MainWindowTabBar::GetDisplayedText(int index) const
{
    const QRect tab = tabRect(index);
    const int extent = IsSideShape(shape()) ? tab.height() : tab.width();
    // For a 140 pixel tab with 32 pixels of buttons, 139 + 2 - 56 leaves 85, more than the 76 that
    // tabSizeHint left for the text.
    const int room = (extent - 1) + 2 - (m_buttonsWidth + 24);
    return fontMetrics().elidedText(tabText(index), Qt::ElideRight, room, Qt::TextShowMnemonic);
}

void GUT_MainWindowTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);

    QStyleOptionTabBarBase base;
    base.initFrom(this);
    base.shape = shape();
    base.documentMode = documentMode();
    QStyleOptionTab overlapOption;
    overlapOption.shape = shape();
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, &overlapOption, this);
    // The strip lies along the edge the tabs stand on: a north bar 30 high with an overlap of 2
    // gets y 28 and height 2.
    if (overlap > 0) {
        switch (shape()) {
        case QTabBar::RoundedSouth:
        case QTabBar::TriangularSouth:
            base.rect = QRect(0, 0, width(), overlap);
            break;
        case QTabBar::RoundedWest:
        case QTabBar::TriangularWest:
            base.rect = QRect(width() - overlap, 0, overlap, height());
            break;
        case QTabBar::RoundedEast:
        case QTabBar::TriangularEast:
            base.rect = QRect(0, 0, overlap, height());
            break;
        default:
            base.rect = QRect(0, height() - overlap, width(), overlap);
            break;
        }
    }

    // Options are gathered before anything is drawn, since the base needs the union of the visible
    // tab rectangles and the selected one.
    std::vector<QStyleOptionTab> tabs;
    int selected = -1;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        tab.text = GetDisplayedText(i);
        if (!(tab.state & QStyle::State_Enabled))
            tab.palette.setCurrentColorGroup(QPalette::Disabled);
        base.tabBarRect |= tab.rect;
        if (i == currentIndex()) {
            base.selectedTabRect = tab.rect;
            // Position in this vector, not the tab index: with tab 0 hidden and tab 2 current, it
            // is 1.
            selected = static_cast<int>(tabs.size());
        }
        tabs.push_back(tab);
    }

    if (drawBase())
        painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);

    // The selected tab comes last so that it covers neighbours it overlaps.
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
        if (i != selected)
            painter.drawControl(QStyle::CE_TabBarTab, tabs[i]);
    if (selected >= 0)
        painter.drawControl(QStyle::CE_TabBarTab, tabs[selected]);

    // Tear indicators where a tab is cut off by the bar's ends.
    if (!tabs.empty()) {
        const bool vertical = IsSideShape(shape());
        const QRect first = tabs.front().rect;
        const QRect last = tabs.back().rect;
        QStyleOption tear;
        tear.initFrom(this);
        if (vertical ? first.top() < 0 : first.left() < 0)
            painter.drawPrimitive(QStyle::PE_IndicatorTabTearLeft, tear);
        // right() is the last pixel inside the tab: in a bar 200 wide, 199 still fits and 200 is
        // cut off.
        if (vertical ? last.bottom() >= height() : last.right() >= width())
            painter.drawPrimitive(QStyle::PE_IndicatorTabTearRight, tear);
    }
}

void GUT_MainWindowTabBar::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    if (GUT_DropDownButtonHandler* layoutManager = GUT_WorkspaceWindowMenu::Get())
        layoutManager->ConnectToDropDownMenu(GUT_WorkspaceWindowMenu::kWindowMenu, menu);
    // exec() returns only when the menu has closed, so the menu can be deleted after it.
    menu->exec(event->globalPos());
    event->accept();
    delete menu;
}
