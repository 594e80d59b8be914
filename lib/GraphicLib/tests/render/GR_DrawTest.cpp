#include "CanvasTestUtil.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_LayerRenderer.h"
#include "GR_LineStyle.h"
#include "GR_PickingColorTransform.h"
#include "GR_RendererAdaptor.h"
#include "GR_TestFonts.h"
#include "GR_TextLayer.h"
#include "GR_TextLayerData.h"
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

class Drawing : public testing::Test
{
protected:
    Drawing()
    {
        UT_Link<const GR_TextFontAccess>::Install(&m_fonts);
        m_palettes.ops.SetVisualCanvas(&m_canvas);
    }
    ~Drawing() override { UT_Link<const GR_TextFontAccess>::Install(nullptr); }

    // Every glyph is a 900 x 1400 box advancing 1000, outlined clockwise as
    // the outer outlines of real fonts are.
    GR_TestFonts m_fonts{GR_TestFonts::Options{.clockwise = true}};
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

TEST_F(Drawing, a_text_layer_draws_its_glyphs_building_them_once_per_zoom_and_not_for_a_move)
{
    GR_TextLayer& text = AddText(m_drawing, 0);
    text.setFillColor(kRed.AsInt64());
    text.insertCharacter('a');
    auto zoom = [&](double pixelsPerUnit) {
        VS_Matrix m = VS_Matrix::CreateIdentity();
        m.Scale(static_cast<float>(pixelsPerUnit / 100.0), static_cast<float>(pixelsPerUnit / 100.0), 1.0f);
        m_ops.SetViewMatrix(m);
    };
    zoom(0.06); // the 900 by 1400 glyph within the window, away from a power of two
    GR_RendererAdaptor* renderer = CGraphicOps::DefaultRenderer();
    renderer->DrawText(m_ops, &text);
    ASSERT_FALSE(m_canvas.primitives.empty()) << "the adaptor's text goes through the text layer";
    GR_VectorDrawingObj const* glyphs = text.getDrawingCache().get();
    ASSERT_NE(glyphs, nullptr);
    ASSERT_EQ(text.canvasObjectCache().size(), 1u);
    void const* object = text.canvasObjectCache().begin()->second.get();

    std::size_t const once = m_canvas.primitives.size();
    text.translate(GR_Vector2d(500, 0));
    renderer->DrawText(m_ops, &text);
    EXPECT_EQ(m_canvas.primitives.size(), 2 * once);
    EXPECT_EQ(text.getDrawingCache().get(), glyphs);
    EXPECT_EQ(text.canvasObjectCache().begin()->second.get(), object) << "moving rebuilds nothing";
    EXPECT_FLOAT_EQ(m_canvas.primitives.back().model[12], 500.0f);
    EXPECT_EQ(m_canvas.Model(), VS_Matrix::CreateIdentity()) << "the model matrix is put back";

    zoom(0.2);
    renderer->DrawText(m_ops, &text);
    EXPECT_EQ(text.canvasObjectCache().size(), 2u);
    text.insertCharacter('b');
    EXPECT_TRUE(text.canvasObjectCache().empty());
    EXPECT_EQ(text.getDrawingCache(), nullptr);
}

TEST_F(Drawing, a_text_layer_registers_itself_as_the_pickable_of_its_glyphs)
{
    GR_TextLayer& text = AddText(m_drawing, 0);
    text.insertCharacter('a');
    VS_Matrix m = VS_Matrix::CreateIdentity();
    m.Scale(0.0005f, 0.0005f, 1.0f);
    m_ops.SetViewMatrix(m);
    GR_PickingColorTransform picking;
    m_ops.SetColorTransform(&picking);
    m_ops.m_pickingMode = 2;
    text.Draw(m_ops);
    m_ops.m_pickingMode = 0;
    m_ops.SetColorTransform(CGraphicOps::DefaultColorTransform());
    ASSERT_FALSE(m_canvas.primitives.empty());
    auto* picked = dynamic_cast<GR_TextLayerData*>(picking.At(m_canvas.primitives.back().colour));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->GetTextLayer(), &text);
}
