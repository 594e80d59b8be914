// The font manager over a scripted font service: listing, style fallback,
// outline records, metrics, kerning and the placeholder glyph.

#include "FontManagerWrap.h"
#include "FM_Font.h"
#include "FM_VectorGlyphSized.h"

#include <gtest/gtest.h>

namespace {

// Answers by fixed rules, so that the tests can work out exact numbers. A face is named by its
// index in the list given to the constructor. The character 'X' has no advance and no outline, and
// face 1 has no metrics.
class FakeService : public FM_FontService
{
public:
    explicit FakeService(std::vector<Face> faces) : m_faces(std::move(faces)) {}

    std::vector<Face> listFaces() override { return m_faces; }
    bool getAdvance(unsigned int, unsigned short ch, float size, double& advance) override
    {
        // Grows with the size and is 10.3 points at 72. It is written even for 'X', so a caller
        // has to go by the return value.
        advance = size / 72.0 * 10.3;
        return ch != 'X';
    }
    bool traceGlyph(unsigned int, unsigned short ch, float, OutlineSink& sink) override
    {
        // Refused glyphs are counted too; the test of the glyph cache reads this number.
        ++traced;
        if (ch == 'X')
            return false;
        // One call of each kind, with y growing downwards. The fractions are chosen to show how
        // the manager turns points into whole 64ths.
        sink.moveTo(1, 2);
        sink.lineTo(1.5, -0.25);
        sink.conicTo(2, 3, 4, 5);
        sink.cubicTo(-1, -2, 0.01, 0.02, 1, 2);
        return true;
    }
    bool getMetrics(unsigned int face, double& ascent, double& descent) override
    {
        // Fractions of the em, not points: at size 72 the ascent of 0.75 comes to 54 points.
        ascent = 0.75;
        descent = -0.25;
        return face != 1;
    }
    bool getKerning(unsigned int, unsigned short first, unsigned short second, float, double& dx,
                    double& dy) override
    {
        dx = first == 'A' && second == 'V' ? -0.5 : 0.0;
        dy = 0.0;
        return true;
    }

    int traced = 0;

private:
    std::vector<Face> m_faces;
};

// The order matters: FakeService refuses metrics for index 1, and the listing test reads the style
// name at index 5. New faces go at the end.
std::vector<FM_FontService::Face> const kFaces = {
    {UT_String("Example"), UT_String("Bold Italic")}, // 0
    {UT_String("Example"), UT_String("Regular")},     // 1: refuses metrics
    {UT_String("Example"), UT_String("Bold")},        // 2
    {UT_String("Example"), UT_String("Semibold")},    // 3
    {UT_String(".Hidden"), UT_String("Regular")},     // 4
    {UT_String("Example"), UT_String("Condensed  Black")},
    {UT_String(""), UT_String("Regular")},
    {UT_String("Other"), UT_String("Normal")}, // 7
    {UT_String("Other"), UT_String("Italic")}, // 8
    // As fontconfig names the faces of DejaVu Sans and of a Roman family.
    {UT_String("Linux Sans"), UT_String("Book")},
    {UT_String("Linux Sans"), UT_String("Bold")},
    {UT_String("Linux Sans"), UT_String("Oblique")},
    {UT_String("Linux Sans"), UT_String("Bold Oblique")},
    {UT_String("Linux Sans"), UT_String("ExtraLight")},
    {UT_String("Linux Serif"), UT_String("Roman")},
};

// m_wrap owns the service, and m_service is a plain pointer for reading its counter. m_service has
// to be declared first, because the initialiser of m_wrap uses it.
class FontManagerWrapTest : public ::testing::Test
{
protected:
    FontManagerWrapTest()
        : m_service(new FakeService(kFaces)), m_wrap(std::unique_ptr<FM_FontService>(m_service))
    {
        m_wrap.loadSystemFonts();
    }

    FakeService* m_service;
    FontManagerWrap m_wrap;
};

} // namespace

TEST_F(FontManagerWrapTest, faces_are_listed_by_family_with_extra_style_words_and_a_style_mask)
{
    // The fifteen faces become seven entries sorted by name. Faces with an empty family or one
    // that starts with a dot are dropped. Style words other than the four basic styles move into
    // the name in lower case, as "Condensed  Black" gives "black condensed", and that entry counts
    // as regular.
    FontManager::FontList const expected = {
        {UT_String("Example"), FontManager::Bold | FontManager::Regular | FontManager::BoldItalic},
        {UT_String("Example black condensed"), FontManager::Regular},
        {UT_String("Example semibold"), FontManager::Regular},
        // Book and Roman name the regular face, Oblique the slanted one.
        {UT_String("Linux Sans"), FontManager::AllStyles},
        {UT_String("Linux Sans extralight"), FontManager::Regular},
        {UT_String("Linux Serif"), FontManager::Regular},
        {UT_String("Other"), FontManager::Regular | FontManager::Italic},
    };
    EXPECT_EQ(m_wrap.getAvailableFonts(), expected);
    UT_String name;
    EXPECT_EQ(m_wrap.getFontName(7, name), FontManager::BadFontIndex);
    // The style name comes back as the service gave it, with its capitals and both spaces.
    EXPECT_EQ(m_wrap.GetATSUFontName(5, 2), UT_String("Condensed  Black"));
}

