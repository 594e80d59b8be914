// Layout of text blocks over a font with fixed metrics, so that every
// position can be checked exactly.

#include "GR_Layer.h"
#include "GR_TestFonts.h"
#include "GR_TextGlyphSink.h"
#include "GR_TextLayer.h"
#include "GR_TextLayerGlyphSink.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Layer = GR_TextLayer;

// Every glyph advances 1000/64 pt and is a 900 x 1400 box; a space advances 500.
// 'M' has a box of width 700 but neither advance nor outline; 'W' has nothing.
// 'q' is drawn with a conic and a cubic. The pair A V kerns by -128. Fonts 0
// and 1 exist; font 1 has only the plain style.
class FakeFonts : public GR_TestFonts
{
public:
    FakeFonts() : GR_TestFonts(Options{.fonts = 2, .blankSpace = true}) {}

    int fixFontStyle(unsigned int font, unsigned int& style) const override
    {
        // The style goes in as the one asked for and comes out as the one to use. For font 1 it
        // becomes 4 whatever was asked.
        if (font == 1)
            style = 4;
        return GR_TestFonts::fixFontStyle(font, style);
    }
    int getGlyphInfo(unsigned int font, unsigned int style, unsigned short ch,
                     std::int32_t& advance) const override
    {
        // A result other than 0 means that the font has no such glyph, here as in the box and
        // outline calls below.
        if (ch == 'M' || ch == 'W')
            return 1;
        return GR_TestFonts::getGlyphInfo(font, style, ch, advance);
    }
    int getCharBox(unsigned int font, unsigned int style, unsigned short ch, GR_Box2d& box) const override
    {
        if (ch == 'W')
            return 1;
        // With a box but no advance, M makes the layout fall back on the box width; W leaves it
        // nothing to go by.
        if (ch == 'M') {
            box.SetPoints(GR_Point2d(0, 0), GR_Point2d(700, 1400));
            return 0;
        }
        return GR_TestFonts::getCharBox(font, style, ch, box);
    }
    int getChar(unsigned int font, unsigned int style, unsigned short ch, std::int32_t const*& begin,
                std::int32_t const*& end) const override
    {
        // Static, because the caller gets pointers into the table and reads them after the call
        // has returned.
        static std::int32_t const curved[] = {0, 0, 0, 2, 100, 200, 300, 0, 3, 300, 100, 200, 100, 0, 0};
        if (ch == 'M' || ch == 'W')
            return 1;
        if (ch == 'q') {
            begin = curved;
            end = begin + std::size(curved);
            return 0;
        }
        return GR_TestFonts::getChar(font, style, ch, begin, end);
    }
    int getKerning(unsigned int, unsigned int, unsigned short first, unsigned short second, float,
                   std::int32_t& dx, std::int32_t& dy) const override
    {
        // The order of the pair counts: V followed by A is not kerned.
        dx = first == 'A' && second == 'V' ? -128 : 0;
        dy = 0;
        return 0;
    }
};

// Keeps what the layout emits, in order; a path and its colour share an index.
struct RecordingSink : GR_TextGlyphSink
{
    void AddGlyphStroke(GR_BezierPath2d const& path, long long colour) override
    {
        paths.push_back(path);
        colours.push_back(colour);
    }
    std::vector<GR_BezierPath2d> paths;
    std::vector<long long> colours;
};

// Font units to world units at size 36, the size of a new layer. The expected positions below are
// built from it, so they hold for text whose size has not been changed.
double const k = 36 * GR_TextLayer::dFontScaleFactor;
double const c = 1000 * k; // advance of a letter
double const s = 500 * k;  // advance of a space
double const A = 1600 * k; // ascent
double const D = 400 * k;  // descent
double const eps = 1e-4;   // glyph paths are stored in floats

class GR_TextLayout : public ::testing::Test
{
protected:
    // The layout finds its fonts through this link, so the fake has to be installed before any
    // text is measured. TearDown removes it while m_fonts still exists.
    void SetUp() override { UT_Link<const GR_TextFontAccess>::Install(&m_fonts); }
    void TearDown() override { UT_Link<const GR_TextFontAccess>::Install(nullptr); }

