/*
 * Looks up texts by id in string tables and formats printf-style messages into a UT_String. The
 * lookup tests share a fixture that points the process-wide resource folder and table instance at
 * the test resources in English, then resets both so that no later test inherits them. The
 * formatting tests need no resources and run without the fixture.
 */
#include "UT_LoadString.h"
#include "UT_FormatMessage.h"
#include "UT_ResourceFolder.h"
#include "UT_StringTables.h"

#include <gtest/gtest.h>

namespace {

class StringTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UT_ResourceFolder::SetPath(CELVANE_TEST_RESOURCES);
        UT_StringTables::Instance().SetLanguage("en");
    }
    void TearDown() override
    {
        UT_ResourceFolder::SetPath("");
        UT_StringTables::Instance().SetLanguage("");
    }
};

TEST_F(StringTablesTest, ids_resolve_in_their_table_and_missing_ids_come_back)
{
    EXPECT_EQ(UT_LoadString(UT_String("IDS_WINDOWNAME_CAMERAVIEW"), "Localizable"), UT_String("Camera View"));
    // An empty or null table name selects the default table, which gives the same text as naming
    // Localizable.
    EXPECT_EQ(UT_LoadString(UT_String("IDS_WINDOWNAME_CAMERAVIEW"), ""), UT_String("Camera View"));
    EXPECT_EQ(UT_LoadString(UT_String("IDS_WINDOWNAME_CAMERAVIEW"), nullptr), UT_String("Camera View"));
    EXPECT_EQ(UT_LoadString(UT_String("IDS_NOT_THERE"), "Localizable"), UT_String("IDS_NOT_THERE"));
    // A table that does not exist is treated like a missing id: the id itself comes back.
    EXPECT_EQ(UT_LoadString(UT_String("IDS_MNEMONIC"), "Missing_Table"), UT_String("IDS_MNEMONIC"));
    EXPECT_EQ(UT_LoadString(UT_String("IDS_MNEMONIC"), "UT_Strings"), UT_String("Open"));
}

TEST_F(StringTablesTest, every_ampersand_is_removed)
{
    EXPECT_EQ(UT_LoadString(UT_String("IDS_DOUBLED_AMPERSAND"), "Localizable"), UT_String("Save  Close"));
    // The id is not in the table, so it comes back as the text, and the ampersand is removed from
    // that fallback too.
    EXPECT_EQ(UT_LoadString(UT_String("IDS_A&B"), "Localizable"), UT_String("IDS_AB"));
}

TEST_F(StringTablesTest, the_combined_literal_names_id_and_table)
{
    // The literal holds a NUL between id and table name, so code that stops at the first NUL would
    // see the id alone.
    EXPECT_EQ(UT_LoadString("IDS_WINDOWNAME_CAMERAVIEW\0Localizable"), UT_String("Camera View"));
    EXPECT_EQ(UT_LoadString("IDS_MNEMONIC\0UT_Strings"), UT_String("Open"));
    EXPECT_EQ(UT_LoadString("IDS_WINDOWNAME_CAMERAVIEW"), UT_String("Camera View")); // no table: default
}

TEST_F(StringTablesTest, another_language_falls_back_to_english)
{
    UT_StringTables::Instance().SetLanguage("fr");
    EXPECT_EQ(UT_LoadString(UT_String("IDS_WINDOWNAME_CAMERAVIEW"), nullptr), UT_String("Vue cam\xC3\xA9ra"));
    // The French lookup takes the English text before it gives up and returns the id.
    EXPECT_EQ(UT_LoadString(UT_String("IDS_ONLY_ENGLISH"), nullptr), UT_String("Only in English"));
}

TEST(UT_FormatMessage, formats_the_program_uses)
{
    EXPECT_EQ(UT_FormatMessage("Scene-%03d", 7), UT_String("Scene-007"));
    // The arguments are plain unsigned ints although the format says long, so the length modifier
    // must not lead to a mismatch. Each half is padded to eight digits: 0xABC gives 00000abc.
    EXPECT_EQ(UT_FormatMessage("%08lx%08lx", 1u, 0xABCu), UT_String("0000000100000abc"));
    EXPECT_EQ(UT_FormatMessage("%qd", -1234567890123LL), UT_String("-1234567890123"));
    EXPECT_EQ(UT_FormatMessage("%lu items", 42u), UT_String("42 items"));
    // 1.005 has no exact binary form and is stored slightly below, so two decimals give 1.00. 2.5
    // is exact, and the tie goes to the even digit, 2.
    EXPECT_EQ(UT_FormatMessage("%.2f|%5.2f|%f|%.0f", 1.005, 3.14159, 2.5, 2.5),
              UT_String("1.00| 3.14|2.500000|2"));
    EXPECT_EQ(UT_FormatMessage("%.*f", 3, 1.23456), UT_String("1.235"));
    EXPECT_EQ(UT_FormatMessage("100%%"), UT_String("100%"));
    EXPECT_EQ(UT_FormatMessage("%s and %S", "narrow", UT_String("wide")), UT_String("narrow and wide"));
}

TEST(UT_FormatMessage, star_widths_follow_printf)
{
    EXPECT_EQ(UT_FormatMessage("[%*d]", 4, 7), UT_String("[   7]"));
    // A negative star width means left-justified in its absolute value: -4 pads 7 with three
    // blanks on the right.
    EXPECT_EQ(UT_FormatMessage("[%*d]", -4, 7), UT_String("[7   ]"));
    EXPECT_EQ(UT_FormatMessage("[%*d]", -1, 7), UT_String("[7]"));
    EXPECT_EQ(UT_FormatMessage("[%*s]", -3, "a"), UT_String("[a  ]"));
    // A huge width is clamped instead of building a huge text.
    EXPECT_LE(UT_FormatMessage("%*d", 2000000000, 1).size(), 100001u);
}

TEST(UT_FormatMessage, utf16_text_outside_the_bmp_is_kept)
{
    // One character, but two UTF-16 units; both have to be copied for the UTF-8 result to match.
    const UT_String emoji("\xF0\x9F\x98\x80");
    const UT_String format(u"<%S>");
    EXPECT_EQ(UT_FormatMessage(format.c_str(), emoji), UT_String("<\xF0\x9F\x98\x80>"));
}

TEST(UT_FormatMessage, mismatched_and_missing_arguments_print_the_conversion)
{
    // A conversion without a matching argument is printed as it stands, whereas surplus arguments
    // are ignored.
    EXPECT_EQ(UT_FormatMessage("%d and %d", 5), UT_String("5 and %d"));
    EXPECT_EQ(UT_FormatMessage("%S", 12), UT_String("%S"));
    EXPECT_EQ(UT_FormatMessage("%f", 3), UT_String("%f"));
    EXPECT_EQ(UT_FormatMessage("%d", "text"), UT_String("%d"));
    EXPECT_EQ(UT_FormatMessage("%d", 1, 2, 3), UT_String("1"));
    EXPECT_EQ(UT_FormatMessage("50%"), UT_String("50%"));
}

TEST(UT_FormatMessage, ignores_the_process_locale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text that the returned pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale changes nothing, so skipping here leaves no locale to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale on this machine";
    // The German locale writes a decimal comma, so output that followed the locale would be 2,5.
    EXPECT_EQ(UT_FormatMessage("%.1f", 2.5), UT_String("2.5"));
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
