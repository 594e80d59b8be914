/*
 * Takes texts and fonts through the writer and the reader and checks the outlines that come out.
 * TextMovie supplies a written movie with a small font; TextTag and the last test put tags
 * together by hand for record layouts and old font tags. Reading has two stages that must keep
 * their order: buildBloatedFonts makes the fonts, then a text's BuildBloated looks them up in the
 * movie and makes one group of strokes per glyph.
 */
#include "flaFont.h"
#include "flaMovie.h"
#include "flaTestTags.h"
#include "flaTextGeometry.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<unsigned char>;

// A square glyph of one em (1024 twips at the font's 1024 units), filled.
flaGlyphGeometry* SquareGlyph(float side)
{
    auto* glyph = new flaGlyphGeometry;
    flaSubGeometry* group = glyph->AddChildGeometry();
    flaColor* black = group->CreateSolidColour({0, 0, 0, 255}, 0);
    auto* stroke = new flaStroke;
    // The outline rises from the baseline, since y points down, and repeats its first point to
    // close; the five points are counted again after reading.
    stroke->assign({{0, 0}, {side, 0}, {side, -side}, {0, -side}, {0, 0}});
    group->AddStroke(stroke, new flaStyle{1, nullptr, black, nullptr});
    return glyph;
}

// A movie with one bold font and one text in its only frame. The font and text_ pointers refer to
// objects handed to or made by the movie, so they are of use only while this object lives.
struct TextMovie
{
    explicit TextMovie(UT_String const& text, UT_String const& name = UT_String(u"Sans"))
    {
        movie.SetFrameSize(500, 400);
        movie.CreateFrames(1);
        fontInfo info{name, true, false};
        font = movie.getFont(info);
        // Asking again with the same description must find the font and not add a second.
        EXPECT_EQ(movie.getFont(info), font);
        // There is no 'C', so that a text can ask for a missing glyph, and 'D' appears in no text
        // here, so that an unused code can be followed through the file. Its advance of 0 would
        // break the strict left-to-right check on long texts.
        font->addCode(u'A', SquareGlyph(0.01f), 0.5f);
        font->addCode(u'B', SquareGlyph(0.02f), 0.25f);
        font->addCode(u'D', SquareGlyph(0.03f), 0.0f);
        auto* words = new flaTextGeometry(movie.GetNewCharacterId());
        words->setText(text);
        words->setFontId(font->getId());
        words->setFontSize(20);
        words->setColor(200, 100, 50, 255);
        words->setRecordOffset({0.1f, 0.0f}, {0, 0});
        words->UpdateBBox(0.0f, -0.05f);
        words->UpdateBBox(0.5f, 0.0f);
        text_ = words;
        movie.AddNewCharacter(words);
        movie.GetFrame(0)->PlaceNewCharacterInFrame(flaCharacterInfo(words, 1, flaMatrix(), 0));
    }
    // Written and read back, fonts rebuilt.
    std::unique_ptr<flaMovie> ReadBack()
    {
        bytes = flaMovieBytes(movie);
        auto read = std::make_unique<flaMovie>();
        EXPECT_TRUE(read->ReadMovieFromBuffer(bytes.data(), static_cast<int>(bytes.size()), nullptr));
        // Needed before any BuildBloated on a text of this movie, and before getBloatedFont is
        // asked for a font.
        read->buildBloatedFonts();
        return read;
    }
    flaMovie movie;
    flaFont* font = nullptr;
    flaTextGeometry* text_ = nullptr;
    Bytes bytes;
};

