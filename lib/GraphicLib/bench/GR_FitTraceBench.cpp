// Curve fitting of freehand strokes and tracing of scanned line art.

#include "CColorList.h"
#include "GR_BezierPath2dFitter.h"
#include "GR_BezierPath2dOperator.h"
#include "GR_Bitmap2Vector.h"
#include "GR_StrokeData.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// A wandering hand-drawn line: smooth turns with a little jitter.
std::vector<GR_BezierPath2d> FreehandStrokes(int count, int samples)
{
    // A fixed seed makes the strokes equal on each call, so both fitting benchmarks work on the
    // same input for the same count.
    std::mt19937 engine(7);
    std::normal_distribution<double> jitter(0.0, 0.15);
    std::uniform_real_distribution<double> turn(-0.08, 0.08);
    std::vector<GR_BezierPath2d> strokes(count);
    for (GR_BezierPath2d& stroke : strokes) {
        // The first heading lies within 0.08 * 40 = 3.2 radians either way, so strokes set out in
        // nearly any direction.
        double x = 0.0, y = 0.0, heading = turn(engine) * 40.0, bend = 0.0;
        for (int i = 0; i < samples; ++i) {
            // Each bend keeps nine tenths of the last one, which makes turns smooth. It also
            // bounds them: the sum cannot pass 0.08 / (1 - 0.9) = 0.8 radians per sample.
            bend = 0.9 * bend + turn(engine);
            heading += bend;
            x += 2.0 * std::cos(heading);
            y += 2.0 * std::sin(heading);
            // Jitter goes only into the stored point, not into x and y, so the noise does not
            // build up along the line.
            stroke.Append(GR_Point2d(x + jitter(engine), y + jitter(engine)), true);
        }
    }
    return strokes;
}

// Arguments: the number of strokes, the tolerance in quarters.
void BM_FitFreehandStrokes(benchmark::State& state)
{
    std::vector<GR_BezierPath2d> const strokes = FreehandStrokes(static_cast<int>(state.range(0)), 500);
    // Benchmark arguments are integers, hence the quarters: 2 gives 0.5 and 4 gives 1.0.
    double const tolerance = static_cast<double>(state.range(1)) / 4.0;
    std::size_t segments = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the segments of one pass however many are
        // run.
        segments = 0;
        for (GR_BezierPath2d const& stroke : strokes) {
            // A fitter is built for each stroke, so its construction is part of the time.
            GR_BezierPath2dFitter fitter(
                tolerance, 3, GR_BezierPath2dFitter::RecursiveSplitting, GR_BezierPath2dFitter::ChordLength,
                GR_BezierPath2dFitter::DetectCornersOn, GR_BezierPath2dFitter::ResampleOn,
                GR_BezierPath2dFitter::KeepTangents, 3, 100.0);
            GR_BezierPath2d out;
            fitter.Fit(stroke, out, false);
            segments += out.GetNumSegments();
        }
        benchmark::DoNotOptimize(segments);
    }
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_FitFreehandStrokes)
    ->ArgNames({"strokes", "quarters"})
    ->Args({10, 2})
    ->Args({1000, 2})
    ->Args({1000, 4})
    ->Unit(benchmark::kMillisecond); // tolerance 0.5 and 1

void BM_SmoothAndFitFreehandStrokes(benchmark::State& state)
{
    std::vector<GR_BezierPath2d> const strokes = FreehandStrokes(static_cast<int>(state.range(0)), 500);
    for (auto _ : state) {
        for (GR_BezierPath2d const& stroke : strokes) {
            GR_BezierPath2d out;
            GR_BezierPath2dOperator::SmoothAndFit(out, stroke, 3, 1.0);
            benchmark::DoNotOptimize(out);
        }
    }
}
BENCHMARK(BM_SmoothAndFitFreehandStrokes)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond); // strokes

// Text needs the toolkit's font machinery.
void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    // A platform already chosen in the environment is kept. The variable must be set before the
    // application is constructed, because that is when Qt picks its platform plugin.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication keeps referring to argc and argv, so they are static and declared before it,
    // to outlive it.
    static int argc = 1;
    static char name[] = "GR_FitTraceBench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// A page of scanned line art, size pixels square: shapes, strokes of several
