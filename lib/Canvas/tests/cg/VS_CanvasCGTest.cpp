/*
 * Drives the QPainter back end and reads the results back as pixels, mostly on a small bitmap
 * canvas and in a few tests on canvases carried by widgets. Shapes and paths go through the
 * canvas's builder between BeginDraw and EndDraw, and GetPixel then reports what was painted.
 * Shaders, colour references and flatten groups reach the same canvas through the fixture's
 * CGraphicOps. The current framework, the open painter, the scope count and the object cache are
 * shared by the whole process, so tests that change them restore them before they end.
 */
#include "VS_CanvasCG.h"

#include "VS_CanvasBackEnds.h"

#include "BM_PixelMap.h"
#include "CGraphicOps.h"
#include "CM_Color.h"
#include "PL_Window.h"
#include "SetCurrentCGContext.h"
#include "VS_CGWindowSurface.h"
#include "VS_CanvasObjManager.h"
#include "VS_FrameworkCG.h"
#include "VS_GradientShaderCG.h"
#include "VS_TestFloodShader.h"
#include "VS_TextureShaderCG.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

VS_RGBA const kWhite(255, 255, 255, 255);
VS_RGBA const kRed(255, 0, 0, 255);
VS_RGBA const kBlue(0, 0, 255, 255);
// Differs from the white background, so a read outside the bitmap can't pass for a pixel that was
// left unpainted.
VS_RGBA const kOpaqueBlack(0, 0, 0, 255);

// A 40 x 40 bitmap canvas without antialiasing, identity matrices: a pixel
// (column x, row y from the top) is covered by normalised device
// coordinates x / 20 - 1 .. and 1 - y / 20 ...
class BitmapCanvas : public testing::Test
{
protected:
    // With antialiasing off a pixel is either painted or not, which lets the tests compare colours
    // exactly and count pixels.
    BitmapCanvas() : canvas(kSide, kSide, false)
    {
        canvas.SetBackground(kWhite);
        ops.SetVisualCanvas(&canvas);
    }

    // At divides by 20, half of this side, so the two must change together. At(10, 0) gives (-0.5,
    // 1): a quarter of the way across, on the top edge.
    static constexpr int kSide = 40;
    // Normalised device coordinates of the pixel corner (x, y), rows from the top.
    static VS_Vector At(float x, float y) { return VS_Vector(x / 20.0f - 1.0f, 1.0f - y / 20.0f, 0.0f); }

    VS_CanvasObjBuilder& B() { return canvas.GetBuilder(); }
    void Shape(void (VS_CanvasObjBuilder::*begin)(), std::vector<VS_Vector> const& points, VS_RGBA colour)
    {
        (B().*begin)();
        // The colour is given once, ahead of the points, and holds for the whole shape.
        B().AddColor(colour);
        for (VS_Vector const& p : points)
            B().AddVertice(p);
        B().EndObject();
    }
    // The square between pixel corners (x0, y0) and (x1, y1) as a path; the
    // path's colour becomes the fill colour.
    void SquarePath(float x0, float y0, float x1, float y1, VS_RGBA colour, bool sub = false)
    {
        // A sub-path joins the path already begun, so one FillPath fills both; a plain BeginPath
        // starts afresh.
        if (sub)
            B().BeginSubPath();
        else
            B().BeginPath();
        B().AddColor(colour);
        for (VS_Vector const& p : {At(x0, y0), At(x1, y0), At(x1, y1), At(x0, y1)})
            B().AddVertice(p);
        // Ending the object leaves the path unpainted. The caller then chooses between filling it
        // with FillPath and clipping to it with SetClippingPathImpl.
        B().EndObject();
    }
    VS_RGBA Pixel(unsigned x, unsigned y) { return canvas.GetPixel(x, y); }
    // Pixels that are not the background.
    int Painted()
    {
        // The comparison is with kWhite, so a shape painted white would count as nothing.
        int count = 0;
        for (unsigned y = 0; y < kSide; ++y)
            for (unsigned x = 0; x < kSide; ++x)
                count += !(Pixel(x, y) == kWhite);
        return count;
    }

    // Declared before ops, which is given its address, and therefore destroyed after it.
    VS_CanvasCG canvas;
    CGraphicOps ops{nullptr};
};

} // namespace

