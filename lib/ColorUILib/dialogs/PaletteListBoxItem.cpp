/*
 * Keeps a row's check state in step with its check box and draws the hover frame. A press goes
 * through the check box, whose stateChanged signal updates m_checked once FinishCreate has
 * connected it; entering and leaving set m_hover, which paintEvent reads.
 */
#include "PaletteListBoxItem.h"

#include "CM_Palette.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

PaletteListBoxItem::PaletteListBoxItem(QWidget* parent, CM_Palette* palette)
    : QWidget(parent), m_palette(palette), m_checkBox(new QCheckBox(this)),
      m_label(new QLabel(palette ? palette->GetName().ToQString() : QString(), this))
{
    m_checkBox->setChecked(true);
}

void PaletteListBoxItem::FinishCreate()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addSpacing(3);
    layout->addWidget(m_checkBox, 0);
    layout->addWidget(m_label, 1);
    layout->addStretch();
    connect(m_checkBox, &QCheckBox::stateChanged, this, &PaletteListBoxItem::OnPressCheckBox);
}

void PaletteListBoxItem::SetChecked(bool checked)
{
    // Set here too, since the signal comes only on a real change and only after FinishCreate.
    m_checked = checked;
    m_checkBox->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void PaletteListBoxItem::OnPressCheckBox(int newState)
{
    m_checked = newState == Qt::Checked;
}

// animateClick toggles the box when its short animation ends, so m_checked still has the old value
// when this returns.
void PaletteListBoxItem::mousePressEvent(QMouseEvent* event)
{
    // The whole row toggles the palette.
    m_checkBox->animateClick();
    QWidget::mousePressEvent(event);
    update();
}

void PaletteListBoxItem::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    m_checkBox->setDown(true);
    QWidget::enterEvent(event);
    update();
}

void PaletteListBoxItem::leaveEvent(QEvent* event)
{
    m_hover = false;
    m_checkBox->setDown(false);
    QWidget::leaveEvent(event);
    update();
}

void PaletteListBoxItem::paintEvent(QPaintEvent* event)
{
    if (m_hover) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
        // As wide as the list's viewport, whatever the row's own width.
        int width = this->width();
        for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
                width = area->viewport()->width();
                break;
            }
        }
        // An outline reaches one pixel past the size given: for 200 by 20 its far lines fall on x
        // 199 and y 18, leaving the bottom pixel row free.
        painter.drawRect(0, 0, width - 1, height() - 2);
    }
    QWidget::paintEvent(event);
}
