/*
 * Turns a mouse drag into an ItemMoved signal without touching the item order: mouseMoveEvent
 * starts a drag that carries the row index, and dropEvent decodes it and emits source and target,
 * the pair that MoveItem expects. In between, dragMoveEvent stores the cell under the pointer
 * through SetDropCell, and paintEvent draws the marker from that cell. The cell (-1, -1) means
 * that no item is under the pointer, and it puts the marker behind the last one. IsOwnDrag turns
 * away drags that started in other widgets, whose index would mean nothing here.
 */
#include "UI_DragListBox.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <cstdint>
#include <cstring>

const QString UI_DragListBox::DragObject::MIME_TYPE = QStringLiteral("application/xrv.ui.draglistbox");

UI_DragListBox::DragObject::DragObject(int index, QWidget* dragSource, const char* name) : QDrag(dragSource)
{
    setObjectName(QString::fromUtf8(name));
    // A fixed 32-bit type keeps the payload at the four bytes that decode insists on, whatever the
    // size of int.
    const std::int32_t value = index;
    QByteArray bytes(reinterpret_cast<const char*>(&value), sizeof value);
    auto* data = new QMimeData;
    data->setData(MIME_TYPE, bytes);
    setMimeData(data);
}

bool UI_DragListBox::DragObject::canDecode(const QMimeData* data)
{
    return data && data->hasFormat(MIME_TYPE);
}

bool UI_DragListBox::DragObject::decode(const QMimeData* data, int& index)
{
    if (!canDecode(data))
        return false;
    const QByteArray bytes = data->data(MIME_TYPE);
    std::int32_t value = 0;
    if (bytes.size() != sizeof value)
        return false;
    // The bytes are copied rather than read through a cast pointer, because the byte array
    // promises no alignment for an integer.
    std::memcpy(&value, bytes.constData(), sizeof value);
    index = value;
    return true;
}

UI_DragListBox::UI_DragListBox(QWidget* parent, const char* name, Qt::WindowFlags flags) : QListWidget(parent)
{
    if (flags)
        setWindowFlags(flags);
    setObjectName(QString::fromUtf8(name));
    // This has to come before the two calls below: it turns off the view's own drag and drop and
    // with it the viewport's acceptance of drops, which is then switched on again for the handlers
    // here.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void UI_DragListBox::MoveItem(int src, int& dest)
{
    QListWidgetItem* item = takeItem(src);
    if (!item)
        return;
    // Taking the item out has already moved the later rows up by one. With src 1 and dest 4 the
    // item goes in at 3, just before the one that was at 4; with src 4 and dest 1 nothing shifts.
    if (src < dest)
        --dest;
    insertItem(dest, item);
    setCurrentItem(item);
}

bool UI_DragListBox::HasFixedRows() const
{
    return flow() == QListView::LeftToRight;
}

int UI_DragListBox::RowCount() const
{
    // Stacked items form one column of count() rows, items side by side form one row. The minimum
    // of 1 keeps the divisions in dragMoveEvent valid for an empty list.
    return HasFixedRows() ? 1 : std::max(1, count());
}

void UI_DragListBox::SetDropCell(int row, int column)
{
    if (row == m_dropRow && column == m_dropColumn)
        return;
    m_dropRow = row;
    m_dropColumn = column;
    viewport()->update();
}

QObject* UI_DragListBox::DragSourceOf(const QDropEvent* event) const
{
    return event->source();
}

bool UI_DragListBox::IsOwnDrag(const QDropEvent* event) const
{
    return DragSourceOf(event) == this && DragObject::canDecode(event->mimeData());
}

void UI_DragListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    m_pressPos = event->position().toPoint();
    m_pressed = true;
}

void UI_DragListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    m_pressed = false;
}

void UI_DragListBox::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held the base class gets no moves, so dragging does not extend the
    // selection.
    if (!m_pressed) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint distance = event->position().toPoint() - m_pressPos;
    if (distance.manhattanLength() <= QApplication::startDragDistance())
        return;
    // The item is looked up where the button went down, since by now the pointer may be over a
    // neighbour.
    QListWidgetItem* item = itemAt(m_pressPos);
    if (!item || !(event->buttons() & Qt::LeftButton))
        return;
    m_pressed = false;
    m_dragging = true;
    auto* drag = new DragObject(row(item), this, "drag");
    // exec returns only when the drag has ended, so m_dragging is true for just that time and the
    // marker is cleared afterwards.
    drag->exec(Qt::MoveAction);
    m_dragging = false;
    SetDropCell(-1, -1);
}

void UI_DragListBox::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
    if (!IsOwnDrag(event))
        return;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void UI_DragListBox::dragMoveEvent(QDragMoveEvent* event)
{
    event->ignore();
    if (!IsOwnDrag(event))
        return;
    event->setDropAction(Qt::MoveAction);
    QListWidgetItem* item = itemAt(event->position().toPoint());
    if (!item) {
        event->accept();
        SetDropCell(-1, -1);
        return;
    }
    event->accept(visualItemRect(item));
    const int index = row(item);
    // Item 3 of 5 becomes row 3, column 0 when stacked and row 0, column 3 when side by side;
    // paintEvent reverses this with column * RowCount() + row.
    SetDropCell(index % RowCount(), index / RowCount());
}

void UI_DragListBox::dragLeaveEvent(QDragLeaveEvent*)
{
    m_dropRow = m_dropColumn = -1;
    viewport()->update();
}

void UI_DragListBox::dropEvent(QDropEvent* event)
{
    event->ignore();
    int source = -1;
    if (IsOwnDrag(event) && DragObject::decode(event->mimeData(), source)) {
        QListWidgetItem* item = itemAt(event->position().toPoint());
        const int target = item ? row(item) : -1;
        if (target >= 0 && source >= 0) {
            // Dropping an item on itself or on its successor would leave the order as it is. With
            // source 2 of 5 items, targets 2 and 3 emit nothing, target 4 emits (2, 4) and the
            // empty area emits (2, 5).
            if (target != source && source != target - 1) {
                event->setDropAction(Qt::MoveAction);
                event->accept();
                Q_EMIT ItemMoved(source, target);
            }
        } else if (target < 0 && source != count() - 1) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
            Q_EMIT ItemMoved(source, count());
        }
    }
    m_dropRow = m_dropColumn = -1;
    viewport()->update();
}

void UI_DragListBox::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (!m_dragging || count() == 0)
        return;
    QPainter painter(viewport());
    painter.setBrush(painter.pen().color());
    const QRect visible = viewport()->rect();
    if (m_dropRow >= 0 && m_dropColumn >= 0) {
        QListWidgetItem* marked = item(m_dropColumn * RowCount() + m_dropRow);
        if (!marked)
            return;
        const QRect cell = visualItemRect(marked);
        if (HasFixedRows())
            painter.drawRect(QRect(cell.left(), visible.top(), 2, visible.height()));
        else
            painter.drawRect(QRect(visible.left(), cell.top(), visible.width(), 2));
        return;
    }
    const QRect last = visualItemRect(item(count() - 1));
    if (HasFixedRows())
        painter.drawRect(QRect(last.right() - 1, visible.top(), 2, visible.height()));
    else
        painter.drawRect(QRect(visible.left(), last.bottom() - 1, visible.width(), 2));
}
