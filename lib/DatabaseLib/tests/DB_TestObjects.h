#pragma once
// Small persistent classes for the tests and the fuzz target: a shared shape,
// a tree node that owns children and refers to shapes, a class registered
// with a creator, and a subclass that is not registered.

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_DynamicContainers.h"
#include "DB_UtilityEncodings.h"
#include "UT_ShareBase.h"
#include "UT_SharedPtr.h"

#include <vector>

class DB_TestShape : public CPersistentObjBase, public UT_ShareBase
{
public:
    static constexpr unsigned short kPersistentTypeId = 60001;

    DB_TestShape() = default;
    DB_TestShape(int value, const UT_String& name) : value(value), name(name) {}

    void Store(CPersistentStore& store) const override { store << value << name; }
    void Load(CPersistentStore& store) override { store >> value >> name; }

    int value = 0;
    UT_String name;
};

// Not registered: stored as a typed object it writes nothing.
class DB_TestUnregisteredShape : public DB_TestShape
{
};

class DB_TestNode : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = 60002;

    ~DB_TestNode() override
    {
        for (DB_TestNode* child : children)
            delete child;
    }

    void Store(CPersistentStore& store) const override
    {
        store << label << shape;
        DB_StoreDynamicVector(store, children);
    }
    void Load(CPersistentStore& store) override
    {
        store >> label >> shape;
        DB_LoadDynamicVector(store, children);
    }

    UT_String label;
    UT_SharedPtr<DB_TestShape> shape;
    std::vector<DB_TestNode*> children; // owned
};

// Made by its creator: it has no default constructor.
class DB_TestCreated : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = 60003;

    explicit DB_TestCreated(int origin) : origin(origin) {}

    void Store(CPersistentStore& store) const override { store << payload; }
    void Load(CPersistentStore& store) override { store >> payload; }

    int origin;
    std::vector<int> payload;
};

inline CPersistentType<DB_TestShape> g_testShapeType("DB_TestShape");
inline CPersistentType<DB_TestNode> g_testNodeType("DB_TestNode");
inline CPersistentType<DB_TestCreated> g_testCreatedType("DB_TestCreated",
                                                         [] { return new DB_TestCreated(-7); });
