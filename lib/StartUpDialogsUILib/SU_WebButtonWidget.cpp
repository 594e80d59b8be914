/*
 * Shows a button whose look is a child label: Initialize stores both pictures and the address,
 * hovering swaps the label's pixmap, and a click hands the stored address to QDesktopServices. The
 * button's own paintEvent draws nothing, so the label makes up its whole appearance.
 */
#include "SU_WebButtonWidget.h"

#include "RM_CursorManager.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>

namespace {
constexpr RM_CursorManager::Cursor kPointingHand = 68;
} // namespace

SU_WebButtonWidget::SU_WebButtonWidget(QWidget* parent) : QAbstractButton(parent), m_picture(new QLabel(this))
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, &SU_WebButtonWidget::OnButtonClicked);
}

void SU_WebButtonWidget::Initialize(QPixmap const& normal, QPixmap const& hover, UT_String const& toolTip,
                                    UT_String const& address)
{
    m_normal = normal;
    m_hover = hover;
    m_address = address;
    m_picture->setPixmap(m_normal);
    setToolTip(toolTip.ToQString());
    setStatusTip(address.ToQString());
    // A widget that already has a layout won't take a second one, so the old one must go before
    // the new one is made; this lets Initialize run again. On the first call layout() is null and
    // the delete does nothing.
    delete layout();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_picture, 0, Qt::AlignCenter);
    show();
}

QPixmap SU_WebButtonWidget::GetShownPicture() const
{
    return m_picture->pixmap();
}

void SU_WebButtonWidget::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_picture->setPixmap(m_hover);
    m_picture->repaint();
    RM_CursorManager::Instance()->ChangeCursor(kPointingHand, this);
}

void SU_WebButtonWidget::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_picture->setPixmap(m_normal);
    m_picture->repaint();
}

void SU_WebButtonWidget::OnButtonClicked(bool)
{
    QDesktopServices::openUrl(QUrl(m_address.ToQString()));
}
