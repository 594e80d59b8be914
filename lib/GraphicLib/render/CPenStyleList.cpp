/*
 * An ordered list of pens is kept, saved and searched here, each pen held by its own unique_ptr.
 * Inserting moves the pointers and not the pens, so a CPenStyle pointer handed out stays valid
 * until its pen is removed or the list is loaded again or destroyed. AddPen and
 * CreateDefaultPenStyles both go through AddStyle, so their pens start with the colour id -1.
 */
#include "CPenStyleList.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <algorithm>

namespace {
CPersistentType<CPenStyleList> s_penStyleListType("CPenStyleList");

// Two sizes, shape, colour, name count and smoothing.
constexpr unsigned long long kSmallestPenBytes = 4 + 4 + 4 + 8 + 4;
} // namespace

void CPenStyleList::Store(CPersistentStore& store) const
{
    store << Size();
    for (const auto& pen : m_pens)
        pen->Store(store);
}

void CPenStyleList::Load(CPersistentStore& store)
{
    unsigned int count = 0;
    store >> count;
    // Rejects a count the remaining bytes cannot hold before any pen is allocated: 100 pens need
    // at least 2400 bytes. The constant is 64 bits wide, so the product cannot wrap for any 32-bit
    // count.
    if (count * kSmallestPenBytes > store.GetBytesLeft())
        store.ThrowUnexpectedData();
    // Read into a local list first, so an exception while reading a pen leaves the present pens
    // untouched.
    PenVector pens;
    for (unsigned int i = 0; i < count; ++i) {
        auto pen = std::make_unique<CPenStyle>();
        pen->Load(store);
        pens.push_back(std::move(pen));
    }
    m_pens = std::move(pens);
}

CPenStyle* CPenStyleList::AddStyle(unsigned int minimum, unsigned int maximum, unsigned int smoothing,
                                   CPenStyle::PenStyleEnum shape, const UT_String& name,
                                   unsigned int position)
{
    auto pen = std::make_unique<CPenStyle>();
    pen->SetMinimumSize(minimum);
    pen->SetMaximumSize(maximum);
    pen->SetSmoothing(smoothing);
    pen->SetShape(shape);
    pen->SetName(name);
    // Taken before the move below, which leaves pen empty.
    CPenStyle* added = pen.get();
    // The clamp keeps the iterator within the vector: position 9 in a list of 5 inserts at 5, the
    // end.
    m_pens.insert(m_pens.begin() + std::min<std::size_t>(position, m_pens.size()), std::move(pen));
    return added;
}

CPenStyle* CPenStyleList::AddPen(const CPenStyle& pen, unsigned int position)
{
    return AddStyle(pen.GetMinimumSize(), pen.GetMaximumSize(), pen.GetSmoothing(), pen.GetShape(),
                    pen.GetName(), position);
}

void CPenStyleList::RemovePen(unsigned int index)
{
    // An index past the end is ignored; otherwise the pen is destroyed with its entry.
    if (index < m_pens.size())
        m_pens.erase(m_pens.begin() + index);
}

CPenStyleList::const_iterator CPenStyleList::Find(const CPenStyle& pen) const
{
    // Gives End() when no pen matches, so compare with that before dereferencing.
    return std::find_if(m_pens.begin(), m_pens.end(),
                        [&](const auto& other) { return other->IsSameSettings(pen); });
}

bool CPenStyleList::CheckNameExist(const UT_String& name) const
{
    return std::any_of(m_pens.begin(), m_pens.end(),
                       [&](const auto& pen) { return UT_CompareNoCase(pen->GetName(), name) == 0; });
}

void CPenStyleList::CreateDefaultPenStyles()
{
    struct Default
    {
        unsigned int minimum, maximum;
        CPenStyle::PenStyleEnum shape;
    };
    static constexpr Default kDefaults[] = {{5, 20, CPenStyle::kDefaultDisc},
                                            {1, 5, CPenStyle::kDefaultDisc},
                                            {3, 12, CPenStyle::kDefaultDisc},
                                            {10, 10, CPenStyle::kDefaultDisc},
                                            {10, 25, CPenStyle::kOval45}};
    const UT_String format = UT_LoadString(UT_String("IDS_GR_PEN_NAME_FORMAT"), "GR_Strings");
    int number = 1;
    // Appends to whatever the list already holds, so a second call adds five more pens. The names
    // are numbered 1 to 5 in table order, and each pen gets smoothing 2.
    for (const Default& pen : kDefaults)
        AddStyle(pen.minimum, pen.maximum, 2, pen.shape, UT_FormatMessage(format.c_str(), number++), Size());
}
