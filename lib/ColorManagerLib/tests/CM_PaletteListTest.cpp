/*
 * Tests the list that owns the palettes and records which style of each palette every scene shows.
 * A lookup goes through the palettes in list order and then to the built-in colours, and returns
 * the colour together with the style to read it in, which ColourOf turns into a plain value. Scene
 * notifications, style removal and loading all change the scene records, so most tests change
 * something and then ask for a style or colour again. The later tests store and load whole lists,
 * including old, cut-short and altered records.
 */
#include "CM_PaletteList.h"
#include "CM_CorrectedColor.h"
#include "CM_TestSupport.h"
#include "DB_Exception.h"
#include "DB_UtilityEncodings.h"

#include <gtest/gtest.h>

using cmtest::FakeProject;
using cmtest::LoadBody;
using cmtest::Recorder;
using cmtest::Solid;
using cmtest::StoreBody;
using cmtest::Writer;

namespace {

const CM_Rgba kRed(255, 0, 0, 255);
const CM_Rgba kGreen(0, 255, 0, 255);
const AS_DopeSheetId kListScene(1);

CM_Rgba ColourOf(const CM_StylizedColor& resolved)
{
    // The cast is unchecked: the result must hold a colour, and it must be a CM_Color. Results of
    // GetRealColor can hold null, so they are tested directly when that is expected.
    return static_cast<const CM_Color*>(resolved.m_color)->GetColor(resolved.m_style);
}

CM_Color* AddSolid(CM_Palette& palette, const CM_Rgba& colour, const CM_ColorId_t& id = CM_ColorId_t())
{
    // Without an explicit id the default argument creates a new one on each call, so entries added
    // this way do not share ids.
    auto* color = Solid(palette.GetCurrentStyleId(), colour, id).release();
    // The palette takes ownership; the returned pointer is only for reading and editing the entry
    // while the palette keeps it.
    palette.AddColor(color);
    return color;
}

} // namespace

TEST(CM_PaletteList, built_in_colours_answer_ids_no_palette_holds)
{
    CM_PaletteList list(false);
    list.AddNewScene(kListScene);
    CM_Palette* palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
    AddSolid(*palette, kGreen);

    // Id 2 is the default colour, id 1 is white, and an id known nowhere gives the entry with id
    // -1, which is red.
    const CM_StylizedColor byDefault = list.GetColor(kListScene, CM_ColorId_t(2));
    EXPECT_EQ(byDefault.m_color->m_name, UT_String("DefaultColor"));
    EXPECT_EQ(byDefault.m_style, list.GetBuiltInStyle());
    EXPECT_EQ(ColourOf(byDefault), CM_Rgba(178, 24, 17, 255));
    EXPECT_EQ(ColourOf(list.GetColor(kListScene, CM_ColorId_t(1))), CM_Rgba(255, 255, 255, 255));
    const CM_StylizedColor unknown = list.GetColor(kListScene, CM_ColorId_t());
    EXPECT_EQ(unknown.m_color->m_id, CM_ColorId_t(-1));
    EXPECT_EQ(ColourOf(unknown), kRed);
    // GetRealColor looks in the palettes only, so a built-in id gives null where GetColor gives a
    // colour.
    EXPECT_EQ(list.GetRealColor(kListScene, CM_ColorId_t(2)).m_color, nullptr);
}

TEST(CM_PaletteList, palettes_override_built_ins_and_the_earlier_palette_wins)
{
    CM_PaletteList list(false);
    list.AddNewScene(kListScene);
    CM_Palette* first = list.CreateNewPalette(UT_String("P1"), UT_String("A"));
    CM_Palette* second = list.CreateNewPalette(UT_String("P2"), UT_String("A"));
    const CM_ColorId_t shared;
    // The second palette gets the shared id first, so the green result below shows that palette
    // order decides and not the order in which colours were added.
    AddSolid(*second, kRed, shared);
    AddSolid(*first, kGreen, shared);
    AddSolid(*second, kGreen, CM_ColorId_t(1));

    EXPECT_EQ(ColourOf(list.GetColor(kListScene, shared)), kGreen);
    EXPECT_EQ(ColourOf(list.GetColor(kListScene, CM_ColorId_t(1))), kGreen);
    EXPECT_EQ(list.GetPaletteForColor(shared), first);
    CM_Palette* where = nullptr;
    int position = -1;
    EXPECT_TRUE(list.WhereIsColor(CM_ColorId_t(1), where, position));
    EXPECT_EQ(where, second);
    // The second palette holds the shared colour at position 0, so the colour with id 1 is at 1. A
    // failed search sets the position to -1, overwriting the earlier result.
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(list.WhereIsColor(CM_ColorId_t(), where, position));
    EXPECT_EQ(position, -1);
}

TEST(CM_PaletteList, each_scene_shows_its_own_style_and_unknown_scenes_the_current_one)
{
    CM_PaletteList list(false);
    CM_Palette* palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
    CM_Color* color = AddSolid(*palette, kRed);
    palette->Clone(UT_String("B"));
    // Clone has made B the current style, so this turns B green and leaves A red. The two scenes
    // can then be told apart by colour.
    color->ModifyColorMarker(palette->GetCurrentStyleId(), CM_GradientData(0.0, kGreen, 1), true);
    // A scene added now starts with the first style, A, although B is current. Only scene 2 is
    // then moved to B.
    list.AddNewScene(kListScene);
    list.AddNewScene(AS_DopeSheetId(2));
    list.SetPaletteStyleFor(AS_DopeSheetId(2), palette->GetId(), palette->GetStyleFromNdx(1));

    EXPECT_EQ(ColourOf(list.GetColor(kListScene, color->m_id)), kRed);
    EXPECT_EQ(ColourOf(list.GetColor(AS_DopeSheetId(2), color->m_id)), kGreen);
    // A scene the list does not record reads the palette's current style.
    EXPECT_EQ(ColourOf(list.GetColor(AS_DopeSheetId(9), color->m_id)), kGreen);
    EXPECT_EQ(list.GetRealColor(AS_DopeSheetId(9), color->m_id).m_style, palette->GetCurrentStyleId());

    // Kind 5 makes the palettes follow the scene: scene 1 shows A, so the current index goes from
    // 1 back to 0.
    list.OnUpdateDopeSheetObj(kListScene, 5);
    EXPECT_EQ(palette->GetCurrentStyleNdx(), 0u);
}

TEST(CM_PaletteList, a_returning_scene_gets_its_styles_back_and_a_new_one_the_first_styles)
{
    CM_PaletteList list(false);
    CM_Palette* palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
    palette->Clone(UT_String("B"));
    // Kind 0 adds a scene and kind 1 removes it. The scene is given style B, which is not the
    // first style, so that its return can be told from a fresh start.
    list.OnUpdateDopeSheetObj(kListScene, 0);
    list.SetPaletteStyleFor(kListScene, palette->GetId(), palette->GetStyleFromNdx(1));
    list.OnUpdateDopeSheetObj(kListScene, 1);
    EXPECT_EQ(list.GetSceneStyles().count(kListScene), 0u);
    EXPECT_EQ(list.GetRealColor(kListScene, CM_ColorId_t()).m_color, nullptr);

    list.OnUpdateDopeSheetObj(kListScene, 0);
    EXPECT_EQ(list.GetPaletteStyleFor(kListScene, palette->GetId()), palette->GetStyleFromNdx(1));
    // The saved styles are moved back, not copied, so nothing remains under the removed scenes.
    EXPECT_TRUE(list.GetRemovedSceneStyles().empty());

    list.OnUpdateDopeSheetObj(AS_DopeSheetId(3), 0);
    // B is the current style here, yet a scene never seen before starts with the first style.
    EXPECT_EQ(list.GetPaletteStyleFor(AS_DopeSheetId(3), palette->GetId()), palette->GetStyleFromNdx(0));
    list.OnUpdateDopeSheetObj(AS_DopeSheetId(4), 2); // other kinds are ignored
    EXPECT_EQ(list.GetSceneStyles().count(AS_DopeSheetId(4)), 0u);
}

TEST(CM_PaletteList, removing_a_style_moves_the_scenes_showing_it_to_the_current_style)
{
    CM_PaletteList list(false);
    CM_Palette* palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
    palette->Clone(UT_String("B"));
    list.AddNewScene(kListScene);
    const CM_StyleId b = palette->GetStyleFromNdx(1);
    list.SetPaletteStyleFor(kListScene, palette->GetId(), b);
    palette->SetCurrentType(0);
    // The removal goes through the list and not through the palette alone, because the scene
    // records that may still name the style are kept in the list. The scene showed B and A is
    // current, so the scene ends up on A.
    list.RemovePaletteClone(*palette, b);
    EXPECT_EQ(list.GetPaletteStyleFor(kListScene, palette->GetId()), palette->GetStyleFromNdx(0));
}

