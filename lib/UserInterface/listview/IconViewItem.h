#pragma once
// The item of the icon presentation of a UI_MultipleListView; it sorts
// through its owner.

#include <QListWidgetItem>

class UI_MultipleListViewItem;

class IconViewItem : public QListWidgetItem
{
public:
    static constexpr int kType = QListWidgetItem::UserType + 1;

    IconViewItem(QListWidget* view, UI_MultipleListViewItem* owner)
        : QListWidgetItem(view, kType), m_owner(owner)
    {
    }

    UI_MultipleListViewItem* GetOwner() const { return m_owner; }
    // The owner of a view item, or nullptr for an item of another kind.
    static UI_MultipleListViewItem* OwnerOf(const QListWidgetItem* item)
    {
        return item && item->type() == kType ? static_cast<const IconViewItem*>(item)->m_owner : nullptr;
    }

    bool operator<(const QListWidgetItem& other) const override;

private:
    UI_MultipleListViewItem* m_owner;
};
