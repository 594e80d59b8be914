// The pen editor's list painted whole with that many pens (each row its
// preview, numbers, name, marks and grid lines), beside a plain list widget
// of as many text rows.

#include "CPenSizeListBox.h"
#include "CPenStyleList.h"
#include "GR_PenStyleManager.h"

#include "UI_WidgetBenchmarkMain.h"

#include <QImage>
#include <QListWidget>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Every row on the picture: the list as tall as its rows.
template <class List> void PaintWhole(benchmark::State& state, List& list, int rows)
{
    list.resize(220, rows * PenListBoxItem::kHeight + 4);
    list.show();
    QApplication::processEvents();
    QImage picture(list.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&picture);
        list.render(&painter);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_PenListPaint(benchmark::State& state)
{
    const int rows = int(state.range(0));
    GR_GlobalPenStyleManager.InitPenStyles();
    CPenStyleList pens;
    for (int i = 0; i < rows; ++i)
        pens.AddStyle(unsigned(i % 30), unsigned(30 + i % 70), unsigned(i % 11),
                      CPenStyle::PenStyleEnum(i % 10), UT_String("Pen ") + UT_String(std::to_string(i)),
                      pens.Size());
    CPenSizeListBox list(nullptr, "penSizeListBox");
    list.SetWorkingDoc(&pens, nullptr);
    list.setCurrentRow(0);
    PaintWhole(state, list, rows);
}
BENCHMARK(BM_PenListPaint)->Arg(5)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PlainListPaint(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QListWidget list;
    for (int i = 0; i < rows; ++i)
        list.addItem(QStringLiteral("Pen %1").arg(i));
    list.setCurrentRow(0);
    PaintWhole(state, list, rows);
}
BENCHMARK(BM_PlainListPaint)->Arg(5)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return UI_RunWidgetBenchmarks(argc, argv);
}
