/*
 * Draws one row per element with a visibility box and a name, and turns clicks and row drags into
 * events for the observers. A left release goes through OnClicked, which tells a click on the box
 * from one on the name. A drag asks MoveToNodes on every move whether the drop is allowed, keeps
 * the answer in m_mark for the painted bar, and asks again on the drop before the row moves. Rows
 * count hidden elements while grid columns do not, so the two numberings must not be mixed.
 */
#include "CZQVListBox.h"

#include "DS_DopeSheetGrid.h"
#include "DS_GridRules.h"

#include <QApplication>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

// Painting, hit testing and the size hint share this measure, which keeps the drawn box and the
// clickable one the same. Without a widget the application's style is used.
QSize BoxSize(const QWidget* widget)
{
    const QStyle* style = widget ? widget->style() : QApplication::style();
    return QSize(style->pixelMetric(QStyle::PM_IndicatorWidth),
                 style->pixelMetric(QStyle::PM_IndicatorHeight));
}

} // namespace

DS_ElementListItem::DS_ElementListItem(int nodeIndex, const QString& name, bool visible)
    : QListWidgetItem(name, nullptr, QListWidgetItem::UserType), m_node(nodeIndex), m_name(name),
      m_visible(visible)
{
    setData(kNodeRole, nodeIndex);
    setFlags(Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
}

// The box sits 3 pixels in and is centred in height: a row at y = 40, 34 high, with a 16-pixel box
// puts its top at 40 + 18 / 2 = 49.
QRect DS_ElementListItem::CheckBoxRect(const QWidget* list, const QRect& itemRect)
{
    const QSize box = BoxSize(list);
    return QRect(itemRect.left() + 3, itemRect.top() + (itemRect.height() - box.height()) / 2, box.width(),
                 box.height());
}

bool DS_ElementListItem::OnVisibilityPixmap(const QListWidget* list, const QPoint& point) const
{
    return CheckBoxRect(list, list->visualItemRect(this)).contains(point);
}

// The base class is not called, so no selection or focus is drawn, and a row that is not a
// DS_ElementListItem stays blank.
void DS_ElementListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    const auto* item = list ? dynamic_cast<const DS_ElementListItem*>(list->item(index.row())) : nullptr;
    if (!item)
        return;
    QStyleOptionButton box;
    box.rect = DS_ElementListItem::CheckBoxRect(list, option.rect);
    box.state = QStyle::State_Enabled | (item->IsVisible() ? QStyle::State_On : QStyle::State_Off);
    box.palette = option.palette;
    list->style()->drawControl(QStyle::CE_CheckBox, &box, painter, list);
    if (!item->GetName().isEmpty()) {
        const QRect text(option.rect.left() + box.rect.width() + 6, option.rect.top(),
                         list->viewport()->width() - box.rect.width() - 6, option.rect.height());
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(text, Qt::AlignCenter,
                          option.fontMetrics.elidedText(item->GetName(), Qt::ElideRight, text.width()));
    }
}

QSize DS_ElementListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize box = BoxSize(option.widget);
    const QString name = index.data(Qt::DisplayRole).toString();
    const int width = box.width() + 6 + (name.isEmpty() ? 0 : option.fontMetrics.horizontalAdvance(name));
    return QSize(width, std::max(2 * option.fontMetrics.lineSpacing(), box.height()));
}

CZQVListBox::CZQVListBox(bool, DS_DopeSheetGrid* grid, QWidget* parent) : QListWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("ZQV List Box"));
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new DS_ElementListDelegate(this));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

void CZQVListBox::AddLevel(int nodeIndex, const UT_String& name, bool visible)
{
    insertItem(0, new DS_ElementListItem(nodeIndex, name.ToQString(), visible));
}

int CZQVListBox::GetVisibleLevelCount() const
{
    int visible = 0;
    for (int row = 0; row < count(); ++row)
        if (const DS_ElementListItem* element = GetElementItem(row); element && element->IsVisible())
            ++visible;
    return visible;
}

DS_ElementListItem* CZQVListBox::GetElementItem(int row) const
{
    return dynamic_cast<DS_ElementListItem*>(item(row));
}