    static std::vector<GR_Point2d> positions(Layer const& layer)
    {
        std::vector<GR_Point2d> points;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and does not compile in
        // a function that returns one.
        EXPECT_TRUE(layer.compCharPos(&points));
        return points;
    }
    static std::vector<Layer::TextCursor::TextMetrix_> lines(Layer const& layer)
    {
        std::vector<Layer::TextCursor::TextMetrix_> out;
        EXPECT_TRUE(layer.compLines(out));
        return out;
    }
    // Makes the text wrap at the given width; without this a line runs on until a return.
    static void fixed(Layer& layer, double width, Layer::BlockFormatStyle_ align = Layer::alignLeft)
    {
        layer.setAlignment(align);
        layer.setFixedWidth(true);
        layer.setTextWidth(width);
    }

    FakeFonts m_fonts;
};

} // namespace

TEST_F(GR_TextLayout, empty_text_has_a_box_a_cursor_and_one_empty_line)
{
    Layer layer;
    GR_Box2d const box = layer.getPlainBox();
    EXPECT_NEAR(box.GetMin().y, -D, 1e-4);
    EXPECT_EQ(box.GetMin().x, 0.0);
    EXPECT_EQ(box.GetMax().x, 0.0);
    EXPECT_EQ(box.GetMax().y, 100.0);
    GR_Point2d cursor[2];
    ASSERT_TRUE(layer.compCursor(cursor));
    EXPECT_NEAR(cursor[0].y, -D, 1e-4);
    EXPECT_NEAR(cursor[1].y, A, 1e-4);
    EXPECT_EQ(cursor[0].x, 0.0);

    layer.setIndent(2);
    auto const l = lines(layer);
    ASSERT_EQ(l.size(), 1u);
    // An empty text still yields a line, and the indent alone gives it its width: 11.57 cut to 11.
    EXPECT_EQ(l[0].count, 0u);
    EXPECT_EQ(l[0].width, 11.0f); // trunc(2 * 5000 / 864)
}

TEST_F(GR_TextLayout, free_width_lines_centre_or_end_on_zero_and_returns_drop_a_line)
{
    Layer layer;
    layer.insertString(UT_String("ab\rc"));
    layer.setAlignment(Layer::alignCenter);
    auto p = positions(layer);
    // The return takes a position of its own, so c is at index 3.
    ASSERT_EQ(p.size(), 4u);
    // The first line is 2c wide and centred on zero: a starts at -c and b at 0. The second, c
    // wide, starts at -c / 2.
    EXPECT_NEAR(p[0].x, -c, 1e-4);
    EXPECT_NEAR(p[1].x, 0, 1e-4);
    EXPECT_NEAR(p[3].x, -c / 2, 1e-4);
    EXPECT_NEAR(p[3].y, -(D + A), 1e-4);

    layer.setAlignment(Layer::alignRight);
    layer.setLineSpacing(3);
    p = positions(layer);
    // Right-aligned lines end at zero, so they start at minus their widths, 2c and c.
    EXPECT_NEAR(p[0].x, -2 * c, 1e-4);
    EXPECT_NEAR(p[3].x, -c, 1e-4);
    // The spacing of 3 comes to 17.36, cut to 17, and is added to the line height D + A.
    EXPECT_NEAR(p[3].y, -(D + A + 17), 1e-4); // trunc(3 * 5000 / 864)
}

