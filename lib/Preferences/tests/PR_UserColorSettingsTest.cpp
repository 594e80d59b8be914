/*
 * Checks how PR_UserColorSettings keeps colours, widths, background colours and display switches
 * for elements of a scene. The fixture ties the settings to an in-memory project, and the tests
 * steer that project directly by changing its current scene or erasing a level. Persistence tests
 * write the settings to a memory store at a chosen file version and compare the object read back.
 * Tests that depend on a preference colour swap it in the shared PR_Preferences instance and put
 * the old value back at the end.
 */
#include "PR_UserColorSettings.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "PR_ColorSettingsProject.h"
#include "PR_Preferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

// The settings see elements only through the project; a stand-in is enough here.
class AS_DopeSheetLevelObj
{
public:
    AS_DopeSheetLevelObj(int id, int type) : id(id), type(type) {}
    int id;
    int type;
};

namespace {

using Settings = PR_UserColorSettings::ColumnSettings;

// The project is reduced to what the settings ask of it: the current scene, and whether a level
// exists in a scene. Both are public fields, so a test changes the answers by assigning to them.
class TestProject : public PR_ColorSettingsProject
{
public:
    AS_DopeSheetId GetCurrentSceneId() const override { return current; }
    // There is no undo manager here, so the setters under test run without one.
    UT_UndoRedoManager* GetUndoRedoManager() override { return nullptr; }
    void RestoreScene(const AS_DopeSheetId& scene) override { current = scene; }
    void AddSceneObserver(DB_SceneObserver*) override {}
    void RemoveSceneObserver(DB_SceneObserver*) override {}
    bool HasColorSettingsLevel(const AS_DopeSheetId& scene, int levelId) const override
    {
        // Scene and level must match as a pair: with the initial set, level 2001 exists in scenes
        // 1 and 2, but level 2002 only in scene 1.
        return levels.count({scene.GetValue(), levelId}) != 0;
    }
    int GetColorSettingsLevelId(const AS_DopeSheetLevelObj& level) const override { return level.id; }
    int GetColorSettingsLevelType(const AS_DopeSheetLevelObj& level) const override { return level.type; }

    AS_DopeSheetId current{1};
    std::set<std::pair<int, int>> levels{{1, 2001}, {1, 2002}, {2, 2001}};
};

// The default width of 100 is the one the settings report for an element without a width, so most
// expectations can leave it out.
Settings Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint32_t width = 100)
{
    Settings setting;
    setting.red = r;
    setting.green = g;
    setting.blue = b;
    setting.width = width;
    return setting;
}

// Stores the settings and loads them as a new object, both at the same file version, which has to
// be set before the first write. The result is null when the loaded object is of another class, so
// callers assert it first. It has no project yet; a test that asks it about an element must call
// SetAnimationSet before.
std::unique_ptr<PR_UserColorSettings> ReadBack(const PR_UserColorSettings& settings, int version)
{
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    store.SetFileVersion(version);
    store.StoreObject(&settings);
    store.Rewind();
    std::unique_ptr<CPersistentObjBase> read(store.LoadDynamic());
    return std::unique_ptr<PR_UserColorSettings>(dynamic_cast<PR_UserColorSettings*>(read.release()));
}

// The settings hold a pointer to the project, so m_project is declared before m_settings and
// outlives it.
class UserColorSettingsTest : public ::testing::Test
{
protected:
    UserColorSettingsTest() { m_settings.SetAnimationSet(&m_project); }

    TestProject m_project;
    PR_UserColorSettings m_settings;
    // The second number is the element's kind: the tests expect kind 2 to take m_soundColor and
    // kind 0 to take m_drawingColor.
    AS_DopeSheetLevelObj m_sound{2001, 2};
    AS_DopeSheetLevelObj m_drawing{2002, 0};
};

TEST_F(UserColorSettingsTest, an_element_without_a_setting_takes_the_colour_of_its_kind)
{
    PR_Preferences& preferences = PR_Preferences::GetInstance();
    // Preference colours hold red in the lowest byte: 0x00332211 gives red 0x11, green 0x22 and
    // blue 0x33.
    const auto sound = std::exchange(preferences.m_soundColor, 0x00332211u);
    EXPECT_EQ(m_settings.GetSettingForLevelObj(m_sound), Colour(0x11, 0x22, 0x33));
    EXPECT_EQ(m_settings.GetColumnWidth(m_sound), 100u);
    // Asking for a colour or width must neither create an entry nor mark the settings as modified.
    EXPECT_TRUE(m_settings.GetColumnSettings().empty());
    EXPECT_FALSE(m_settings.IsModified());
    // Kind 6 has no preference colour of its own here and falls back to mid grey.
    EXPECT_EQ(m_settings.GetSettingForLevelObj(AS_DopeSheetLevelObj(2003, 6)), Colour(128, 128, 128));
    preferences.m_soundColor = sound;
}

