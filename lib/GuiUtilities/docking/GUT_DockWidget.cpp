#include "GUT_DockWidget.h"

#include "DockFrame.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QVBoxLayout>

GUT_DockWidget::GUT_DockWidget(const UT_String& id, const UT_String& title, QWidget* parent,
                               Qt::WindowFlags flags)
    : QDockWidget(title.ToQString(), parent, flags)
{
    setObjectName(id.ToQString());
    connect(this, &QDockWidget::topLevelChanged, this, &GUT_DockWidget::OnTopLevelChanged);
}

void GUT_DockWidget::setInterneWidget(QWidget* content)
{
    auto* outer = new DockFrame(this);
    auto* inner = new DockFrame(outer);
    outer->setMinimumSize(0, 0);
    inner->setMinimumSize(0, 0);

    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(3, 3, 3, 3);
    outerLayout->setSpacing(0);
    outerLayout->addWidget(inner);

    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);
    if (content)
        innerLayout->addWidget(content);
    inner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    setWidget(outer);
}

void GUT_DockWidget::setSizeHint(const QSize& size)
{
    m_sizeHint = size;
    m_lastFloatingSize = size;
    if (auto* frame = dynamic_cast<DockFrame*>(widget()))
        frame->m_sizeHint = size;
}

void GUT_DockWidget::setMinimumSizeHint(const QSize& size)
{
    m_minimumSizeHint = size;
    if (auto* frame = dynamic_cast<DockFrame*>(widget()))
        frame->m_minimumSizeHint = isFloating() ? m_sizeHint : m_minimumSizeHint;
}

void GUT_DockWidget::TopLevelChanged(bool floating)
{
    if (floating) {
        // The toolkit bounds an unset size (-1, -1) to the minimum size.
        resize(m_lastFloatingSize);
        if (widget())
            widget()->setMinimumSize(m_minimumSizeHint.width(), 1);
    } else if (widget()) {
        widget()->setMinimumSize(m_minimumSizeHint);
    }
}

void GUT_DockWidget::OnTopLevelChanged(bool floating)
{
    TopLevelChanged(floating);
}

bool GUT_DockWidget::event(QEvent* event)
{
    return QDockWidget::event(event);
}

void GUT_DockWidget::paintEvent(QPaintEvent* event)
{
    if (!isWindow()) {
        QPainter painter(this);
        QStyleOptionFrame option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
    }
    QDockWidget::paintEvent(event);
}

void GUT_DockWidget::resizeEvent(QResizeEvent* event)
{
    if (isWindow()) {
        m_pendingFloatingSizes.push(event->size());
        QTimer::singleShot(kFloatingSizeDelayMs, this, &GUT_DockWidget::OnSaveLastIfCurrent);
    }
    QDockWidget::resizeEvent(event);
}

void GUT_DockWidget::OnSaveLastIfCurrent()
{
    if (m_pendingFloatingSizes.empty())
        return;
    const QSize oldest = m_pendingFloatingSizes.front();
    m_pendingFloatingSizes.pop();
    if (oldest == size())
        m_lastFloatingSize = oldest;
}