TEST(QPainterCanvas, a_window_canvas_measures_its_viewport_from_the_bottom_of_the_window)
{
    QWidget window;
    window.resize(400, 300);
    QWidget carrier(&window);
    carrier.setGeometry(0, 0, 100, 50);
    VS_CanvasCG canvas;
    ASSERT_TRUE(canvas.Create(PL_Window(&carrier)));
    canvas.SetWindowPos(10, 20, 100, 50);
    // y = 300 - 50 - 20.
    VS_Vector corner = canvas.GetViewportMatrix().TransformVector(VS_Vector(-1.0f, -1.0f, 0.0f));
    EXPECT_FLOAT_EQ(corner.x, 10.0f);
    EXPECT_FLOAT_EQ(corner.y, 230.0f);
    VS_Vector const far = canvas.GetViewportMatrix().TransformVector(VS_Vector(1.0f, 1.0f, 0.0f));
    // The far corner is the near one plus the size, 10 + 100 and 230 + 50, so y grows upwards
    // here, unlike the rows that At counts.
    EXPECT_FLOAT_EQ(far.x, 110.0f);
    EXPECT_FLOAT_EQ(far.y, 280.0f);

    // A carrier placed inside the window adds its offset.
    carrier.setGeometry(30, 40, 100, 50);
    canvas.SetWindowPos(0, 0, 100, 50);
    corner = canvas.GetViewportMatrix().TransformVector(VS_Vector(-1.0f, -1.0f, 0.0f));
    EXPECT_FLOAT_EQ(corner.x, 30.0f);
    // 300 - 50 - 0 - 40: the carrier's top offset moves the viewport down, which lowers y.
    EXPECT_FLOAT_EQ(corner.y, 210.0f);
    int x = 0, y = 0;
    unsigned w = 0, h = 0;
    canvas.GetWindowPos(x, y, w, h);
    // The position comes back as it was set; the carrier's offset of 30 goes into the viewport
    // matrix alone.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, 100u);
}

TEST(QPainterCanvas, a_strip_fills_the_polygon_of_its_odd_vertices_backwards_then_its_even_ones)
{
    // The vertices of a strip zigzag between two sides, so joining them in order would cross the
    // shape. For 4 vertices at top left, top right, bottom left and bottom right, the order 3, 1,
    // 0, 2 walks bottom right, top right, top left, bottom left: the square's edge.
    struct Case
    {
        unsigned count;
        std::vector<unsigned> outline;
    };
    for (Case const& c :
         {Case{3, {1, 0, 2}}, Case{4, {3, 1, 0, 2}}, Case{5, {3, 1, 0, 2, 4}}, Case{6, {5, 3, 1, 0, 2, 4}}})
        EXPECT_EQ(VS_CanvasCG::StripOutline(c.count), c.outline) << c.count;
}

TEST_F(BitmapCanvas, shapes_with_too_few_vertices_draw_nothing)
{
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    // Each shape is one vertex short: a line needs two and the triangle forms need three.
    Shape(&VS_CanvasObjBuilder::BeginPolyline, {At(5, 5)}, kRed);
    Shape(&VS_CanvasObjBuilder::BeginTriangleFan, {At(5, 5), At(30, 30)}, kRed);
    Shape(&VS_CanvasObjBuilder::BeginTriangleStrip, {At(5, 5), At(30, 30)}, kRed);
    Shape(&VS_CanvasObjBuilder::BeginTriangleList, {At(5, 5), At(30, 30)}, kRed);
    canvas.EndDraw(true);
    EXPECT_EQ(Painted(), 0);
}

TEST_F(BitmapCanvas, filled_shapes_cover_their_pixels_with_rows_counted_from_the_top)
{
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    // A square of the top left 10 x 10 pixels, as a strip of 4.
    Shape(&VS_CanvasObjBuilder::BeginTriangleStrip, {At(0, 0), At(10, 0), At(0, 10), At(10, 10)}, kRed);
    canvas.EndDraw(true);
    EXPECT_EQ(Pixel(0, 0), kRed);
    EXPECT_EQ(Pixel(9, 9), kRed);
    // The right and bottom edges are exclusive: corners 0 to 10 cover pixels 0 to 9. The count of
    // 100 then rules out stray pixels elsewhere.
    EXPECT_EQ(Pixel(10, 9), kWhite);
    EXPECT_EQ(Pixel(9, 10), kWhite);
    EXPECT_EQ(Painted(), 100);
}

