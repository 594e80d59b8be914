// Writing and reading the drawing record of a large drawing: 20,000 strokes
// over 20 layers, 200 shared colours and 10 text blocks.

#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_MemFile.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_StrokeData.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_NodePosition.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kLayers = 20;
constexpr int kStrokesPerLayer = 1000;
constexpr int kColours = 200;
constexpr int kTextBlocks = 10;

UT_NodePosition At(unsigned index)
{
    UT_NodePosition position;
    position.Append(0);
    position.Append(index);
    return position;
}

// Short wavy strokes on a grid, one colour on each side.
void BuildDrawing(GR_VectorDrawingObj& drawing)
{
    std::vector<UT_SharedPtr<GR_Color>> colours;
    for (int c = 0; c < kColours; ++c)
        colours.push_back(GR_Color::CreateWith(CM_ColorId_t(100 + c)));
    for (int l = 0; l < kLayers; ++l) {
        auto* layer = new GR_Layer(&drawing, GR_Layer::Brush);
        drawing.InsertNodeAt(At(static_cast<unsigned>(l)), *new GR_LayerNode(layer));
        for (int s = 0; s < kStrokesPerLayer; ++s) {
            GR_StrokeData data;
            double const x = (s % 50) * 20.0;
            double const y = (s / 50) * 20.0 + l * 0.25;
            for (int p = 0; p < 8; ++p)
                data.m_path.Append(GR_Point2d(x + p * 2.0, y + (p % 2) * 1.5), true);
            data.m_lineStyle = GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(7), 2.0f);
            data.m_colors[0] = colours[static_cast<std::size_t>(s % kColours)];
            data.m_colors[1] = colours[static_cast<std::size_t>((s + l) % kColours)];
            layer->Insert(data);
        }
    }
    for (int t = 0; t < kTextBlocks; ++t) {
        auto* text = new GR_TextLayer;
        text->insertString(UT_String("The quick brown fox jumps over the lazy dog."));
        drawing.InsertTextNodeAt(At(static_cast<unsigned>(t)), *new GR_TextNode(text));
    }
}

std::vector<unsigned char> StoreBody(GR_VectorDrawingObj const& drawing)
{
    DB_MemFile file;
    CPersistentStore store(file, true);
    drawing.Store(store);
    return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
}

// A memory file written over from its start: after the first store its
// block is as large as a record and its pages are mapped, so what is timed is
// the store itself, not the growth of the block nor a copy of the result.
class RewoundMemFile : public DB_MemFile
{
public:
    void Rewind() { m_end = m_position = 0; }
};

void BM_StoreDrawing(benchmark::State& state)
{
    GR_VectorDrawingObj drawing;
    BuildDrawing(drawing);
    RewoundMemFile file;
    {
        CPersistentStore warm(file, true);
        drawing.Store(warm);
    }
    for (auto _ : state) {
        file.Rewind();
        CPersistentStore store(file, true);
        drawing.Store(store);
        benchmark::DoNotOptimize(file.GetBuffer());
    }
    state.counters["bytes"] = static_cast<double>(file.GetLength());
}
BENCHMARK(BM_StoreDrawing)->Unit(benchmark::kMillisecond);

void BM_LoadDrawing(benchmark::State& state)
{
    GR_VectorDrawingObj source;
    BuildDrawing(source);
    std::vector<unsigned char> body = StoreBody(source);
    state.counters["bytes"] = static_cast<double>(body.size());
    for (auto _ : state) {
        GR_VectorDrawingObj drawing;
        DB_BufferFile file;
        file.SetBuffer(body.data(), static_cast<unsigned int>(body.size()), false);
        CPersistentStore store(file, true);
        drawing.Load(store);
        benchmark::DoNotOptimize(drawing.GetRootnode());
    }
}
BENCHMARK(BM_LoadDrawing)->Unit(benchmark::kMillisecond);

// The same load with each drawing destroyed outside the timing: the figure
// above less the freeing of the drawing read.
void BM_LoadDrawingWithoutDestroyingIt(benchmark::State& state)
{
    GR_VectorDrawingObj source;
    BuildDrawing(source);
    std::vector<unsigned char> body = StoreBody(source);
    for (auto _ : state) {
        auto drawing = std::make_unique<GR_VectorDrawingObj>();
        DB_BufferFile file;
        file.SetBuffer(body.data(), static_cast<unsigned int>(body.size()), false);
        CPersistentStore store(file, true);
        drawing->Load(store);
        benchmark::DoNotOptimize(drawing->GetRootnode());
        state.PauseTiming();
        drawing.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadDrawingWithoutDestroyingIt)->Unit(benchmark::kMillisecond);

} // namespace
