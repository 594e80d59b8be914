/*
 * Checks levels that share data through cloning, and how levels are written and read at different
 * file versions. Clones made in a scene refer to one shared object, so a rename through one shows
 * in the others, while a duplicate gets an object of its own. The stream tests write to a
 * DB_MemFile through a CPersistentStore, rewind it and read in the order of writing; the file
 * version has to be set before that, since it decides which fields exist. Old and broken streams
 * are written by hand, field by field. The last tests cover the base level: its drag record, type
 * number and matrix.
 */
#include "AS_CommonVectorDrawingLevel.h"
#include "AS_TestLevels.h"
#include "AS_TestStream.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

UT_String LevelText(const char* text)
{
    return UT_String(text);
}

TEST(ClonableLevel, clones_share_one_name_and_are_decorated_while_shared)
{
    CDopeSheetObj scene;
    scene.Initialize(AS_DopeSheetId(1), LevelText("Scene"), nullptr);
    // The first id a fresh scene hands out is 2001, and the rest of the test relies on it.
    scene.AddLevel(AS_VectorGraphicLevelObj::BuildLevel(LevelText("Walk"), scene.GetNextLevelId()));
    AS_DopeSheetLevelObj* first = scene.GetLevelPtr(DopeSheetLevelId(2001));
    EXPECT_EQ(first->GetDecoratedLevelName(), LevelText("Walk"));

    const DopeSheetLevelId cloneId = scene.CloneLevel(DopeSheetLevelId(2001), DopeSheetLevelId(-1), true);
    ASSERT_EQ(cloneId, 2002);
    AS_DopeSheetLevelObj* clone = scene.GetLevelPtr(cloneId);
    // The number in brackets is the clone number. The original shows its 0 only once a second
    // level uses the same data.
    EXPECT_EQ(first->GetDecoratedLevelName(), LevelText("Walk(0)"));
    EXPECT_EQ(clone->GetDecoratedLevelName(), LevelText("Walk(1)"));
    // The shared data keeps the id of the level it was made for, so the clone 2002 answers 2001.
    EXPECT_EQ(clone->GetCommonLevelId(), 2001);

    clone->SetLevelName(LevelText("Run"));
    EXPECT_EQ(first->GetLevelName(), LevelText("Run"));

    // Gone for good only when stored to a file; until then it still holds the data.
    scene.DeleteLevel(DopeSheetLevelId(2001), false);
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    // Storing drops the deleted level's hold on the shared data. The clone is then its only user
    // and loses the "(1)", but keeps the name given while both existed.
    scene.Store(store);
    EXPECT_EQ(clone->GetDecoratedLevelName(), LevelText("Run"));
}

TEST(ClonableLevel, a_duplicate_gets_its_own_data_and_a_unique_name)
{
    CDopeSheetObj scene;
    scene.Initialize(AS_DopeSheetId(1), LevelText("Scene"), nullptr);
    scene.AddLevel(AS_VectorGraphicLevelObj::BuildLevel(LevelText("Walk"), scene.GetNextLevelId()));
    const DopeSheetLevelId copyId = scene.DuplicateLevel(DopeSheetLevelId(2001), DopeSheetLevelId(-1), true);
    AS_DopeSheetLevelObj* copy = scene.GetLevelPtr(copyId);
    // "Walk" is taken in this scene, so the copy becomes "Walk 2" instead of sharing the name as a
    // clone would.
    EXPECT_EQ(copy->GetLevelName(), LevelText("Walk 2"));
    EXPECT_EQ(copy->GetCommonLevelId(), copyId);
    copy->SetLevelName(LevelText("Other"));
    EXPECT_EQ(scene.GetLevelPtr(DopeSheetLevelId(2001))->GetLevelName(), LevelText("Walk"));
}

// Writes one level and its shared data at a version and reads it back.
std::unique_ptr<AS_VectorGraphicLevelObj> RoundTrip(const AS_VectorGraphicLevelObj& level, int version)
{
    return AS_ReadBack<AS_VectorGraphicLevelObj>(level, version, false);
}

TEST(ClonableLevel, clone_numbers_continue_after_a_reload)
{
    std::unique_ptr<AS_VectorGraphicLevelObj> level(
        AS_VectorGraphicLevelObj::BuildLevel(LevelText("Walk"), 2001));
    std::unique_ptr<AS_ClonableLevel> clone(level->Clone(2002, true));
    // Only the original is written, not clone number 1. The last number given out therefore has to
    // travel with the shared data, or the next clone would be number 1 again.
    auto read = RoundTrip(*level, 57);
    ASSERT_TRUE(read);
    std::unique_ptr<AS_ClonableLevel> next(read->Clone(2003, true));
    EXPECT_EQ(next->GetCloneNumber(), 2);
}

