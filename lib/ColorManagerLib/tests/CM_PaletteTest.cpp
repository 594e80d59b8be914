/*
 * Tests a palette as a table of styles and entries in which each entry has a value for each style.
 * Adding, cloning and removing must keep the two in step, and the ThreeStyles fixture supplies a
 * small palette for that. Record tests then load written and hand-made bytes, including an older
 * layout and records whose missing values would have to be filled in. The tint tests check the
 * colour arithmetic first and then its use on a whole palette, with an earlier copy as the source
 * of the colours.
 */
#include "CM_Palette.h"
#include "CM_ColorStreams.h"
#include "CM_CorrectedColor.h"
#include "CM_TestSupport.h"
#include "CM_TintBlendFunc.h"
#include "CM_TintOffsetFunc.h"
#include "DB_CopyObject.h"
#include "DB_Exception.h"
#include "DB_UtilityEncodings.h"

#include <gtest/gtest.h>

using cmtest::LoadBody;
using cmtest::Solid;
using cmtest::StoreBody;
using cmtest::Writer;

namespace {

const CM_Rgba kPaletteRed(255, 0, 0, 255);
const CM_Rgba kBlue(0, 0, 255, 255);

// A palette of styles A, B, C (A current) and two solid entries.
struct ThreeStyles : ::testing::Test
{
    ThreeStyles() : palette(UT_String("P"), UT_String("A"))
    {
        palette.AddColor(Solid(palette.GetCurrentStyleId(), kPaletteRed).release());
        palette.AddColor(Solid(palette.GetCurrentStyleId(), kBlue).release());
        palette.Clone(UT_String("B"));
        palette.Clone(UT_String("C"));
        // Each Clone makes the new style current, so A has to be selected again at the end.
        palette.SetCurrentType(0);
    }
    // The cast is unchecked and relies on the fixture adding only solid CM_Color entries. The
    // index is a position, so it means another entry after a move or a removal.
    CM_Color& Entry(std::size_t i) { return static_cast<CM_Color&>(*palette.GetEntries()[i]); }

    CM_Palette palette;
};

} // namespace

TEST_F(ThreeStyles, the_current_style_is_set_by_id_and_unknown_ids_change_nothing)
{
    palette.SetCurrentStyle(palette.GetStyleFromNdx(2));
    EXPECT_EQ(palette.GetCurrentStyleNdx(), 2u);
    // A default-constructed style id is a new one that the palette does not hold, so the call must
    // leave index 2 in place.
    palette.SetCurrentStyle(CM_StyleId());
    EXPECT_EQ(palette.GetCurrentStyleNdx(), 2u);
    EXPECT_EQ(palette.GetStyleNdx(CM_StyleId()), 2u);
    EXPECT_EQ(palette.GetStyleName(palette.GetStyleFromNdx(1)), UT_String("B"));
}

TEST_F(ThreeStyles, cloning_copies_the_current_style_into_the_new_current_one)
{
    // Only A is changed, before the clone. B and C keep red, so blue in D shows that the current
    // style was the one copied.
    Entry(0).ModifyColorMarker(palette.GetCurrentStyleId(), CM_GradientData(0.0, kBlue, 1), true);
    palette.Clone(UT_String("D"));
    EXPECT_EQ(palette.GetCurrentStyleNdx(), 3u);
    EXPECT_EQ(Entry(0).GetColor(palette.GetCurrentStyleId()), kBlue);
    for (const CM_BaseColorObj* entry : palette.GetEntries())
        EXPECT_EQ(entry->GetStyles().size(), 4u);
}

TEST_F(ThreeStyles, removing_the_current_last_style_renumbers_and_moves_the_current_one)
{
    palette.SetCurrentType(2);
    // The id is copied because the current style is another one after the removal.
    const CM_StyleId removed = palette.GetCurrentStyleId();
    palette.RemoveStyle(removed);
    ASSERT_EQ(palette.GetStyles().size(), 2u);
    EXPECT_EQ(palette.GetCurrentStyleNdx(), 1u);
    // Style indices always match the positions in the table, so they are renumbered after a
    // removal. When A goes next, the remaining style moves from index 1 to 0.
    EXPECT_EQ(palette.GetStyles()[1].m_index, 1u);
    EXPECT_FALSE(Entry(0).HasStyle(removed));

    palette.RemoveStyle(palette.GetStyleFromNdx(0));
    EXPECT_EQ(palette.GetStyles()[0].m_index, 0u);
    palette.RemoveStyle(palette.GetStyleFromNdx(0)); // the last style stays
    EXPECT_EQ(palette.GetStyles().size(), 1u);
}

