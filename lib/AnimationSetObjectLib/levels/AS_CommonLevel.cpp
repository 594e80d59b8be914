#include "AS_CommonLevel.h"

#include "AS_LevelNameIndex.h"
#include "CPersistentStore.h"

AS_CommonLevel::AS_CommonLevel(const UT_String& name, const AS_CommonLevelId& id) : m_name(name), m_id(id) {}

void AS_CommonLevel::Store(CPersistentStore& store) const
{
    store << m_name << m_lastCloneNumber << m_id;
}

void AS_CommonLevel::SetLevelName(const UT_String& name)
{
    m_name = name;
    AS_LevelNameIndex::NameChanged();
}

void AS_CommonLevel::Load(CPersistentStore& store)
{
    store >> m_name >> m_lastCloneNumber;
    AS_LevelNameIndex::NameChanged();
    int id = kNoLevelId;
    store >> id;
    // Before version 32 this place held a value of no use today.
    m_id = store.GetFileVersion() >= 32 ? id : kNoLevelId;
}

// The shared-level part alone: kinds with more shared data add their own
// record after it.
void AS_CommonLevel::StoreLevelProperties(CPersistentStore& store) const
{
    AS_CommonLevel::Store(store);
}

void AS_CommonLevel::LoadLevelProperties(CPersistentStore& store)
{
    UT_String name;
    int lastClone = 0;
    int id = 0;
    store >> name >> lastClone >> id;
}
