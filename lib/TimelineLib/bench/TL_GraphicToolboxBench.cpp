// Boxes, lines and texts through the graphic toolbox, beside QPainter
// drawing the same into the same image. Each iteration draws the argument's
// count of each.

#include "TL_BasicWindowQT.h"
#include "TL_BenchApplication.h"
#include "TL_GraphicToolbox.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kImageWidth = 1024;
constexpr int kImageHeight = 256;
constexpr unsigned long kLight = 0xf0f0f0;
// Red is the low byte: 0xc08040 is the same colour as QColor(0x40, 0x80, 0xc0) in the QPainter
// run.
constexpr unsigned long kFill = 0xc08040;
constexpr unsigned long kDark = 0x202020;

// Where the i-th shape goes: a grid over the image.
int PlaceX(int i)
{
    // x stays within 0 to 963, so a shape reaching x + 50 ends inside the 1024 pixels. Shape 27
    // wraps: 999 % 964 = 35.
    return (i * 37) % (kImageWidth - 60);
}

int PlaceY(int i)
{
    // y is at most 235, which keeps the line at y + 18 on row 253 or above, inside the 256 rows.
    return (i * 13) % (kImageHeight - 20);
}

void BM_ToolboxBoxesLinesTexts(benchmark::State& state)
{
    // Qt needs the application object before any widget is made.
    TL_NeedBenchApplication();
    TL_BasicWindowQT implementation;
    TL_QTWindowWidget widget(&implementation, nullptr);
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    const UT_String text("Layer 12");
    const int count = int(state.range(0));
    for (auto _ : state) {
        // The painter is made anew in each iteration, here and in the QPainter run, so both
        // timings carry its cost.
        QPainter painter(&image);
        TL_GraphicToolbox toolbox(&painter, &widget);
        for (int i = 0; i < count; ++i) {
            const int x = PlaceX(i);
            const int y = PlaceY(i);
            toolbox.DrawBox(x, y, 50, 16, kLight, kFill, kDark, true, true, true, true, 0);
            toolbox.DrawLine(x, y + 18, x + 50, y + 18, kDark, 0);
            toolbox.DrawText(x + 2, y + 2, 9, text, kDark, 0);
        }
    }
    // Three items per shape, the box, the line and the text: a count of 1000 gives 3000 per
    // iteration.
    state.SetItemsProcessed(state.iterations() * count * 3);
}
BENCHMARK(BM_ToolboxBoxesLinesTexts)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_QPainterBoxesLinesTexts(benchmark::State& state)
{
    TL_NeedBenchApplication();
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    const QString text = QStringLiteral("Layer 12");
    QFont font = QApplication::font();
    font.setPointSize(9);
    const QColor light(0xf0, 0xf0, 0xf0);
    const QColor fill(0x40, 0x80, 0xc0);
    const QColor dark(0x20, 0x20, 0x20);
    const int count = int(state.range(0));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(font);
        for (int i = 0; i < count; ++i) {
            const int x = PlaceX(i);
            const int y = PlaceY(i);
            const QRect box(x, y, 50, 16);
            // The fill goes first, or it would cover the edges. Dark edges follow the light ones
            // and win the two corners they share. QRect's right edge is x + 49, so the outline
            // stays within the 50 by 16 box.
            painter.fillRect(box, fill);
            painter.setPen(light);
            painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.drawLine(box.topLeft(), box.topRight());
            painter.setPen(dark);
            painter.drawLine(box.topRight(), box.bottomRight());
            painter.drawLine(box.bottomLeft(), box.bottomRight());
            painter.drawLine(x, y + 18, x + 50, y + 18);
            painter.drawText(QRect(x + 2, y + 2, 48, 14), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             text);
        }
    }
    state.SetItemsProcessed(state.iterations() * count * 3);
}
// Same counts and unit as the toolbox run, so the two results compare directly.
BENCHMARK(BM_QPainterBoxesLinesTexts)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
