#pragma once
// One object (a drawing, a level's property record) serialised into a
// memory stream of its own, with an optional start offset object.
//
// The inner stream is self-contained and of the current version when new; a
// store read from a payload takes the payload's version. Writers append to
// GetStore(); readers rewind it first.

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DB_PersistentTypeIds.h"

#include <memory>

class DD_DragDataStore : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragDataStore;

    DD_DragDataStore();
    // Takes the bytes (made with new[]) and deletes them.
    DD_DragDataStore(unsigned char* buffer, unsigned long length);
    ~DD_DragDataStore() override;
    DD_DragDataStore(const DD_DragDataStore&) = delete;
    DD_DragDataStore& operator=(const DD_DragDataStore&) = delete;

    // Length, the bytes, then from version 54 the offset's presence and the
    // offset as a typed object.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    CPersistentStore& GetStore() { return m_store; }
    unsigned int GetStoreSize() const { return m_memory->GetLength(); }
    const unsigned char* GetBuffer() const { return m_memory->GetBuffer(); }

    // Takes the offset object.
    void SetOffset(CPersistentObjBase* offset);
    CPersistentObjBase* GetOffset() const { return m_offset.get(); }
    bool HasOffset() const { return m_offset != nullptr; }

private:
    std::unique_ptr<DB_MemFile> m_memory;
    // Writing the entry gives it the version of the stream it goes into.
    mutable CPersistentStore m_store;
    std::unique_ptr<CPersistentObjBase> m_offset;
};
