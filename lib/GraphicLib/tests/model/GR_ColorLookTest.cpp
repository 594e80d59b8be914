/*
 * Checks when two fills count as looking the same, how a GR_Color gets its id and matrix, and what
 * a batch of drawing operations does with fills once it ends. The ColourLook tests ask GR_Color or
 * a layer directly and pass in a CGraphicOps, with or without palettes. The ColourSharing tests go
 * through a GR_DrawingAccess: the drawing is attached first, strokes or colours go in between
 * BeginOperations and EndOperations, and the outcome is read afterwards. Both fixtures hold their
 * own Palettes, so no test sees what another added.
 */
#include "GR_Color.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "PaletteTestUtil.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

using namespace palettetest;
using namespace vectortest;

namespace {

// Two placements that differ only in scale, 3 against 4, so a case is placed alike or apart by
// naming one of them or both.
GR_Matrix2x3 const kPlaced = GR_Matrix2x3::CreateScale(GR_Vector2d(3, 3));
GR_Matrix2x3 const kMoved = GR_Matrix2x3::CreateScale(GR_Vector2d(4, 4));

class ColourLook : public testing::Test
{
protected:
    Palettes m_palettes;
};

} // namespace

TEST_F(ColourLook, fills_look_the_same_when_their_entry_and_placement_show_alike)
{
    // The first palette of the list answers an id two palettes hold.
    CM_Palette* second = m_palettes.list.CreateNewPalette(UT_String("Q"), UT_String("B"));
    // A gradient filed under the id that the first palette gives to a solid. If the lookup reached
    // this one, the rows that place kRed apart would compare gradients and stop looking the same.
    auto* shadow =
        new CM_Color(second->GetCurrentStyleId(), UT_String("g"), CM_Color::kLinearGradient, kRed, true);
    second->AddColor(shadow);

    // Colour a is placed by ma and b by mb; same is the answer expected whichever of the two is
    // asked.
    struct Case
    {
        char const* what;
        CM_ColorId_t a, b;
        GR_Matrix2x3 ma, mb;
        bool same;
    };
    // Placement matters for gradients and textures but not for solids: kRed at scales 3 and 4
    // looks the same, kCircular at those scales does not. Ids matter even where the shade is
    // equal, so kRed and kOtherRed differ under one matrix. An id that no palette holds behaves
    // like a solid of its own: kUnknown matches itself across the two scales, but not 998.
    Case const cases[] = {
        {"one solid colour placed apart", kRed, kRed, kPlaced, kMoved, true},
        {"a solid colour two palettes hold", kRed, kRed, kPlaced, kMoved, true},
        {"the same red under two ids", kRed, kOtherRed, kPlaced, kPlaced, false},
        {"a solid colour and a gradient", kRed, kLinear, kPlaced, kPlaced, false},
        {"one gradient placed alike", kLinear, kLinear, kPlaced, kPlaced, true},
        {"one gradient placed apart", kCircular, kCircular, kPlaced, kMoved, false},
        {"one texture placed alike", kTexture, kTexture, kPlaced, kPlaced, true},
        {"one texture placed apart", kTexture, kTexture, kPlaced, kMoved, false},
        {"one missing colour", kUnknown, kUnknown, kPlaced, kMoved, true},
        {"two missing colours", kUnknown, CM_ColorId_t(998), kPlaced, kPlaced, false},
    };
    for (Case const& c : cases) {
        GR_Color const a(c.a, c.ma);
        GR_Color const b(c.b, c.mb);
        // Asked both ways round, since the answer must not depend on which colour is the receiver.
        EXPECT_EQ(a.LookTheSame(b, m_palettes.ops), c.same) << c.what;
        EXPECT_EQ(b.LookTheSame(a, m_palettes.ops), c.same) << c.what;
    }
}

