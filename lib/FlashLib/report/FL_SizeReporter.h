#pragma once
// Where the bytes of an exported SWF movie went. Every character, sprite and
// frame of an export gets an item whose number travels with it as its cost
// code; the bit writer charges each field it writes to the current code, and
// the bits count in the item and in all its ancestors.
//
// Counts are 64 bits wide: a movie of more than 512 MB would wrap 32.

#include "UT_String.h"
#include "flaDump.h"

#include <cstdint>
#include <vector>

class FL_FlashExport;

class FL_SizeReporter : public flaDump::SizeCallback
{
public:
    class Item
    {
    public:
        Item(UT_String name, unsigned parent) : m_name(std::move(name)), m_parent(parent) {}
        UT_String const& GetName() const { return m_name; }
        // 0 for a top-level item.
        unsigned GetParent() const { return m_parent; }
        std::uint64_t GetBitCount() const { return m_bitCount; }

    private:
        friend class FL_SizeReporter;
        UT_String m_name;
        unsigned m_parent;
        std::uint64_t m_bitCount = 0;
    };
    using ItemList = std::vector<Item>;
    using const_iterator = ItemList::const_iterator;

    // owner may be null (a report without a run).
    explicit FL_SizeReporter(FL_FlashExport* owner);
    FL_SizeReporter(FL_SizeReporter const&) = default;
    FL_SizeReporter& operator=(FL_SizeReporter const&) = default;
    ~FL_SizeReporter() override;

    FL_FlashExport* GetOwner() const { return m_owner; }

    // The new item's number, or the override while one is set. A parent
    // that names no earlier item makes a top-level item.
    unsigned AddItem(UT_String const& name, unsigned parent);
    // An unknown code is charged to item 0.
    void ReportBits(unsigned int costCode, unsigned int bitCount) override;

    void SetCostCodeOverride(unsigned code) { m_override = code; }
    void ClearCostCodeOverride() { m_override = 0; }
    unsigned GetCostCodeOverride() const { return m_override; }

    std::uint64_t GetTotalSize() const { return m_total; }

    void AddHeader(UT_String const& header) { m_headers.push_back(header); }
    UT_String GetHeader() const;

    const_iterator BeginItems() const { return m_items.begin(); }
    const_iterator EndItems() const { return m_items.end(); }
    std::size_t GetItemCount() const { return m_items.size(); }
    Item const& GetItem(unsigned code) const { return m_items.at(code); }
    // 1 for a top-level item, one more for each ancestor.
    int GetItemLevel(const_iterator item) const;

    // Depth first, parents before children, siblings in creation order,
    // item 0 first.
    void SortItems();
    bool IsSorted() const { return m_sorted; }

private:
    FL_FlashExport* m_owner;
    std::vector<UT_String> m_headers;
    ItemList m_items;
    unsigned m_override = 0;
    bool m_sorted = false;
    std::uint64_t m_total = 0;
};
