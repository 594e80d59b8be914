// The automatic light table: the other elements at the current frame,
// washed, never the current one; during playback the other elements of the
// selection, unwashed, whether the light table is on or not.

#include "CAutoLightTableControl.h"
#include "CCanvasObjAdapter.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "XRV_OverlayScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using overlaytest::Drawn;
using overlaytest::Expected;

class AutoLightTableTest : public overlaytest::OverlayScene
{
protected:
    // The log is emptied first because the scene's drawings append to it on every draw, so the
    // result holds this call's entries alone. It is returned by value, and a later call leaves it
    // unchanged.
    std::vector<Drawn> DrawLightTable()
    {
        m_drawn.clear();
        CCanvasObjAdapter<CAutoLightTableControl>(&m_control).Draw(m_ops);
        // The pointers are compared: the control has to put back the default transform object
        // itself, not an equal one, whatever wash it drew through.
        EXPECT_EQ(m_ops.GetColorTransform(), CGraphicOps::DefaultColorTransform());
        return m_drawn;
    }
    static std::vector<std::string> Names(std::vector<Drawn> const& drawn)
    {
        std::vector<std::string> names;
        for (Drawn const& d : drawn)
            names.push_back(d.name);
        return names;
    }

    CAutoLightTableControl m_control;
};

TEST_F(AutoLightTableTest, the_other_elements_at_the_current_frame_are_drawn_washed)
{
    lightTable = true;
    Select(1, 3);
    std::vector<Drawn> const drawn = DrawLightTable();
    // The transform's type is compared along with the colours it makes, so another kind of wash
    // with the same result would fail as well.
    GR_GraphicOpsWashColorTransform const wash(0.6f);
    ASSERT_EQ(drawn.size(), 2u);
    for (Drawn const& d : drawn)
        EXPECT_EQ(d, Expected(d.name, wash));
    // Sorted because this test is about which drawings appear; their order has a test of its own
    // below.
    std::vector<std::string> names = Names(drawn);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"D3", "F3"}));
}

TEST_F(AutoLightTableTest, the_current_element_is_never_drawn_whichever_it_is)
{
    lightTable = true;
    for (int level = 0; level < 3; ++level) {
        Select(level, 0);
        std::vector<std::string> const names = Names(DrawLightTable());
        // Level 1, for example, gives 'D' + 1 = 'E' and so the name "E0", as frame 0 is selected
        // throughout.
        std::string const current = std::string(1, char('D' + level)) + "0";
        EXPECT_EQ(names.size(), 2u);
        EXPECT_EQ(std::count(names.begin(), names.end(), current), 0) << current;
    }
}

TEST_F(AutoLightTableTest, the_elements_are_drawn_from_the_last_of_the_order_to_the_first)
{
    lightTable = true;
    Select(0, 1);
    std::vector<std::string> const names = Names(DrawLightTable());
    // The element added last heads the order and lies on top.
    EXPECT_EQ(names, (std::vector<std::string>{"E1", "F1"}));
}

TEST_F(AutoLightTableTest, without_the_shade_preference_the_elements_keep_their_colours)
{
    lightTable = true;
    // The scene's TearDown puts this preference back, so the change does not reach the next test.
    PR_Preferences::GetInstance().m_enableALTShade = false;
    Select(0, 1);
    std::vector<Drawn> const drawn = DrawLightTable();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], Expected("E1", *CGraphicOps::DefaultColorTransform()));
}

TEST_F(AutoLightTableTest, nothing_is_drawn_while_off_and_not_playing)
{
    Select(0, 1);
    EXPECT_TRUE(DrawLightTable().empty());
}

TEST_F(AutoLightTableTest, playback_draws_the_other_selected_elements_unwashed_even_when_off)
{
    playing = true;
    // D current, D and F selected at frame 2.
    AS_GlobalCellIteratorObservable.SetCurrentPos(2, Row(0));
    // Select would cover a single cell, so the two rows are listed here. D drops out as the
    // current element and E as unselected, which leaves F2.
    AS_COVisIdxCol selected;
    selected.push_back(Row(0));
    selected.push_back(Row(2));
    AS_GlobalCellIteratorObservable.SetSelection(selected, 2, 2);
    EXPECT_EQ(DrawLightTable(), (std::vector<Drawn>{Expected("F2", *CGraphicOps::DefaultColorTransform())}));
}

} // namespace
