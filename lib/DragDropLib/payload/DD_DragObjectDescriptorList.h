#pragma once
// Several descriptors in order, each with its ownership flag; the payload of
// several items (library items, files) and the base of the level list.

#include "DD_DescriptorClass.h"
#include "DD_DragObjectDescriptor.h"
#include "DD_OwnedItems.h"

class DD_DragObjectDescriptorList
    : public DD_DescriptorClass<DD_DragObjectDescriptorList, DD_DragObjectDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragObjectDescriptorList;
    static const DD_DragObjectType* const s_pObjectType;

    DD_DragObjectDescriptorList() = default;
    ~DD_DragObjectDescriptorList() override = default;
    DD_DragObjectDescriptorList(const DD_DragObjectDescriptorList&) = delete;
    DD_DragObjectDescriptorList& operator=(const DD_DragObjectDescriptorList&) = delete;

    // A count, then each item as a typed object. Items read are owned; an
    // item of another class is kept as null. Null items are not written.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    virtual void AddObjectDescriptor(DD_DragObjectDescriptor* descriptor, bool owned)
    {
        m_items.Add(descriptor, owned);
    }
    virtual unsigned int CountObjectDescriptor() const { return m_items.Count(); }
    // Null past the end.
    virtual DD_DragObjectDescriptor* GetObjectDescriptor(unsigned int index) const
    {
        return m_items.Get(index);
    }
    // Sets the item's flag and answers the item.
    virtual DD_DragObjectDescriptor* ChangeOwnership(unsigned int index, bool owned)
    {
        return m_items.ChangeOwnership(index, owned);
    }

private:
    DD_OwnedItems<DD_DragObjectDescriptor> m_items;
};
