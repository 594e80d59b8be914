// The text stream, its cursor, the selection and the clean-up.

#include "GR_TextLayer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Layer = GR_TextLayer;

// Returns a copy, so a result stays as it was when the layer is edited later.
Bytes streamOf(Layer const& layer)
{
    return layer.getStream().bytes();
}

// A selection over a stream built byte by byte.
struct RawText
{
    explicit RawText(Bytes bytes) : selection(&stream)
    {
        // The bytes go in past the editing methods, so the selection knows nothing of them until
        // validate has repaired the stream and counted its characters.
        stream.bytes() = std::move(bytes);
        selection.validate();
    }
    // Declared before the selection, which is built with its address.
    Layer::TextStream stream;
    Layer::TextSelection selection;
};

// A text record: tag 0, the character count in four bytes, then two bytes per character, low byte
// first. Just the low count byte is filled, so a text may have at most 255 characters. "ab" gives
// 5 + 2 * 2 = 9 bytes.
Bytes data(std::u16string const& text)
{
    Bytes out = {0, static_cast<unsigned char>(text.size()), 0, 0, 0};
    for (char16_t c : text) {
        out.push_back(static_cast<unsigned char>(c));
        out.push_back(static_cast<unsigned char>(c >> 8));
    }
    return out;
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (Bytes const& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A format tag without a value, such as 1 for bold on and 2 for bold off.
Bytes tag(unsigned char t)
{
    return {t};
}

// Tag 5 and the size in four bytes, low byte first.
Bytes sizeTag(unsigned char points)
{
    return {5, points, 0, 0, 0};
}

} // namespace

TEST(GR_TextStream, a_new_layer_starts_with_the_default_format_and_paragraph)
{
    Layer layer;
    EXPECT_EQ(layer.getCharCount(), 0);
    EXPECT_EQ(layer.getAlignment(), Layer::alignLeft);
    EXPECT_EQ(layer.getTextWidth(), 100.0);
    EXPECT_TRUE(layer.getTransform().IsIdentity());
    Layer::TextCursor::TextCursorState const& s = layer.getState();
    // Later tests rely on two of these defaults: size 36 and fill colour 2.
    EXPECT_EQ(s, Layer::TextCursor::TextCursorState(false, false, false, false, true, 0, 36, 2, 0));
}

TEST(GR_TextStream, typed_characters_and_format_tags_are_encoded_little_endian)
{
    Layer layer;
    layer.insertString(UT_String("Hi"));
    EXPECT_EQ(streamOf(layer), (Bytes{0x00, 0x02, 0x00, 0x00, 0x00, 0x48, 0x00, 0x69, 0x00}));

    Layer sized;
    // On an empty text a format change writes the new value and the old one and leaves the cursor
    // between them. The colour pair therefore lands inside the size pair: size 24, colour 7,
    // colour 2, size 36. A colour takes eight bytes.
    sized.setSize(24);
    sized.setFillColor(7);
    EXPECT_EQ(streamOf(sized), (Bytes{5,  24, 0, 0, 0, 13, 7, 0, 0, 0, 0,  0, 0, 0,
                                      13, 2,  0, 0, 0, 0,  0, 0, 0, 5, 36, 0, 0, 0}));
}

TEST(GR_TextStream, the_state_answers_for_on_off_tags_and_lists_differences)
{
    Layer::TextCursor::TextCursorState s;
    bool result = true;
    // The return value says whether the tag is one that can be on or off; result then holds the
    // answer.
    EXPECT_TRUE(s.isState(Layer::tokBoldOff, result));
    EXPECT_TRUE(result);
    EXPECT_TRUE(s.isState(Layer::tokBoldOn, result));
    EXPECT_FALSE(result);
    // Set to true so that the next check shows that a size tag leaves result alone.
    result = true;
    EXPECT_FALSE(s.isState(Layer::tokSize, result));
    EXPECT_TRUE(result);
    Layer::TextCursor::TextCursorState other = s;
    // Agrees with the default colour 2 in its low 32 bits, so a comparison of those alone would
    // miss the difference.
    other.fillColor = 2 + (1LL << 40);
    other.italic = true;
    auto const diff = s.getDiff(other);
    EXPECT_TRUE(diff.fillColor && diff.italic);
    EXPECT_FALSE(diff.bold || diff.size || diff.font);
}

TEST(GR_TextCursor, typing_after_a_format_change_puts_the_new_text_between_the_tags)
{
    Layer layer;
    layer.insertString(UT_String("abc"));
    layer.setBold(true);
    layer.insertCharacter('d');
    // Nothing is selected, so setBold adds the pair at the cursor and d goes between the two tags.
    EXPECT_EQ(streamOf(layer), cat({data(u"abc"), tag(1), data(u"d"), tag(2)}));
    EXPECT_TRUE(layer.getState().bold);

    Layer empty;
    empty.setBold(true);
    empty.setBold(false);
    // The second change puts its pair, off and on, inside the first one, where the cursor stands.
    // Pairs that cancel out stay until a clean-up.
    EXPECT_EQ(streamOf(empty), (Bytes{1, 2, 1, 2}));
    EXPECT_EQ(empty.getCharCount(), 0);
}

TEST(GR_TextCursor, a_size_change_at_the_end_leaves_the_cursor_between_the_size_tags)
{
    Layer layer;
    layer.insertString(UT_String("abc"));
    layer.setSize(24);
    EXPECT_EQ(streamOf(layer), cat({data(u"abc"), sizeTag(24), sizeTag(36)}));
    layer.insertCharacter('x');
    EXPECT_EQ(streamOf(layer), cat({data(u"abc"), sizeTag(24), data(u"x"), sizeTag(36)}));
    EXPECT_EQ(layer.getCharCount(), 4);
}

TEST(GR_TextCursor, line_feeds_become_returns_and_tabs_become_four_spaces)
{
    Layer layer;
    layer.insertCharacter(10);
    layer.insertCharacter(9);
    EXPECT_EQ(streamOf(layer), data(u"\r    "));
    // One return and four spaces, all in a single record.
    EXPECT_EQ(layer.getSelection().getCharPosition(), 5);
}

TEST(GR_TextCursor, deleting_past_either_end_fails_and_changes_nothing)
{
    Layer layer;
    layer.insertString(UT_String("ab"));
    // The cursor stands behind b, so there is nothing after it to delete.
    EXPECT_FALSE(layer.deleteChar());
    layer.setCursor(0);
    EXPECT_FALSE(layer.backSpace());
    EXPECT_EQ(streamOf(layer), data(u"ab"));
}

TEST(GR_TextCursor, deleting_the_only_character_of_a_record_removes_the_record)
{
    RawText t(cat({data(u"ab"), tag(1), data(u"c"), tag(2)}));
    // Position 2 is the end of the "ab" record, so the deletion has to step over the bold tag to
    // reach c.
    t.selection.setCursor(2);
    EXPECT_TRUE(t.selection.deleteChar());
    EXPECT_EQ(t.stream.bytes(), cat({data(u"ab"), tag(1), tag(2)}));
    EXPECT_EQ(t.selection.getCharCount(), 2);
    EXPECT_EQ(t.selection.getCharPosition(), 2);
    // The cursor stays in the record before the tag, where bold is not yet on.
    EXPECT_FALSE(t.selection.getState().bold);
}

TEST(GR_TextCursor, a_record_boundary_belongs_to_the_earlier_record)
{
    RawText t(cat({data(u"ab"), tag(1), data(u"cd"), tag(2), sizeTag(50)}));
    // Position 2 is both the end of "ab" and the start of "cd". The earlier one is taken, at
    // offset 0 and index 2, so the state is not bold.
    t.selection.setCursor(2);
    EXPECT_EQ(t.selection.getStreamOffset(), 0u);
    EXPECT_EQ(t.selection.getIndexInRecord(), 2);
    EXPECT_FALSE(t.selection.getState().bold);
    // The last position is the end of "cd", before the tags behind it, so bold is still on and the
    // size is 36, not 50.
    t.selection.goToLastChar();
    EXPECT_EQ(t.selection.getCharPosition(), 4);
    EXPECT_TRUE(t.selection.getState().bold);
    EXPECT_EQ(t.selection.getState().size, 36u);
    unsigned short ch = 0;
    EXPECT_TRUE(t.selection.getCharacter(2, ch));
    EXPECT_EQ(ch, 'c');
    // Position 4 is behind the last character, so there is none to read.
    EXPECT_FALSE(t.selection.getCharacter(4, ch));
}

// Cursors whose index disagrees with the record they stand at, as damage can
// leave them: deleting and backspacing seek them again from their position,
// remove one character of the stream and leave a cursor that agrees with it.
TEST(GR_TextCursor, deleting_with_a_cursor_astray_of_its_record_stays_inside_the_stream)
{
    struct Case
    {
        char const* what;
        std::size_t offset;
        std::int32_t index;
    };
    // "ab" at 0, bold on at 9, "cd" at 10, bold off at 19; position 1.
    Case const cases[] = {
        {"an index before its record", 0, -3},
        {"an index past its record", 0, 7},
        {"an index at a format tag", 9, 2},
        {"an index past a later record", 10, 5},
    };
    for (Case const& c : cases) {
        for (bool const back : {false, true}) {
            RawText t(cat({data(u"ab"), tag(1), data(u"cd"), tag(2)}));
            Layer::TextSelection& s = t.selection;
            // These setters store their values without seeking, which is how the cursor comes to
            // disagree with the stream.
            s.setStreamOffset(c.offset);
            s.setIndexInRecord(c.index);
            s.setCharPosition(1);
            EXPECT_TRUE(back ? s.backSpace() : s.deleteChar()) << c.what;
            EXPECT_EQ(s.getCharCount(), 3) << c.what;
            // assessCharCnt counts the stream anew; the stored count has to agree after the
            // repair.
            EXPECT_EQ(s.getCharCount(), s.assessCharCnt()) << c.what;
            EXPECT_TRUE(s.isConsistent()) << c.what;
            s.selectAll();
            // From position 1 deleting removes b and backspacing removes a.
            EXPECT_EQ(s.getSelectedText(), UT_String(back ? "bcd" : "acd"))
                << c.what << (back ? ", back" : "");
        }
    }
}

TEST(GR_TextCursor, runs_for_exporters_stop_at_returns)
{
    Layer layer;
    layer.insertString(UT_String("ab\rcd"));
    // The traversal cursor carries the progress: a call starts where the last one stopped, until
    // there is no text left and it returns false.
    Layer::TextCursor cursor = layer.getTraversalCursor();
    UT_String text;
    Layer::TextCursor::TextCursorState state;
    std::int32_t position = -1;
    ASSERT_TRUE(layer.getData(cursor, text, state, position));
    EXPECT_EQ(text, UT_String("ab"));
    EXPECT_EQ(position, 0);
    ASSERT_TRUE(layer.getData(cursor, text, state, position));
    EXPECT_EQ(text, UT_String("cd"));
    // The return is in neither run but keeps its position, so "cd" starts at 3.
    EXPECT_EQ(position, 3);
    EXPECT_FALSE(layer.getData(cursor, text, state, position));
}

TEST(GR_TextCursor, a_bad_tag_keeps_the_text_before_it)
{
    RawText t(cat({data(u"abc"), tag(1), Bytes{0x20}, data(u"lost")}));
    // The length of an unknown tag can't be told, so the stream is cut there. The bold tag before
    // it stays; the record after it goes, although it is whole.
    EXPECT_EQ(t.stream.bytes(), cat({data(u"abc"), tag(1)}));
    EXPECT_EQ(t.selection.getCharCount(), 3);

    RawText bad(cat({tag(0x30), data(u"x")}));
    EXPECT_TRUE(bad.stream.bytes().empty());
    EXPECT_EQ(bad.selection.getCharCount(), 0);
}

TEST(GR_TextCursor, a_cut_off_data_record_keeps_its_whole_characters)
{
    Bytes bytes = data(u"abcd");
    // 13 bytes become 10: the record's 5 leading bytes, two whole characters and one odd byte.
    bytes.resize(bytes.size() - 3); // half of c and all of d are gone
    RawText t(bytes);
    // The count in the record has to drop from 4 to 2 as well, or it would reach past the end of
    // the stream.
    EXPECT_EQ(t.stream.bytes(), data(u"ab"));
    EXPECT_EQ(t.selection.getCharCount(), 2);
}

TEST(GR_TextSelection, bold_over_a_selection_wraps_it_in_tags)
{
    Layer layer;
    layer.insertString(UT_String("abc"));
    layer.setCursor(1);
    layer.incrementSelection();
    ASSERT_TRUE(layer.setBold(true));
    EXPECT_EQ(streamOf(layer), cat({data(u"a"), tag(1), data(u"b"), tag(2), data(u"c")}));

    RawText inside(cat({tag(1), data(u"abc")}));
    inside.selection.setSelection(1, 1);
    ASSERT_TRUE(inside.selection.setBold(true));
    // b is bold already, so no tags are added.
    EXPECT_EQ(inside.stream.bytes(), cat({tag(1), data(u"abc")}));
}

TEST(GR_TextSelection, clearing_bold_over_everything_leaves_only_the_text_after_clean_up)
{
    RawText t(cat({tag(1), data(u"abc")}));
    t.selection.selectAll();
    ASSERT_TRUE(t.selection.setBold(false));
    // Bold is switched off in front of the text and on again behind it, so that what follows the
    // selection keeps its format.
    EXPECT_EQ(t.stream.bytes(), cat({tag(1), tag(2), data(u"abc"), tag(1)}));
    EXPECT_TRUE(t.selection.cleanUp());
    // The first two tags cancel each other, and the last has no text after it to change.
    EXPECT_EQ(t.stream.bytes(), data(u"abc"));
}

TEST(GR_TextSelection, a_size_over_a_selection_restores_the_size_after_it)
{
    RawText t(data(u"abcd"));
    t.selection.setSelection(1, 2);
    ASSERT_TRUE(t.selection.setSize(24));
    // The closing tag holds 36, the size in force before the change.
    EXPECT_EQ(t.stream.bytes(), cat({data(u"a"), sizeTag(24), data(u"bc"), sizeTag(36), data(u"d")}));
    // The two tags have to be the on and off of one property. Bold with italic is refused, and so
    // is bold with 5, the size tag.
    EXPECT_FALSE(t.selection.toggleMarkerPair(Layer::tokBoldOn, Layer::tokItalicOff));
    EXPECT_FALSE(t.selection.toggleMarkerPair(Layer::tokBoldOn, 5));
}

TEST(GR_TextSelection, a_backward_selection_reads_its_characters_in_order)
{
    RawText t(data(u"abcdefg"));
    // A negative count selects backwards: from 5 to 3, which covers d and e.
    t.selection.setSelection(5, -2);
    EXPECT_EQ(t.selection.getSelectedText(), UT_String("de"));
    EXPECT_TRUE(t.selection.goToPrevChar());
    // With a selection, going back drops it and lands at its lower end, 3, without a further step.
    EXPECT_EQ(t.selection.getCharPosition(), 3);
    EXPECT_EQ(t.selection.getSelectionCnt(), 0);
}

TEST(GR_TextSelection, growing_and_shrinking_stops_at_the_ends)
{
    RawText t(data(u"ab"));
    t.selection.setCursor(2);
    // At the end there is no character to add, so the selection stays empty; the same holds for
    // shrinking at 0.
    t.selection.incrementSelection();
    EXPECT_EQ(t.selection.getSelectionCnt(), 0);
    t.selection.setCursor(0);
    t.selection.decrementSelection();
    EXPECT_EQ(t.selection.getSelectionCnt(), 0);
    t.selection.selectToLastChar();
    EXPECT_EQ(t.selection.getSelectionCnt(), 2);
}

TEST(GR_TextSelection, typing_over_a_selection_replaces_it)
{
    Layer layer;
    layer.insertString(UT_String("abcd"));
    layer.setCursor(3);
    // Two steps back from 3 select b and c, which X then replaces: 4 - 2 + 1 = 3 characters.
    layer.decrementSelection();
    layer.decrementSelection();
    layer.insertCharacter('X');
    EXPECT_EQ(streamOf(layer), data(u"aXd"));
    EXPECT_EQ(layer.getCharCount(), 3);
}

TEST(GR_TextCleanUp, clean_up_removes_what_changes_nothing)
{
    struct Case
    {
        Bytes before;
        Bytes after;
    };
    // In order: a closing tag behind the last text goes; tags in a stream without text stay; tags
    // that format something stay; an on and off with no text between them go; of two sizes in a
    // row the later one stays; an empty record goes. Neighbouring text records are not merged.
    std::vector<Case> const cases = {
        {cat({data(u"abc"), tag(1), data(u"d"), tag(2)}), cat({data(u"abc"), tag(1), data(u"d")})},
        {cat({tag(1), sizeTag(20)}), cat({tag(1), sizeTag(20)})},
        {cat({data(u"a"), tag(6), data(u"b"), tag(7), data(u"c")}),
         cat({data(u"a"), tag(6), data(u"b"), tag(7), data(u"c")})},
        {cat({data(u"a"), tag(1), tag(2), data(u"b")}), cat({data(u"a"), data(u"b")})},
        {cat({data(u"a"), sizeTag(24), sizeTag(30), data(u"b")}), cat({data(u"a"), sizeTag(30), data(u"b")})},
        {cat({data(u"a"), data(u""), data(u"b")}), cat({data(u"a"), data(u"b")})},
    };
    for (Case const& c : cases) {
        RawText t(c.before);
        t.selection.setCursor(1);
        // The return value says whether anything was removed.
        EXPECT_EQ(t.selection.cleanUp(), c.before != c.after);
        EXPECT_EQ(t.stream.bytes(), c.after);
        // The clean-up leaves the cursor at its character position; in the stream without text
        // that is 0.
        EXPECT_EQ(t.selection.getCharPosition(), std::min<std::int32_t>(1, t.selection.getCharCount()));
    }
}

TEST(GR_TextLayerModel, assignment_copies_everything_but_the_caches)
{
    Layer source;
    source.insertString(UT_String("hello"));
    source.setCursor(2);
    source.setAlignment(Layer::alignJustify);
    source.setIndent(3);
    source.translate(GR_Vector2d(5, 6));
    source.setDrawingCache(std::shared_ptr<GR_VectorDrawingObj>(nullptr, [](GR_VectorDrawingObj*) {}));
    source.canvasObjectCache()[{0, 1.0f}] = std::make_shared<int>(1);

    Layer copy;
    // The copy has a cache entry of its own, so the empty cache expected below shows two things:
    // the source's entry is not taken over and the copy's old one is dropped.
    copy.canvasObjectCache()[{0, 2.0f}] = std::make_shared<int>(2);
    copy = source;
    EXPECT_EQ(copy.getStream().bytes(), source.getStream().bytes());
    EXPECT_EQ(copy.getSelection().getCharPosition(), 2);
    // The selection has to point at the copy's own stream. If it kept the source's, typing into
    // the copy would edit the source.
    EXPECT_EQ(copy.getSelection().getStream(), &copy.getStream());
    EXPECT_EQ(copy.getAlignment(), Layer::alignJustify);
    EXPECT_EQ(copy.getIndent(), 3);
    EXPECT_EQ(copy.getTransform(), source.getTransform());
    EXPECT_TRUE(copy.canvasObjectCache().empty());
    copy.insertCharacter('!');
    EXPECT_EQ(source.getCharCount(), 5);
}

TEST(GR_TextLayerModel, the_text_width_is_kept_in_the_texts_own_units)
{
    Layer layer;
    layer.setTransform(GR_Matrix2x3::CreateScale(GR_Vector2d(2, 2)));
    layer.setTextWidth(50);
    // The width is given in outer units and divided by the scale: 50 / 2 = 25.
    EXPECT_EQ(layer.getTextWidth(), 25.0);
    layer.setTransform(GR_Matrix2x3::CreateScale(GR_Vector2d(0.0001, 0.0001)));
    layer.setTextWidth(10);
    // At this tiny scale 10 would become 100000; the call leaves the width at 25.
    EXPECT_EQ(layer.getTextWidth(), 25.0);
}

TEST(GR_TextCursor, random_streams_are_repaired_and_stay_editable)
{
    // A fixed seed gives the same streams on each run, so a failing round can be repeated.
    std::mt19937 engine(7);
    std::uniform_int_distribution<int> byte(0, 20);
    for (int round = 0; round < 300; ++round) {
        // Between 0 and 60 bytes, so an empty stream may occur too.
        Bytes bytes(static_cast<std::size_t>(byte(engine) * 3));
        // Roughly three bytes in four fall between 0 and 14, where the known tags used in these
        // tests lie, so that many streams get some way before they break. The rest are multiples
        // of 12 up to 240.
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(byte(engine) < 16 ? byte(engine) % 15 : byte(engine) * 12);
        RawText t(bytes);
        Layer::TextSelection& s = t.selection;
        EXPECT_EQ(s.getCharCount(), s.assessCharCnt());
        s.setCursor(round % 5);
        s.insertString(UT_String("xy"));
        // The whole text is selected, so both format changes wrap it, deleteChar removes all of it
        // at once and z is typed into what is left.
        s.setSelection(0, s.getCharCount());
        s.setBold(true);
        s.setSize(20);
        s.deleteChar();
        s.insertCharacter('z');
        s.cleanUp();
        EXPECT_EQ(s.getCharCount(), s.assessCharCnt());
        EXPECT_TRUE(s.isConsistent()) << round;
        std::vector<Layer::TextCursor::TextMetrix_> lines;
        EXPECT_TRUE(s.compLines(lines, nullptr, Layer::TextCursor::Frame()));
    }
}
