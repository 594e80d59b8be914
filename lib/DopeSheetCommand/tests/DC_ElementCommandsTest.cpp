// Elements created with unique names and ids, placed and re-parented,
// effects with their parameter groups, clones and duplicates, and removals
// put back exactly, sharing their data as before.

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "DC_CloneBrothers.h"
#include "DC_CreateLevelCommand.h"
#include "DC_RemoveLevelCommand.h"
#include "DC_TestScene.h"
#include "FX_Factory.h"
#include "SP_CameraBuilder.h"

#include <memory>
#include <set>

namespace {

// Adds the global cell position and short ways to read the composition order, by which the tests
// check place, parent and exact restoration.
class ElementCommands : public DC_TestScene
{
protected:
    void SetUp() override
    {
        // The base has to run first, since the next line hands its scene and that scene's order to
        // the global position.
        DC_TestScene::SetUp();
        AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
    }
    AS_SPCompositionOrder& Order() const { return *scene->GetSPCompositionOrder(); }
    // Gives the place among the timeline's columns, whereas Node gives the place in the whole
    // order. Both shift when elements come or go, so tests keep ids and ask for the index again
    // when they need it.
    AS_COVisIdx TimelineColumn(DopeSheetLevelId id) const
    {
        return Order().GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, id);
    }
    int Node(DopeSheetLevelId id) const { return Order().GetIdxFromLevelId(id); }
    // Lists the ids in the order's own sequence, so comparing two results checks which elements
    // are there and also how they are arranged.
    std::vector<DopeSheetLevelId> Present() const
    {
        std::vector<DopeSheetLevelId> ids;
        for (int node = 0; node < Order().GetSize(); ++node)
            ids.push_back(Order().GetLevelId(node));
        return ids;
    }
    // Writes the order through its own Store into memory. Two trees can then be compared byte by
    // byte, with no list of fields to keep up here.
    std::vector<unsigned char> OrderBytes() const
    {
        DB_MemFile memory;
        CPersistentStore store(&memory, true);
        Order().Store(store);
        return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
    }
    // The ids the last kind-16 or kind-15 record announced.
    std::vector<DopeSheetLevelId> created;
    std::vector<AS_CommonLevelId> shared;
};

// Keeps the level lists of the records.
class ListRecorder : public AS_DopeSheetObserverInterface
{
public:
    // Records without ids of either sort are dropped, so lists[0] is the first record that names
    // elements or shared data, whatever else was announced before it.
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
    {
        if (!data.levelIds.empty() || !data.commonIds.empty())
            lists.push_back({data.kind, data.levelIds, data.commonIds});
    }
    struct List
    {
        int kind;
        std::vector<DopeSheetLevelId> ids;
        std::vector<AS_CommonLevelId> shared;
    };
    std::vector<List> lists;
};

// Creates three elements through one command, reads their ids from the announcing record, and
// follows those ids through undo and redo.
TEST_F(ElementCommands, three_elements_of_one_name_get_unique_names_and_ids_in_order_and_undo_together)
{
    ListRecorder lists;
    // The recorder lives on the stack, so it has to be taken off the proxy before the test ends.
    // It goes right after the command, which keeps the undo and redo below out of its lists.
    project.GetDopeSheetNotifProxy()->AddObserver(&lists);
    const std::vector<DopeSheetLevelId> before = Present();
    DC_CreateLevelCommand create(&project, true, 3, UT_String("Walk"), AS_VECTOR_LEVEL,
                                 TimelineColumn(A().GetLevelId()), 0, SceneId(), true);
    ASSERT_TRUE(Undo().ExecuteCommand(&create, UT_String("Create")));
    project.GetDopeSheetNotifProxy()->RemoveObserver(&lists);
    // Three elements must come in a single record that carries all three ids, not in a record for
    // each.
    ASSERT_EQ(lists.lists.size(), 1u);
    EXPECT_EQ(lists.lists[0].kind, AS_DopeSheetUpdateData::eLevelCreated);
    const std::vector<DopeSheetLevelId> ids = lists.lists[0].ids;
    ASSERT_EQ(ids.size(), 3u);
    // A set drops repeats, so a size of 3 proves that no two elements got the same name. One of
    // them must keep the plain name that was asked for.
    std::set<UT_String> names;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ASSERT_TRUE(scene->GetLevelPtr(ids[i]));
        names.insert(scene->GetLevelPtr(ids[i])->GetLevelName());
        if (i > 0)
            EXPECT_LT(ids[i - 1], ids[i]);
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_TRUE(names.count(UT_String("Walk")));
    // The program stands on the first new element.
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelId(), ids.front());

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Present(), before);
    // Checked by id and not by count: redo has to bring the elements back under the ids they had
    // the first time.
    ASSERT_TRUE(Undo().Redo());
    for (const DopeSheetLevelId& id : ids)
        EXPECT_TRUE(scene->GetLevelPtr(id));
}