TEST_F(ThreeStyles, an_entry_of_a_foreign_style_takes_the_palette_styles)
{
    // This id belongs to none of the palette's styles. The entry's only value is spread to A, B
    // and C, and the foreign key is dropped, leaving three styles.
    const CM_StyleId foreign;
    palette.AddColor(Solid(foreign, kPaletteRed).release());
    const CM_BaseColorObj& added = *palette.GetEntries().back();
    for (const CM_StyleId& style : palette.GetStyleIds())
        EXPECT_EQ(static_cast<const CM_Color&>(added).GetColor(style), kPaletteRed);
    EXPECT_FALSE(added.HasStyle(foreign));
    EXPECT_EQ(added.GetStyles().size(), 3u);
}

TEST_F(ThreeStyles, entries_move_and_go_by_id)
{
    // The ids are copied up front because Entry works by position, and the positions change with
    // each move.
    const CM_ColorId_t first = Entry(0).m_id, second = Entry(1).m_id;
    palette.Dropped(second, first);
    EXPECT_EQ(palette.GetEntries()[0]->m_id, second);
    // An unknown target id moves the entry to the end; a known one, as above, puts it before the
    // target.
    palette.Dropped(second, CM_ColorId_t());
    EXPECT_EQ(palette.GetEntries()[1]->m_id, second);
    palette.RemoveColor(first);
    EXPECT_EQ(palette.GetColor(first), nullptr);
    EXPECT_EQ(palette.GetCount(), 1u);
}

TEST(CM_Palette, a_copy_skips_corrected_colours_and_renews_every_id)
{
    CM_Palette source(UT_String("S"), UT_String("A"));
    const CM_StyleId style = source.GetCurrentStyleId();
    source.AddColor(Solid(style, kPaletteRed).release());
    // The corrected colour needs no palette list here, since the copy leaves it out and the test
    // never reads its colour.
    source.AddColor(new CM_CorrectedColor(1, 1, 1, 0.5, style, nullptr, source.GetEntries()[0]->m_id));
    source.AddColor(Solid(style, kBlue).release());
    CM_Palette copy;
    copy.Copy(source);
    ASSERT_EQ(copy.GetCount(), 2u);
    EXPECT_EQ(copy.GetStyleIds(), source.GetStyleIds());
    // None of the copied ids may be found in the source. The style ids stay the same, though,
    // which allows the original style to be used for reading below.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(source.GetColor(copy.GetEntries()[i]->m_id), nullptr);
    // Blue was entry 2 of the source and is entry 1 of the copy, because the skipped colour leaves
    // no gap.
    EXPECT_EQ(static_cast<CM_Color*>(copy.GetEntries()[1])->GetColor(style), kBlue);
}

TEST(CM_Palette, the_default_colours_fill_every_style)
{
    CM_Palette palette(UT_String("P"), UT_String("A"));
    palette.Clone(UT_String("B"));
    palette.InsertDefaultColor();
    ASSERT_EQ(palette.GetCount(), 120u);
    for (const CM_BaseColorObj* entry : palette.GetEntries())
        for (const CM_StyleId& style : palette.GetStyleIds())
            EXPECT_EQ(static_cast<const CM_Color*>(entry)->Size(style), 2u);
    const auto* red = static_cast<const CM_Color*>(palette.GetEntries()[1]);
    EXPECT_EQ(red->GetColor(palette.GetStyleFromNdx(0)), kPaletteRed);
    EXPECT_EQ(static_cast<const CM_Color*>(palette.GetEntries()[119])->GetColor(palette.GetStyleFromNdx(1)),
              CM_Rgba(0x60, 0x39, 0x13, 255));
}

TEST(CM_Palette, a_palette_survives_its_record_byte_for_byte)
{
    CM_Palette palette(UT_String("P"), UT_String("A"));
    palette.InsertDefaultColor();
    palette.Clone(UT_String("B"));
    const auto bytes = StoreBody(palette);
    CM_Palette read;
    LoadBody(read, bytes);
    EXPECT_EQ(read.GetId(), palette.GetId());
    EXPECT_EQ(read.GetCount(), 120u);
    // The clone made B current before storing, so index 1 has to come back and not the default 0.
    EXPECT_EQ(read.GetCurrentStyleNdx(), 1u);
    EXPECT_NE(read.GetColor(palette.GetEntries()[5]->m_id), nullptr);
    EXPECT_EQ(StoreBody(read), bytes);
}

