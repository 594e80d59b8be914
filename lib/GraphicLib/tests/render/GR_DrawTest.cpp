#include "CanvasTestUtil.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_LayerRenderer.h"
#include "GR_LineStyle.h"
#include "GR_RendererAdaptor.h"
#include "GR_TestFonts.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "PaletteTestUtil.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace palettetest;
using namespace vectortest;

namespace {

using canvastest::RecordingCanvas;

// Remembers which layers and text layers a drawing asks for, in order.
class RecordingAdaptor : public GR_RendererAdaptor
{
public:
    void DrawVector(CGraphicOps&, GR_Layer const* layer) override { drawn.push_back(layer); }
    void DrawImage(CGraphicOps&, BM_ZQVBitmap*) override {}
    void DrawImageBoundingBox(CGraphicOps&, BM_ZQVBitmap*, VS_RGBA) override {}
    void DrawText(CGraphicOps&, GR_TextLayer const* text) override { drawn.push_back(text); }

    std::vector<void const*> drawn;
};

GR_TextLayer& AddText(GR_VectorDrawingObj& drawing, double x)
{
    auto* text = new GR_TextLayer;
    text->translate(GR_Vector2d(x, 0));
    auto* node = new GR_TextNode(text);
    unsigned const count =
        drawing.GetTextRootnode() ? drawing.GetTextRootnode()->CountImmediateChildren() : 0;
    drawing.InsertTextNodeAt(Position({0, count}), *node);
    return *text;
}

GR_VectorStroke* AddStyled(GR_Layer& layer, GR_BezierPath2d const& path, GR_LineStyle const& style)
{
    GR_VectorStroke* stroke = AddStroke(layer, path);
    if (stroke)
        stroke->SetLineStyle(style);
    return stroke;
}

double TriangleArea(std::vector<VS_Vector> const& v)
{
    double area = 0.0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                          (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
                2.0;
    return area;
}

class Drawing : public testing::Test
{
protected:
    Drawing()
    {
        UT_Link<const GR_TextFontAccess>::Install(&m_fonts);
        m_palettes.ops.SetVisualCanvas(&m_canvas);
    }
    ~Drawing() override { UT_Link<const GR_TextFontAccess>::Install(nullptr); }

    // Every glyph is a 900 x 1400 box advancing 1000.
    GR_TestFonts m_fonts;
    RecordingAdaptor m_adaptor;
    Palettes m_palettes{&m_adaptor};
    CGraphicOps& m_ops = m_palettes.ops;
    RecordingCanvas m_canvas;
    GR_VectorDrawingObj m_drawing;
};

} // namespace

TEST_F(Drawing, layers_then_text_layers_go_up_and_a_flatten_group_reverses_both)
{
    GR_Layer& bottom = AddLayer(m_drawing);
    GR_Layer& middle = AddLayer(m_drawing);
    GR_Layer& top = AddLayer(m_drawing);
    GR_TextLayer& lowText = AddText(m_drawing, 0);
    GR_TextLayer& highText = AddText(m_drawing, 10);

    m_drawing.Draw(m_ops);
    std::vector<void const*> const upwards = {&bottom, &middle, &top, &lowText, &highText};
    EXPECT_EQ(m_adaptor.drawn, upwards);

    m_adaptor.drawn.clear();
    m_adaptor.BeginFlatten(m_ops, false);
    EXPECT_TRUE(m_ops.m_flattening);
    m_drawing.Draw(m_ops);
    m_adaptor.EndFlatten(m_ops, false, VS_RGBA());
    EXPECT_FALSE(m_ops.m_flattening);
    std::vector<void const*> const downwards = {&top, &middle, &bottom, &highText, &lowText};
    EXPECT_EQ(m_adaptor.drawn, downwards);
    EXPECT_EQ(m_canvas.brackets, (std::vector<std::string>{"begin", "end", "clear"}));

    // Without a renderer nothing is asked for.
    CGraphicOps bare(nullptr);
    m_drawing.Draw(bare);
}

TEST_F(Drawing, the_outline_shows_every_centre_line_from_the_bottom_then_every_text_frame)
{
    GR_Layer& bottom = AddLayer(m_drawing);
    GR_Layer& top = AddLayer(m_drawing);
    ASSERT_NE(AddStroke(bottom, Polyline({{0, 0}, {10, 0}})), nullptr);
    ASSERT_NE(AddStroke(bottom, Polyline({{0, 5}, {10, 5}})), nullptr);
    ASSERT_NE(AddStroke(top, Polyline({{0, 9}, {10, 9}})), nullptr);
    GR_TextLayer& text = AddText(m_drawing, 100);
    text.insertCharacter('a');

    VS_RGBA const colour(1, 2, 3, 255);
    m_drawing.DrawOutline(m_ops, colour);

    auto const& drawn = m_canvas.primitives;
    ASSERT_EQ(drawn.size(), 5u); // three lines, the glyph, the frame
    float const starts[] = {0, 5, 9};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[i].kind, "polyline");
        EXPECT_EQ(drawn[i].colour, colour);
        EXPECT_EQ(drawn[i].lineWidth, 1.0f);
        ASSERT_FALSE(drawn[i].vertices.empty());
        EXPECT_EQ(drawn[i].vertices.front().y, starts[i]);
        EXPECT_EQ(drawn[i].vertices.back().x, 10.0f);
    }
    EXPECT_EQ(drawn[3].colour, colour);
    GR_Point2d corners[4];
    text.getTransfoBox(corners);
    std::vector<VS_Vector> const& frame = drawn[4].vertices;
    ASSERT_EQ(frame.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(frame[i].x, static_cast<float>(corners[i % 4].x)) << i;
        EXPECT_FLOAT_EQ(frame[i].y, static_cast<float>(corners[i % 4].y)) << i;
    }
    // The glyph is drawn under the text layer's placement, then the model is put back.
    ASSERT_GE(m_canvas.models.size(), 2u);
    EXPECT_FLOAT_EQ(m_canvas.models[m_canvas.models.size() - 2][12], 100.0f);
    EXPECT_EQ(m_canvas.models.back(), VS_Matrix::CreateIdentity());
}