// widths and text, laid out on 2048 x 2048 and scaled to the page,
// thresholded to one bit per pixel (set = ink).
BM_PixelMap<BM_Pixel1> LineArt(int size)
{
    EnsureGuiApplication();
    QImage page(size, size, QImage::Format_Grayscale8);
    page.fill(255);
    {
        int const layout = 2048;
        // The painter lives in its own block so that it has finished with the page before the
        // pixels are read below.
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        // Everything is drawn in layout units: at size 512 the factor is 0.25, so x = 400 lands on
        // 100 and a pen of 4 becomes 1 wide.
        painter.scale(double(size) / layout, double(size) / layout);
        std::mt19937 engine(3);
        // The largest position, 1848, plus the largest extent, 180, gives 2028, so the shapes stay
        // on the page.
        std::uniform_int_distribution<int> pos(40, layout - 200);
        std::uniform_int_distribution<int> extent(20, 180);
        for (int i = 0; i < 120; ++i) {
            // Widths run from 1 to 6. As the shape follows i % 4, ellipses and lines get the odd
            // widths, rectangles and arcs the even ones.
            painter.setPen(QPen(Qt::black, 1 + i % 6));
            int const x = pos(engine), y = pos(engine), w = extent(engine), h = extent(engine);
            switch (i % 4) {
            case 0:
                painter.drawEllipse(x, y, w, h);
                break;
            case 1:
                painter.drawRect(x, y, w, h);
                break;
            case 2:
                painter.drawLine(x, y, x + w, y + h);
                break;
            default:
                // Qt counts arc angles in sixteenths of a degree: this starts at 30 degrees and
                // spans 250.
                painter.drawArc(x, y, w, h, 30 * 16, 250 * 16);
                break;
            }
        }
        QFont font;
        font.setPixelSize(36);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The last baseline is at 80 + 39 * 48 = 1952, still inside the layout.
        for (int line = 0; line < 40; ++line)
            painter.drawText(60, 80 + line * 48,
                             QStringLiteral("The quick brown fox jumps over the lazy dog %1").arg(line));
    }
    BM_PixelMap<BM_Pixel1> map(size, size);
    // The loop below only sets bits, so the map must start out cleared.
    std::memset(map.GetBuffer(), 0, map.GetSize());
    for (int y = 0; y < size; ++y) {
        uchar const* row = page.constScanLine(y);
        // Antialiased greys below 128 count as ink. The leftmost pixel of a byte is its top bit: x
        // = 10 sets 0x80 >> 2 = 0x20.
        for (int x = 0; x < size; ++x)
            if (row[x] < 128)
                *map.GetPixelAddressAt(x, y) |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
    return map;
}

// The page of 2048 pixels (argument; 512 first for the quick check).
void BM_TraceLineArt(benchmark::State& state)
{
    int const size = static_cast<int>(state.range(0));
    BM_PixelMap<BM_Pixel1> const art = LineArt(size);
    CColorList colours;
    colours.AddColor(GR_Color::CreateWith(CM_ColorId_t(1)));
    BM_PixelMap<BM_Pixel2> marks(art.GetWidth(), art.GetHeight());
    std::size_t outlines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BM_PixelMap<BM_Pixel1> pixels(art); // the tracer clears its frame in place
        state.ResumeTiming();
        // The rectangle is given by its last pixel indexes, 511 for a page of 512.
        GR_Bitmap2Vector<BM_Pixel1> tracer(pixels, marks, UT_Rect(0, 0, size - 1, size - 1));
        std::vector<GR_StrokeData*> strokes;
        // The strokes come back as pointers that this function must delete; the deletion below is
        // timed with the tracing.
        tracer.Vectorize(strokes, colours);
        outlines = strokes.size();
        for (GR_StrokeData* s : strokes)
            delete s;
    }
    state.counters["outlines"] = static_cast<double>(outlines);
}
BENCHMARK(BM_TraceLineArt)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

} // namespace
