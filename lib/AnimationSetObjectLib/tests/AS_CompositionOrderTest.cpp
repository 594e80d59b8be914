/*
 * Checks the composition order, a flat list of nodes in tree order where a node's depth alone
 * decides which earlier node is its parent. The fixture fills a scene from a list of level types
 * and depths, and tests compare the tree as text after moves, deletions and reordering, or ask for
 * parents, children and visible indexes. Most methods take node indexes, which shift with each
 * change and differ from level ids; -1 stands for the root. Further tests cover the cached frame
 * range and the stream format, including trees that must be refused.
 */
#include "AS_SPCompositionOrder.h"
#include "AS_TestLevels.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A scene whose tree is built node by node: levels of the given kinds, with
// ids 1, 2, 3 ... in the order of the list.
class CompositionOrderTest : public ::testing::Test
{
protected:
    void Build(const std::vector<std::pair<AS_DopeSheetLevelType, int>>& nodes)
    {
        m_scene.Initialize(AS_DopeSheetId(1), UT_String("Scene"), nullptr);
        // Added last first, since each new level goes to the front.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            m_scene.AddLevel(
                new AS_TestLevel(it->first, DopeSheetLevelId(Id(it - nodes.rbegin(), nodes.size()))));
        // The depths are appended and never cleared, so Build is meant to run once per test.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            m_depths.push_back(nodes[i].second);
        SetDepths();
    }
    // "id:depth" for every node in tree order.
    std::string Tree() const
    {
        // A space follows every node, the last one too, so the expected texts end in a space.
        std::string text;
        for (const auto& node : Order().GetNodes())
            text += std::to_string(node.levelId) + ":" + std::to_string(node.depth) + " ";
        return text;
    }
    AS_SPCompositionOrder& Order() const
    {
        // The cast is needed because this method is const and the scene's getter is not. The
        // result is the scene's own order, so changes made through it are lasting.
        return *const_cast<CDopeSheetObj&>(m_scene).GetSPCompositionOrder();
    }

    CDopeSheetObj m_scene;

private:
    // With four nodes, the first one added has reversed 0 and gets id 4, the last one has reversed
    // 3 and gets id 1, so the ids rise in list order.
    static int Id(long reversed, std::size_t count) { return static_cast<int>(count - reversed); }
    // Depths cannot be given through AddLevel: move nodes under their parents.
    void SetDepths()
    {
        // Runs from front to back, so a parent already has its final place and depth when its
        // children are moved under it.
        for (int i = 0; i < Order().GetSize(); ++i) {
            if (m_depths[i] == 1)
                continue;
            // Walks back to the nearest earlier node of smaller depth. For depths 1 2 3 2 and i =
            // 3 it passes nodes 2 and 1 and stops at node 0. The first depth has to be 1, or the
            // walk would leave the list.
            int parent = i - 1;
            while (m_depths[parent] >= m_depths[i])
                --parent;
            // Reparenting moves the node to the end of its parent's children,
            // which is where it already stands in the list.
            Order().ChangeParent(i, parent);
        }
    }
    std::vector<int> m_depths;
};

TEST_F(CompositionOrderTest, levels_added_one_after_the_other_appear_in_reverse_order)
{
    m_scene.Initialize(AS_DopeSheetId(1), UT_String("Scene"), nullptr);
    m_scene.AddLevel(new AS_TestLevel(AS_VECTOR_LEVEL, 10));
    m_scene.AddLevel(new AS_TestLevel(AS_VECTOR_LEVEL, 11));
    EXPECT_EQ(Tree(), "11:1 10:1 ");
}

