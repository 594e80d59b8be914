/*
 * Builds a palette entry's identity and streams it; Load reads name and id in the order Store
 * writes them, so both must change together.
 */
#include "CM_BaseColorObj.h"

#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"

CM_BaseColorObj::CM_BaseColorObj() : m_id(-1) {}

CM_BaseColorObj::CM_BaseColorObj(const UT_String& name, const CM_ColorId_t& id, bool keepId)
    : m_name(name), m_id(keepId ? id : CM_ColorId_t())
{
}

CM_BaseColorObj::~CM_BaseColorObj() = default;

void CM_BaseColorObj::Load(CPersistentStore& store)
{
    store >> m_name >> m_id;
}

void CM_BaseColorObj::Store(CPersistentStore& store) const
{
    store << m_name << m_id;
}
