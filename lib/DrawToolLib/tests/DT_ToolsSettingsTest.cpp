// The shared drawing-tool settings and their "DrawingTools" preferences.

#include "DT_ToolsSettings.h"
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "UT_String.h"

namespace {

class SettingsTest : public PR_TestStore
{
protected:
    static void Store(char const* entry, int value)
    {
        PR_Preferences::GetInstance().StoreUserPref(UT_String("DrawingTools"), UT_String(entry), value);
    }
    // The fallback of -100 is a value no test stores, so a missing entry cannot be mistaken for a
    // stored one.
    static int Stored(char const* entry)
    {
        return PR_Preferences::GetInstance().LoadUserPref(UT_String("DrawingTools"), UT_String(entry), -100);
    }
};

TEST_F(SettingsTest, without_stored_preferences_the_defaults_hold)
{
    DT_ToolsSettings settings;
    EXPECT_FALSE(settings.GetSnapToContour());
    EXPECT_FALSE(settings.GetMergeWithTopLayer());
    EXPECT_EQ(settings.GetGapValue(), DT_ToolsSettings::kGapLarge);
    EXPECT_FALSE(settings.GetShowStrokes());
    EXPECT_TRUE(settings.GetDrawOnTop());
    EXPECT_EQ(settings.GetInitialTool(), DT_ToolEnum::kBrush);
}

TEST_F(SettingsTest, the_three_stored_settings_are_written_at_once_and_read_by_the_next_project)
{
    {
        // The inner scope ends this object before the next one is built, so the values can pass
        // between them only through the preferences.
        DT_ToolsSettings settings;
        settings.SetMergeWithTopLayer(true);
        settings.SetSnapToContour(true);
        settings.SetGapValue(DT_ToolsSettings::kGapSmall);
        // The entry named "DrawOnTop" holds the merge setting. SetDrawOnTop below is a separate
        // setting that leaves this entry alone. Reading while the object is still alive shows that
        // the setters write, not the destructor.
        EXPECT_EQ(Stored("DrawOnTop"), 1);
        EXPECT_EQ(Stored("SnapToContour"), 1);
        EXPECT_EQ(Stored("GapClosing"), 1);
        settings.SetShowStrokes(true);
        settings.SetDrawOnTop(false);
    }
    DT_ToolsSettings next;
    EXPECT_TRUE(next.GetMergeWithTopLayer());
    EXPECT_TRUE(next.GetSnapToContour());
    EXPECT_EQ(next.GetGapValue(), DT_ToolsSettings::kGapSmall);
    // Neither of these is stored: they start again from their defaults.
    EXPECT_FALSE(next.GetShowStrokes());
    EXPECT_TRUE(next.GetDrawOnTop());
}

TEST_F(SettingsTest, a_stored_gap_outside_the_four_sizes_reads_as_large)
{
    struct Case
    {
        int stored;
        DT_ToolsSettings::enGapValues read;
    };
    // The valid numbers run from 0 to 3. 4 and -1 are the nearest values outside on either side,
    // and 1000 is far off; all three fall back to large.
    for (Case c : {Case{0, DT_ToolsSettings::kGapDisabled}, Case{2, DT_ToolsSettings::kGapMedium},
                   Case{3, DT_ToolsSettings::kGapLarge}, Case{4, DT_ToolsSettings::kGapLarge},
                   Case{-1, DT_ToolsSettings::kGapLarge}, Case{1000, DT_ToolsSettings::kGapLarge}}) {
        Store("GapClosing", c.stored);
        // A new object for each case picks up the number just stored.
        EXPECT_EQ(DT_ToolsSettings().GetGapValue(), c.read) << c.stored;
    }
    DT_ToolsSettings settings;
    // The setter applies the same rule as loading: 7 becomes large before it is written, so 3
    // reaches the preferences and not 7.
    settings.SetGapValue(static_cast<DT_ToolsSettings::enGapValues>(7));
    EXPECT_EQ(settings.GetGapValue(), DT_ToolsSettings::kGapLarge);
    EXPECT_EQ(Stored("GapClosing"), 3);
}

} // namespace
