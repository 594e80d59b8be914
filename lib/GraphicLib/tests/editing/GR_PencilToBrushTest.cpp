// Pencil lines into brush outlines by the vector library alone, as the Flash
// export converts a drawing: no tool, no view, no undo.

#include "GR_PencilToBrush.h"
#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "GR_OutlineTracer.h"
#include "PaletteTestUtil.h"
#include "VS_VectorizationCanvas.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

using namespace vectortest;

namespace {

// Lines in drawing units; a thick line's thickness is half its width.
constexpr double kPencilHalfWidth = 8.0;

class PencilToBrush : public ::testing::Test
{
protected:
    PencilToBrush() { m_access.SetCurrentDrawing(&m_drawing); }

    // A new layer on top holding the lines, each of the given type.
    GR_Layer* Lines(std::initializer_list<GR_BezierPath2d> paths,
                    GR_LineStyle::LineType type = GR_LineStyle::ThickLine)
    {
        m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        GR_Layer* layer = m_access.CreateLayerAbove(GR_Layer::Pen, nullptr);
        for (GR_BezierPath2d const& path : paths) {
            GR_StrokeData data = Data(path);
            data.m_lineStyle = GR_LineStyle(type, palettetest::kRed, static_cast<float>(kPencilHalfWidth));
            m_access.Insert(data, layer);
        }
        m_access.EndOperations(true);
        return layer;
    }

    int VisibleLines() const
    {
        int count = 0;
        for (unsigned i = 0; i < m_drawing.GetLayerCount(); ++i)
            for (GR_VectorStroke* stroke : m_drawing.GetLayerAt(i)->GetStrokes())
                count += GR_PencilToBrush::IsPencilLine(stroke->GetLineStyle()) ? 1 : 0;
        return count;
    }

    palettetest::Palettes m_palettes;
    GR_VectorDrawingObj m_drawing;
    GR_DrawingAccess m_access;
};

// The line made invisible, its layer holds nothing to show and goes; the
// brush layer made above it stays.
TEST_F(PencilToBrush, a_thick_line_becomes_an_outline_as_wide_as_it_is_drawn_in_a_brush_layer)
{
    Lines({Polyline({{-100, 0}, {100, 0}})});
    GR_PencilToBrush::ConvertAllPencilsToBrushNoUndo(&m_drawing, &m_palettes.ops, &m_access);

    ASSERT_EQ(m_drawing.GetLayerCount(), 1u);
    GR_Layer* brush = m_drawing.GetLayerAt(0);
    EXPECT_EQ(brush->GetLayerType(), GR_Layer::Brush);
    ASSERT_FALSE(brush->GetStrokes().empty());
    GR_Box2d box;
    for (GR_VectorStroke* stroke : brush->GetStrokes())
        box.Add(stroke->GetBox());
    // The outline hugs the line's ends and sides to within a bitmap pixel.
    EXPECT_NEAR(box.GetMin().x, -100 - kPencilHalfWidth, 2.0);
    EXPECT_NEAR(box.GetMax().x, 100 + kPencilHalfWidth, 2.0);
    EXPECT_NEAR(box.GetMin().y, -kPencilHalfWidth, 2.0);
    EXPECT_NEAR(box.GetMax().y, kPencilHalfWidth, 2.0);
    EXPECT_EQ(VisibleLines(), 0);
}

TEST_F(PencilToBrush, a_choice_converts_only_the_lines_it_lists_and_lines_of_no_width_stay)
{
    GR_Layer* first = Lines({Polyline({{-100, 0}, {100, 0}})});
    GR_Layer* second = Lines({Polyline({{-100, 60}, {100, 60}})});
    GR_Layer* hairless = Lines({Polyline({{-100, -60}, {100, -60}})}, GR_LineStyle::ZeroWidthLine);

    GR_PencilToBrush::Choice choice;
    for (GR_Layer* layer : {second, hairless})
        for (GR_VectorStroke* stroke : layer->GetStrokes())
            choice[layer].insert(stroke);
    GR_PencilToBrush const lines(m_drawing, m_palettes.ops, &choice);
    ASSERT_FALSE(lines.IsEmpty());
    CGraphicOps const units = GR_PencilToBrush::DrawingUnitOps(m_palettes.ops);
    VS_VectorizationCanvas canvas(GR_OutlineTracer::kBitmapSide, GR_OutlineTracer::kBitmapSide);
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    lines.Convert(m_access, units, canvas, nullptr, 0.0);
    m_access.EndOperations(true);

    // first, the brush layer in place of second, the line of no width.
    ASSERT_EQ(m_drawing.GetLayerCount(), 3u);
    EXPECT_EQ(m_drawing.GetLayerAt(0), first);
    EXPECT_EQ(m_drawing.GetLayerAt(1)->GetLayerType(), GR_Layer::Brush);
    EXPECT_EQ(m_drawing.GetLayerAt(2), hairless);
    EXPECT_EQ(VisibleLines(), 1) << "the first line was not chosen";
    EXPECT_TRUE(GR_PencilToBrush::IsPencilLine((*first->GetStrokes().begin())->GetLineStyle()));
}

TEST_F(PencilToBrush, a_drawing_without_pencil_lines_is_left_as_it_was)
{
    Lines({Polyline({{-100, 0}, {100, 0}})}, GR_LineStyle::ZeroWidthLine);
    EXPECT_TRUE(GR_PencilToBrush(m_drawing, m_palettes.ops).IsEmpty());
    GR_PencilToBrush::ConvertAllPencilsToBrushNoUndo(&m_drawing, &m_palettes.ops, &m_access);
    EXPECT_EQ(m_drawing.GetLayerCount(), 1u);
    GR_PencilToBrush::ConvertAllPencilsToBrushNoUndo(nullptr, &m_palettes.ops, &m_access);
}

} // namespace
