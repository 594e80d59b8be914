/*
 * Drives AS_MediaManager and its media objects against the small template library of
 * AS_TestTemplateLibrary.h. The fixture registers a recorder as observer, so a test can compare
 * the manager's notifications with an expected list of operation and media pairs. A test makes
 * template nodes, asks the manager for their media, then loads, edits, stores or picks them and
 * looks at the state left on both the media and the node. The persistence cases write one manager
 * to a memory file and read it into a second one.
 */
#include "AS_MediaManager.h"
#include "AS_CellIterator.h"
#include "AS_MediaObj.h"
#include "AS_TestTemplateLibrary.h"
#include "CM_PaletteList.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DB_UtilityEncodings.h"
#include "DD_DragOffset.h"
#include "GR_BezierPath2d.h"
#include "SP_Cube.h"

#include <gtest/gtest.h>

namespace {

class Recorder : public AS_MediaManagerObserverInterface
{
public:
    void OnUpdateMediaManager(const AS_MediaManagerUpdateData& data) override
    {
        // Keeps the bare address, which a test can still compare after the manager has dropped the
        // media, but must not dereference then.
        seen.push_back({data.operation, data.media});
    }
    // In the order received. The tests meet operation 0 when a media is added, 1 when storing
    // drops one and 2 when its template node is removed.
    std::vector<std::pair<int, AS_MediaObj*>> seen;
};

class MediaManagerTest : public testing::Test
{
protected:
    // The constructor body runs after the members are built, so the recorder already exists when
    // the manager gets its address.
    MediaManagerTest() { m_manager.AddObserver(&m_recorder); }

    // Declared before the manager and so destroyed after it: the nodes whose addresses the manager
    // was given outlive it.
    AS_TestTemplateLibrary m_library;
    AS_MediaManager m_manager;
    Recorder m_recorder;
};

// Writes the manager's body and reads it into a new manager.
void StoreAndLoad(AS_MediaManager& from, AS_MediaManager& to, bool inMemory, int version = 57)
{
    DB_MemFile memory;
    CPersistentStore store(memory, inMemory);
    // Set before anything is written, because what goes into the body depends on the version; the
    // same stream then serves the reading, so both sides agree on it.
    store.SetFileVersion(version);
    from.Store(store);
    store.Rewind();
    to.Load(store);
}

} // namespace

// Asking again for the same template returns the existing media and uses up no id: Walk takes
// 2147483647, the repeated call changes nothing, and Run gets 2147483646. The two recorded entries
// show that the repeated call sends no notification either.
TEST_F(MediaManagerTest, one_media_per_template_with_scene_ids_counting_down_from_the_largest)
{
    TB_TemplateNode* walk = m_library.Item(UT_Id(11), u"Walk", 10, &m_manager);
    TB_TemplateNode* run = m_library.Item(UT_Id(12), u"Run", 10, &m_manager);
    AS_MediaObj* first = m_manager.FindOrAddTemplate(*walk);
    EXPECT_EQ(m_manager.FindOrAddTemplate(*walk), first);
    AS_MediaObj* second = m_manager.FindOrAddTemplate(*run);
    EXPECT_EQ(first->GetDopeSheetId(), AS_DopeSheetId(2147483647));
    EXPECT_EQ(second->GetDopeSheetId(), AS_DopeSheetId(2147483646));
    EXPECT_EQ(m_manager.Find(UT_Id(12)), second);
    EXPECT_EQ(m_manager.Find(AS_DopeSheetId(2147483647)), first);
    EXPECT_EQ(first->GetName(), u"Walk");
    EXPECT_EQ(m_recorder.seen, (std::vector<std::pair<int, AS_MediaObj*>>{{0, first}, {0, second}}));
}

TEST_F(MediaManagerTest, a_media_loads_its_scene_on_first_demand_and_measures_its_frames)
{
    TB_TemplateNode* walk = m_library.Item(UT_Id(11), u"Walk", 10, &m_manager);
    AS_MediaObj* media = m_manager.FindOrAddTemplate(*walk);
    // Has to come before GetLength, which loads the scene as a side effect.
    EXPECT_FALSE(media->IsLoaded());
    EXPECT_EQ(media->GetLength(), 10);
    EXPECT_TRUE(media->IsLoaded());
    EXPECT_EQ(media->GetDopeSheet()->GetDopeSheetId(), media->GetDopeSheetId());
    EXPECT_EQ(media->GetDopeSheet()->GetName(), u"Library: Walk");
    EXPECT_NE(media->GetPaletteList(), nullptr);
    AS_CellIterator iterator;
    EXPECT_TRUE(media->GetCellIterator(iterator));
    EXPECT_EQ(iterator.GetDopeSheet(), media->GetDopeSheet());
    // Length, scene, palette list and cell iterator were all answered from a single drop of the
    // template.
    EXPECT_EQ(walk->drops, 1);
}