// Calls DC_CreateLevel directly instead of through a command, and checks what is built for a peg,
// for a camera and for a kind it does not build.
TEST_F(ElementCommands, a_peg_is_not_scene_visible_and_a_camera_takes_the_default_size)
{
    std::vector<DopeSheetLevelId> ids;
    std::vector<AS_CommonLevelId> sharedIds;
    AS_DopeSheetLevelObj* peg = DC_CreateLevel(scene, 1, UT_String("Peg"), AS_PEG_LEVEL, 12, ids, sharedIds);
    ASSERT_TRUE(dynamic_cast<AS_PegLevelObj*>(peg));
    EXPECT_FALSE(Order().IsSceneVisible(Node(peg->GetLevelId())));
    // The duration passed in, 12, must become the peg's own.
    EXPECT_EQ(dynamic_cast<AS_PegLevelObj*>(peg)->GetPegDuration(), 12);

    // The link is scoped, so it lasts to the end of the test and covers both the default camera
    // and the camera created after it.
    SP_CameraBuilder cameras;
    UT_Link<AS_CameraBuilder>::Scope link(&cameras);
    scene->AddDefaultCamera(640, 480);
    const auto* standard = dynamic_cast<const AS_CameraLevelObj*>(scene->GetDefaultCamera());
    ASSERT_TRUE(standard);
    auto* camera = dynamic_cast<AS_CameraLevelObj*>(
        DC_CreateLevel(scene, 1, UT_String("Cam"), AS_CAMERA_LEVEL, 10, ids, sharedIds));
    ASSERT_TRUE(camera);
    // Compared with the default camera and not with 640 and 480, because the rule is that the size
    // is taken over from that camera.
    EXPECT_EQ(camera->GetWidth(), static_cast<int>(standard->GetWidth()));
    EXPECT_EQ(camera->GetHeight(), static_cast<int>(standard->GetHeight()));

    // A kind above 5 builds nothing.
    const std::size_t count = ids.size();
    // The list already holds ids from the calls above, so its size is compared with the count
    // taken just before: a call that builds nothing must add no id.
    EXPECT_EQ(DC_CreateLevel(scene, 1, UT_String("X"), AS_EFFECT_LEVEL, 0, ids, sharedIds), nullptr);
    EXPECT_EQ(ids.size(), count);
}