TEST_F(BitmapCanvas, pixels_outside_the_bitmap_and_on_a_window_canvas_read_opaque_black)
{
    // kSide is the first index past the end, in x here and in y on the next line.
    EXPECT_EQ(Pixel(kSide, 0), kOpaqueBlack);
    EXPECT_EQ(Pixel(0, kSide), kOpaqueBlack);
    VS_CanvasCG window;
    EXPECT_EQ(window.GetPixel(0, 0), kOpaqueBlack);
}

TEST_F(BitmapCanvas, transparency_decides_whether_a_colour_keeps_its_alpha)
{
    struct Case
    {
        bool transparency;
        int red;
    };
    for (Case const& c : {Case{false, 0}, Case{true, 127}}) {
        B().SetTransparency(c.transparency);
        // Starting a frame clears to white again. Without that the second round would blend over
        // the black of the first and read 0 instead of 127.
        ASSERT_TRUE(canvas.BeginDraw(true, true, false));
        // Half-transparent black over white.
        Shape(&VS_CanvasObjBuilder::BeginTriangleFan, {At(0, 0), At(20, 0), At(20, 20), At(0, 20)},
              VS_RGBA(0, 0, 0, 128));
        canvas.EndDraw(true);
        // With transparency, black at alpha 128 leaves 255 * (1 - 128 / 255) = 127 of the white;
        // without it the colour is painted as opaque and leaves 0. The tolerance of 1 allows for
        // rounding.
        EXPECT_NEAR(Pixel(5, 5).r, c.red, 1) << c.transparency;
        EXPECT_EQ(Pixel(5, 5).a, 255);
    }
}

TEST_F(BitmapCanvas, paths_fill_by_winding_and_clip_until_cleared)
{
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    // Two overlapping squares turning the same way: the overlap is filled.
    SquarePath(0, 0, 10, 10, kRed);
    SquarePath(5, 5, 15, 15, kRed, true);
    B().FillPath();
    // Pixel (7, 7) lies in both squares. An odd-even fill would leave a hole there, while winding
    // counts 2 and fills it.
    EXPECT_EQ(Pixel(7, 7), kRed);
    EXPECT_EQ(Pixel(12, 12), kRed);

    SquarePath(20, 20, 30, 30, kRed);
    // The current path becomes the clip, so the square has to be built first. The blue path that
    // follows spans the canvas but reaches only pixels 20 to 29 in both directions.
    canvas.SetClippingPathImpl();
    SquarePath(0, 0, 40, 40, kBlue);
    B().FillPath();
    canvas.ClearClippingPathImpl();
    EXPECT_EQ(Pixel(25, 25), kBlue);
    EXPECT_EQ(Pixel(35, 35), kWhite) << "clipped";
    EXPECT_EQ(Pixel(12, 12), kRed) << "clipped";

    SquarePath(0, 30, 40, 40, kBlue);
    B().FillPath();
    EXPECT_EQ(Pixel(35, 35), kBlue) << "the clip is gone";
    canvas.EndDraw(true);
}

TEST_F(BitmapCanvas, a_stencil_layer_clips_to_the_paths_filled_while_it_was_open)
{
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    canvas.BeginStencil(true, nullptr, VS_Vector(), VS_Vector());
    SquarePath(10, 10, 20, 20, kRed);
    B().FillPath();
    canvas.EndStencil();
    SquarePath(0, 0, 40, 40, kBlue);
    B().FillPath();
    EXPECT_EQ(Pixel(15, 15), kBlue);
    EXPECT_EQ(Pixel(25, 25), kWhite);
    // EndStencil closes the layer but leaves its clip in force, as the white pixel at (25, 25)
    // shows; it takes ClearStencil to lift it.
    canvas.ClearStencil();
    SquarePath(0, 0, 40, 40, kBlue);
    B().FillPath();
    EXPECT_EQ(Pixel(25, 25), kBlue);
    canvas.EndDraw(true);
}

