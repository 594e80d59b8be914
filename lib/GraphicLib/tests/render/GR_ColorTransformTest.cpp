/*
 * Exercises the colour side of drawing: transforms that turn one VS_RGBA into another, the scoped
 * setter that installs them on a CGraphicOps, and the two schemes that number things by colour,
 * CColorList and GR_PickingColorTransform. The formula checks are table driven: TransformCases
 * builds rows of transform, input and expected output, and one parameterised test runs each row
 * through single and range conversion. The other tests build their own objects and check state
 * across calls, such as which transform is current or which index comes next. Both numbering
 * schemes count from 1 and store the number with red as its lowest byte.
 */
#include "CColorList.h"
#include "CGraphicOps.h"
#include "CM_Color.h"
#include "CM_Texture.h"
#include "GR_ColorTransformAutoSetter.h"
#include "GR_GraphicNormalColorTransform.h"
#include "GR_GraphicOpsAplhaWashColorTransform.h"
#include "GR_GraphicOpsColorWashColorTransform.h"
#include "GR_GraphicOpsHiliteColorTransform.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "GR_PickableObj.h"
#include "GR_PickingColorTransform.h"
#include "UT_ColorMath.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Packs the channels with red in the low byte, the order RGBtoHSV is given here, and drops alpha,
// so colours that differ only in alpha give the same HSV.
HSV ToHSV(VS_RGBA c)
{
    HSV hsv;
    RGBtoHSV(c.r | (c.g << 8) | (c.b << 16), hsv);
    return hsv;
}

struct TransformCase
{
    // Becomes the last part of the gtest name, so it must be unique in the table and use only
    // letters, digits and underscores.
    char const* name;
    // Shared, because ValuesIn copies the rows and each copy must still refer to a live transform.
    std::shared_ptr<GR_GraphicOpsColorTransform> transform;
    VS_RGBA in;
    VS_RGBA out;
};

std::vector<TransformCase> TransformCases()
{
    // A wash moves each channel towards 255 by the factor and leaves alpha alone: at 0.5 a channel
    // of 0 becomes 127.5, stored as 127. Factors above 1 act as 1.
    auto wash = [](float f) { return std::make_shared<GR_GraphicOpsWashColorTransform>(f); };
    // For a grey of 100 and factor 0.5 the value rises halfway to full, 100 + 155 / 2 = 177.5,
    // stored as 178, while alpha 0 rises to 127. A bright 229 goes down instead, to 0.75 x 255 =
    // 191.
    auto hilite = [](float f) { return std::make_shared<GR_GraphicOpsHiliteColorTransform>(f); };
    // The arguments are the saturation factor, the packed wash colour and the alpha factor. At
    // factor 1 the result is grey, 0.9 x 255 = 230 after rounding; at 0 it is the wash colour,
    // where 0x804020 unpacks to red 0x20, green 0x40, blue 0x80. The input gives only its alpha,
    // so 200 x 0.5 = 100.
    auto colourWash = [](float f, unsigned long c, float k) {
        return std::make_shared<GR_GraphicOpsColorWashColorTransform>(f, c, k);
    };
    // Only alpha changes, and the result is held within 0 to 255: 255 x 0.5 gives 127, 100 x 4
    // stops at 255 and a negative factor gives 0.
    auto alphaWash = [](float k) { return std::make_shared<GR_GraphicOpsAplhaWashColorTransform>(k); };
    return {
        {"identity", std::make_shared<GR_GraphicNormalColorTransform>(), {12, 34, 56, 78}, {12, 34, 56, 78}},
        {"wash_0_keeps_colours", wash(0.0f), {200, 100, 50, 40}, {200, 100, 50, 40}},
        {"wash_1_whitens_keeping_alpha", wash(1.0f), {200, 100, 50, 40}, {255, 255, 255, 40}},
        {"wash_half_pales", wash(0.5f), {255, 0, 0, 255}, {255, 127, 127, 255}},
        {"wash_above_1_stays_white", wash(1.7f), {0, 0, 255, 9}, {255, 255, 255, 9}},
        {"hilite_grey_only_brightens", hilite(0.5f), {100, 100, 100, 0}, {178, 178, 178, 127}},
        {"hilite_bright_colour_darkens", hilite(0.5f), {229, 0, 0, 255}, {191, 0, 0, 255}},
        {"hilite_factor_is_clamped", hilite(3.0f), {0, 0, 0, 255}, {255, 255, 255, 255}},
        {"colour_wash_1_is_grey_09",
         colourWash(1.0f, 0x0000FFul, 1.0f),
         {1, 2, 3, 200},
         {230, 230, 230, 200}},
        {"colour_wash_0_is_the_wash_colour",
         colourWash(0.0f, 0x804020ul, 0.5f),
         {9, 9, 9, 200},
         {0x20, 0x40, 0x80, 100}},
        {"colour_wash_far_frame_keeps_saturation_at_0",
         colourWash(2.5f, 0x0000FFul, -0.4f),
         {1, 2, 3, 200},
         {230, 230, 230, 0}},
        {"alpha_wash_scales_alpha", alphaWash(0.5f), {1, 2, 3, 255}, {1, 2, 3, 127}},
        {"alpha_wash_negative_factor_hides", alphaWash(-0.3f), {1, 2, 3, 255}, {1, 2, 3, 0}},
        {"alpha_wash_large_factor_stays_opaque", alphaWash(4.0f), {1, 2, 3, 100}, {1, 2, 3, 255}},
    };
}

