#pragma once
// A dragged file or library item: its guid and its name.

#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "UT_Id.h"
#include "UT_String.h"

class DD_DragFile : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragFile;

    DD_DragFile() = default;
    DD_DragFile(const UT_Id& guid, const UT_String& name) : m_guid(guid), m_name(name) {}

    // The guid (signed 64-bit), then the name.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    const UT_Id& GetGuid() const { return m_guid; }
    const UT_String& GetName() const { return m_name; }

private:
    UT_Id m_guid = UT_Id(0);
    UT_String m_name;
};