TEST_F(BitmapCanvas, a_flatten_group_paints_its_shapes_once_in_the_group_colour)
{
    // Needed for the group colour to keep its alpha of 128; otherwise the group would come out
    // solid black.
    B().SetTransparency(true);
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    canvas.BeginFlatten(ops, true);
    EXPECT_TRUE(ops.m_flattening);
    SquarePath(0, 0, 20, 20, kRed);
    B().FillPath();
    SquarePath(10, 10, 30, 30, kRed);
    B().FillPath();
    EXPECT_EQ(Pixel(15, 15), kWhite) << "nothing is painted before the group ends";
    canvas.EndFlatten(ops, true, VS_RGBA(0, 0, 0, 128));
    EXPECT_FALSE(ops.m_flattening);
    canvas.EndDraw(true);
    EXPECT_EQ(Pixel(5, 5), Pixel(15, 15)) << "the overlap is painted once";
    // One coat of half-transparent black takes white to 127, two would take it to about 63. The
    // red given to the squares doesn't show: the group colour replaces it.
    EXPECT_NEAR(Pixel(15, 15).r, 127, 1);
    EXPECT_EQ(Pixel(35, 35), kWhite);
}

TEST_F(BitmapCanvas, a_colour_reference_fills_its_shapes_with_the_cached_shader)
{
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    VS_CanvasObjId const id = cache.GetUniqueId();
    // The reference names its shader by id, so the shader must be in the cache before the
    // reference begins.
    cache.AddCanvasObj(id, SmPtr<VS_Shader>(new VS_TestFloodShader(kBlue)), 0.0f);
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    canvas.BeginColorRefImpl(nullptr, 16, id, nullptr, VS_Vector(), VS_Vector(1, 1, 0), VS_Matrix());
    SquarePath(10, 10, 20, 20, kRed);
    B().FillPath();
    canvas.EndColorRefImpl(nullptr, 16, ops);
    canvas.EndDraw(true);
    // The cache outlives the test, so the entry is taken out again.
    cache.RemoveCanvasObj(id);
    EXPECT_EQ(Pixel(15, 15), kBlue);
    EXPECT_EQ(Pixel(25, 25), kWhite);
    // The shader floods the whole view, yet just the 10 x 10 square changes: the path bounds the
    // shader, and the path's own red is not used.
    EXPECT_EQ(Painted(), 100);

    // Without the shader flag the colour is simply taken.
    canvas.BeginColorRefImpl(nullptr, 0, id, &kRed, VS_Vector(), VS_Vector(), VS_Matrix());
    // The id was passed but not kept, since the flags are 0.
    EXPECT_EQ(canvas.GetReferenceId(), 0);
}

TEST_F(BitmapCanvas, textures_stand_upright_in_their_unit_square)
{
    // Red on the first row, blue on the second.
    BM_PixelMap<BM_PixelRgba32> bitmap(2, 2);
    for (unsigned x = 0; x < 2; ++x) {
        bitmap.SetPixelAt(x, 0u, BM_PixelRgba32{255, 0, 0, 255});
        bitmap.SetPixelAt(x, 1u, BM_PixelRgba32{0, 0, 255, 255});
    }
    VS_TextureShaderCG shader(&bitmap);
    ASSERT_FALSE(shader.GetImage().isNull());
    shader.SetTile(false);
    // The unit square fills the canvas.
    B().SetModelMatrix(VS_Matrix::CreateScale(VS_Vector(2, 2, 1)) *
                       VS_Matrix::CreateTranslate(VS_Vector(-1, -1, 0)));
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    shader.Draw(ops, nullptr, false, VS_Vector(), VS_Vector(1, 1, 0), 0);
    canvas.EndDraw(true);
    // Each texel covers 20 x 20 pixels, so row 5 samples the first bitmap row and row 35 the
    // second.
    EXPECT_EQ(Pixel(5, 5), kRed);
    EXPECT_EQ(Pixel(5, 35), kBlue);

    BM_PixelMap<BM_PixelRgba32> empty;
    EXPECT_TRUE(VS_TextureShaderCG(&empty).GetImage().isNull()) << "not drawable, so not drawn";
    EXPECT_TRUE(VS_TextureShaderCG(nullptr).GetImage().isNull());
}

