// The same small scenes through the back ends: the QPainter canvas (without
// antialiasing), the OpenGL canvas and, for a vector drawing, the software
// renderer agree pixel for pixel away from shape edges, where the
// rasterisers may round differently.

#include "GLTestWindow.h"

#include "CGraphicOps.h"
#include "CM_ShareTextureData.h"
#include "CM_Texture.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_Matrix2x3.h"
#include "GR_VectorDrawingObj.h"
#include "PaletteTestUtil.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "VS_CanvasCG.h"
#include "VS_CanvasObj.h"
#include "VS_CanvasObjManager.h"
#include "VS_FrameworkCG.h"
#include "VS_FrameworkGL.h"
#include "VectorModelTestUtil.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = 64;

// Recorded once: opaque and half-transparent triangles, a fan, a strip and
// an indexed set, in normalised device coordinates.
std::unique_ptr<VS_CanvasObj> Scene(VS_CanvasObjBuilder& b)
{
    b.Begin(false);
    b.BeginTriangleList();
    b.AddColor(VS_RGBA(200, 30, 30, 255));
    for (VS_Vector const& p :
         {VS_Vector(-0.9f, -0.9f, 0), VS_Vector(0.6f, -0.8f, 0), VS_Vector(-0.2f, 0.7f, 0)})
        b.AddVertice(p);
    b.EndObject();
    b.BeginTriangleFan();
    b.AddColor(VS_RGBA(20, 160, 40, 128));
    for (VS_Vector const& p : {VS_Vector(0.0f, 0.0f, 0), VS_Vector(0.8f, -0.3f, 0), VS_Vector(0.9f, 0.5f, 0),
                               VS_Vector(0.3f, 0.9f, 0), VS_Vector(-0.5f, 0.6f, 0)})
        b.AddVertice(p);
    b.EndObject();
    b.BeginTriangleStrip();
    b.AddColor(VS_RGBA(30, 40, 220, 200));
    for (VS_Vector const& p : {VS_Vector(-0.95f, 0.2f, 0), VS_Vector(-0.85f, 0.95f, 0),
                               VS_Vector(-0.4f, 0.1f, 0), VS_Vector(-0.3f, 0.85f, 0)})
        b.AddVertice(p);
    b.EndObject();
    b.BeginIndexedTriangleSet();
    b.AddColor(VS_RGBA(240, 200, 20, 255));
    for (int i : {0, 1, 2})
        b.AddIndex(i);
    for (VS_Vector const& p :
         {VS_Vector(0.2f, -0.95f, 0), VS_Vector(0.95f, -0.9f, 0), VS_Vector(0.7f, -0.45f, 0)})
        b.AddVertice(p);
    b.EndObject();
    return std::unique_ptr<VS_CanvasObj>(b.End());
}

void DrawScene(VS_Canvas& canvas, VS_CanvasObj& scene)
{
    CGraphicOps ops{nullptr};
    ops.SetVisualCanvas(&canvas);
    canvas.SetBackground(VS_RGBA(250, 250, 250, 255));
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    scene.Draw(ops, nullptr, false, VS_Vector(-1, -1, 0), VS_Vector(1, 1, 0), 0xFF);
    canvas.EndDraw(true);
}

// Model units are pixels, the origin at the lower left corner, y up.
void FitToPixels(CGraphicOps& ops)
{
    ops.SetWindowCoord(0, 0, kSide, kSide);
    VS_Matrix projection;
    projection.ScaleMatrix(2.0f / kSide, 2.0f / kSide, 1.0f);
    projection.Translate(-1.0f, -1.0f, 0.0f);
    ops.SetProjectionMatrix(projection);
}

// A red square with a half-transparent blue square over it on a second
// layer, and a red triangle of its own; every region is filled, no outlines.
class DrawingScene
{
public:
    DrawingScene()
    {
        GR_Layer& bottom = vectortest::AddLayer(m_drawing);
        vectortest::AddStroke(bottom, vectortest::Square(6, 6, 40));
        vectortest::AddStroke(bottom, vectortest::Polyline({{50, 10}, {60, 10}, {55, 40}, {50, 10}}));
        bottom.FindContainingContour({26, 26})->SetContourColor(GR_Color::CreateWith(palettetest::kRed));
        bottom.FindContainingContour({55, 15})->SetContourColor(GR_Color::CreateWith(palettetest::kRed));
        GR_Layer& top = vectortest::AddLayer(m_drawing);
        vectortest::AddStroke(top, vectortest::Square(24, 24, 34));
        top.FindContainingContour({40, 40})->SetContourColor(GR_Color::CreateWith(palettetest::kHalfBlue));
    }
    GR_VectorDrawingObj& Drawing() { return m_drawing; }

private:
    GR_VectorDrawingObj m_drawing;
};

