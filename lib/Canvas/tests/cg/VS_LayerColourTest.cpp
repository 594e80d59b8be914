// The colours a layer shows through the QPainter back end: its regions and
// its lines each in their own palette colour, passed once through the drawing
// context's colour transform.

#include "VS_CanvasCG.h"

#include "CGraphicOps.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_GraphicOpsColorTransform.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "PaletteTestUtil.h"
#include "UT_NodePosition.h"
#include "VS_CanvasObjManager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace {

VS_RGBA const kLayerBackground(40, 40, 40, 255);
CM_ColorId_t const kLineBlue(210);

// Red, green and blue turned into their complements; alpha kept.
class InvertingTransform : public GR_GraphicOpsColorTransform
{
public:
    InvertingTransform()
    {
        float const multipliers[4] = {-1.0f, -1.0f, -1.0f, 1.0f};
        float const offsets[4] = {255.0f, 255.0f, 255.0f, 0.0f};
        SetChannelTransform(multipliers, offsets);
    }
};

VS_RGBA Inverted(VS_RGBA c)
{
    return VS_RGBA(255 - c.r, 255 - c.g, 255 - c.b, c.a);
}

// A 64 x 64 picture, world units being pixels with y growing upwards: a red
// square (4, 4)-(28, 28) and a blue line 4 pixels wide along x = 48.
class LayerColours : public testing::Test
{
protected:
    LayerColours() : canvas(kSide, kSide, false)
    {
        palettes.Add(kLineBlue, CM_Color::kSolid, {CM_Rgba(0, 0, 255, 255)});
        layer = new GR_Layer(&drawing, GR_Layer::Default);
        UT_NodePosition position(0);
        position.Append(0);
        drawing.InsertNodeAt(position, *new GR_LayerNode(layer));
        Line({{4, 4}, {28, 4}, {28, 28}, {4, 28}, {4, 4}}, GR_LineStyle());
        Line({{48, 8}, {48, 56}}, GR_LineStyle(GR_LineStyle::ThickLine, kLineBlue, 2.0f));
        if (GR_Contour* square = layer->FindContainingContour({16, 16}))
            square->SetContourColor(GR_Color::CreateWith(palettetest::kRed));

        canvas.SetBackground(kLayerBackground);
        palettes.ops.SetVisualCanvas(&canvas);
        VS_Matrix view = VS_Matrix::CreateIdentity();
        view.Scale(1.0f / 32.0f, 1.0f / 32.0f, 1.0f);
        view.Translate(-1.0f, -1.0f, 0.0f);
        palettes.ops.SetViewMatrix(view);
    }
    ~LayerColours() override { VS_CanvasObjManager::Instance().DestroyAllCanvasObj(layer->GetCanvasObjId()); }

    void Line(std::initializer_list<GR_Point2d> points, GR_LineStyle const& style)
    {
        GR_StrokeData data;
        for (GR_Point2d const& p : points)
            data.m_path.Append(p, true);
        data.m_lineStyle = style;
        auto* stroke = new GR_VectorStroke(data, layer);
        if (!layer->Insert(stroke))
            delete stroke;
    }

    void Draw(GR_GraphicOpsColorTransform* transform)
    {
        GR_GraphicOpsColorTransform* previous = palettes.ops.SetColorTransform(transform);
        ASSERT_TRUE(canvas.BeginDraw(true, true, false));
        layer->Draw(palettes.ops);
        canvas.EndDraw(true);
        palettes.ops.SetColorTransform(previous);
    }

    static constexpr unsigned kSide = 64;
    VS_CanvasCG canvas;
    palettetest::Palettes palettes;
    GR_VectorDrawingObj drawing;
    GR_Layer* layer = nullptr;
};

} // namespace

TEST_F(LayerColours, regions_and_lines_show_their_own_colours_through_the_context_transform_once)
{
    VS_RGBA const red(255, 0, 0, 255), blue(0, 0, 255, 255);
    ASSERT_NE(layer->FindContainingContour({16, 16}), nullptr);
    InvertingTransform inverting;
    struct Case
    {
        char const* name;
        GR_GraphicOpsColorTransform* transform;
        VS_RGBA region, line;
    };
    // Inverting after the identity replays the same recording through the
    // transform; the identity after inverting shows the palette colours again.
    for (Case const& c : {Case{"identity", CGraphicOps::DefaultColorTransform(), red, blue},
                          Case{"inverting", &inverting, Inverted(red), Inverted(blue)},
                          Case{"identity again", CGraphicOps::DefaultColorTransform(), red, blue}}) {
        SCOPED_TRACE(c.name);
        Draw(c.transform);
        EXPECT_EQ(canvas.GetPixel(16, 48), c.region) << "inside the square";
        EXPECT_EQ(canvas.GetPixel(48, 32), c.line) << "on the line";
        EXPECT_EQ(canvas.GetPixel(40, 32), kLayerBackground) << "beside the line";
        EXPECT_EQ(canvas.GetPixel(16, 16), kLayerBackground) << "above the square";
    }
}
