#include "CTypeInfoRepository.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DB_PersistentTypeIds.h"
#include "DB_TestObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <utility>

namespace {

// Stand-ins for the classes of the other libraries, one per id of the table,
// registered the way each real class registers itself.
template <unsigned short Id> class Stand_in : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = Id;
    void Load(CPersistentStore&) override {}
    void Store(CPersistentStore&) const override {}
};

template <std::size_t... I> auto RegisterStandIns(std::index_sequence<I...>)
{
    // The memory stream registers itself; every other id gets a stand-in.
    return std::make_tuple([] {
        constexpr auto entry = kPersistentTypeTable[I];
        if constexpr (entry.id != DB_TypeId::kDB_MemFile)
            static CPersistentType<Stand_in<entry.id>> type(entry.registeredName);
        return 0;
    }()...);
}

const auto g_standIns = RegisterStandIns(std::make_index_sequence<kPersistentTypeTable.size()>());

template <std::size_t... I> std::set<unsigned short> StandInTypesMade(std::index_sequence<I...>)
{
    std::set<unsigned short> made;
    (
        [&] {
            constexpr auto entry = kPersistentTypeTable[I];
            CPersistentTypeBase* factory = CTypeInfoRepository::FindFactory(entry.id);
            if (!factory)
                return;
            std::unique_ptr<CPersistentObjBase> object(factory->CreateObject());
            if constexpr (entry.id == DB_TypeId::kDB_MemFile) {
                if (dynamic_cast<DB_MemFile*>(object.get()))
                    made.insert(entry.id);
            } else if (dynamic_cast<Stand_in<entry.id>*>(object.get())) {
                made.insert(entry.id);
            }
        }(),
        ...);
    return made;
}

TEST(DB_PersistentTypeIds, the_table_holds_75_classes_in_their_id_groups)
{
    std::set<unsigned short> ids;
    for (const auto& entry : kPersistentTypeTable)
        ids.insert(entry.id);
    EXPECT_EQ(ids.size(), 75u);
    for (unsigned short unused : {14, 102, 204})
        EXPECT_EQ(DB_FindPersistentTypeEntry(unused), nullptr);
    EXPECT_EQ(DB_TypeId::kCDopeSheetObj, 2);
    EXPECT_EQ(DB_TypeId::kDD_DragOffset, 75);
    EXPECT_EQ(DB_TypeId::kGR_VectorDrawingObj, 202);
    EXPECT_STREQ(DB_FindPersistentTypeEntry(400)->registeredName, "TL_UISettings");
    EXPECT_STREQ(DB_FindPersistentTypeEntry(1)->registeredName, "AnimationSet");
    EXPECT_EQ(DB_FindPersistentTypeEntry(DB_TypeId::kAS_MediaLinkLevelObj)->registeredName, nullptr);
}

TEST(CTypeInfoRepository, every_id_of_the_table_creates_its_class)
{
    std::set<unsigned short> all;
    for (const auto& entry : kPersistentTypeTable)
        all.insert(entry.id);
    EXPECT_EQ(StandInTypesMade(std::make_index_sequence<kPersistentTypeTable.size()>()), all);
}

TEST(CTypeInfoRepository, registered_names_find_their_ids_and_the_nameless_class_has_none)
{
    for (const auto& entry : kPersistentTypeTable) {
        if (!entry.registeredName)
            continue;
        unsigned short id = 0;
        EXPECT_TRUE(CTypeInfoRepository::FindIdByName(entry.registeredName, id)) << entry.registeredName;
        EXPECT_EQ(id, entry.id) << entry.registeredName;
    }
    unsigned short id = 0;
    EXPECT_FALSE(CTypeInfoRepository::FindIdByName("AS_MediaLinkLevelObj", id));
}

TEST(CTypeInfoRepository, the_first_registration_of_an_id_type_or_name_stays)
{
    static CPersistentType<Stand_in<2>> again("SomethingElse");
    CPersistentType<DB_TestShape> duplicate("DopeSheet");
    std::unique_ptr<CPersistentObjBase> made(CTypeInfoRepository::FindFactory(2)->CreateObject());
    EXPECT_NE(dynamic_cast<Stand_in<2>*>(made.get()), nullptr);
    unsigned short id = 0;
    EXPECT_TRUE(CTypeInfoRepository::FindIdByName("DopeSheet", id));
    EXPECT_EQ(id, 2);
    // A new name is still entered, under the id given with it.
    EXPECT_TRUE(CTypeInfoRepository::FindIdByName("SomethingElse", id));
    EXPECT_EQ(id, 2);
}

TEST(CTypeInfoRepository, typed_objects_begin_with_their_id_bytes)
{
    DB_MemFile file;
    CPersistentStore store(file, true);
    Stand_in<DB_TypeId::kCDopeSheetObj> scene;
    DB_MemFile memory;
    ASSERT_TRUE(store.StoreObject(&scene));
    ASSERT_TRUE(store.StoreObject(&memory));
    const unsigned char expected[] = {0x02, 0x00, 0x58, 0x02, 0, 0, 0, 0};
    ASSERT_EQ(file.GetLength(), sizeof expected);
    EXPECT_EQ(0, std::memcmp(file.GetBuffer(), expected, sizeof expected));
}

TEST(CTypeInfoRepository, an_unregistered_subclass_of_a_registered_class_has_no_id)
{
    class Derived : public Stand_in<DB_TypeId::kCM_Color>
    {
    };
    DB_MemFile file;
    CPersistentStore store(file, true);
    Derived colour;
    EXPECT_FALSE(CTypeInfoRepository::MarkInstance(store, &colour));
    EXPECT_EQ(file.GetLength(), 0u);

    unsigned char id[] = {121, 0};
    DB_BufferFile buffer;
    buffer.SetBuffer(id, 2, false);
    CPersistentStore reader(buffer, true);
    EXPECT_FALSE(CTypeInfoRepository::VerifyInstance(reader, &colour));
    reader.Rewind();
    Stand_in<DB_TypeId::kCM_Color> registered;
    EXPECT_TRUE(CTypeInfoRepository::VerifyInstance(reader, &registered));
}

TEST(CTypeInfoRepository, the_unused_id_14_yields_no_factory)
{
    unsigned char bytes[12] = {14, 0};
    DB_BufferFile buffer;
    buffer.SetBuffer(bytes, sizeof bytes, false);
    CPersistentStore reader(buffer, true);
    EXPECT_EQ(CTypeInfoRepository::GetPersistentType(reader), nullptr);
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
    reader.Rewind();
    EXPECT_THROW(delete reader.LoadDynamic(), DB_Exception);
}

} // namespace
