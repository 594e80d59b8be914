// The same small scene through both on-screen back ends: the QPainter
// canvas (without antialiasing) and the OpenGL canvas agree pixel for pixel
// away from shape edges, where the two rasterisers may round differently.

#include "GLTestWindow.h"

#include "CGraphicOps.h"
#include "VS_CanvasCG.h"
#include "VS_CanvasObj.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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

int Difference(VS_RGBA a, VS_RGBA b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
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
    auto cg = [&](int x, int y) { return painter.GetPixel(unsigned(x), unsigned(kSide - 1 - y)); };
    auto gl = [&](int x, int y) { return window.canvas.GetPixel(unsigned(x), unsigned(y)); };
    int edgeMismatches = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            int const d = Difference(cg(x, y), gl(x, y));
            if (d <= 2)
                continue;
            // Away from edges (all eight neighbours alike in both pictures)
            // the two must agree.
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    int const nx = std::clamp(x + dx, 0, kSide - 1);
                    int const ny = std::clamp(y + dy, 0, kSide - 1);
                    edge = Difference(cg(nx, ny), cg(x, y)) > 2 || Difference(gl(nx, ny), gl(x, y)) > 2;
                }
            EXPECT_TRUE(edge) << "pixel " << x << ", " << y << " differs by " << d;
            ++edgeMismatches;
        }
    EXPECT_LT(edgeMismatches, kSide * kSide / 25) << "edges may round differently, but not most of them";
}
