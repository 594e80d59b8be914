// Conversions between the common pixel types and both resize methods on a
// 4096 x 4096 image, beside the same work done by QImage (on one thread, as
// ours runs) and a memcpy of a 32-bit image's bytes.

#include "BM_PixelMap.h"
#include "BM_Util.h"

#include <QImage>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr std::uint32_t kSide = 4096;

template <class T> const BM_PixelMap<T>& Source()
{
    static const BM_PixelMap<T> map = [] {
        BM_PixelMap<T> m(kSide, kSide);
        for (std::uint32_t i = 0; i < m.GetSize(); ++i)
            m.GetBuffer()[i] = static_cast<unsigned char>(i * 2654435761u >> 24);
        return m;
    }();
    return map;
}

const QImage& QSource(QImage::Format format)
{
    // QImage splits large conversions and scalings over its thread pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    static std::map<QImage::Format, QImage> images;
    QImage& image = images[format];
    if (image.isNull()) {
        image = QImage(int(kSide), int(kSide), format);
        for (int y = 0; y < image.height(); ++y) {
            uchar* row = image.scanLine(y);
            for (qsizetype i = 0; i < image.bytesPerLine(); ++i)
                row[i] = static_cast<uchar>((i + y) * 2654435761u >> 24);
        }
    }
    return image;
}

template <class D, class S> void BM_Convert(benchmark::State& state)
{
    const BM_PixelMap<S>& src = Source<S>();
    BM_PixelMap<D> dst;
    // A destination of the right size keeps its buffer: the first call sizes it.
    BM_Util::Convert(static_cast<BM_Bitmap&>(dst), src);
    for (auto _ : state) {
        BM_Util::Convert(static_cast<BM_Bitmap&>(dst), src);
        benchmark::DoNotOptimize(dst.GetBuffer());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void Q_Convert(benchmark::State& state, QImage::Format from, QImage::Format to)
{
    const QImage& src = QSource(from);
    for (auto _ : state) {
        QImage dst = src.convertToFormat(to);
        benchmark::DoNotOptimize(dst.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// The same swizzle without the allocation: QImage converts an unshared image
// of equal depth in place, here there and back each iteration.
void Q_ConvertInPlace(benchmark::State& state, QImage::Format from, QImage::Format to)
{
    QImage image = QSource(from).copy();
    for (auto _ : state) {
        image.convertTo(to);
        image.convertTo(from);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 2 * kSide * kSide);
}

void BM_MemcpyOf32BitImage(benchmark::State& state)
{
    const auto& src = Source<BM_PixelRgba32>();
    std::vector<unsigned char> dst(src.GetImageSize());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.GetBuffer(), dst.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_ResizeFiltered(benchmark::State& state)
{
    const auto& src = Source<BM_PixelRgba32>();
    BM_PixelMap<BM_PixelRgba32> dst(1000, 700);
    for (auto _ : state)
        BM_Util::Resize(&src, 1000, 700, &dst);
}

void BM_ResizeFast(benchmark::State& state)
{
    const auto& src = Source<BM_PixelRgba32>();
    BM_PixelMap<BM_PixelRgba32> dst(1000, 700);
    for (auto _ : state)
        BM_Util::FastResize(src, 1000, 700, dst);
}

void Q_Resize(benchmark::State& state, Qt::TransformationMode mode)
{
    const QImage& src = QSource(QImage::Format_RGBA8888);
    for (auto _ : state) {
        QImage dst = src.scaled(1000, 700, Qt::IgnoreAspectRatio, mode);
        benchmark::DoNotOptimize(dst.constBits());
    }
}

} // namespace

BENCHMARK(BM_Convert<BM_PixelRgba32, BM_PixelBgra32>)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Q_Convert, argb32_to_rgba8888, QImage::Format_ARGB32, QImage::Format_RGBA8888)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Q_ConvertInPlace, argb32_and_rgba8888, QImage::Format_ARGB32, QImage::Format_RGBA8888)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<BM_PixelBgra32, BM_PixelArgb32>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOf32BitImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<BM_PixelRgb24, BM_PixelRgba32>)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Q_Convert, rgba8888_to_rgb888, QImage::Format_RGBA8888, QImage::Format_RGB888)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<BM_PixelRgba32, BM_PixelRgb24>)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Q_Convert, rgb888_to_rgba8888, QImage::Format_RGB888, QImage::Format_RGBA8888)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<BM_PixelGray8, BM_PixelRgba32>)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Q_Convert, rgba8888_to_grayscale8, QImage::Format_RGBA8888, QImage::Format_Grayscale8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<BM_PixelArgb16, BM_PixelBgra32>)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Q_Convert, argb32_to_rgb555, QImage::Format_ARGB32, QImage::Format_RGB555)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<BM_PixelHsv24, BM_PixelRgb24>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert<BM_PixelRgb24, BM_PixelHsv24>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeFiltered)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Q_Resize, smooth, Qt::SmoothTransformation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeFast)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Q_Resize, fast, Qt::FastTransformation)->Unit(benchmark::kMillisecond);
