/*
 * Draws small models through SR_BitMapRenderer and checks what comes out. Some tests look at the
 * finished pixels, by colour, against QPainter or against golden images. Others look at the layers
 * the renderer collects, which has to happen between the draw call and FinishImage, as the layer
 * stack is empty afterwards. The fixture ties renderer, context and canvas together, and Resize
 * keeps canvas and projection in step.
 */
#include "SR_BitMapRenderer.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_GraphicNormalColorTransform.h"
#include "GR_LineStyle.h"
#include "GR_TestFonts.h"
#include "GR_TextLayer.h"
#include "PaletteTestUtil.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_DrawingLayer.h"
#include "SR_StencilLayer.h"
#include "UT_Link.h"
#include "VectorModelTestUtil.h"

#include <QPainter>
#include <QPainterPath>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace palettetest;
using namespace vectortest;

namespace {

// Model units are pixels, the origin at the canvas's lower left corner, y up.
class Frame : public testing::Test
{
protected:
    Frame() { Resize(40, 30, 1.0f); }

    // Sets window, projection and canvas together, as a projection made for another size would
    // stretch the model. Dividing by width and height separately keeps units square: on 40 x 30 at
    // one pixel a unit, x = 20 and y = 15 both map to 0, the middle. The tests call it before they
    // start an image.
    void Resize(int width, int height, float pixelsPerUnit)
    {
        m_width = width;
        m_height = height;
        m_palettes.ops.SetWindowCoord(0, 0, width, height);
        VS_Matrix projection;
        projection.ScaleMatrix(2.0f * pixelsPerUnit / width, 2.0f * pixelsPerUnit / height, 1.0f);
        projection.Translate(-1.0f, -1.0f, 0.0f);
        m_palettes.ops.SetProjectionMatrix(projection);
        m_canvas.Create(width, height, 32);
        m_palettes.ops.SetVisualCanvas(&m_canvas);
    }

    GR_VectorStroke* Styled(GR_Layer& layer, GR_BezierPath2d const& path, GR_LineStyle const& style)
    {
        GR_VectorStroke* stroke = AddStroke(layer, path);
        if (stroke)
            stroke->SetLineStyle(style);
        return stroke;
    }

    // The background is set before BeginDraw. DrawVector only collects layers; FinishImage turns
    // them into pixels, so the canvas is not worth reading before this returns.
    void RenderLayer(GR_Layer const& layer)
    {
        m_renderer.StartNewImage();
        m_canvas.SetBackground(VS_RGBA(255, 255, 255, 255));
        m_canvas.BeginDraw(false, true, false);
        m_renderer.DrawVector(m_palettes.ops, &layer);
        m_renderer.FinishImage();
    }

    // The first layer inside the innermost open container. Valid only after a draw call and before
    // FinishImage, which empties the stack; at(0) throws if nothing was drawn, and the cast gives
    // null for another kind of layer.
    SR_DrawingLayer const* FirstLayer() const
    {
        return dynamic_cast<SR_DrawingLayer const*>(
            m_renderer.GetLayerStack().back()->GetLayers().at(0).get());
    }