// The cases fit one order: italic, bold italic, bold, regular, then italic again. "Other" has only
// regular and italic, so bold italic passes over bold and ends at regular.
TEST_F(FontManagerWrapTest, a_missing_style_falls_back_in_a_fixed_cycle)
{
    struct Case
    {
        char const* name;
        FontManager::FontStyle_ asked;
        int error;
        FontManager::FontStyle_ result;
    };
    // "other" fails where "Other" succeeds: this lookup minds upper and lower case. On an error
    // the style stays as it was asked.
    Case const cases[] = {
        {"Other", FontManager::Bold, 0, FontManager::Regular},
        {"Other", FontManager::BoldItalic, 0, FontManager::Regular},
        {"Other", FontManager::Italic, 0, FontManager::Italic},
        {"Example", FontManager::Italic, 0, FontManager::BoldItalic},
        {"Example semibold", FontManager::Bold, 0, FontManager::Regular},
        {"Linux Sans", FontManager::Regular, 0, FontManager::Regular},
        {"Linux Sans", FontManager::Italic, 0, FontManager::Italic},
        {"Linux Sans", FontManager::BoldItalic, 0, FontManager::BoldItalic},
        {"other", FontManager::Bold, FontManager::NoUsableStyle, FontManager::Bold},
        {"Nothing", FontManager::Bold, FontManager::NoUsableStyle, FontManager::Bold},
    };
    for (Case const& c : cases) {
        // The call changes its argument, so each case starts from a fresh copy.
        FontManager::FontStyle_ style = c.asked;
        EXPECT_EQ(m_wrap.fixFontStyle(UT_String(c.name), style), c.error) << c.name;
        EXPECT_EQ(style, c.result) << c.name;
    }
}

TEST_F(FontManagerWrapTest, added_fonts_are_listed_once_per_mask)
{
    // A name is refused only when it is listed with the same mask. "Other" with another mask is a
    // second entry, and with "Gone" the seven entries become nine.
    EXPECT_FALSE(m_wrap.addFont(UT_String("Other"), FontManager::Regular | FontManager::Italic));
    EXPECT_TRUE(m_wrap.addFont(UT_String("Other"), FontManager::AllStyles));
    EXPECT_TRUE(m_wrap.addFont(UT_String("Gone"), FontManager::AllStyles));
    EXPECT_EQ(m_wrap.getAvailableFonts().size(), 9u);
    // The mask of an added font claims all styles, but fixFontStyle goes by the faces that are
    // there, and "Gone" has none.
    FontManager::FontStyle_ style = FontManager::Bold;
    EXPECT_EQ(m_wrap.fixFontStyle(UT_String("Gone"), style), FontManager::NoUsableStyle);
}

