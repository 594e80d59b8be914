// The curve canvas at full-screen size: painting a function of 2,000 key
// points at 1920 x 1080, beside QPainter drawing the same polyline into a
// QImage, and hit tests over 10,000 keys.

#include "CFunctionAdapter.h"
#include "CFunctionBox.h"
#include "CFunctionEditor2.h"
#include "CInterpolation.h"
#include "CRuler.h"
#include "CViewArea.h"
#include "UI_WidgetBenchmarkMain.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// A linear function of keys one frame apart, zig-zagging in value.
std::unique_ptr<CInterpolation> Keys(int count)
{
    auto f = std::make_unique<CInterpolation>();
    for (int i = 0; i < count; ++i)
        f->AddPoint(false, false, i, 100.0 * std::sin(i * 0.1), true);
    return f;
}

struct Canvas
{
    explicit Canvas(int keys, QSize size) : box(Keys(keys)), adapter(&box)
    {
        ruler = new CRuler(CRuler::eBoth, nullptr, "ruler");
        canvas = new CViewArea(ruler, &editor, "canvas");
        ruler->setParent(canvas);
        editor.resize(size);
        canvas->setGeometry(QRect(QPoint(), size));
        canvas->SetAdapter(&adapter);
        canvas->InitArea(false);
        canvas->ResetTransform();
    }
    CFunctionEditor2 editor{nullptr, nullptr};
    CRuler* ruler = nullptr;
    CViewArea* canvas = nullptr;
    CFunctionBox box;
    CFunctionAdapter adapter;
};

void BM_PaintCanvas(benchmark::State& state)
{
    Canvas c(int(state.range(0)), QSize(1920, 1080));
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        c.canvas->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintCanvas)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same keys drawn as one polyline straight into an image.
void BM_PaintPolylineOnly(benchmark::State& state)
{
    Canvas c(int(state.range(0)), QSize(1920, 1080));
    QPolygon polygon;
    for (auto* key : c.adapter.GetPointList()) {
        const VS_Vector d = c.canvas->WtoD(key->GetFrame(), key->GetValue());
        polygon.append(QPoint(int(d.x), int(d.y)));
    }
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QPen pen(QColor(0, 192, 0));
        pen.setWidth(2);
        painter.setPen(pen);
        painter.drawPolyline(polygon);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintPolylineOnly)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// A press's hit test: every key is placed and measured.
void BM_HitTest(benchmark::State& state)
{
    Canvas c(int(state.range(0)), QSize(1920, 1080));
    int x = 0;
    for (auto _ : state) {
        x = (x + 37) % 1900;
        benchmark::DoNotOptimize(c.canvas->hitTest(QPoint(x, 500), 6, true));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HitTest)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return UI_RunWidgetBenchmarks(argc, argv);
}