TEST_F(GR_TextLayout, fixed_width_breaks_after_spaces_and_indents_only_the_first_line)
{
    Layer layer;
    layer.insertString(UT_String("ab cd ef"));
    fixed(layer, 250);
    auto l = lines(layer);
    ASSERT_EQ(l.size(), 2u);
    // The first line is "ab cd " with the space it broke after. That space counts as a character
    // but not in the width, which is four letters and one space.
    EXPECT_EQ(l[0].count, 6u);
    EXPECT_NEAR(l[0].width, 4 * c + s, 1e-3);
    EXPECT_FALSE(l[0].noTrailingSpace);
    EXPECT_EQ(l[1].count, 2u);
    EXPECT_TRUE(l[1].noTrailingSpace);

    layer.setIndent(1);
    auto const p = positions(layer);
    // An indent of 1 is 5.79 cut to 5. Index 6 is the e that starts the second line, which gets no
    // indent.
    EXPECT_NEAR(p[0].x, 5, 1e-4);
    EXPECT_NEAR(p[6].x, 0, 1e-4);
    EXPECT_NEAR(p[6].y, -(D + A), 1e-4);
}

TEST_F(GR_TextLayout, a_word_wider_than_the_line_is_cut_where_it_overflows)
{
    Layer layer;
    layer.insertString(UT_String("abcd"));
    fixed(layer, 100);
    auto const l = lines(layer);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].count, 2u);
    // The cut falls inside the word, so no space ends the line.
    EXPECT_TRUE(l[0].noTrailingSpace);
    EXPECT_NEAR(positions(layer)[2].x, 0, 1e-4);
}

TEST_F(GR_TextLayout, justified_lines_stretch_except_the_last)
{
    Layer layer;
    layer.insertString(UT_String("ab cd ef"));
    fixed(layer, 250, Layer::alignJustify);
    // "ab cd" has five characters and so four gaps, spaces included, which share what is left of
    // 250. The cast to float repeats the precision in which a line's width is kept.
    double const extra = (250 - static_cast<float>(4 * c + s)) / 4;
    auto const p = positions(layer);
    EXPECT_NEAR(p[1].x, c + extra, 1e-3);
    // Index 4 is d, behind all four gaps. Adding its advance c gives 4c + s + 4 * extra = 250, so
    // the line ends exactly at the right edge.
    EXPECT_NEAR(p[4].x, 3 * c + s + 4 * extra, 1e-3);
    // Index 7 is f on the last line, which keeps its natural spacing.
    EXPECT_NEAR(p[7].x, c, 1e-4);
}

TEST_F(GR_TextLayout, kerning_moves_the_following_character)
{
    Layer manual;
    manual.setKerning(2);
    manual.insertString(UT_String("ab"));
    double const m = 2 * GR_TextLayer::dWorldUnitsPerFontPoint;
    auto p = positions(manual);
    // The amount is added in front of a character too, the first included: a stands at m, b at m +
    // c + m.
    EXPECT_NEAR(p[0].x, m, 1e-4);
    EXPECT_NEAR(p[1].x, 2 * m + c, 1e-4);

    Layer kerned;
    kerned.insertString(UT_String("AV"));
    EXPECT_NEAR(positions(kerned)[1].x, c - 128 * k, 1e-4);
    // Here the bool overload switches pair kerning, where the number above set an amount. The text
    // has to be selected first: without a selection a format change applies to text typed next,
    // not to what is there.
    kerned.selectAll();
    kerned.setKerning(false);
    EXPECT_NEAR(positions(kerned)[1].x, c, 1e-4);
}

TEST_F(GR_TextLayout, missing_glyphs_advance_by_their_box_and_draw_nothing)
{
    Layer layer;
    layer.insertString(UT_String("MWa"));
    auto const p = positions(layer);
    // M advances by its box width of 700 and W by 0, so a starts at 700k.
    EXPECT_NEAR(p[2].x, 700 * k, 1e-4);
    RecordingSink sink;
    ASSERT_TRUE(layer.buildLayer(sink, nullptr));
    // M and W have no outline; the one path belongs to a.
    ASSERT_EQ(sink.paths.size(), 1u);
    EXPECT_NEAR(sink.paths[0].GetPoint(0).x, 700 * k, eps);
}

