// The onion skin: which neighbouring drawings it draws, in which order and
// through which wash, as the application's switches and the
// "OnionSkinColor" preferences say.

#include "COnionSkinControl.h"
#include "CCanvasObjAdapter.h"
#include "GR_GraphicOpsAplhaWashColorTransform.h"
#include "GR_GraphicOpsColorWashColorTransform.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "XRV_OverlayScene.h"

#include <gtest/gtest.h>

namespace {

using overlaytest::Drawn;
using overlaytest::Expected;

// These repeat the colours the scene's SetUp stores in the preferences and have to change together
// with them.
constexpr unsigned long kOnionTestBefore = 0x0000FF;
constexpr unsigned long kOnionTestAfter = 0x00FF00;

// The default wash of a drawing at a distance: tinted and faded.
Drawn Washed(std::string name, int distance, unsigned long tint)
{
    return Expected(std::move(name), GR_GraphicOpsColorWashColorTransform(0.6f + 0.125f * distance, tint,
                                                                          1.0f - 0.25f * distance));
}

class OnionSkinTest : public overlaytest::OverlayScene
{
protected:
    // Empties the shared log, draws through the adapter as a canvas would, and checks that the
    // default transform object is back in force after the last wash.
    std::vector<Drawn> DrawOnionSkin()
    {
        m_drawn.clear();
        CCanvasObjAdapter<COnionSkinControl>(&m_control).Draw(m_ops);
        EXPECT_EQ(m_ops.GetColorTransform(), CGraphicOps::DefaultColorTransform());
        return m_drawn;
    }

    COnionSkinControl m_control;
};

TEST_F(OnionSkinTest, the_farthest_drawings_come_first_on_each_side_washed_by_their_distance)
{
    previous = 2;
    next = 2;
    Select(0, 2);
    // The previous side is finished before the next side starts. Within a side the nearest drawing
    // comes last and so lies on top.
    EXPECT_EQ(DrawOnionSkin(),
              (std::vector<Drawn>{Washed("D0", 2, kOnionTestBefore), Washed("D1", 1, kOnionTestBefore),
                                  Washed("D4", 2, kOnionTestAfter), Washed("D3", 1, kOnionTestAfter)}));
}

TEST_F(OnionSkinTest, three_previous_drawings_asked_with_one_existing_draw_that_one_at_distance_one)
{
    previous = 3;
    Select(1, 1);
    // The distance is counted outwards from the current frame, so the two missing drawings do not
    // push E0 to distance 3.
    EXPECT_EQ(DrawOnionSkin(), (std::vector<Drawn>{Washed("E0", 1, kOnionTestBefore)}));
}

TEST_F(OnionSkinTest, a_drawing_without_its_drawing_object_is_skipped_and_still_counts)
{
    previous = 2;
    Select(0, 2);
    DropDrawingObject(0, 1);
    // D0 keeps the wash of distance 2 (0.85 and 0.5); it does not move up into the gap left by D1.
    EXPECT_EQ(DrawOnionSkin(), (std::vector<Drawn>{Washed("D0", 2, kOnionTestBefore)}));
}

TEST_F(OnionSkinTest, nothing_is_drawn_when_off_with_no_drawing_asked_or_during_playback)
{
    Select(0, 2);
    EXPECT_TRUE(DrawOnionSkin().empty()); // both counts 0
    previous = 1;
    next = 1;
    onionSkin = false;
    EXPECT_TRUE(DrawOnionSkin().empty());
    onionSkin = true;
    playing = true;
    EXPECT_TRUE(DrawOnionSkin().empty());
    playing = false;
    // The same cell and counts now give D1 and D3, which shows that the empty results came from
    // the switches and not from the scene.
    EXPECT_EQ(DrawOnionSkin().size(), 2u);
}

struct ShadeCase
{
    bool transparency;
    bool shade;
    // Printed when a case fails, to tell which combination it was.
    char const* what;
};

class OnionSkinShadeTest : public OnionSkinTest, public ::testing::WithParamInterface<ShadeCase>
{
};

TEST_P(OnionSkinShadeTest, the_shade_preferences_choose_tint_and_fading)
{
    ShadeCase const c = GetParam();
    PR_Preferences::GetInstance().m_enableOSTransparency = c.transparency;
    PR_Preferences::GetInstance().m_enableOSShade = c.shade;
    // Only D3 is asked for, at distance 1 on the next side, so one drawing shows the effect of
    // both preferences.
    next = 1;
    Select(0, 2);
    std::vector<Drawn> const drawn = DrawOnionSkin();
    ASSERT_EQ(drawn.size(), 1u);
    // The values of distance 1: 0.6 + 0.125 and 1 - 0.25.
    float const wash = 0.725f;
    float const alpha = 0.75f;
    Drawn expected;
    // The kind of transform matters as well as its colours: "tinted only" is still the colour
    // wash, with alpha 1, while "faded only" has neither wash nor tint.
    if (c.transparency && c.shade)
        expected = Expected("D3", GR_GraphicOpsColorWashColorTransform(wash, kOnionTestAfter, alpha));
    else if (c.transparency)
        expected = Expected("D3", GR_GraphicOpsAplhaWashColorTransform(alpha));
    else if (c.shade)
        expected = Expected("D3", GR_GraphicOpsColorWashColorTransform(wash, kOnionTestAfter, 1.0f));
    else
        expected = Expected("D3", GR_GraphicOpsWashColorTransform(wash));
    EXPECT_EQ(drawn[0], expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(BothPreferences, OnionSkinShadeTest,
                         ::testing::Values(ShadeCase{true, true, "tinted and faded"},
                                           ShadeCase{true, false, "faded only"},
                                           ShadeCase{false, true, "tinted only"},
                                           ShadeCase{false, false, "washed only"}));

TEST_F(OnionSkinTest, with_outlines_preferred_drawings_show_their_outline_in_washed_black)
{
    PR_Preferences::GetInstance().m_outlineOnOnionSkin = true;
    previous = 1;
    Select(0, 2);
    GR_GraphicOpsColorWashColorTransform const wash(0.725f, kOnionTestBefore, 0.75f);
    // The outline colour is handed over already washed, so black arrives tinted and faded. The
    // same wash is also in force while the outline is drawn, as the probe shows.
    EXPECT_EQ(
        DrawOnionSkin(),
        (std::vector<Drawn>{Expected("D1", wash, true, wash.ApplyColorTransform(VS_RGBA(0, 0, 0, 255)))}));
}

} // namespace
