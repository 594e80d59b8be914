/*
 * Exercises a scene object from its level ids and cameras to its form in a stream. The fixture
 * gives each of its tests a fresh scene, which is changed through its own methods and, where
 * storage matters, written and read back. The tests at the end use no fixture: they write a scene
 * body field by field, so that the loader can be given an older layout or a body it must refuse.
 * Those bodies have to follow the loader's field order exactly.
 */
#include "CDopeSheetObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_TestLevels.h"
#include "AS_TestStream.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

UT_String DopeSheetText(const char* text)
{
    return UT_String(text);
}

class SceneTest : public ::testing::Test
{
protected:
    // Id 7 and the name are expected again later: both after a reread, and the id as the 007 in
    // the folder name.
    SceneTest() { m_scene.Initialize(AS_DopeSheetId(7), DopeSheetText("Scene"), nullptr); }

    DopeSheetLevelId AddDrawing(const char* name)
    {
        // Asking for an id uses it up, so it is asked for once and kept. In a fresh scene the
        // first drawing gets 2001 and the second 2002.
        const DopeSheetLevelId id = m_scene.GetNextLevelId();
        m_scene.AddLevel(AS_VectorGraphicLevelObj::BuildLevel(DopeSheetText(name), id));
        return id;
    }
    // The scene written to a stream and read back into a new one.
    std::unique_ptr<CDopeSheetObj> Reread(bool inMemory)
    {
        return AS_ReadBack<CDopeSheetObj>(m_scene, 57, inMemory);
    }

    // Declared before the scene, so it is constructed first and destroyed after it. The tests
    // expect the scene's cameras to be AS_TestCamera objects.
    AS_TestCameraBuilder m_cameras;
    CDopeSheetObj m_scene;
};

// The first call hands out 2001. The failed duplicate and the failed clone use up 2002 and 2003
// although they return -1, so the next id is 2004.
TEST_F(SceneTest, level_ids_start_at_2001_and_are_taken_even_when_a_copy_fails)
{
    EXPECT_EQ(m_scene.GetNextLevelId(), 2001);
    EXPECT_EQ(m_scene.DuplicateLevel(DopeSheetLevelId(999), DopeSheetLevelId(-1), true), -1);
    EXPECT_EQ(m_scene.CloneLevel(DopeSheetLevelId(999), DopeSheetLevelId(-1), true), -1);
    EXPECT_EQ(m_scene.GetNextLevelId(), 2004);
    EXPECT_EQ(m_scene.GetLevelPtr(DopeSheetLevelId(999)), nullptr);
    EXPECT_EQ(m_scene.FindCamera(DopeSheetLevelId(999)), nullptr);
}

// Ids are taken in the order default camera 2001, camera 2002, drawing 2003. The composition order
// holds the drawing and then the camera; the default camera is not in it, yet FindCamera still
// finds it by id.
TEST_F(SceneTest, a_new_scene_has_a_default_camera_a_camera_and_a_drawing)
{
    m_scene.AddDefaultLevelsForNewScene(500, 375);
    ASSERT_TRUE(m_scene.GetDefaultCamera());
    EXPECT_EQ(m_scene.GetDefaultCamera()->GetLevelId(), 2001);
    EXPECT_EQ(m_scene.GetCurrentCamera()->GetLevelId(), 2002);
    EXPECT_EQ(m_scene.GetLevelPtr(DopeSheetLevelId(2003))->GetLevelType(), AS_VECTOR_LEVEL);
    const auto* order = m_scene.GetSPCompositionOrder();
    ASSERT_EQ(order->GetSize(), 2);
    EXPECT_EQ(order->GetLevelId(0), 2003);
    EXPECT_EQ(order->GetLevelId(1), 2002);
    EXPECT_EQ(m_scene.FindCamera(DopeSheetLevelId(2001)), m_scene.GetDefaultCamera());
    // The width is checked on one camera and the height on the other, to show that the call
    // reaches both.
    m_scene.UpdateCameraSettings(800, 600);
    EXPECT_EQ(dynamic_cast<AS_TestCamera*>(m_scene.GetCurrentCamera())->width, 800);
    EXPECT_EQ(dynamic_cast<AS_TestCamera*>(m_scene.GetDefaultCamera())->height, 600);
}

