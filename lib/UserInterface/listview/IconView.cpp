/*
 * Mouse, key and timer events meet in three pieces of state: the last lone selection, a pending
 * rename and the editing flag. A press compares the item under the cursor with the last selection
 * and marks a rename, the release turns that mark into a running timer, and the timeout opens the
 * editor; another press or a double click stops the timer. Signals about presses and Return go out
 * before the base class handles the event, so they carry the old current item.
 */
#include "IconView.h"

#include "GUT_CmdUI.h"
#include "UI_MultipleListView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool IsReturn(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

IconView::IconView(QWidget* parent) : QListWidget(parent)
{
    m_renameTimer.setSingleShot(true);
    m_renameTimer.setInterval(kRenameDelayMs);
    connect(&m_renameTimer, &QTimer::timeout, this, &IconView::OnStartRename);
    connect(this, &QListWidget::itemChanged, this, &IconView::onItemChange);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &IconView::onAddItem);
    // A removed item must not be taken for a new one made at its address.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] {
        m_lastSelected = nullptr;
        m_renamePending = false;
        m_renameTimer.stop();
    });
}

QListWidgetItem* IconView::SingleSelectedItem() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.size() == 1 ? selected.front() : nullptr;
}

void IconView::UpdateLastSelected()
{
    m_lastSelected = SingleSelectedItem();
}

void IconView::StartEditing(QListWidgetItem* item)
{
    // Set by hand because edit() raises the flag for the edit key only, and editItem does not
    // arrive there with that trigger.
    m_editing = true;
    editItem(item);
}

void IconView::selectAll()
{
    if (selectionMode() == MultiSelection || selectionMode() == ExtendedSelection ||
        selectionMode() == ContiguousSelection)
        QListWidget::selectAll();
}

void IconView::updateSelectAll(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(selectionMode() == MultiSelection || selectionMode() == ExtendedSelection ||
                      selectionMode() == ContiguousSelection);
}

void IconView::OnStartRename()
{
    // The selection is read again at the timeout, since it may have changed during the delay; with
    // none or several items selected no editor opens.
    if (QListWidgetItem* item = SingleSelectedItem())
        StartEditing(item);
}

void IconView::onItemChange(QListWidgetItem* item)
{
    // Every change of the data, a committed edit or a text or icon set by
    // code; receivers ignore an unchanged name.
    Q_EMIT itemRenamed(item, item->text());
}

void IconView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QListWidget::closeEditor(editor, hint);
    m_editing = false;
}

bool IconView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool opened = QListWidget::edit(index, trigger, event);
    if (opened && trigger == EditKeyPressed)
        m_editing = true;
    return opened;
}

bool IconView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && m_editing && IsReturn(static_cast<QKeyEvent*>(event))) {
        // Return belongs to the editor, not to a shortcut or a default button.
        event->accept();
        return true;
    }
    const bool handled = QListWidget::event(event);
    // Arrow keys move the selection without a click, so a later press must compare against the
    // selection as it stands after the key.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        UpdateLastSelected();
    return handled;
}

void IconView::keyPressEvent(QKeyEvent* event)
{
    // Read before the base call, which may close the editor and clear the flag.
    const bool editing = m_editing;
    if (IsReturn(event) && !editing)
        Q_EMIT returnPressed(currentItem());
    QListWidget::keyPressEvent(event);
    // The key that commits a name never reaches the dialog around the view.
    if (IsReturn(event) && editing)
        event->accept();
}

void IconView::mousePressEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (event->button() == Qt::RightButton)
        Q_EMIT rightButtonPressed(currentItem(), global);
    Q_EMIT mouseButtonPressed(static_cast<int>(event->button()), currentItem(), global);
    m_renameTimer.stop();
    QListWidgetItem* pressed = itemAt(event->position().toPoint());
    // Must be settled before the base press changes the selection. First click on A: the last
    // selection is not A, so nothing is pending; the base call selects A and it becomes the last.
    // Second click on A: it is the lone selected item and the last one, so the release may start
    // the 850 ms timer.
    const bool slowSecondClick = event->button() == Qt::LeftButton && pressed &&
                                 pressed == SingleSelectedItem() && pressed == m_lastSelected;
    m_renamePending = slowSecondClick;
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && pressed)
        m_lastSelected = pressed;
    else
        UpdateLastSelected();
}

void IconView::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) && SingleSelectedItem() &&
        m_renamePending) {
        m_renamePending = false;
        m_renameTimer.start();
    }
    UpdateLastSelected();
}

void IconView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click opens the item; it does not also rename it.
    m_renameTimer.stop();
    // Qt delivers press, release, double click, release; with the mark left set, the final release
    // would start the timer again.
    m_renamePending = false;
    QListWidget::mouseDoubleClickEvent(event);
    UpdateLastSelected();
}

void IconView::mouseMoveEvent(QMouseEvent* event)
{
    // Keeps a move with the right button held from selecting or dragging.
    if (event->buttons() & Qt::RightButton)
        return;
    QListWidget::mouseMoveEvent(event);
}

void IconView::contextMenuEvent(QContextMenuEvent* event)
{
    Q_EMIT contextMenuRequested(currentItem(), event->globalPos());
    UpdateLastSelected();
}

void IconView::startDrag(Qt::DropActions supportedActions)
{
    if (auto* owner = qobject_cast<UI_MultipleListView*>(parentWidget()))
        owner->startDrag(supportedActions);
}
