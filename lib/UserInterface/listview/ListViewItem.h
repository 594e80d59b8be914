#pragma once
// The row of the detail presentation of a UI_MultipleListView. Its type tag
// marks a row as one of these; it sorts through its owner.

#include <QTreeWidgetItem>

#include <set>

class UI_MultipleListViewItem;

class ListViewItem : public QTreeWidgetItem
{
public:
    static constexpr int kTypeTag = 12345678;

    ListViewItem(QTreeWidget* view, UI_MultipleListViewItem* owner)
        : QTreeWidgetItem(view, kTypeTag), m_owner(owner)
    {
    }

    UI_MultipleListViewItem* GetOwner() const { return m_owner; }
    static UI_MultipleListViewItem* OwnerOf(const QTreeWidgetItem* item)
    {
        return item && item->type() == kTypeTag ? static_cast<const ListViewItem*>(item)->m_owner : nullptr;
    }

    void SetRenameEnabled(int column, bool enabled);
    bool IsRenameEnabled(int column) const { return m_renameColumns.count(column) != 0; }

    bool operator<(const QTreeWidgetItem& other) const override;

private:
    UI_MultipleListViewItem* m_owner;
    std::set<int> m_renameColumns;
};