TEST_F(ColourLook, without_palettes_only_the_same_placement_looks_the_same)
{
    // With no palette list the ops cannot tell a solid from a gradient, so id and matrix must both
    // match. kRed at scale 3 and kRed at scale 4 therefore differ here, although they look the
    // same once palettes are attached.
    CGraphicOps bare(nullptr);
    EXPECT_EQ(bare.GetColor(kRed).m_color, nullptr);
    EXPECT_TRUE(GR_Color(kRed, kPlaced).LookTheSame(GR_Color(kRed, kPlaced), bare));
    EXPECT_FALSE(GR_Color(kRed, kPlaced).LookTheSame(GR_Color(kRed, kMoved), bare));
    EXPECT_FALSE(GR_Color(kRed, kPlaced).LookTheSame(GR_Color(kOtherRed, kPlaced), bare));
}

TEST_F(ColourLook, attaching_palettes_returns_the_list_attached_before)
{
    CGraphicOps ops(nullptr);
    // Each call hands back the list that was attached until then: null for ops built without one,
    // then the list from the first call when null replaces it.
    EXPECT_EQ(ops.AttachPalettes(&m_palettes.list, kScene), nullptr);
    EXPECT_EQ(ops.AttachPalettes(nullptr, AS_DopeSheetId()), &m_palettes.list);
    // Unknown ids resolve to the built-in "NoColor", never to nothing.
    CM_StylizedColor const missing = m_palettes.ops.GetColor(kUnknown);
    // Asserted, because the next check reads through the pointer. Ops without any list do give a
    // null m_color, so this holds only while palettes are attached.
    ASSERT_NE(missing.m_color, nullptr);
    EXPECT_EQ(missing.m_color->m_id, CM_ColorId_t(-1));
}

TEST_F(ColourLook, colours_made_from_entries_take_their_id_and_textures_their_image_size)
{
    // Without an entry the colour gets id -1 and no matrix.
    GR_Color const none(static_cast<CM_BaseColorObj const*>(nullptr));
    EXPECT_EQ(none.GetColorID(), CM_ColorId_t(-1));
    EXPECT_FALSE(none.IsMatrixInitialized());

    CM_BaseColorObj const* red = m_palettes.ops.GetColor(kRed).m_color;
    GR_Color const solid(red);
    EXPECT_EQ(solid.GetColorID(), kRed);
    EXPECT_FALSE(solid.IsMatrixInitialized());
    // GetMatrix can be called on an unplaced colour and yields a default matrix, so only
    // IsMatrixInitialized tells an unset placement from a set one.
    EXPECT_EQ(solid.GetMatrix(), GR_Matrix2x3());

    // A texture made from its entry alone is placed at once, scaled to its 640 by 320 image, where
    // the solid above got no matrix.
    GR_Color const texture(m_palettes.texture);
    EXPECT_EQ(texture.GetColorID(), kTexture);
    EXPECT_TRUE(texture.IsMatrixInitialized());
    EXPECT_EQ(texture.GetMatrix(), GR_Matrix2x3::CreateScale(GR_Vector2d(640, 320)));

    GR_Color const placed(red, kMoved);
    EXPECT_EQ(placed.GetColorID(), kRed);
    EXPECT_TRUE(placed.IsMatrixInitialized());
    EXPECT_EQ(placed.GetMatrix(), kMoved);
    // A placement without an entry is dropped: kMoved goes in, yet the colour reports no matrix
    // and returns the default one.
    GR_Color const placedNone(nullptr, kMoved);
    EXPECT_EQ(placedNone.GetColorID(), CM_ColorId_t(-1));
    EXPECT_FALSE(placedNone.IsMatrixInitialized());
    EXPECT_EQ(placedNone.GetMatrix(), GR_Matrix2x3());
}

