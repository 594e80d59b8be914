/*
 * Paints one popup row and turns a press on it into a run of its action. The constructor makes the
 * labels and FinishCreate lays them out, so FinishCreate has to come second. Each show validates
 * the action and copies its enabled state to the row. A press queues OnToggleAction, which tests
 * that state again, emits actionActivated and then runs the action.
 */
#include "GUT_ActionComboBoxItem.h"

#include "GUT_Action.h"
#include "GUT_ActionComboBoxListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

GUT_ActionComboBoxItem::GUT_ActionComboBoxItem(QWidget* parent, elemType kind, const QString& text,
                                               GUT_Action* action)
    : QWidget(parent), m_kind(kind), m_action(kind == eAction ? action : nullptr),
      m_listView(qobject_cast<GUT_ActionComboBoxListView*>(parent))
{
    setAutoFillBackground(true);
    // A separator, or a row without an action, keeps m_label null, which the later methods test
    // for.
    if (m_kind != eAction || !m_action)
        return;
    // A plain label: its clicks reach this row, which activates the action.
    m_label = new QLabel(this);
    const QPixmap icon = m_action->iconSet().pixmap(QSize(16, 16), QIcon::Normal);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(text);
    if (!icon.isNull()) {
        auto* iconLabel = new QLabel(this);
        // No member holds the icon label; FinishCreate finds it by this name among the direct
        // children.
        iconLabel->setObjectName(QStringLiteral("icon"));
        iconLabel->setPixmap(icon);
    }
    m_label->setToolTip(m_action->toolTip());
    m_label->setStatusTip(m_action->statusTip());
    m_label->show();
}

void GUT_ActionComboBoxItem::FinishCreate()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addSpacing(3);
    if (auto* icon = findChild<QLabel*>(QStringLiteral("icon"), Qt::FindDirectChildrenOnly))
        layout->addWidget(icon);
    if (m_label)
        layout->addWidget(m_label, 1);
    layout->addStretch();
}

void GUT_ActionComboBoxItem::OnToggleAction()
{
    if (!m_action || !m_action->isEnabled())
        return;
    // Listeners hear of the activation before the action itself starts.
    Q_EMIT actionActivated();
    m_action->activateAction();
}

void GUT_ActionComboBoxItem::OnToggleAction(int)
{
    OnToggleAction();
}

void GUT_ActionComboBoxItem::showEvent(QShowEvent* event)
{
    if (m_action) {
        m_action->validateAction();
        const bool enabled = m_action->isEnabled();
        setEnabled(enabled);
        if (m_label)
            m_label->setEnabled(enabled);
    }
    QWidget::showEvent(event);
}

void GUT_ActionComboBoxItem::mousePressEvent(QMouseEvent* event)
{
    // The zero timer runs the action from the event loop, once this handler has returned. With the
    // row as context object, the call is dropped if the row is destroyed first.
    if (m_kind == eAction)
        QTimer::singleShot(0, this, qOverload<>(&GUT_ActionComboBoxItem::OnToggleAction));
    update();
    event->accept();
}

void GUT_ActionComboBoxItem::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void GUT_ActionComboBoxItem::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void GUT_ActionComboBoxItem::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Taken from the pointer kept at construction, because setItemWidget moves the row under the
    // list's viewport.
    const QPalette& palette = m_listView ? m_listView->palette() : this->palette();
    painter.fillRect(rect(), palette.color(QPalette::Base));
    if (m_kind == eAction && m_hovered && m_action && m_action->isEnabled()) {
        painter.setPen(QPen(palette.color(QPalette::Mid), 1, Qt::DotLine));
        painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 2)));
    }
    if (m_kind == eSeparator) {
        painter.setPen(QPen(palette.color(QPalette::Dark), 1, Qt::SolidLine));
        // In a row 200 pixels wide the line runs from x = 5 to x = 150.
        painter.drawLine(5, 2, static_cast<int>(0.75 * width()), 2);
    }
    painter.end();
    QWidget::paintEvent(event);
}
