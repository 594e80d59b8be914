/*
 * Builds a drawing with one layer, draws that layer through a picking canvas and asks which handle
 * lies at given pixels. Strokes go into the layer first, the contour they enclose is looked up and
 * coloured, and only then does the pass run. Handles are read between EndDraw and EndPicking.
 */
#include "CGraphicOps.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_PickingCanvas.h"
#include "GR_SolidContourData.h"
#include "GR_StrokeData.h"
#include "GR_StyledStrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_NodePosition.h"
#include "VS_PickingCanvas.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

GR_VectorStroke* AddLine(GR_Layer& layer, std::initializer_list<GR_Point2d> points, GR_LineStyle const& style)
{
    GR_StrokeData data;
    for (GR_Point2d const& p : points)
        data.m_path.Append(p, true);
    data.m_lineStyle = style;
    auto* stroke = new GR_VectorStroke(data, &layer);
    // A successful Insert leaves the stroke with the layer; a refused one is still ours to delete.
    if (layer.Insert(stroke))
        return stroke;
    delete stroke;
    return nullptr;
}

} // namespace

// A layer drawn in a drawing picking pass answers with its own contour and
// stroke handles at the pixels they cover.
//
//   rows 20..28:  [square 4..12]      | line at column 20
TEST(LayerPicking, a_filled_region_and_a_line_pick_as_their_handles)
{
    GR_VectorDrawingObj drawing;
    auto* layer = new GR_Layer(&drawing, GR_Layer::Default);
    UT_NodePosition position(0);
    position.Append(0);
    drawing.InsertNodeAt(position, *new GR_LayerNode(layer));
    GR_LineStyle const none;
    GR_LineStyle const hairline(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
    // The fifth point repeats the first, which closes the path around (8, 8), where the contour is
    // looked up below.
    ASSERT_NE(AddLine(*layer, {{4, 4}, {12, 4}, {12, 12}, {4, 12}, {4, 4}}, none), nullptr);
    GR_VectorStroke* line = AddLine(*layer, {{20, 4}, {20, 12}}, hairline);
    ASSERT_NE(line, nullptr);
    GR_Contour* square = layer->FindContainingContour({8, 8});
    ASSERT_NE(square, nullptr);
    square->SetContourColor(GR_Color::CreateWith(CM_ColorId_t(2)));

    // World units are pixels of the 32 x 32 image, rows counted from the top.
    VS_PickingCanvas canvas(32, 32, false);
    CGraphicOps ops(nullptr);
    VS_Matrix view = VS_Matrix::CreateIdentity();
    // Maps 0..32 to -1..1. World y grows upwards while rows count down, so y = 8 becomes -0.5,
    // which is row 24.
    view.Scale(1.0f / 16.0f, 1.0f / 16.0f, 1.0f);
    view.Translate(-1.0f, -1.0f, 0.0f);
    ops.SetViewMatrix(view);
    ops.m_pickingMode = 2;
    GR_PickingCanvas picking;
    ASSERT_TRUE(picking.BeginDrawForPicking(&canvas, ops));
    layer->Draw(ops);
    picking.EndDraw();

    auto* region = dynamic_cast<GR_SolidContourData*>(picking.PickAt(8, 24, 0));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->GetContour(), square);
    EXPECT_EQ(region->GetLayer(), layer);
    // Column 19 is one beside the line, so the hit comes from the search radius of 2.
    auto* stroke = dynamic_cast<GR_StyledStrokeData*>(picking.PickAt(19, 24, 2));
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->GetStroke(), line);
    EXPECT_EQ(picking.PickAt(16, 10, 1), nullptr);
    picking.EndPicking();
}
