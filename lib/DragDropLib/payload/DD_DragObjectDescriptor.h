#pragma once
// Base of the descriptors of a drag payload: what is dragged, looked at by a
// drop target while the pointer moves. A class is a kind of exactly its own
// type, and compatible with its own type and those of its bases.

#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "DD_DragObjectType.h"
#include "UT_String.h"

#include <string>

class DD_DragObjectDescriptor : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragObjectDescriptor;
    static const DD_DragObjectType* const s_pObjectType;
    static const DD_DragObjectType& s_ObjectType() { return *s_pObjectType; }

    DD_DragObjectDescriptor() = default;

    // No fields: an empty body.
    void Load(CPersistentStore&) override {}
    void Store(CPersistentStore&) const override {}
    ~DD_DragObjectDescriptor() override = default;

    virtual std::string GetClassName() const { return TypeOf().GetClassName(); }
    virtual int GetClassVersion() const { return TypeOf().GetClassVersion(); }
    virtual bool IsCompatibleWith(const DD_DragObjectType& type) const
    {
        return CompatibleName(type.GetClassName());
    }
    virtual bool IsCompatibleWith(const DD_DragObjectDescriptor& other) const
    {
        return CompatibleName(other.GetClassName());
    }
    virtual bool IsKindOf(const DD_DragObjectType& type) const
    {
        return type.GetClassName() == GetClassName();
    }
    virtual bool IsKindOf(const DD_DragObjectDescriptor& other) const
    {
        return other.GetClassName() == GetClassName();
    }
    virtual UT_String GetName() const { return UT_String("Toto"); }

protected:
    // The type of the most derived class.
    virtual const DD_DragObjectType& TypeOf() const { return *s_pObjectType; }
    // Whether the name is this class's type name or that of one of its bases.
    virtual bool CompatibleName(const std::string& name) const
    {
        return name == s_pObjectType->GetClassName();
    }
};