TEST(CM_Palette, a_version_54_palette_gets_fresh_style_ids_and_re_keyed_values)
{
    Writer w(54);
    *w << UT_String("Old") << CM_ColorId_t(99) << 1u;
    (*w).WriteCount(2);
    *w << 0u << UT_String("A") << 1u << UT_String("B");
    (*w).WriteCount(1);
    // A colour of the older form: legacy index 1, two marker lists.
    *w << DB_TypeId::kCM_Color << 0 << 1u << 2;
    // Older colours hold one marker list per style, matched by position: the first list belongs to
    // A and the second to B.
    for (const CM_Rgba& colour : {kPaletteRed, kBlue}) {
        (*w).WriteCount(1);
        *w << CM_GradientData(0.0, colour, 1);
    }
    *w << UT_String("c") << CM_ColorId_t(7);
    CM_Palette read;
    LoadBody(read, w.Bytes(), 54);
    ASSERT_EQ(read.GetCount(), 1u);
    const auto& color = static_cast<const CM_Color&>(*read.GetEntries()[0]);
    // Old records have no style ids. Each style gets a new one on loading, and the values are
    // moved from their position to that id; 0 would be the old index left in place.
    EXPECT_NE(read.GetStyleFromNdx(0), CM_StyleId(0));
    EXPECT_EQ(color.GetColor(read.GetStyleFromNdx(0)), kPaletteRed);
    EXPECT_EQ(color.GetColor(read.GetStyleFromNdx(1)), kBlue);
    EXPECT_EQ(color.GetStyles().size(), 2u);
    EXPECT_EQ(read.GetCurrentStyleNdx(), 1u);
}

TEST(CM_Palette, elements_that_are_no_entries_are_dropped_and_styleless_palettes_refused)
{
    CM_Palette inner(UT_String("inner"), UT_String("A"));
    Writer w;
    *w << UT_String("P") << CM_ColorId_t(1) << 0u;
    (*w).WriteCount(1);
    *w << 0u << UT_String("A") << CM_StyleId(3);
    (*w).WriteCount(2);
    (*w).StoreObject(&inner); // a palette where an entry belongs
    auto color = Solid(CM_StyleId(3), kPaletteRed);
    (*w).StoreObject(color.get());
    CM_Palette read;
    LoadBody(read, w.Bytes());
    ASSERT_EQ(read.GetCount(), 1u);
    // The announced count is two and the stray palette comes first. It has to be read past
    // completely, or the colour after it would not be found.
    EXPECT_EQ(read.GetEntries()[0]->m_id, color->m_id);

    Writer none;
    *none << UT_String("P") << CM_ColorId_t(1) << 0u;
    (*none).WriteCount(0);
    (*none).WriteCount(0);
    CM_Palette empty;
    // A palette always has a current style, so a record without styles cannot be accepted, even if
    // it has no entries either.
    EXPECT_THROW(LoadBody(empty, none.Bytes()), DB_Exception);
}

namespace {

// A palette record of `styles` styles whose entries hold a value in the first
// style only, each a gradient of `markers` markers.
std::vector<unsigned char> SparseRecord(unsigned int styles, int entries, int markers)
{
    Writer w;
    *w << UT_String("P") << CM_ColorId_t(1) << 0u;
    (*w).WriteCount(styles);
    for (unsigned int i = 0; i < styles; ++i)
        *w << i << UT_String("S") << CM_StyleId(i + 1);
    (*w).WriteCount(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        auto color = Solid(CM_StyleId(1), kPaletteRed);
        // The inner markers lie strictly between 0 and 1; for 400 markers the first is at 1 / 400
        // = 0.0025. The conversion to double matters, as integer division would put them all at 0.
        for (int m = 1; m < markers; ++m)
            color->AddColorMarker(CM_StyleId(1), CM_GradientData(m / double(markers), kBlue, 0));
        (*w).StoreObject(color.get());
    }
    return w.Bytes();
}

} // namespace