TEST_F(ColourLook, the_semi_transparent_box_holds_the_regions_not_opaque_in_their_style)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    CM_ColorId_t const fills[] = {kRed, kHalfBlue, kTexture};
    // Four separate squares of side 10 start at x = 0, 20, 40 and 60. The first three are filled
    // below; the fourth is left alone and must not widen the box.
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(AddStroke(layer, Square(20.0 * i, 0, 10)), nullptr);
    // The point 5 in from the corner is the centre of its square, so (5, 5), (25, 5) and (45, 5)
    // each pick one region.
    for (int i = 0; i < 3; ++i)
        layer.FindContainingContour({20.0 * i + 5, 5})->SetContourColor(GR_Color::CreateWith(fills[i]));

    // The half blue square spans x from 20 to 30 and the textured one 40 to 50, which joins to
    // (20, 0) and (50, 10). Counting the red square would move the minimum to 0, counting the
    // fourth would move the maximum to 70.
    GR_Box2d const box = layer.GetSemiTransparentContourBox(m_palettes.ops);
    EXPECT_EQ(box.GetMin(), GR_Point2d(20, 0));
    EXPECT_EQ(box.GetMax(), GR_Point2d(50, 10));
    EXPECT_TRUE(layer.GetSemiTransparentContourBox(CGraphicOps(nullptr)).IsEmpty());
}

namespace {

// Fill colours settled at the end of a batch, with the palettes reachable
// through the access's drawing context.
class ColourSharing : public testing::Test
{
protected:
    // The two colours are taken by value and moved into the data, side0 to index 0 and side1 to
    // index 1. Line colour and width are fixed at 0, so rows differ in line type and fills only.
    GR_StrokeData Styled(GR_BezierPath2d const& path, GR_LineStyle::LineType type,
                         UT_SharedPtr<GR_Color> side0, UT_SharedPtr<GR_Color> side1)
    {
        GR_StrokeData data = Data(path);
        data.m_lineStyle = GR_LineStyle(type, CM_ColorId_t(0), 0.0f);
        data.m_colors[0] = std::move(side0);
        data.m_colors[1] = std::move(side1);
        return data;
    }

    Palettes m_palettes;
};

} // namespace

TEST_F(ColourSharing, a_line_between_fills_that_look_the_same_separates_nothing)
{
    // Side 0 gets a at kPlaced and side 1 gets b at mb. The field after is read only for rows
    // whose stroke is kept.
    struct Case
    {
        char const* what;
        GR_LineStyle::LineType type;
        CM_ColorId_t a, b;
        GR_Matrix2x3 mb;
        bool withContext;
        bool kept;
        GR_LineStyle::LineType after;
    };
    // A NoLine stroke goes when its sides look the same by the palettes' rules. Without a context
    // the scales 3 and 4 count as different, so the same red pair keeps its stroke. A Cutter
    // stroke stays even between alike fills, and between different fills it stays but becomes a
    // NoLine.
    Case const cases[] = {
        {"solid placed apart", GR_LineStyle::NoLine, kRed, kRed, kMoved, true, false, GR_LineStyle::NoLine},
        {"solid without a context", GR_LineStyle::NoLine, kRed, kRed, kMoved, false, true,
         GR_LineStyle::NoLine},
        {"gradient placed alike", GR_LineStyle::NoLine, kLinear, kLinear, kPlaced, true, false,
         GR_LineStyle::NoLine},
        {"gradient placed apart", GR_LineStyle::NoLine, kLinear, kLinear, kMoved, true, true,
         GR_LineStyle::NoLine},
        {"texture placed apart", GR_LineStyle::NoLine, kTexture, kTexture, kMoved, true, true,
         GR_LineStyle::NoLine},
        {"two ids of one red", GR_LineStyle::NoLine, kRed, kOtherRed, kPlaced, true, true,
         GR_LineStyle::NoLine},
        {"cutter between alike fills", GR_LineStyle::Cutter, kRed, kRed, kMoved, true, true,
         GR_LineStyle::Cutter},
        {"cutter between other fills", GR_LineStyle::Cutter, kRed, kOtherRed, kPlaced, true, true,
         GR_LineStyle::NoLine},
    };
    for (Case const& c : cases) {
        GR_VectorDrawingObj drawing;
        GR_DrawingAccess access(c.withContext ? &m_palettes.ops : nullptr);
        access.SetCurrentDrawing(&drawing);
        GR_Layer& layer = AddLayer(drawing);
        access.BeginOperations(GR_DrawingAccess::NoFill);
        access.Insert(Styled(Polyline({{0, 0}, {10, 0}}), c.type, GR_Color::CreateWith(c.a, kPlaced),
                             GR_Color::CreateWith(c.b, c.mb)),
                      &layer);
        access.EndOperations(true);
        access.SetCurrentDrawing(nullptr);
        // The layer goes along with its only stroke, so the drawing is asked for its layer count
        // and the layer reference must not be used for these rows.
        if (!c.kept) {
            EXPECT_EQ(drawing.GetLayerCount(), 0u) << c.what;
            continue;
        }
        ASSERT_EQ(layer.GetStrokeCount(), 1u) << c.what;
        EXPECT_EQ((*layer.GetStrokes().begin())->GetLineStyle().GetLineType(), c.after) << c.what;
    }
}