// Covers two placements: in front of a timeline column at the top, and beside a target that has a
// parent.
TEST_F(ElementCommands, placed_in_front_of_a_column_the_new_element_takes_it_and_shares_the_targets_parent)
{
    // Timeline columns: C, B, A (newest first) and two more.
    for (const char* name : {"D", "E"}) {
        elements.push_back(Level::BuildLevel(UT_String(name), scene->GetNextLevelId()));
        scene->AddLevel(elements.back());
    }
    // Columns count from 0, so this is the fourth. The element standing there is remembered by id
    // and must be found at 4 once the new one has taken 3.
    const AS_COVisIdx third(AS_COVisIdx::eTimeline, 3);
    const DopeSheetLevelId former = Order().GetVisibleLevelId(third);
    DC_CreateLevelCommand create(&project, false, 1, UT_String("New"), AS_VECTOR_LEVEL, third, 0, SceneId(),
                                 true);
    // Execute hands back the command that reverses it, which the caller owns; the undo manager
    // takes no part in this test.
    std::unique_ptr<UT_Command> removal(create.Execute());
    ASSERT_TRUE(removal);
    const DopeSheetLevelId made = Order().GetVisibleLevelId(third);
    EXPECT_EQ(scene->GetLevelPtr(made)->GetLevelName(), UT_String("New"));
    EXPECT_EQ(TimelineColumn(former).index, 4);
    // Running the removal gives a reverse of its own. The nameless unique_ptr deletes it at the
    // end of the statement, as nothing is redone here.
    std::unique_ptr<UT_Command>(removal->Execute());
    EXPECT_TRUE(scene->IsLevelDeleted(made));

    // Under a peg: the new element goes under it too, beside the target.
    AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("P"), scene->GetNextLevelId(), 10);
    scene->AddLevel(peg);
    // ChangeParent takes node indexes, which are looked up after the peg was added because adding
    // can shift them.
    ASSERT_TRUE(Order().ChangeParent(Node(B().GetLevelId()), Node(peg->GetLevelId())));
    // With the last argument false the new element lands one node after B in the order; the call
    // above passed true and took the target's column.
    DC_CreateLevelCommand child(&project, false, 1, UT_String("Kid"), AS_VECTOR_LEVEL,
                                TimelineColumn(B().GetLevelId()), 0, SceneId(), false);
    std::unique_ptr<UT_Command> childRemoval(child.Execute());
    ASSERT_TRUE(childRemoval);
    const DopeSheetLevelId kid = Order().GetLevelId(Node(B().GetLevelId()) + 1);
    EXPECT_EQ(scene->GetLevelPtr(kid)->GetLevelName(), UT_String("Kid"));
    // The parent comes back as a node index, so it is compared with the peg's node and not with
    // its id.
    EXPECT_EQ(Order().GetParentIdx(kid), Node(peg->GetLevelId()));
}

// Creates a peg and hangs B under it in one command, then checks that undo restores both the
// elements and the tree, and that redo parents B again.
TEST_F(ElementCommands, create_reparent_puts_the_target_under_the_new_peg_and_undo_restores_the_tree)
{
    // The id list alone would miss a wrong parent if the sequence came out the same, so the bytes
    // of the order are kept too.
    const auto tree = OrderBytes();
    const std::vector<DopeSheetLevelId> before = Present();
    const AS_COVisIdx column = TimelineColumn(B().GetLevelId());
    DC_CreateLevelReparentCommand create(&project, true, UT_String("Peg"), AS_PEG_LEVEL, column, 10,
                                         Cells(B(), 0, 0), SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&create, UT_String("Create")));
    const int parent = Order().GetParentIdx(B().GetLevelId());
    // Node 0 is a valid parent, hence greater or equal; a negative index means that the element
    // has none.
    ASSERT_GE(parent, 0);
    auto* peg = dynamic_cast<AS_PegLevelObj*>(Order().GetLevelPtr(parent));
    ASSERT_TRUE(peg);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Present(), before);
    EXPECT_EQ(OrderBytes(), tree);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_GE(Order().GetParentIdx(B().GetLevelId()), 0);
}

// Makes two effects with one command and walks the order to check where the parameter groups hang.
// One undo must take out effects and groups together.
TEST_F(ElementCommands, an_effect_comes_with_its_parameter_groups_under_it_and_undoes_whole)
{
    const std::vector<DopeSheetLevelId> before = Present();
    DC_CreateEffectCommand create(&project, true, UT_String("Clip"), 2, FX_Factory::kClipEffect,
                                  AS_COVisIdx(), SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&create, UT_String("Effect")));
    // Two effects of one parameter each: four elements, each group under its effect.
    ASSERT_EQ(Present().size(), before.size() + 4);
    int effects = 0;
    for (int node = 0; node < Order().GetSize(); ++node) {
        AS_DopeSheetLevelObj* element = Order().GetLevelPtr(node);
        if (element->GetLevelType() == AS_EFFECT_LEVEL)
            ++effects;
        if (element->GetLevelType() == AS_PARAM_GROUP_LEVEL) {
            // Stops the test if a group has no parent, before that negative index is used to look
            // up an element.
            ASSERT_GE(Order().GetParentIdx(node), 0);
            EXPECT_EQ(Order().GetLevelPtr(Order().GetParentIdx(node))->GetLevelType(), AS_EFFECT_LEVEL);
            EXPECT_TRUE(Order().IsSceneVisible(node));
        }
    }
    EXPECT_EQ(effects, 2);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Present(), before);

    // A kind that names no effect makes nothing and gives none.
    DC_CreateEffectCommand none(&project, true, UT_String("X"), 1, 99, AS_COVisIdx(), SceneId());
    EXPECT_EQ(none.Execute(), nullptr);
}

