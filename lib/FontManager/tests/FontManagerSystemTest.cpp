// The font manager over the installed fonts (DejaVu, TrueType with quadratic
// outlines; Nimbus Sans of the URW base fonts, CFF with cubic outlines), and
// the text layout reaching them.

#include "FM_TextFontAccess.h"
#include "FM_const_StrokeIterator.h"
#include "FontManager.h"
#include "GR_TextFontAccess.h"
#include "GR_TextGlyphSink.h"
#include "GR_TextLayer.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Gives -1 for a name that is not listed, so a test has to check the result before casting it to
// an unsigned index.
int indexOf(char const* name)
{
    FontManager::FontList const* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    for (std::size_t i = 0; i < fonts->size(); ++i)
        if ((*fonts)[i].first == UT_String(name))
            return static_cast<int>(i);
    return -1;
}

// Streamed into failed assertions, to show which fonts the machine really has.
std::string listing()
{
    FontManager::FontList const* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    std::string out;
    for (auto const& entry : *fonts)
        out += entry.first.utf8() + " (" + std::to_string(entry.second) + "); ";
    return out;
}

// Counts the records of one glyph by type. Reading a type that did not occur through operator[]
// gives 0, which the callers rely on when they expect no cubic or no conic records.
std::map<int, int> recordTypes(int font, unsigned short ch, int& moves)
{
    FM_const_StrokeIterator begin;
    FM_const_StrokeIterator end;
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_EQ(FontManager::getChar(static_cast<unsigned int>(font), FontManager::Regular, ch, begin, end), 0);
    std::map<int, int> types;
    // decode gives the type of the record, and the increment steps over its points to the next
    // record.
    for (; begin != end; ++begin)
        ++types[begin.decode()];
    moves = types[FM_const_StrokeIterator::Move];
    return types;
}

} // namespace

TEST(FontManagerSystem, the_installed_families_are_listed_with_their_styles)
{
    int const nimbus = indexOf("Nimbus Sans");
    ASSERT_GE(nimbus, 0) << listing();
    FontManager::FontList const* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    EXPECT_EQ((*fonts)[static_cast<std::size_t>(nimbus)].second, FontManager::AllStyles);
    // Its regular face is named "Book": listed under the family itself.
    int const dejavu = indexOf("DejaVu Sans");
    ASSERT_GE(dejavu, 0) << listing();
    // Only these two bits are compared, so the test holds whether or not the slanted faces are
    // installed.
    EXPECT_EQ((*fonts)[static_cast<std::size_t>(dejavu)].second & (FontManager::Regular | FontManager::Bold),
              FontManager::Regular | FontManager::Bold);
    // An entry of this name would mean that "Book" had been taken for an extra style word and not
    // for the regular face.
    EXPECT_LT(indexOf("DejaVu Sans book"), 0);
    for (auto const& entry : *fonts)
        EXPECT_NE(entry.first.front(), u'.');
    UT_String name;
    // The size of the list is the first index past its end.
    EXPECT_EQ(FontManager::getFontName(static_cast<unsigned int>(fonts->size()), name),
              FontManager::BadFontIndex);
}

TEST(FontManagerSystem, outlines_keep_the_curve_form_of_the_font)
{
    int moves = 0;
    int const dejavu = indexOf("DejaVu Sans");
    ASSERT_GE(dejavu, 0);
    auto quadratic = recordTypes(dejavu, 'O', moves);
    EXPECT_GT(quadratic[FM_const_StrokeIterator::Conic], 0);
    EXPECT_EQ(quadratic[FM_const_StrokeIterator::Cubic], 0);
    EXPECT_EQ(moves, 2); // one per contour of the O

    int const nimbus = indexOf("Nimbus Sans");
    ASSERT_GE(nimbus, 0) << listing();
    auto cubic = recordTypes(nimbus, 'O', moves);
    EXPECT_GT(cubic[FM_const_StrokeIterator::Cubic], 0);
    EXPECT_EQ(cubic[FM_const_StrokeIterator::Conic], 0);
    EXPECT_EQ(moves, 2);

    // The box is in 64ths of a point, so the bounds are 2560 and 4608, the latter being the full
    // 72 points.
    GR_Box2d box;
    ASSERT_EQ(FontManager::getCharBox(static_cast<unsigned int>(nimbus), FontManager::Regular, 'O', box), 0);
    EXPECT_GT(box.GetMax().y, 64 * 40); // a capital is well over half of 72 points
    EXPECT_LT(box.GetMax().y, 64 * 72);
}

