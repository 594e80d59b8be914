/*
 * Checks that cell iterators stay usable while the project changes under them. The fixture builds
 * a project with two scenes; the tests place an iterator with SetCurrentPos or SetSelection,
 * switch the current scene or delete a scene or level, and read the position back. Plain iterators
 * are brought up to date here by ValidateIterator, while the shared
 * AS_GlobalCellIteratorObservable follows the project and the notices sent through its
 * AS_DopeSheetNotifProxy. That global object outlives every fixture, so the last test checks that
 * it lets go of a destroyed project.
 */
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_SPCompositionOrder.h"
#include "AS_TestLevels.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"

#include <gtest/gtest.h>

namespace {

using Group = AS_COVisIdx::eVisGroup;
constexpr Group kTimeline = AS_COVisIdx::eTimeline;
constexpr Group kDopeSheet = AS_COVisIdx::eDopeSheet;

// Scene A (current) and scene B, each with a drawing 2003 (node 0) and a
// camera 2002 (node 1); B has a sound 2004 of frames 0 .. 19 in front.
class IteratorTest : public ::testing::Test
{
protected:
    // Scene A stays current after B is added, and the tests that never call SetCurrentDopeSheet
    // rely on that. The sound is added after the default levels and a new level goes to the front,
    // so in B the sound is node 0, the drawing node 1 and the camera node 2.
    IteratorTest()
    {
        m_project.InitializeEmptyAnim(UT_String("A"));
        m_a = m_project.GetCurrentDopeSheet();
        m_b = new CDopeSheetObj;
        m_b->Initialize(m_project.GetNextDopeSheetId(), UT_String("B"), m_project.GetMainPaletteList());
        m_b->AddDefaultLevelsForNewScene(500, 375);
        m_b->AddLevel(new AS_TestLevel(AS_SOUND_LEVEL, m_b->GetNextLevelId(), 0, 19));
        m_project.AddDopeSheet(m_b, -1);
    }

    AS_COVisIdx Timeline(CDopeSheetObj* scene, int id) const
    {
        return scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(kTimeline, DopeSheetLevelId(id));
    }

    // An iterator on scene B at the given level and frame.
    AS_CellIterator OnB(int levelId, int frame) const
    {
        AS_CellIterator iterator(m_b, m_b->GetSPCompositionOrder());
        iterator.SetCurrentPos(frame, Timeline(m_b, levelId));
        return iterator;
    }