// Removes an element together with its clone and puts both back. Sharing is then proved by drawing
// through one and reading through the other, not by equal ids alone.
TEST_F(ElementCommands, an_element_and_its_clone_removed_together_come_back_sharing_drawings)
{
    SetCells(A(), {"1", "2"});
    const DopeSheetLevelId aId = A().GetLevelId();
    DC_CloneLevelCommand clone(&project, true, Cells(A(), 0, 0), SceneId(), aId);
    std::unique_ptr<UT_Command> unclone(clone.Execute());
    ASSERT_TRUE(unclone);
    // Names the clone just because nothing else was added since; another element created in
    // between would be the last one instead.
    const DopeSheetLevelId cloneId = scene->GetLastLevelId();
    ASSERT_EQ(scene->GetLevelPtr(cloneId)->GetCommonLevelId(), A().GetCommonLevelId());
    // Taken after cloning, so the state to come back to holds both elements.
    const auto tree = OrderBytes();

    ListRecorder lists;
    project.GetDopeSheetNotifProxy()->AddObserver(&lists);
    DC_RemoveLevelCommand removal(&project, true, SceneId(), {aId, cloneId});
    std::unique_ptr<UT_Command> back(removal.Execute());
    ASSERT_TRUE(back);
    EXPECT_TRUE(scene->IsLevelDeleted(cloneId));
    // Data of clones removed together is announced once.
    ASSERT_FALSE(lists.lists.empty());
    EXPECT_EQ(lists.lists[0].kind, AS_DopeSheetUpdateData::eLevelsRemoved);
    // Two elements are removed but they stand on one set of data, so the list of shared ids has
    // one entry and not two.
    EXPECT_EQ(lists.lists[0].shared.size(), 1u);

    // Running the reverse puts both elements back and returns a removal again, which must not be
    // null.
    std::unique_ptr<UT_Command> again(back->Execute());
    project.GetDopeSheetNotifProxy()->RemoveObserver(&lists);
    ASSERT_TRUE(again);
    // Looked up afresh by id, so the test does not depend on the elements coming back as the same
    // objects.
    auto* a = dynamic_cast<Level*>(scene->GetLevelPtr(aId));
    auto* b = dynamic_cast<Level*>(scene->GetLevelPtr(cloneId));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetCommonLevelId(), b->GetCommonLevelId());
    // One set of drawings: a drawing made through one shows in the other.
    Draw(*a, "3");
    EXPECT_EQ(Drawings(*b), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(OrderBytes(), tree);
}