TEST_F(ColourSharing, a_texture_keeps_one_object_under_its_holes_and_gradients_get_their_own)
{
    // sameObject tells whether the region ends up with the very object passed as paint or with one
    // made for it; matrix is the placement expected on that fill.
    struct Case
    {
        char const* what;
        UT_SharedPtr<GR_Color> paint;
        bool sameObject;
        GR_Matrix2x3 matrix;
    };
    // A circular gradient is centred on its region by default.
    GR_Matrix2x3 centred = GR_Matrix2x3::CreateScale(GR_Vector2d(15, 15));
    centred.Translate(GR_Vector2d(15, 15));
    // Both defaults come from the outer square of side 30. The circular gradient scales by half
    // the side, 15, around the centre (15, 15); the linear one scales by the full 30 from the
    // middle of the left edge, (0, 15).
    GR_Matrix2x3 linear = GR_Matrix2x3::CreateScale(GR_Vector2d(30, 30));
    linear.Translate(GR_Vector2d(0, 15));
    Case const cases[] = {
        {"texture", GR_Color::CreateWith(kTexture, kPlaced), true, kPlaced},
        {"circular gradient", GR_Color::CreateWith(kCircular), false, centred},
        {"linear gradient", GR_Color::CreateWith(kLinear), false, linear},
        // Already placed and alone in its region: nothing to make.
        {"placed gradient", GR_Color::CreateWith(kLinear, kPlaced), true, kPlaced},
    };
    for (Case const& c : cases) {
        GR_VectorDrawingObj drawing;
        GR_DrawingAccess access(&m_palettes.ops);
        access.SetCurrentDrawing(&drawing);
        GR_Layer& layer = AddLayer(drawing);
        GR_LineStyle const line(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(7), 0.0f);
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        // The inner square covers 10 to 20 both ways, so the point (5, 5) used below lies in the
        // ring between the two outlines.
        for (GR_BezierPath2d const& path : {Square(0, 0, 30), Square(10, 10, 10)}) {
            GR_StrokeData data = Data(path);
            data.m_lineStyle = line;
            access.Insert(data, &layer);
        }
        access.EndOperations(true);

        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        // A copy of the pointer is handed over, so c.paint still names the original object for the
        // identity check below.
        UT_SharedPtr<GR_Color> paint = c.paint;
        access.SetContourAndChildrenColor(layer.FindContainingContour({5, 5}), paint);
        access.EndOperations(true);

        GR_Contour const* ring = layer.FindContainingContour({5, 5});
        ASSERT_NE(ring, nullptr) << c.what;
        GR_Color const* fill = ring->GetInsideColor().get();
        ASSERT_NE(fill, nullptr) << c.what;
        EXPECT_EQ(fill == c.paint.get(), c.sameObject) << c.what;
        EXPECT_EQ(fill->GetColorID(), c.paint->GetColorID()) << c.what;
        EXPECT_EQ(fill->GetMatrix(), c.matrix) << c.what;
        ASSERT_EQ(ring->GetChildren().size(), 1u) << c.what;
        // Identity is compared, not equality: the hole must share the ring's object even in the
        // rows where the gradient got a new one.
        EXPECT_EQ(ring->GetChildren()[0]->GetOutlineContour()->GetInsideColor().get(), fill) << c.what;
        access.SetCurrentDrawing(nullptr);
    }
}
