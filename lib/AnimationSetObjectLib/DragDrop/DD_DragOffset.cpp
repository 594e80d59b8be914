/*
 * Turns a level's start frame into an offset from the first dragged frame and back into a start at
 * the drop frame.
 */
#include "DD_DragOffset.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"

#include <algorithm>
#include <climits>

namespace {
CPersistentType<DD_DragOffset> s_dragOffsetType("DragOffset");

// Both callers add or subtract in long long, so the result is clamped before it narrows.
int ClampOffsetToInt(long long value)
{
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
} // namespace

DD_DragOffset* DD_DragOffset::FromStart(long long start, long frame)
{
    return new DD_DragOffset(ClampOffsetToInt(start - frame));
}

// A level starting at 10 and dragged from frame 4 carries 6; dropped at frame 20 it starts at 26.
int DD_DragOffset::DroppedStart(const CPersistentObjBase& data, long long start, long frame)
{
    if (const auto* offset = dynamic_cast<const DD_DragOffset*>(&data))
        start = offset->GetStartOffset();
    return ClampOffsetToInt(start + frame);
}

void DD_DragOffset::Store(CPersistentStore& store) const
{
    store << m_startOffset;
}

void DD_DragOffset::Load(CPersistentStore& store)
{
    store >> m_startOffset;
}
