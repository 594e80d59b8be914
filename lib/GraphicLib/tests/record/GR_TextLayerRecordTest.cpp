// The text layer record in drawing files, and font remapping.

#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "GR_DrawingSpace.h"
#include "GR_TextLayer.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstring>

// The map covers font 0 only. Font 5 is set twice but reported once on stderr, entered in missing
// as 5 to 0, and replaced by 0. That fallback is not put through the map again: the layer ends
// with fonts 0 and 3, where chaining 5 to 0 to 3 would leave 3 alone.
TEST(GR_TextFonts, swapping_fonts_remaps_every_font_tag_and_reports_missing_ones_once)
{
    GR_TextLayer layer;
    layer.insertString(UT_String("a"));
    layer.setFont(5);
    layer.insertString(UT_String("b"));
    layer.goToLastChar();
    layer.setFont(5);
    layer.insertString(UT_String("c"));
    std::set<unsigned int> used;
    layer.getUsedFonts(used);
    EXPECT_EQ(used, (std::set<unsigned int>{0, 5}));

    std::map<unsigned int, unsigned int> missing;
    testing::internal::CaptureStderr();
    layer.swapFonts({{0, 3}}, &missing);
    std::string const log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "Font 5 in textLayer not found in font conversion map\n");
    EXPECT_EQ(missing, (std::map<unsigned int, unsigned int>{{5, 0}}));
    used.clear();
    layer.getUsedFonts(used);
    EXPECT_EQ(used, (std::set<unsigned int>{0, 3}));
    // The stream opens with a font tag: the byte 14, then the font number in four bytes, low byte
    // first. The swap has turned that number from 0 into 3.
    auto const& bytes = layer.getStream().bytes();
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 5),
              (std::vector<unsigned char>{14, 3, 0, 0, 0}));
    EXPECT_EQ(layer.getSelection().getCharPosition(), 3);
}

namespace {

// Returns a copy of the record, since the file and its buffer are gone once the function returns.
// The two pointers pick the vector's range constructor.
std::vector<unsigned char> stored(GR_TextLayer const& layer)
{
    DB_MemFile file;
    CPersistentStore store(file, true);
    layer.Store(store);
    return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
}

// Reset comes between the write and the load so that reading starts at the first byte. An
// exception from Load passes on to the caller, which the tests of bad records rely on.
void loadInto(GR_TextLayer& layer, std::vector<unsigned char> const& bytes)
{
    DB_MemFile file;
    file.Write(bytes.data(), static_cast<unsigned long>(bytes.size()));
    file.Reset();
    CPersistentStore store(file, true);
    layer.Load(store);
}

// Overwrites four bytes in the machine's byte order and never grows the vector, so at + 4 must not
// pass its end. Fields can lie at odd offsets, such as 13 behind a stream of 9 bytes, which memcpy
// allows and a cast pointer would not.
void putInt(std::vector<unsigned char>& bytes, std::size_t at, std::int32_t v)
{
    std::memcpy(bytes.data() + at, &v, 4);
}

} // namespace

// The stream is empty here, so these are the offsets of the fixed fields; a stream of n bytes
// moves those behind the leading length by n. The matrix closes the record with six doubles from
// 83 to 131, m11 being the fourth: 83 + 3 * 8 = 107.
TEST(GR_TextLayerRecord, an_empty_layer_stores_the_defaults_in_131_bytes)
{
    std::vector<unsigned char> const bytes = stored(GR_TextLayer());
    ASSERT_EQ(bytes.size(), 131u);
    // Starting from zeros makes the comparison cover the whole record: a stray value in a field
    // not named below fails too.
    std::vector<unsigned char> expected(131, 0);
    expected[23] = 1;                          // automatic kerning
    expected[30] = 2;                          // fill colour
    expected[42] = 36;                         // size
    double const values[] = {100.0, 1.0, 1.0}; // text width, m00, m11
    std::memcpy(&expected[55], &values[0], 8);
    std::memcpy(&expected[83], &values[1], 8);
    std::memcpy(&expected[107], &values[2], 8);
    EXPECT_EQ(bytes, expected);
}

TEST(GR_TextLayerRecord, storing_and_loading_reproduces_the_record_byte_for_byte)
{
    GR_TextLayer layer;
    layer.insertString(UT_String("Hello\rworld"));
    // Position 3 and one step of selection take in the second "l" of "Hello", the text expected
    // from the loaded layer at the end.
    layer.setCursor(3);
    layer.incrementSelection();
    layer.setBold(true);
    layer.setSize(24);
    layer.setFillColor(-5);
    layer.setAlignment(GR_TextLayer::alignRight);
    layer.setIndent(4);
    layer.applyTransform(GR_Matrix2x3::CreateRotate(0.3));
    std::vector<unsigned char> const first = stored(layer);

    GR_TextLayer loaded;
    loadInto(loaded, first);
    // Comparing the stored bytes again catches a field that Load drops or alters even when no
    // getter below shows it. The rotation by 0.3 fills the matrix with values that must survive to
    // the last bit.
    EXPECT_EQ(stored(loaded), first);
    EXPECT_EQ(loaded.getStream().bytes(), layer.getStream().bytes());
    EXPECT_EQ(loaded.getSelectionCnt(), layer.getSelectionCnt());
    EXPECT_EQ(loaded.getState(), layer.getState());
    EXPECT_EQ(loaded.getSelectedText(), UT_String("l"));
}