// A click on the box asks to show or hide the element; one on the name of a shown element asks to
// scroll to it, and on a hidden one does nothing. The item's own flag is not changed here: the box
// looks different after the list is filled again.
void CZQVListBox::OnClicked(QListWidgetItem* clicked, const QPoint& point)
{
    const auto* element = dynamic_cast<DS_ElementListItem*>(clicked);
    if (!element)
        return;
    if (element->OnVisibilityPixmap(this, point)) {
        if (!element->IsVisible())
            PXLevelVisible(nullptr, element->GetNodeIndex());
        else if (GetVisibleLevelCount() > 1) // the last shown element stays
            PXLevelHide(nullptr, element->GetNodeIndex());
    } else if (element->IsVisible()) {
        PXScrollToLevel(nullptr, element->GetNodeIndex());
    }
}

void CZQVListBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    QListWidgetItem* clicked = itemAt(point);
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && clicked)
        OnClicked(clicked, point);
}

// Hidden rows are taken out of the count first, then the grid applies its move rule to the
// resulting columns. A negative place means the move is refused, and the outputs are written on
// success alone.
bool CZQVListBox::MoveToNodes(int from, int to, int& fromNode, int& toNode) const
{
    std::vector<bool> visible;
    for (int row = 0; row < count(); ++row) {
        const DS_ElementListItem* element = GetElementItem(row);
        visible.push_back(element && element->IsVisible());
    }
    int column = from;
    int place = to;
    if (!m_grid || !DS_ListRowsToColumns(visible, column, place))
        return false;
    m_grid->GetAbsoluteColumnIndexForMove(column, place);
    if (place < 0)
        return false;
    fromNode = column;
    toNode = place;
    return true;
}

void CZQVListBox::OnItemMoved(int from, int to)
{
    int fromNode = -1;
    int toNode = -1;
    if (!MoveToNodes(from, to, fromNode, toNode))
        return; // the row stays
    // The drop place counts the dragged row, so taking that row out shifts later places up by one:
    // from 1 to 4 inserts at 3, while from 4 to 1 inserts at 1. The nodes were mapped before this,
    // while the rows still had their old order.
    QListWidgetItem* moved = takeItem(from);
    insertItem(to > from ? to - 1 : to, moved);
    PXListReOrder(nullptr, fromNode, toNode);
}

// The result is the row to insert before. Only the last row is split in two: with five rows, its
// upper half gives 4 and its lower half 5, while all of row 2 gives 2. Empty space gives the row
// count.
int CZQVListBox::DropPlace(const QPoint& point) const
{
    const QListWidgetItem* over = itemAt(point);
    if (!over)
        return count();
    const QRect r = visualItemRect(over);
    return row(over) + (point.y() >= r.center().y() && row(over) == count() - 1 ? 1 : 0);
}

void CZQVListBox::dragMoveEvent(QDragMoveEvent* event)
{
    QListWidget::dragMoveEvent(event);
    const int place = DropPlace(event->position().toPoint());
    int fromNode = -1;
    int toNode = -1;
    // The press that began the drag made its row the current one, so the current row is the
    // dragged one.
    const int dragged = currentRow();
    const int mark = dragged >= 0 && MoveToNodes(dragged, place, fromNode, toNode) ? place : -1;
    if (mark != m_mark) {
        m_mark = mark;
        viewport()->update();
    }
}

void CZQVListBox::dragLeaveEvent(QDragLeaveEvent* event)
{
    QListWidget::dragLeaveEvent(event);
    m_mark = -1;
    viewport()->update();
}

void CZQVListBox::dropEvent(QDropEvent* event)
{
    const int place = DropPlace(event->position().toPoint());
    const int dragged = currentRow();
    m_mark = -1;
    viewport()->update();
    // The list moves its row itself only through the move rule.
    event->setDropAction(Qt::IgnoreAction);
    // The ignore action also keeps the base class from removing the dragged row once the drag
    // ends, which it does after a move; OnItemMoved has placed the row by then.
    event->accept();
    if (dragged >= 0)
        OnItemMoved(dragged, place);
}

void CZQVListBox::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (m_mark < 0 || count() == 0)
        return;
    QPainter painter(viewport());
    const int width = viewport()->width();
    if (m_mark < count()) {
        const QRect r = visualItemRect(item(m_mark));
        painter.fillRect(QRect(0, r.top(), width, 2), palette().color(QPalette::Text));
    } else {
        const QRect r = visualItemRect(item(count() - 1));
        painter.fillRect(QRect(0, r.bottom() - 1, width, 2), palette().color(QPalette::Text));
    }
}

void CZQVListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    viewport()->update(); // cut names follow the width
}
