/*
 * A tool button that paints itself: a shade when on or pressed, the icon or else its text, and a
 * small triangle as indicator. It can own a menu, opened on pressing either at once or after a
 * delay. Press starts the timer, release stops it, and PopUpMenu runs if the timer gets there
 * first.
 */
#include "UI_IconButton.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

UI_IconButton::UI_IconButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void UI_IconButton::SetContent(const QIcon& icon)
{
    m_content = icon;
    setIcon(icon);
    update();
}

UI_IconButton::~UI_IconButton()
{
    // SetOwnedMenu takes the menu from its parent, so no parent deletes it.
    delete m_menu;
}

// Takes ownership and deletes the menu held before, so the same menu must not be passed twice.
// Null only removes the menu. The timer is made on the first call, so mousePressEvent can rely on
// it whenever there is a menu.
void UI_IconButton::SetOwnedMenu(QMenu* menu, int delayMs)
{
    delete m_menu;
    m_menu = menu;
    m_menuDelay = delayMs;
    if (menu)
        menu->setParent(nullptr, menu->windowFlags());
    if (!m_menuTimer) {
        m_menuTimer = new QTimer(this);
        m_menuTimer->setSingleShot(true);
        connect(m_menuTimer, &QTimer::timeout, this, &UI_IconButton::PopUpMenu);
    }
}

void UI_IconButton::SetValue(bool on)
{
    m_value = on;
    update();
}

int UI_IconButton::IconSide() const
{
    return height() >= 32 ? 32 : 24;
}

void UI_IconButton::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT pressedDown();
    QToolButton::mousePressEvent(event);
    if (!m_menu || event->button() != Qt::LeftButton)
        return;
    if (m_menuDelay <= 0)
        PopUpMenu();
    else
        m_menuTimer->start(m_menuDelay);
}

void UI_IconButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Stopped before the base class acts, so a short press ends as an ordinary click without a
    // menu.
    if (m_menuTimer)
        m_menuTimer->stop();
    QToolButton::mouseReleaseEvent(event);
}

void UI_IconButton::PopUpMenu()
{
    // Released here, the button gives no click when the pointer comes up
    // over the menu.
    setDown(false);
    m_menu->popup(mapToGlobal(m_menuDelay > 0 ? rect().topRight() : rect().bottomLeft()));
}

void UI_IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_value || isDown()) {
        QColor shade = palette().color(QPalette::Mid);
        // On and pressed together give the darker shade (160), either one alone the lighter (90).
        shade.setAlpha(m_value && isDown() ? 160 : 90);
        painter.fillRect(rect(), shade);
    }
    if (m_content.isNull()) {
        // Without an image the button still says what it does.
        QFont font = painter.font();
        font.setPointSizeF(font.pointSizeF() * 0.7);
        painter.setFont(font);
        const QString label = painter.fontMetrics().elidedText(text(), Qt::ElideRight, width() - 4);
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter, label);
        return;
    }
    const int side = IconSide();
    // Centred: a 40 x 40 button has an icon side of 32 and a margin of 4 all round.
    const QRectF icon((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : (isDown() ? QIcon::Selected : QIcon::Normal);
    m_content.paint(&painter, icon.toRect(), Qt::AlignCenter, mode);

    QPainterPath triangle;
    if (m_indicator == CornerIndicator) {
        // For that button the icon ends at 36, so the triangle's corner lies at 34.5 and its legs
        // reach back to 28.5.
        const double x1 = icon.left() + side - 1.5;
        const double y1 = icon.top() + side - 1.5;
        triangle.moveTo(x1, y1);
        triangle.lineTo(x1 - 6, y1);
        triangle.lineTo(x1, y1 - 6);
        painter.fillPath(triangle, isEnabled() ? QColor(Qt::black) : QColor::fromRgbF(0.4, 0.4, 0.4));
    } else if (m_indicator == MenuIndicator) {
        // The small arrow is three quarters of the large one: 16/3 by 4 becomes 4 by 3, as 32
        // becomes 24.
        const double t = side == 32 ? 16.0 / 3.0 : 4.0;
        const double u = side == 32 ? 4.0 : 3.0;
        const double x0 = icon.left() + side - t - 0.5;
        const double y0 = icon.top() + side - u - 0.5;
        triangle.moveTo(x0, y0);
        triangle.lineTo(x0 + t / 2, y0 + u);
        triangle.lineTo(x0 + t, y0);
        painter.fillPath(triangle, palette().color(QPalette::ButtonText));
    }
}
