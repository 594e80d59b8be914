/*
 * Builds a combo box whose pop-up is a wrapped list of shape previews, and paints the closed box
 * itself. The constructor fills the list from the shape builders and then fixes the pop-up's size
 * from the last preview. Painting reads the observable's current pen anew, so the box holds no pen
 * of its own.
 */
#include "GTL_ShapeComboBox.h"

#include "GR_PenStyleObservable.h"
#include "GR_ShapeBuilderList.h"
#include "GTL_BrushShapePreview.h"
#include "UT_Rect.h"

#include <QPainter>
#include <QPolygon>

PenShapeListWidget::PenShapeListWidget(QWidget* parent) : QListWidget(parent) {}

void PenShapeListWidget::initViewItemOption(QStyleOptionViewItem* option) const
{
    QListWidget::initViewItemOption(option);
    option->showDecorationSelected = true;
}

GTL_ShapeComboBox::GTL_ShapeComboBox(QWidget* parent, const char* name) : QComboBox(parent)
{
    setObjectName(QString::fromUtf8(name));
    setFixedSize(50, 50);
    m_shapes = new PenShapeListWidget(this);
    m_shapes->setFlow(QListView::LeftToRight);
    m_shapes->setWrapping(true);
    m_shapes->setSpacing(0);
    m_shapes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_shapes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_shapes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The list's own model goes to the combo box before the view does: setView() gives the view
    // the box's model, and a QListWidget doesn't accept a foreign one.
    setModel(m_shapes->model());
    setView(m_shapes);

    const GR_ShapeBuilderList* shapes = GR_ShapeBuilderList::Instance();
    QSize entry(25, 25);
    int n = 0;
    for (auto it = shapes->BeginShape(); it != shapes->EndShape(); ++it, ++n) {
        auto* preview = new GTL_BrushShapePreview(it->first, m_shapes);
        entry = preview->size();
        auto* item = new QListWidgetItem(m_shapes);
        item->setSizeHint(entry);
        m_shapes->setItemWidget(item, preview);
    }
    const int spacing = m_shapes->spacing();
    // With 12 shapes of 25 by 25 and no spacing this gives 6 * 25 + 10 = 160 wide and 2 * 25 + 3 =
    // 53 high.
    const QSize popup((n / 2) * (entry.width() + spacing) + 2 * spacing + 10,
                      (entry.height() + spacing) * 2 + 3);
    m_shapes->setFixedSize(popup);
    // setView() has moved the list into the pop-up's container, which must match its size.
    if (QWidget* container = m_shapes->parentWidget(); container && container != this)
        container->setFixedSize(popup);
}

void GTL_ShapeComboBox::setLinStyleMode(bool mode)
{
    m_lineStyleMode = mode;
    setEnabled(!mode);
}

void GTL_ShapeComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::Mid));
    painter.setBrush(colours.color(QPalette::Base));
    painter.drawRect(1, 1, width() - 2 - 1, height() - 2 - 1);
    const QPolygon corner({QPoint(width() - 10, height() - 2), QPoint(width() - 2, height() - 2),
                           QPoint(width() - 2, height() - 10)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.color(QPalette::Dark));
    painter.drawPolygon(corner);
    if (const CPenStyle* current = GR_GlobalPenStyleObservable.GetCurrentPenStyle()) {
        // Line-style mode alters this copy, so the current pen keeps its minimum size and shape.
        CPenStyle pen = *current;
        if (m_lineStyleMode) {
            pen.SetMinimumSize(0);
            pen.SetShape(CPenStyle::kDefaultDisc);
        }
        UT_Rect rect(3, 3, height() - 3, height() - 3);
        GTL_DrawPenPreview(painter, pen, rect);
    }
}
