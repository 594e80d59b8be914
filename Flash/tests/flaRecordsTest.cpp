/*
 * Builds single records of a Flash movie, from actions and small tags to placements, texts, fonts
 * and shapes, and compares their written bytes with ones worked out by hand. Written dumps a
 * record into a new flaDump; the longer tags then pass through flaSplitTags, so that code, header
 * form and body can be checked apart. Where fields are packed in bits, the expected body is
 * composed with a second flaDump, field by field in file order. Coordinates are set in pixels and
 * appear in the file as twips, 20 to a pixel.
 */
#include "flaAction.h"
#include "flaActionBranchIfTrue.h"
#include "flaActionDeclareDictionary.h"
#include "flaActionDefineEditText.h"
#include "flaActionDefineFont2.h"
#include "flaActionDoAction.h"
#include "flaActionGotoFrame.h"
#include "flaActionPlaceObject2.h"
#include "flaActionPlay.h"
#include "flaActionPushData.h"
#include "flaActionRemoveObject2.h"
#include "flaActionSetBackgroundColor.h"
#include "flaActionSetTarget.h"
#include "flaActionShowFrame.h"
#include "flaDefineMovieClip.h"
#include "flaDefineShape.h"
#include "flaTestTags.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Shapes and placements end in bit fields, so the last byte is completed before the bytes are
// compared.
Bytes Written(flaActionRecord& record)
{
    flaDump writer(640, nullptr);
    record.DumpActionRecordInFile(writer);
    writer.PadLastByte();
    return writer.GetBytes();
}

TEST(flaRecords, actions_are_written_exactly_as_built)
{
    flaActionPushData zero;
    zero.PushDouble(0.0);
    flaActionPushData one;
    one.PushDouble(1.0);
    flaActionPushData mixed;
    mixed.PushInteger(-2);
    mixed.LookUp(3);
    flaActionDeclareDictionary pool;
    pool.AddEntry("a");
    pool.AddEntry("bc");
    flaActionGotoFrame go(2);
    flaActionBranchIfTrue branch(6);
    flaActionBranchIfTrue back(-6);
    flaActionSetTarget target;
    flaActionSetTarget named;
    named.SetTargetName("12");
    flaActionPlay play;
    // Codes from 0x80 up carry a 16-bit length after the code; Play, 0x06, is a lone byte. The
    // double 1.0 is 0x3FF0000000000000, written with its upper half first and each half lowest
    // byte first, hence F0 3F in the middle. The pool's length 7 is 2 for the count, 2 for "a" and
    // 3 for "bc", NULs included.
    const std::pair<flaActionRecord*, Bytes> cases[] = {
        {&go, {0x81, 2, 0, 2, 0}},
        {&branch, {0x9D, 2, 0, 6, 0}},
        {&back, {0x9D, 2, 0, 0xFA, 0xFF}},
        {&target, {0x8B, 1, 0, 0}},
        {&named, {0x8B, 3, 0, '1', '2', 0}},
        {&play, {0x06}},
        {&zero, {0x96, 9, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0}},
        {&one, {0x96, 9, 0, 6, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0}},
        {&mixed, {0x96, 7, 0, 7, 0xFE, 0xFF, 0xFF, 0xFF, 8, 3}},
        {&pool, {0x88, 7, 0, 2, 0, 'a', 0, 'b', 'c', 0}},
    };
    for (auto const& [record, bytes] : cases)
        EXPECT_EQ(Written(*record), bytes) << record->GetCode();
}

TEST(flaRecords, empty_containers_write_nothing)
{
    flaActionDoAction script;
    flaAction list;
    flaDefineMovieClip clip;
    flaActionPushData push;
    flaActionDeclareDictionary pool;
    flaDump writer(640, nullptr);
    // None of these was given an entry, so even the header is left out. An action container that
    // wrote one would put an empty tag or action into the movie.
    script.DumpActionRecordInFile(writer);
    list.DumpDoActionTag(writer);
    clip.DumpActionRecordInFile(writer);
    push.DumpActionRecordInFile(writer);
    pool.DumpActionRecordInFile(writer);
    EXPECT_TRUE(writer.GetBytes().empty());
}