TEST_F(FontManagerWrapTest, outlines_become_records_in_64ths_of_a_point_with_y_up_and_are_built_once)
{
    FM_VectorGlyphSized const* glyph = nullptr;
    ASSERT_EQ(m_wrap.getVectorGlyphSized(UT_String("EXAMPLE"), FontManager::Bold, 'a', 72, glyph), 0);
    // Each record is its type followed by its points: one for a move or a line, two for a conic,
    // three for a cubic. Values are multiplied by 64, y changes sign and the rest is cut off
    // towards zero: 0.01 gives 0 (from 0.64) and 0.02 gives -1 (from -1.28).
    std::vector<std::int32_t> const expected = {0,   64,   -128, 1,   96,  16, 2,  128, -192,
                                                256, -320, 3,    -64, 128, 0,  -1, 64,  -128};
    EXPECT_EQ(glyph->getRecords(), expected);
    EXPECT_EQ(glyph->getGlyphInfo().advance, 659); // trunc(64 * 10.3)
    // The box takes in control points as well: -64 and 128 come from the first control point of
    // the cubic.
    EXPECT_EQ(glyph->getBox().GetMin(), GR_Point2d(-64, -320));
    EXPECT_EQ(glyph->getBox().GetMax(), GR_Point2d(256, 128));

    FM_VectorGlyphSized const* again = nullptr;
    // Asked in another case than before, yet it must give the same object with no second trace.
    m_wrap.getVectorGlyphSized(UT_String("Example"), FontManager::Bold, 'a', 72, again);
    EXPECT_EQ(again, glyph);
    EXPECT_EQ(m_service->traced, 1);

    FM_const_StrokeIterator it = glyph->strokeBegin();
    std::vector<int> types;
    for (; it != glyph->strokeEnd(); ++it)
        types.push_back(it.decode());
    EXPECT_EQ(types, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(FontManagerWrapTest, glyphs_that_cannot_be_built_are_the_placeholder_square)
{
    // Two ways to fail: "Unknown" has no face at all, while "Example" has one that refuses 'X'.
    for (char const* name : {"Unknown", "Example"}) {
        FM_const_StrokeIterator begin;
        FM_const_StrokeIterator end;
        unsigned short const ch = std::string(name) == "Example" ? 'X' : 'a';
        // Reports success, since the placeholder stands in for the glyph. getVectorGlyphSized
        // below gives the error for the same font.
        ASSERT_EQ(m_wrap.getChar(UT_String(name), FontManager::Regular, ch, 72, begin, end), 0);
        int records = 0;
        int moves = 0;
        for (; begin != end; ++begin, ++records)
            moves += begin.decode() == FM_const_StrokeIterator::Move;
        EXPECT_EQ(records, 10) << name;
        EXPECT_EQ(moves, 2) << name;
        FontManager::GlyphInfo info;
        m_wrap.getGlyphInfo(UT_String(name), FontManager::Regular, ch, 72, info);
        // 33 points in 64ths. The 10.3 points that the service writes before it refuses 'X' must
        // not show up here.
        EXPECT_EQ(info.advance, 2112);
        GR_Box2d box;
        m_wrap.getCharBox(UT_String(name), FontManager::Regular, ch, 72, box);
        EXPECT_EQ(box.GetMin(), GR_Point2d(64, 0));
        EXPECT_EQ(box.GetMax(), GR_Point2d(1848, 4032));
    }
    FM_VectorGlyphSized const* glyph = nullptr;
    EXPECT_EQ(m_wrap.getVectorGlyphSized(UT_String("Unknown"), FontManager::Regular, 'a', 72, glyph),
              FontManager::UnknownFace);
}

TEST_F(FontManagerWrapTest, metrics_and_kerning_use_the_fixed_point_convention)
{
    FontManager::SizeMetrics const* metrics = nullptr;
    FontManager::GenMetrix const* gen = nullptr;
    ASSERT_EQ(m_wrap.getFontInfo(UT_String("Example"), FontManager::Bold, 72, metrics, gen), 0);
    EXPECT_EQ(gen->unitsPerEm, 2048);
    EXPECT_EQ(metrics->horizontalScale, 147456);
    EXPECT_EQ(metrics->verticalScale, 147456);
    // 0.75 * 72 * 64 = 3456, and for the descent -0.25 * 72 * 64 = -1152.
    EXPECT_EQ(metrics->ascender, 3456);
    EXPECT_EQ(metrics->descender, -1152);
    // The regular face of "Example" is face 1, which exists but refuses metrics; a family that is
    // not known gives a different error.
    EXPECT_EQ(m_wrap.getFontInfo(UT_String("Example"), FontManager::Regular, 72, metrics, gen),
              FontManager::NoMetrics);
    EXPECT_EQ(m_wrap.getFontInfo(UT_String("Nothing"), FontManager::Regular, 72, metrics, gen),
              FontManager::UnknownFace);

    std::int32_t dx = 1;
    std::int32_t dy = 1;
    ASSERT_EQ(m_wrap.getKerning(UT_String("Example"), FontManager::Bold, 'A', 'V', 72, dx, dy), 0);
    // The service answers -0.5 points, which is -32 in 64ths.
    EXPECT_EQ(dx, -32);
    EXPECT_EQ(dy, 0);
    m_wrap.getKerning(UT_String("Example"), FontManager::Bold, 'a', 'b', 72, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(m_wrap.getKerning(UT_String("Nothing"), FontManager::Bold, 'A', 'V', 72, dx, dy),
              FontManager::UnknownFace);
}

TEST(FM_Font, sizes_and_glyph_slots_are_added_once)
{
    FM_Font font(FontManager::Italic);
    EXPECT_EQ(font.getSizeMetrics(12), nullptr);
    EXPECT_TRUE(font.addMetrics(12, 1, 2, 3, -4));
    // The first entry for a size wins: the ascender read next is still 3 and not 9.
    EXPECT_FALSE(font.addMetrics(12, 9, 9, 9, 9));
    EXPECT_EQ(font.getSizeMetrics(12)->ascender, 3);
    // operator[] makes the slot on first use and must give the same one afterwards, as sized
    // glyphs keep a pointer to it.
    FM_VectorGlyph& slot = font['a'];
    EXPECT_EQ(&font['a'], &slot);
    auto sized = std::make_unique<FM_VectorGlyphSized>(12.0f, &slot, &font, 'a', 5);
    EXPECT_TRUE(slot.addSizedGlyph(sized));
    auto other = std::make_unique<FM_VectorGlyphSized>(12.0f, &slot, &font, 'a', 6);
    EXPECT_FALSE(slot.addSizedGlyph(other));
    EXPECT_EQ(slot[12.0f]->getGlyphInfo().advance, 5);
    // Unlike the font's operator[], looking up a size that was not added gives null.
    EXPECT_EQ(slot[13.0f], nullptr);
}
