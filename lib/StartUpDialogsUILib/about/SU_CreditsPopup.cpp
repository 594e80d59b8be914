/*
 * Scrolls a picture by changing one number, m_position, the y at which paintEvent draws its top
 * edge inside a clip rectangle. The timer moves it by m_step; a drag moves it directly and sets
 * m_step, while the timer stands back. The timer runs from the constructor on, even while the
 * popup is hidden, so Popup() resets the state before showing it.
 */
#include "SU_CreditsPopup.h"

#include "RM_Image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

SU_CreditsPopup::SU_CreditsPopup(QWidget* parent) : QWidget(parent, Qt::Popup)
{
    m_credits = QPixmap::fromImage(RM_LoadImage(UT_String("xrv_credits.png")));
    m_background = QPixmap::fromImage(RM_LoadImage(UT_String("CreditsBG.png")));
    setFixedSize(m_background.size());
    m_position = height();
    m_step = 1;
    const int left = m_background.width() / 2 - m_credits.width() / 2;
    // Both corner points belong to a QRect, hence the -1: left 50 and width 200 give columns 50 to
    // 249.
    m_clip = QRect(QPoint(left, kClipTop), QPoint(left + m_credits.width() - 1, kClipBottom));

    QPalette colours = palette();
    const QImage background = m_background.toImage();
    if (!background.isNull())
        colours.setColor(QPalette::Window, background.pixelColor(0, 0));
    colours.setBrush(QPalette::Window, QBrush(colours.color(QPalette::Window), m_background));
    setPalette(colours);
    setAutoFillBackground(true);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &SU_CreditsPopup::OnTimer);
    m_timer->start(kTickMs);
}

void SU_CreditsPopup::Popup()
{
    m_dragging = false;
    m_position = height();
    m_step = 1;
    show();
}

void SU_CreditsPopup::OnTimer()
{
    if (m_dragging)
        return;
    if (m_position < -m_credits.height())
        m_position = height();
    else if (m_position > height())
        m_position = -m_credits.height();
    else
        m_position -= m_step;
    update();
}

void SU_CreditsPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRect(m_clip, Qt::ReplaceClip);
    painter.drawPixmap(m_clip.left(), m_position, m_credits);
}

void SU_CreditsPopup::mousePressEvent(QMouseEvent* event)
{
    m_dragging = true;
    m_lastY = event->position().toPoint().y();
    // A press ends a flick but keeps its direction: a step of -7 becomes -1, and 0 becomes 1.
    m_step = m_step < 0 ? -1 : 1;
}

void SU_CreditsPopup::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const int y = event->position().toPoint().y();
    // Positive means upward: going from y 100 to 90 gives 10, which lowers m_position by 10 and
    // stays as the step after release.
    const int moved = m_lastY - y;
    m_step = moved;
    m_position -= moved;
    if (m_position < -m_credits.height())
        m_position = height();
    if (m_position > height())
        m_position = -m_credits.height();
    m_lastY = y;
    update();
}

void SU_CreditsPopup::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}
