/*
 * Turns the tree widget's events into signals that carry the item and, for mouse events, mostly
 * the screen position and column too. Two flags steer the renaming: one is up while an editor is
 * open and decides who gets Return, the other is up only while an editor's data is written and
 * decides whether an item change counts as a rename. Editing passes through edit(), which checks
 * the column, then commitData() and closeEditor(). Column alignments are kept beside the header so
 * that they can be asked for later.
 */
#include "ListView.h"

#include "ListViewItem.h"
#include "UI_MultipleListView.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

bool IsReturnKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(0);
    setRootIsDecorated(false);
    setAllColumnsShowFocus(true);
    setEditTriggers(SelectedClicked | EditKeyPressed);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        Q_EMIT selectionChanged();
        // An empty selection sends nullptr, as value(0) yields for an empty list; in the other
        // selection modes only the signal without an item goes out.
        if (selectionMode() == SingleSelection)
            Q_EMIT selectionChanged(selectedItems().value(0));
    });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { Q_EMIT currentChanged(current); });
    connect(this, &QTreeWidget::viewportEntered, this, &ListView::onViewport);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // itemChanged also fires when code sets a text; the flag lets through only changes written
        // by an editor, so updating a row from outside raises no rename.
        if (m_committing)
            Q_EMIT itemRenamed(item, column, item->text(column));
    });
    connect(horizontalScrollBar(), &QScrollBar::sliderPressed, this, &ListView::horizontalSliderPressed);
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, &ListView::horizontalSliderReleased);
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, &ListView::verticalSliderPressed);
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, &ListView::verticalSliderReleased);
}

void ListView::addColumn(const QString& label, int width)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, label);
    if (width >= 0)
        setColumnWidth(column, width);
}

void ListView::setColumnAlignment(int column, int alignment)
{
    m_alignments[column] = alignment;
    headerItem()->setTextAlignment(column, Qt::Alignment(alignment));
    // Reaches the rows that exist now; a row added later gets nothing from this loop, but its
    // alignment can be read from columnAlignment().
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setTextAlignment(column, Qt::Alignment(alignment));
}

int ListView::columnAlignment(int column) const
{
    const auto found = m_alignments.find(column);
    return found == m_alignments.end() ? int(Qt::AlignLeft | Qt::AlignVCenter) : found->second;
}

int ListView::ColumnAt(const QPoint& viewportPos) const
{
    // columnAt gives -1 to the right of the last column; with columns 300 pixels wide in all, x =
    // 350 is reported as column 0.
    const int column = columnAt(viewportPos.x());
    return column < 0 ? 0 : column;
}

bool ListView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && m_renaming &&
        IsReturnKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTreeWidget::event(event);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    const bool renaming = m_renaming;
    if (IsReturnKey(event) && !renaming)
        Q_EMIT returnPressed(currentItem());
    QTreeWidget::keyPressEvent(event);
    if (IsReturnKey(event) && renaming)
        event->accept();
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(pos);
    const QPoint global = event->globalPosition().toPoint();
    if (event->button() == Qt::RightButton)
        Q_EMIT rightButtonPressed(item, global, ColumnAt(pos));
    Q_EMIT mouseButtonPressed(static_cast<int>(event->button()), item, global, ColumnAt(pos));
    QTreeWidget::mousePressEvent(event);
    Q_EMIT pressed(item);
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked(itemAt(event->position().toPoint()));
}

void ListView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::RightButton)
        return;
    QTreeWidget::mouseMoveEvent(event);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    const QPoint pos = event->position().toPoint();
    Q_EMIT doubleClicked(itemAt(pos), event->globalPosition().toPoint(), ColumnAt(pos));
}

void ListView::contextMenuEvent(QContextMenuEvent* event)
{
    Q_EMIT contextMenuRequested(itemAt(event->pos()), event->globalPos(), ColumnAt(event->pos()));
}

bool ListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only the columns whose rename the item allows.
    const auto* item = dynamic_cast<const ListViewItem*>(itemFromIndex(index));
    // The item flag covers the whole row, so this is where a single column is refused; events sent
    // with NoEditTriggers still reach the delegate.
    if (trigger != NoEditTriggers && trigger != CurrentChanged && item &&
        !item->IsRenameEnabled(index.column()))
        return false;
    const bool opened = QTreeWidget::edit(index, trigger, event);
    // A true result does not prove an open editor: a slow click returns true while Qt still waits
    // for a double click. The delayed opening comes through here again and then finds the editing
    // state.
    if (opened && state() == EditingState)
        m_renaming = true;
    return opened;
}

void ListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeWidget::closeEditor(editor, hint);
    m_renaming = false;
}

void ListView::commitData(QWidget* editor)
{
    // itemChanged is raised inside the base call, so the flag has to enclose it.
    m_committing = true;
    QTreeWidget::commitData(editor);
    m_committing = false;
}

void ListView::startDrag(Qt::DropActions supportedActions)
{
    auto* owner = qobject_cast<UI_MultipleListView*>(parentWidget());
    // No drag starts when the parent is another kind of widget or the owner returns no payload.
    if (QDrag* drag = owner ? owner->dragObject() : nullptr)
        drag->exec(supportedActions);
}
