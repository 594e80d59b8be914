// The dropper in the 200 x 150 drawing view: a click takes the colour id of
// the zone or line drawn exactly under the pointer into the current pen,
// whose observers the manager among them hear of it; nothing else changes.
// Zone A, from (20, 20) to (60, 60), is filled with colour 5 and drawn with
// line colour 1; zone B, from (120, 60) to (170, 120), is filled with a
// placed colour 9 (as a texture is) and its line hidden.

#include "CM_Color.h"
#include "CM_CorrectedColor.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "GR_PenStyleObservable.h"
#include "selection/DT_SelectToolFixture.h"

namespace {

class PickToolTest : public DT_SelectToolFixture
{
protected:
    void SetUp() override
    {
        DT_SelectToolFixture::SetUp();
        m_previous = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
        m_pen.SetColor(CM_ColorId_t(77));
        GR_GlobalPenStyleObservable.SetCurrentPenStyle(&m_pen);
        AddLayer({Rectangle({20, 20}, {60, 60}, true)});
        GR_StrokeData textured = Rectangle({120, 60}, {170, 120}, false);
        textured.m_colors[1] =
            GR_Color::CreateWith(CM_ColorId_t(9), GR_Matrix2x3::CreateScale(GR_Vector2d(2, 2)));
        AddLayer({textured});
        m_manager->SelectTool(DT_ToolEnum::kDropper);
    }
    void TearDown() override
    {
        GR_GlobalPenStyleObservable.SetCurrentPenStyle(m_previous);
        DT_SelectToolFixture::TearDown();
    }
    CM_ColorId_t PenColour() const { return m_pen.GetColor(); }

    CPenStyle m_pen;
    CPenStyle* m_previous = nullptr;
};

TEST_F(PickToolTest, AClickTakesTheZonesOrTheLinesColourIdAndNothingElseChanges)
{
    EXPECT_EQ(m_manager->GetDrawingTool()->GetCursor(UT_Point(0, 0)), 25);
    std::vector<unsigned char> const before = Bytes();
    std::size_t const steps = Undo().GetUndoCount();
    struct Case
    {
        QPoint at;
        CM_ColorId_t expected;
    };
    Case const cases[] = {
        {{40, 40}, CM_ColorId_t(5)},  // inside A
        {{140, 90}, CM_ColorId_t(9)}, // the placed colour's id, not a pixel's colour
        {{20, 40}, CM_ColorId_t(1)},  // on A's line
        {{100, 10}, CM_ColorId_t(1)}, // nothing there: the colour stays
    };
    for (Case const& c : cases) {
        Click(c.at);
        EXPECT_EQ(PenColour(), c.expected) << c.at.x() << "," << c.at.y();
    }
    // The vector tools now paint with it.
    EXPECT_EQ(Context().GetPenStyle().GetColor(), CM_ColorId_t(1));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

TEST_F(PickToolTest, TheColourPickedIsTheOneThePaintToolFillsWithNext)
{
    Click({40, 40});
    ASSERT_EQ(PenColour(), CM_ColorId_t(5));
    m_manager->SelectTool(DT_ToolEnum::kPaint);
    Click({140, 90});
    // B's sides carry its fill.
    GR_VectorStroke const* side = TopLevelLayers().back()->GetStrokes().front();
    UT_SharedPtr<GR_Color> fill = side->GetColor(GR_VectorStroke::Side1);
    if (!fill)
        fill = side->GetColor(GR_VectorStroke::Side0);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->GetColorID(), CM_ColorId_t(5));
}

TEST_F(PickToolTest, ItPicksOnALockedDrawingWithNoToleranceBesideALine)
{
    m_manager->GetCurrentDrawing()->LockDrawing(true);
    Click({40, 40});
    EXPECT_EQ(PenColour(), CM_ColorId_t(5));
    m_pen.SetColor(CM_ColorId_t(77));
    Click({17, 40}); // beside the line, outside the zone
    EXPECT_EQ(PenColour(), CM_ColorId_t(77));
}

// A band made by softening edges is a corrected colour: the dropper gives
// the colour it was made from.
TEST_F(PickToolTest, ACorrectedColourGivesTheColourItCorrects)
{
    CM_PaletteList* palettes = m_project.GetMainPaletteList();
    Ops().AttachPalettes(palettes, m_scene->GetDopeSheetId());
    CM_Palette* palette = palettes->CreateNewPalette(UT_String("P"), UT_String("A"));
    ASSERT_NE(palette, nullptr);
    CM_StyleId const style = palette->GetCurrentStyleId();
    CM_ColorId_t const source(4243);
    auto* colour = new CM_Color(style, UT_String("c"), CM_Color::kSolid, source, true);
    colour->AddColorMarker(style, CM_GradientData(0.0, CM_Rgba(10, 20, 30, 255), 0));
    palette->AddColor(colour);
    auto* band = new CM_CorrectedColor(1, 1, 1, 0.5, style, palettes, source);
    CM_ColorId_t const bandId = band->m_id;
    palette->AddColor(band);
    GR_StrokeData zone = Rectangle({70, 100}, {110, 140}, false);
    zone.m_colors[1] = GR_Color::CreateWith(bandId);
    AddLayer({zone});
    Click({90, 120});
    EXPECT_EQ(PenColour(), source);
}

} // namespace
