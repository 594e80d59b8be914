#pragma once
// The small ids of the scene model. Each is one signed 32-bit integer in the
// object stream, -1 standing for none. They are distinct types so that an
// operation may take a node index and a level id side by side; each converts
// to and from int.

#include "CPersistentStore.h"

template <class Tag> class AS_IntId
{
public:
    constexpr AS_IntId() = default;
    constexpr AS_IntId(int id) : m_id(id) {}
    constexpr operator int() const { return m_id; }
    constexpr int GetValue() const { return m_id; }

private:
    int m_id = -1;
};

// A level within its scene, handed out by the scene from 2001 upward.
using DopeSheetLevelId = AS_IntId<struct AS_LevelIdTag>;
// The shared data of a level and its clones: the id of the level it was first
// made for.
using AS_CommonLevelId = AS_IntId<struct AS_CommonLevelIdTag>;
// A drawing within a drawing element's shared data; -1 is an empty cell.
using DopeSheetDrawingId = AS_IntId<struct AS_DrawingIdTag>;

inline constexpr int kNoLevelId = -1;

template <class Tag> CPersistentStore& operator<<(CPersistentStore& store, const AS_IntId<Tag>& id)
{
    return store << id.GetValue();
}

template <class Tag> CPersistentStore& operator>>(CPersistentStore& store, AS_IntId<Tag>& id)
{
    int value = -1;
    store >> value;
    id = AS_IntId<Tag>(value);
    return store;
}