TEST_F(Drawing, a_layer_fills_its_regions_then_draws_its_visible_lines)
{
    GR_Layer& layer = AddLayer(m_drawing);
    GR_LineStyle const hairline(GR_LineStyle::DeviceWidthLine, kRed, 0.0f);
    GR_LineStyle const thick(GR_LineStyle::ThickLine, kLinear, 2.0f);
    GR_LineStyle const hidden(GR_LineStyle::ZeroWidthLine, kRed, 0.0f);
    ASSERT_NE(AddStyled(layer, Square(0, 0, 10), hairline), nullptr);
    ASSERT_NE(AddStyled(layer, Square(20, 0, 10), thick), nullptr);
    ASSERT_NE(AddStyled(layer, Polyline({{40, 0}, {50, 0}}), hidden), nullptr);
    ASSERT_NE(AddStroke(layer, Square(60, 0, 10)), nullptr);
    layer.FindContainingContour({5, 5})->SetContourColor(GR_Color::CreateWith(kRed));
    layer.FindContainingContour({25, 5})->SetContourColor(GR_Color::CreateWith(kHalfBlue));
    // A region painted with no colour shows only when picking.
    layer.FindContainingContour({65, 5})->SetContourColor(GR_Color::CreateWith(CM_ColorId_t(-1)));

    layer.Draw(m_ops);

    auto const& drawn = m_canvas.primitives;
    ASSERT_EQ(drawn.size(), 4u);
    // Regions in the order of their colour ids.
    EXPECT_EQ(drawn[0].kind, "triangles");
    EXPECT_EQ(drawn[0].colour, VS_RGBA(255, 0, 0, 255));
    EXPECT_DOUBLE_EQ(TriangleArea(drawn[0].vertices), 100.0);
    EXPECT_EQ(drawn[1].kind, "triangles");
    EXPECT_EQ(drawn[1].colour, VS_RGBA(0, 0, 255, 128));
    EXPECT_DOUBLE_EQ(TriangleArea(drawn[1].vertices), 100.0);
    // The hairline is one pixel wide; the thick line is as wide as the layer
    // scale makes its thickness, in the gradient's first colour.
    EXPECT_EQ(drawn[2].kind, "polyline");
    EXPECT_EQ(drawn[2].colour, VS_RGBA(255, 0, 0, 255));
    EXPECT_EQ(drawn[2].lineWidth, 1.0f);
    EXPECT_EQ(drawn[3].kind, "polyline");
    EXPECT_EQ(drawn[3].colour, VS_RGBA(0, 0, 0, 255));
    GR_LayerRenderer renderer;
    EXPECT_EQ(drawn[3].lineWidth, 2.0f * renderer.GetDiscretizationScale(m_ops) * 2.0f);
}

TEST_F(Drawing, a_layer_out_of_depth_or_a_pen_layer_under_a_matte_draws_nothing)
{
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStyled(layer, Square(0, 0, 10), GR_LineStyle(GR_LineStyle::DeviceWidthLine, kRed, 0.0f)),
              nullptr);
    GR_LayerRenderer renderer;

    m_canvas.z = 1.5;
    renderer.Draw(m_ops, &layer);
    EXPECT_TRUE(m_canvas.primitives.empty());

    m_canvas.z = 0.0;
    m_ops.m_drawKind = 4;
    layer.SetLayerType(GR_Layer::Pen);
    renderer.Draw(m_ops, &layer);
    EXPECT_TRUE(m_canvas.primitives.empty());
    layer.SetLayerType(GR_Layer::Brush);
    renderer.Draw(m_ops, &layer);
    EXPECT_EQ(m_canvas.primitives.size(), 1u);
}

TEST_F(Drawing, the_layer_scale_is_a_power_of_two_and_lower_outside_drawing_mode)
{
    GR_LayerRenderer renderer;
    struct Case
    {
        double pixelsPerUnit;
        float drawing, scene;
    };
    // Context scale 1.25 x pixels per unit, at most 4; scenes take 0.8 of it.
    Case const cases[] = {{2.4, 2.0f, 2.0f}, {1.0, 1.0f, 1.0f}, {0.24, 0.25f, 0.125f}, {100.0, 4.0f, 2.0f}};
    for (Case const& c : cases) {
        VS_Matrix scale = VS_Matrix::CreateIdentity();
        scale.Scale(static_cast<float>(c.pixelsPerUnit / 100.0), static_cast<float>(c.pixelsPerUnit / 100.0),
                    1.0f);
        m_ops.SetViewMatrix(scale);
        m_ops.SetRenderMode(true);
        EXPECT_EQ(renderer.GetDiscretizationScale(m_ops), c.drawing) << c.pixelsPerUnit;
        m_ops.SetRenderMode(false);
        EXPECT_EQ(renderer.GetDiscretizationScale(m_ops), c.scene) << c.pixelsPerUnit;
    }
}