class ColourTransform : public ::testing::TestWithParam<TransformCase>
{
};

// Counts its own destruction, which lets a test see when the picking transform deletes the objects
// handed to it.
class Pickable : public GR_PickableObj
{
public:
    explicit Pickable(int* deleted) : m_deleted(deleted) {}
    ~Pickable() override { ++*m_deleted; }

private:
    // Not owned; the counter must outlive every Pickable that points to it.
    int* m_deleted;
};

// Builds a palette entry with a single marker at position 0. The caller must keep the returned
// pointer, since the tests pass only its raw address to CM_StylizedColor.
std::unique_ptr<CM_Color> Solid(CM_StyleId const& style, std::int64_t id, CM_Rgba colour)
{
    auto entry = std::make_unique<CM_Color>(style, UT_String("c"), CM_Color::kSolid, CM_ColorId_t(id), true);
    entry->AddColorMarker(style, CM_GradientData(0.0, colour, 0));
    return entry;
}

} // namespace

TEST_P(ColourTransform, converts_as_its_formula_says)
{
    TransformCase const& c = GetParam();
    EXPECT_EQ(c.transform->ApplyColorTransform(c.in), c.out);
    // Again, through the one-entry cache.
    EXPECT_EQ(c.transform->ApplyColorTransform(c.in), c.out);
    VS_RGBA range[2] = {c.in, c.in};
    // The output starts where the input does, so the conversion has to work in place. Checking the
    // second element shows that the range is walked to its end.
    c.transform->ApplyColorTransform(range, range + 2, range);
    EXPECT_EQ(range[1], c.out);
}

