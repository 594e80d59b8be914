/*
 * Saves, loads and clones the data that dope sheet levels share; Load must read the fields in
 * exactly the order Store writes them.
 */
#include "AS_DopeSheetLevelObj.h"

#include "CPersistentStore.h"

AS_DopeSheetLevelObj::AS_DopeSheetLevelObj(const AS_DopeSheetLevelType& type) : m_type(type) {}

AS_DopeSheetLevelObj::AS_DopeSheetLevelObj(const DopeSheetLevelId& id, const AS_DopeSheetLevelType& type)
    : m_id(id), m_type(type)
{
}

AS_DopeSheetLevelObj::~AS_DopeSheetLevelObj() = default;

// The type is not written: it follows from the persistent type.
void AS_DopeSheetLevelObj::Store(CPersistentStore& store) const
{
    store << m_id << m_annotation;
    if (store.GetFileVersion() >= 57)
        store << m_scenePlanningLock;
}

void AS_DopeSheetLevelObj::Load(CPersistentStore& store)
{
    store >> m_id >> m_annotation;
    // Files before version 57 hold no lock, so a reused object must not keep its earlier value.
    m_scenePlanningLock = false;
    if (store.GetFileVersion() >= 57)
        store >> m_scenePlanningLock;
}

// Id, type and lock stay the target's own.
void AS_DopeSheetLevelObj::CloneCore(AS_DopeSheetLevelObj* other) const
{
    other->m_annotation = m_annotation;
    other->m_rootDir = m_rootDir;
}
