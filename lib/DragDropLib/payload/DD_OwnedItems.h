#pragma once
// The lists of the payload: items in order, each with its ownership flag.
// Owned items go with the list; a null item is never owned; changing the
// ownership of a null item leaves its flag alone.

#include <vector>

template <class T> class DD_OwnedItems
{
public:
    DD_OwnedItems() = default;
    ~DD_OwnedItems() { Clear(); }
    DD_OwnedItems(const DD_OwnedItems&) = delete;
    DD_OwnedItems& operator=(const DD_OwnedItems&) = delete;

    void Add(T* item, bool owned) { m_items.push_back({item, item && owned}); }
    unsigned int Count() const { return static_cast<unsigned int>(m_items.size()); }
    // Null past the end.
    T* Get(unsigned int index) const { return index < m_items.size() ? m_items[index].item : nullptr; }
    // Sets the item's flag and answers the item.
    T* ChangeOwnership(unsigned int index, bool owned)
    {
        if (index >= m_items.size())
            return nullptr;
        Item& entry = m_items[index];
        if (entry.item)
            entry.owned = owned;
        return entry.item;
    }
    void Clear()
    {
        for (const Item& entry : m_items)
            if (entry.owned)
                delete entry.item;
        m_items.clear();
    }

private:
    struct Item
    {
        T* item = nullptr;
        bool owned = false;
    };
    std::vector<Item> m_items;
};