    // Declared before m_project, so it is constructed first and still exists while the project is
    // destroyed.
    AS_TestCameraBuilder m_cameras;
    CAnimationSetObj m_project;
    CDopeSheetObj* m_a = nullptr;
    CDopeSheetObj* m_b = nullptr;
};

TEST_F(IteratorTest, a_new_current_scene_binds_the_global_iterator_to_its_first_cell)
{
    // Moves the global iterator off the first cell, so that the reset to frame 0 and index 0 is a
    // real change.
    AS_GlobalCellIteratorObservable.SetCurrentPos(7, AS_COVisIdx(kTimeline, 1));
    m_project.SetCurrentDopeSheet(m_b->GetDopeSheetId());
    const AS_CellIterator& global = AS_GlobalCellIteratorObservable;
    EXPECT_EQ(global.GetDopeSheet(), m_b);
    EXPECT_EQ(global.GetSPCompositionOrder(), m_b->GetSPCompositionOrder());
    EXPECT_EQ(global.GetCurrentPos(), CSelection(0, AS_COVisIdx(kTimeline, 0)));
    EXPECT_TRUE(global.IsOneLevelSelection());
    EXPECT_FALSE(global.IsWholeLevels());
    // Index 0 of B is the sound, because it was added last.
    EXPECT_EQ(global.GetCurrentLevelId(), 2004);
    EXPECT_EQ(global.GetSelectionType(), AS_CellIterator::kSoundBit);
}

TEST_F(IteratorTest, validating_on_the_same_scene_keeps_the_level_and_limits_the_frame)
{
    m_project.SetCurrentDopeSheet(m_b->GetDopeSheetId());
    // Frame 40 lies behind the sound's last frame, 19, so it has to be pulled back, while level
    // 2003 is kept although it is not the first level.
    AS_CellIterator iterator = OnB(2003, 40);
    m_project.ValidateIterator(iterator, true);
    EXPECT_EQ(iterator.GetCurrentFrame(), m_b->GetDSMaxRange());
    EXPECT_EQ(iterator.GetCurrentLevelId(), 2003);
    EXPECT_TRUE(iterator.IsLevelSelected(DopeSheetLevelId(2003)));
}

TEST_F(IteratorTest, validating_on_another_scene_finds_the_level_by_id)
{
    struct Case
    {
        int level;
        bool cellLevelsOnly;
        int expectedLevel; // at the validated position
    };
    // A has no level 2004; a camera is no cell level.
    const Case cases[] = {{2003, true, 2003}, {2002, false, 2002}, {2002, true, 2003}, {2004, false, 2003}};
    // Scene A is still current here, so each iterator moves from B to A. Where the level cannot be
    // taken over, the position falls back to level 2003, which is node 0 of A.
    for (const Case& c : cases) {
        AS_CellIterator iterator = OnB(c.level, 5);
        m_project.ValidateIterator(iterator, c.cellLevelsOnly);
        EXPECT_EQ(iterator.GetDopeSheet(), m_a);
        // A scene without frames leaves the frame alone.
        EXPECT_EQ(iterator.GetCurrentFrame(), 5) << c.level;
        EXPECT_EQ(iterator.GetCurrentLevelId(), c.expectedLevel) << c.level << " " << c.cellLevelsOnly;
        EXPECT_TRUE(iterator.IsOneLevelSelection());
    }
}

TEST_F(IteratorTest, an_iterator_on_a_deleted_scene_is_validated_onto_the_current_one)
{
    m_project.SetCurrentDopeSheet(m_b->GetDopeSheetId());
    AS_CellIterator iterator = OnB(2003, 3);
    // The scene leaves the project, but its object lives on until the next Store. That is why the
    // first iterator can still be matched by level id, and why OnB may use m_b again below.
    m_project.DeleteDopeSheet(m_b->GetDopeSheetId(), false);
    EXPECT_EQ(m_project.GetCurrentDopeSheet(), m_a);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetDopeSheet(), m_a);
    m_project.ValidateIterator(iterator, true);
    EXPECT_EQ(iterator.GetDopeSheet(), m_a);
    EXPECT_EQ(iterator.GetCurrentLevelId(), 2003);

    // Once saved, the scene is gone: its iterator names no level any more.
    AS_CellIterator stale = OnB(2003, 3);
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    // After this call m_b and the scene pointer inside the stale iterator must not be
    // dereferenced.
    m_project.Store(store);
    m_project.ValidateIterator(stale, true);
    EXPECT_EQ(stale.GetDopeSheet(), m_a);
    // With no level id to look up, the position falls back to visible index 0; the frame stays 3,
    // since A has no frames to limit it.
    EXPECT_EQ(stale.GetCurrentPos(), CSelection(3, AS_COVisIdx(kTimeline, 0)));
}

