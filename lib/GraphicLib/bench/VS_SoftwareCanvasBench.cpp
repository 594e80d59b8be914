// The software canvases: a 1920 x 1080 picking pass of 10,000 triangles in
// their colour codes, beside QPainter's raster engine filling the same
// triangles without antialiasing; 5,000 brush segments of the round tip
// swept into the 2048 x 2048 one-bit canvas of stroke tracing.

#include "CGraphicOps.h"
#include "CPenStyle.h"
#include "GR_BrushShape.h"
#include "GR_ShapeBuilderList.h"
#include "VS_PickingCanvas.h"
#include "VS_VectorizationCanvas.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTriangles = 10'000;

struct Triangle
{
    QPointF corners[3]; // pixels
    VS_RGBA colour;
};

std::vector<Triangle> const& Triangles()
{
    // Built on the first call and kept, so both benchmarks draw the same triangles and making them
    // is not part of a later pass.
    static std::vector<Triangle> const triangles = [] {
        std::mt19937 engine(7);
        std::uniform_real_distribution<double> x(0.0, kWidth);
        std::uniform_real_distribution<double> y(0.0, kHeight);
        // Corners lie within 40 pixels of the centre on each axis, and centres can fall anywhere
        // in the image, so some triangles reach past its edges and have to be clipped.
        std::uniform_real_distribution<double> offset(-40.0, 40.0);
        std::vector<Triangle> list;
        // Counting starts at 1, so no triangle is given the code 0.
        for (int i = 1; i <= kTriangles; ++i) {
            QPointF const centre(x(engine), y(engine));
            Triangle t;
            for (QPointF& corner : t.corners)
                corner = centre + QPointF(offset(engine), offset(engine));
            t.colour = VS_RGBA(static_cast<unsigned long>(i));
            list.push_back(t);
        }
        return list;
    }();
    return triangles;
}

void BM_PickingPassOf10000Triangles(benchmark::State& state)
{
    VS_PickingCanvas canvas(kWidth, kHeight, false);
    // Normalized device coordinates of the pixels, as a view's matrices give them.
    std::vector<VS_Vector> vertices;
    // Pixel x of 0, 960 and 1,920 becomes -1, 0 and 1; y is turned over, so that row 0 becomes 1
    // and row 1,080 becomes -1. The conversion is done once, outside the timing.
    for (Triangle const& t : Triangles())
        for (QPointF const& p : t.corners)
            vertices.emplace_back(static_cast<float>(p.x() / (kWidth / 2.0) - 1.0),
                                  static_cast<float>(1.0 - p.y() / (kHeight / 2.0)), 0.0f);
    for (auto _ : state) {
        canvas.BeginDraw(true, true, false);
        for (std::size_t i = 0; i < Triangles().size(); ++i) {
            // One colour goes with each SetArray call, hence a call for every triangle. The whole
            // array is passed each time and the start index picks the corners: triangle 2 uses
            // vertices 6 to 8.
            canvas.SetArray(vertices.data(), vertices.size(), Triangles()[i].colour);
            canvas.RenderVertices(VS_CanvasObjBuilder::TriangleList, 3, static_cast<unsigned>(3 * i), nullptr,
                                  nullptr);
        }
        canvas.EndDraw(false);
        benchmark::DoNotOptimize(canvas.GetPixel(kWidth / 2, kHeight / 2));
    }
    state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_PickingPassOf10000Triangles)->Unit(benchmark::kMillisecond);

void BM_QPainterRasterOf10000Triangles(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    for (auto _ : state) {
        // A new QImage has undefined contents, and each pass must start from an empty one; the
        // clearing is timed too.
        image.fill(0);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Without a pen the outline is not stroked, which leaves just the fill to compare.
        painter.setPen(Qt::NoPen);
        for (Triangle const& t : Triangles()) {
            painter.setBrush(QColor(t.colour.r, t.colour.g, t.colour.b));
            painter.drawPolygon(t.corners, 3);
        }
        // Ends painting before the pixel is read and keeps the painter's finishing work in the
        // measured pass.
        painter.end();
        benchmark::DoNotOptimize(image.pixel(kWidth / 2, kHeight / 2));
    }
    state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_QPainterRasterOf10000Triangles)->Unit(benchmark::kMillisecond);

// A wandering stroke across the square, its size swelling with the pressure,
// of 5,000 segments (argument; 500 first for the quick check).
void BM_BrushSegmentsIntoVectorizationCanvas(benchmark::State& state)
{
    int const segments = static_cast<int>(state.range(0));
    VS_VectorizationCanvas canvas(2048, 2048);
    CGraphicOps ops(nullptr);
    ops.SetVisualCanvas(&canvas);
    GR_BrushShape const& tip = *GR_ShapeBuilderList::Instance()->GetShape(CPenStyle::kDefaultDisc);
    std::mt19937 engine(11);
    std::uniform_real_distribution<double> step(-12.0, 12.0);
    std::uniform_real_distribution<double> size(2.0, 20.0);
    // Points and sizes each start with one entry and gain one per segment, so segment i can use
    // entries i and i + 1 up to the last.
    std::vector<GR_Point2d> points{{1024, 1024}};
    std::vector<double> sizes{size(engine)};
    for (int i = 0; i < segments; ++i) {
        GR_Point2d const& p = points.back();
        // Both coordinates are computed before the vector grows, which may leave p dangling; p
        // must not be used after this call. The clamp keeps a margin of 30 pixels to the border,
        // more than the largest size of 20.
        points.emplace_back(std::clamp(p.x + step(engine), 30.0, 2018.0),
                            std::clamp(p.y + step(engine), 30.0, 2018.0));
        sizes.push_back(size(engine));
    }
    for (auto _ : state) {
        // The path is fixed before the loop, so each pass sweeps the same segments and the time
        // covers drawing alone.
        canvas.BeginDraw(true, true, false);
        for (int i = 0; i < segments; ++i)
            tip.draw(ops, points[i], points[i + 1], sizes[i], sizes[i + 1]);
        canvas.EndDraw(false);
        benchmark::DoNotOptimize(canvas.GetBitmap().GetRow(1024)[128]);
    }
    // Reports segments per second, which makes the runs of 500 and 5,000 comparable.
    state.SetItemsProcessed(state.iterations() * segments);
}
BENCHMARK(BM_BrushSegmentsIntoVectorizationCanvas)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