TEST_F(MediaManagerTest, a_template_that_cannot_drop_is_tried_once_and_answers_as_unloaded)
{
    // Zero frames make DropTemplateToDopeSheet count the try and return false.
    TB_TemplateNode* broken = m_library.Item(UT_Id(13), u"Broken", 0, &m_manager);
    AS_MediaObj* media = m_manager.FindOrAddTemplate(*broken);
    EXPECT_FALSE(media->Load());
    EXPECT_TRUE(broken->failed);
    EXPECT_FALSE(media->Load());
    // Two calls to Load but one drop: the media remembers the failure, and the queries below do
    // not start another try.
    EXPECT_EQ(broken->drops, 1);
    EXPECT_EQ(media->GetLength(), 0);
    EXPECT_EQ(media->GetPaletteList(), nullptr);
    AS_CellIterator iterator;
    EXPECT_FALSE(media->GetCellIterator(iterator));
    GR_BezierPath2d path;
    // The test drawing reports a hit for any path, so a miss here means that there is no scene to
    // ask.
    EXPECT_FALSE(media->IsIntersecting(0, path));
    // Clearing (the node deleted and brought back) allows a new try.
    m_manager.RemoveTemplateNode(UT_Id(13));
    // The media object survives the removal of its node and just loses the pointer to it.
    EXPECT_EQ(m_recorder.seen.back(), (std::pair<int, AS_MediaObj*>{2, media}));
    EXPECT_EQ(media->GetTemplateNode(), nullptr);
    // The library still owns the node, so the same object can go back in; with 3 frames the next
    // drop succeeds.
    broken->frames = 3;
    m_manager.InsertTemplateNode(broken);
    EXPECT_TRUE(media->Load());
}

// Storing changes the source manager too. Of three media, Walk has no user and is removed, Run
// stays because a shared pointer holds it, and Jump stays because it was edited, though nothing
// else holds it.
TEST_F(MediaManagerTest, storing_drops_media_nothing_uses_unless_edited)
{
    TB_TemplateNode* walk = m_library.Item(UT_Id(11), u"Walk", 10, &m_manager);
    TB_TemplateNode* run = m_library.Item(UT_Id(12), u"Run", 10, &m_manager);
    TB_TemplateNode* jump = m_library.Item(UT_Id(14), u"Jump", 10, &m_manager);
    AS_MediaObj* unused = m_manager.FindOrAddTemplate(*walk);
    const UT_SharedPtr<AS_MediaObj> used(m_manager.FindOrAddTemplate(*run));
    AS_MediaObj* edited = m_manager.FindOrAddTemplate(*jump);
    // Edit comes after a successful load, so there is a scene to edit.
    ASSERT_TRUE(edited->Load());
    edited->Edit();
    EXPECT_TRUE(edited->IsEdited());
    EXPECT_EQ(edited->GetPaletteList()->GetPaletteCount(), 1u);
    // Forgets the three additions, leaving just what storing reports.
    m_recorder.seen.clear();

    AS_MediaManager read;
    StoreAndLoad(m_manager, read, false);
    EXPECT_EQ(m_recorder.seen, (std::vector<std::pair<int, AS_MediaObj*>>{{1, unused}}));
    EXPECT_EQ(m_manager.Find(UT_Id(11)), nullptr);
    EXPECT_EQ(std::distance(read.Begin(), read.End()), 2);
    EXPECT_NE(read.Find(UT_Id(12)), nullptr);
    EXPECT_NE(read.Find(UT_Id(14)), nullptr);
}