void DrawOnCanvas(VS_Canvas& canvas, GR_VectorDrawingObj& drawing)
{
    palettetest::Palettes palettes(CGraphicOps::DefaultRenderer());
    FitToPixels(palettes.ops);
    palettes.ops.SetVisualCanvas(&canvas);
    canvas.SetBackground(VS_RGBA(250, 250, 250, 255));
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    drawing.Draw(palettes.ops);
    canvas.EndDraw(true);
}

CM_ColorId_t const kNoImageTexture(301);

// A palette texture whose value was read without its image.
void AddTextureWithoutImage(palettetest::Palettes& palettes)
{
    auto* none = new CM_Texture();
    none->SetTiling(palettes.style, false);
    none->m_id = kNoImageTexture;
    palettes.palette->AddColor(none);
}

// The drawing through the software renderer, with the test palettes and what
// `prepare` adds to them.
QImage DrawWithSoftwareRenderer(GR_VectorDrawingObj& drawing,
                                std::function<void(palettetest::Palettes&)> const& prepare)
{
    SR_BitMapRenderer renderer{true, true, false, false, true, true, false};
    palettetest::Palettes palettes(&renderer);
    prepare(palettes);
    FitToPixels(palettes.ops);
    SR_BitMapCanvasQImage software;
    software.Create(kSide, kSide, 32);
    palettes.ops.SetVisualCanvas(&software);
    renderer.StartNewImage();
    software.SetBackground(VS_RGBA(250, 250, 250, 255));
    software.BeginDraw(false, true, false);
    drawing.Draw(palettes.ops);
    renderer.FinishImage();
    return software.GetImage() ? *software.GetImage() : QImage();
}

int ChannelDifference(VS_RGBA a, VS_RGBA b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

using Picture = std::function<VS_RGBA(int x, int y)>; // rows from the bottom

// Pixels that differ by more than 2 must lie on an edge of either picture;
// edges may round differently, but not most of them.
void ExpectAlike(Picture const& a, Picture const& b, char const* what)
{
    int edgeMismatches = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            int const d = ChannelDifference(a(x, y), b(x, y));
            if (d <= 2)
                continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    int const nx = std::clamp(x + dx, 0, kSide - 1);
                    int const ny = std::clamp(y + dy, 0, kSide - 1);
                    edge = ChannelDifference(a(nx, ny), a(x, y)) > 2 ||
                           ChannelDifference(b(nx, ny), b(x, y)) > 2;
                }
            EXPECT_TRUE(edge) << what << ": pixel " << x << ", " << y << " differs by " << d;
            ++edgeMismatches;
        }
    EXPECT_LT(edgeMismatches, kSide * kSide / 25) << what;
}

} // namespace

TEST(BackEndComparison, the_same_scene_matches_on_the_qpainter_and_opengl_canvases)
{
    gltest::GLWindow window(kSide, kSide);
    ASSERT_TRUE(window.exposed) << "no OpenGL window";
    VS_CanvasCG painter(kSide, kSide, false);
    std::unique_ptr<VS_CanvasObj> const scene = Scene(painter.GetBuilder());
    ASSERT_TRUE(scene);
    DrawScene(painter, *scene);
    DrawScene(window.canvas, *scene);

    // Rows: the QPainter bitmap counts from the top, GL from the bottom.
    Picture const cg = [&](int x, int y) { return painter.GetPixel(unsigned(x), unsigned(kSide - 1 - y)); };
    Picture const gl = [&](int x, int y) { return window.canvas.GetPixel(unsigned(x), unsigned(y)); };
    ExpectAlike(cg, gl, "QPainter and OpenGL");
}