// CheckLevelName answers true when a live level has the name, ignoring case. Deleting the level
// frees its name, and adding a level with the same id revives the entry instead of making a second
// one.
TEST_F(SceneTest, a_deleted_level_comes_back_as_one_live_entry)
{
    const DopeSheetLevelId id = AddDrawing("A");
    m_scene.DeleteLevel(id, false);
    EXPECT_TRUE(m_scene.IsLevelDeleted(id));
    EXPECT_EQ(m_scene.GetSPCompositionOrder()->GetSize(), 0);
    EXPECT_FALSE(m_scene.CheckLevelName(DopeSheetText("a")));
    m_scene.AddLevel(AS_VectorGraphicLevelObj::BuildLevel(DopeSheetText("A"), id));
    EXPECT_EQ(m_scene.GetNumberOfLevel(), 1);
    EXPECT_FALSE(m_scene.IsLevelDeleted(id));
    EXPECT_TRUE(m_scene.CheckLevelName(DopeSheetText("a")));
    EXPECT_EQ(m_scene.UniqLevelName(DopeSheetText("a")), DopeSheetText("a 2"));
}

TEST_F(SceneTest, deleted_levels_are_dropped_in_files_and_kept_in_memory_snapshots)
{
    AddDrawing("Kept");
    const DopeSheetLevelId gone = AddDrawing("Gone");
    m_scene.DeleteLevel(gone, true);

    // The snapshot holds both levels and does not carry the deletion mark along: the deleted level
    // is live again in the scene read back.
    auto snapshot = Reread(true);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->GetNumberOfLevel(), 2);
    EXPECT_FALSE(snapshot->IsLevelDeleted(gone));

    auto file = Reread(false);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetNumberOfLevel(), 1);
    EXPECT_EQ(file->GetLevelPtr(gone), nullptr);
    EXPECT_EQ(m_scene.GetNumberOfLevel(), 1);
    EXPECT_EQ(file->GetName(), DopeSheetText("Scene"));
    EXPECT_EQ(file->GetDopeSheetId(), 7);
    // The last id handed out is kept in the file even though its level was dropped, so 2002 is not
    // given to a new level after loading.
    EXPECT_EQ(file->GetLastLevelId(), gone);
}

// A clone that counts the times its files are deleted.
class FileCounter : public AS_TestLevelBase
{
public:
    // Counts into the caller's variable, so that the deletions of all clones add up in one number
    // that can still be read when a clone is gone.
    FileCounter(AS_CommonLevel* common, DopeSheetLevelId id, int& deletions)
        : AS_TestLevelBase(common, id, AS_VECTOR_LEVEL), m_deletions(deletions)
    {
    }
    long Range() const override { return 0; }
    long FirstFrame() const override { return 0; }
    long LastFrame() const override { return -1; }
    void DeleteAllFiles() override { ++m_deletions; }

private:
    int& m_deletions;
};

// With two of three clones deleted, the third still needs the shared files and nothing may be
// removed. With all three deleted, the files go once, not three times.
TEST_F(SceneTest, the_files_of_deleted_clones_go_with_the_last_of_them)
{
    struct Case
    {
        int deleted;  // clones deleted of three, with their files
        int expected; // deletions of the shared files
    };
    for (const Case c : {Case{2, 0}, Case{3, 1}}) {
        CDopeSheetObj scene;
        scene.Initialize(AS_DopeSheetId(1), DopeSheetText("S"), nullptr);
        // Handing the same common object to each level is what makes the three levels clones of
        // each other.
        auto* common = new AS_CommonLevel(DopeSheetText("F"), AS_CommonLevelId(2001));
        int deletions = 0;
        for (int i = 0; i < 3; ++i)
            scene.AddLevel(new FileCounter(common, scene.GetNextLevelId(), deletions));
        // A new scene numbers its levels from 2001, so 2001 + i is the clone added in round i.
        for (int i = 0; i < c.deleted; ++i)
            scene.DeleteLevel(DopeSheetLevelId(2001 + i), true);
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        store.StoreObject(&scene);
        EXPECT_EQ(deletions, c.expected) << c.deleted;
        EXPECT_EQ(scene.GetNumberOfLevel(), 3 - c.deleted);
    }
}