TEST_F(CompositionOrderTest, change_parent_moves_a_branch_to_the_end_of_the_new_parent)
{
    //  1 peg        3 peg
    //   2            1 peg
    //  3 peg    ->    2
    //  4              4
    Build({{AS_PEG_LEVEL, 1}, {AS_VECTOR_LEVEL, 2}, {AS_PEG_LEVEL, 1}, {AS_VECTOR_LEVEL, 2}});
    ASSERT_EQ(Tree(), "1:1 2:2 3:1 4:2 ");
    // The arguments are node indexes: node 0 (id 1) goes under node 2 (id 3). Its child moves
    // along and both become one deeper.
    EXPECT_TRUE(Order().ChangeParent(0, 2));
    EXPECT_EQ(Tree(), "3:1 4:2 1:2 2:3 ");
    // After the first move id 1 stands at index 2; parent -1 takes it back to the top level.
    EXPECT_TRUE(Order().ChangeParent(2, -1));
    EXPECT_EQ(Tree(), "3:1 4:2 1:1 2:2 ");
    // Never into its own branch.
    EXPECT_FALSE(Order().ChangeParent(2, 3));
}

TEST_F(CompositionOrderTest, deleting_a_peg_keeps_or_removes_its_children)
{
    Build({{AS_PEG_LEVEL, 1}, {AS_VECTOR_LEVEL, 2}, {AS_VECTOR_LEVEL, 2}, {AS_SOUND_LEVEL, 1}});
    // A copy by value, assigned back below so that both ways of deleting start from the same tree.
    AS_SPCompositionOrder copy = Order();
    Order().DeleteLevel(0, false);
    // The two children stay in place and move up from depth 2 to 1.
    EXPECT_EQ(Tree(), "2:1 3:1 4:1 ");
    Order() = copy;
    Order().DeleteLevel(0, true);
    EXPECT_EQ(Tree(), "4:1 ");
}

TEST_F(CompositionOrderTest, reorder_places_a_branch_before_or_after_the_target)
{
    Build({{AS_VECTOR_LEVEL, 1}, {AS_VECTOR_LEVEL, 1}, {AS_PEG_LEVEL, 1}, {AS_VECTOR_LEVEL, 2}});
    AS_SPCompositionOrder copy = Order();
    // Moves node 0 next to node 2; the last argument chooses before (true) or after (false).
    Order().ReorderLevel(0, 2, true);
    EXPECT_EQ(Tree(), "2:1 1:1 3:1 4:2 ");
    Order() = copy;
    // After the last top-level node: behind its children.
    Order().ReorderLevel(0, 2, false);
    EXPECT_EQ(Tree(), "2:1 3:1 4:2 1:1 ");
    Order() = copy;
    Order().ReorderLevel(2, 0, true);
    // Id 3 takes its child along, and the child keeps depth 2.
    EXPECT_EQ(Tree(), "3:1 4:2 1:1 2:1 ");
}

TEST_F(CompositionOrderTest, the_dope_sheet_lists_only_visible_cell_elements)
{
    Build({{AS_PEG_LEVEL, 1},
           {AS_SOUND_LEVEL, 2},
           {AS_CAMERA_LEVEL, 1},
           {AS_VECTOR_LEVEL, 1},
           {AS_MEDIA_LINK_LEVEL, 1}});
    const auto dopeSheet = AS_COVisIdx::eDopeSheet;
    // Ids 2, 4 and 5 count; the peg and the camera do not. The sound counts although it lies under
    // the peg.
    ASSERT_EQ(Order().GetVisibleSize(dopeSheet), 3);
    EXPECT_EQ(Order().GetVisibleLevelId(dopeSheet, 0), 2);
    EXPECT_EQ(Order().GetVisibleLevelId(dopeSheet, 1), 4);
    EXPECT_EQ(Order().GetVisIdxFromLevelId(dopeSheet, 1).index, -1); // a peg never
    EXPECT_EQ(Order().GetVisIdxFromIdx(dopeSheet, 3).index, 1);
    // Takes a node index, so this hides id 2. The columns behind it close up, and id 4 moves from
    // index 1 to 0.
    Order().SetLevelVisible(1, false);
    EXPECT_EQ(Order().GetVisibleSize(dopeSheet), 2);
    EXPECT_EQ(Order().GetVisibleLevelId(dopeSheet, 0), 4);
    EXPECT_EQ(Order().GetVisibleLevelId(dopeSheet, 1), 5);
    // Invalid visible indexes answer -1 or null.
    EXPECT_EQ(Order().GetIdxFromVisIdx(dopeSheet, 2), -1);
    EXPECT_EQ(Order().GetIdxFromVisIdx(AS_COVisIdx::eTimeline, -1), -1);
    EXPECT_EQ(Order().GetLevelVisiblePtr(static_cast<AS_COVisIdx::eVisGroup>(3), 0), nullptr);
    // Hiding the sound changed the dope sheet only; the timeline still counts all five nodes.
    EXPECT_EQ(Order().GetVisibleSize(AS_COVisIdx::eTimeline), 5);
}

