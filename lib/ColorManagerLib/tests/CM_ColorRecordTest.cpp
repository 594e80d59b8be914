/*
 * Checks the stored form of colours by writing records to memory and reading them back. Some
 * records are stored by the program, others are put together by hand with a Writer, partly with
 * damage on purpose. Two tests store the loaded colour again and require equal bytes, which also
 * covers fields not compared singly. The version given to StoreBody, LoadBody or Writer selects
 * the layout, so writing and reading must agree on it.
 */
#include "CM_ColorStreams.h"
#include "CM_CorrectedColor.h"
#include "CM_TestSupport.h"
#include "DB_Exception.h"
#include "DB_UtilityEncodings.h"

#include <gtest/gtest.h>

using cmtest::LoadBody;
using cmtest::Solid;
using cmtest::StoreBody;
using cmtest::Writer;

namespace {

const CM_Rgba kRecordRed(255, 0, 0, 255);

std::vector<CM_GradientData> RecordMarkers(const CM_Color& color, const CM_StyleId& style)
{
    return std::vector<CM_GradientData>(color.Begin(style).GetPosition(), color.End(style).GetPosition());
}

// A colour record written by hand: type, then `styles` styles of one marker
// each (version 55 and later form), name and id, and an empty correction list.
std::vector<unsigned char> ColourRecord(int styles, int markersPerStyle)
{
    // Style ids count from 0 and marker ids restart at 1 in each style, so ColourRecord(2, 1)
    // holds styles 0 and 1, each with a marker 1 at position 0.
    Writer w;
    *w << 0;
    (*w).WriteCount(styles);
    for (int s = 0; s < styles; ++s) {
        *w << CM_StyleId(s);
        (*w).WriteCount(markersPerStyle);
        for (int m = 0; m < markersPerStyle; ++m)
            *w << CM_GradientData(0.0, kRecordRed, m + 1);
    }
    *w << UT_String("hand") << CM_ColorId_t(7);
    (*w).WriteCount(0);
    return w.Bytes();
}

} // namespace

TEST(CM_ColorRecord, a_colour_keeps_every_field_through_the_current_record)
{
    const CM_StyleId a, b;
    CM_Color color(a, UT_String("Sky"), CM_Color::kCircularGradient, CM_ColorId_t(), false);
    color.AddColorMarker(a, CM_GradientData(0.0, kRecordRed, 0));
    color.AddColorMarker(a, CM_GradientData(0.7, CM_Rgba(1, 2, 3, 4), 0));
    color.DuplicateStyle(a, b);
    // Added after the duplication, so style a has two markers and style b three, and a mix-up of
    // the styles would show.
    color.AddColorMarker(b, CM_GradientData(0.2, CM_Rgba(9, 9, 9, 9), 0));
    const CM_ColorId_t correction;
    color.GetCorrections()[0.5f] = correction;

    const auto bytes = StoreBody(color);
    CM_Color read;
    LoadBody(read, bytes);
    EXPECT_EQ(read.m_name, UT_String("Sky"));
    EXPECT_EQ(read.m_id, color.m_id);
    EXPECT_EQ(read.GetColorType(), CM_Color::kCircularGradient);
    for (const CM_StyleId& style : {a, b}) {
        const auto expected = RecordMarkers(color, style);
        const auto got = RecordMarkers(read, style);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].m_id, expected[i].m_id);
            EXPECT_EQ(got[i].m_position, expected[i].m_position);
            EXPECT_EQ(got[i].m_color, expected[i].m_color);
        }
        // The counter must end up above the ids just read, or a marker added later could repeat
        // one of them.
        for (const auto& marker : got)
            EXPECT_GT(read.GetMarkerIdCounter(), marker.m_id);
    }
    EXPECT_EQ(read.GetCorrections(), color.GetCorrections());
    EXPECT_EQ(StoreBody(read), bytes);
}

TEST(CM_ColorRecord, a_marker_record_is_sixteen_little_endian_bytes)
{
    Writer w;
    *w << CM_GradientData(1.0, CM_Rgba(1, 2, 3, 4), 0x01020304);
    // Eight bytes of double (1.0 is 0x3FF0000000000000, low byte first), four colour bytes in the
    // order r, g, b, a, then the id 0x01020304 as 4, 3, 2, 1.
    const std::vector<unsigned char> expected = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 2, 3, 4, 4, 3, 2, 1};
    EXPECT_EQ(w.Bytes(), expected);
}

