#include "UT_String.h"
#include "UT_ConvertUTF.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

namespace {

UT_String Units(std::initializer_list<char16_t> units)
{
    return UT_String(units.begin(), units.end());
}

TEST(UT_String, empty_texts_stay_empty_both_ways)
{
    EXPECT_TRUE(UT_String("").empty());
    EXPECT_TRUE(UT_String().utf8().empty());
}

TEST(UT_String, a_long_utf8_text_decodes_across_the_conversion_buffer)
{
    std::string bytes(64, 'a');
    bytes += "\xC3\xA9"; // the 65th character straddles the 64-unit chunks
    bytes += std::string(35, 'b');
    const UT_String text(bytes.c_str());
    ASSERT_EQ(text.size(), 100u);
    EXPECT_EQ(text[64], u'\u00E9');
    EXPECT_EQ(text.utf8(), bytes);
}

TEST(UT_String, characters_outside_the_bmp_round_trip)
{
    std::string bytes;
    for (int i = 0; i < 40; ++i)
        bytes += "\xF0\x9F\x98\x80"; // U+1F600
    const UT_String text(bytes.c_str());
    EXPECT_EQ(text.size(), 80u);
    EXPECT_EQ(text[0], 0xD83D);
    EXPECT_EQ(text[1], 0xDE00);
    EXPECT_EQ(text.utf8(), bytes);
}

TEST(UT_String, a_truncated_final_sequence_is_dropped)
{
    EXPECT_EQ(UT_String("A\xC3"), Units({u'A'}));
}

TEST(UT_String, a_stray_continuation_byte_decodes_to_the_same_unit)
{
    EXPECT_EQ(UT_String("\x85"), Units({0x85}));
}

// A lead byte whose sequence is broken stands alone for U+FFFD: the bytes
// after it (a '/' of a path) keep their meaning. A whole sequence of a value
// no character has (an overlong form, beyond U+10FFFF) is one U+FFFD with all
// its bytes, so no overlong form turns into a character; an encoded surrogate
// is the unit it encodes, as the encoder writes an unpaired one.
TEST(UT_String, utf8_sequences_decode_to_their_units)
{
    struct Case
    {
        const char* bytes;
        std::vector<char16_t> units;
    };
    const Case cases[] = {
        // Broken: the lead alone is replaced.
        {"caf\xE9/Film", {u'c', u'a', u'f', 0xFFFD, u'/', u'F', u'i', u'l', u'm'}},
        {"\xC3/", {0xFFFD, u'/'}},
        {"\xE2\x82/", {0xFFFD, 0x82, u'/'}},
        {"\xF0\x9F\x98"
         "A",
         {0xFFFD, 0x9F, 0x98, u'A'}},
        // Whole, of a value no character has.
        {"\xC0\xAF", {0xFFFD}},         // an overlong '/'
        {"\xE0\x80\xAF", {0xFFFD}},     // another
        {"\xC1\xBF", {0xFFFD}},         // an overlong U+007F
        {"\xF0\x8F\xBF\xBF", {0xFFFD}}, // an overlong U+FFFF
        {"\xF4\x90\x80\x80", {0xFFFD}}, // above U+10FFFF
        {"\xF5\x80\x80\x80"
         "A",
         {0xFFFD, u'A'}},
        {"\xF8\x88\x80\x80\x80/", {0xFFFD, u'/'}},
        {"\xFC\x84\x80\x80\x80\x80/", {0xFFFD, u'/'}},
        // Surrogates read as the units they encode.
        {"\xED\xA0\x80", {0xD800}},
        {"\xED\xBF\xBF"
         "A",
         {0xDFFF, u'A'}},
        {"\xED\xA0\xBD\xED\xB8\x80", {0xD83D, 0xDE00}},
        // Characters at the edges of each length.
        {"\x7F\xC2\x80\xDF\xBF", {0x7F, 0x80, 0x7FF}},
        {"\xE0\xA0\x80\xEF\xBF\xBD", {0x800, 0xFFFD}},
        {"\xF0\x90\x80\x80", {0xD800, 0xDC00}},
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        // A stray continuation byte is the unit of its value.
        {"\x80\xBF", {0x80, 0xBF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
        UT_String expected;
        for (const char16_t unit : c.units)
            expected.push_back(unit);
        EXPECT_EQ(UT_String(c.bytes), expected);
    }
}

// The program's own text keeps an unpaired surrogate through UTF-8 and back,
// as a name stored in a file does.
TEST(UT_String, unpaired_surrogates_survive_utf8_both_ways)
{
    for (const UT_String& text : {Units({0xD800}), Units({u'a', 0xDC00, u'b'}), Units({0xDBFF, 0xDBFF}),
                                  Units({0xDFFF, 0xD800, u'x'})}) {
        SCOPED_TRACE(text.utf8());
        EXPECT_EQ(UT_String(text.utf8().c_str()), text);
    }
}

TEST(UT_String, a_lone_high_surrogate_encodes_as_its_own_three_bytes)
{
    EXPECT_EQ(Units({0xD800, u'A'}).utf8(), std::string("\xED\xA0\x80"
                                                        "A"));
}

TEST(UT_String, conversion_stops_when_the_target_is_full)
{
    const char16_t source[] = {u'a', 0xD83D, 0xDE00};
    const char16_t* s = source;
    unsigned char target[4];
    unsigned char* t = target;
    EXPECT_EQ(ConvertUTF16toUTF8(&s, source + 3, &t, target + 4), targetExhausted);
    EXPECT_EQ(s, source + 1); // left at the first unit of the pair
    EXPECT_EQ(t, target + 1);

    const unsigned char bytes[] = {0xF0, 0x9F, 0x98, 0x80};
    const unsigned char* b = bytes;
    char16_t units[1];
    char16_t* u = units;
    EXPECT_EQ(ConvertUTF8toUTF16(&b, bytes + 4, &u, units + 1), targetExhausted);
    EXPECT_EQ(b, bytes);
}

TEST(UT_String, trimming_follows_the_default_set)
{
    const UT_String text("\t  x \n");
    EXPECT_EQ(UT_String(text).TrimLeft(), UT_String("x \n"));
    EXPECT_EQ(UT_String(text).TrimRight(), UT_String("\t  x"));
    EXPECT_EQ(UT_String("x\r\n").TrimRight(), UT_String("x\r"));
    EXPECT_TRUE(UT_String(" \t").TrimLeft().empty());
    EXPECT_EQ(UT_String("--a-").TrimLeft(UT_String("-")).TrimRight(u"-"), UT_String("a"));
}

TEST(UT_String, numbers_parse_as_atoi_and_atof_do)
{
    struct Case
    {
        const char* text;
        int asInt;
        double asFloat;
    };
    const Case cases[] = {
        {"3,75", 3, 3.75}, {"  -12abc", -12, -12.0},
        {"abc", 0, 0.0},   {"2.5", 2, 2.5},
        {"", 0, 0.0},      {"99999999999", INT_MAX, 99999999999.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UT_W2Int(UT_String(c.text)), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(UT_W2Float(UT_String(c.text)), c.asFloat) << c.text;
    }
    // Units are narrowed to their low 8 bits: U+0131 narrows to "1".
    EXPECT_EQ(UT_W2Int(Units({0x0131, u'2'})), 12);
}

TEST(UT_String, comparisons_fold_case_and_equivalence_as_documented)
{
    EXPECT_EQ(UT_CompareNoCase(UT_String("Abc"), UT_String("aBC")), 0);
    EXPECT_NE(UT_Compare(UT_String("Abc"), UT_String("aBC")), 0);
    EXPECT_EQ(UT_Compare(Units({0x00E9}), Units({u'e', 0x0301})), 0);
    EXPECT_NE(Units({0x00E9}).compare_nocase(Units({u'e', 0x0301})), 0); // literal
    EXPECT_EQ(UT_String("ABC").compare_nocase(UT_String("abc")), 0);
    EXPECT_EQ(UT_Compare(UT_String("a"), UT_String("b")), -1);
    EXPECT_EQ(UT_Compare(UT_String("b"), UT_String("a")), 1);
    // Plain ASCII and other text order alike, folded or not.
    EXPECT_EQ(UT_CompareNoCase(UT_String("B"), UT_String("a")), 1);
    EXPECT_EQ(UT_CompareNoCase(UT_String("walk"), UT_String("WALK-1")), -1);
    EXPECT_EQ(UT_CompareNoCase(UT_String("_"), UT_String("a")), -1);
    EXPECT_EQ(UT_CompareNoCase(Units({u'E', 0x0301}), Units({0x00E9})), 0);
}

TEST(UT_String, case_mapping_is_full_unicode)
{
    EXPECT_EQ(UT_String("stra\xC3\x9F"
                        "e")
                  .upper(),
              UT_String("STRASSE"));
    EXPECT_EQ(UT_String("ABC").lower(), UT_String("abc"));
}

TEST(UT_String, substr_at_the_end_is_empty_and_past_it_throws)
{
    const UT_String text("hello");
    EXPECT_TRUE(text.substr(5, 5).empty());
    EXPECT_EQ(text.substr(1, 3), UT_String("ell"));
    try {
        (void)text.substr(6, 0);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "UT_String::substr pos out of range");
    }
}

TEST(UT_String, system_encoding_marks_what_it_cannot_carry)
{
    EXPECT_EQ(UT_W2S(Units({u'a', 0xDC00, u'b'})), "a?b");
    EXPECT_EQ(UT_W2S(UT_String("caf\xC3\xA9")), "caf\xC3\xA9");
    EXPECT_EQ(UT_A2W("caf\xC3\xA9"), UT_String("caf\xC3\xA9"));
    EXPECT_TRUE(UT_A2W("bad\xC3").empty());
    EXPECT_EQ(UT_S2W(std::string("ab\0cd", 5)), UT_String("ab"));
}

TEST(UT_String, qt_strings_copy_every_unit)
{
    const UT_String text = Units({u'x', 0xD800, 0});
    EXPECT_EQ(UT_String(text.ToQString()), text);
}

} // namespace
