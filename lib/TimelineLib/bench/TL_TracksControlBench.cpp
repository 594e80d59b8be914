// One paint of the track area, 200 rows by the visible frames at 5-pixel
// cells with a symbol in every cell, with and without a ghost on every row,
// beside QPainter filling the same cells directly.

#include "TL_BenchApplication.h"
#include "TL_FrameSymbol.h"
#include "TL_GraphicToolbox.h"
#include "TL_Layer.h"
#include "TL_PallixLayerList.h"
#include "TL_TimelineMapper.h"
#include "TL_TracksControl.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRows = 200;
constexpr int kCellWidth = 5;

class BenchRow : public TL_Layer
{
public:
    BenchRow(int frames)
        : TL_Layer(nullptr, UT_String("row"), 0, true, false, false, true, 0, frames, 0, 0x00808080, false, 0,
                   UT_String(), false, false, false)
    {
    }
    TL_Bitmap* GetLayerImage() const override { return nullptr; }
    bool CanBeParent() const override { return true; }
    bool CanBeChild() const override { return true; }
    bool CanShowImplicitPeg() const override { return false; }
    // Wraps SetGhost with one fixed colour, so that the rows differ only in whether they have a
    // ghost.
    void Ghost(int start, int count) { SetGhost(start, count, 0x00FF8080); }
};

class BenchRows : public TL_PallixLayerList
{
public:
    BenchRows(int frames, bool ghost)
    {
        // Entry r of m_layers and of m_visibleRows is filled in the same pass, so the visible
        // index r leads to layer r and no row is hidden.
        for (int r = 0; r < kRows; ++r) {
            auto* row = new BenchRow(frames);
            // Each cell points to the one m_symbol of this list, so the symbol must last as long
            // as the cells are drawn.
            for (int f = 0; f < frames; ++f)
                row->GetTrack().SetFrameSymbol(f, &m_symbol);
            // The ghost starts a quarter of the way in and covers half the row: at 100 frames it
            // starts at 25 and is 50 long.
            if (ghost)
                row->Ghost(frames / 4, frames / 2);
            m_layers.push_back(row);
            m_visibleRows.push_back(r);
        }
    }

private:
    TL_DrawingSymbol m_symbol{nullptr, TL_DrawingSymbol::eNewDrawing};
};

// Builds the rows and the control once, then times only the painting. The rows and the mapper are
// declared before the control that is given their addresses, so they outlive it.
void PaintTracks(benchmark::State& state, bool ghost)
{
    TL_NeedBenchApplication();
    const int frames = int(state.range(0));
    BenchRows rows(frames, ghost);
    TL_TimelineMapper mapper;
    TL_TracksControl control(nullptr, kCellWidth);
    control.SetLayerList(&rows);
    control.SetMapper(&mapper);
    control.SetSize(frames * kCellWidth, kRows * TL_Layer::GetLayerHeight());
    // The image takes the control's full size, 500 pixels wide for 100 frames and 5,000 for 1,000,
    // so Draw is asked for every cell and not for a scrolled part.
    QImage image(control.GetWidth(), control.GetHeight(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        TL_GraphicToolbox toolbox(&painter, nullptr);
        control.Draw(&toolbox, 0, 0, 0, 0, control.GetWidth(), control.GetHeight());
    }
    // Counts cells, 20,000 an iteration at 100 frames. BM_QPainterFillCells counts them the same
    // way, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * frames * kRows);
}

void BM_TracksPaint(benchmark::State& state)
{
    PaintTracks(state, false);
}

void BM_TracksPaintWithGhost(benchmark::State& state)
{
    PaintTracks(state, true);
}

// Makes one fillRect call a cell. Each rectangle is a pixel narrower and lower than its cell,
// which leaves a gap between neighbours.
void BM_QPainterFillCells(benchmark::State& state)
{
    TL_NeedBenchApplication();
    const int frames = int(state.range(0));
    const int height = TL_Layer::GetLayerHeight();
    QImage image(frames * kCellWidth, kRows * height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int r = 0; r < kRows; ++r)
            for (int f = 0; f < frames; ++f)
                painter.fillRect(f * kCellWidth, r * height, kCellWidth - 1, height - 1,
                                 QColor(128, 128, 128));
    }
    state.SetItemsProcessed(state.iterations() * frames * kRows);
}

} // namespace

BENCHMARK(BM_TracksPaint)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TracksPaintWithGhost)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterFillCells)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
