// Parsing a read DefineShape3 of 100,000 edges into its strokes
// (BuildBloated), and writing it.

#include "flaDump.h"
#include "flaGeometry.h"
#include "flaRead.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// Times parsing a shape and writing it. ShapeTag builds a shape with one fill and one line style,
// dumps it and returns the bytes; ReadShape reads them back through flaRead, and both benchmarks
// start from that shape, outside the timed loop. One then times BuildBloated alone, the other
// DumpCharacterInFile after a single BuildBloated. Edges are made in whole strokes, so the
// arguments must be multiples of 100 for the item counts to be exact.
std::vector<unsigned char> ShapeTag(std::int64_t edges)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coordinate(-0.5f, 0.5f);
    flaGeometry shape(1);
    flaSubGeometry* group = shape.AddChildGeometry();
    flaColor* fill = group->CreateSolidColour({200, 10, 10, 255}, 0);
    flaColor* line = group->CreateLineColour(0.002f, {0, 0, 0, 255}, 0);
    // Strokes of 100 edges, half straight, half quadratic.
    for (std::int64_t done = 0; done < edges; done += 100) {
        auto* stroke = new flaStroke;
        const bool straight = (done / 100) % 2 == 0;
        flaPoint pen{coordinate(random), coordinate(random)};
        stroke->push_back(pen);
        for (int e = 0; e < 100; ++e) {
            const flaPoint control{coordinate(random), coordinate(random)};
            const flaPoint end{coordinate(random), coordinate(random)};
            // A straight stroke becomes 101 points, each joined to the next. A quadratic one
            // repeats the pen before each later curve, so 100 curves give 300 points in triples of
            // start, control and end.
            if (!straight) {
                if (e > 0)
                    stroke->push_back(pen);
                stroke->push_back(control);
            }
            stroke->push_back(end);
            pen = end;
        }
        group->AddStroke(stroke, new flaStyle{straight ? 1 : 0, fill, nullptr, line});
    }
    flaDump writer(640, nullptr);
    shape.DumpCharacterInFile(writer);
    return writer.GetBytes();
}

// The tag read back as a shape that keeps its bytes.
std::unique_ptr<flaGeometry> ReadShape(std::vector<unsigned char> const& bytes)
{
    flaRead reader(static_cast<int>(bytes.size()), bytes.data());
    reader.SetUnitFactor(1.0f / 12800.0f);
    // GetTag must come first: it takes the header and sets the reader's limit to this tag. The id
    // is read next, and the constructor goes on from there.
    reader.GetTag();
    const int id = reader.GetWord();
    return std::make_unique<flaGeometry>(id, reader, true);
}

void BM_BuildBloated(benchmark::State& state)
{
    const std::vector<unsigned char> bytes = ShapeTag(state.range(0));
    const std::unique_ptr<flaGeometry> shape = ReadShape(bytes);
    for (auto _ : state) {
        shape->BuildBloated();
        benchmark::DoNotOptimize(shape->GetGroups().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BuildBloated)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_WriteDefineShape3(benchmark::State& state)
{
    const std::vector<unsigned char> bytes = ShapeTag(state.range(0));
    const std::unique_ptr<flaGeometry> shape = ReadShape(bytes);
    // Run once before the loop, so that the parse does not count in the writing time.
    shape->BuildBloated();
    for (auto _ : state) {
        flaDump writer(640, nullptr);
        shape->DumpCharacterInFile(writer);
        benchmark::DoNotOptimize(writer.GetBytes().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteDefineShape3)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
