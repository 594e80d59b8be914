// Conversions between the common pixel types and both resize methods on a
// square image (256 and 4096 pixels a side), beside the same work done by
// QImage (on one thread, as ours runs) and a memcpy of a 32-bit image's bytes.

#include "BM_PixelMap.h"
#include "BM_Util.h"

#include <QColor>
#include <QImage>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

// A side small enough for a quick check and the side the figures are about.
// QImage hands its work to a pool thread even when the pool holds only one,
// so the time compared is the whole process's processor time.
void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(256)->Arg(4096)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}

std::uint32_t Side(const benchmark::State& state)
{
    return static_cast<std::uint32_t>(state.range(0));
}

// The resized image keeps the proportions of 1000 x 700 from 4096 pixels.
std::uint32_t Scaled(std::uint32_t side, std::uint32_t length)
{
    return side * length / 4096;
}

template <class T> const BM_PixelMap<T>& Source(std::uint32_t side)
{
    static std::map<std::uint32_t, BM_PixelMap<T>> maps;
    auto [found, added] = maps.try_emplace(side, side, side);
    BM_PixelMap<T>& m = found->second;
    if (added) {
        for (std::uint32_t i = 0; i < m.GetSize(); ++i)
            m.GetBuffer()[i] = static_cast<unsigned char>(i * 2654435761u >> 24);
    }
    return m;
}

const QImage& QSource(QImage::Format format, std::uint32_t side)
{
    // QImage splits large conversions and scalings over its thread pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    static std::map<std::pair<QImage::Format, std::uint32_t>, QImage> images;
    QImage& image = images[{format, side}];
    if (image.isNull()) {
        image = QImage(int(side), int(side), format);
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
    const BM_PixelMap<S>& src = Source<S>(Side(state));
    BM_PixelMap<D> dst;
    // A destination of the right size keeps its buffer: the first call sizes it.
    BM_Util::Convert(static_cast<BM_Bitmap&>(dst), src);
    for (auto _ : state) {
        BM_Util::Convert(static_cast<BM_Bitmap&>(dst), src);
        benchmark::DoNotOptimize(dst.GetBuffer());
    }
    state.SetItemsProcessed(state.iterations() * Side(state) * Side(state));
}

void Q_Convert(benchmark::State& state, QImage::Format from, QImage::Format to)
{
    const QImage& src = QSource(from, Side(state));
    for (auto _ : state) {
        QImage dst = src.convertToFormat(to);
        benchmark::DoNotOptimize(dst.constBits());
    }
    state.SetItemsProcessed(state.iterations() * Side(state) * Side(state));
}

// The same swizzle without the allocation: QImage converts an unshared image
// of equal depth in place, here there and back each iteration.
void Q_ConvertInPlace(benchmark::State& state, QImage::Format from, QImage::Format to)
{
    QImage image = QSource(from, Side(state)).copy();
    for (auto _ : state) {
        image.convertTo(to);
        image.convertTo(from);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 2 * Side(state) * Side(state));
}

// Qt has no HSV image format: the peer of the HSV conversions is QColor's own
// conversion of each pixel of an image of the same size, written to a buffer
// of three bytes a pixel as ours is. convert(in, out) takes one pixel.
template <class Convert> void QColorPerPixel(benchmark::State& state, Convert convert)
{
    const QImage& src = QSource(QImage::Format_RGB888, Side(state));
    std::vector<unsigned char> dst(std::size_t(src.width()) * src.height() * 3);
    for (auto _ : state) {
        unsigned char* out = dst.data();
        for (int y = 0; y < src.height(); ++y) {
            const uchar* in = src.constScanLine(y);
            for (int x = 0; x < src.width(); ++x, in += 3, out += 3)
                convert(in, out);
        }
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * Side(state) * Side(state));
}

void Q_RgbToHsvPerPixel(benchmark::State& state)
{
    QColorPerPixel(state, [](const uchar* in, unsigned char* out) {
        int h = 0, s = 0, v = 0;
        QColor::fromRgb(in[0], in[1], in[2]).getHsv(&h, &s, &v);
        out[0] = static_cast<unsigned char>(h * 256 / 360), out[1] = static_cast<unsigned char>(s);
        out[2] = static_cast<unsigned char>(v);
    });
}

void Q_HsvToRgbPerPixel(benchmark::State& state)
{
    QColorPerPixel(state, [](const uchar* in, unsigned char* out) {
        int r = 0, g = 0, b = 0;
        QColor::fromHsv(in[0] * 360 / 256, in[1], in[2]).getRgb(&r, &g, &b);
        out[0] = static_cast<unsigned char>(r), out[1] = static_cast<unsigned char>(g);
        out[2] = static_cast<unsigned char>(b);
    });
}

void BM_MemcpyOf32BitImage(benchmark::State& state)
{
    const auto& src = Source<BM_PixelRgba32>(Side(state));
    std::vector<unsigned char> dst(src.GetImageSize());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.GetBuffer(), dst.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Side(state) * Side(state));
}

