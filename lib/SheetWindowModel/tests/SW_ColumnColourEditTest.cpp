// The column colour edit both windows open: the picker starts on the
// element's colour, a pick is kept in the project's column colours (the
// column's width stays) and announced to everyone but the window, and
// without an element nothing opens or changes.

#include "SW_ColumnColourEdit.h"
#include "CM_GradientData.h"
#include "CM_SingleVersionColor.h"
#include "DC_TestScene.h"
#include "PR_UserColorSettings.h"

namespace {

// Plays the window's part: it answers with the project and target the test has set, and records
// the picker request and each kept colour instead of showing anything.
class FakeWindow : public SW_ColourAsker
{
public:
    void ShowColourPicker(const CM_Rgba& colour, CUI_ColorPickerListener& receiver) override
    {
        shown = colour;
        // Keeps the address of the listener, so a test can check that the edit passed itself; it
        // stays null as long as no picker was asked for.
        picker = &receiver;
    }
    CAnimationSetObj* ColourProject() const override { return project; }
    AS_DopeSheetLevelObj* ColourTarget() const override { return target; }
    void ColourKept(AS_DopeSheetLevelObj& level, const CM_Rgba& colour, bool background) override
    {
        kept.push_back({level.GetLevelName().utf8(), colour.r, colour.g, colour.b, background});
    }
    struct Kept
    {
        std::string level;
        int r, g, b;
        bool background;
        bool operator==(const Kept&) const = default;
    };
    // Both pointers start null and are read afresh on each call, so a test can change them between
    // two picks.
    CAnimationSetObj* project = nullptr;
    AS_DopeSheetLevelObj* target = nullptr;
    CM_Rgba shown;
    CUI_ColorPickerListener* picker = nullptr;
    std::vector<Kept> kept;
};

// The user picks a solid colour.
void Pick(CUI_ColorPickerListener& edit, unsigned char r, unsigned char g, unsigned char b)
{
    CM_SingleVersionColor colour(UT_String("picked"), CM_Color::kSolid, CM_ColorId_t(), false);
    // The picked colour carries a single opaque marker at position 0.0, which is where the red,
    // green and blue of the pick travel.
    colour.GetColor().AddColorMarker(colour.GetStyle(), CM_GradientData(0.0, CM_Rgba(r, g, b, 255), 0));
    edit.OnColorPickerChange(colour);
}

using ColumnColourEdit = DC_TestScene;

// Counts the preference records since the recorder began, leaving out other subjects, so callers
// compare a count from before with one from after.
int PreferenceRecords(const DC_HubRecorder& hub)
{
    int count = 0;
    for (const DC_HubRecorder::Record& record : hub.records)
        count += record.subject == AS_DopeSheetUpdateData::ePreferencesSubject ? 1 : 0;
    return count;
}

TEST_F(ColumnColourEdit, a_pick_goes_to_the_bar_or_the_background_of_the_target_and_keeps_the_width)
{
    PR_UserColorSettings& settings = *project.GetTimelineSettings();
    struct Case
    {
        bool background;
        std::function<PR_UserColorSettings::ColumnSettings(const AS_DopeSheetLevelObj&)> read;
    };
    // Each reader looks the colour up when called, so the same lambda serves for the values before
    // and after a pick.
    const std::vector<Case> cases{
        {false, [&](const AS_DopeSheetLevelObj& l) { return settings.GetSettingForLevelObj(l); }},
        {true, [&](const AS_DopeSheetLevelObj& l) { return settings.GetBackgroundColorForLevelObj(l); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background ? "background" : "bar");
        // The width is set before the pick; a pick that rewrote the whole column entry would lose
        // the 140.
        settings.SetColumnWidth(B(), 140);
        FakeWindow window;
        window.project = &project;
        window.target = &B();
        // No sender is named, so the recorder hears the announcement; the last test passes the hub
        // instead.
        SW_ColumnColourEdit edit(window, nullptr);
        const PR_UserColorSettings::ColumnSettings before = c.read(B());
        ASSERT_TRUE(edit.Open(c.background));
        EXPECT_TRUE(edit.IsOpen());
        EXPECT_EQ(edit.IsBackground(), c.background);
        EXPECT_EQ(window.picker, &edit);
        EXPECT_EQ((std::vector<int>{window.shown.r, window.shown.g, window.shown.b}),
                  (std::vector<int>{before.red, before.green, before.blue}));

        // The recorder lives through both rounds, so the second round starts with the first one's
        // records and only the difference of one counts.
        const int announced = PreferenceRecords(hub);
        // A is not the target; its colour is read around the pick to show that the change stays in
        // B's column.
        const PR_UserColorSettings::ColumnSettings other = c.read(A());
        Pick(edit, 12, 34, 56);
        const PR_UserColorSettings::ColumnSettings after = c.read(B());
        EXPECT_EQ((std::vector<int>{after.red, after.green, after.blue}), (std::vector<int>{12, 34, 56}));
        EXPECT_EQ(settings.GetColumnWidth(B()), 140u) << "the width stays";
        EXPECT_EQ(window.kept, (std::vector<FakeWindow::Kept>{{"B", 12, 34, 56, c.background}}));
        EXPECT_EQ(PreferenceRecords(hub), announced + 1);
        const PR_UserColorSettings::ColumnSettings untouched = c.read(A());
        EXPECT_EQ((std::vector<int>{untouched.red, untouched.green, untouched.blue}),
                  (std::vector<int>{other.red, other.green, other.blue}));

        // The pick follows the window's target at the time it comes.
        window.target = &C();
        // The edit is not reopened between the two picks: C takes blue 3 while B keeps the 56 of
        // the first pick.
        Pick(edit, 1, 2, 3);
        EXPECT_EQ(c.read(C()).blue, 3);
        EXPECT_EQ(c.read(B()).blue, 56);
    }
}

TEST_F(ColumnColourEdit, without_a_target_or_a_project_nothing_opens_or_changes)
{
    PR_UserColorSettings& settings = *project.GetTimelineSettings();
    FakeWindow window;
    SW_ColumnColourEdit edit(window, nullptr);
    window.target = &A();
    // The target is set but the project is not, and the next attempt turns this round, so each
    // refusal has a single cause.
    EXPECT_FALSE(edit.Open(false)) << "no project";
    window.project = &project;
    window.target = nullptr;
    EXPECT_FALSE(edit.Open(false));
    EXPECT_FALSE(edit.IsOpen());
    EXPECT_EQ(window.picker, nullptr);
    const int announced = PreferenceRecords(hub);
    const PR_UserColorSettings::ColumnSettings before = settings.GetSettingForLevelObj(A());
    // The pick is sent straight to the edit although no picker was opened, as a late answer would
    // be; with a null target it must be dropped.
    Pick(edit, 9, 9, 9);
    EXPECT_FALSE(edit.ResetToDefaults());
    EXPECT_EQ(settings.GetSettingForLevelObj(A()).red, before.red);
    EXPECT_TRUE(window.kept.empty());
    EXPECT_EQ(PreferenceRecords(hub), announced);
}

TEST_F(ColumnColourEdit, defaults_come_back_for_both_colours_and_the_window_sending_is_not_told)
{
    PR_UserColorSettings& settings = *project.GetTimelineSettings();
    // Read before the first pick, this is the default bar colour the reset has to bring back.
    const PR_UserColorSettings::ColumnSettings bar = settings.GetSettingForLevelObj(A());
    FakeWindow window;
    window.project = &project;
    window.target = &A();
    // The recorder itself is given as the sender, so after two picks its count must still be 0.
    SW_ColumnColourEdit edit(window, &hub);
    ASSERT_TRUE(edit.Open(false));
    Pick(edit, 200, 100, 50);
    // Opening again without closing moves the edit from the bar to the background, so the next
    // pick lands there.
    ASSERT_TRUE(edit.Open(true));
    Pick(edit, 5, 6, 7);
    // Checked before the reset, since otherwise the later check for a missing background would
    // pass even if none had ever been set.
    ASSERT_TRUE(settings.HasBackgroundColorForLevelObj(A()));
    EXPECT_EQ(PreferenceRecords(hub), 0) << "the sender is left out";

    ASSERT_TRUE(edit.ResetToDefaults());
    EXPECT_FALSE(settings.HasBackgroundColorForLevelObj(A()));
    const PR_UserColorSettings::ColumnSettings reset = settings.GetSettingForLevelObj(A());
    EXPECT_EQ((std::vector<int>{reset.red, reset.green, reset.blue}),
              (std::vector<int>{bar.red, bar.green, bar.blue}));
    edit.Close();
    EXPECT_FALSE(edit.IsOpen());
}

} // namespace