TEST(ClonableLevel, shared_data_id_and_lock_follow_the_file_version)
{
    struct Case
    {
        int version;
        int storedId;
        int expectedId;
        bool expectedLock;
    };
    // Versions 30 and 31: the level read decides; later the stored id holds
    // unless it is -1; before 32 no id is stored; before 57 no lock.
    const Case cases[] = {{56, 2001, 2001, false}, {57, 2001, 2001, true}, {57, -1, 2005, true}};
    for (const Case& c : cases) {
        AS_VectorGraphicLevelObj level(2005, new AS_CommonVectorDrawingLevel(LevelText("Walk"), c.storedId));
        level.SetScenePlanningLock(true);
        level.SetAnnotation(LevelText("note"));
        auto read = RoundTrip(level, c.version);
        ASSERT_TRUE(read) << c.version;
        EXPECT_EQ(read->GetCommonLevelId(), c.expectedId) << c.version;
        EXPECT_EQ(read->IsScenePlanningLocked(), c.expectedLock) << c.version;
        EXPECT_EQ(read->GetAnnotation(), LevelText("note"));
        EXPECT_EQ(read->GetLevelName(), LevelText("Walk"));
    }
}

// Texts of version 31 are a count of bytes and UTF-8.
void PutOldText(CPersistentStore& store, const char* text)
{
    const std::string bytes(text);
    // The count comes first and no terminator follows, so an empty text is just a count of 0.
    store << static_cast<unsigned int>(bytes.size());
    store.StoreBuffer(reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<unsigned int>(bytes.size()));
}

TEST(ClonableLevel, in_version_31_the_last_clone_read_names_the_shared_data)
{
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    // Tells the reader which layout to expect; the fields written below have to match version 31
    // exactly, in order and in size.
    store.SetFileVersion(31);
    for (int levelId : {2001, 2002}) {
        // The type id in front lets LoadDynamic choose the class to build.
        store << DB_TypeId::kAS_VectorGraphicLevelObj << levelId;
        PutOldText(store, "");
        store << 0; // clone number
        if (levelId == 2001) {
            // The short tells how the shared data follows: 1 means a new object with its type id
            // and fields, 0 means the number of an object that appeared earlier in the stream.
            store << short(1) << DB_TypeId::kAS_CommonVectorDrawingLevel;
            PutOldText(store, "Walk");
            store << 1 << 12345;  // last clone number, a value of no use
            store << 1001u << 0u; // last drawing id, no drawings
        } else {
            store << short(0) << 1u; // the first shared object (0 stands for null)
        }
        // Then, before version 32: no cells, the level type, the placement.
        store << 0 << 0;
        for (int i = 0; i < 12; ++i)
            store << 0.0f;
        store << 0 << 0.0 << 1.0 << 1.0 << 0 << false;
    }
    store.Rewind();
    // The order of loading matters: the second record only refers to the shared object that the
    // first one brings in.
    std::unique_ptr<CPersistentObjBase> first(store.LoadDynamic());
    ASSERT_TRUE(first);
    std::unique_ptr<CPersistentObjBase> second(store.LoadDynamic());
    auto* level = dynamic_cast<AS_DopeSheetLevelObj*>(first.get());
    ASSERT_TRUE(level);
    // Both levels use one shared object. Reading the first sets its id to 2001 and reading the
    // second sets it to 2002, which then shows through the first level too.
    EXPECT_EQ(level->GetCommonLevelId(), 2002);
    EXPECT_EQ(level->GetLevelName(), LevelText("Walk"));
    EXPECT_FALSE(level->IsScenePlanningLocked());
}