    // Declared before m_palettes, whose initialiser takes the renderer's address, as members are
    // built in the order of declaration.
    SR_BitMapRenderer m_renderer{true, true, false, false, true, true, false};
    Palettes m_palettes{&m_renderer};
    SR_BitMapCanvasQImage m_canvas;
    GR_VectorDrawingObj m_drawing;
    int m_width = 0;
    int m_height = 0;
};

// The largest difference of one red, green or blue value over the image; alpha is left out. The
// loops follow the size of a, so b must be at least as large.
int MaxDifference(QImage const& a, QImage const& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QRgb const p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

QString GoldenPath(char const* name)
{
    return QString(CELVANE_TEST_DATA) + "/" + name;
}

// Compares with the checked-in image; CELVANE_UPDATE_GOLDEN=1 writes it.
void ExpectGolden(QImage const& image, char const* name)
{
    // The stored and the drawn image are brought to the same format without alpha, so only colours
    // are compared.
    QImage const rgb = image.convertToFormat(QImage::Format_RGB32);
    // Any value of the variable counts, even an empty one. The function returns after writing, so
    // such a run compares nothing with the stored image.
    if (std::getenv("CELVANE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(rgb.save(GoldenPath(name), "PNG"));
        return;
    }
    QImage golden(GoldenPath(name));
    ASSERT_FALSE(golden.isNull()) << name;
    golden = golden.convertToFormat(QImage::Format_RGB32);
    // Has to come before MaxDifference, which reads both images at the same coordinates.
    ASSERT_EQ(golden.size(), rgb.size());
    EXPECT_EQ(MaxDifference(golden, rgb), 0) << name;
}

// Halves alpha and adds 51 to blue.
class HalfAlpha : public GR_GraphicNormalColorTransform
{
public:
    HalfAlpha()
    {
        float const multipliers[4] = {1.0f, 1.0f, 1.0f, 0.5f};
        float const offsets[4] = {0.0f, 0.0f, 51.0f, 0.0f};
        SetChannelTransform(multipliers, offsets);
    }
};

// Global because qInstallMessageHandler takes a plain function, which cannot carry a place to
// store the text.
QString gWarning;

void CaptureWarning(QtMsgType, QMessageLogContext const&, QString const& text)
{
    gWarning = text;
}

} // namespace

TEST_F(Frame, a_filled_region_matches_qpainter_within_a_small_tolerance)
{
    GR_Layer& layer = AddLayer(m_drawing);
    // A pentagon with slanted edges, filled red.
    ASSERT_NE(
        AddStroke(layer,
                  Polyline({{4.3, 3.2}, {33.7, 6.1}, {36.2, 21.4}, {18.5, 27.7}, {3.1, 17.9}, {4.3, 3.2}})),
        nullptr);
    layer.FindContainingContour({18, 15})->SetContourColor(GR_Color::CreateWith(kRed));
    RenderLayer(layer);

    // The same pentagon drawn by Qt. QPainter's y runs down from the top, hence m_height - y for
    // each point.
    QImage reference(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
    reference.fill(Qt::white);
    QPainter painter(&reference);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(4.3, m_height - 3.2);
    for (auto [x, y] :
         {std::pair{33.7, 6.1}, std::pair{36.2, 21.4}, std::pair{18.5, 27.7}, std::pair{3.1, 17.9}})
        path.lineTo(x, m_height - y);
    path.closeSubpath();
    painter.fillPath(path, QColor(255, 0, 0));
    painter.end();
    // The two rasterisers weigh partly covered edge pixels differently, so up to 40 of 255 is
    // allowed here, while the golden image, made by this renderer, has to match exactly.
    EXPECT_LE(MaxDifference(*m_canvas.GetImage(), reference), 40);
    ExpectGolden(*m_canvas.GetImage(), "pentagon.png");
}

TEST_F(Frame, gradients_holes_and_outlines_render_as_the_golden_image)
{
    GR_Layer& layer = AddLayer(m_drawing);
    GR_LineStyle const hairline(GR_LineStyle::DeviceWidthLine, kRed, 0.0f);
    GR_LineStyle const thick(GR_LineStyle::ThickLine, kHalfBlue, 1.5f);
    ASSERT_NE(Styled(layer, Square(2, 2, 26), hairline), nullptr);
    ASSERT_NE(Styled(layer, Square(9, 9, 10), thick), nullptr);
    // The matrix spans the gradient over x = 2 to 28, the outer square's width. The point (4, 4)
    // is in the ring round the inner square, which reaches from 9 to 19.
    layer.FindContainingContour({4, 4})->SetContourColor(
        GR_Color::CreateWith(kLinear, GR_Matrix2x3::CreateScale(GR_Vector2d(26, 1)) *
                                          GR_Matrix2x3::CreateTranslate(GR_Vector2d(2, 0))));
    layer.FindContainingContour({14, 14})->SetContourColor(GR_Color::CreateWith(kHalfBlue));
    RenderLayer(layer);
    QImage const& image = *m_canvas.GetImage();
    // Dark on the left, light on the right of the gradient.
    EXPECT_LT(qRed(image.pixel(5, 15)), 60);
    EXPECT_GT(qRed(image.pixel(26, 25)), 190);
    // Half blue over white inside the inner square.
    EXPECT_NEAR(qRed(image.pixel(14, 15)), 127, 2);
    EXPECT_NEAR(qBlue(image.pixel(14, 15)), 255, 1);
    ExpectGolden(image, "gradient_hole_outlines.png");
}

TEST_F(Frame, clearing_fills_the_background_and_undrawn_rows_keep_it)
{
    m_canvas.SetBackground(VS_RGBA(10, 20, 30, 40));
    m_canvas.BeginDraw(false, true, false);
    // No layer is drawn, so what the rows hold in the end can come only from the background.
    m_renderer.StartNewImage();
    m_renderer.FinishImage();
    // Blue, green, red, alpha in memory, alpha included.
    uchar const* first = m_canvas.GetImage()->constBits();
    // The last pixel of the last row; with the first pixel it shows that the fill reaches both
    // ends of the image.
    uchar const* last = m_canvas.GetImage()->constScanLine(m_height - 1) + 4 * (m_width - 1);
    for (uchar const* p : {first, last}) {
        EXPECT_EQ(p[0], 30);
        EXPECT_EQ(p[1], 20);
        EXPECT_EQ(p[2], 10);
        EXPECT_EQ(p[3], 40);
    }
}

TEST_F(Frame, a_24_bit_image_request_makes_a_32_bit_image_with_a_warning)
{
    QtMessageHandler const previous = qInstallMessageHandler(CaptureWarning);
    SR_BitMapCanvasQImage canvas;
    EXPECT_TRUE(canvas.Create(8, 4, 24));
    // The old handler goes back before the checks, so a failing ASSERT cannot leave the capturing
    // one installed for later tests.
    qInstallMessageHandler(previous);
    EXPECT_EQ(gWarning,
              QString("Error: cannot create QImage with 24 bit depth.  Will use 32 bit depth instead"));
    ASSERT_NE(canvas.GetImage(), nullptr);
    EXPECT_EQ(canvas.GetImage()->depth(), 32);
    EXPECT_EQ(canvas.GetComponents(), 4);
}

TEST_F(Frame, hairlines_stay_one_pixel_wide_and_thick_lines_follow_the_zoom)
{
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(
        Styled(layer, Polyline({{2, 2}, {10, 2}}), GR_LineStyle(GR_LineStyle::DeviceWidthLine, kRed, 0.0f)),
        nullptr);
    ASSERT_NE(Styled(layer, Polyline({{2, 8}, {10, 8}}), GR_LineStyle(GR_LineStyle::ThickLine, kRed, 2.0f)),
              nullptr);
    for (float zoom : {1.0f, 3.0f}) {
        Resize(40, 30, zoom);
        m_renderer.StartNewImage();
        m_renderer.DrawVector(m_palettes.ops, &layer);
        SR_DrawingLayer const* drawn = FirstLayer();
        ASSERT_NE(drawn, nullptr);
        // Both lines are red and land in one entry of the map, as two polylines.
        ASSERT_EQ(drawn->GetOutlineMap().size(), 1u);
        std::vector<float> widths;
        for (auto const& line : drawn->GetOutlineMap().begin()->second->GetPolyLines())
            widths.push_back(line->GetHalfWidth());
        // Sorted, so the test does not depend on the order the lines are stored in; the hairline
        // is the thinner one at both zooms.
        std::sort(widths.begin(), widths.end());
        ASSERT_EQ(widths.size(), 2u);
        // Half of one pixel at either zoom. The thick line's half width is its 2 units times the
        // zoom: 2 at zoom 1 and 6 at zoom 3.
        EXPECT_FLOAT_EQ(widths[0], 0.5f);
        EXPECT_NEAR(widths[1], 2.0f * zoom, 1e-4);
        m_renderer.FinishImage();
    }
}

TEST_F(Frame, in_drawing_mode_the_flattening_scale_rounds_to_a_power_of_two)
{
    m_palettes.ops.SetRenderMode(true);
    struct Case
    {
        float pixelsPerUnit;
        float scale;
    };
    // The context's scale is 1.25 device lengths of a model unit.
    for (Case c : {Case{0.24f, 0.5f}, Case{0.16f, 0.25f}}) {
        Resize(40, 30, c.pixelsPerUnit);
        EXPECT_FLOAT_EQ(SR_BitMapRenderer::DiscretizationScale(m_palettes.ops), c.scale) << c.pixelsPerUnit;
    }
}

TEST_F(Frame, a_stencil_never_cleared_renders_only_its_content_and_its_mask_takes_no_outlines)
{
    GR_Layer& mask = AddLayer(m_drawing);
    // The mask has a visible hairline on purpose here: the empty outline map below then shows that
    // the renderer left it out, and not that there was none.
    ASSERT_NE(Styled(mask, Square(0, 0, 20), GR_LineStyle(GR_LineStyle::DeviceWidthLine, kRed, 0.0f)),
              nullptr);
    mask.FindContainingContour({5, 5})->SetContourColor(GR_Color::CreateWith(kRed));
    GR_Layer& content = AddLayer(m_drawing);
    ASSERT_NE(AddStroke(content, Square(0, 0, 40)), nullptr);
    content.FindContainingContour({5, 5})->SetContourColor(GR_Color::CreateWith(kHalfBlue));

    m_renderer.StartNewImage();
    m_canvas.SetBackground(VS_RGBA(255, 255, 255, 255));
    m_canvas.BeginDraw(false, true, false);
    m_renderer.DrawVector(m_palettes.ops, &content); // in the root: dropped
    m_renderer.BeginStencil(false);
    m_renderer.DrawVector(m_palettes.ops, &mask);
    // While the stencil is open it is on top of the stack, and what is drawn goes to its mask
    // layers.
    auto const* stencil = dynamic_cast<SR_StencilLayer const*>(m_renderer.GetLayerStack().back().get());
    ASSERT_NE(stencil, nullptr);
    auto const* maskLayer =
        dynamic_cast<SR_DrawingLayer const*>(stencil->GetMaskLayers().GetLayers().at(0).get());
    ASSERT_NE(maskLayer, nullptr);
    EXPECT_TRUE(maskLayer->GetOutlineMap().empty());
    m_renderer.EndStencil();
    // Drawn after EndStencil, so this is the content the mask clips. ClearStencil is left out, and
    // FinishImage has to close the stencil itself.
    m_renderer.DrawVector(m_palettes.ops, &content);
    m_renderer.FinishImage();
    QImage const& image = *m_canvas.GetImage();
    // Model y runs up, so row m_height - 10 is about 10 units above the bottom. Column 10 is
    // inside the mask's 0 to 20, column 30 is outside it but still under the content.
    EXPECT_NEAR(qRed(image.pixel(10, m_height - 10)), 127, 2);      // inside the mask: the content
    EXPECT_EQ(image.pixel(30, m_height - 10), qRgb(255, 255, 255)); // outside: nothing
    EXPECT_TRUE(m_renderer.GetLayerStack().empty());
}

TEST_F(Frame, an_image_of_zero_width_spans_its_height_times_the_world_size)
{
    // The scale is 40 / 10000 = 0.004 pixels a unit, so the 5000 units of width become 20 pixels
    // and the 10000 of height 40.
    Resize(40, 30, 40.0f / 10000.0f);
    BM_ZQVBitmap image(new BM_PixelMap<BM_PixelRgba32>(0, 2));
    m_renderer.StartNewImage();
    m_renderer.DrawImage(m_palettes.ops, &image);
    SR_DrawingLayer const* drawn = FirstLayer();
    ASSERT_NE(drawn, nullptr);
    std::vector<SR_Point> const& outline = drawn->GetFills().GetPolygons().at(0)->GetOutlines().at(0);
    ASSERT_EQ(outline.size(), 4u);
    // 5000 units wide and 2 x 5000 high, centred on the origin.
    EXPECT_NEAR(outline[2].x - outline[0].x, 5000.0f * 40.0f / 10000.0f, 1e-3);
    EXPECT_NEAR(outline[0].y - outline[2].y, 10000.0f * 40.0f / 10000.0f * 30.0f / 30.0f, 1e-3);
    m_renderer.FinishImage();
}

TEST_F(Frame, a_square_stays_square_on_a_wide_canvas)
{
    Resize(80, 20, 1.0f);
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStroke(layer, Square(4, 4, 10)), nullptr);
    layer.FindContainingContour({5, 5})->SetContourColor(GR_Color::CreateWith(kRed));
    RenderLayer(layer);
    QImage const& image = *m_canvas.GetImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    // The square's edges at 4 and 14 fall on pixel borders, so its 10 x 10 pixels are fully
    // covered. A stretched square would change the count, and blended edge pixels would not count
    // as pure red.
    EXPECT_EQ(red, 100);
}

TEST_F(Frame, the_contexts_colour_transform_reaches_gradient_shaders)
{
    GR_Layer& layer = AddLayer(m_drawing);
    ASSERT_NE(AddStroke(layer, Square(0, 0, 40)), nullptr);
    // Spread over 1000 units, the gradient is still almost black at the point shaded below, so
    // nearly all the blue found there comes from the transform.
    layer.FindContainingContour({5, 5})->SetContourColor(
        GR_Color::CreateWith(kLinear, GR_Matrix2x3::CreateScale(GR_Vector2d(1000, 1))));
    HalfAlpha transform;
    GR_GraphicOpsColorTransform* const previous = m_palettes.ops.SetColorTransform(&transform);
    m_renderer.StartNewImage();
    m_renderer.DrawVector(m_palettes.ops, &layer);
    SR_DrawingLayer const* drawn = FirstLayer();
    ASSERT_NE(drawn, nullptr);
    SR_Shader const* shader = drawn->GetFills().GetPolygons().at(0)->GetShader();
    // The gradient itself is opaque; the alpha factor of 0.5 is what makes the shader see-through.
    EXPECT_TRUE(shader->MayBeTransparent());
    SR_Colour c;
    shader->Shade(GR_Point2d(1, 1), c); // the gradient's black end
    // The colour is premultiplied: alpha 1 * 0.5 = 0.5, and blue is the offset 51 times that
    // alpha, 25.5, plus a trace of the gradient's own.
    EXPECT_FLOAT_EQ(c.alpha, 0.5f);
    EXPECT_NEAR(c.blue, 51.0f * 0.5f, 0.5f); // 1/1000 of the way to white
    m_renderer.FinishImage();
    m_palettes.ops.SetColorTransform(previous);
}

TEST_F(Frame, a_text_block_no_view_has_drawn_yet_renders_its_glyphs)
{
    GR_TestFonts fonts{GR_TestFonts::Options{.clockwise = true}};
    // Installs the test fonts until the end of the test. It has to come before the text is built,
    // and the fonts are declared first so that they outlive it.
    UT_Link<const GR_TextFontAccess>::Scope const installed(&fonts);
    GR_TextLayer text;
    text.setFillColor(kRed.AsInt64());
    text.insertCharacter('a');
    // The glyph's line box fills the canvas height.
    GR_Box2d const box = text.getPlainBox();
    // Moves the lower left corner of the text's box to the model's origin, which is the canvas's
    // lower left corner.
    text.translate(GR_Vector2d(-box.GetMin().x, -box.GetMin().y));
    Resize(40, 30, static_cast<float>(30.0 / (box.GetMax().y - box.GetMin().y)));
    // Confirms the starting point: nothing has prepared the text for drawing, so DrawText has to
    // obtain the glyphs itself.
    ASSERT_EQ(text.getDrawingCache(), nullptr);

    m_renderer.StartNewImage();
    m_canvas.SetBackground(VS_RGBA(255, 255, 255, 255));
    m_canvas.BeginDraw(false, true, false);
    m_renderer.DrawText(m_palettes.ops, &text);
    m_renderer.FinishImage();
    int red = 0;
    QImage const& image = *m_canvas.GetImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    // Only pixels of pure red count, not the blended ones at the glyph's edges, so the limit shows
    // a filled glyph without fixing its exact shape.
    EXPECT_GT(red, 50);
}
