// The PDF of a drawing of many strokes (each a small filled square with a
// thick outline) beside QPainter drawing the same paths on a QPdfWriter.

#include "EX_ExportBenchmarkMain.h"
#include "EX_TestProject.h"
#include "GR_LineStyle.h"
#include "GR_VectorStroke.h"
#include "PDFExport.h"
#include "PDF_Framework.h"

#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QTemporaryDir& PdfBenchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// Squares of one closed stroke each, on a grid over the field.
std::unique_ptr<GR_VectorDrawingObj> GridDrawing(int squares)
{
    // The layer is a reference into the drawing, which the returned pointer keeps alive.
    auto drawing = std::make_unique<GR_VectorDrawingObj>();
    GR_Layer& layer = vectortest::AddLayer(*drawing);
    int columns = 1;
    // Smallest square grid that holds them all: 200 squares need 15 columns (14 × 14 is 196),
    // 20000 need 142.
    while (columns * columns < squares)
        ++columns;
    const double step = 5000.0 / columns;
    for (int i = 0; i < squares; ++i) {
        const double x = -2500.0 + step * (i % columns);
        // Rows are three quarters of a column apart, the 4:3 shape of the field: 15 columns step
        // 333.3 across and 250 down.
        const double y = -1875.0 + step * 0.75 * (i / columns);
        vectortest::AddStroke(layer, vectortest::Square(x, y, step * 0.5));
    }
    for (GR_VectorStroke* stroke : layer.GetStrokes())
        stroke->SetLineStyle(GR_LineStyle(GR_LineStyle::ThickLine, extest::kFrameBlue, 5.0f));
    return drawing;
}

void BM_PdfExport(benchmark::State& state)
{
    // Project, framework and drawing are made before the loop, so the timing covers the export
    // object's set-up and the writing of the file.
    extest::TestProject test(12, 864, 648);
    PDF_Framework::initFramework(nullptr);
    const auto drawing = GridDrawing(static_cast<int>(state.range(0)));
    const QString file = PdfBenchFolder().filePath(QStringLiteral("bench.pdf"));
    for (auto _ : state) {
        PDFExport pdf;
        pdf.setPaletteList(test.project.GetMainPaletteList());
        pdf.setSceneId(test.first->GetDopeSheetId());
        if (!pdf.ExportKDX(drawing.get(), file, 12.0)) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    state.counters["strokes"] = double(drawing->GetTopLayer()->GetStrokes().size());
}
BENCHMARK(BM_PdfExport)->Arg(200)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same squares filled and outlined by QPainter alone.
void BM_QPainterPdf(benchmark::State& state)
{
    const int squares = static_cast<int>(state.range(0));
    int columns = 1;
    while (columns * columns < squares)
        ++columns;
    // The same grid in page points: 15 columns step 57.6 across and 43.2 down.
    const double step = 864.0 / columns;
    const QString file = PdfBenchFolder().filePath(QStringLiteral("painter.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(file);
        // At 72 dots an inch one painter unit is one point, so the path coordinates and the pen
        // width match the page size without a transform.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(864, 648), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        // Declared after the writer and so destroyed before it; the end of painting and the
        // finishing of the file both fall inside the timed iteration.
        QPainter painter(&writer);
        // The width matches the other drawing's outline: 5 units of a 5000 wide field on an 864
        // point page is 0.864.
        const QPen pen(Qt::blue, 0.864, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        for (int i = 0; i < squares; ++i) {
            QPainterPath path;
            path.addRect(step * (i % columns), step * 0.75 * (i / columns), step * 0.5, step * 0.5);
            painter.fillPath(path, Qt::red);
            painter.strokePath(path, pen);
        }
    }
}
// The counts match BM_PdfExport's, so the results compare pair by pair.
BENCHMARK(BM_QPainterPdf)->Arg(200)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return EX_RunExportBenchmarks(argc, argv);
}