TEST(flaText, font_descriptions_order_and_text_settings)
{
    const fontInfo a{UT_String(u"Arial"), false, true};
    const fontInfo b{UT_String(u"Arial"), true, false};
    const fontInfo c{UT_String(u"Arial"), true, true};
    const fontInfo d{UT_String(u"Bitstream"), false, false};
    // The name counts first, then bold, then italic: a is italic and still sorts before the bold
    // b, and c comes before d although both its flags are set.
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < c);
    EXPECT_TRUE(c < d);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(c < c);

    flaTextGeometry text(1);
    EXPECT_EQ(text.getFontSize(), 32u);
    // A size of 0 is ignored and the default of 32 stays.
    text.setFontSize(0);
    EXPECT_EQ(text.getFontSize(), 32u);
    // Entries 0, 3, 0, -2.
    text.setKerning(1, 3);
    // Setting entry 3 while entry 2 does not exist yet fills the gap with 0.
    text.setKerning(3, -2);
    text.setKerning(2, 0);
    // Character i takes entry i + 1.
    EXPECT_EQ(text.getKerning(0 + 1), 3);
    EXPECT_EQ(text.getKerning(1 + 1), 0);
    EXPECT_EQ(text.getKerning(2 + 1), -2);
    // An index past the last entry gives 0.
    EXPECT_EQ(text.getKerning(4 + 1), 0);
    EXPECT_EQ(text.getLargestKerning(), 3);
    text.setKerning(2, -7);
    // The size counts and not the sign: -7 outweighs 3.
    EXPECT_EQ(text.getLargestKerning(), 7);

    flaFont font(3, fontInfo{});
    EXPECT_EQ(font.getLargestAdvance(10), 0.0f);
    font.addCode(u'x', SquareGlyph(0.1f), 0.5f);
    float advance = 0;
    EXPECT_TRUE(font.getAdvance(u'x', advance, 10));
    // An advance is stored for size 1 and multiplied by the size asked for: 0.5 * 10.
    EXPECT_EQ(advance, 5.0f);
    EXPECT_FALSE(font.getAdvance(u'y', advance, 10));
    EXPECT_EQ(font.getIndex(u'y'), -1);
    EXPECT_EQ(font.getGlyph(u'y'), nullptr);
    EXPECT_EQ(font.getLargestAdvance(10), 5.0f);
}

TEST(flaText, texts_and_fonts_are_written_and_read_back_with_their_glyphs)
{
    // 'C' has no glyph: it writes no entry and is not counted.
    TextMovie built(UT_String(u"ABCA"));
    std::unique_ptr<flaMovie> read = built.ReadBack();
    const std::vector<flaTestTag> tags = flaSplitTags(built.bytes, flaTagsOffset(built.bytes));
    ASSERT_GE(tags.size(), 2u);
    // DefineFont2 (48) has to come before the DefineText (11) that refers to it.
    EXPECT_EQ(tags[0].code, 48);
    EXPECT_EQ(tags[1].code, 11);

    flaFont const* font = read->getBloatedFont(built.font->getId());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getInfo().name, UT_String(u"Sans"));
    EXPECT_TRUE(font->getInfo().bold);
    EXPECT_FALSE(font->getInfo().italic);
    EXPECT_EQ(font->getCodes(), (std::vector<unsigned short>{u'A', u'B', u'D'}));
    ASSERT_EQ(font->getGlyphCount(), 3u);
    // The glyph outline reads back: a closed square of 0.02 units.
    auto const& strokes = font->getGlyphAt(1)->GetGroups()[0]->GetStrokes();
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].stroke->size(), 5u);
    EXPECT_NEAR((*strokes[0].stroke)[1].x, 0.02f, 1e-4);

    auto* text = dynamic_cast<flaTextGeometry*>(read->GetCharacter(built.text_->GetId()));
    ASSERT_NE(text, nullptr);
    text->BuildBloated(*read);
    flaGlyphGeometry const* drawing = text->getDrawing();
    ASSERT_NE(drawing, nullptr);
    // A, B, A: three glyphs, each filled with the text's colour.
    ASSERT_EQ(drawing->GetGroups().size(), 3u);
    for (auto const& group : drawing->GetGroups()) {
        ASSERT_EQ(group->GetFills().size(), 1u);
        // The glyph was built in black; the text's own colour takes its place.
        EXPECT_EQ(group->GetFills()[0]->color, (flaRGBA{200, 100, 50, 255}));
        EXPECT_EQ(group->GetStrokes()[0].style->fill1, group->GetFills()[0]);
    }
    // Rebuilding starts again.
    text->BuildBloated(*read);
    // Adding to the old drawing would give six groups.
    EXPECT_EQ(text->getDrawing()->GetGroups().size(), 3u);
}

