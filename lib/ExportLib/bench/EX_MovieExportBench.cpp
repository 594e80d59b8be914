// Movie export at 640 × 480 and 1920 × 1080 in QuickTime Animation (qtrle),
// Cinepak and DV: frames per second of the whole export (render, data
// source, encoder, file) beside libavcodec alone encoding the same frames;
// and one frame's render through the frame renderer beside QPainter
// filling the same square.

#include "AS_SceneExportIterator.h"
#include "EX_ExportBenchmarkMain.h"
#include "EX_QuickTimeExporter.h"
#include "EX_TestProject.h"
#include "MMX_FrameRenderer.h"
#include "MMX_QuickTimeCanvas.h"
#include "SR_BitMapRenderer.h"

#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <memory>

namespace {

struct BenchSize
{
    int width;
    int height;
};
const BenchSize kBenchSizes[] = {{640, 480}, {1920, 1080}};
const unsigned long kBenchFormats[] = {QT_FourCC("MooV"), QT_FourCC("VfW "), QT_FourCC("dvc!")};
constexpr int kBenchFrames = 10;

// The settings the exports store go to a folder of the run's own.
QTemporaryDir& BenchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

void BM_MovieExport(benchmark::State& state)
{
    const BenchSize size = kBenchSizes[state.range(0)];
    const unsigned long format = kBenchFormats[state.range(1)];
    extest::TestProject test(12, size.width, size.height);
    AS_SceneExportIterator scenes;
    scenes.InitIterator(&test.project, true, 1, kBenchFrames);
    const QString file = BenchFolder().filePath(QStringLiteral("bench.movie"));
    for (auto _ : state) {
        EX_QuickTimeExporter exporter;
        if (!exporter.PrepareExport(format, PL_FileSpec(UT_String(file)), scenes, nullptr, 0, nullptr) ||
            !exporter.DoExport(nullptr, nullptr)) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    state.counters["fps"] =
        benchmark::Counter(double(kBenchFrames) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MovieExport)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"size", "codec"})
    ->Unit(benchmark::kMillisecond);

// libavcodec alone on frames already rendered: the encoder's share.
void BM_EncoderOnly(benchmark::State& state)
{
    const BenchSize size = kBenchSizes[state.range(0)];
    const int codec = static_cast<int>(state.range(1));
    const AVCodecID ids[] = {AV_CODEC_ID_QTRLE, AV_CODEC_ID_CINEPAK, AV_CODEC_ID_DVVIDEO};
    const AVCodec* encoder = avcodec_find_encoder(ids[codec]);
    AVCodecContext* context = avcodec_alloc_context3(encoder);
    context->width = codec == 2 ? 720 : size.width;
    context->height = codec == 2 ? 576 : size.height;
    context->time_base = codec == 2 ? AVRational{1, 25} : AVRational{1, 12};
    context->framerate = codec == 2 ? AVRational{25, 1} : AVRational{12, 1};
    context->pix_fmt = codec == 2 ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_RGB24;
    if (avcodec_open2(context, encoder, nullptr) < 0) {
        avcodec_free_context(&context);
        state.SkipWithError("no encoder");
        return;
    }
    AVFrame* frame = av_frame_alloc();
    frame->format = context->pix_fmt;
    frame->width = context->width;
    frame->height = context->height;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    std::int64_t pts = 0;
    for (auto _ : state) {
        for (int f = 0; f < kBenchFrames; ++f) {
            av_frame_make_writable(frame);
            // A moving square on white, as the export draws it.
            for (int y = 0; y < frame->height; ++y) {
                std::uint8_t* row = frame->data[0] + y * frame->linesize[0];
                for (int x = 0; x < frame->linesize[0]; ++x)
                    row[x] =
                        static_cast<std::uint8_t>((x / 3 + f) % 97 < 40 && y > frame->height / 3 ? 0 : 255);
            }
            frame->pts = pts++;
            avcodec_send_frame(context, frame);
            while (avcodec_receive_packet(context, packet) == 0)
                av_packet_unref(packet);
        }
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    state.counters["fps"] =
        benchmark::Counter(double(kBenchFrames) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncoderOnly)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"size", "codec"})
    ->Unit(benchmark::kMillisecond);

void BM_RenderFrame(benchmark::State& state)
{
    const BenchSize size = kBenchSizes[state.range(0)];
    extest::TestProject test(12, size.width, size.height);
    AS_SceneExportIterator scenes;
    scenes.InitIterator(&test.project);
    MMX_QuickTimeCanvas canvas;
    canvas.Create(static_cast<unsigned>(size.width), static_cast<unsigned>(size.height), 32);
    SR_BitMapRenderer renderer(true, true, true, true, true, true, true);
    MMX_BitmapExporter frames(&renderer, &canvas, scenes, nullptr);
    int index = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(frames.RenderFrame(index++ % kBenchFrames));
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// QPainter filling the square the frame renderer draws, antialiased.
void BM_QPainterFrame(benchmark::State& state)
{
    const BenchSize size = kBenchSizes[state.range(0)];
    QImage image(size.width, size.height, QImage::Format_ARGB32);
    const double side = size.height * 1000.0 / 5000.0;
    int index = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath square;
        square.addRect(QRectF(size.width / 2.0 - side / 2 + (index++ % kBenchFrames) * side / 20,
                              size.height / 2.0 - side / 2, side, side));
        painter.fillPath(square, Qt::red);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QPainterFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return EX_RunExportBenchmarks(argc, argv);
}