TEST_F(IteratorTest, timing_notices_reach_observers_with_a_copy_of_the_cells)
{
    struct Catcher : AS_DopeSheetObserverInterface
    {
        void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
        {
            // Copies the whole record, so the checks can read the cells after the notification has
            // ended.
            last = data;
            ++count;
        }
        AS_DopeSheetUpdateData last;
        int count = 0;
    } catcher, sender;
    AS_DopeSheetNotifProxy& hub = *m_project.GetDopeSheetNotifProxy();
    // The sender is registered as well, so its count of 0 shows that it was skipped, not that it
    // was unknown to the hub.
    hub.AddObserver(&sender);
    hub.AddObserver(&catcher);
    // Computes the range first; otherwise it could already be out of date and the last check would
    // prove nothing.
    m_b->GetDSMaxRange();
    AS_CellIterator cells = OnB(2004, 6);
    // The numbers are first frame, first index, last frame, last index: frames 2 to 6 of visible
    // level 0, the sound.
    cells.SetSelection(kTimeline, 2, 0, 6, 0);
    hub.NotifyTiming(&sender, AS_DopeSheetUpdateData::eCellsRemoved, cells);
    EXPECT_EQ(sender.count, 0);
    ASSERT_EQ(catcher.count, 1);
    EXPECT_EQ(catcher.last.subject, AS_DopeSheetUpdateData::eTimingSubject);
    EXPECT_EQ(catcher.last.kind, AS_DopeSheetUpdateData::eCellsRemoved);
    EXPECT_EQ(catcher.last.scene, m_b);
    EXPECT_EQ(catcher.last.cellIterator.GetCurrentPos(), cells.GetCurrentPos());
    EXPECT_EQ(catcher.last.cellIterator.GetAbsoluteSelection(), cells.GetAbsoluteSelection());
    // B is not the current scene; its range is marked all the same.
    EXPECT_TRUE(m_b->GetSPCompositionOrder()->IsFrameRangeOutOfDate());
    // Both observers are locals registered by address, so they have to be removed before they go
    // out of scope.
    hub.RemoveObserver(&catcher);
    hub.RemoveObserver(&sender);
}

TEST_F(IteratorTest, the_global_iterator_follows_the_deletion_of_the_last_level)
{
    m_project.SetCurrentDopeSheet(m_b->GetDopeSheetId());
    const int last = m_b->GetSPCompositionOrder()->GetSize() - 1;
    AS_GlobalCellIteratorObservable.SetSelection(kTimeline, 4, last, 4, last);
    AS_GlobalCellIteratorObservable.SetCurrentPos(4, AS_COVisIdx(kTimeline, last));
    // The id has to be read before the deletion, while the iterator still stands on an existing
    // level.
    const DopeSheetLevelId removed = AS_GlobalCellIteratorObservable.GetCurrentLevelId();
    m_b->DeleteLevel(removed, false);
    m_project.GetDopeSheetNotifProxy()->NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelsRemoved, *m_b,
                                                        {removed}, {});
    // With three nodes, last is 2: the position moves from frame 4 on index 2 to frame 0 on index
    // 1, and the selection goes with it.
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentPos(),
              CSelection(0, AS_COVisIdx(kTimeline, last - 1)));
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(AS_COVisIdx(kTimeline, last - 1)));
}

TEST_F(IteratorTest, only_the_global_iterator_returns_to_the_timeline_group)
{
    m_project.SetCurrentDopeSheet(m_b->GetDopeSheetId());
    AS_SPCompositionOrder& order = *m_b->GetSPCompositionOrder();
    ASSERT_GE(order.GetVisibleSize(kDopeSheet), 2);
    AS_CellIterator plain(m_b, &order);
    plain.SetSelection(kDopeSheet, 0, 0, 3, 1);
    EXPECT_EQ(plain.GetSelectionGroup(), kDopeSheet);
    AS_GlobalCellIteratorObservable.SetSelection(kDopeSheet, 0, 0, 3, 1);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectionGroup(), kTimeline);
    for (int column = 0; column < 2; ++column) {
        // The two groups number levels separately, so a column is turned into a node first and the
        // node into its timeline index.
        const int node = order.GetIdxFromVisIdx(AS_COVisIdx(kDopeSheet, column));
        EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(order.GetVisIdxFromIdx(kTimeline, node)));
    }
}

TEST(IteratorLifetime, a_destroyed_project_leaves_the_global_iterator_unbound)
{
    {
        // The inner block destroys the project before the final checks run.
        CAnimationSetObj project;
        project.InitializeEmptyAnim(UT_String("C"));
        EXPECT_EQ(AS_GlobalCellIteratorObservable.GetDopeSheet(), project.GetCurrentDopeSheet());
    }
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetDopeSheet(), nullptr);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr(), nullptr);
}

} // namespace