// The default camera is not part of the file. The scene read back has no current camera until
// AddDefaultCamera is called again, and that takes the next id: 2001 was the first default camera,
// 2002 the drawing, 2003 the new one.
TEST_F(SceneTest, fields_survive_a_file_and_the_default_camera_is_made_again)
{
    m_scene.AddDefaultCamera(500, 375);
    AddDrawing("A");
    m_scene.SetVisible(false);
    m_scene.SetBackgroundColor(VS_RGBA(1, 2, 3, 4));
    ASSERT_EQ(m_scene.GetCurrentCamera(), m_scene.GetDefaultCamera());
    auto read = Reread(false);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->IsVisible());
    EXPECT_EQ(read->GetBackgroundColor(), VS_RGBA(1, 2, 3, 4));
    EXPECT_EQ(read->GetCurrentCamera(), nullptr);
    read->AddDefaultCamera(500, 375);
    EXPECT_EQ(read->GetCurrentCamera(), read->GetDefaultCamera());
    EXPECT_EQ(read->GetDefaultCamera()->GetLevelId(), 2003); // one more id used up

    // The colour goes to the file as red, blue, green, alpha, then visible.
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    store.StoreObject(&m_scene);
    const std::string bytes(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetLength());
    // The length is passed because the pattern ends in a zero byte, the false of the visible flag,
    // which would otherwise end the string after four bytes.
    EXPECT_NE(bytes.find(std::string("\x01\x03\x02\x04\x00", 5)), std::string::npos);
}

// Deleting all three levels is refused because nothing would be left. Without 3000 in the list the
// sound level remains, and that is enough. An empty list removes nothing and is allowed.
TEST_F(SceneTest, cell_elements_must_remain)
{
    const DopeSheetLevelId drawing = AddDrawing("A");
    m_scene.AddLevel(new AS_TestLevel(AS_SOUND_LEVEL, DopeSheetLevelId(3000)));
    m_scene.AddLevel(new AS_TestLevel(AS_PEG_LEVEL, DopeSheetLevelId(3001)));
    EXPECT_FALSE(m_scene.CanDeleteLevelList({drawing, DopeSheetLevelId(3000), DopeSheetLevelId(3001)}));
    EXPECT_TRUE(m_scene.CanDeleteLevelList({drawing, DopeSheetLevelId(3001)}));
    EXPECT_TRUE(m_scene.CanDeleteLevelList({}));
}

TEST_F(SceneTest, the_scene_folder_carries_the_id_on_at_least_three_digits)
{
    m_scene.SetRootDir(PL_FileSpec(DopeSheetText("/tmp/p.qzpd")));
    EXPECT_EQ(m_scene.GetRootDir().GetFilePath(), DopeSheetText("/tmp/p.qzpd/Scene-007"));
    CDopeSheetObj big;
    big.Initialize(AS_DopeSheetId(1234), DopeSheetText("Big"), nullptr);
    // The trailing slash must not lead to a doubled separator in the result.
    big.SetRootDir(PL_FileSpec(DopeSheetText("/tmp/p.qzpd/")));
    EXPECT_EQ(big.GetRootDir().GetFilePath(), DopeSheetText("/tmp/p.qzpd/Scene-1234"));
}