TEST(GR_TextLayerRecord, impossible_counts_are_rejected)
{
    GR_TextLayer layer;
    layer.insertString(UT_String("ab"));
    std::vector<unsigned char> const good = stored(layer);
    // The length of the stream that "ab" produces. The fields behind it start at 4 + n, so another
    // text needs another n.
    std::size_t const n = 9;
    struct Case
    {
        std::size_t at;
        std::int32_t value;
    };
    // Offset 0 holds the stream length, tried as negative and as far more than the file holds. The
    // count at 8 + n is refused both below zero and at 5.
    for (Case const& c : {Case{0, -1}, Case{0, 0x7fffffff}, Case{8 + n, -3}, Case{8 + n, 5}}) {
        std::vector<unsigned char> bad = good;
        putInt(bad, c.at, c.value);
        GR_TextLayer target;
        EXPECT_THROW(loadInto(target, bad), DB_Exception) << c.at << " " << c.value;
    }
    // The length and the stream take 4 + 9 = 13 bytes, so a cut at 20 falls inside the fixed
    // fields, three bytes into the one at 17.
    std::vector<unsigned char> cut(good.begin(), good.begin() + 20);
    GR_TextLayer target;
    EXPECT_THROW(loadInto(target, cut), DB_Exception);
}

TEST(GR_TextLayerRecord, blocks_placed_outside_the_drawing_space_or_scaled_past_any_use_are_rejected)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        char const* what;
        GR_Matrix2x3 transform;
        double width;
    };
    // Each matrix has one bad entry and keeps its defaults elsewhere, so a failure points to that
    // entry.
    GR_Matrix2x3 far, huge, undefined;
    far.tx = 1.0e30;
    huge.m00 = 1.0e20;
    // Comparisons such as greater-than are false for NaN, so a plain test against a limit would
    // let it through. It needs a case of its own.
    undefined.m11 = nan;
    for (Case const& c : {Case{"far", far, 100.0}, Case{"huge", huge, 100.0}, Case{"NaN", undefined, 100.0},
                          Case{"wide", GR_Matrix2x3(), 3.0e38}}) {
        GR_TextLayer layer;
        layer.insertString(UT_String("ab"));
        layer.setTransform(c.transform);
        layer.setFixedWidth(true);
        layer.setTextWidth(c.width);
        GR_TextLayer target;
        EXPECT_THROW(loadInto(target, stored(layer)), DB_Exception) << c.what;
    }
    // The edge of the drawing space is still inside it.
    GR_Matrix2x3 edge;
    edge.tx = -kGR_MaxCoordinate;
    GR_TextLayer layer;
    layer.setTransform(edge);
    GR_TextLayer target;
    loadInto(target, stored(layer));
    EXPECT_EQ(target.getTransform().tx, -kGR_MaxCoordinate);
}

// The anchor 2 is valid for "abc" and is kept, while the count of 100000 is cut to the 3 - 2 = 1
// character left after it. Typing and selecting afterwards show that the repaired cursor can be
// used, not just read.
TEST(GR_TextLayerRecord, a_cursor_and_selection_that_disagree_with_the_text_are_repaired_after_loading)
{
    GR_TextLayer layer;
    layer.insertString(UT_String("abc"));
    std::vector<unsigned char> bytes = stored(layer);
    std::size_t const n = 11;
    putInt(bytes, 4 + n, 3);       // cursor offset inside the record header
    putInt(bytes, 12 + n, 50);     // cursor position
    putInt(bytes, 46 + n, 2);      // anchor
    putInt(bytes, 50 + n, 100000); // selection count
    GR_TextLayer loaded;
    loadInto(loaded, bytes);
    EXPECT_EQ(loaded.getSelection().getSelectionAnchor(), 2);
    EXPECT_EQ(loaded.getSelectionCnt(), 1);
    EXPECT_EQ(loaded.getSelectedText(), UT_String("c"));
    EXPECT_TRUE(loaded.insertCharacter('d')); // replaces the selection
    loaded.selectAll();
    EXPECT_EQ(loaded.getSelectedText(), UT_String("abd"));
}

TEST(GR_TextLayerRecord, a_cursor_left_in_a_part_dropped_as_damaged_types_where_the_stream_ends)
{
    // Streams whose damage starts at once, or after a format record; the
    // cursor is recorded at the end of the stream as read.
    std::vector<unsigned char> const empty = stored(GR_TextLayer());
    for (std::vector<unsigned char> const& stream :
         {std::vector<unsigned char>{0xFF, 0, 0, 0, 0, 0}, std::vector<unsigned char>{1, 0xFF, 0, 0, 0, 0}}) {
        std::vector<unsigned char> bytes(4);
        // Builds a record by hand: a new length, the damaged stream, then the fixed fields of an
        // empty layer without their own length.
        putInt(bytes, 0, static_cast<std::int32_t>(stream.size()));
        bytes.insert(bytes.end(), stream.begin(), stream.end());
        bytes.insert(bytes.end(), empty.begin() + 4, empty.end());
        // The cursor offset is the first field behind the stream. It is set to 6, the length as
        // read, which lies past the part that is kept.
        putInt(bytes, 4 + stream.size(), static_cast<std::int32_t>(stream.size()));
        GR_TextLayer read;
        // Captures what loading prints about the damage, to keep it out of the test output. The
        // text itself is not checked.
        testing::internal::CaptureStderr();
        loadInto(read, bytes);
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(read.insertCharacter('x'));
        EXPECT_EQ(read.getCharCount(), 1);
        read.selectAll();
        EXPECT_EQ(read.getSelectedText(), UT_String("x"));
    }
}