TEST(CM_Palette, entries_lacking_styles_get_copies_unless_the_copies_would_dwarf_the_record)
{
    // A few missing values are filled in, as always.
    CM_Palette small;
    // Each of the four entries lacks two of three styles, so eight small copies are enough.
    LoadBody(small, SparseRecord(3, 4, 2));
    ASSERT_EQ(small.GetCount(), 4u);
    for (const CM_BaseColorObj* entry : small.GetEntries())
        EXPECT_EQ(entry->GetStyles().size(), 3u);

    // 1,000 styles and entries of 400 markers would copy each entry 999 times:
    // hundreds of megabytes from a record of a few hundred kilobytes, refused
    // before copying.
    const std::vector<unsigned char> sparse = SparseRecord(1000, 30, 400);
    // Thirty entries with 999 missing styles each would mean 29,970 copies, about 12 million
    // markers. The size check shows that the record itself stays small.
    EXPECT_LT(sparse.size(), 500'000u);
    EXPECT_THROW(LoadBody(small, sparse), DB_Exception);

    // More styles than any palette may have.
    CM_Palette many;
    EXPECT_THROW(LoadBody(many, SparseRecord(1025, 1, 1)), DB_Exception);
    CM_Palette most;
    // 1024 styles is the largest number accepted. The 1023 copies of one tiny entry are allowed,
    // so the refusal above depends on the amount copied and not just on the number of missing
    // styles.
    LoadBody(most, SparseRecord(1024, 1, 1));
    EXPECT_EQ(most.GetStyles().size(), 1024u);
}

// Each colour's share is truncated before the two are added. At 50 percent, 255 gives 127 from
// each side, so alpha becomes 127 + 127 = 254 and not 255.
TEST(CM_Tint, blending_mixes_each_channel_in_its_own_truncated_halves)
{
    struct Case
    {
        int percentage;
        CM_Rgba expected;
    } const cases[] = {
        {100, kPaletteRed},
        {0, kBlue},
        {50, CM_Rgba(127, 0, 127, 254)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CM_TintBlendFunc(kPaletteRed, c.percentage, true).Blend(kBlue), c.expected) << c.percentage;
}

TEST(CM_Tint, hue_offsets_wrap_around_the_colour_circle)
{
    // Pure colours of hue 0, 10 and 350 degrees and the hue each should reach.
    struct Case
    {
        float offset;
        CM_Rgba colour;
        CM_Rgba expected;
    } const cases[] = {
        {30.0f, CM_Rgba(255, 0, 0, 255), CM_Rgba(255, 127, 0, 255)},  // 0 -> 30
        {-30.0f, CM_Rgba(255, 42, 0, 255), CM_Rgba(255, 0, 85, 255)}, // ~10 -> 340
        {30.0f, CM_Rgba(255, 0, 42, 255), CM_Rgba(255, 85, 0, 255)},  // ~350 -> 20 (wraps at 360)
    };
    for (const Case& c : cases) {
        CM_TintOffsetParam param;
        param.mode = CM_TintOffsetParam::kHsv;
        param.hsv.hue = c.offset;
        EXPECT_EQ(CM_TintOffsetFunc(param, true).GetRgbaColor(c.colour), c.expected) << c.offset;
    }
}

TEST(CM_Tint, rgb_offsets_are_scaled_and_clamped)
{
    CM_TintOffsetParam param;
    // The amount multiplies each offset before it is added: red 100 + 200 is clamped to 255, green
    // 50 - 200 to 0, blue becomes 20 + 20 = 40 and alpha 255 - 2 = 253.
    param.amount = 2.0f;
    param.rgb = {100, -100, 10};
    param.alphaOffset = -1;
    EXPECT_EQ(CM_TintOffsetFunc(param, true).GetRgbaColor(CM_Rgba(100, 50, 20, 255)),
              CM_Rgba(255, 0, 40, 253));
}

TEST(CM_Tint, a_palette_is_tinted_from_its_copy_and_mismatched_entries_are_skipped)
{
    CM_PaletteList list(false);
    CM_Palette* palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
    const CM_StyleId style = palette->GetCurrentStyleId();
    palette->AddColor(Solid(style, kBlue).release());
    palette->AddColor(new CM_CorrectedColor(1, 1, 1, 0.5, style, &list, palette->GetEntries()[0]->m_id));
    palette->AddColor(Solid(style, kBlue).release());
    CM_Palette* copy = nullptr;
    DB_CopyObject<CM_Palette>(palette, copy, &list, AS_DopeSheetId(1));
    ASSERT_NE(copy, nullptr);
    // The copy is not in the list, so the test has to free it.
    std::unique_ptr<CM_Palette> source(copy);
    // The third entry gains a marker after the copy: the two no longer match.
    auto* third = static_cast<CM_Color*>(palette->GetEntries()[2]);
    third->ChangeColorType(CM_Color::kLinearGradient);
    third->AddColorMarker(style, CM_GradientData(0.5, kBlue, 0));
    // An entry the copy never had has nothing to be tinted from.
    palette->InsertColor(Solid(style, kBlue).release(), palette->begin());
    const auto* added = static_cast<CM_Color*>(palette->GetEntries()[0]);

    palette->Tint(*source, CM_TintBlendFunc(kPaletteRed, 100, true));
    // At 100 percent the tint replaces the old colour completely, so blue turns into plain red.
    EXPECT_EQ(static_cast<CM_Color*>(palette->GetEntries()[1])->GetColor(style, 0.5), kPaletteRed);
    // The corrected colour reads entry 1, which is red by now, and applies its own factor to the
    // alpha, giving 127.
    EXPECT_EQ(static_cast<CM_Color*>(palette->GetEntries()[2])->GetColor(style), CM_Rgba(255, 0, 0, 127));
    EXPECT_EQ(third->GetColor(style), kBlue);
    EXPECT_EQ(added->GetColor(style), kBlue);
}