TEST_F(CompositionOrderTest, tree_queries_follow_the_depths)
{
    //  1 peg
    //   2 peg
    //    3
    //   4
    //  5
    Build({{AS_PEG_LEVEL, 1},
           {AS_PEG_LEVEL, 2},
           {AS_VECTOR_LEVEL, 3},
           {AS_VECTOR_LEVEL, 2},
           {AS_VECTOR_LEVEL, 1}});
    ASSERT_EQ(Tree(), "1:1 2:2 3:3 4:2 5:1 ");
    EXPECT_EQ(Order().GetParentIdx(2), 1);
    EXPECT_EQ(Order().GetParentIdx(4), -1);
    // The argument type picks the overload: a plain int is a node index, a DopeSheetLevelId is an
    // id. Id 4 is node 3, and its parent is node 0.
    EXPECT_EQ(Order().GetParentIdx(DopeSheetLevelId(4)), 0);
    EXPECT_TRUE(Order().IsAncestorOf(0, 2));
    // A node counts as its own ancestor, and -1 is the ancestor of every node.
    EXPECT_TRUE(Order().IsAncestorOf(2, 2));
    EXPECT_TRUE(Order().IsAncestorOf(-1, 4));
    EXPECT_FALSE(Order().IsAncestorOf(3, 2));
    EXPECT_FALSE(Order().IsAncestorOf(0, -1));
    // The position counts from 0. With true only direct children count (1 and 3), so position 1 is
    // node 3; with false all descendants count (1, 2, 3), so it is node 2 and position 3 is past
    // the end.
    EXPECT_EQ(Order().GetChildIndex(0, 1, true), 3);
    EXPECT_EQ(Order().GetChildIndex(0, 1, false), 2);
    EXPECT_EQ(Order().GetChildIndex(0, 3, false), AS_CompositionOrder::kNoChild);
    EXPECT_EQ(Order().GetChildIndex(-1, 1, true), 4);
    EXPECT_EQ(Order().GetNextPegParent(DopeSheetLevelId(3))->GetLevelId(), 2);
    EXPECT_EQ(Order().GetNextPegParent(DopeSheetLevelId(1)), nullptr);
    EXPECT_EQ(Order().GetParent(m_scene.GetLevelPtr(DopeSheetLevelId(4)))->GetLevelId(), 1);
}

std::vector<int> Scan(const AS_CompositionOrder& order, AS_CompositionOrder::ChildScannerBase&& scanner)
{
    std::vector<int> found;
    for (;;) {
        // The scanner holds the progress, so the same object is passed each time. Completion is
        // tested before the node is kept, because the value returned with it is not a child.
        const int node = order.GetNextChild(scanner);
        if (scanner.IsScanComplete())
            return found;
        found.push_back(node);
    }
}