// Removing many elements at once looks up the clone each one leaves behind
// without a pass over the scene each: the answers must be the scene's own
// search with the rest of the list left out, for lists in any order.
TEST_F(ElementCommands, the_clones_left_behind_are_the_ones_the_scene_finds)
{
    // Index 0 is A, 1 to 4 are clones of A, and 5 is a clone of the clone at 2, so clones made at
    // second hand are covered.
    std::vector<DopeSheetLevelId> all{A().GetLevelId()};
    for (int i = 0; i < 4; ++i)
        all.push_back(scene->CloneLevel(A().GetLevelId(), DopeSheetLevelId(-1), false));
    all.push_back(scene->CloneLevel(all[2], DopeSheetLevelId(-1), false));
    // The numbers are indexes into all. The lists run forwards, backwards, with gaps, with a
    // single entry, with the same element twice, and empty.
    const std::vector<std::vector<std::size_t>> lists = {
        {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {2, 0, 4}, {1}, {3, 3, 1}, {}};
    for (const auto& picks : lists) {
        std::vector<DopeSheetLevelId> ids;
        for (std::size_t pick : picks)
            ids.push_back(all[pick]);
        DC_CloneBrothers brothers(*scene, ids);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // The rest starts at i itself and leaves out what was passed already. For the picks 2,
            // 0, 4 at i = 1 it holds all[0] and all[4], so all[2] can be an answer again.
            const std::vector<DopeSheetLevelId> rest(ids.begin() + static_cast<std::ptrdiff_t>(i), ids.end());
            // No clone becomes id -1 on both sides, so two answers of none compare equal and no
            // null pointer is followed.
            auto idOf = [](const AS_ClonableLevel* level) {
                return level ? level->GetLevelId() : DopeSheetLevelId(-1);
            };
            EXPECT_EQ(idOf(brothers.Next(i)), idOf(scene->FindCloneBrotherLevel(ids[i], rest))) << i;
        }
    }
}

// The counterpart of removing both: while a clone stays, the data is still in use, so the record
// names the element but no shared id.
TEST_F(ElementCommands, removing_an_element_whose_clone_stays_announces_no_shared_data)
{
    DopeSheetLevelId cloneId;
    const DopeSheetLevelId aId = A().GetLevelId();
    ASSERT_TRUE(DC_CloneLevel(scene, aId, cloneId, true));
    ListRecorder lists;
    project.GetDopeSheetNotifProxy()->AddObserver(&lists);
    DC_RemoveLevelCommand removal(&project, true, SceneId(), {aId});
    std::unique_ptr<UT_Command> back(removal.Execute());
    project.GetDopeSheetNotifProxy()->RemoveObserver(&lists);
    ASSERT_TRUE(back);
    ASSERT_FALSE(lists.lists.empty());
    EXPECT_TRUE(lists.lists[0].shared.empty());
    // Put back, it shares the clone's data again.
    std::unique_ptr<UT_Command> again(back->Execute());
    ASSERT_TRUE(scene->GetLevelPtr(aId));
    EXPECT_FALSE(scene->IsLevelDeleted(aId));
    EXPECT_EQ(scene->GetLevelPtr(aId)->GetCommonLevelId(), scene->GetLevelPtr(cloneId)->GetCommonLevelId());

    std::vector<AS_CommonLevelId> ids;
    // Three elements give two ids: B has data of its own, and the element and its clone count once
    // between them.
    DC_BuildCommonLevelIds(*scene, {B().GetLevelId(), aId, cloneId}, ids);
    EXPECT_EQ(ids.size(), 2u);

    // Ids of elements that are not there: nothing removed, no reverse.
    DC_RemoveLevelCommand nothing(&project, true, SceneId(), {DopeSheetLevelId(999)});
    EXPECT_EQ(nothing.Execute(), nullptr);
}

// A duplicate differs from a clone in its common id, which must be a new one. Running the returned
// command must mark the copy as deleted.
TEST_F(ElementCommands, a_duplicate_has_data_of_its_own_and_its_removal_undoes_it)
{
    SetCells(A(), {"1"});
    DC_DuplicateLevelCommand duplicate(&project, true, Cells(A(), 0, 0), SceneId(), A().GetLevelId());
    std::unique_ptr<UT_Command> removal(duplicate.Execute());
    ASSERT_TRUE(removal);
    const DopeSheetLevelId copy = scene->GetLastLevelId();
    EXPECT_NE(scene->GetLevelPtr(copy)->GetCommonLevelId(), A().GetCommonLevelId());
    std::unique_ptr<UT_Command>(removal->Execute());
    EXPECT_TRUE(scene->IsLevelDeleted(copy));
    // The cells are valid but the id to clone belongs to no element, so Execute gives null: there
    // is nothing to reverse.
    DC_CloneLevelCommand missing(&project, true, Cells(A(), 0, 0), SceneId(), DopeSheetLevelId(999));
    EXPECT_EQ(missing.Execute(), nullptr);
}

} // namespace