TEST_F(MediaManagerTest, a_file_carries_no_scene_id_and_memory_streams_keep_it)
{
    TB_TemplateNode* walk = m_library.Item(UT_Id(11), u"Walk", 10, &m_manager);
    // Without this reference the first store would drop the media as unused, and neither reading
    // manager would find it.
    const UT_SharedPtr<AS_MediaObj> held(m_manager.FindOrAddTemplate(*walk));

    AS_MediaManager fromMemory;
    StoreAndLoad(m_manager, fromMemory, true);
    EXPECT_EQ(fromMemory.Find(UT_Id(11))->GetDopeSheetId(), AS_DopeSheetId(2147483647));

    // Read from a file, the media gets the reading manager's next scene id
    // and its node when the library holds it.
    AS_MediaManager fromFile;
    // Entered before reading, so the node is there to be found when the media is loaded.
    fromFile.InsertTemplateNode(walk);
    StoreAndLoad(m_manager, fromFile, false);
    AS_MediaObj* read = fromFile.Find(UT_Id(11));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetDopeSheetId(), AS_DopeSheetId(2147483647));
    EXPECT_EQ(read->GetTemplateNode(), walk);
    EXPECT_EQ(read->GetName(), u"Walk");
}

TEST_F(MediaManagerTest, an_old_media_path_turns_backslashes_and_finds_its_node_in_the_named_library)
{
    TB_Node* local = m_library.Folder(UT_Id(1), u"Local");
    TB_Node* global = m_library.Folder(UT_Id(2), u"Global");
    // Both items have the path Chars/Walk below their top folder, so the library flag alone
    // decides between Local/Chars/Walk and Global/Chars/Walk.
    TB_TemplateNode* inLocal =
        m_library.Item(UT_Id(21), u"Walk", 5, &m_manager, m_library.Folder(UT_Id(3), u"Chars", local));
    TB_TemplateNode* inGlobal =
        m_library.Item(UT_Id(22), u"Walk", 5, &m_manager, m_library.Folder(UT_Id(4), u"Chars", global));
    for (const bool isLocal : {true, false}) {
        // A version 31 media body: the library flag, the path (8-bit text
        // before version 41), a typed object.
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        store.SetFileVersion(31);
        const std::string path8 = "Chars\\Walk";
        // The type id goes first because LoadDynamic picks the class to create from it. The rest
        // must follow in the order the media reads it: flag, length (10 for this path), the bytes
        // without a terminator, then the object.
        store << static_cast<unsigned short>(AS_MediaObj::kPersistentTypeId) << isLocal
              << static_cast<unsigned int>(path8.size());
        store.StoreBuffer(reinterpret_cast<const unsigned char*>(path8.data()),
                          static_cast<unsigned int>(path8.size()));
        const DD_DragOffset descriptor;
        store.StoreObject(&descriptor);
        store.Rewind();
        std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
        auto* media = dynamic_cast<AS_MediaObj*>(object.get());
        ASSERT_NE(media, nullptr);
        UT_String path;
        // Starts as the opposite of the expected value, so a call that leaves it untouched fails
        // the check below.
        bool flag = !isLocal;
        media->GetCompatibilityURL(path, flag);
        EXPECT_EQ(path, u"Chars/Walk");
        EXPECT_EQ(flag, isLocal);
        m_manager.FixMediaNodePtr(true, media);
        EXPECT_EQ(media->GetTemplateNode(), isLocal ? inLocal : inGlobal);
        // The old body holds no id; the media takes over that of the node it was matched with.
        EXPECT_EQ(media->GetGuid(), isLocal ? UT_Id(21) : UT_Id(22));
    }
}

TEST_F(MediaManagerTest, picking_and_bounds_leave_out_what_lies_at_or_behind_the_media_camera)
{
    // Depth 0 lies in front of the camera, while 9330.2 puts the element at or behind it. The
    // drawing is the same in both rounds, so a different answer can come from the depth alone.
    for (const float depth : {0.0f, 9330.2f}) {
        TB_TemplateNode* item = m_library.Item(UT_Id(depth == 0.0f ? 31 : 32), u"Box", 4, &m_manager);
        // Set before the first query, since the drop copies the depth into the scene when the
        // media loads.
        item->depth = depth;
        AS_MediaObj* media = m_manager.FindOrAddTemplate(*item);
        GR_BezierPath2d path;
        path.Append(GR_Point2d(0.0, 0.0), true);
        SP_Cube cube;
        media->GetBoundingCube(0, cube);
        EXPECT_EQ(media->IsIntersecting(0, path), depth == 0.0f);
        EXPECT_EQ(cube.IsEmpty(), depth != 0.0f);
        if (!cube.IsEmpty()) {
            VS_Vector min;
            VS_Vector max;
            cube.GetMinCorner(min);
            cube.GetMaxCorner(max);
            // At depth 0 the drawing's box, from (-10, -20) to (10, 20), comes through unscaled.
            EXPECT_FLOAT_EQ(min.x, -10.0f);
            EXPECT_FLOAT_EQ(max.y, 20.0f);
        }
    }
}
