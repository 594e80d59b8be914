/*
 * Streams a counted list of optional data objects; Load drops the old items and owns the new ones.
 */
#include "DD_DragObjectDataList.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DD_PresenceFlag.h"

namespace {
CPersistentType<DD_DragObjectDataList> s_dragObjectDataListType("DragObjectDataList");
} // namespace

void DD_DragObjectDataList::Store(CPersistentStore& store) const
{
    store << m_items.Count();
    for (unsigned int i = 0; i < m_items.Count(); ++i)
        DD_StoreOptional(store, m_items.Get(i));
}

void DD_DragObjectDataList::Load(CPersistentStore& store)
{
    m_items.Clear();
    const std::size_t count = store.ReadCount();
    // An absent item is added as null, which keeps item i in line with descriptor i.
    for (std::size_t i = 0; i < count; ++i)
        AddData(DD_LoadOptional(store).release(), true);
}