TEST_F(GR_TextLayout, glyph_outlines_become_scaled_placed_paths_in_the_fill_colour)
{
    Layer layer;
    layer.insertCharacter('a');
    layer.setFillColor(9);
    layer.insertCharacter('q');
    RecordingSink sink;
    GR_Matrix2x3 const shift = GR_Matrix2x3::CreateTranslate(GR_Vector2d(10, 20));
    ASSERT_TRUE(layer.buildLayer(sink, &shift));
    ASSERT_EQ(sink.paths.size(), 2u);
    // The first letter keeps the default fill colour 2, as 9 was set after it was typed.
    EXPECT_EQ(sink.colours, (std::vector<long long>{2, 9}));
    GR_BezierPath2d const& square = sink.paths[0];
    // The four corners of the box and the start point again.
    EXPECT_EQ(square.GetNumPointsOnCurve(), 5u);
    EXPECT_NEAR(square.GetPoint(1).x, 10 + 900 * k, eps);
    EXPECT_NEAR(square.GetPoint(2).y, 20 + 1400 * k, eps);
    GR_BezierPath2d const& curved = sink.paths[1];
    // One start point, two more for the conic and three for the cubic.
    ASSERT_EQ(curved.GetNumPoints(), 6u);
    EXPECT_EQ(curved.GetDegree(0), 2u);
    EXPECT_EQ(curved.GetDegree(1), 3u);
    // q starts one advance after a, and the shift of 10 is added on top.
    EXPECT_NEAR(curved.GetPoint(0).x, 10 + c, eps);
}

TEST_F(GR_TextLayout, glyph_outlines_become_strokes_filled_on_their_second_side)
{
    Layer text;
    text.insertCharacter('a');
    text.setFillColor(9);
    text.insertCharacter('b');
    GR_VectorDrawingObj drawing;
    GR_Layer layer(&drawing, GR_Layer::Default);
    GR_TextLayerGlyphSink sink(layer);
    ASSERT_TRUE(text.buildLayer(sink, nullptr));
    ASSERT_EQ(layer.GetStrokeCount(), 2u);
    std::vector<CM_ColorId_t> fills;
    for (GR_VectorStroke* stroke : layer.GetStrokes()) {
        EXPECT_EQ(stroke->GetColor(GR_VectorStroke::Side0), nullptr) << "no colour outside a glyph";
        GR_Color const& fill = *stroke->GetColor(GR_VectorStroke::Side1);
        EXPECT_EQ(fill.GetMatrix(), GR_Matrix2x3::CreateScale(GR_Vector2d(5000, 3500)));
        fills.push_back(fill.GetColorID());
    }
    // Sorted so that the check does not depend on the order in which the layer keeps its strokes.
    std::sort(fills.begin(), fills.end(),
              [](CM_ColorId_t const& a, CM_ColorId_t const& b) { return a.AsInt64() < b.AsInt64(); });
    EXPECT_EQ(fills, (std::vector<CM_ColorId_t>{CM_ColorId_t(2), CM_ColorId_t(9)}));
}

TEST_F(GR_TextLayout, the_hit_test_picks_the_nearer_side_of_a_character)
{
    Layer layer;
    layer.insertString(UT_String("ab"));
    struct Case
    {
        double x;
        std::int32_t position;
    };
    // The middles of a and b lie at 0.5c and 1.5c. A point before the middle gives the position in
    // front of the character, one after it the position behind: 0.4c gives 0, 0.6c gives 1 and
    // 1.6c gives 2. Left of the text gives 0.
    for (Case const& t : {Case{1.6 * c, 2}, Case{0.4 * c, 0}, Case{0.6 * c, 1}, Case{-5, 0}}) {
        ASSERT_TRUE(layer.setCursorUnderMouse(GR_Point2d(t.x, 10), true)) << t.x;
        EXPECT_EQ(layer.getSelection().getCharPosition(), t.position) << t.x;
    }
    // A point 5 below the baseline hits no character, and the call says so.
    EXPECT_FALSE(layer.setCursorUnderMouse(GR_Point2d(c, -5), true));
    ASSERT_TRUE(layer.setCursorUnderMouse(GR_Point2d(0.4 * c, 10), true));
    // With false the click extends the selection instead of starting anew: from position 0 to 2.
    ASSERT_TRUE(layer.setCursorUnderMouse(GR_Point2d(1.6 * c, 10), false));
    EXPECT_EQ(layer.getSelectionCnt(), 2);
}

