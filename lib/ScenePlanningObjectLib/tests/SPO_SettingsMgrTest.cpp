// The scene-planning settings of a document: defaults and the playback range.

#include "SPO_SettingsMgr.h"

#include "AS_SPCompositionOrder.h"
#include "AS_TestLevels.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "SP_StartUpLinks.h"

#include <gtest/gtest.h>

namespace {

// Counts the notifications and ignores what they carry, so a test can tell whether one was sent at
// all.
class Counting : public SPO_SettingsObserverInterface
{
public:
    void OnUpdateSPSettings(const SPO_SettingsUpdateData&) override { ++calls; }
    int calls = 0;
};

// Two scenes with different drawn ranges, 0 to 23 and 5 to 9, with the first one current. The
// links are declared before the project, so they are installed before it is built and outlive it.
class PlaybackRange : public testing::Test
{
protected:
    PlaybackRange()
    {
        m_project.InitializeEmptyAnim(UT_String("Project"));
        m_first = m_project.GetCurrentDopeSheet();
        Drawn(m_first, 0, 23);
        m_second = new CDopeSheetObj;
        m_second->Initialize(m_project.GetNextDopeSheetId(), UT_String("Two"),
                             m_project.GetMainPaletteList());
        m_project.AddDopeSheet(m_second, -1);
        Drawn(m_second, 5, 9);
    }
    static void Drawn(CDopeSheetObj* scene, long first, long last)
    {
        scene->AddLevel(new AS_TestLevel(AS_VECTOR_LEVEL, scene->GetNextLevelId(), first, last));
        // The frame range is invalidated after the level is added, so that the next query takes
        // the new level into account.
        scene->GetSPCompositionOrder()->InvalidateFrameRange();
    }

    SP_StartUpLinks m_links;
    CAnimationSetObj m_project;
    CDopeSheetObj* m_first = nullptr;
    CDopeSheetObj* m_second = nullptr;
};

// Setters only store their value; observers hear of a change when the caller sends
// UpdateAllObserver itself. Several settings can thus be changed before a single notice.
TEST(SettingsMgr, a_new_manager_shows_frame_ticks_only_and_setting_a_flag_notifies_nobody)
{
    SPO_SettingsMgr settings(nullptr);
    EXPECT_TRUE(settings.DisplayPegTicks());
    EXPECT_FALSE(settings.DisplayAllPegs() || settings.DisplayPegGhosts() || settings.ShowElementArms() ||
                 settings.DisplayPivotPath() || settings.DisableAllEffects() || settings.IsPegOnlyMode() ||
                 settings.IsPlaybackFreeRange());
    Counting observer;
    settings.AddObserver(&observer);
    settings.SetDisplayAllPegs(true);
    settings.SetDisableAllEffects(true);
    settings.SetPlaybackStartFrame(4);
    EXPECT_TRUE(settings.DisplayAllPegs());
    EXPECT_EQ(observer.calls, 0);
    settings.UpdateAllObserver(nullptr, SPO_SettingsUpdateData{SPO_SettingsUpdateData::kPlaybackStartFrame});
    EXPECT_EQ(observer.calls, 1);
    // Without a project there is no scene range.
    EXPECT_EQ(settings.GetPlaybackStartFrame(), -1);
}

TEST_F(PlaybackRange, the_range_follows_the_current_scene_until_the_free_range_is_on)
{
    SPO_SettingsMgr settings(&m_project);
    EXPECT_EQ(settings.GetPlaybackStartFrame(), 0);
    EXPECT_EQ(settings.GetPlaybackEndFrame(), 23);
    settings.SetPlaybackStartFrame(10);
    EXPECT_EQ(settings.GetPlaybackStartFrame(), 0);

    // Turning the free range on replaces the stored 10 by the scene's range.
    settings.SetPlaybackFreeRange(true);
    EXPECT_EQ(settings.GetPlaybackStartFrame(), 0);
    settings.SetPlaybackEndFrame(12);
    // The second scene ends at 9, but the free range belongs to the settings and keeps its end of
    // 12 across the change of scene.
    m_project.SetCurrentDopeSheet(m_second->GetDopeSheetId());
    EXPECT_EQ(settings.GetPlaybackEndFrame(), 12);

    // With the free range off, the range comes from the scene that is now current, 5 to 9, and not
    // from the one that was current when it was turned on.
    settings.SetPlaybackFreeRange(false);
    EXPECT_EQ(settings.GetPlaybackStartFrame(), 5);
    EXPECT_EQ(settings.GetPlaybackEndFrame(), 9);
}

} // namespace
