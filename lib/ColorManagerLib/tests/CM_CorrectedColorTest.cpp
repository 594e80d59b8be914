/*
 * Checks a colour that is computed from another palette entry: it looks its source up by id
 * through the palette list on each read and multiplies the channels by its four factors. The
 * fixture links list, palette, source and corrected colour, so the tests can change or remove the
 * source and read the result through fade. The last two tests cover a lookup that leads back to
 * itself and a colour with no list at all.
 */
#include "CM_CorrectedColor.h"
#include "CM_TestSupport.h"

#include <gtest/gtest.h>

using cmtest::Solid;

namespace {

const AS_DopeSheetId kCorrectedScene(1);

// One palette whose first entry is opaque blue, and a half-transparent
// corrected colour made from it.
struct HalfFade : ::testing::Test
{
    HalfFade()
    {
        list.AddNewScene(kCorrectedScene);
        palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
        style = palette->GetCurrentStyleId();
        source = Solid(style, CM_Rgba(0, 0, 255, 255)).release();
        palette->AddColor(source);
        // The source is added first, and the corrected colour gets only its id, not a pointer.
        fade = new CM_CorrectedColor(1.0, 1.0, 1.0, 0.5, style, &list, source->m_id);
        palette->AddColor(fade);
    }

    CM_PaletteList list{false};
    CM_Palette* palette = nullptr;
    CM_StyleId style;
    CM_Color* source = nullptr;
    CM_CorrectedColor* fade = nullptr;
};

} // namespace

TEST_F(HalfFade, the_factors_apply_to_every_read_colour)
{
    // The product is truncated, not rounded: 255 * 0.5 = 127.5 gives alpha 127.
    const CM_Rgba half(0, 0, 255, 127);
    EXPECT_EQ(fade->GetColor(style), half);
    // A solid source has one colour along its whole range, so positions below 0 and above 1 must
    // give it too.
    for (double t : {-0.5, 0.0, 0.5, 1.0, 1.5})
        EXPECT_EQ(fade->GetColor(style, t), half) << t;
    EXPECT_FALSE(fade->IsOpaque(style));
    EXPECT_TRUE(source->IsOpaque(style));
    EXPECT_TRUE(fade->IsCorrection());
    EXPECT_EQ(fade->GetKindOfColor(), 0);
}

TEST_F(HalfFade, edits_of_the_source_show_through_and_markers_come_back_unscaled)
{
    source->ModifyColorMarker(style, CM_GradientData(0.0, CM_Rgba(200, 100, 50, 255), 1), true);
    EXPECT_EQ(fade->GetColor(style), CM_Rgba(200, 100, 50, 127));
    EXPECT_EQ(fade->GetColorMarker(style, 1).m_color, CM_Rgba(200, 100, 50, 255));
    EXPECT_EQ(fade->Size(style), 2u);

    // Writing through the corrected colour changes the source itself, and the written value is
    // stored without the factors.
    fade->ModifyColorMarker(style, CM_GradientData(0.0, CM_Rgba(10, 10, 10, 255), 1), true);
    EXPECT_EQ(source->GetColor(style), CM_Rgba(10, 10, 10, 255));
}

TEST_F(HalfFade, a_removed_source_reads_the_default_colour_until_it_returns)
{
    // The replacement takes the same id, so it must be built while source can still be read; fade
    // finds it again by that id alone.
    auto kept = Solid(style, CM_Rgba(0, 0, 255, 255), source->m_id);
    palette->RemoveColor(source->m_id);
    // The built-in default colour stands in and is scaled as well, so its alpha 255 becomes 127.
    EXPECT_EQ(fade->GetColor(style), CM_Rgba(178, 24, 17, 127));
    bool viaScene = false;
    CM_StyleId used = style;
    EXPECT_NE(fade->GetOriginalColor(viaScene, used), nullptr);
    EXPECT_TRUE(viaScene);
    EXPECT_EQ(used, list.GetBuiltInStyle());

    palette->AddColor(kept.release());
    EXPECT_EQ(fade->GetColor(style), CM_Rgba(0, 0, 255, 127));
}

TEST_F(HalfFade, a_corrected_colour_that_is_its_own_source_reads_nothing_instead_of_looping)
{
    auto* loop = new CM_CorrectedColor(1, 1, 1, 1, style, &list, CM_ColorId_t());
    loop->m_id = CM_ColorId_t(2); // replaces "DefaultColor", its own fallback
    auto* self = new CM_CorrectedColor(1, 1, 1, 1, style, &list, CM_ColorId_t());
    // The second entry reads id 77, whose own source id no palette holds, so that chain also ends
    // at the default colour's id 2, which is now loop.
    self->m_id = CM_ColorId_t(77);
    palette->AddColor(loop);
    palette->AddColor(new CM_CorrectedColor(1, 1, 1, 1, style, &list, CM_ColorId_t(77)));
    palette->AddColor(self);
    EXPECT_EQ(loop->GetColor(style), CM_Rgba(0, 0, 0, 255));
    EXPECT_EQ(loop->Size(style), 0u);
}

TEST(CM_CorrectedColor, without_a_palette_list_it_reads_no_colour)
{
    CM_CorrectedColor orphan(1, 1, 1, 1, CM_StyleId(), nullptr, CM_ColorId_t(5));
    bool viaScene = true;
    CM_StyleId style;
    EXPECT_EQ(orphan.GetOriginalColor(viaScene, style), nullptr);
    EXPECT_FALSE(viaScene);
    EXPECT_TRUE(orphan.Begin(style) == orphan.End(style));
    // With no source to write to, the call reports position 0 instead of failing.
    EXPECT_EQ(orphan.AddColorMarker(style, CM_GradientData()), 0);
}
