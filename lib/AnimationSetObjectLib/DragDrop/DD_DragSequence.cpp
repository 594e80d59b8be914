/*
 * Holds the cells of a dragged sequence in order and streams them with an optional offset. Frames
 * may be borrowed or owned, as a flag beside each pointer tells, while the offset is owned
 * throughout. Loading replaces the whole content and owns what it reads.
 */
#include "DD_DragSequence.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DD_PresenceFlag.h"

namespace {
CPersistentType<DD_DragSequence> s_dragSequenceType("DragSequence");

// Sequences carry an offset from this version on.
constexpr int kFirstVersionWithOffset = 54;
} // namespace

DD_DragSequence::~DD_DragSequence()
{
    Clear();
}

// Borrowed frames are only forgotten here; their owner deletes them.
void DD_DragSequence::Clear()
{
    for (const Frame& frame : m_frames)
        if (frame.owned)
            delete frame.object;
    m_frames.clear();
    m_offset.reset();
}

void DD_DragSequence::AddFrame(CPersistentObjBase* frame, bool owned)
{
    m_frames.push_back({frame, frame && owned});
}

CPersistentObjBase* DD_DragSequence::GetFrame(unsigned int index) const
{
    return index < m_frames.size() ? m_frames[index].object : nullptr;
}

// Passing false leaves the frame in the sequence but hands its deletion to the caller, who must
// keep it alive while the sequence is still read.
CPersistentObjBase* DD_DragSequence::ChangeFrameOwnership(unsigned int index, bool owned)
{
    if (index >= m_frames.size())
        return nullptr;
    Frame& frame = m_frames[index];
    if (frame.object)
        frame.owned = owned;
    return frame.object;
}

void DD_DragSequence::SetOffset(CPersistentObjBase* offset)
{
    m_offset.reset(offset);
}

void DD_DragSequence::Store(CPersistentStore& store) const
{
    store << static_cast<unsigned int>(m_frames.size());
    for (const Frame& frame : m_frames)
        DD_StoreOptional(store, frame.object);
    // The version test must match the one in Load, or the reader loses its place in the stream.
    if (store.GetFileVersion() >= kFirstVersionWithOffset) {
        store << (m_offset != nullptr);
        if (m_offset)
            store.StoreObject(m_offset.get());
    }
}

void DD_DragSequence::Load(CPersistentStore& store)
{
    Clear();
    const std::size_t count = store.ReadCount();
    // The count comes from the stream, so at most 4096 places are reserved up front; a longer
    // sequence grows as its frames are read.
    m_frames.reserve(count < 4096 ? count : 4096);
    // An absent frame loads as null and still takes its index, so later cells keep their
    // positions.
    for (std::size_t i = 0; i < count; ++i)
        AddFrame(DD_LoadOptional(store).release(), true);
    if (store.GetFileVersion() >= kFirstVersionWithOffset) {
        bool hasOffset = false;
        store >> hasOffset;
        if (hasOffset)
            m_offset.reset(DD_LoadPayloadItem(store));
    }
}
