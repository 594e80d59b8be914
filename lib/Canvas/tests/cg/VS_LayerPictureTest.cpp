// The pictures the QPainter back end keeps of layers between frames: every
// frame drawn from them matches the same frame drawn layer by layer, after a
// layer, its transform or its colours change as well, and only the layer
// that changed is drawn again.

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
#include <string>

namespace {

CM_ColorId_t const kPictureGreen(211);
CM_ColorId_t const kPictureBlue(212);

// Halves red, adds to blue: a colour transform told by its channels alone,
// as an element's colour settings give.
class PictureColours : public GR_GraphicOpsColorTransform
{
public:
    explicit PictureColours(float red)
    {
        float const multipliers[4] = {red, 1.0f, 1.0f, 1.0f};
        float const offsets[4] = {0.0f, 0.0f, 60.0f, 0.0f};
        SetChannelTransform(multipliers, offsets);
    }
    bool IsChannelTransform() const override { return true; }
};

// One layer of one drawing.
struct PictureDrawing
{
    GR_VectorDrawingObj object;
    GR_Layer* layer = nullptr;

    PictureDrawing()
    {
        layer = new GR_Layer(&object, GR_Layer::Default);
        UT_NodePosition position(0);
        position.Append(0);
        object.InsertNodeAt(position, *new GR_LayerNode(layer));
    }
    ~PictureDrawing() { VS_CanvasObjManager::Instance().DestroyAllCanvasObj(layer->GetCanvasObjId()); }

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
};

// Two antialiased 96 x 96 canvases, one keeping pictures, one not, drawn the
// same frames through one context in a scene view's mode: a back drawing of
// a filled square, crossing see-through lines and a slanted thick line, and
// a front drawing of slanted lines over it.
class LayerPictures : public testing::Test
{
protected:
    LayerPictures() : kept(kSide, kSide, true), direct(kSide, kSide, true)
    {
        palettes.Add(kPictureGreen, CM_Color::kSolid, {CM_Rgba(0, 200, 0, 120)});
        palettes.Add(kPictureBlue, CM_Color::kSolid, {CM_Rgba(0, 0, 255, 255)});
        back.Line({{8, 8}, {40, 8}, {40, 40}, {8, 40}, {8, 8}}, GR_LineStyle());
        if (GR_Contour* square = back.layer->FindContainingContour({20, 20}))
            square->SetContourColor(GR_Color::CreateWith(palettetest::kRed));
        back.Line({{4, 60}, {90, 70}}, GR_LineStyle(GR_LineStyle::ThickLine, kPictureGreen, 5.0f));
        back.Line({{30, 90}, {60, 20}}, GR_LineStyle(GR_LineStyle::ThickLine, kPictureGreen, 4.3f));
        back.Line({{50, 10}, {88, 47.5}}, GR_LineStyle(GR_LineStyle::ThickLine, kPictureBlue, 2.7f));
        front.Line({{10, 85}, {85, 15}}, GR_LineStyle(GR_LineStyle::ThickLine, kPictureBlue, 1.6f));
        front.Line({{12.3, 50.2}, {70.7, 92.1}}, GR_LineStyle(GR_LineStyle::ThickLine, kPictureGreen, 3.1f));
        for (VS_CanvasCG* canvas : {&kept, &direct})
            canvas->SetBackground(VS_RGBA(230, 220, 200, 255));
        direct.SetKeepLayerPictures(false);
        palettes.ops.SetRenderMode(false);
        SetView(0.0f);
    }

    void SetView(float shift)
    {
        VS_Matrix view = VS_Matrix::CreateIdentity();
        view.Scale(1.0f / 48.0f, 1.0f / 48.0f, 1.0f);
        view.Translate(-1.0f + shift, -1.0f, 0.0f);
        palettes.ops.SetViewMatrix(view);
    }

    // One frame on both canvases; the back layer through the transform.
    void Frame(GR_GraphicOpsColorTransform* backColours)
    {
        for (VS_CanvasCG* canvas : {&kept, &direct}) {
            palettes.ops.SetVisualCanvas(canvas);
            ASSERT_TRUE(canvas->BeginDraw(true, true, false));
            GR_GraphicOpsColorTransform* previous = palettes.ops.SetColorTransform(backColours);
            back.layer->Draw(palettes.ops);
            palettes.ops.SetColorTransform(previous);
            front.layer->Draw(palettes.ops);
            canvas->EndDraw(true);
        }
    }

