/*
 * Keeps an element's sequences as a flat list of offset and length values and turns them into
 * absolute start frames on request. The stream layout depends on the file version, which Store and
 * Load test alike.
 */
#include "DD_DragLevelDescriptor.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DD_PayloadCounts.h"

namespace {
const DD_DragObjectType kDragLevelDescriptorType("DD_DragLevelDescriptor");
CPersistentType<DD_DragLevelDescriptor> s_dragLevelDescriptorType("DragLevelDescriptor");

// Level descriptors carry their visibility from this version on.
constexpr int kFirstVersionWithVisible = 57;
} // namespace

const DD_DragObjectType* const DD_DragLevelDescriptor::s_pObjectType = &kDragLevelDescriptorType;

DD_DragLevelDescriptor::DD_DragLevelDescriptor(int depth, bool visible) : m_depth(depth), m_visible(visible)
{
}

void DD_DragLevelDescriptor::AddSequence(long offset, long length)
{
    m_sequences.push_back(static_cast<int>(offset));
    m_sequences.push_back(static_cast<int>(length));
}

unsigned int DD_DragLevelDescriptor::CountSequences() const
{
    // An odd value at the end is not counted, so a valid index has both its values.
    return static_cast<unsigned int>(m_sequences.size() / 2);
}

bool DD_DragLevelDescriptor::GetSequence(unsigned int index, long& start, long& length) const
{
    if (index >= CountSequences())
        return false;
    // The pairs (10, 5) and (3, 4) give index 1 the start 10 + 5 + 3 = 18 and the length 4.
    long long sum = 0;
    for (unsigned int i = 0; i <= 2 * index; ++i)
        sum += m_sequences[i];
    start = static_cast<long>(sum);
    length = m_sequences[2 * index + 1];
    return true;
}

void DD_DragLevelDescriptor::Store(CPersistentStore& store) const
{
    store << m_depth;
    DD_StoreIntValues(store, m_sequences);
    if (store.GetFileVersion() >= kFirstVersionWithVisible)
        store << m_visible;
}

void DD_DragLevelDescriptor::Load(CPersistentStore& store)
{
    store >> m_depth;
    DD_LoadIntValues(store, m_sequences);
    // Set before the version test, because an older stream leaves the flag untouched.
    m_visible = true;
    if (store.GetFileVersion() >= kFirstVersionWithVisible)
        store >> m_visible;
}
