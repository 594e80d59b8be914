/*
 * Draws only an icon over the tab beneath and turns a plain click into a signal carrying the tab
 * id and type given at construction. Hover and pressed looks are worked out in paintEvent, so
 * entering and leaving just request a repaint.
 */
#include "GUT_MainWindowTabBarButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>

#include <algorithm>

GUT_MainWindowTabBarButton::GUT_MainWindowTabBarButton(QWidget* parent, quintptr tabId, eBtnType type)
    : QAbstractButton(parent), m_tabId(tabId), m_type(type)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    connect(this, &QAbstractButton::clicked, this, &GUT_MainWindowTabBarButton::OnClicked);
    // Puts the button below its siblings in the tab bar, so that the bar's scroll buttons cover it
    // where they overlap.
    lower();
}

QSize GUT_MainWindowTabBarButton::sizeHint() const
{
    // Square, from the larger icon side: a margin of 2 and a 16 by 14 icon give 4 + 16 = 20;
    // without an icon only 4 remains.
    int side = 2 * style()->pixelMetric(QStyle::PM_DockWidgetTitleBarButtonMargin, nullptr, this);
    if (!icon().isNull()) {
        const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        const QSize pixmapSize = icon().actualSize(QSize(extent, extent));
        side += std::max(pixmapSize.width(), pixmapSize.height());
    }
    return QSize(side, side);
}

void GUT_MainWindowTabBarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    option.initFrom(this);
    option.state |= QStyle::State_AutoRaise;

    QRect area = rect().adjusted(2, 2, -2, -2);
    if (isDown()) {
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    // Disabled wins over hover, which is why the enter and leave handlers skip the repaint for a
    // disabled button.
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : underMouse() ? QIcon::Active : QIcon::Normal;
    const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, &option, this);
    const QPixmap pixmap =
        icon().pixmap(QSize(extent, extent), devicePixelRatio(), mode, isDown() ? QIcon::On : QIcon::Off);
    style()->drawItemPixmap(&painter, area, Qt::AlignCenter, pixmap);
}

void GUT_MainWindowTabBarButton::enterEvent(QEnterEvent* event)
{
    if (isEnabled())
        update();
    QAbstractButton::enterEvent(event);
}

void GUT_MainWindowTabBarButton::leaveEvent(QEvent* event)
{
    if (isEnabled())
        update();
    QAbstractButton::leaveEvent(event);
}

void GUT_MainWindowTabBarButton::OnClicked()
{
    Q_EMIT clicked(m_tabId, m_type);
}
