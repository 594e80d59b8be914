#pragma once
// One dragged element: its property record and its sequences (made by the
// element), each with its ownership flag.

#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "DD_OwnedItems.h"

class DD_DragLevel : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragLevel;

    DD_DragLevel() = default;
    ~DD_DragLevel() override;
    DD_DragLevel(const DD_DragLevel&) = delete;
    DD_DragLevel& operator=(const DD_DragLevel&) = delete;

    // The properties' presence and typed object, the sequence count, then
    // each sequence's presence and typed object. What is read is owned.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    // Appended in the order added; the index is not used.
    void AddSequence(long index, CPersistentObjBase* sequence, bool owned);
    unsigned int CountSequences() const { return m_sequences.Count(); }
    // Null for an absent sequence or past the end.
    CPersistentObjBase* GetSequence(unsigned int index) const { return m_sequences.Get(index); }
    CPersistentObjBase* GetProperties() const { return m_properties; }
    // The previous properties go when they were owned.
    void SetProperties(CPersistentObjBase* properties, bool owned);

private:
    DD_OwnedItems<CPersistentObjBase> m_sequences;
    CPersistentObjBase* m_properties = nullptr;
    bool m_ownsProperties = false;
};
