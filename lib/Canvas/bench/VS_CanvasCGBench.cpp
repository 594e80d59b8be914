// A recorded object of many triangles drawn through the QPainter back end
// onto a 1024 x 768 bitmap canvas, beside QPainter filling the same
// triangles, already in device coordinates, directly: the price of the
// canvas layer (replay, matrices, one path per triangle).

#include "CGraphicOps.h"
#include "VS_CanvasCG.h"
#include "VS_CanvasObj.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Small triangles spread over the view, in normalised device coordinates,
// from a fixed seed.
std::vector<VS_Vector> Triangles(int count)
{
    // The seed is the same on each call, so both benchmarks fill the same triangles for the same
    // count and their times can be compared.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> place(-0.95f, 0.95f);
    // Centres stay within 0.95 and corners move at most 0.05 from them, so no corner leaves the -1
    // to 1 view and no triangle is cut at its edge. A step of 0.05 is about 26 pixels across and
    // 19 down.
    std::uniform_real_distribution<float> step(-0.05f, 0.05f);
    std::vector<VS_Vector> vertices;
    for (int i = 0; i < count; ++i) {
        float const x = place(random);
        float const y = place(random);
        for (int k = 0; k < 3; ++k)
            vertices.emplace_back(x + step(random), y + step(random), 0.0f);
    }
    return vertices;
}

void BM_RecordedTrianglesThroughQPainterCanvas(benchmark::State& state)
{
    std::vector<VS_Vector> const vertices = Triangles(static_cast<int>(state.range(0)));
    VS_CanvasCG canvas(kWidth, kHeight, true);
    VS_CanvasObjBuilder& b = canvas.GetBuilder();
    b.Begin(false);
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
        b.BeginTriangleList();
        b.AddColor(VS_RGBA(static_cast<std::uint8_t>(i % 251), 80, 160, 255));
        for (std::size_t k = 0; k < 3; ++k)
            b.AddVertice(vertices[i + k]);
        b.EndObject();
    }
    // The builder hands over the finished recording here, and it is replayed unchanged in each
    // iteration, so recording stays outside the timed loop.
    std::unique_ptr<VS_CanvasObj> const recorded(b.End());
    CGraphicOps ops{nullptr};
    ops.SetVisualCanvas(&canvas);
    for (auto _ : state) {
        canvas.BeginDraw(true, true, false);
        recorded->Draw(ops, nullptr, false, VS_Vector(-1, -1, 0), VS_Vector(1, 1, 0), 0xFF);
        canvas.EndDraw(true);
        benchmark::DoNotOptimize(canvas.GetPixel(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordedTrianglesThroughQPainterCanvas)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_TrianglesThroughQPainterDirectly(benchmark::State& state)
{
    std::vector<VS_Vector> const vertices = Triangles(static_cast<int>(state.range(0)));
    std::vector<QPolygonF> triangles;
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
        QPolygonF triangle;
        // Maps -1..1 to pixels and turns y over, because image rows count from the top: y = 0.5
        // lands on row 0.5 * 768 / 2 = 192.
        for (std::size_t k = 0; k < 3; ++k)
            triangle << QPointF((vertices[i + k].x + 1.0) * kWidth / 2,
                                (1.0 - vertices[i + k].y) * kHeight / 2);
        triangles.push_back(triangle);
    }
    // The same pixel format as the canvas's own bitmap, so both sides pay the same blending cost.
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // This painter is opened and closed inside the timed loop, while the canvas keeps the one
        // made with its bitmap.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(image.rect(), Qt::white);
        painter.setPen(Qt::NoPen);
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            // 3 * i is the index of the triangle's first vertex, which gives the red used in the
            // recording: triangle 100 has 300 % 251 = 49 in both.
            painter.setBrush(QColor(static_cast<int>(3 * i % 251), 80, 160));
            painter.drawConvexPolygon(triangles[i]);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TrianglesThroughQPainterDirectly)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace
