// The palette of imported art: CMYK conversion, entries shared by equal
// values and numbered in order, gradients kept to eight stops, the palette
// announced once, undone with the import and removed when left empty.

#include "IM_ColorPalette.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "CAnimationSetObj.h"
#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CM_PaletteListData.h"
#include "UT_UndoRedoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Keeps the kind of each notice in order of arrival, so a test can compare the whole sequence and
// also catch a notice too many.
class ImportPaletteEvents : public CM_PaletteListObserverInterface
{
public:
    void OnUpdatePaletteList(const CM_PaletteListData& data) override { kinds.push_back(data.m_kind); }
    std::vector<int> kinds;
};

class ImportPalette : public ::testing::Test
{
protected:
    // The observer joins last, after the project has set up its own palettes, so a test starts
    // with an empty list of kinds.
    void SetUp() override
    {
        project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&project);
        list = project.GetCurrentPaletteList();
        list->AddObserver(&events);
    }
    // The observer has to leave here: members are destroyed in reverse order, so events goes
    // before the project, whose palette list would otherwise still hold a pointer to it.
    void TearDown() override
    {
        list->RemoveObserver(&events);
        CAnimationSetObj::MakeCurrent(nullptr);
    }
    std::unique_ptr<IM_ColorPalette> Make(const char* name = "Illustrator")
    {
        return std::make_unique<IM_ColorPalette>(UT_String(name), list, project.GetUndoRedoManager(),
                                                 nullptr);
    }
    bool Listed(const CM_ColorId_t& id) const { return list->GetPalette(id) != nullptr; }

    CAnimationSetObj project;
    CM_PaletteList* list = nullptr;
    ImportPaletteEvents events;
};

TEST(ImportCmyk, converts_to_opaque_rgba)
{
    struct Case
    {
        IM_CMYK cmyk;
        CM_Rgba rgba;
    };
    // Black is added to each ink, the sum is capped at 255 and then taken from 255; alpha is 255.
    // For {200, 0, 0, 100}, red is 255 - min(255, 300) = 0 and green is 255 - 100 = 155. The first
    // column must not wrap round: 300 taken as a byte would be 44.
    const Case cases[] = {
        {{0, 0, 0, 0}, {255, 255, 255, 255}},    {{0, 0, 0, 255}, {0, 0, 0, 255}},
        {{200, 0, 0, 100}, {0, 155, 155, 255}},  {{100, 0, 0, 100}, {55, 155, 155, 255}},
        {{10, 20, 30, 0}, {245, 235, 225, 255}}, {{255, 255, 255, 255}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cmyk.CmykToRgba(), c.rgba);
}

TEST_F(ImportPalette, equal_values_share_one_entry_and_entries_are_numbered_in_order)
{
    auto palette = Make();
    // Converts to RGBA (255, 0, 0, 255), the value looked up further down by the RGB query.
    const IM_CMYK red(0, 255, 255, 0);
    ASSERT_FALSE(palette->IsInMap(&red));
    ASSERT_TRUE(palette->InsertIntoMapAndPalette(UT_String(), &red, nullptr));
    ASSERT_TRUE(palette->IsInMap(&red));
    const CM_Rgba blue(0, 0, 255, 255);
    ASSERT_TRUE(palette->InsertIntoMapAndPalette(UT_String(), nullptr, &blue));
    EXPECT_EQ(palette->GetPalette()->GetCount(), 2u);
    EXPECT_EQ(palette->GetSmartPtrFromMap(&red)->GetColorID(),
              palette->GetPalette()->GetEntries().front()->m_id);
    EXPECT_EQ(palette->GetSmartPtrFromMap(&blue)->GetColorID(), palette->GetLastColorId());

    // An RGB colour matches the RGBA of a CMYK entry; a CMYK never matches an RGB-only entry.
    const CM_Rgba redRgba(255, 0, 0, 255);
    EXPECT_TRUE(palette->IsInMap(&redRgba));
    // This converts to (0, 0, 255, 255), exactly the blue already stored, yet it is not found,
    // because blue went in with an RGBA only and has no CMYK to compare with.
    const IM_CMYK blueCmyk(255, 255, 0, 0);
    EXPECT_FALSE(palette->IsInMap(&blueCmyk));
    EXPECT_FALSE(palette->GetSmartPtrFromMap(static_cast<const IM_CMYK*>(nullptr)));
    // With neither a CMYK nor an RGBA there is no value to enter, so the call returns false. It
    // also uses up no number, as the names checked below show.
    EXPECT_FALSE(palette->InsertIntoMapAndPalette(UT_String(), nullptr, nullptr));

    // A gradient uses two numbers and bears the second; so does a lone entry.
    auto* ramp = new IM_GradientContainer(2);
    ramp->AddStop(CM_GradientData(0.0, CM_Rgba(0, 0, 0, 255), 0));
    ramp->AddStop(CM_GradientData(1.0, CM_Rgba(255, 255, 255, 255), 0));
    palette->InsertIntoGradMap(UT_String("(Ramp)"), ramp);
    UT_SharedPtr<GR_Color> fill;
    ASSERT_TRUE(palette->InsertGradientIntoPalette(GR_Matrix2x3(), UT_String("(Ramp)"), fill));
    EXPECT_FALSE(palette->InsertGradientIntoPalette(GR_Matrix2x3(), UT_String("(None)"), fill));
    palette->InsertIntoPalette(&blue);
    std::vector<UT_String> names;
    for (const CM_BaseColorObj* entry : palette->GetPalette()->GetEntries())
        names.push_back(entry->m_name);
    // Red takes 1 and blue 2. The ramp uses 3 and 4 and is named 4, the unknown "(None)" uses
    // nothing, and the lone entry uses 5 and 6 and is named 6. InsertIntoPalette() does not look
    // for an equal value, so blue stands in the palette twice.
    EXPECT_EQ(names, (std::vector<UT_String>{u"1", u"2", u"4", u"6"}));
    const auto* gradient = dynamic_cast<const CM_Color*>(palette->GetPalette()->GetColor(fill->GetColorID()));
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->GetColorType(), CM_Color::kCircularGradient);
    EXPECT_EQ(gradient->Size(palette->GetPalette()->GetCurrentStyleId()), 2u);
}

TEST_F(ImportPalette, a_gradient_keeps_its_first_eight_stops)
{
    auto palette = Make();
    auto* ramp = new IM_GradientContainer(1);
    // The red component carries the index of its stop, so the last stop kept tells which ones were
    // dropped: red 7 means stops 0 to 7 stayed and 8 to 11 were ignored.
    for (int k = 0; k < 12; ++k)
        ramp->AddStop(CM_GradientData(k / 11.0, CM_Rgba(static_cast<unsigned char>(k), 0, 0, 255), 0));
    palette->InsertIntoGradMap(UT_String("(G)"), ramp);
    const IM_GradientContainer* kept = palette->GetContainerFromMap(UT_String("(G)"));
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->GetStops().size(), 8u);
    EXPECT_EQ(kept->GetStops().back().m_color.r, 7);
}

TEST_F(ImportPalette, an_unused_palette_goes_and_a_used_one_is_announced_once_and_undone)
{
    const std::size_t before = list->GetPaletteCount();
    CM_ColorId_t id;
    {
        auto palette = Make();
        id = palette->GetPalette()->GetId();
        EXPECT_TRUE(Listed(id));
        // Nothing was entered, so there is nothing to announce. The end of this block destroys the
        // import palette, and that is what takes the empty palette off the list.
        EXPECT_FALSE(palette->UpdatePaletteList());
    }
    EXPECT_FALSE(Listed(id));
    EXPECT_EQ(list->GetPaletteCount(), before);
    // The list still knew it, so its observers hear it go.
    EXPECT_EQ(events.kinds,
              (std::vector<int>{CM_PaletteListData::kPaletteAboutToGo, CM_PaletteListData::kPaletteRemoved}));
    events.kinds.clear();

    {
        auto palette = Make();
        id = palette->GetPalette()->GetId();
        const CM_Rgba grey(128, 128, 128, 255);
        palette->InsertIntoMapAndPalette(UT_String(), nullptr, &grey);
        ASSERT_TRUE(palette->UpdatePaletteList());
        EXPECT_FALSE(palette->UpdatePaletteList());
        // The undo step is recorded while the import palette still exists. A palette with an entry
        // outlives that object, and from then on the undo manager can remove it and bring it back
        // under the same id.
        palette->AddUndoCommand();
    }
    EXPECT_EQ(events.kinds, std::vector<int>{CM_PaletteListData::kPaletteAdded});
    ASSERT_TRUE(Listed(id));
    ASSERT_TRUE(project.GetUndoRedoManager()->Undo());
    EXPECT_FALSE(Listed(id));
    ASSERT_TRUE(project.GetUndoRedoManager()->Redo());
    EXPECT_TRUE(Listed(id));
}

TEST_F(ImportPalette, an_announced_palette_deleted_tells_the_observers_and_names_stay_unique)
{
    auto first = Make("Art");
    const CM_Rgba grey(1, 2, 3, 255);
    first->InsertIntoMapAndPalette(UT_String(), nullptr, &grey);
    // The first "Art" is still listed, so the second import must be given another name, although
    // both ask for the same one.
    auto second = Make("Art");
    EXPECT_NE(second->GetPalette()->GetName(), first->GetPalette()->GetName());
    second->InsertIntoMapAndPalette(UT_String(), nullptr, &grey);
    ASSERT_TRUE(second->UpdatePaletteList());
    second->DeletePalette();
    EXPECT_EQ(events.kinds,
              (std::vector<int>{CM_PaletteListData::kPaletteAdded, CM_PaletteListData::kPaletteAboutToGo,
                                CM_PaletteListData::kPaletteRemoved}));
    EXPECT_FALSE(second->GetPalette());
    // The second object has no palette left to look after when it goes. The first has an entry, so
    // its palette stays listed under "Art" even though it was never announced.
    second.reset();
    first.reset();
    EXPECT_TRUE(list->GetPaletteByName(UT_String("Art")));
}

TEST_F(ImportPalette, an_adopted_palette_shares_its_colours_and_skips_textures)
{
    CM_Palette* existing = list->CreateNewPalette(UT_String("Mine"), UT_String("Default"));
    {
        // The last argument makes the importer work on a palette that already exists instead of
        // creating one. The block ends before the checks, so they see what remains once the
        // importer is gone.
        IM_ColorPalette staging(UT_String("x"), list, project.GetUndoRedoManager(), existing);
        const CM_Rgba white(255, 255, 255, 255);
        staging.InsertIntoMapAndPalette(UT_String(), nullptr, &white);
        BM_PixelMap<BM_PixelRgba32> pixels(2, 2);
        const auto texture = staging.InsertTextureIntoPalette(pixels);
        ASSERT_TRUE(texture.first);
    }
    ASSERT_EQ(existing->GetCount(), 2u);
    IM_ColorPalette again(UT_String("x"), list, project.GetUndoRedoManager(), existing);
    // The palette holds two entries, white and the texture, but only white can be matched by
    // value. White then resolves to the id it already had, so a second import reuses the entry.
    ASSERT_EQ(again.GetColors().size(), 1u);
    const CM_Rgba white(255, 255, 255, 255);
    EXPECT_EQ(again.GetSmartPtrFromMap(&white)->GetColorID(), existing->GetEntries().front()->m_id);
}

} // namespace