// The level asked about is not its own brother. With ids 2001 to 2003 the search gives 2002, then
// 2003 once 2002 is excluded, then null.
TEST_F(SceneTest, clone_brothers_are_found_outside_the_excluded_ids)
{
    const DopeSheetLevelId a = AddDrawing("A");
    const DopeSheetLevelId b = m_scene.CloneLevel(a, DopeSheetLevelId(-1), true);
    const DopeSheetLevelId c = m_scene.CloneLevel(a, DopeSheetLevelId(-1), true);
    EXPECT_EQ(m_scene.FindCloneBrotherLevel(a, {})->GetLevelId(), b);
    EXPECT_EQ(m_scene.FindCloneBrotherLevel(a, {b})->GetLevelId(), c);
    EXPECT_EQ(m_scene.FindCloneBrotherLevel(a, {b, c}), nullptr);
    // The clones share the common id 2001, but the lookup by common id gives the level it was
    // taken from.
    EXPECT_EQ(m_scene.GetLevelPtr(AS_CommonLevelId(a.GetValue()))->GetLevelId(), a);
}

// A scene body up to its composition order: no levels, id 3, white, visible.
void WriteSceneStart(CPersistentStore& store)
{
    store << DB_TypeId::kCDopeSheetObj << 0 << AS_DopeSheetId(3) << UT_String("Old");
    for (int i = 0; i < 4; ++i)
        store << static_cast<unsigned char>(255);
    store << true;
}

// The type id is passed apart from the body, so the same body can be written under the id of
// either kind of order.
void WriteOrder(CPersistentStore& store, unsigned short typeId, DopeSheetLevelId level)
{
    AS_SPCompositionOrder order;
    order.AddLevel(level, true);
    store << typeId;
    order.Store(store);
}

TEST(SceneFile, before_version_53_the_order_is_the_second_of_two)
{
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    // Must be set before anything is written. The same store is read after the rewind, so it also
    // tells the loader to expect a count and two orders.
    store.SetFileVersion(52);
    WriteSceneStart(store);
    store << 2;
    WriteOrder(store, DB_TypeId::kAS_DSCompositionOrder, DopeSheetLevelId(1));
    WriteOrder(store, DB_TypeId::kAS_SPCompositionOrder, DopeSheetLevelId(2));
    store << DopeSheetLevelId(2010) << DopeSheetLevelId(-1);
    store.Rewind();
    std::unique_ptr<CPersistentObjBase> read(store.LoadDynamic());
    auto* scene = dynamic_cast<CDopeSheetObj*>(read.get());
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->GetSPCompositionOrder()->GetSize(), 1);
    EXPECT_EQ(scene->GetSPCompositionOrder()->GetLevelId(0), 2);
    // The true given to AddLevel in WriteOrder comes back as the flag for showing child elements.
    EXPECT_TRUE(scene->GetSPCompositionOrder()->IsShowChildElements(0));
}

TEST(SceneFile, a_scene_without_composition_order_is_refused)
{
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    WriteSceneStart(store);
    // The old kind of order where the scene's own belongs.
    WriteOrder(store, DB_TypeId::kAS_DSCompositionOrder, DopeSheetLevelId(1));
    store << DopeSheetLevelId(2010) << DopeSheetLevelId(-1);
    store.Rewind();
    // Deleting the result frees the scene if the load should return one instead of throwing.
    EXPECT_THROW(delete store.LoadDynamic(), DB_Exception);
}

// Everything but the repeated id 2001 is in order, and the composition order names an existing
// level, so the refusal can only come from the duplicate.
TEST(SceneFile, two_levels_with_one_id_are_refused)
{
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    store << DB_TypeId::kCDopeSheetObj << 2;
    std::unique_ptr<AS_VectorGraphicLevelObj> a(AS_VectorGraphicLevelObj::BuildLevel(UT_String("A"), 2001));
    std::unique_ptr<AS_VectorGraphicLevelObj> b(AS_VectorGraphicLevelObj::BuildLevel(UT_String("B"), 2001));
    store.StoreObject(a.get());
    store.StoreObject(b.get());
    store << AS_DopeSheetId(3) << UT_String("S");
    for (int i = 0; i < 4; ++i)
        store << static_cast<unsigned char>(255);
    store << true;
    WriteOrder(store, DB_TypeId::kAS_SPCompositionOrder, DopeSheetLevelId(2001));
    store << DopeSheetLevelId(2010) << DopeSheetLevelId(-1);
    store.Rewind();
    EXPECT_THROW(delete store.LoadDynamic(), DB_Exception);
}

} // namespace
