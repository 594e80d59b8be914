// The static light table's drawings: which side of the edited drawing each
// is drawn on, in what order, with which palettes and wash, and how adding
// and removing answer.

#include "DS_StaticLightTableControl.h"
#include "AS_DopeSheetDrawingObj.h"
#include "CGraphicOps.h"
#include "CM_PaletteList.h"
#include "DS_StaticLightTableElement.h"
#include "GR_DrawingObj.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "PR_Preferences.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Logs its name, the palettes attached and whether it was washed.
class PinnedDrawing : public GR_DrawingObj
{
public:
    // The log is held by reference: the drawings of a case write into one list, and the order of
    // its lines is the order of drawing.
    PinnedDrawing(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    GR_Box2d GetWorldBBox() const override { return GR_Box2d(); }
    GR_Box2d GetDeviceBBox(CGraphicOps&) const override { return GR_Box2d(); }
    bool IsIntersecting(GR_BezierPath2d const&) const override { return false; }
    void Draw(CGraphicOps& ops) override
    {
        auto const* wash = dynamic_cast<GR_GraphicOpsWashColorTransform const*>(ops.GetColorTransform());
        // Palettes are told apart by address: the list in s_first is "first", whatever else is
        // attached is "other".
        std::string const palettes = ops.GetPalettes() == s_first ? "first" : "other";
        // Only a wash of exactly this factor counts. With another factor the line would read as
        // unwashed and the expectations would fail.
        m_log.push_back(m_name + " " + palettes + (wash && wash->GetFactor() == 0.7f ? " washed" : ""));
    }
    void DrawOutline(CGraphicOps&, VS_RGBA) override {}
    void Load(CPersistentStore&) override {}
    void Store(CPersistentStore&) const override {}

    // Static because a drawing does not know its fixture; the fixture's constructor sets it anew
    // for each case.
    static inline CM_PaletteList const* s_first = nullptr;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class StaticLightTableTest : public ::testing::Test
{
protected:
    // The shade preference lives in one object shared by the whole program. It is saved here and
    // put back by the destructor, so a case that switches it off does not affect the next.
    StaticLightTableTest()
    {
        PinnedDrawing::s_first = &m_firstPalettes;
        m_savedShade = PR_Preferences::GetInstance().m_enableSLTShade;
        PR_Preferences::GetInstance().m_enableSLTShade = true;
        // These stand for the palettes of the view being painted; DrawSide checks that they are
        // attached again after the pinned drawings.
        m_ops.AttachPalettes(&m_viewPalettes, AS_DopeSheetId());
    }
    ~StaticLightTableTest() override { PR_Preferences::GetInstance().m_enableSLTShade = m_savedShade; }

    // A drawing pinned under the key's drawing id, drawn with the palettes.
    DS_StaticLightTableElement* Pin(int drawingId, CM_PaletteList const* palettes)
    {
        auto drawing = std::make_unique<AS_DopeSheetDrawingObj>();
        drawing->SetDrawingObj(new PinnedDrawing(m_log, "#" + std::to_string(drawingId)));
        // Scene and level of the key keep their defaults, so two pins differ by drawing id alone.
        AS_DrawingKey key;
        key.drawingId = drawingId;
        DS_StaticLightTableElement* element =
            m_control.Add_Element(drawing.get(), key, UT_String("pinned"), 0xFFFFFF, palettes, true);
        // Kept even when the control refuses the element. The list follows the order of the Pin
        // calls, not the ids: after Pin(3) and Pin(1), m_drawings[0] is #3.
        m_drawings.push_back(std::move(drawing));
        return element;
    }
    // Clears the log first, so the answer holds the lines of this one pass. Each pass must also
    // leave the attached palettes and the colour transform as they were, or whatever is painted
    // next would get the wrong colours.
    std::vector<std::string> DrawSide(bool overlay)
    {
        m_log.clear();
        if (overlay)
            m_control.DrawOverlay(m_ops);
        else
            m_control.DrawUnderlay(m_ops);
        EXPECT_EQ(m_ops.GetPalettes(), &m_viewPalettes);
        EXPECT_EQ(m_ops.GetColorTransform(), CGraphicOps::DefaultColorTransform());
        return m_log;
    }

    CM_PaletteList m_firstPalettes{false};
    CM_PaletteList m_viewPalettes{false};
    std::vector<std::unique_ptr<AS_DopeSheetDrawingObj>> m_drawings;
    std::vector<std::string> m_log;
    // Declared after m_drawings and so destroyed before the drawings its elements were made from.
    DS_StaticLightTableControl m_control;
    CGraphicOps m_ops{nullptr};
    bool m_savedShade = true;
};

TEST_F(StaticLightTableTest, pinned_drawings_lie_under_the_edited_one_in_key_order_with_their_palettes)
{
    // Pinned as 3, then 1, but drawn as 1, then 3: the key decides and not the order of pinning.
    Pin(3, &m_firstPalettes);
    Pin(1, &m_viewPalettes);
    EXPECT_EQ(DrawSide(false), (std::vector<std::string>{"#1 other washed", "#3 first washed"}));
    EXPECT_TRUE(DrawSide(true).empty());
}

TEST_F(StaticLightTableTest, overlay_elements_draw_in_front_and_hidden_ones_nowhere)
{
    DS_StaticLightTableElement* front = Pin(1, &m_firstPalettes);
    DS_StaticLightTableElement* hidden = Pin(2, &m_firstPalettes);
    Pin(3, &m_firstPalettes);
    front->SetOverlay(1);
    // A hidden element must be missing from both passes, which leaves #1 in front and #3 behind.
    hidden->SetVisible(false);
    EXPECT_EQ(DrawSide(true), (std::vector<std::string>{"#1 first washed"}));
    EXPECT_EQ(DrawSide(false), (std::vector<std::string>{"#3 first washed"}));
    // Both switches reach all three elements, the hidden one included, so three are drawn in front
    // and none behind.
    m_control.OverUnderLayAll(true);
    m_control.ShowHideAll(true);
    EXPECT_EQ(DrawSide(true).size(), 3u);
    EXPECT_TRUE(DrawSide(false).empty());
}

TEST_F(StaticLightTableTest, without_the_shade_preference_pinned_drawings_keep_their_colours)
{
    // Switched off before the pin; the fixture's destructor restores the saved value.
    PR_Preferences::GetInstance().m_enableSLTShade = false;
    Pin(1, &m_firstPalettes);
    EXPECT_EQ(DrawSide(false), (std::vector<std::string>{"#1 first"}));
}

TEST_F(StaticLightTableTest, adding_needs_a_drawing_and_a_new_key_and_removing_a_pinned_key)
{
    EXPECT_NE(Pin(1, &m_firstPalettes), nullptr);
    // The palettes differ, but the key alone decides whether a drawing is pinned already. The
    // first element stays and null comes back.
    EXPECT_EQ(Pin(1, &m_viewPalettes), nullptr);
    AS_DrawingKey key;
    key.drawingId = 2;
    EXPECT_EQ(m_control.Add_Element(nullptr, key, UT_String("none"), 0, &m_firstPalettes, true), nullptr);
    EXPECT_EQ(m_control.GetElements().size(), 1u);
    // No element was made for id 2, so there is nothing to remove and the answer is false.
    EXPECT_FALSE(m_control.Remove_Element(key));
    key.drawingId = 1;
    EXPECT_TRUE(m_control.Remove_Element(key));
    EXPECT_TRUE(DrawSide(false).empty());
    Pin(4, &m_firstPalettes);
    m_control.RemoveAll();
    EXPECT_TRUE(m_control.GetElements().empty());
}

TEST_F(StaticLightTableTest, a_pinned_drawing_without_its_drawing_object_is_skipped)
{
    Pin(1, &m_firstPalettes);
    Pin(2, &m_firstPalettes);
    // This is #1, the first one pinned. Its element stays in the control, and the pass goes on to
    // #2.
    m_drawings[0]->SetDrawingObj(nullptr);
    EXPECT_EQ(DrawSide(false), (std::vector<std::string>{"#2 first washed"}));
}

TEST_F(StaticLightTableTest, one_element_shows_alone_or_flips_and_others_follow)
{
    Pin(1, &m_firstPalettes);
    Pin(2, &m_firstPalettes);
    Pin(3, &m_firstPalettes);
    AS_DrawingKey two;
    two.drawingId = 2;
    m_control.HideAllOthers(two);
    EXPECT_EQ(DrawSide(false), (std::vector<std::string>{"#2 first washed"}));
    // After HideAllOthers only #2 is visible, so flipping it leaves an empty pass and flipping it
    // again brings back that one drawing.
    m_control.ShowHideCurrent(two);
    EXPECT_TRUE(DrawSide(false).empty());
    m_control.ShowHideCurrent(two);
    EXPECT_EQ(DrawSide(false).size(), 1u);
    AS_DrawingKey missing;
    missing.drawingId = 9;
    m_control.ShowHideCurrent(missing); // nothing to flip
    EXPECT_EQ(DrawSide(false).size(), 1u);
}

// Each element keeps the stamp its thumbnail was made with. The check compares it with the
// drawing's present stamp, so untouched drawings cost no new picture.
TEST_F(StaticLightTableTest, thumbnails_are_made_again_only_for_drawings_changed_since)
{
    DS_StaticLightTableElement* first = Pin(1, &m_firstPalettes);
    Pin(2, &m_firstPalettes);
    ASSERT_NE(first->GetThumbnail(), nullptr);
    EXPECT_EQ(first->GetThumbnail()->size(), QSize(64, 61));
    EXPECT_FALSE(m_control.CheckDrawingUpdate()) << "nothing changed";
    const std::uint64_t before = first->GetStamp().GetValue();
    // Gives the drawing a newer stamp, as an edit would, without changing its picture.
    m_drawings[0]->GetDrawingObj()->UpdateModificationFlags();
    EXPECT_TRUE(m_control.CheckDrawingUpdate());
    EXPECT_GT(first->GetStamp().GetValue(), before);
    EXPECT_FALSE(m_control.CheckDrawingUpdate()) << "its new stamp is kept";
    // A colour change renews every thumbnail there is a drawing for.
    EXPECT_TRUE(m_control.CheckColorUpdate(CM_ColorId_t()));
    // With both objects gone there is nothing to render from, so the colour check reports no
    // change.
    m_drawings[0]->SetDrawingObj(nullptr);
    m_drawings[1]->SetDrawingObj(nullptr);
    EXPECT_FALSE(m_control.CheckColorUpdate(CM_ColorId_t()));
}

TEST_F(StaticLightTableTest, a_drawing_without_its_object_still_gets_an_element_with_a_stamp_no_drawing_has)
{
    auto drawing = std::make_unique<AS_DopeSheetDrawingObj>();
    AS_DrawingKey key;
    key.drawingId = 5;
    // Read before the element is made: a stamp above this value cannot belong to a drawing stamped
    // earlier.
    const std::uint64_t latest = GR_DrawingObjModif::m_globalVal;
    DS_StaticLightTableElement* element =
        m_control.Add_Element(drawing.get(), key, UT_String("empty"), 0x0000FF, &m_firstPalettes, true);
    ASSERT_NE(element, nullptr);
    EXPECT_GT(element->GetStamp().GetValue(), latest);
    ASSERT_NE(element->GetThumbnail(), nullptr);
    // Only its background: one colour all over.
    const QImage picture = element->GetThumbnail()->toImage();
    // Samples one corner, the middle and the opposite corner of the 64 by 61 picture.
    EXPECT_EQ(picture.pixel(0, 0), picture.pixel(32, 30));
    EXPECT_EQ(picture.pixel(0, 0), picture.pixel(63, 60));
    EXPECT_TRUE(DrawSide(false).empty());
    // The drawing is a local and dies before the control, so its element is removed while the
    // drawing still exists.
    m_control.RemoveAll();
}

} // namespace
