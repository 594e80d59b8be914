/*
 * Draws short texts with the shared stroke, outline and filled fonts onto a recording canvas and
 * checks which glyphs exist, how far they move the pen, and what kind of primitives reach the
 * canvas. Draw returns the recorded primitives, and Origin turns one of them into the pen position
 * it was drawn from. The fonts outlive a test, so code that changes a font's scale puts the old
 * one back for the tests that follow.
 */
#include "VS_Font.h"

#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "VS_FontGlyphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using canvastest::RecordingCanvas;

namespace {

constexpr float kStrokeUnit = 14.25f;

// Draws the text at the origin with the font at the given scale, and gives
// back what reached the canvas.
std::vector<RecordingCanvas::Primitive> Draw(VS_Font& font, char const* text, float scale, float angle = 0.0f)
{
    RecordingCanvas canvas;
    float const kept = font.GetScale();
    font.SetScale(scale);
    font.DrawText(&canvas.Builder(), VS_Vector(0.0f, 0.0f, 0.0f), text, angle);
    font.SetScale(kept);
    return canvas.primitives;
}

// Vertices stay in the glyph's own coordinates and the model matrix carries the pen position, so
// sending (0, 0, 0) through the matrix gives the pen.
VS_Vector Origin(RecordingCanvas::Primitive const& p)
{
    return p.model.TransformVector(VS_Vector(0.0f, 0.0f, 0.0f));
}

// The table has no stored length: a record with code 256, beyond what an unsigned char can hold,
// ends it. A table lacking that record would be read past its end.
int GlyphCount(VS_GlyphRecord const* table)
{
    int count = 0;
    for (; table->code != 256; ++table)
        ++count;
    return count;
}

} // namespace

TEST(VectorFont, each_font_holds_its_character_set)
{
    EXPECT_EQ(GlyphCount(g_strokeFont), 124);
    EXPECT_EQ(GlyphCount(g_outlineFont), 95);
    EXPECT_EQ(GlyphCount(g_filledFont), 95);
    for (VS_Font::FontType type : {VS_Font::Stroke, VS_Font::Outline, VS_Font::Filled}) {
        VS_Font& font = VS_Font::GetFont(type);
        for (int code = 32; code <= 126; ++code) {
            EXPECT_TRUE(font.HasGlyph(static_cast<unsigned char>(code))) << type << " " << code;
            EXPECT_GT(font.GetAdvance(static_cast<unsigned char>(code)), 0.0f) << type << " " << code;
        }
        EXPECT_FALSE(font.HasGlyph(127));
        EXPECT_FALSE(font.HasGlyph(9));
        EXPECT_FALSE(font.HasGlyph(13));
        EXPECT_GT(font.GetTop(), 0.0f);
        EXPECT_LT(font.GetBottom(), font.GetTop());
    }
    // Codes 32 to 126 make 95, the full count of the outline and filled tables. The stroke table
    // has 124 records, 29 more, and some of those are control codes sampled here.
    for (int code : {1, 8, 11, 12, 14, 31})
        EXPECT_TRUE(VS_Font::GetFont(VS_Font::Stroke).HasGlyph(static_cast<unsigned char>(code))) << code;
}

TEST(VectorFont, unknown_types_give_the_stroke_font_and_fonts_are_shared)
{
    // Addresses are compared, so an out-of-range type must give the very same object, not an equal
    // copy.
    EXPECT_EQ(&VS_Font::GetFont(static_cast<VS_Font::FontType>(7)), &VS_Font::GetFont(VS_Font::Stroke));
    EXPECT_EQ(VS_Font::GetFont(VS_Font::Filled).GetType(), VS_Font::Filled);
    EXPECT_EQ(VS_Font::GetFont(VS_Font::Outline).GetType(), VS_Font::Outline);
}

TEST(VectorFont, stroke_A_draws_two_polylines_and_moves_the_pen_by_six_units)
{
    VS_Font& font = VS_Font::GetFont(VS_Font::Stroke);
    EXPECT_FLOAT_EQ(font.GetAdvance('A'), 6 * kStrokeUnit);
    auto const drawn = Draw(font, "AA", 1.0f);
    // Two polylines for each A: indexes 0 and 1 belong to the first, 2 and 3 to the second.
    ASSERT_EQ(drawn.size(), 4u);
    for (auto const& p : drawn)
        EXPECT_EQ(p.kind, "polyline");
    ASSERT_EQ(drawn[0].vertices.size(), 6u);
    EXPECT_FLOAT_EQ(drawn[0].vertices[0].y, 2 * kStrokeUnit);
    EXPECT_FLOAT_EQ(drawn[0].vertices[2].x, 1 * kStrokeUnit);
    EXPECT_FLOAT_EQ(drawn[0].vertices[2].y, 8 * kStrokeUnit);
    ASSERT_EQ(drawn[1].vertices.size(), 2u);
    EXPECT_FLOAT_EQ(Origin(drawn[1]).x, 0.0f);
    EXPECT_FLOAT_EQ(Origin(drawn[2]).x, 85.5f) << "the second A starts one advance further";
}