TEST(flaText, long_texts_are_split_into_records_and_long_names_cut_consistently)
{
    UT_String many;
    // A text record in SWF counts its glyphs in one byte at most, so 600 glyphs need at least
    // three records.
    for (int i = 0; i < 600; ++i)
        many.push_back(i % 2 ? u'A' : u'B');
    UT_String name(300, u'n');
    TextMovie built(many, name);
    std::unique_ptr<flaMovie> read = built.ReadBack();
    flaFont const* font = read->getBloatedFont(built.font->getId());
    ASSERT_NE(font, nullptr);
    // The name's length is a single byte in the font tag. For 300 characters it would wrap to 44
    // and throw off everything after it, so length and characters must both stop at 255.
    EXPECT_EQ(font->getInfo().name, UT_String(255, u'n'));
    EXPECT_EQ(font->getCodes().size(), 3u);
    auto* text = dynamic_cast<flaTextGeometry*>(read->GetCharacter(built.text_->GetId()));
    ASSERT_NE(text, nullptr);
    text->BuildBloated(*read);
    ASSERT_EQ(text->getDrawing()->GetGroups().size(), 600u);
    // The glyphs go on past each record's end: every one right of the one before.
    float previous = -1e9f;
    for (auto const& group : text->getDrawing()->GetGroups()) {
        const float x = group->GetStrokes()[0].stroke->front().x;
        // A record that started again at the text's left edge would make x fall back here.
        EXPECT_GT(x, previous);
        previous = x;
    }
}

// A DefineText body by hand: bounds, identity matrix, 8 glyph bits, 8 advance bits.
Bytes TextTag(std::vector<Bytes> const& records)
{
    // 0x02FF is code 11 with the long length form. The four zeros are the length, filled in below,
    // and 9 is the id. With 8 bits for both glyph index and advance, each entry takes two whole
    // bytes and a record can be spelled out in bytes.
    Bytes tag = {0xFF, 0x02, 0, 0, 0, 0, 9, 0, 0x08, 0x00, 0x00, 8, 8};
    for (Bytes const& record : records)
        tag.insert(tag.end(), record.begin(), record.end());
    // A zero flag byte ends the records.
    tag.push_back(0);
    // Counted without the 6 header bytes, and taken only now that the records and the end byte are
    // in.
    const unsigned long length = tag.size() - 6;
    tag[2] = static_cast<unsigned char>(length);
    tag[3] = static_cast<unsigned char>(length >> 8);
    return tag;
}

TEST(flaText, imported_records_carry_font_and_colour_but_not_their_offsets)
{
    TextMovie built(UT_String(u"A"));
    std::unique_ptr<flaMovie> read = built.ReadBack();
    const int fontId = built.font->getId();
    ASSERT_NE(read->getBloatedFont(fontId), nullptr);

    // A record without a font first (adds nothing); then one with the font
    // at y 400; then one without font or y offset: back at y 0.
    const Bytes tag = TextTag({
        {0x81, 40, 0, 1, 0, 1},
        {0x8E, static_cast<unsigned char>(fontId), 0, 1, 2, 3, 0x90, 0x01, 0x00, 0x04, 1, 0, 0},
        {0x80, 1, 0, 0},
    });
    flaRead reader(static_cast<int>(tag.size()), tag.data());
    // 500 is the width TextMovie gives its movie, so 10000 twips make one unit and the offset of
    // 400 becomes 0.04.
    reader.SetUnitFactor(1.0f / (20.0f * 500.0f));
    ASSERT_EQ(reader.GetTag(), 11);
    flaTextGeometry text(reader.GetWord(), reader);
    text.BuildBloated(*read);
    // Three records, two groups: the first names no font, so its glyph is dropped.
    ASSERT_EQ(text.getDrawing()->GetGroups().size(), 2u);
    auto const& first = *text.getDrawing()->GetGroups()[0];
    auto const& second = *text.getDrawing()->GetGroups()[1];
    EXPECT_EQ(first.GetFills()[0]->color, (flaRGBA{1, 2, 3, 255}));
    // This record sets neither font nor colour and takes both from the one before.
    EXPECT_EQ(second.GetFills()[0]->color, (flaRGBA{1, 2, 3, 255}));
    EXPECT_NEAR(first.GetStrokes()[0].stroke->front().y, 400.0f / 10000.0f, 1e-5);
    EXPECT_NEAR(second.GetStrokes()[0].stroke->front().y, 0.0f, 1e-5);

    // Cut short: an error, never a read outside.
    for (std::size_t cut = 14; cut < tag.size() - 1; ++cut) {
        Bytes shorter(tag.begin(), tag.begin() + static_cast<long>(cut));
        shorter[2] = static_cast<unsigned char>(cut - 6);
        shorter[3] = 0;
        flaRead cutReader(static_cast<int>(shorter.size()), shorter.data());
        cutReader.GetTag();
        flaTextGeometry damaged(cutReader.GetWord(), cutReader);
        EXPECT_THROW(damaged.BuildBloated(*read), flaRead::readError) << cut;
    }
}