TEST(BackEndComparison, a_drawing_matches_on_the_qpainter_and_opengl_canvases_and_the_software_renderer)
{
    DrawingScene scene;
    gltest::GLWindow window(kSide, kSide);
    ASSERT_TRUE(window.exposed) << "no OpenGL window";
    VS_CanvasCG painter(kSide, kSide, false);
    // OpenGL first: a layer's recorded object is cached by id and scale
    // alone, and the one the QPainter canvas records (filled paths) shows
    // nothing on the OpenGL canvas.
    DrawOnCanvas(window.canvas, scene.Drawing());
    DrawOnCanvas(painter, scene.Drawing());

    QImage const image = DrawWithSoftwareRenderer(scene.Drawing(), [](palettetest::Palettes&) {});
    ASSERT_EQ(image.width(), kSide);

    Picture const cg = [&](int x, int y) { return painter.GetPixel(unsigned(x), unsigned(kSide - 1 - y)); };
    Picture const gl = [&](int x, int y) { return window.canvas.GetPixel(unsigned(x), unsigned(y)); };
    Picture const sr = [&](int x, int y) {
        QRgb const p = image.pixel(x, kSide - 1 - y);
        return VS_RGBA(qRed(p), qGreen(p), qBlue(p), qAlpha(p));
    };
    // The scene is really there: red alone, blue over red, blue over the background.
    for (auto const& [name, picture] :
         {std::pair{"QPainter", cg}, std::pair{"OpenGL", gl}, std::pair{"software", sr}}) {
        EXPECT_GT(picture(12, 12).r, 240) << name;
        EXPECT_LT(picture(12, 12).b, 10) << name;
        EXPECT_GT(picture(30, 30).b, 100) << name;
        EXPECT_LT(picture(30, 30).r, 160) << name;
        EXPECT_GT(picture(52, 52).r, 100) << name;
        EXPECT_GT(picture(2, 60).g, 240) << name << ": background";
    }
    ExpectAlike(cg, gl, "QPainter and OpenGL");
    ExpectAlike(cg, sr, "QPainter and the software renderer");
    ExpectAlike(gl, sr, "OpenGL and the software renderer");
}

namespace {

// Draws the drawing as a view's repaint does, limited to `damage` (window
// pixels, rows from the top) unless it is empty.
void RepaintDrawing(VS_Canvas& canvas, palettetest::Palettes& palettes, GR_VectorDrawingObj& drawing,
                    UT_Rect const& damage)
{
    FitToPixels(palettes.ops);
    palettes.ops.SetVisualCanvas(&canvas);
    canvas.SetBackground(VS_RGBA(250, 250, 250, 255));
    ASSERT_TRUE(canvas.SetDamage(damage));
    palettes.ops.m_drawWindow = GR_Box2d();
    if (!damage.IsEmpty())
        palettes.ops.m_drawWindow.SetPoints(GR_Point2d(damage.left, damage.top),
                                            GR_Point2d(damage.right, damage.bottom));
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    drawing.Draw(palettes.ops);
    canvas.EndDraw(true);
    palettes.ops.m_drawWindow = GR_Box2d();
    canvas.SetDamage(UT_Rect());
}

// After both squares and the triangle change colour, a repaint limited to
// the triangle shows its new colour, keeps the squares' old picture, and
// inside the damage equals the whole repaint that follows pixel for pixel.
void ExpectLimitedRepaintEqualsWhole(VS_Canvas& canvas, std::function<VS_RGBA(int x, int row)> const& pixel,
                                     char const* what)
{
    DrawingScene scene;
    palettetest::Palettes palettes(CGraphicOps::DefaultRenderer());
    ASSERT_NO_FATAL_FAILURE(RepaintDrawing(canvas, palettes, scene.Drawing(), UT_Rect()));
    VS_RGBA const squareBefore = pixel(12, kSide - 1 - 12);
    ASSERT_GT(squareBefore.r, 240) << what;

    GR_Layer& bottom = *scene.Drawing().GetBottomLayer();
    bottom.FindContainingContour({26, 26})->SetContourColor(GR_Color::CreateWith(palettetest::kHalfBlue));
    bottom.FindContainingContour({55, 15})->SetContourColor(GR_Color::CreateWith(palettetest::kHalfBlue));
    // As an edit of the layer does, its recording goes.
    VS_CanvasObjManager::Instance().DestroyAllCanvasObj(bottom.GetCanvasObjId());
    // Around the triangle (x 50..60, y 10..40, y up), rows from the top.
    UT_Rect const damage(46, kSide - 44, kSide, kSide - 6);
    ASSERT_NO_FATAL_FAILURE(RepaintDrawing(canvas, palettes, scene.Drawing(), damage));
    std::vector<VS_RGBA> limited;
    for (int row = 0; row < kSide; ++row)
        for (int x = 0; x < kSide; ++x)
            limited.push_back(pixel(x, row));
    EXPECT_EQ(pixel(12, kSide - 1 - 12), squareBefore) << what << ": the limited repaint drew outside";
    EXPECT_GT(pixel(55, kSide - 1 - 15).b, 100) << what << ": the limited repaint missed the triangle";

    ASSERT_NO_FATAL_FAILURE(RepaintDrawing(canvas, palettes, scene.Drawing(), UT_Rect()));
    EXPECT_GT(pixel(12, kSide - 1 - 12).b, 100) << what << ": the whole repaint";
    int differing = 0;
    for (int row = damage.top; row < damage.bottom; ++row)
        for (int x = damage.left; x < damage.right; ++x)
            differing += !(pixel(x, row) == limited[std::size_t(row * kSide + x)]);
    EXPECT_EQ(differing, 0) << what;
}

} // namespace