TEST_F(CompositionOrderTest, child_scanners_walk_the_children_they_are_made_for)
{
    Build({{AS_PEG_LEVEL, 1},
           {AS_PEG_LEVEL, 2},
           {AS_VECTOR_LEVEL, 3},
           {AS_VECTOR_LEVEL, 2},
           {AS_VECTOR_LEVEL, 1}});
    auto* order = &Order();
    using CO = AS_CompositionOrder;
    EXPECT_EQ(Scan(*order, CO::ImmediateChildScanner(order, -1)), (std::vector<int>{0, 4}));
    EXPECT_EQ(Scan(*order, CO::AllChildScanner(order, 0)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Scan(*order, CO::ImmediateChildScanner(order, 0)), (std::vector<int>{1, 3}));
    // Node 1 is a peg: it is reported but not entered, so node 2 is missing.
    EXPECT_EQ(Scan(*order, CO::NoPegRecursionChildScanner(order, 0)), (std::vector<int>{1, 3}));
    EXPECT_EQ(Scan(*order, CO::AllChildScanner(order, 4)), std::vector<int>{});
    // A start node outside the list gives an empty scan, the same answer as a leaf.
    EXPECT_EQ(Scan(*order, CO::AllChildScanner(order, 99)), std::vector<int>{});
}

TEST_F(CompositionOrderTest, frame_range_covers_scene_visible_levels_until_invalidated)
{
    m_scene.Initialize(AS_DopeSheetId(1), UT_String("Scene"), nullptr);
    int first = 0;
    int last = 0;
    // This call also caches the empty range, which the next check still sees after two levels were
    // added.
    Order().GetFrameRange(first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    m_scene.AddLevel(new AS_TestLevel(AS_VECTOR_LEVEL, 1, 3, 7));
    m_scene.AddLevel(new AS_TestLevel(AS_VECTOR_LEVEL, 2, 5, 20));
    // Cached until someone says the content changed.
    Order().GetFrameRange(first, last);
    EXPECT_EQ(last, -1);
    m_scene.InvalidateFrameRange();
    EXPECT_EQ(m_scene.GetDSMaxRange(), 20);
    Order().GetFrameRange(first, last);
    EXPECT_EQ(first, 3);
    // Node 0 is the level added last, with frames 5 to 20; without it the range ends at 7.
    Order().SetSceneVisible(0, false);
    m_scene.InvalidateFrameRange();
    EXPECT_EQ(m_scene.GetDSMaxRange(), 7);
    EXPECT_EQ(Order().CalculateCellRange(), 7);
}

TEST(CompositionOrderStream, show_child_elements_is_stored_from_version_53)
{
    for (int version : {52, 57}) {
        AS_SPCompositionOrder order;
        order.AddLevel(DopeSheetLevelId(5), false);
        order.SetShowChildElements(0, false);
        order.SetCollapsed(0, true);
        order.SetSceneVisible(0, false);
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        store.SetFileVersion(version);
        order.Store(store);
        store.Rewind();
        AS_SPCompositionOrder read;
        read.Load(store);
        ASSERT_EQ(read.GetSize(), 1) << version;
        EXPECT_EQ(read.GetLevelId(0), 5);
        EXPECT_FALSE(read.IsLevelVisible(0));
        EXPECT_TRUE(read.IsCollapsed(0));
        EXPECT_FALSE(read.IsSceneVisible(0));
        // Version 52 has no place for this flag, so the false that was set is lost and the reader
        // falls back to true; version 57 brings it back as false.
        EXPECT_EQ(read.IsShowChildElements(0), version < 53) << version;
        // A hidden level is still considered, but it does not show in the timeline.
        EXPECT_TRUE(read.IsConsidered(0));
        EXPECT_FALSE(read.IsTimelineVisible(0));
    }
}

} // namespace

namespace {

TEST(CompositionOrderStream, a_tree_that_skips_a_level_of_depth_is_refused)
{
    // The three trees start below the top level, jump from depth 1 to 3, and go below depth 1.
    for (const std::vector<int>& depths :
         {std::vector<int>{2}, std::vector<int>{1, 3}, std::vector<int>{1, 0}}) {
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        store << static_cast<int>(depths.size());
        for (int depth : depths)
            store << 2001 << true << depth << false << true << true;
        store.Rewind();
        AS_SPCompositionOrder order;
        EXPECT_THROW(order.Load(store), DB_Exception) << depths.back();
    }
}

} // namespace
