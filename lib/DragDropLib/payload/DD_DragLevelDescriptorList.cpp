/*
 * Describes several dragged elements at once: it joins their compare tags, streams their runs
 * after the base list and works out the rectangle they cover. Items are reached through
 * GetLevelDescriptor, which yields null for another class, so callers test each result.
 */
#include "DD_DragLevelDescriptorList.h"

#include "CPersistentType.h"
#include "DD_DragLevelDescriptor.h"
#include "DD_PayloadCounts.h"

#include <algorithm>

namespace {
const DD_DragObjectType kDragLevelDescriptorListType("DD_DragLevelDescriptorList");
CPersistentType<DD_DragLevelDescriptorList> s_dragLevelDescriptorListType("DragLevelDescriptorList");
} // namespace

const DD_DragObjectType* const DD_DragLevelDescriptorList::s_pObjectType = &kDragLevelDescriptorListType;

void DD_DragLevelDescriptorList::Store(CPersistentStore& store) const
{
    DD_DragObjectDescriptorList::Store(store);
    DD_StoreIntValues(store, m_runs);
}

void DD_DragLevelDescriptorList::Load(CPersistentStore& store)
{
    DD_DragObjectDescriptorList::Load(store);
    DD_LoadIntValues(store, m_runs);
}

std::string DD_DragLevelDescriptorList::GetDragCompareInfo() const
{
    std::string info;
    // Items that are no level descriptor add no tag, so a tag's position need not match the item's
    // index.
    for (unsigned int i = 0; i < CountObjectDescriptor(); ++i)
        if (const DD_DragLevelDescriptor* level = GetLevelDescriptor(i))
            info += level->GetDragCompareInfo();
    return info;
}

void DD_DragLevelDescriptorList::AddSequence(long offset, long length)
{
    m_runs.push_back(static_cast<int>(offset));
    m_runs.push_back(static_cast<int>(length));
}

DD_DragLevelDescriptor* DD_DragLevelDescriptorList::GetLevelDescriptor(unsigned int index) const
{
    return dynamic_cast<DD_DragLevelDescriptor*>(GetObjectDescriptor(index));
}

void DD_DragLevelDescriptorList::GetDragRectangle(long& top, long& left, long& bottom, long& right) const
{
    top = left = bottom = right = 0;
    const unsigned int count = CountObjectDescriptor();
    if (count == 0)
        return;
    // The last row is inclusive: three items give bottom 2.
    bottom = static_cast<long>(count) - 1;
    const DD_DragLevelDescriptor* first = GetLevelDescriptor(0);
    if (!first || first->CountSequences() == 0)
        return;
    // Needs at least one sequence, since CountSequences() - 1 would wrap at zero. The pairs (10,
    // 5) and (3, 4) give start 10 and end 18 + 4 = 22.
    const auto span = [](const DD_DragLevelDescriptor& level, long& start, long& end) {
        long length = 0;
        level.GetSequence(0, start, length);
        long lastStart = 0;
        level.GetSequence(level.CountSequences() - 1, lastStart, length);
        end = lastStart + length;
    };
    span(*first, left, right);
    for (unsigned int i = 1; i < count; ++i) {
        const DD_DragLevelDescriptor* level = GetLevelDescriptor(i);
        // An item without content still counts as a row but does not change the frames.
        if (!level || level->CountSequences() == 0)
            continue;
        long start = 0;
        long end = 0;
        span(*level, start, end);
        // A later item can move left too: spans 10 to 22 and 4 to 12 give 4 and 22.
        left = std::min(left, start);
        right = std::max(right, end);
    }
}