TEST(flaRecords, a_script_and_a_frame_action_list_are_do_action_tags)
{
    flaActionDoAction script;
    script.Play();
    // The script needs its End call to get the closing 0x00, while the list below adds that byte
    // itself when dumped.
    script.End();
    EXPECT_EQ(Written(script), (Bytes{0x3F, 0x03, 2, 0, 0, 0, 0x06, 0x00}));
    flaAction list;
    // The test does not delete the record it hands over; from here on it is left to the list.
    list.AddActionRecord(new flaActionPlay);
    flaDump writer(640, nullptr);
    list.DumpDoActionTag(writer);
    EXPECT_EQ(writer.GetBytes(), (Bytes{0x3F, 0x03, 2, 0, 0, 0, 0x06, 0x00}));
    flaActionDoAction all;
    all.CallMethod();
    all.CallFunction();
    all.GetVariable();
    all.SetVariable();
    all.SetAttribute();
    all.Divide();
    all.Multiply();
    all.TypedAdd();
    all.TypedEquals();
    all.Not();
    all.GoToFrame(1);
    all.BranchIfTrue(-3);
    all.End();
    const Bytes bytes = Written(all);
    // The ten actions without operands take one byte each, directly after the 6-byte header and in
    // the order of the calls. The goto and the branch follow with 5 bytes each, then the end byte.
    EXPECT_EQ(Bytes(bytes.begin() + 6, bytes.begin() + 16),
              (Bytes{0x52, 0x3D, 0x1C, 0x1D, 0x4F, 0x0D, 0x0C, 0x47, 0x49, 0x12}));
    EXPECT_EQ(bytes.size(), 6u + 10u + 5u + 5u + 1u);
}

TEST(flaRecords, small_tags_and_a_movie_clip_of_them)
{
    flaActionSetBackgroundColor background;
    // The fourth component is not written: the tag has three bytes of body, as its header 0x0243
    // says.
    background.SetColor(1, 2, 3, 4);
    EXPECT_EQ(Written(background), (Bytes{0x43, 0x02, 1, 2, 3}));
    flaActionRemoveObject2 remove(7);
    EXPECT_EQ(Written(remove), (Bytes{0x02, 0x07, 7, 0}));
    flaActionShowFrame show;
    EXPECT_EQ(Written(show), (Bytes{0x40, 0x00}));
    flaDefineMovieClip clip;
    clip.SetId(5);
    clip.SetFrameCount(1);
    clip.AddActionRecord(new flaActionShowFrame);
    // The length 8 counts the id, the frame count, the inner tag and the end tag, two bytes each.
    // The clip adds the end tag, 0x00 0x00, itself.
    EXPECT_EQ(Written(clip), (Bytes{0xFF, 0x09, 8, 0, 0, 0, 5, 0, 1, 0, 0x40, 0x00, 0x00, 0x00}));
}

TEST(flaRecords, a_placement_takes_the_long_header_from_63_bytes_on)
{
    flaActionPlaceObject2 simple;
    simple.SetHasId(true);
    simple.SetId(3);
    simple.SetLayer(2);
    // -10 and 20 pixels become -200 and 400 twips. 400 needs 9 bits and a sign, so both
    // translations are written with 10.
    simple.GetCoordTransform() = {true, -10, 20};
    // Flags 0x06, depth, id, then 0 0 01010 and two 10-bit translations.
    flaDump expected(640, nullptr);
    // Code 26 with 9 bytes of body: 1 for flags, 2 for depth, 2 for the id, and 27 matrix bits
    // rounded up to 4 bytes.
    expected.DataU16(26 * 64 + 9);
    expected.DataU8(0x06);
    expected.DataU16(2);
    expected.DataU16(3);
    expected.UBits(0, 2);
    expected.UBits(10, 5);
    expected.SBits(-200, 10);
    expected.SBits(400, 10);
    expected.PadLastByte();
    EXPECT_EQ(Written(simple), expected.GetBytes());

    // 3 + 2 + 1 bytes of flags, depth, id and an empty matrix, then the name.
    const std::string name(63 - 6 - 1, 'n');
    flaActionPlaceObject2 named;
    named.SetHasId(true);
    named.SetHasName(true);
    named.SetName(name.c_str());
    EXPECT_EQ(named.CalculateSize(), 63);
    const std::vector<flaTestTag> tags = flaSplitTags(Written(named));
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_TRUE(tags[0].longForm);
    EXPECT_EQ(tags[0].body.size(), 63u);
    // 0x26 is 0x20 for the name, 0x04 for the matrix and 0x02 for the id.
    EXPECT_EQ(tags[0].body[0], 0x26);
    const std::string shorter(name.size() - 1, 'n');
    named.SetName(shorter.c_str());
    EXPECT_FALSE(flaSplitTags(Written(named))[0].longForm);
}

