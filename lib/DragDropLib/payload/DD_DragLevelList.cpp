/*
 * Holds the dragged levels with their ownership flags and streams them, followed by the drag's
 * name and scene id as far as the file version carries them. Store and Load must use the same
 * version tests, or the reader loses its place in the stream.
 */
#include "DD_DragLevelList.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DD_DragLevel.h"
#include "DD_PresenceFlag.h"

#include <memory>

namespace {
CPersistentType<DD_DragLevelList> s_dragLevelListType("DragLevelList");

// The list carries its name after this version, its scene from this one.
constexpr int kLastVersionWithoutName = 44;
// Version 44 has neither field, 45 to 50 the name only, 51 and later both.
constexpr int kFirstVersionWithScene = 51;
} // namespace

DD_DragLevelList::DD_DragLevelList(const UT_String& name, const AS_DopeSheetId& sceneId)
    : m_name(name), m_sceneId(sceneId)
{
}

// Defined here, where DD_DragLevel is a complete type; the header only declares it.
DD_DragLevelList::~DD_DragLevelList() = default;

void DD_DragLevelList::AddLevel(DD_DragLevel* level, bool owned)
{
    m_levels.Add(level, owned);
}

DD_DragLevel* DD_DragLevelList::GetLevel(unsigned int index) const
{
    return m_levels.Get(index);
}

DD_DragLevel* DD_DragLevelList::ChangeOwnership(unsigned int index, bool owned)
{
    return m_levels.ChangeOwnership(index, owned);
}

void DD_DragLevelList::Store(CPersistentStore& store) const
{
    store << m_levels.Count();
    for (unsigned int i = 0; i < m_levels.Count(); ++i)
        DD_StoreOptional(store, m_levels.Get(i));
    // Written under an older version (a payload passed on), as that version reads.
    if (store.GetFileVersion() > kLastVersionWithoutName)
        store << m_name;
    if (store.GetFileVersion() >= kFirstVersionWithScene)
        store << m_sceneId;
}

void DD_DragLevelList::Load(CPersistentStore& store)
{
    m_levels.Clear();
    // Both fields are reset first, since an older stream would otherwise leave the previous values
    // in place.
    m_name = UT_String();
    m_sceneId = AS_DopeSheetId();
    // Each level takes its presence byte at least.
    const std::size_t count = store.ReadCount();
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<CPersistentObjBase> item = DD_LoadOptional(store);
        // An object of another class stays with item and is deleted at the end of the pass; null
        // takes its place, so the following levels keep their index.
        auto* level = dynamic_cast<DD_DragLevel*>(item.get());
        if (level)
            item.release();
        AddLevel(level, true);
    }
    if (store.GetFileVersion() > kLastVersionWithoutName)
        store >> m_name;
    if (store.GetFileVersion() >= kFirstVersionWithScene)
        store >> m_sceneId;
}
