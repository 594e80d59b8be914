/*
 * Wraps a guarded widget pointer and falls back to harmless defaults once the widget has gone.
 */
#include "PL_Window.h"

#include <QCursor>
#include <QWidget>

PL_Window::PL_Window(QWidget* widget) : m_widget(widget) {}

QWidget* PL_Window::GetQWidget() const
{
    return m_widget.data();
}

QPaintDevice* PL_Window::GetPaintDevice() const
{
    return m_widget.data();
}

void PL_Window::GetClientRect(UT_Rect& rect) const
{
    // The corners are inclusive: a widget of 100 x 50 gives (0, 0, 99, 49).
    if (m_widget)
        rect = UT_Rect(0, 0, m_widget->width() - 1, m_widget->height() - 1);
}

void PL_Window::Invalidate()
{
    if (m_widget)
        m_widget->update();
}

UT_Point PL_Window::GetMouseLocation() const
{
    if (!m_widget)
        return UT_Point();
    const QPoint local = m_widget->mapFromGlobal(QCursor::pos());
    return UT_Point(local.x(), local.y());
}
