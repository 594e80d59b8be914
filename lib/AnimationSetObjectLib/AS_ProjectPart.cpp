/*
 * Makes one object through the type registry and hands Store and Load on to it.
 */
#include "AS_ProjectPart.h"

#include "CPersistentStore.h"
#include "CPersistentTypeBase.h"
#include "CTypeInfoRepository.h"

AS_ProjectPart::AS_ProjectPart(unsigned short typeId)
{
    if (CPersistentTypeBase* factory = CTypeInfoRepository::FindFactory(typeId))
        m_object.reset(factory->CreateObject());
}

void AS_ProjectPart::Store(CPersistentStore& store) const
{
    if (m_object)
        store.StoreObject(m_object.get());
}

void AS_ProjectPart::Load(CPersistentStore& store)
{
    // Nothing marks an absent part in the stream, so writer and reader must agree on whether it
    // exists.
    if (m_object)
        store.LoadObject(m_object.get());
}