TEST(CM_ColorRecord, a_version_54_table_is_keyed_by_style_index_with_its_legacy_style)
{
    Writer w(54);
    *w << 1;                            // linear gradient
    *w << static_cast<unsigned int>(2); // legacy style index
    *w << 3;                            // three marker lists
    // List i gets red value i and marker id 10 + i, so style 1 must read red 1, and the highest
    // id, 12, must lie below the marker counter.
    for (int i = 0; i < 3; ++i) {
        (*w).WriteCount(1);
        *w << CM_GradientData(0.0, CM_Rgba(static_cast<unsigned char>(i), 0, 0, 255), 10 + i);
    }
    *w << UT_String("old") << CM_ColorId_t(5);
    CM_Color read;
    LoadBody(read, w.Bytes(), 54);
    EXPECT_EQ(read.GetStyles(), (std::vector<CM_StyleId>{CM_StyleId(0), CM_StyleId(1), CM_StyleId(2)}));
    EXPECT_EQ(read.GetLegacyStyle(), CM_StyleId(2));
    EXPECT_EQ(read.GetColor(CM_StyleId(1)).r, 1);
    EXPECT_EQ(read.m_id, CM_ColorId_t(5));
    EXPECT_GT(read.GetMarkerIdCounter(), 12);
}

TEST(CM_ColorRecord, a_version_56_colour_has_no_corrections_part)
{
    auto color = Solid(CM_StyleId(), kRecordRed);
    color->GetCorrections()[0.5f] = CM_ColorId_t();
    const auto bytes56 = StoreBody(*color, 56);
    // Written as version 56, the record stops before the corrections (a count and one pair).
    auto bytes57 = StoreBody(*color, 57);
    bytes57.resize(bytes57.size() - 4 - 12);
    EXPECT_EQ(bytes56, bytes57);
    CM_Color read;
    read.GetCorrections()[0.25f] = CM_ColorId_t();
    LoadBody(read, bytes56, 56);
    EXPECT_EQ(read.GetColor(color->GetFirstStyle()), kRecordRed);
    EXPECT_EQ(read.GetCorrections().size(), 1u); // untouched by the older form
}

TEST(CM_ColorRecord, damaged_colour_records_are_refused)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    auto truncated = ColourRecord(1, 2);
    // Five bytes take away the four-byte correction count and the last byte of the colour id
    // before it.
    truncated.resize(truncated.size() - 5);
    auto hugeCount = ColourRecord(1, 1);
    // Bytes 0 to 3 hold the type and 4 to 7 the style count, low byte first, which becomes
    // 0x7FFFFFFF, or 2147483647.
    hugeCount[4] = 0xFF; // the style count becomes enormous
    hugeCount[5] = 0xFF;
    hugeCount[6] = 0xFF;
    hugeCount[7] = 0x7F;
    const Case cases[] = {
        {"no style at all", ColourRecord(0, 0)},
        {"a style without markers", ColourRecord(2, 0)},
        {"a record cut short", truncated},
        {"a count beyond the data", hugeCount},
    };
    for (const Case& c : cases) {
        CM_Color read;
        EXPECT_THROW(LoadBody(read, c.bytes), DB_Exception) << c.what;
    }
    // A sound record from the same builder loads, so the refusals above come from the damage and
    // not from the hand-made layout.
    CM_Color good;
    EXPECT_NO_THROW(LoadBody(good, ColourRecord(2, 1)));
}

TEST(CM_ColorRecord, a_damaged_entry_inside_a_typed_read_is_discarded)
{
    Writer w;
    *w << DB_TypeId::kCM_Color;
    DB_MemFile file;
    // A body with zero styles follows a valid type id, so the read fails only after the type is
    // known.
    const auto body = ColourRecord(0, 0);
    auto bytes = w.Bytes();
    bytes.insert(bytes.end(), body.begin(), body.end());
    file.Write(bytes.data(), static_cast<unsigned long>(bytes.size()));
    file.Reset();
    CPersistentStore store(file, true);
    // The delete frees an entry only if the load succeeds; when it throws there is no pointer
    // here, so LoadDynamic has to clean up by itself.
    EXPECT_THROW(delete store.LoadDynamic(), DB_Exception);
}

TEST(CM_ColorRecord, a_corrected_colour_binds_to_the_stream_palette_list)
{
    // The list is empty, so source id 2 is not found and the default colour is read. Green 24
    // times 0.5 gives 12, and alpha 255 times 0.25 is 63.75, cut to 63.
    CM_PaletteList palettes(false);
    CM_CorrectedColor color(1.0, 0.5, 1.0, 0.25, CM_StyleId(), nullptr, CM_ColorId_t(2));
    const auto bytes = StoreBody(color);
    CM_CorrectedColor read;
    LoadBody(read, bytes, CPersistentStore::kCurrentVersion, &palettes);
    EXPECT_EQ(read.GetPaletteList(), &palettes);
    EXPECT_EQ(read.GetSourceId(), CM_ColorId_t(2));
    EXPECT_EQ(read.GetFactor(1), 0.5);
    EXPECT_EQ(read.GetFactor(3), 0.25);
    EXPECT_EQ(read.m_id, color.m_id);
    EXPECT_EQ(StoreBody(read), bytes);
    // "DefaultColor" (178, 24, 17, 255) through the factors.
    EXPECT_EQ(read.GetColor(CM_StyleId()), CM_Rgba(178, 12, 17, 63));
}
