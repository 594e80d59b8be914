// A layer's geometry: strokes flattened as the discretizer flattens them
// (polylines taken point for point), line styles kept, drawable contours
// with their holes, colours resolved to values, outlines left out of masks.

#include "SR_LayerGeometry.h"

#include "GR_BezierPathDiscretizer.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_LineStyle.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "PaletteTestUtil.h"
#include "SR_DrawingLayer.h"
#include "SR_LayerPaints.h"
#include "SR_Matrix.h"
#include "SR_TextureManager.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

using namespace palettetest;
using namespace vectortest;

namespace {

// One curve from (0, 0) to (0, 40), its two control points appended with false, then a straight
// segment to (-10, 20), so that a single path mixes both kinds.
GR_BezierPath2d Curve()
{
    GR_BezierPath2d curve;
    curve.Append(GR_Point2d(0, 0), true);
    curve.Append(GR_Point2d(30, 0), false);
    curve.Append(GR_Point2d(30, 40), false);
    curve.Append(GR_Point2d(0, 40), true);
    curve.Append(GR_Point2d(-10, 20), true);
    return curve;
}

} // namespace

TEST(SR_LayerGeometry, strokes_flatten_as_the_discretizer_flattens_them)
{
    // The square and the polylines keep their points at each scale, while the curve is subdivided.
    // Mixing them shows that the points of successive strokes follow one another in a single
    // array.
    std::vector<GR_BezierPath2d> const paths = {Square(0, 0, 10), Polyline({{0, 0}, {5, 1}}),
                                                Polyline({{1, 1}, {4, 7}, {9, 2}, {12, 12}}), Curve()};
    for (float const scale : {0.5f, 2.0f, 16.0f}) {
        GR_VectorDrawingObj drawing;
        GR_Layer& layer = AddLayer(drawing);
        std::vector<GR_Point2d> expected;
        GR_BezierPathDiscretizer const discretizer(scale);
        for (GR_BezierPath2d const& path : paths)
            if (GR_VectorStroke* stroke = AddStroke(layer, path)) {
                stroke->SetLineStyle(GR_LineStyle(GR_LineStyle::ThickLine, kRed, 2.0f));
                // Discretize appends, so expected gathers the points of all four strokes in the
                // order they were added. It is fed the stroke's own path, as held by the layer,
                // and not the one handed to AddStroke.
                discretizer.Discretize(stroke->GetPath(), expected);
            }
        SR_LayerGeometry geometry;
        geometry.Build(layer, scale);
        // A size mismatch ends the test here, since the loop below indexes both arrays by the
        // expected count.
        ASSERT_EQ(geometry.GetPoints().size(), expected.size()) << scale;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(geometry.GetPoints()[i].x, expected[i].x) << scale << ", point " << i;
            EXPECT_EQ(geometry.GetPoints()[i].y, expected[i].y) << scale << ", point " << i;
        }
        ASSERT_EQ(geometry.GetStrokes().size(), paths.size());
        EXPECT_EQ(geometry.GetStrokes().front().lineType, int(GR_LineStyle::ThickLine));
        EXPECT_FLOAT_EQ(geometry.GetStrokes().front().thickness, 2.0f);
        // The four strokes share kRed, which is listed once.
        EXPECT_EQ(geometry.GetLineColours(), std::vector<CM_ColorId_t>{kRed});
    }
}

TEST(SR_LayerGeometry, filled_contours_become_fills_with_their_holes_and_masks_take_no_outlines)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    AddStroke(layer, Square(0, 0, 30))->SetLineStyle(GR_LineStyle(GR_LineStyle::DeviceWidthLine, kRed, 0.0f));
    // This square lies inside the first and is given no colour, so it cuts a hole in the outer
    // fill and is no fill of its own.
    AddStroke(layer, Square(10, 10, 10));
    AddStroke(layer, Square(50, 0, 10));
    // (2, 2) is inside the outer square but outside the inner one, which starts at 10, so the
    // colour goes to the area between them.
    layer.FindContainingContour({2, 2})->SetContourColor(GR_Color::CreateWith(kHalfBlue));
    layer.FindContainingContour({52, 2})->SetContourColor(GR_Color::CreateWith(kUnknown));
    SR_LayerGeometry geometry;
    geometry.Build(layer, 1.0f);
    ASSERT_EQ(geometry.GetFills().size(), 2u) << "the square with a hole, and the other one";
    // Two rings for the square with the hole plus one for the other square; the sum does not
    // depend on which fill comes first.
    EXPECT_EQ(geometry.GetFills()[0].ringCount + geometry.GetFills()[1].ringCount, 3u) << "one hole";
    EXPECT_EQ(geometry.GetFillColours(), (std::vector<CM_ColorId_t>{kHalfBlue, kUnknown}));

    Palettes palettes;
    SR_LayerPaints paints;
    // The geometry holds colour ids, so they have to be resolved to paints before Emit can use
    // them.
    paints.Resolve(palettes.ops, geometry);
    ASSERT_NE(paints.FindFill(kHalfBlue), nullptr);
    EXPECT_NEAR(paints.FindFill(kHalfBlue)->colour.alpha, 128.0f / 255.0f, 1e-6)
        << "premultiplied, as shaders take it";
    EXPECT_EQ(paints.FindLine(kHalfBlue), nullptr) << "no line of that colour";
    ASSERT_NE(paints.FindLine(kRed), nullptr);
    SR_TextureManager textures;
    SR_Matrix const identity;
    SR_DrawingLayer withOutlines, mask;
    // The same geometry and paints are emitted twice and only the flag differs: false drops the
    // outlines, while both fills stay, the one in kUnknown among them.
    geometry.Emit(paints, identity, identity, true, textures, withOutlines);
    geometry.Emit(paints, identity, identity, false, textures, mask);
    EXPECT_EQ(withOutlines.GetFills().GetPolygons().size(), 2u);
    EXPECT_EQ(withOutlines.GetOutlineMap().size(), 1u) << "the hairline's colour";
    EXPECT_EQ(mask.GetFills().GetPolygons().size(), 2u);
    EXPECT_TRUE(mask.GetOutlineMap().empty());
}