TEST(BackEndComparison, a_repaint_limited_to_a_change_equals_a_whole_one_on_the_opengl_and_qpainter_canvases)
{
    gltest::GLWindow window(kSide, kSide);
    ASSERT_TRUE(window.exposed) << "no OpenGL window";
    ExpectLimitedRepaintEqualsWhole(
        window.canvas,
        [&](int x, int row) { return window.canvas.GetPixel(unsigned(x), unsigned(kSide - 1 - row)); },
        "OpenGL");
    VS_CanvasCG painter(kSide, kSide, false);
    ExpectLimitedRepaintEqualsWhole(
        painter, [&](int x, int row) { return painter.GetPixel(unsigned(x), unsigned(row)); }, "QPainter");
}

namespace {

// The square (0, 0)-(32, 32) filled with that texture, its unit square
// stretched over the square, drawn with the back end's framework current;
// the framework's shaders and the layer's recording go afterwards.
void DrawMissingTexture(VS_Canvas& canvas, VS_Framework& framework)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = vectortest::AddLayer(drawing);
    vectortest::AddStroke(layer, vectortest::Square(0, 0, 32));
    layer.FindContainingContour({16, 16})->SetContourColor(
        GR_Color::CreateWith(kNoImageTexture, GR_Matrix2x3::CreateScale(GR_Vector2d(32, 32))));
    VS_Framework* const previous = VS_Framework::Instance();
    VS_Framework::SetInstance(&framework);
    {
        palettetest::Palettes palettes(CGraphicOps::DefaultRenderer());
        AddTextureWithoutImage(palettes);
        FitToPixels(palettes.ops);
        palettes.ops.SetVisualCanvas(&canvas);
        canvas.SetBackground(VS_RGBA(250, 250, 250, 255));
        EXPECT_TRUE(canvas.BeginDraw(true, true, false));
        drawing.Draw(palettes.ops);
        canvas.EndDraw(true);
    }
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    cache.DestroyAllCanvasObj(layer.GetCanvasObjId());
    cache.DestroyAllCanvasObj(
        static_cast<VS_CanvasObjId>(CM_ShareTextureData::GetPlaceholder().GetCanvasId()));
    VS_Framework::SetInstance(previous);
}

} // namespace

TEST(BackEndComparison, a_texture_without_its_image_shows_the_same_checkerboard_on_every_back_end)
{
    gltest::GLWindow window(kSide, kSide);
    ASSERT_TRUE(window.exposed) << "no OpenGL window";
    DrawMissingTexture(window.canvas, VS_FrameworkGL::GetInstance());
    VS_CanvasCG painter(kSide, kSide, false);
    DrawMissingTexture(painter, VS_FrameworkCG::GetInstance());

    GR_VectorDrawingObj drawing;
    GR_Layer& layer = vectortest::AddLayer(drawing);
    vectortest::AddStroke(layer, vectortest::Square(0, 0, 32));
    layer.FindContainingContour({16, 16})->SetContourColor(
        GR_Color::CreateWith(kNoImageTexture, GR_Matrix2x3::CreateScale(GR_Vector2d(32, 32))));
    QImage const image = DrawWithSoftwareRenderer(drawing, AddTextureWithoutImage);
    ASSERT_EQ(image.width(), kSide);

    Picture const cg = [&](int x, int y) { return painter.GetPixel(unsigned(x), unsigned(kSide - 1 - y)); };
    Picture const gl = [&](int x, int y) { return window.canvas.GetPixel(unsigned(x), unsigned(y)); };
    Picture const sr = [&](int x, int y) {
        QRgb const p = image.pixel(x, kSide - 1 - y);
        return VS_RGBA(qRed(p), qGreen(p), qBlue(p), qAlpha(p));
    };
    VS_RGBA const red(255, 0, 0, 255), background(250, 250, 250, 255);
    for (auto const& [name, picture] :
         {std::pair{"QPainter", cg}, std::pair{"OpenGL", gl}, std::pair{"software", sr}}) {
        // The centres of the square's four 16 x 16 cells (rows from the bottom).
        VS_RGBA const lowerLeft = picture(8, 8), lowerRight = picture(24, 8);
        EXPECT_EQ(picture(24, 24), lowerLeft) << name << ": diagonal cells alike";
        EXPECT_EQ(picture(8, 24), lowerRight) << name;
        EXPECT_TRUE((lowerLeft == red && lowerRight == background) ||
                    (lowerRight == red && lowerLeft == background))
            << name << ": one diagonal opaque red, the other transparent";
        EXPECT_EQ(picture(48, 48), background) << name << ": outside the square";
    }
    ExpectAlike(cg, gl, "QPainter and OpenGL");
    ExpectAlike(cg, sr, "QPainter and the software renderer");
}