TEST_F(BitmapCanvas, a_linear_gradient_runs_along_x_in_the_model_space)
{
    CM_StyleId const style;
    CM_Color colour(style, UT_String("g"), CM_Color::kLinearGradient, CM_ColorId_t(), false);
    colour.AddColorMarker(style, CM_GradientData(0.0, CM_Rgba(0, 0, 0, 255), 0));
    colour.AddColorMarker(style, CM_GradientData(1.0, CM_Rgba(255, 255, 255, 255), 0));
    VS_GradientShaderCG shader(&colour);
    // Scaling by 2 and then moving by -1 takes 0 to -1 and 1 to 1, so the unit square spans the
    // canvas. Moving first would give -2 to 0.
    B().SetModelMatrix(VS_Matrix::CreateScale(VS_Vector(2, 2, 1)) *
                       VS_Matrix::CreateTranslate(VS_Vector(-1, -1, 0)));
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    shader.Draw(ops, nullptr, true, VS_Vector(), VS_Vector(1, 1, 0), 16);
    canvas.EndDraw(true);
    ASSERT_NE(shader.GetShading(), nullptr);
    EXPECT_EQ(shader.GetShading()->type(), QGradient::LinearGradient);
    // Pixel centres set the expected values: 2.5 / 40 of 255 is about 16, 20.5 / 40 about 131 and
    // 38.5 / 40 about 245.
    EXPECT_LT(Pixel(2, 20).r, 20);
    EXPECT_NEAR(Pixel(20, 20).r, 128, 8);
    EXPECT_GT(Pixel(38, 20).r, 235);
    EXPECT_EQ(Pixel(20, 2), Pixel(20, 38)) << "constant along y";
}

TEST(QPainterCanvas, window_canvases_draw_only_inside_a_context_scope_which_opens_once)
{
    // The context scopes below open a painter only while this framework is current; the end of the
    // test shows the other case.
    VS_FrameworkCG::Install();
    QWidget window;
    window.resize(60, 40);
    QWidget carrier(&window);
    carrier.setGeometry(10, 0, 50, 40);
    std::unique_ptr<VS_Canvas> canvas(VS_FrameworkCG::GetInstance().CreateCanvas());
    auto& cg = static_cast<VS_CanvasCG&>(*canvas);
    cg.Create(PL_Window(&carrier));
    cg.SetWindowPos(0, 0, 50, 40);
    cg.SetBackground(kRed);
    EXPECT_FALSE(cg.BeginDraw(true, true, false)) << "no window context";
    {
        SetCurrentCGContext outer(&carrier);
        QPainter* const context = VS_CanvasCG::s_context;
        ASSERT_NE(context, nullptr);
        {
            SetCurrentCGContext inner(&carrier);
            EXPECT_EQ(VS_CanvasCG::s_context, context);
            // The count follows the nesting of scopes. The inner one reuses the outer painter and
            // must leave it open when it ends.
            EXPECT_EQ(SetCurrentCGContext::s_success, 2);
            ASSERT_TRUE(cg.BeginDraw(true, true, false));
            EXPECT_FALSE(cg.BeginDraw(true, true, false)) << "a frame is in progress";
            cg.EndDraw(true);
        }
        EXPECT_EQ(VS_CanvasCG::s_context, context);
    }
    EXPECT_EQ(VS_CanvasCG::s_context, nullptr);
    EXPECT_EQ(SetCurrentCGContext::s_success, 0);
    // BeginDraw was called three times, but the two refused calls, without a context and during a
    // frame, don't count.
    EXPECT_EQ(cg.GetDrawCount(), 1);

    // The carrier shows its part of the window's picture.
    QImage shown(50, 40, QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&shown);
        VS_CGWindowSurface::PaintWidget(&carrier, painter);
    }
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(49, 39), QColor(Qt::red));
    // The picture is in window coordinates: the carrier starts at x = 10, so x = 5 lies outside it
    // and stays transparent.
    QImage const& picture = VS_CGWindowSurface::For(&carrier)->GetImage();
    EXPECT_EQ(picture.pixelColor(5, 5).alpha(), 0) << "left of the carrier nothing was drawn";

    VS_Framework::SetInstance(nullptr);
    {
        SetCurrentCGContext other(&carrier);
        EXPECT_EQ(SetCurrentCGContext::s_success, 1) << "another back end only counts";
        EXPECT_EQ(VS_CanvasCG::s_context, nullptr);
    }
    EXPECT_EQ(SetCurrentCGContext::s_success, 0);
}