TEST(CM_PaletteList, palettes_are_found_named_copied_inserted_and_removed)
{
    CM_PaletteList list(false);
    list.AddNewScene(kListScene);
    CM_Palette* palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
    AddSolid(*palette, kRed);
    CM_Palette* copy = list.CreateCopy(*palette);
    EXPECT_EQ(copy->GetName(), UT_String("P 2"));
    EXPECT_EQ(list.GetPaletteByName(UT_String("P 2")), copy);
    // The scene existed before the copy was made, so the list has to enter the new palette in its
    // records as well.
    EXPECT_EQ(list.GetPaletteStyleFor(kListScene, copy->GetId()), copy->GetCurrentStyleId());
    // A palette that is already in the list is refused, which keeps it from being owned twice.
    EXPECT_FALSE(list.Insert(copy, 0));

    auto outside = std::make_unique<CM_Palette>(UT_String("Q"), UT_String("A"));
    // Ownership passes only when the insertion succeeds, so the pointer is released afterwards. If
    // it were refused, the test would stop here and the unique_ptr would free the palette.
    ASSERT_TRUE(list.Insert(outside.get(), 0));
    CM_Palette* inserted = outside.release();
    EXPECT_EQ(list.GetPalette(0u), inserted);
    EXPECT_EQ(list.GetPalette(7u), nullptr);

    // The id is copied first because it is needed after the palette has left the list. Three
    // palettes less one leaves two.
    const CM_ColorId_t removed = palette->GetId();
    list.RemovePalette(removed);
    EXPECT_EQ(list.GetPaletteCount(), 2u);
    EXPECT_EQ(list.GetSceneStyles().at(kListScene).count(removed), 0u);
}

TEST(CM_PaletteList, the_default_palette_holds_the_default_colours_each_time_it_is_asked)
{
    // The project is declared before the list, so it is destroyed after it and can still be
    // reached while the list goes away.
    FakeProject project;
    CM_PaletteList list(false);
    CM_Palette* palette = list.CreateDefaultPalette();
    EXPECT_TRUE(list.IsUndoRecording());
    EXPECT_EQ(palette->GetCount(), 120u);
    EXPECT_EQ(project.observers, std::vector<DB_SceneObserver*>{&list});
    EXPECT_EQ(list.CreateDefaultPalette(), palette);
    // The second call finds the existing palette but adds the 120 default colours to it once more,
    // giving 240.
    EXPECT_EQ(palette->GetCount(), 240u);
}

TEST(CM_PaletteList, store_load_and_store_are_byte_identical)
{
    CM_PaletteList list(false);
    list.AddNewScene(kListScene);
    list.AddNewScene(AS_DopeSheetId(2));
    CM_Palette* palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
    palette->InsertDefaultColor();
    palette->Clone(UT_String("B"));
    list.SetPaletteStyleFor(AS_DopeSheetId(2), palette->GetId(), palette->GetStyleFromNdx(1));
    // Entry 3 of the default colours is blue; the corrected colour halves its alpha, which gives
    // 127 after loading.
    palette->AddColor(new CM_CorrectedColor(1, 1, 1, 0.5, palette->GetCurrentStyleId(), &list,
                                            palette->GetEntries()[3]->m_id));
    CM_Palette* second = list.CreateNewPalette(UT_String("Q"), UT_String("A"));
    AddSolid(*second, kGreen);

    const auto bytes = StoreBody(list);
    CM_PaletteList read(false);
    LoadBody(read, bytes);
    EXPECT_EQ(StoreBody(read), bytes);
    ASSERT_EQ(read.GetPaletteCount(), 2u);
    const auto* corrected = static_cast<const CM_CorrectedColor*>(read.GetPalette(0u)->GetEntries().back());
    // A loaded corrected colour must refer to the list it was read into. With the old list it
    // would look up its source in palettes that may be gone.
    EXPECT_EQ(corrected->GetPaletteList(), &read);
    EXPECT_EQ(corrected->GetColor(read.GetPalette(0u)->GetStyleFromNdx(0)), CM_Rgba(0, 0, 255, 127));
}

