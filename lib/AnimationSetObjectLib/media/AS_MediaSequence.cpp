/*
 * Maps a half-open run of scene frames, start to stop, to frames of one media, and moves, joins,
 * clips and streams such runs. Load also reconciles the media with the project's manager, so that
 * sequences of one template share one object. CreateSequence and DropSequence carry part of a run
 * to another place without writing the media.
 */
#include "AS_MediaSequence.h"

#include "AS_MediaManager.h"
#include "CPersistentStore.h"
#include "DB_RegisterObjList.h"

#include <algorithm>

void AS_MediaSequence::Move(int count)
{
    m_start = static_cast<unsigned int>(int(m_start) + count);
    m_stop = static_cast<unsigned int>(int(m_stop) + count);
}

// Stops are exclusive: frames 10 to 15 with offset 3 continue into 15 to 20 with offset 8, because
// 3 + 5 = 8.
bool AS_MediaSequence::IsAdjacentCompatible(const AS_MediaSequence& next) const
{
    return m_media == next.m_media && m_stop == next.m_start &&
           next.m_linkOffset == m_linkOffset + (m_stop - m_start);
}

void AS_MediaSequence::Store(CPersistentStore& store) const
{
    store << m_start << m_stop << m_linkOffset;
    store.StoreRegisteredObj(m_media.get());
}

void AS_MediaSequence::Load(CPersistentStore& store)
{
    store >> m_start >> m_stop >> m_linkOffset;
    // An object of another type gives null, and the sequence is left without media.
    auto* media = dynamic_cast<AS_MediaObj*>(store.LoadRegisteredObj());
    m_media = media;
    AS_MediaManager* manager = AS_MediaManager::GetInstance();
    if (!media || !manager)
        return;
    AS_MediaObj* known = manager->Find(media->GetGuid());
    if (!known) {
        const int version = store.GetFileVersion();
        manager->RecoverLostMedia(version == 30 || version == 31, media);
    } else if (known != media) {
        DB_RegisterObjList& registered = store.GetRegisterObjList();
        unsigned int index = 0;
        if (registered.GetRegisteredIdLoad(media, index))
            registered.ReplaceRegisteredObject(index, known);
        m_media = known;
    }
}

// The range must overlap the sequence, or the unsigned differences wrap. Clipping 10 to 20 with
// offset 2 to first 12, count 5, writes start 0, stop 5, offset 4.
void AS_MediaSequence::CreateSequence(CPersistentStore& store, int first, int count,
                                      DB_RegisterObjList&) const
{
    const int start = int(m_start);
    const unsigned int newStart = start < first ? 0u : unsigned(start - first);
    const unsigned int newStop = unsigned(std::min(first + count, int(m_stop)) - first);
    const unsigned int newOffset = start < first ? m_linkOffset + unsigned(first - start) : m_linkOffset;
    store << newStart << newStop << newOffset;
}

void AS_MediaSequence::DropSequence(AS_MediaObj* media, int first, CPersistentStore& store)
{
    unsigned int start = 0;
    unsigned int stop = 0;
    store >> start >> stop >> m_linkOffset;
    m_start = unsigned(first) + start;
    m_stop = unsigned(first) + stop;
    m_media = media;
}

CPersistentStore& operator<<(CPersistentStore& store, const AS_MediaSequence& sequence)
{
    sequence.Store(store);
    return store;
}

CPersistentStore& operator>>(CPersistentStore& store, AS_MediaSequence& sequence)
{
    sequence.Load(store);
    return store;
}
