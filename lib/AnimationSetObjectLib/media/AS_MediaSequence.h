#pragma once
// Consecutive frames of one media shown over a run of consecutive scene
// frames: scene frame f shows media frame f - start + link offset. A copy
// holds one more reference to the media.

#include "AS_MediaObj.h"
#include "UT_SharedPtr.h"

class CPersistentStore;
class DB_RegisterObjList;

class AS_MediaSequence
{
public:
    AS_MediaSequence() = default;
    AS_MediaSequence(AS_MediaObj* media, unsigned int start, unsigned int stop, unsigned int linkOffset)
        : m_start(start), m_stop(stop), m_linkOffset(linkOffset), m_media(media)
    {
    }

    unsigned int GetStart() const { return m_start; }
    unsigned int GetStop() const { return m_stop; }
    unsigned int GetLinkOffset() const { return m_linkOffset; }
    AS_MediaObj* GetMediaObj() const { return m_media.get(); }
    void SetStart(unsigned int start) { m_start = start; }
    void SetStop(unsigned int stop) { m_stop = stop; }
    void SetLinkOffset(unsigned int offset) { m_linkOffset = offset; }
    void Move(int count);

    int GetFrameInMediaObj(int frame) const { return frame - int(m_start) + int(m_linkOffset); }
    void ConvertLevelIndexToLinkIndex(int frame, int& linkFrame) const
    {
        linkFrame = GetFrameInMediaObj(frame);
    }
    bool operator<(const AS_MediaSequence& other) const { return m_start < other.m_start; }
    // The next sequence simply continues this one.
    bool IsAdjacentCompatible(const AS_MediaSequence& next) const;
    void MergeAdjacent(const AS_MediaSequence& next) { m_stop = next.m_stop; }
    bool Overlapping(int from, int count) const { return from + count > int(m_start) && from < int(m_stop); }

    // Start, stop, link offset, then the media as a shared object. Reading
    // enters the media in the project's media manager, or takes the
    // manager's object of the same template for it and for every later
    // reference of the stream.
    void Store(CPersistentStore& store) const;
    void Load(CPersistentStore& store);
    // The part of the sequence inside [first, first + count), relative to first.
    void CreateSequence(CPersistentStore& store, int first, int count, DB_RegisterObjList& registered) const;
    // Reads what CreateSequence wrote, placed at first, showing media.
    void DropSequence(AS_MediaObj* media, int first, CPersistentStore& store);

private:
    unsigned int m_start = 0;
    unsigned int m_stop = 0;
    unsigned int m_linkOffset = 0;
    UT_SharedPtr<AS_MediaObj> m_media;
};

CPersistentStore& operator<<(CPersistentStore& store, const AS_MediaSequence& sequence);
CPersistentStore& operator>>(CPersistentStore& store, AS_MediaSequence& sequence);
