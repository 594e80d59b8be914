#include "GUT_DockWidget.h"

#include "DockFrame.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetItem>

#include <algorithm>

void GUT_PlainChildOfItsParent(QWidget& widget)
{
    if (widget.parentWidget())
        widget.setWindowFlags(widget.windowFlags() & ~Qt::Window);
}

GUT_DockWidget::GUT_DockWidget(const UT_String& id, const UT_String& title, QWidget* parent,
                               Qt::WindowFlags flags)
    : QDockWidget(title.ToQString(), parent, flags)
{
    setObjectName(id.ToQString());
    connect(this, &QDockWidget::topLevelChanged, this, &GUT_DockWidget::OnTopLevelChanged);
}

QWidget* GUT_DockWidget::ContentFrame()
{
    if (m_innerFrame)
        return m_innerFrame;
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
    inner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setWidget(outer);
    m_innerFrame = inner;
    return inner;
}

void GUT_DockWidget::setInterneWidget(QWidget* content)
{
    QWidget* inner = ContentFrame();
    m_content = content;
    // The content joins last: every move of a styled tree restyles all of it.
    if (content)
        inner->layout()->addWidget(content);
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
        frame->m_minimumSizeHint = isFloating() ? FloatingContentSize(*frame) : m_minimumSizeHint;
}

// A floating window of the size hint holds the title bar and the window's
// frame besides the content; the content's minimum leaves room for them, or
// the window grows past its size and the content's lower part is lost.
QSize GUT_DockWidget::FloatingContentSize(DockFrame& frame)
{
    const QSize hint = frame.m_sizeHint;
    QSize chrome(0, 0);
    if (layout() && hint.isValid()) {
        frame.updateGeometry();
        chrome = layout()->sizeHint() - hint;
    }
    return QSize(std::max(0, m_sizeHint.width() - std::max(0, chrome.width())),
                 std::max(0, m_sizeHint.height() - std::max(0, chrome.height())));
}

// The inner frame ignores the content's sizes, so that a docked window can
// be made smaller than its content; a floating window holds the whole
// content: the outer frame's least size is the content's own plus margins.
QSize GUT_DockWidget::FloatingLeastSize() const
{
    QSize least(m_minimumSizeHint.width(), 1);
    QWidget* outer = widget();
    if (!outer || !m_content || !outer->layout())
        return least;
    const QWidgetItem content(m_content);
    const QMargins margins = outer->layout()->contentsMargins();
    const QSize needed = content.minimumSize().grownBy(margins);
    return least.expandedTo(needed);
}

void GUT_DockWidget::ApplyFloatingLeastSize()
{
    if (widget())
        widget()->setMinimumSize(FloatingLeastSize());
}

void GUT_DockWidget::TopLevelChanged(bool floating)
{
    if (floating) {
        ApplyFloatingLeastSize();
        // The toolkit bounds an unset size (-1, -1) to the minimum size; a
        // remembered size too small for the content grows to hold it.
        if (layout())
            layout()->activate();
        resize(m_lastFloatingSize.expandedTo(minimumSize()));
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
    // The content's least size may change while the window floats.
    if (event->type() == QEvent::LayoutRequest && isFloating())
        ApplyFloatingLeastSize();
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