// The least a box average can take: every byte of the image read once.
void BM_ReadOf32BitImage(benchmark::State& state)
{
    const auto& src = Source<BM_PixelRgba32>(Side(state));
    const auto* words = reinterpret_cast<const std::uint64_t*>(src.GetBuffer());
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < src.GetImageSize() / 8; ++i)
            sum += words[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Side(state) * Side(state));
}

void BM_ResizeFiltered(benchmark::State& state)
{
    const auto& src = Source<BM_PixelRgba32>(Side(state));
    const std::uint32_t width = Scaled(Side(state), 1000), height = Scaled(Side(state), 700);
    BM_PixelMap<BM_PixelRgba32> dst(width, height);
    for (auto _ : state)
        BM_Util::Resize(&src, width, height, &dst);
}

void BM_ResizeFast(benchmark::State& state)
{
    const auto& src = Source<BM_PixelRgba32>(Side(state));
    const std::uint32_t width = Scaled(Side(state), 1000), height = Scaled(Side(state), 700);
    BM_PixelMap<BM_PixelRgba32> dst(width, height);
    for (auto _ : state)
        BM_Util::FastResize(src, width, height, dst);
}

void Q_Resize(benchmark::State& state, Qt::TransformationMode mode)
{
    const QImage& src = QSource(QImage::Format_RGBA8888, Side(state));
    for (auto _ : state) {
        QImage dst = src.scaled(int(Scaled(Side(state), 1000)), int(Scaled(Side(state), 700)),
                                Qt::IgnoreAspectRatio, mode);
        benchmark::DoNotOptimize(dst.constBits());
    }
}

} // namespace

BENCHMARK(BM_Convert<BM_PixelRgba32, BM_PixelBgra32>)->Apply(Sizes);
BENCHMARK_CAPTURE(Q_Convert, argb32_to_rgba8888, QImage::Format_ARGB32, QImage::Format_RGBA8888)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(Q_ConvertInPlace, argb32_and_rgba8888, QImage::Format_ARGB32, QImage::Format_RGBA8888)
    ->Apply(Sizes);
BENCHMARK(BM_Convert<BM_PixelBgra32, BM_PixelArgb32>)->Apply(Sizes);
BENCHMARK(BM_MemcpyOf32BitImage)->Apply(Sizes);
BENCHMARK(BM_Convert<BM_PixelRgb24, BM_PixelRgba32>)->Apply(Sizes);
BENCHMARK_CAPTURE(Q_Convert, rgba8888_to_rgb888, QImage::Format_RGBA8888, QImage::Format_RGB888)
    ->Apply(Sizes);
BENCHMARK(BM_Convert<BM_PixelRgba32, BM_PixelRgb24>)->Apply(Sizes);
BENCHMARK_CAPTURE(Q_Convert, rgb888_to_rgba8888, QImage::Format_RGB888, QImage::Format_RGBA8888)
    ->Apply(Sizes);
BENCHMARK(BM_Convert<BM_PixelRgb24, BM_PixelBgra32>)->Apply(Sizes);
BENCHMARK_CAPTURE(Q_Convert, argb32_to_rgb888, QImage::Format_ARGB32, QImage::Format_RGB888)->Apply(Sizes);
BENCHMARK(BM_Convert<BM_PixelGray8, BM_PixelRgba32>)->Apply(Sizes);
BENCHMARK_CAPTURE(Q_Convert, rgba8888_to_grayscale8, QImage::Format_RGBA8888, QImage::Format_Grayscale8)
    ->Apply(Sizes);
BENCHMARK(BM_Convert<BM_PixelArgb16, BM_PixelBgra32>)->Apply(Sizes);
BENCHMARK_CAPTURE(Q_Convert, argb32_to_rgb555, QImage::Format_ARGB32, QImage::Format_RGB555)->Apply(Sizes);
BENCHMARK(BM_Convert<BM_PixelHsv24, BM_PixelRgb24>)->Apply(Sizes);
BENCHMARK(Q_RgbToHsvPerPixel)->Apply(Sizes);
BENCHMARK(BM_Convert<BM_PixelRgb24, BM_PixelHsv24>)->Apply(Sizes);
BENCHMARK(Q_HsvToRgbPerPixel)->Apply(Sizes);
BENCHMARK(BM_ResizeFiltered)->Apply(Sizes);
BENCHMARK_CAPTURE(Q_Resize, smooth, Qt::SmoothTransformation)->Apply(Sizes);
BENCHMARK(BM_ResizeFast)->Apply(Sizes);
BENCHMARK_CAPTURE(Q_Resize, fast, Qt::FastTransformation)->Apply(Sizes);
BENCHMARK(BM_ReadOf32BitImage)->Apply(Sizes);