TEST_F(GR_TextLayout, the_cursor_after_a_final_return_starts_the_empty_last_line)
{
    Layer layer;
    layer.insertString(UT_String("ab\r"));
    GR_Point2d cursor[2];
    ASSERT_TRUE(layer.compCursor(cursor));
    EXPECT_NEAR(cursor[0].x, 0, 1e-4);
    // One line height down to the second baseline, then the descent to the foot of the cursor.
    EXPECT_NEAR(cursor[0].y, -(D + A) - D, 1e-4);
    EXPECT_EQ(lines(layer).size(), 2u);
}

TEST_F(GR_TextLayout, selection_boxes_span_the_font_height_of_the_selected_glyphs)
{
    Layer layer;
    layer.insertString(UT_String("abc"));
    // From position 1, one character long: the b.
    layer.selection().setSelection(1, 1);
    std::vector<GR_Box2d> boxes;
    RecordingSink sink;
    ASSERT_TRUE(layer.buildSelectionLayer(sink, &boxes));
    EXPECT_EQ(sink.paths.size(), 1u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].GetMin().x, c, 1e-4);
    // The width is that of the glyph's box, 900, not its advance of 1000; the height is that of
    // the font.
    EXPECT_NEAR(boxes[0].GetMax().x, c + 900 * k, 1e-4);
    EXPECT_NEAR(boxes[0].GetMin().y, -D, 1e-4);
    EXPECT_NEAR(boxes[0].GetMax().y, A, 1e-4);
}

TEST_F(GR_TextLayout, changing_the_alignment_reference_keeps_the_longest_line_in_place)
{
    Layer layer;
    layer.insertString(UT_String("abc"));
    layer.setTextWidth(1000);               // one line in both modes
    layer.setAlignment(Layer::alignCenter); // the centre moves onto x = 0
    // Centred, the line of width 3c starts at -1.5c; moving the layer by 1.5c puts its start back
    // at zero.
    EXPECT_NEAR(layer.getTransform().tx, 1.5 * c, 1e-4);
    layer.setFixedWidth(true);
    // With a fixed width the lines are no longer placed around zero, so the compensation is taken
    // back.
    EXPECT_NEAR(layer.getTransform().tx, 0, 1e-4);
    layer.setFixedWidth(false);
    EXPECT_NEAR(layer.getTransform().tx, 1.5 * c, 1e-4);

    layer.setAlignment(Layer::alignLeft);
    EXPECT_NEAR(layer.getTransform().tx, 0, 1e-4);
    layer.setAlignment(Layer::alignRight);
    // Right-aligned, the line starts at -3c, which takes a move of 3c.
    EXPECT_NEAR(layer.getTransform().tx, 3 * c, 1e-4);

    layer.setFixedWidth(true);
    GR_Matrix2x3 const before = layer.getTransform();
    layer.setAlignment(Layer::alignCenter);
    // At fixed width a new alignment moves the lines within the width, and the layer stays where
    // it is.
    EXPECT_EQ(layer.getTransform(), before);
}

TEST_F(GR_TextLayout, a_font_without_the_style_falls_back_to_one_it_has)
{
    unsigned int style = 0;
    EXPECT_TRUE(Layer::TextCursor::fixFontStyle(1, true, true, style));
    EXPECT_EQ(style, 4u);
    // Font 7 does not exist. The call fails, yet style no longer holds the 4 from before: it is 1,
    // the style for bold without italic.
    EXPECT_FALSE(Layer::TextCursor::fixFontStyle(7, true, false, style));
    EXPECT_EQ(style, 1u);
}