TEST(flaText, old_font_tags_take_their_codes_from_the_info_tags)
{
    // DefineFont 5: one glyph (offset table 2 bytes), the glyph: bits 0x10,
    // a move and a line, end. Then DefineFontInfo with 8-bit codes and
    // DefineFontInfo2 with 16-bit codes and a language byte for font 6.
    const Bytes glyph = {0x10, 0x14, 0x41, 0xC0, 0x40};
    flaMovie movie;
    movie.SetFrameSize(100, 100);
    movie.CreateFrames(1);
    flaDump writer(100, nullptr);
    movie.DumpHeaderToBuffer(writer);
    // Uses the long length form for small bodies too, which SWF allows.
    auto tag = [&](int code, Bytes const& body) {
        writer.DataU16(static_cast<unsigned short>(code << 6 | 63));
        writer.DataU32(body.size());
        writer.ChunkDump(body.data(), static_cast<unsigned>(body.size()));
    };
    for (int id : {5, 6}) {
        // After the id comes the offset table with its one entry, 2: the glyph begins right behind
        // the two bytes of the table. Both fonts get the same outline, so their names and codes
        // can come only from the info tags.
        Bytes body = {static_cast<unsigned char>(id), 0, 2, 0};
        body.insert(body.end(), glyph.begin(), glyph.end());
        tag(10, body);
    }
    tag(13, {5, 0, 2, 'M', 'e', 0x04, 'x'});
    // The flags 0x03 mean bold and 16-bit codes; 9 is the language byte, and 0x34 0x12 is read low
    // byte first as 0x1234.
    tag(62, {6, 0, 1, 'W', 0x03, 9, 0x34, 0x12});
    // Font 7 is not defined in these bytes; its info must not create one.
    tag(13, {7, 0, 0, 0x00, 'q'});
    // Five glyphs announced, none there: dropped, the others still built.
    tag(48, {8, 0, 0x04, 0, 0, 5, 0});
    // ShowFrame and End, each a bare header with length 0.
    writer.DataU16(1 << 6);
    writer.DataU16(0);
    // The header went out before the total was known. SWF keeps the file length at byte 4, so it
    // is set once the last tag is written.
    writer.FixU32(4, static_cast<unsigned long>(writer.GetCurrentPosition()));
    flaMovie read;
    ASSERT_TRUE(read.ReadMovieFromBuffer(writer.GetBytes().data(), static_cast<int>(writer.GetBytes().size()),
                                         nullptr));
    read.buildBloatedFonts();
    flaFont const* five = read.getBloatedFont(5);
    flaFont const* six = read.getBloatedFont(6);
    ASSERT_NE(five, nullptr);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(read.getBloatedFont(7), nullptr);
    EXPECT_EQ(read.getBloatedFont(8), nullptr);
    EXPECT_EQ(five->getInfo().name, UT_String(u"Me"));
    EXPECT_TRUE(five->getInfo().italic);
    EXPECT_EQ(five->getCodes(), (std::vector<unsigned short>{'x'}));
    EXPECT_EQ(six->getInfo().name, UT_String(u"W"));
    EXPECT_TRUE(six->getInfo().bold);
    EXPECT_EQ(six->getCodes(), (std::vector<unsigned short>{0x1234}));
    ASSERT_EQ(five->getGlyphCount(), 1u);
    EXPECT_EQ(five->getGlyphAt(0)->GetGroups()[0]->GetStrokes().size(), 1u);
}

} // namespace