TEST(flaRecords, edit_text_and_device_font_write_their_fields)
{
    flaActionDefineEditText text;
    text.SetId(4);
    text.GetBounds().SetBounds(0, 10, 0, 5);
    text.SetHasText(true);
    text.SetHasFont(true);
    text.SetFontId(9);
    text.SetFontHeight(12);
    text.SetVarName("v");
    text.SetInitialText("hi");
    const std::vector<flaTestTag> tags = flaSplitTags(Written(text));
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].code, 37);
    flaDump expected(640, nullptr);
    expected.DataU16(4);
    // The bounds 10 and 5 are 200 and 100 twips. 200 takes 8 bits and a sign, so each edge gets 9
    // bits, in the order left, right, top, bottom.
    expected.UBits(9, 5);
    for (long edge : {0l, 200l, 0l, 100l})
        expected.SBits(edge, 9);
    expected.PadLastByte();
    // 0x81 marks the initial text (0x80) and the font (0x01). The font's id and its height, 12 *
    // 20 = 240, are there only because of the second flag.
    expected.DataU8(0x81);
    expected.DataU8(0x00);
    expected.DataU16(9);
    expected.DataU16(240);
    expected.StringPrint("v");
    expected.StringPrint("hi");
    EXPECT_EQ(tags[0].body, expected.GetBytes());
    text.SetDefault();
    // Id, a RECT of 2-bit zeros, the flags and an empty variable name.
    EXPECT_EQ(flaSplitTags(Written(text))[0].body.size(), 2u + 2u + 2u + 1u);

    flaActionDefineFont2 font;
    font.SetId(6);
    font.SetIsBold(true);
    font.SetName("_sans");
    // A null name leaves the earlier one in place, as "_sans" in the expected bytes shows. Its
    // length byte is 6, because the NUL is counted.
    font.SetName(nullptr);
    font.SetCodeOffset(2);
    EXPECT_EQ(flaSplitTags(Written(font))[0].body,
              (Bytes{6, 0, 0x01, 0, 6, '_', 's', 'a', 'n', 's', 0, 0, 0, 2, 0}));
}

