/*
 * Bridges the toolkit's scroll bar and button to Qt widgets that may not exist yet. Position,
 * size, orientation, range, step, name and enabled state are kept in members, so they can be set
 * early; CreateQTVisualControl builds the widget from them and connects its signal last. From then
 * on the setters also update the live widget. In the other direction, a widget signal reaches the
 * owning control's listeners through NotifyListeners, and they read the new state back themselves.
 * Bar size and scroll position live only in the widget, so they take effect only once it exists.
 */
#include "TL_NativeControlsQT.h"

#include "UT_String.h"

#include <QSignalBlocker>

#include <algorithm>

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

void TL_ScrollBarQT::SetOrientation(Orientation orientation)
{
    m_orientation = orientation == eHorizontal ? Qt::Horizontal : Qt::Vertical;
    if (m_bar) {
        const QSignalBlocker blocker(m_bar);
        m_bar->setOrientation(m_orientation);
    }
}

void TL_ScrollBarQT::SetRange(int range)
{
    m_range = range;
    ApplyRange();
}

// The slider's maximum is the last start position, not the content's length: range 500 with a page
// of 200 gives 300. Content shorter than a page gives 0, so the bar cannot move.
void TL_ScrollBarQT::ApplyRange()
{
    if (!m_bar)
        return;
    const QSignalBlocker blocker(m_bar);
    m_bar->setRange(0, std::max(m_range - m_bar->pageStep(), 0));
}

int TL_ScrollBarQT::GetScrollPosition() const
{
    return m_bar ? m_bar->value() : 0;
}

void TL_ScrollBarQT::SetBarSize(int size)
{
    if (!m_bar)
        return;
    // Page step and maximum change together under one blocker, so a value pushed down by a smaller
    // maximum is not reported as a user's scroll.
    const QSignalBlocker blocker(m_bar);
    m_bar->setPageStep(size);
    m_bar->setMaximum(std::max(m_range - size, 0));
}

// Qt limits the value to the current range, so range and bar size have to be set before the
// position.
void TL_ScrollBarQT::SetScrollPosition(int position)
{
    if (!m_bar)
        return;
    const QSignalBlocker blocker(m_bar);
    m_bar->setValue(position);
}

void TL_ScrollBarQT::SetScrollIncrement(int step)
{
    m_singleStep = step;
    if (m_bar) {
        const QSignalBlocker blocker(m_bar);
        m_bar->setSingleStep(step);
    }
}

int TL_ScrollBarQT::GetOrientedWidth() const
{
    if (!m_bar)
        return 0;
    // This is the thickness across the scrolling direction, hence the height of a horizontal bar.
    return m_orientation == Qt::Horizontal ? m_bar->height() : m_bar->width();
}

void TL_ScrollBarQT::scrollWidget(int steps, bool singleStep)
{
    if (!m_bar || steps == 0)
        return;
    const QAbstractSlider::SliderAction action =
        steps > 0 ? (singleStep ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderPageStepAdd)
                  : (singleStep ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderPageStepSub);
    // These actions run with signals enabled, so unlike SetScrollPosition each step that moves the
    // bar notifies the listeners. For example, steps = -3 with singleStep set goes back three
    // single steps.
    for (int i = 0; i < std::abs(steps); ++i)
        m_bar->triggerAction(action);
}

void TL_ScrollBarQT::onValueChanged(int)
{
    if (TL_VisualControl* control = GetVisualControl())
        control->NotifyListeners(0);
}

void TL_ScrollBarQT::CreateQTVisualControl(QWidget* parent, int)
{
    m_bar = new QScrollBar(m_orientation, parent);
    if (m_orientation == Qt::Vertical) {
        m_bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        // The thickness is fixed from the style's hint here; Place and GetOrientedWidth later read
        // it back from the widget.
        m_bar->setFixedWidth(m_bar->sizeHint().width());
    } else {
        m_bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        m_bar->setFixedHeight(m_bar->sizeHint().height());
    }
    m_bar->move(m_x, m_y);
    m_bar->setTracking(true);
    m_bar->setSingleStep(m_singleStep);
    ApplyRange();
    connect(m_bar, &QScrollBar::valueChanged, this, &TL_ScrollBarQT::onValueChanged);
    Place();
}

void TL_ScrollBarQT::Place()
{
    if (!m_bar)
        return;
    m_bar->move(m_x, m_y);
    // The thickness is the style's; a size of nothing is not applied yet.
    if (m_width > 0 && m_height > 0) {
        if (m_orientation == Qt::Vertical)
            m_bar->resize(m_bar->width(), m_height);
        else
            m_bar->resize(m_width, m_bar->height());
    }
}

// The widget is one larger each way than the size given: 20 x 10 is stored as 21 x 11, and the
// initial 1 x 1 matches a size of 0 x 0.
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

void TL_ButtonQT::SetName(const UT_String& name)
{
    m_name = name.ToQString();
    if (m_button)
        m_button->setWindowTitle(m_name);
}

void TL_ButtonQT::Activate(bool active)
{
    m_active = active;
    if (m_button)
        m_button->setEnabled(active);
}

void TL_ButtonQT::onClicked()
{
    if (TL_VisualControl* control = GetVisualControl())
        control->NotifyListeners(0);
}

void TL_ButtonQT::CreateQTVisualControl(QWidget* parent, int)
{
    m_button = new QPushButton(parent);
    m_button->setFlat(true);
    m_button->setObjectName(m_name);
    m_button->setWindowTitle(m_name);
    m_button->setEnabled(m_active);
    connect(m_button, &QPushButton::clicked, this, &TL_ButtonQT::onClicked);
    Place();
}

void TL_ButtonQT::Place()
{
    if (m_button)
        m_button->setGeometry(m_x, m_y, m_width, m_height);
}