TEST_F(UserColorSettingsTest, setting_a_width_creates_a_setting_with_the_default_colour)
{
    PR_Preferences& preferences = PR_Preferences::GetInstance();
    const auto drawing = std::exchange(preferences.m_drawingColor, 0x000000FFu);
    m_settings.SetColumnWidth(m_drawing, 40);
    EXPECT_TRUE(m_settings.IsModified());
    // 0x000000FF is pure red, and the width of 40 sits beside it in the new entry.
    EXPECT_EQ(m_settings.GetSettingForLevelObj(m_drawing), Colour(255, 0, 0, 40));
    m_settings.ResetColumnWidth();
    EXPECT_EQ(m_settings.GetColumnWidth(m_drawing), 100u);
    m_settings.ResetSettingForLevelObj(m_drawing);
    EXPECT_TRUE(m_settings.GetColumnSettings().empty());
    preferences.m_drawingColor = drawing;
}

TEST_F(UserColorSettingsTest, elements_are_keyed_by_the_current_scene)
{
    m_settings.SetSettingForLevelObj(m_sound, Colour(1, 2, 3));
    m_settings.SetBackgroundColorForLevelObj(m_sound, Colour(4, 5, 6));
    EXPECT_TRUE(m_settings.HasBackgroundColorForLevelObj(m_sound));
    // Only the scene changes; the same element, level 2001, must now be looked up under scene 2,
    // where nothing was set.
    m_project.current = AS_DopeSheetId(2);
    EXPECT_FALSE(m_settings.HasBackgroundColorForLevelObj(m_sound));
    EXPECT_EQ(m_settings.GetBackgroundColorForLevelObj(m_sound),
              PR_UserColorSettings::GetTimelineDefaultBackgroundColor());
    EXPECT_NE(m_settings.GetSettingForLevelObj(m_sound), Colour(1, 2, 3));
    // A reset acts on the current scene, so scene 1 has to be current again before its background
    // colour can be removed.
    m_project.current = AS_DopeSheetId(1);
    m_settings.ResetBackgroundColorForLevelObj(m_sound);
    EXPECT_FALSE(m_settings.HasBackgroundColorForLevelObj(m_sound));
}

TEST_F(UserColorSettingsTest, a_round_trip_keeps_every_field_and_clears_the_modified_flag)
{
    m_settings.SetSettingForLevelObj(m_sound, Colour(1, 2, 3, 77));
    m_settings.SetBackgroundColorForLevelObj(m_drawing, Colour(9, 8, 7));
    m_settings.SetShowNames(false);
    m_settings.SetShowThumbnails(true);
    auto read = ReadBack(m_settings, 57);
    ASSERT_TRUE(read);
    // Storing clears the flag on the source too, although ReadBack takes it by const reference.
    EXPECT_FALSE(m_settings.IsModified());
    EXPECT_FALSE(read->IsModified());
    EXPECT_EQ(read->GetColumnSettings(), m_settings.GetColumnSettings());
    EXPECT_EQ(read->GetBackgroundColors(), m_settings.GetBackgroundColors());
    EXPECT_FALSE(read->GetShowNames());
    // Timing text and notes were not touched above, so these two check that their default of true
    // survives.
    EXPECT_TRUE(read->GetShowTimingText());
    EXPECT_TRUE(read->GetShowNotes());
    EXPECT_TRUE(read->GetShowThumbnails());
}

TEST_F(UserColorSettingsTest, a_version_31_stream_has_no_widths_and_default_switches)
{
    m_settings.SetSettingForLevelObj(m_sound, Colour(1, 2, 3, 77));
    // Both switches are set to the opposite of their defaults, so a value that reached the stream
    // would show up below.
    m_settings.SetShowNames(false);
    m_settings.SetShowThumbnails(true);
    auto read = ReadBack(m_settings, 31);
    ASSERT_TRUE(read);
    read->SetAnimationSet(&m_project);
    // The colour survives, but the width of 77 is not in the stream and comes back as 100.
    EXPECT_EQ(read->GetSettingForLevelObj(m_sound), Colour(1, 2, 3, 100));
    EXPECT_TRUE(read->GetShowNames());
    EXPECT_FALSE(read->GetShowThumbnails());
}

TEST_F(UserColorSettingsTest, storing_forgets_elements_and_scenes_that_are_gone)
{
    m_settings.SetSettingForLevelObj(m_sound, Colour(1, 2, 3));
    m_settings.SetBackgroundColorForLevelObj(m_sound, Colour(1, 2, 3));
    m_settings.SetSettingForLevelObj(m_drawing, Colour(4, 5, 6));
    // The sound still has a colour and a background colour in the settings, but the project no
    // longer knows it. Storing must drop both and keep the entry of level 2002.
    m_project.levels.erase({1, 2001});
    auto read = ReadBack(m_settings, 57);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetColumnSettings().size(), 1u);
    EXPECT_EQ(read->GetColumnSettings().begin()->first.level, 2002);
    EXPECT_TRUE(read->GetBackgroundColors().empty());
}

TEST_F(UserColorSettingsTest, a_damaged_count_fails_cleanly)
{
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    // The stream holds a count of 2147483647 and no entries after it. Load is called directly, so
    // the count is the first thing it reads.
    store << static_cast<unsigned int>(0x7FFFFFFF);
    store.Rewind();
    PR_UserColorSettings settings;
    EXPECT_THROW(settings.Load(store), DB_Exception);
    EXPECT_TRUE(settings.GetColumnSettings().empty());
}

} // namespace
