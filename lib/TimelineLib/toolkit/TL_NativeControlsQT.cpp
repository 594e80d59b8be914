#include "TL_NativeControlsQT.h"

void TL_ScrollBarQT::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
    Place();
}

void TL_ScrollBarQT::SetPosition(int x, int y)
{
    m_x = x;
    m_y = y;
    Place();
}

void TL_ScrollBarQT::SetOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    if (m_bar)
        m_bar->setOrientation(orientation);
}

void TL_ScrollBarQT::MovePage(bool back)
{
    if (m_bar)
        m_bar->triggerAction(back ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
}

void TL_ScrollBarQT::CreateQTVisualControl(QWidget* parent, int)
{
    m_bar = new QScrollBar(m_orientation, parent);
    Place();
}

void TL_ScrollBarQT::Place()
{
    if (m_bar)
        m_bar->setGeometry(m_x, m_y, m_width, m_height);
}

void TL_ButtonQT::SetSize(int width, int height)
{
    m_width = width + 1;
    m_height = height + 1;
    Place();
}

void TL_ButtonQT::SetPosition(int x, int y)
{
    m_x = x;
    m_y = y;
    Place();
}

void TL_ButtonQT::CreateQTVisualControl(QWidget* parent, int)
{
    m_button = new QPushButton(parent);
    m_button->setFlat(true);
    m_button->setObjectName(m_name);
    m_button->setWindowTitle(m_name);
    m_button->setEnabled(m_active);
    Place();
}

void TL_ButtonQT::Place()
{
    if (m_button)
        m_button->setGeometry(m_x, m_y, m_width, m_height);
}