TEST(FontManagerSystem, metrics_advances_and_kerning_come_from_the_face)
{
    int const dejavu = indexOf("DejaVu Sans");
    ASSERT_GE(dejavu, 0);
    auto const font = static_cast<unsigned int>(dejavu);
    FontManager::SizeMetrics const* metrics = nullptr;
    FontManager::GenMetrix const* gen = nullptr;
    ASSERT_EQ(FontManager::getFontInfo(font, FontManager::Regular, metrics, gen), 0);
    EXPECT_GT(metrics->ascender, 0);
    EXPECT_LT(metrics->descender, 0);
    // The scale from font units to 64ths of a point, in 16.16 fixed point: 72 * 64 / 2048 = 2.25,
    // and 2.25 * 65536 = 147456.
    EXPECT_EQ(metrics->horizontalScale, 147456);

    FontManager::GlyphInfo m;
    FontManager::GlyphInfo i;
    FontManager::getGlyphInfo(font, FontManager::Regular, 'M', m);
    FontManager::getGlyphInfo(font, FontManager::Regular, 'i', i);
    EXPECT_GT(m.advance, i.advance);
    EXPECT_GT(i.advance, 0);

    // Both start at 1, so the zero expected in dy has to be written by the call.
    std::int32_t dx = 1;
    std::int32_t dy = 1;
    ASSERT_EQ(FontManager::getKerning(font, FontManager::Regular, 'A', 'V', 72, dx, dy), 0);
    EXPECT_LT(dx, 0);
    EXPECT_EQ(dy, 0);
    // dx still holds the negative value of the pair before, so this also checks that an unkerned
    // pair resets it.
    ASSERT_EQ(FontManager::getKerning(font, FontManager::Regular, 'x', 'x', 72, dx, dy), 0);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

TEST(FontManagerSystem, text_in_a_font_that_cannot_be_drawn_uses_the_placeholder)
{
    FM_TextFontAccess fonts;
    UT_Link<const GR_TextFontAccess>::Scope link(&fonts);
    // Adds only a name to the list. No face stands behind it, so layout has an index to use but no
    // glyph to draw.
    FontManager::addFont(UT_String("No Such Font Anywhere"), FontManager::AllStyles);
    int const missing = indexOf("No Such Font Anywhere");
    ASSERT_GE(missing, 0);

    GR_TextLayer layer;
    layer.setFont(static_cast<std::uint32_t>(missing));
    layer.insertString(UT_String("ab"));
    std::vector<GR_Point2d> points;
    ASSERT_TRUE(layer.compCharPos(&points));
    ASSERT_EQ(points.size(), 2u);
    // The second character starts where the first one ends; 2112 is the advance of the placeholder
    // at 72 points.
    EXPECT_NEAR(points[1].x, 2112 * 36 * GR_TextLayer::dFontScaleFactor, 1e-4);

    struct Count : GR_TextGlyphSink
    {
        void AddGlyphStroke(GR_BezierPath2d const&, long long) override { ++paths; }
        int paths = 0;
    } sink;
    ASSERT_TRUE(layer.buildLayer(sink, nullptr));
    // Each square has an outer and an inner contour, and each contour arrives as a stroke of its
    // own: 2 characters * 2.
    EXPECT_EQ(sink.paths, 4); // two hollow squares
}
