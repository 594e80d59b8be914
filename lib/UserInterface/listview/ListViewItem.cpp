/*
 * Rows compare through their owner with the header's sort column and direction, and keep the set
 * of columns that may be renamed.
 */
#include "ListViewItem.h"

#include "UI_MultipleListViewItem.h"

#include <QHeaderView>

void ListViewItem::SetRenameEnabled(int column, bool enabled)
{
    if (enabled)
        m_renameColumns.insert(column);
    else
        m_renameColumns.erase(column);
    Qt::ItemFlags itemFlags = flags();
    // Qt's flag holds for the whole row, so it stays on while one column is left: with 0 and 2
    // enabled, disabling 0 keeps it.
    itemFlags.setFlag(Qt::ItemIsEditable, !m_renameColumns.empty());
    setFlags(itemFlags);
}

bool ListViewItem::operator<(const QTreeWidgetItem& other) const
{
    const QTreeWidget* view = treeWidget();
    const int column = view ? view->sortColumn() : 0;
    const bool ascending = !view || view->header()->sortIndicatorOrder() == Qt::AscendingOrder;
    if (!m_owner)
        return QTreeWidgetItem::operator<(other);
    return m_owner->compare(OwnerOf(&other), column, ascending) < 0;
}