TEST(ClonableLevel, a_level_whose_shared_data_is_missing_or_foreign_is_refused)
{
    // A vector element pointing at a camera's shared data, at none, and at a
    // shared object the stream never held.
    AS_TestCamera camera(new AS_TestCommonCamera(LevelText("Cam"), 1), 1);
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    // Puts the type id of a vector element in front of a camera's fields, so LoadDynamic builds a
    // vector element and meets shared data of the wrong kind.
    store << DB_TypeId::kAS_VectorGraphicLevelObj;
    // The qualified call runs the AS_ClonableLevel version of Store even if the camera's class
    // overrides it.
    camera.AS_ClonableLevel::Store(store);
    store << DB_TypeId::kAS_VectorGraphicLevelObj;
    // Leaves out the shared data, so that the test can write that part itself: a null reference
    // here and a false number in the third record.
    camera.StoreWithoutCommon(store);
    store.StoreRegisteredObj(nullptr);
    store << DB_TypeId::kAS_VectorGraphicLevelObj;
    camera.StoreWithoutCommon(store);
    // A short of 0 announces an object seen before, but this stream has held one shared object, so
    // number 5 leads nowhere.
    store << static_cast<short>(0) << 5u;
    store.Rewind();
    // The delete frees the level in case a load succeeds when it should throw.
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(delete store.LoadDynamic(), DB_Exception) << i;
}

TEST(ClonableLevel, common_level_properties_are_read_without_changing_anything)
{
    AS_CommonLevel common(LevelText("Name"), 7);
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    common.StoreLevelProperties(store);
    // A marker behind the record: it reads back as 42 only if the load takes exactly the bytes
    // that were stored.
    store << 42;
    store.Rewind();
    // Called on the class without an object, so the name and id read here have no level to go to.
    AS_CommonLevel::LoadLevelProperties(store);
    int after = 0;
    store >> after;
    EXPECT_EQ(after, 42);
}

} // namespace

#include "VS_Matrix.h"

namespace {

TEST(LevelBase, the_drag_property_record_carries_the_lock_from_version_57)
{
    struct Case
    {
        int version;
        bool takeAnnotation;
        const char* annotation; // expected on the target
        bool locked;            // expected on the target
    };
    // The second case shows that the lock is taken over even when the annotation is refused: the
    // target keeps "mine" but ends up locked.
    const Case cases[] = {{57, true, "note", true}, {57, false, "mine", true}, {56, true, "note", false}};
    AS_TestLevel source(AS_PEG_LEVEL, DopeSheetLevelId(2005));
    source.SetAnnotation(UT_String("note"));
    source.SetScenePlanningLock(true);
    for (const Case& c : cases) {
        DB_MemFile memory;
        CPersistentStore store(memory, true);
        store.SetFileVersion(c.version);
        source.CreateDragProperties(store);
        store.Rewind();
        // The payload reader takes the id, name and shared-data id itself.
        DopeSheetLevelId id;
        UT_String name;
        AS_CommonLevelId common;
        // These three values come first in the record and have to be consumed before
        // DropProperties, which reads on from there.
        store >> id >> name >> common;
        EXPECT_EQ(id, 2005);
        EXPECT_EQ(name, UT_String("Level"));
        EXPECT_EQ(common, 2005);
        AS_TestLevel target(AS_PEG_LEVEL, DopeSheetLevelId(2009));
        target.SetAnnotation(UT_String("mine"));
        target.DropProperties(store, c.takeAnnotation);
        EXPECT_EQ(target.GetAnnotation(), UT_String(c.annotation)) << c.version;
        EXPECT_EQ(target.IsScenePlanningLocked(), c.locked) << c.version;
        // Holds for the refused annotation as well: its text is read and thrown away, so that the
        // lock behind it is found.
        EXPECT_EQ(store.GetBytesLeft(), 0u);
    }
}

TEST(LevelBase, a_level_type_is_read_as_one_int32)
{
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    // Two numbers in a row show that each read takes one int and no more; a wrong width would
    // spoil the second value.
    store << 5 << 8;
    store.Rewind();
    AS_DopeSheetLevelType first = AS_VECTOR_LEVEL;
    AS_DopeSheetLevelType second = AS_VECTOR_LEVEL;
    store >> first >> second;
    EXPECT_EQ(first, AS_MEDIA_LINK_LEVEL);
    EXPECT_EQ(second, AS_PARAM_GROUP_LEVEL);
    EXPECT_EQ(store.GetBytesLeft(), 0u);
}

TEST(LevelBase, the_base_level_stays_in_place)
{
    AS_TestLevel level(AS_SOUND_LEVEL, DopeSheetLevelId(2001));
    // Starts from a moved matrix, so the check tells a reset to identity from a matrix left alone
    // or multiplied.
    VS_Matrix matrix = VS_Matrix::CreateIdentity().Translate(3, 4, 5);
    level.GetMatrix(matrix, 12.5);
    EXPECT_EQ(matrix, VS_Matrix::CreateIdentity());
}

} // namespace