TEST(VectorFont, string_widths_sum_advances_at_the_font_scale)
{
    VS_Font& font = VS_Font::GetFont(VS_Font::Stroke);
    float const kept = font.GetScale();
    font.SetScale(0.5f);
    struct Case
    {
        char const* text;
        float width;
    };
    for (Case const& c : {Case{nullptr, 0.0f}, Case{"", 0.0f}, Case{"11", 2 * 6 * kStrokeUnit * 0.5f},
                          Case{"1\x7f\t\r1\xe9", 2 * 6 * kStrokeUnit * 0.5f}}) {
        // Filled with 9 beforehand, so a component left unwritten for null or empty text would
        // show.
        VS_Vector size(9.0f, 9.0f, 9.0f);
        font.GetStringWidth(c.text, size);
        EXPECT_FLOAT_EQ(size.x, c.width) << (c.text ? c.text : "null");
        // The height is the font's top at scale 0.5, without the part below the baseline, and zero
        // when the text has no width.
        EXPECT_FLOAT_EQ(size.y, c.width == 0.0f ? 0.0f : font.GetTop() * 0.5f);
        EXPECT_FLOAT_EQ(size.z, 0.0f);
    }
    font.SetScale(kept);
}

TEST(VectorFont, characters_without_a_glyph_draw_nothing_and_do_not_advance)
{
    for (VS_Font::FontType type : {VS_Font::Stroke, VS_Font::Outline, VS_Font::Filled}) {
        VS_Font& font = VS_Font::GetFont(type);
        EXPECT_TRUE(Draw(font, "\x7f\xff\t\r", 1.0f).empty()) << type;
        auto const plain = Draw(font, "11", 1.0f);
        auto const mixed = Draw(font, "1\x80\t\r1", 1.0f);
        // Equal counts make the last primitive of both lists the same part of the second 1, so
        // comparing their origins compares the pen positions.
        ASSERT_EQ(plain.size(), mixed.size()) << type;
        EXPECT_FLOAT_EQ(Origin(mixed.back()).x, Origin(plain.back()).x) << type;
    }
}

TEST(VectorFont, outline_figures_close_on_their_first_point_and_filled_glyphs_are_strips)
{
    VS_Font& outline = VS_Font::GetFont(VS_Font::Outline);
    VS_Font& filled = VS_Font::GetFont(VS_Font::Filled);
    // Starts at 33, since a space has an advance but no shape to satisfy the non-empty checks
    // below.
    for (int code = 33; code <= 126; ++code) {
        char const text[2] = {static_cast<char>(code), 0};
        auto const lines = Draw(outline, text, 1.0f);
        ASSERT_FALSE(lines.empty()) << code;
        for (auto const& p : lines) {
            EXPECT_EQ(p.kind, "polyline");
            // Three corners and the repeated first point are the least a closed figure can have.
            ASSERT_GE(p.vertices.size(), 4u) << code;
            EXPECT_EQ(p.vertices.front(), p.vertices.back()) << code;
        }
        auto const strips = Draw(filled, text, 1.0f);
        ASSERT_FALSE(strips.empty()) << code;
        for (auto const& p : strips)
            EXPECT_EQ(p.kind, "strip") << code;
    }
}

TEST(VectorFont, text_at_ninety_degrees_runs_upwards)
{
    auto const drawn = Draw(VS_Font::GetFont(VS_Font::Stroke), "11", 1.0f, 90.0f);
    ASSERT_GE(drawn.size(), 2u);
    VS_Vector const first = Origin(drawn.front());
    VS_Vector const second = Origin(drawn.back());
    // The pen step (85.5, 0) turned by 90 degrees becomes (0, 85.5).
    EXPECT_NEAR(second.x, first.x, 1e-3);
    EXPECT_NEAR(second.y - first.y, 6 * kStrokeUnit, 1e-3);
    // The glyph's own up (+y) now points to -x.
    VS_Vector const up = drawn.front().model.TransformVector(VS_Vector(0.0f, 1.0f, 0.0f));
    // The transformed point includes the pen position, so that is subtracted to leave the
    // direction alone.
    EXPECT_NEAR(up.x - first.x, -1.0f, 1e-5);
}

TEST(VectorFont, fixed_size_text_takes_its_height_in_pixels)
{
    // One pixel a world unit.
    RecordingCanvas canvas;
    CGraphicOps ops{nullptr};
    ops.SetVisualCanvas(&canvas);
    VS_Matrix view = VS_Matrix::CreateIdentity();
    view.Scale(0.01f, 0.01f, 1.0f);
    ops.SetViewMatrix(view);

    VS_Font& font = VS_Font::GetFont(VS_Font::Outline);
    float const kept = font.GetScale();
    VS_Vector at(5.0f, 5.0f, 0.0f);
    // Besides returning a world vector, the call sets the font's scale, which the next check reads
    // back.
    VS_Vector const world = font.ScaleForFixedSizeText(ops, at, 20.0f, 0.0f);
    EXPECT_NEAR(world.y, -20.0f, 1e-3) << "device y grows downward";
    EXPECT_NEAR(font.GetScale() * (font.GetTop() - font.GetBottom()), 20.0f, 1e-3);
    // 390 degrees is a full turn plus 30, so this also covers angles beyond 360.
    font.ScaleForFixedSizeText(ops, at, 20.0f, 390.0f);
    EXPECT_NEAR(font.GetScale() * (font.GetTop() - font.GetBottom()), 20.0f, 0.5f)
        << "whole pixels of the turned height";
    font.SetScale(kept);
}
