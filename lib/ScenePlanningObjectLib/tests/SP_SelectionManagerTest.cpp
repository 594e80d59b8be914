/*
 * Checks how the global selection follows the project: which notices empty it, which leave it
 * alone and what remains once the project is gone. SP_StartUpLinks connects the global selection
 * manager, and the project's notification proxy then delivers scene and level notices to it. The
 * manager acts on the global cell iterator, whose state the tests read back. Both observables are
 * global and shared by the tests, so each test sets up its own links and project first.
 */
#include "SP_SelectionMgrObservable.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "SP_StartUpLinks.h"

#include <gtest/gtest.h>

namespace {

using Data = AS_DopeSheetUpdateData;

// The links are declared before the project, so the selection manager is installed when the
// project sets its current scene, and is still there when the project is destroyed.
class SelectionManagerTest : public ::testing::Test
{
protected:
    SelectionManagerTest()
    {
        m_project.InitializeEmptyAnim(UT_String("A"));
        m_scene = m_project.GetCurrentDopeSheet();
    }

    // The global iterator on the scene's first level, that level selected.
    void SelectFirstLevel()
    {
        AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx(AS_COVisIdx::eTimeline, 0));
    }

    // Sends a notice through the project's proxy without making the change it announces. The scene
    // and its levels stay as they were, so any effect on the selection comes from the notice
    // alone.
    void Send(int subject, Data::enNotifKind kind, std::vector<DopeSheetLevelId> ids = {})
    {
        Data data;
        data.subject = subject;
        data.kind = kind;
        data.scene = m_scene;
        data.levelIds = std::move(ids);
        m_project.GetDopeSheetNotifProxy()->UpdateAllObserver(nullptr, data);
    }

    SP_StartUpLinks m_links;
    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
};

// Initialising the project is enough to connect the manager to the scene's composition order, and
// connecting selects nothing by itself.
TEST_F(SelectionManagerTest, the_current_scene_connects_the_global_selection_with_an_empty_selection)
{
    EXPECT_EQ(UT_Link<AS_SelectionTracker>::Get(), &SP_GlobalSelectionMgrObservable);
    EXPECT_TRUE(SP_GlobalSelectionMgrObservable.IsConnectedTo(&m_project));
    EXPECT_EQ(SP_GlobalSelectionMgrObservable.GetCompositionOrder(), m_scene->GetSPCompositionOrder());
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetDopeSheet(), m_scene);
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsEmptySelection());
}

TEST_F(SelectionManagerTest, removing_the_current_level_empties_the_selection_and_others_do_not)
{
    SelectFirstLevel();
    const DopeSheetLevelId current = AS_GlobalCellIteratorObservable.GetCurrentLevelId();
    ASSERT_NE(current, kNoLevelId);
    // An id 100 above the current one stands for some other level. The second notice lists the
    // current level after it, so the whole list has to be searched and not just its first entry.
    Send(Data::eLevelSubject, Data::eLevelsRemoved, {DopeSheetLevelId(current + 100)});
    EXPECT_FALSE(AS_GlobalCellIteratorObservable.IsEmptySelection());
    Send(Data::eLevelSubject, Data::eLevelsRemoved, {DopeSheetLevelId(current + 100), current});
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsEmptySelection());
}

TEST_F(SelectionManagerTest, only_a_change_of_current_scene_empties_the_selection_among_scene_notices)
{
    SelectFirstLevel();
    m_project.GetDopeSheetNotifProxy()->NotifyDopeSheet(nullptr, Data::eDopeSheetPropertiesChanged, *m_scene);
    // The notice sent before the change must leave the selection alone; only the one sent after it
    // empties the selection.
    Send(Data::eSceneSubject, Data::eBeforeCurrentDopeSheetChanged);
    EXPECT_FALSE(AS_GlobalCellIteratorObservable.IsEmptySelection());
    Send(Data::eSceneSubject, Data::eCurrentDopeSheetChanged);
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsEmptySelection());
}

TEST_F(SelectionManagerTest, a_deleted_motion_point_reselects_the_current_level)
{
    AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx::eTimeline, 2, 0, 4, 0);
    // The notice is built by hand because Send fills in level ids but not the level pointer that
    // this kind carries.
    Data data;
    data.subject = Data::eScenePlanningSubject;
    data.kind = Data::eMotionPointDeleted;
    data.level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    m_project.GetDopeSheetNotifProxy()->UpdateAllObserver(nullptr, data);
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsWholeLevels());
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsOneLevelSelection());
}

// The project dies at the inner brace while the links are still installed. The global observables
// outlive it, so they must let go of the project and its scene or they would hold dangling
// pointers.
TEST(SelectionManagerLifetime, a_destroyed_project_leaves_nothing_connected)
{
    SP_StartUpLinks links;
    {
        CAnimationSetObj project;
        project.InitializeEmptyAnim(UT_String("B"));
        EXPECT_TRUE(SP_GlobalSelectionMgrObservable.IsConnectedTo(&project));
    }
    EXPECT_EQ(SP_GlobalSelectionMgrObservable.GetProject(), nullptr);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetDopeSheet(), nullptr);
}

// The links hold only while the installer lives. The nulls after the scope are the values from
// before it, so this test needs no other installer to be alive at the time.
TEST(StartUpLinks, the_installer_links_fonts_selection_and_shaders_and_puts_back_what_was_there)
{
    {
        SP_StartUpLinks links;
        EXPECT_NE(UT_Link<const GR_TextFontAccess>::Get(), nullptr);
        EXPECT_EQ(UT_Link<AS_SelectionTracker>::Get(), &SP_GlobalSelectionMgrObservable);
        EXPECT_NE(UT_Link<CM_GradientCanvasLink>::Get(), nullptr);
        EXPECT_NE(UT_Link<CM_TextureCanvasLink>::Get(), nullptr);
    }
    EXPECT_EQ(UT_Link<const GR_TextFontAccess>::Get(), nullptr);
    EXPECT_EQ(UT_Link<AS_SelectionTracker>::Get(), nullptr);
    EXPECT_EQ(UT_Link<CM_GradientCanvasLink>::Get(), nullptr);
    EXPECT_EQ(UT_Link<CM_TextureCanvasLink>::Get(), nullptr);
}

} // namespace
