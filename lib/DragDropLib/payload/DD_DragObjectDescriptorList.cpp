#include "DD_DragObjectDescriptorList.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DD_PresenceFlag.h"

#include <memory>

namespace {
const DD_DragObjectType kDragObjectDescriptorListType("DD_DragObjectDescriptorList");
CPersistentType<DD_DragObjectDescriptorList> s_dragObjectDescriptorListType("DragObjectDescriptorList");
} // namespace

const DD_DragObjectType* const DD_DragObjectDescriptorList::s_pObjectType = &kDragObjectDescriptorListType;

void DD_DragObjectDescriptorList::Store(CPersistentStore& store) const
{
    unsigned int count = 0;
    for (unsigned int i = 0; i < m_items.Count(); ++i)
        count += m_items.Get(i) ? 1 : 0;
    store << count;
    for (unsigned int i = 0; i < m_items.Count(); ++i)
        if (const DD_DragObjectDescriptor* item = m_items.Get(i))
            store.StoreObject(item);
}

void DD_DragObjectDescriptorList::Load(CPersistentStore& store)
{
    m_items.Clear();
    // Each item takes its two-byte type id at least.
    const std::size_t count = store.ReadCount();
    if (count > store.GetBytesLeft() / 2)
        store.ThrowUnexpectedData();
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<CPersistentObjBase> item(DD_LoadPayloadItem(store));
        auto* descriptor = dynamic_cast<DD_DragObjectDescriptor*>(item.get());
        if (descriptor)
            item.release();
        AddObjectDescriptor(descriptor, true);
    }
}
