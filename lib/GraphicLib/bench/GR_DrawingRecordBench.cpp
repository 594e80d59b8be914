// Writing and reading the drawing record of a large drawing: 20,000 strokes
// over 20 layers (2 layers for the quick check), 200 shared colours and 10
// text blocks.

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

#include <map>
#include <memory>
#include <vector>

namespace {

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
void BuildDrawing(GR_VectorDrawingObj& drawing, int layers)
{
    std::vector<UT_SharedPtr<GR_Color>> colours;
    for (int c = 0; c < kColours; ++c)
        colours.push_back(GR_Color::CreateWith(CM_ColorId_t(100 + c)));
    for (int l = 0; l < layers; ++l) {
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

// The record of the drawing of that many layers, made once for both loads.
std::vector<unsigned char>& RecordBody(int layers)
{
    static std::map<int, std::vector<unsigned char>> bodies;
    std::vector<unsigned char>& body = bodies[layers];
    if (body.empty()) {
        GR_VectorDrawingObj drawing;
        BuildDrawing(drawing, layers);
        DB_MemFile file;
        CPersistentStore store(file, true);
        drawing.Store(store);
        body.assign(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }
    return body;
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
    BuildDrawing(drawing, static_cast<int>(state.range(0)));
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
BENCHMARK(BM_StoreDrawing)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond); // layers

void BM_LoadDrawing(benchmark::State& state)
{
    std::vector<unsigned char>& body = RecordBody(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_LoadDrawing)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond); // layers

// The same load with each drawing destroyed outside the timing: the figure
// above less the freeing of the drawing read.
void BM_LoadDrawingWithoutDestroyingIt(benchmark::State& state)
{
    std::vector<unsigned char>& body = RecordBody(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_LoadDrawingWithoutDestroyingIt)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond); // layers

} // namespace
