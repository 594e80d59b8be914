#pragma once
// The data objects of several payload items, each with its ownership flag;
// item i belongs to descriptor i of a DD_DragObjectDescriptorList.

#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "DD_OwnedItems.h"

class DD_DragObjectDataList : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragObjectDataList;

    DD_DragObjectDataList() = default;
    ~DD_DragObjectDataList() override = default;
    DD_DragObjectDataList(const DD_DragObjectDataList&) = delete;
    DD_DragObjectDataList& operator=(const DD_DragObjectDataList&) = delete;

    // The count, then each item's presence and typed object (owned when read).
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    virtual void AddData(CPersistentObjBase* data, bool owned) { m_items.Add(data, owned); }
    virtual unsigned int CountData() const { return m_items.Count(); }
    virtual CPersistentObjBase* GetData(unsigned int index) const { return m_items.Get(index); }
    virtual CPersistentObjBase* ChangeOwnership(unsigned int index, bool owned)
    {
        return m_items.ChangeOwnership(index, owned);
    }

private:
    DD_OwnedItems<CPersistentObjBase> m_items;
};