TEST(CM_PaletteList, a_version_54_list_shows_each_palette_current_style_in_every_scene)
{
    CM_Palette palette(UT_String("P"), UT_String("A"));
    palette.Clone(UT_String("B"));
    palette.Clone(UT_String("C"));
    palette.SetCurrentType(1);
    Writer w(54);
    (*w).WriteCount(1);
    *w << palette.GetName() << palette.GetId() << 1u;
    (*w).WriteCount(3);
    // In this version a style is stored as index and name only, without an id, and no scene styles
    // follow the palettes.
    for (unsigned int i = 0; i < 3; ++i)
        *w << i << palette.GetStyles()[i].m_name;
    (*w).WriteCount(0);
    CM_PaletteList list(false);
    LoadBody(list, w.Bytes(), 54);
    // The scenes are supplied after loading, and those without a record get the current style.
    // Index 1 of three is used because it is not the first style, which a newly added scene would
    // show.
    list.CheckIntegrity({kListScene, AS_DopeSheetId(2)});
    const CM_Palette* read = list.GetPalette(0u);
    for (const AS_DopeSheetId scene : {kListScene, AS_DopeSheetId(2)})
        EXPECT_EQ(list.GetPaletteStyleFor(scene, read->GetId()), read->GetStyleFromNdx(1));
}

TEST(CM_PaletteList, a_damaged_list_is_refused_and_the_list_keeps_its_palettes)
{
    CM_PaletteList list(false);
    list.CreateNewPalette(UT_String("Kept"), UT_String("A"));
    // The count promises two palettes but only one follows, so reading fails after the first has
    // been read. That one must not reach the list either.
    Writer w;
    (*w).WriteCount(2);
    CM_Palette one(UT_String("P"), UT_String("A"));
    one.Store(*w);
    auto bytes = w.Bytes();
    EXPECT_THROW(LoadBody(list, bytes), DB_Exception);
    ASSERT_EQ(list.GetPaletteCount(), 1u);
    EXPECT_EQ(list.GetPalette(0u)->GetName(), UT_String("Kept"));
}

TEST(CM_PaletteList, observers_other_than_the_sender_hear_of_changes)
{
    CM_PaletteList list(false);
    Recorder first, second;
    list.AddObserver(&first);
    list.AddObserver(&second);
    list.Notify(CM_PaletteListData::kPaletteChanged, CM_ColorId_t());
    // The first observer is passed as the sender and is skipped, so it has heard only kind 7,
    // while the second has heard 7 and then 8.
    list.UpdateAllObserver(&first, CM_PaletteListData(CM_PaletteListData::kPaletteAdded, CM_ColorId_t()));
    EXPECT_EQ(first.kinds, std::vector<int>{7});
    EXPECT_EQ(second.kinds, (std::vector<int>{7, 8}));
}

// Every cut-short or byte-damaged form of a small project's palette list
// either reads or is refused with DB_Exception: never a crash or a leak.
TEST(CM_PaletteList, damaged_records_are_read_or_refused_but_never_crash)
{
    CM_PaletteList list(false);
    list.AddNewScene(kListScene);
    CM_Palette* palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
    CM_Color* color = AddSolid(*palette, kRed);
    palette->Clone(UT_String("B"));
    palette->AddColor(new CM_CorrectedColor(1, 1, 1, 0.5, palette->GetCurrentStyleId(), &list, color->m_id));
    const auto bytes = StoreBody(list);

    // True when the bytes read.
    const auto tryLoad = [](const std::vector<unsigned char>& data) {
        CM_PaletteList read(false);
        try {
            LoadBody(read, data);
            // Reading a colour from each accepted entry also covers records that load but could
            // fail when used, such as a corrected colour with an altered source id.
            for (const CM_Palette* p : read.GetPalettes())
                for (const CM_BaseColorObj* entry : p->GetEntries())
                    if (const auto* c = dynamic_cast<const CM_Color*>(entry))
                        c->GetColor(p->GetCurrentStyleId(), 0.5);
            return true;
        } catch (const DB_Exception&) {
            return false;
        }
    };
    // The unaltered bytes have to load, or the refusals counted below would prove nothing.
    ASSERT_TRUE(tryLoad(bytes));
    std::size_t refusedCuts = 0;
    for (std::size_t length = 0; length < bytes.size(); ++length)
        refusedCuts += !tryLoad(std::vector<unsigned char>(bytes.begin(), bytes.begin() + length));
    EXPECT_GT(refusedCuts, 0u);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        for (unsigned char value : {0x00, 0x7F, 0xFF}) {
            auto damaged = bytes;
            damaged[i] = value;
            // The result is ignored on purpose: a changed byte may lie in a name or a colour and
            // still give a readable record. The test only requires that the call returns.
            tryLoad(damaged);
        }
}
