/*
 * Charges bits to a tree of items kept in a flat vector, where each item names its parent by
 * position. Item 0, made by the constructor, takes charges with unknown codes, and as a parent
 * number 0 means top level. SortItems renumbers the items, so the codes AddItem handed out name
 * the same items only until then.
 */
#include "FL_SizeReporter.h"

#include "UT_LoadString.h"

#include <algorithm>

FL_SizeReporter::FL_SizeReporter(FL_FlashExport* owner) : m_owner(owner)
{
    m_items.emplace_back(UT_LoadString(UT_String("IDS_FL_OTHER_FIELD"), "FL_Strings"), 0);
}

FL_SizeReporter::~FL_SizeReporter() = default;

unsigned FL_SizeReporter::AddItem(UT_String const& name, unsigned parent)
{
    // While an override is set no item is created, and the caller's charges go to the override's
    // item.
    if (m_override != 0)
        return m_override;
    // Parents always come first, so every chain of parents ends at 0.
    if (parent >= m_items.size())
        parent = 0;
    m_items.emplace_back(name, parent);
    return static_cast<unsigned>(m_items.size() - 1);
}

void FL_SizeReporter::ReportBits(unsigned int costCode, unsigned int bitCount)
{
    unsigned code = costCode < m_items.size() ? costCode : 0;
    for (;;) {
        Item& item = m_items[code];
        item.m_bitCount += bitCount;
        // Stops below item 0, which therefore holds only what is charged to it directly. With item
        // 2 under item 1, 8 bits for code 2 add 8 to both items and to m_total, but nothing to
        // item 0.
        if (item.m_parent == 0)
            break;
        code = item.m_parent;
    }
    m_total += bitCount;
}

UT_String FL_SizeReporter::GetHeader() const
{
    if (m_headers.empty())
        return UT_LoadString(UT_String("IDS_FL_NO_HEADER"), "FL_Strings");
    UT_String text;
    for (UT_String const& header : m_headers) {
        text += header;
        text += u"\r\n";
    }
    return text;
}

int FL_SizeReporter::GetItemLevel(const_iterator item) const
{
    int level = 1;
    // Bounded by the item count in case a chain were ever to loop.
    for (std::size_t steps = 0; item->m_parent != 0 && steps < m_items.size(); ++steps) {
        // Parents are positions in m_items, so the iterator must come from this reporter.
        item = m_items.begin() + item->m_parent;
        ++level;
    }
    return level;
}

void FL_SizeReporter::SortItems()
{
    // Each item's path from the root: 0, ..., its parent, the item itself.
    std::vector<std::vector<unsigned>> paths(m_items.size());
    for (unsigned n = 0; n < m_items.size(); ++n) {
        std::vector<unsigned>& path = paths[n];
        unsigned code = n;
        path.push_back(code);
        while (code != 0 && path.size() <= m_items.size()) {
            code = m_items[code].m_parent;
            path.push_back(code);
        }
        std::reverse(path.begin(), path.end());
    }
    std::vector<unsigned> order(m_items.size());
    for (unsigned n = 0; n < order.size(); ++n)
        order[n] = n;
    // Comparing paths number by number puts a parent, whose path is a prefix, before its
    // descendants. With 1 and 2 at top level and 3 under 1, the paths 0 1, 0 2 and 0 1 3 give the
    // order 0, 1, 3, 2.
    std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) {
        if (a == 0 || b == 0)
            return a == 0 && b != 0;
        return paths[a] < paths[b];
    });

    // The inverse of order, needed to translate parent numbers: in that example old item 3 moves
    // to position 2 and old item 2 to position 3.
    std::vector<unsigned> newPosition(m_items.size(), 0);
    for (unsigned i = 0; i < order.size(); ++i)
        newPosition[order[i]] = i;
    ItemList sorted;
    sorted.reserve(m_items.size());
    for (unsigned old : order) {
        Item item = m_items[old];
        item.m_parent = item.m_parent < newPosition.size() ? newPosition[item.m_parent] : 0;
        sorted.push_back(std::move(item));
    }
    m_items = std::move(sorted);
    m_sorted = true;
}