INSTANTIATE_TEST_SUITE_P(Formulas, ColourTransform, ::testing::ValuesIn(TransformCases()),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(ColourTransforms, highlight_lowers_a_value_of_09_to_075)
{
    GR_GraphicOpsHiliteColorTransform hilite(0.3f);
    HSV const out = ToHSV(hilite.ApplyColorTransform(VS_RGBA(0, 0, 230, 255)));
    EXPECT_NEAR(out.value, 0.75f, 0.005f);
    EXPECT_EQ(hilite.ApplyColorTransform(VS_RGBA(0, 0, 230, 0)).a, 127);
}

TEST(ColourTransforms, only_the_normal_transform_is_the_identity)
{
    GR_GraphicNormalColorTransform normal;
    // A wash of 0 returns its input unchanged, yet it must not report itself as the identity: the
    // answer depends on the kind of transform, not on its factor.
    GR_GraphicOpsWashColorTransform wash(0.0f);
    EXPECT_TRUE(normal.IsIdentityColorTransform());
    EXPECT_FALSE(normal.ShadeTextures());
    EXPECT_FALSE(wash.IsIdentityColorTransform());
    EXPECT_TRUE(wash.ShadeTextures());
    EXPECT_TRUE(wash.DrawTextures());
    EXPECT_FALSE(GR_GraphicOpsColorWashColorTransform(0.5f, 0, 1.0f).DrawTextures());
    EXPECT_FALSE(GR_GraphicOpsAplhaWashColorTransform(0.5f).DrawTextures());
    EXPECT_FALSE(normal.NeedColorId());
}

TEST(ColourTransforms, palette_colours_resolve_in_their_style_and_textures_give_opaque_black)
{
    CM_StyleId const style(2);
    auto colour = Solid(style, 7, CM_Rgba(255, 0, 0, 255));
    // A full wash turns a resolved colour white, so the opaque black expected for textures and
    // null entries shows that this fallback is not washed.
    GR_GraphicOpsWashColorTransform wash(1.0f);
    EXPECT_EQ(wash.GetColor(CM_StylizedColor(colour.get(), style)), VS_RGBA(255, 255, 255, 255));
    CM_Texture texture;
    EXPECT_EQ(wash.GetColor(CM_StylizedColor(&texture, style)), VS_RGBA(0, 0, 0, 255));
    EXPECT_EQ(wash.GetColor(CM_StylizedColor(nullptr, style)), VS_RGBA(0, 0, 0, 255));
    // This wash keeps alpha, so the opaque result shows that the top byte, 0x7F, is not read as
    // the alpha of a packed colour.
    EXPECT_EQ(wash.GetColor(0x7F0000FF), VS_RGBA(255, 255, 255, 255));
}

TEST(ColourTransforms, the_auto_setter_restores_only_what_it_replaced)
{
    CGraphicOps ops(nullptr);
    GR_GraphicOpsWashColorTransform wash(0.5f);
    GR_GraphicOpsAplhaWashColorTransform alpha(0.5f);
    {
        // Set is not called on this one, so its destructor must not put back the transform that
        // was current when it was built.
        GR_ColorTransformAutoSetter unused(ops);
        ops.SetColorTransform(&wash);
    }
    EXPECT_EQ(ops.GetColorTransform(), &wash) << "no Set: the transform is left alone";
    {
        GR_ColorTransformAutoSetter setter(ops);
        setter.Set(&alpha);
        EXPECT_EQ(ops.GetColorTransform(), &alpha);
        EXPECT_FALSE(ops.IsDefaultColorTransform());
    }
    EXPECT_EQ(ops.GetColorTransform(), &wash);
    // A packed colour carries no alpha of its own here and is converted as opaque: 0x0000FF is red
    // 255, alpha 255.
    EXPECT_EQ(ops.ApplyColor(0x0000FFul), wash.ApplyColorTransform(VS_RGBA(255, 0, 0, 255)));
}

TEST(ColourLists, distinct_palette_colours_get_index_colours_in_order)
{
    CM_StyleId const style(1);
    std::vector<std::unique_ptr<CM_Color>> entries;
    // The entries share one RGB value and differ in their ids, 100 to 355, so a list that compared
    // plain colours would give them all the same index.
    for (int i = 0; i < 256; ++i)
        entries.push_back(Solid(style, 100 + i, CM_Rgba(9, 9, 9, 255)));
    CColorList list;
    EXPECT_EQ(list.GetColor(CM_StylizedColor(entries[0].get(), style)), VS_RGBA(1, 0, 0, 255));
    EXPECT_EQ(list.GetColor(CM_StylizedColor(entries[1].get(), style)), VS_RGBA(2, 0, 0, 255));
    EXPECT_EQ(list.GetColor(CM_StylizedColor(entries[0].get(), style)), VS_RGBA(1, 0, 0, 255));
    // The first two entries are already listed and must be found again, not added, or the count
    // below would be 258.
    for (auto const& entry : entries)
        list.GetColor(CM_StylizedColor(entry.get(), style));
    // The last entry has index 256, which carries out of the red byte into green: 256 = 0 + 1 x
    // 256.
    EXPECT_EQ(list.GetColor(CM_StylizedColor(entries[255].get(), style)), VS_RGBA(0, 1, 0, 255));
    EXPECT_EQ(list.GetCount(), 256u);
    // Lookup is by the same 1-based index: 256 is the entry with id 100 + 255 = 355. Index 0 and
    // anything past the count give null.
    EXPECT_EQ(list.GetColorObj(256u)->GetColorID(), CM_ColorId_t(355));
    EXPECT_EQ(list.GetColorObj(0u), nullptr);
    EXPECT_EQ(list.GetColorObj(257u), nullptr);
    EXPECT_EQ(CColorList::IndexColor(65536), VS_RGBA(0, 0, 1, 255));
    EXPECT_EQ(list.GetColor(UT_SharedPtr<GR_Color>(), nullptr), VS_RGBA(0, 255, 255, 255));
    list.clear();
    EXPECT_EQ(list.GetCount(), 0u);
    // After clear the numbering starts again, so the sixth entry, formerly index 6, now gets 1.
    EXPECT_EQ(list.GetColor(CM_StylizedColor(entries[5].get(), style)), VS_RGBA(1, 0, 0, 255));
}

TEST(ColourLists, a_texture_keeps_the_placement_of_its_first_use)
{
    CM_StyleId const style(1);
    CM_Texture texture;
    CColorList list;
    GR_Matrix2x3 const first = GR_Matrix2x3::CreateScale(GR_Vector2d(2, 2));
    EXPECT_EQ(list.GetTexture(CM_StylizedColor(&texture, style), first), VS_RGBA(1, 0, 0, 255));
    // The second request passes an identity placement but must return the existing index and leave
    // the stored matrix as it was.
    EXPECT_EQ(list.GetTexture(CM_StylizedColor(&texture, style), GR_Matrix2x3()), VS_RGBA(1, 0, 0, 255));
    EXPECT_EQ(list.GetColorObj(1u)->GetMatrix(), first);
}

TEST(Picking, pickables_draw_in_their_codes_and_nest)
{
    int deleted = 0;
    CGraphicOps ops(nullptr);
    GR_PickingColorTransform picking;
    // Declared after the transform, so it is destroyed first and the context no longer refers to
    // the transform when that goes away.
    GR_ColorTransformAutoSetter setter(ops);
    setter.Set(&picking);
    ASSERT_EQ(ops.GetPickingTransform(), &picking);
    ops.m_pickingMode = 1;

    // The returned value has to be handed back to EndPickableObj, which makes the enclosing
    // object's code current again; that is why the pairs must close from the inside out.
    auto outer = picking.BeginPickableObj(new Pickable(&deleted));
    EXPECT_EQ(ops.ApplyColor(0x123456ul), VS_RGBA(1, 0, 0, 255));
    auto inner = picking.BeginPickableObj(new Pickable(&deleted));
    EXPECT_EQ(ops.ApplyColor(CM_ColorId_t(3)), VS_RGBA(2, 0, 0, 255));
    picking.EndPickableObj(inner);
    EXPECT_EQ(ops.ApplyColor(0x123456ul), VS_RGBA(1, 0, 0, 255));
    picking.EndPickableObj(outer);

    // Ending an object does not unregister it: code 2 is still found, and alpha plays no part in
    // the lookup. Code 0 means no object, and 3 is past the two registered.
    EXPECT_NE(picking.At(VS_RGBA(2, 0, 0, 0)), nullptr);
    EXPECT_EQ(picking.At(VS_RGBA(0, 0, 0, 255)), nullptr);
    EXPECT_EQ(picking.At(VS_RGBA(3, 0, 0, 255)), nullptr);
    EXPECT_EQ(GR_PickingColorTransform::CodeOf(256), VS_RGBA(0, 1, 0, 255));
    // This is where the transform deletes the pickables it was given; the current colour also
    // returns to code 0.
    picking.ClearPickingObjCol();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(picking.GetCurrentColor(), VS_RGBA(0, 0, 0, 255));
}