TEST(QPainterCanvas, the_framework_makes_antialiased_window_canvases_and_plain_picking_canvases)
{
    VS_FrameworkCG& framework = VS_FrameworkCG::GetInstance();
    // This back end offers no bitmap canvas through the framework and answers null, which callers
    // must expect.
    EXPECT_EQ(framework.CreateBitmapCanvas(), nullptr);
    VS_Canvas* picking = framework.CreatePickingCanvas(8, 4);
    ASSERT_NE(dynamic_cast<VS_CanvasCG*>(picking), nullptr);
    EXPECT_EQ(picking->GetDimension(), std::make_pair(8u, 4u));
    EXPECT_TRUE(picking->GetBuilder().SupportHighLevelContour());
    framework.DestroyCanvas(picking);
    framework.DestroyCanvas(nullptr);
}

TEST(QPainterCanvas, renderer_type_13_chooses_this_back_end_and_other_types_opengl)
{
    VS_CanvasBackEnds::Register();
    struct Case
    {
        int type;
        bool openGL;
    };
    for (Case const& c : {Case{13, false}, Case{14, true}, Case{15, true}, Case{0, true}}) {
        // Starts as the opposite of the expected answer, so the check passes only if the call
        // really writes it. For type 13 it goes in true and must come out false.
        bool usesOpenGL = !c.openGL;
        EXPECT_TRUE(VS_Framework::CreateForRendererType(c.type, usesOpenGL)) << c.type;
        EXPECT_EQ(usesOpenGL, c.openGL) << c.type;
        EXPECT_EQ(VS_FrameworkCG::IsCurrent(), !c.openGL) << c.type;
    }
    // The loop leaves a framework current for the whole process; this clears it for whatever runs
    // next.
    VS_Framework::SetInstance(nullptr);
}

// A damaged rectangle (rows from the top) limits the clearing and the
// drawing of the frames begun while it is set; lifting it draws whole
// frames again.
TEST_F(BitmapCanvas, a_damaged_rectangle_limits_a_frame_to_its_pixels)
{
    auto fullSquare = [&](VS_RGBA colour) {
        Shape(&VS_CanvasObjBuilder::BeginTriangleStrip, {At(0, 0), At(40, 0), At(0, 40), At(40, 40)}, colour);
    };
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    fullSquare(kRed);
    canvas.EndDraw(true);

    // The right and bottom edges are exclusive: columns 5 to 14 and rows 2 to 7, which makes the
    // 10 * 6 = 60 blue pixels counted below.
    ASSERT_TRUE(canvas.SetDamage(UT_Rect(5, 2, 15, 8)));
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    // Read before anything is drawn in this frame: the damaged pixels are already cleared to
    // white, while their neighbours keep the red of the previous frame.
    EXPECT_EQ(Pixel(5, 2), kWhite);
    EXPECT_EQ(Pixel(14, 7), kWhite);
    EXPECT_EQ(Pixel(4, 2), kRed);
    EXPECT_EQ(Pixel(5, 8), kRed);
    fullSquare(kBlue);
    canvas.EndDraw(true);
    int blue = 0;
    for (unsigned y = 0; y < kSide; ++y)
        for (unsigned x = 0; x < kSide; ++x)
            blue += Pixel(x, y) == kBlue;
    EXPECT_EQ(blue, 60);
    EXPECT_EQ(Pixel(5, 2), kBlue);
    EXPECT_EQ(Pixel(14, 7), kBlue);
    EXPECT_EQ(Pixel(15, 7), kRed);
    EXPECT_EQ(Pixel(14, 8), kRed);

    // An empty rectangle lifts the limit. It is set between frames, as the damage applies to
    // frames begun afterwards.
    ASSERT_TRUE(canvas.SetDamage(UT_Rect()));
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    fullSquare(kBlue);
    canvas.EndDraw(true);
    EXPECT_EQ(Painted(), kSide * kSide);
    EXPECT_EQ(Pixel(39, 39), kBlue);
}