    // The first pixel where the canvases differ, or "".
    std::string Difference()
    {
        for (unsigned y = 0; y < kSide; ++y)
            for (unsigned x = 0; x < kSide; ++x) {
                VS_RGBA const a = kept.GetPixel(x, y);
                VS_RGBA const b = direct.GetPixel(x, y);
                if (!(a == b))
                    return "at " + std::to_string(x) + ", " + std::to_string(y) + ": kept " +
                           std::to_string(a.r) + " " + std::to_string(a.g) + " " + std::to_string(a.b) + " " +
                           std::to_string(a.a) + ", direct " + std::to_string(b.r) + " " +
                           std::to_string(b.g) + " " + std::to_string(b.b) + " " + std::to_string(b.a);
            }
        return "";
    }

    static constexpr unsigned kSide = 96;
    VS_CanvasCG kept;
    VS_CanvasCG direct;
    palettetest::Palettes palettes;
    PictureDrawing back;
    PictureDrawing front;
};

} // namespace

TEST_F(LayerPictures, frames_from_kept_pictures_match_direct_drawing_as_layers_change)
{
    PictureColours colours(0.5f);
    PictureColours otherColours(0.25f);
    GR_GraphicOpsColorTransform* identity = CGraphicOps::DefaultColorTransform();
    long drawnBefore = 0;
    // The frame matches direct drawing, and so many layers came from pictures.
    auto frame = [&](char const* name, GR_GraphicOpsColorTransform* transform, long fromPictures) {
        SCOPED_TRACE(name);
        Frame(transform);
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(kept.GetLayerPicturesDrawn() - drawnBefore, fromPictures);
        drawnBefore = kept.GetLayerPicturesDrawn();
        EXPECT_EQ(direct.GetLayerPicturesDrawn(), 0);
        EXPECT_EQ(direct.GetLayerPictureCount(), 0u);
    };
    frame("first frame: both layers drawn", identity, 0);
    EXPECT_EQ(kept.GetLayerPictureCount(), 2u);
    frame("second frame: both from pictures", identity, 2);
    frame("third frame: both from pictures", identity, 2);

    front.Line({{5, 20}, {91, 33}}, GR_LineStyle(GR_LineStyle::ThickLine, kPictureBlue, 3.3f));
    frame("the front layer changed: the back one still from its picture", identity, 1);
    frame("both from pictures again", identity, 2);

    back.Line({{20, 5}, {33, 91}}, GR_LineStyle(GR_LineStyle::ThickLine, kPictureGreen, 2.2f));
    frame("the back layer changed: both drawn, the front one lies over it", identity, 0);
    frame("both from pictures again after the back layer changed", identity, 2);

    frame("the back layer's colours changed", &colours, 0);
    frame("from pictures with the colours", &colours, 2);
    frame("other colours", &otherColours, 0);
    frame("from pictures with the other colours", &otherColours, 2);

    SetView(0.37f);
    frame("the view moved by part of a pixel: both drawn again", &otherColours, 0);
    frame("from pictures at the new place", &otherColours, 2);
    EXPECT_EQ(kept.GetLayerPictureCount(), 2u);
}

TEST_F(LayerPictures, drawing_between_layers_is_kept_and_ends_the_pictures)
{
    // A line drawn straight onto the canvas between the layers (a peg, a
    // highlight): the front layer's picture would cover it, so the front
    // layer is drawn.
    GR_GraphicOpsColorTransform* identity = CGraphicOps::DefaultColorTransform();
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        long const before = kept.GetLayerPicturesDrawn();
        for (VS_CanvasCG* canvas : {&kept, &direct}) {
            palettes.ops.SetVisualCanvas(canvas);
            ASSERT_TRUE(canvas->BeginDraw(true, true, false));
            back.layer->Draw(palettes.ops);
            VS_CanvasObjBuilder& builder = canvas->GetBuilder();
            VS_Vector const line[2] = {VS_Vector(0.0f, 48.0f + run, 0.0f), VS_Vector(96.0f, 50.0f, 0.0f)};
            builder.SetModelMatrix(VS_Matrix::CreateIdentity());
            builder.SetArray(line, 2, VS_RGBA(250, 0, 250, 255));
            builder.RenderVertices(VS_CanvasObjBuilder::LineList, 2, 0, nullptr, nullptr);
            front.layer->Draw(palettes.ops);
            canvas->EndDraw(true);
        }
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(kept.GetLayerPicturesDrawn() - before, run == 0 ? 0 : 1) << "the back layer only";
    }
}