// A square's left edge as the preloader's bar draws it: a horizontal edge of
// -200 pixels is -4000 twips.
TEST(flaRecords, a_simple_shape_writes_styles_a_move_and_its_edges)
{
    flaDefineShape shape;
    shape.SetId(1);
    shape.GetBoundingBox().SetBounds(-200, 0, 0, 10);
    // The alternative fill is fill style 1 of the file format, which is why the expected flags
    // below have that bit set and the one for fill 0 clear.
    shape.SetHasAltFillStyle(true);
    shape.SetHasLineStyle(true);
    shape.SetHasMove(true);
    shape.SetMovePoint(0, 0);
    shape.AddFillStyle(0)->SetColor(1, 2, 3);
    flaLineStyle* line = shape.AddLineStyle();
    line->SetWidth(2);
    line->SetColor(4, 5, 6);
    // With neither flag set an edge is written as horizontal. SetHasY makes the next one vertical,
    // and SetHasXY makes the last one general with both distances.
    shape.AddLine()->SetPoint(-200, 0);
    flaLine* down = shape.AddLine();
    down->SetPoint(0, 10);
    down->SetHasY(true);
    flaLine* slope = shape.AddLine();
    slope->SetPoint(200, -10);
    slope->SetHasXY(true);
    const std::vector<flaTestTag> tags = flaSplitTags(Written(shape));
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].code, 2);
    flaDump expected(640, nullptr);
    expected.DataU16(1);
    // 4000 lies below 4096 = 2^12, so with the sign 13 bits hold the widest edge, and all four
    // share that width.
    expected.UBits(13, 5);
    for (long edge : {-4000l, 0l, 0l, 200l})
        expected.SBits(edge, 13);
    expected.PadLastByte();
    expected.DataU8(1);
    expected.DataU8(0);
    expected.DataU8(1);
    expected.DataU8(2);
    expected.DataU8(3);
    expected.DataU8(1);
    expected.DataU16(40);
    expected.DataU8(4);
    expected.DataU8(5);
    expected.DataU8(6);
    // The first 1 is the width in bits of a fill index, the second that of a line index; one bit
    // is enough to choose style 1. The two single bits after the move use these widths.
    expected.UBits(1, 4);
    expected.UBits(1, 4);
    expected.UBits(0b001101, 6); // non-edge; new styles, line, fill 1, fill 0, move
    expected.UBits(2, 5);
    expected.SBits(0, 2);
    expected.SBits(0, 2);
    expected.UBits(1, 1);
    expected.UBits(1, 1);
    // Horizontal -4000: 13 bits.
    expected.UBits(0b11, 2);
    // The edge's width is stored less 2, so 11 stands for 13 bits.
    expected.UBits(11, 4);
    expected.UBits(0b00, 2);
    expected.SBits(-4000, 13);
    // Vertical 200: 9 bits.
    expected.UBits(0b11, 2);
    expected.UBits(7, 4);
    expected.UBits(0b01, 2);
    expected.SBits(200, 9);
    // General (4000, -200): 13 bits.
    expected.UBits(0b11, 2);
    expected.UBits(11, 4);
    expected.UBits(1, 1);
    // Both distances share the width of the larger one, so -200 also takes 13 bits here.
    expected.SBits(4000, 13);
    expected.SBits(-200, 13);
    // Six zero bits end the shape: a non-edge record with no flag set.
    expected.UBits(0, 6);
    expected.PadLastByte();
    EXPECT_EQ(tags[0].body, expected.GetBytes());
}

TEST(flaRecords, an_edge_past_17_bits_is_written_in_pieces)
{
    flaDefineShape shape;
    shape.GetBoundingBox().SetBounds(0, 0, 0, 0);
    // The 4-bit width field reaches 15 + 2 = 17 bits, which holds -65536 to 65535. An edge of
    // -100000 twips does not fit, so it is split into pieces whose sum must still be the whole
    // distance.
    shape.AddLine()->SetPoint(-5000, 0);
    const Bytes bytes = flaSplitTags(Written(shape))[0].body;
    // 100000 twips: two straight edges of 50000 (17 bits each).
    flaDump expected(640, nullptr);
    expected.DataU16(0);
    expected.UBits(2, 5);
    for (int i = 0; i < 4; ++i)
        expected.SBits(0, 2);
    expected.PadLastByte();
    // Without styles both style counts are 0, and the 8 zero bits after them say that fill and
    // line indexes take no bits.
    expected.DataU8(0);
    expected.DataU8(0);
    expected.UBits(0, 8);
    expected.UBits(0, 6);
    for (int i = 0; i < 2; ++i) {
        expected.UBits(0b11, 2);
        expected.UBits(15, 4);
        expected.UBits(0b00, 2);
        expected.SBits(-50000, 17);
    }
    expected.UBits(0, 6);
    expected.PadLastByte();
    EXPECT_EQ(bytes, expected.GetBytes());
}

TEST(flaRecords, an_action_longer_than_its_16_bit_length_fails_the_writer)
{
    flaActionDeclareDictionary pool;
    // The text with its NUL and the 2-byte count comes to 70003 bytes, above the 65535 that the
    // length field can hold. The writer must report this through HasFailed and not store a length
    // that has wrapped.
    pool.AddEntry(std::string(70000, 'x'));
    flaDump writer(640, nullptr);
    pool.DumpActionRecordInFile(writer);
    EXPECT_TRUE(writer.HasFailed());
}

} // namespace
